#pragma once
// One line of a purchase order (P_POLine): the item of the order's vendor, the quantity in
// packs and the price of a pack. A line's save writes the price back to the item as its
// purchase price and the order's total, all in one transaction; a line received since it was
// shown is neither changed nor deleted.
#include <QString>

namespace inventory {

struct POLineRecord {
    long itemId = 0;
    QString itemName;
    QString packDescription;
    double quantity = 0;
    double price = 0;
    bool received = false;
    // The line as Load read it (lineId 0: not read). A change saves only over these values, so
    // a change made to the line at another workstation meanwhile is not undone unseen.
    long readLineId = 0;
    long readItemId = 0;
    double readQuantity = 0;
    double readPrice = 0;
};

class MntPOLineLogic {
public:
    enum class Outcome {
        Saved,
        Invalid,  // refused by a check (said): nothing written
        Received, // received at another workstation since shown (said): nothing written
        Gone,     // the order was deleted at another workstation since shown (said): nothing written
        Changed,  // the line, or the item chosen, was changed or deleted at another workstation since read
                  // (said): nothing written
        Failed,   // refused or failed write (reported): nothing written
    };
    enum class Field { None, Item, Quantity, Price };

    // The stored line; false when there is none (the record is left as it was).
    static bool Load(long lineId, POLineRecord& r);
    // The item picked: its name, pack, reorder quantity as the quantity and purchase price as
    // the price. False when the item is not found.
    static bool ChooseItem(long itemId, POLineRecord& r);
    // The items a vendor's order offers, active or not: id, name and group, by group, display
    // sequence and name. One "?" for the vendor's key.
    static QString ItemPickSql();

    // Checks (item 340, quantity above 0 and price not negative, both 3169), then the line
    // (lineId 0: a new line of order poId), the item's purchase price and the order's total.
    static Outcome Save(long poId, long lineId, const POLineRecord& r, Field* refused = nullptr);
    // Deletes an open line and writes the order's total.
    static Outcome Delete(long poId, long lineId);
};

} // namespace inventory
