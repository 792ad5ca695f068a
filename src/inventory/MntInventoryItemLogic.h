#pragma once
// The stock items (P_InventoryItem): bought and counted in packs, used by recipes in a
// smaller recipe unit. The list by group, display sequence and name; the checks of a save in
// their order; the unit cost and the stock's value; the delete that keeps items still on
// purchase orders.
#include "core/Currency.h"
#include "core/MaintenanceLogic.h"

namespace inventory {

struct InventoryItemRecord {
    QString name, secondName, description, packDescription, barCode, recipeUnitName;
    double totalItemsPerPack = 0;
    double recipeUnitPerPack = 0;
    double displaySequence = 0;
    double reorderPoint = 0;
    double reorderQty = 0;
    double qtyOnHand = 0;
    double cost = 0; // average cost of a pack
    double purchasePrice = 0;
    long groupId = 0;
    long vendorId = 0;
    long locationId = 0; // 0: none
    bool active = true;
};

class MntInventoryItemLogic {
public:
    using Outcome = qv::MaintenanceLogic::SaveOutcome;
    enum class Field {
        None,
        Name,
        DisplaySequence,
        PackDescription,
        ReorderPoint,
        ReorderQty,
        Cost,
        PurchasePrice,
        RecipeUnitPerPack,
        RecipeUnitName,
        QtyOnHand,
        Group,
        Vendor
    };

    MntInventoryItemLogic();
    qv::MaintenanceLogic& List() { return list_; }
    const qv::MaintenanceLogic& List() const { return list_; }

    // The messages in the current language, then the list.
    bool Load();
    // The current row's item as stored (read afresh); a default record without one. What it
    // reads is what a later edit compares the quantity on hand and the purchase price with.
    InventoryItemRecord Current();

    // The range test: a value not below `upper` gives text 4454 with the upper bound, one not
    // above `lower` text 4455 with the lower bound; "" passes.
    static QString RangeRefusal(double value, double lower, double upper);
    // The cost of one recipe unit, "$#,###,##0.00"; "0.00" without a pack factor.
    static QString UnitCostText(double costPerPack, double recipeUnitPerPack);
    // The value of the stock on hand, "$#,###,##0.00".
    static QString TotalCostText(double costPerPack, double qtyOnHand);

    // The checks in order (each refusal said, the field named in `refused`), then the row. An
    // edit never writes the average cost; the quantity on hand and the purchase price only
    // when they differ from what Current read, and then only while the stored values are
    // still those. Else nothing is written (text 46003, Invalid, the moved field named) and
    // the values now stored become what the next save is measured against: saved again, the
    // user's figures are written over the change he was told of.
    Outcome Save(const InventoryItemRecord& r, Field* refused = nullptr);
    // The typed YES, then the item and its recipe lines; an item on purchase-order lines is
    // made inactive instead (text 46001).
    qv::MaintenanceLogic::DeleteOutcome Delete();

private:
    qv::MaintenanceLogic list_;
    long readKey_ = 0;
    double readOnHand_ = 0;
    double readPrice_ = 0;
};

} // namespace inventory
