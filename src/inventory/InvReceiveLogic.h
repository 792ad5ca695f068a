#pragma once
// Receiving goods against the open lines of a vendor's purchase orders: the orders offered,
// the lines with what was ordered and received, the quantity as typed, and the receipt with
// its questions.
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace inventory {

struct ReceiveLine {
    long id = 0;
    long itemId = 0;
    QString itemName;
    QString packDescription;
    double price = 0;
    double quantity = 0;
    qv::Currency amount;
    double receivedQty = 0;
    qv::Currency receivedAmount;
    bool received = false;
};

struct POChoice {
    long id = 0;
    QString text; // "12" or "12 - ref"
};

class InvReceiveLogic {
public:
    enum class Outcome {
        Received,
        Cancelled,
        Invalid,
        AlreadyReceived, // received at another workstation since shown (said): nothing written
        Gone,            // deleted at another workstation since shown, with its order (said): nothing written
        Changed,         // given another item, price or quantity at another workstation since shown (said): nothing written
        Failed
    };

    // The vendor's orders by number, whatever their state.
    static std::vector<POChoice> Orders(long vendorId);
    // The order's lines in line order.
    static std::vector<ReceiveLine> Lines(long poId);
    // The quantity a text holds: its leading number, thousands separators ignored.
    static double Quantity(const QString& text);
    // The quantity box's text when left ("###,###.00": 1234.5 gives "1,234.50", 0 ".00").
    static QString QuantityText(const QString& text);

    // A quantity of 0 or less: text 3169. Then the question 4494, and 4773 when the quantity
    // differs from the quantity ordered; No writes nothing. Then the line is booked, once, and
    // only while it still has the item, price and quantity shown.
    static Outcome Receive(const ReceiveLine& line, double quantity);
};

} // namespace inventory
