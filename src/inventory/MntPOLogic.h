#pragma once
// Purchase orders (P_PO) and the list of those dated on or after a chosen day: the header's
// checks and save with the order's total, the lines with their subtotal, the delete with the
// open lines, and the print-out.
#include "core/Currency.h"
#include "core/MaintenanceLogic.h"

#include <QDate>
#include <optional>
#include <vector>

namespace inventory {

struct PORecord {
    QString refNumber;
    QDate poDate;
    long vendorId = 0;
    std::optional<QDate> paidDate;
    bool creditSale = false;
    bool paid = false;
    double deliveryCharge = 0;
};

struct POLineRow {
    long id = 0;
    long itemId = 0;
    QString itemName;
    double price = 0;
    double quantity = 0;
    QString packDescription;
    qv::Currency amount;
    bool received = false;
};

class MntPOLogic {
public:
    using Outcome = qv::MaintenanceLogic::SaveOutcome;
    enum class Field { None, RefNumber, DeliveryCharge };
    static constexpr double kMaxDeliveryCharge = 99999.99;

    MntPOLogic();
    qv::MaintenanceLogic& List() { return list_; }
    const qv::MaintenanceLogic& List() const { return list_; }

    // The messages, then the orders dated on or after `from`.
    bool Load(const QDate& from);
    // A new from-date: the list read again. The order last saved stays listed (and current)
    // whatever its date, so a new order dated before the from-date is still the one on screen.
    bool SetFromDate(const QDate& from);
    QDate FromDate() const { return from_; }
    PORecord Current() const;

    // The lines of an order in line order, and their subtotal.
    static std::vector<POLineRow> Lines(long poId);
    static qv::Currency Subtotal(const std::vector<POLineRow>& lines);
    // Text 4485 for a delivery charge above the limit; "" passes.
    static QString DeliveryRefusal(double charge);

    // The reference test (3172; an empty reference is never a duplicate), the delivery
    // limit, then the header with its total (the stored lines plus the delivery charge) in
    // one transaction. New: the order takes the next key and becomes the current order.
    Outcome Save(const PORecord& r, Field* refused = nullptr);
    // The typed YES, then the order and its open lines in one transaction; received lines stay.
    qv::MaintenanceLogic::DeleteOutcome Delete();
    // The print-out of the current order.
    void Print() const;

private:
    void Bind();

    qv::MaintenanceLogic list_;
    QDate from_;
    long pinned_ = 0;
};

} // namespace inventory
