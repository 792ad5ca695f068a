/*
 * Reads, checks, saves and deletes stock items on top of list_, which holds the row list and
 * writes the row itself. Current reads the row on screen and keeps its key, quantity on hand and
 * purchase price in readKey_, readOnHand_ and readPrice_. Save measures an edit against those
 * three, so Current has to run for a row before its edit is saved. Delete looks for purchase-order
 * lines first, then either makes the item inactive or hands over to list_.Delete.
 */
#include "inventory/MntInventoryItemLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace inventory {

namespace {
const QString kModule = QStringLiteral("frmMntInventoryItem");
constexpr double kMaxQty = 99999.99;
constexpr double kMaxSequence = 999;
constexpr long kTextChangedElsewhere = 46003;
constexpr long kTextMadeInactive = 46001;
const QString kMoneyFormat = QStringLiteral("$#,###,##0.00");

QString Text(long id) { return bas_common::GetLangText(id); }

qv::MaintenanceLogic::Definition ItemDefinition()
{
    qv::MaintenanceLogic::Definition d;
    d.table = QStringLiteral("P_InventoryItem");
    d.nameColumn = QStringLiteral("InventoryItemName");
    // Items whose group row is gone are not listed: the list is by group.
    d.select = QStringLiteral("SELECT i.id,g.InventoryGroupName,i.DisplaySequence,i.InventoryItemName,i.rec_status"
                              " FROM P_InventoryItem i JOIN P_InventoryGroup g ON g.id=i.InventoryGroupId"
                              " ORDER BY g.InventoryGroupName,i.DisplaySequence,i.InventoryItemName");
    d.moduleName = kModule;
    return d;
}

void Tell(const QString& text) { qv::ui().ShowMsg(text, qv::vbExclamation, QString(), 0); }
} // namespace

MntInventoryItemLogic::MntInventoryItemLogic() : list_(ItemDefinition()) {}

bool MntInventoryItemLogic::Load()
{
    auto& m = list_.Msgs();
    // The label is set first because the duplicate message is filled with it.
    m.nameLabel = Text(4436);
    m.duplicateNew = bas_common::FillPercentMarks(Text(3172), {m.nameLabel});
    return list_.Reload();
}

InventoryItemRecord MntInventoryItemLogic::Current()
{
    InventoryItemRecord r;
    // The key and the two read values are set before the early returns, so a missing row cannot
    // leave the figures of the item shown before for Save to compare with.
    readKey_ = list_.CurrentKey();
    readOnHand_ = 0;
    readPrice_ = 0;
    if (readKey_ <= 0) return r;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_InventoryItem WHERE id=?"),
                                                 {static_cast<long long>(readKey_)}, kModule, QStringLiteral("ShowDetail"));
    if (!rs.IsOpen() || rs.eof()) return r;
    auto text = [&](const char* c) { return rs[QString::fromLatin1(c)].toString(); };
    auto number = [&](const char* c) { return rs[QString::fromLatin1(c)].toDouble(); };
    r.name = text("InventoryItemName");
    r.secondName = text("SecondaryItemName");
    r.description = text("InventoryDescription");
    r.packDescription = text("PackSizeDescription");
    r.barCode = text("PackSizeBarCode");
    r.recipeUnitName = text("RecipeUnitName");
    r.totalItemsPerPack = number("TotalItemsPerPackSize");
    r.recipeUnitPerPack = number("RecipeUnitPerPack");
    r.displaySequence = number("DisplaySequence");
    r.reorderPoint = number("PackSizeReOrderPoint");
    r.reorderQty = number("PackSizeReOrderQty");
    r.qtyOnHand = number("PackSizeQtyOnHand");
    r.cost = number("CostPerPackSizeQty");
    r.purchasePrice = number("PackSizePurchasePrice");
    r.groupId = static_cast<long>(rs["InventoryGroupId"].toInt());
    r.vendorId = static_cast<long>(rs["InventoryVendorId"].toInt());
    r.locationId = static_cast<long>(rs["InventoryLocationId"].toInt());
    // Any status other than A, in either case, reads as inactive; Save writes back A or I.
    r.active = text("rec_status").compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0;
    readOnHand_ = r.qtyOnHand;
    readPrice_ = r.purchasePrice;
    return r;
}

QString MntInventoryItemLogic::RangeRefusal(double value, double lower, double upper)
{
    // Twelve significant digits keep the bound exact in the message: with Qt's default of six,
    // 99999.99 would come out as 100000.
    if (value >= upper) return Text(4454) + QString::number(upper, 'g', 12);
    if (value <= lower) return Text(4455) + QString::number(lower, 'g', 12);
    return QString();
}

QString MntInventoryItemLogic::UnitCostText(double costPerPack, double recipeUnitPerPack)
{
    if (recipeUnitPerPack == 0) return QStringLiteral("0.00");
    // The pack's cost is shared out over its recipe units: 12.50 for a pack of 40 gives 0.3125,
    // shown as $0.31. A factor of 0 has been answered above, so the division is defined.
    const qv::Currency unit = qv::Currency::fromDouble(costPerPack / recipeUnitPerPack);
    return qv::vb::FormatNumber(unit.toDouble(), kMoneyFormat);
}

QString MntInventoryItemLogic::TotalCostText(double costPerPack, double qtyOnHand)
{
    // The average cost that receiving leaves has more decimals than an amount: cut to four first,
    // 300 packs at 3.3333... showed as $999.99.
    return qv::vb::FormatNumber(qv::Currency::fromDouble(costPerPack * qtyOnHand).toDouble(), kMoneyFormat);
}

// The checks run one after another and the first refusal ends the save, so the user gets one
// message and `refused` names one field. The row is written after the last check; a conflict met
// during that write is turned into a refusal at the end.
MntInventoryItemLogic::Outcome MntInventoryItemLogic::Save(const InventoryItemRecord& r, Field* refused)
{
    auto refuse = [refused](Field f) {
        if (refused) *refused = f;
    };
    // Cleared first, so a caller that reuses its variable does not see the field of an earlier
    // refusal.
    refuse(Field::None);
    auto required = [&](long label, const QString& value, Field f) {
        if (bas_common::CheckRequired(Text(label), value.trimmed())) return true;
        refuse(f);
        return false;
    };
    auto inRange = [&](double v, double lower, double upper, Field f) {
        const QString why = RangeRefusal(v, lower, upper);
        if (why.isEmpty()) return true;
        Tell(why);
        refuse(f);
        return false;
    };
    // Zero passes here, unlike in inRange with a lower bound of 0.
    auto notNegative = [&](double v, Field f) {
        if (v >= 0) return true;
        Tell(Text(3169));
        refuse(f);
        return false;
    };
    if (!required(4436, r.name, Field::Name)) return Outcome::BlankName;
    if (!inRange(r.displaySequence, 0, kMaxSequence, Field::DisplaySequence)) return Outcome::Invalid;
    if (!required(4438, r.packDescription, Field::PackDescription)) return Outcome::Invalid;
    if (!inRange(r.reorderPoint, 0, kMaxQty, Field::ReorderPoint)) return Outcome::Invalid;
    if (!inRange(r.reorderQty, 0, kMaxQty, Field::ReorderQty)) return Outcome::Invalid;
    if (!notNegative(r.cost, Field::Cost)) return Outcome::Invalid;
    if (!notNegative(r.purchasePrice, Field::PurchasePrice)) return Outcome::Invalid;
    if (!inRange(r.recipeUnitPerPack, 0, kMaxQty, Field::RecipeUnitPerPack)) return Outcome::Invalid;
    if (!required(4459, r.recipeUnitName, Field::RecipeUnitName)) return Outcome::Invalid;
    // CheckRequired tests text, so a chosen id becomes a non-empty string and an id of 0 an empty
    // one. The location is not tested, because an item may have none.
    if (!required(4446, r.groupId > 0 ? QStringLiteral("x") : QString(), Field::Group)) return Outcome::Invalid;
    if (!required(4447, r.vendorId > 0 ? QStringLiteral("x") : QString(), Field::Vendor)) return Outcome::Invalid;

    const bool isNew = list_.IsNew();
    qv::MaintenanceLogic::Write w;
    auto& c = w.columns;
    c.add("SecondaryItemName", r.secondName);
    c.add("PackSizeDescription", r.packDescription);
    c.add("PackSizeBarCode", r.barCode);
    c.add("TotalItemsPerPackSize", r.totalItemsPerPack);
    c.add("RecipeUnitPerPack", r.recipeUnitPerPack);
    c.add("RecipeUnitName", r.recipeUnitName);
    c.add("DisplaySequence", r.displaySequence);
    c.add("PackSizeReOrderPoint", r.reorderPoint);
    c.add("InventoryDescription", r.description);
    c.add("PackSizeReOrderQty", r.reorderQty);
    c.add("InventoryGroupId", static_cast<long long>(r.groupId));
    c.add("InventoryVendorId", static_cast<long long>(r.vendorId));
    // Zero means no location in the record; in the table null does.
    c.add("InventoryLocationId", r.locationId > 0 ? qv::Value(static_cast<long long>(r.locationId)) : qv::Value::null());
    c.add("rec_status", r.active ? QStringLiteral("A") : QStringLiteral("I"));
    const char* moved = nullptr; // the guarded column another workstation changed
    bool onHandChanged = false, priceChanged = false;
    if (isNew) {
        // A new row has no stored values that could have moved, so its figures go in with the
        // other columns. This is the one place where Save writes the average cost.
        c.add("PackSizeQtyOnHand", r.qtyOnHand);
        c.add("CostPerPackSizeQty", r.cost);
        c.add("PackSizePurchasePrice", r.purchasePrice);
    } else {
        // Receiving, order lines and sales move these columns at other workstations while the
        // item is on screen. Writing back what the screen read would undo them: only a value
        // the user changed is written, and only over the value the screen read.
        const long key = readKey_;
        // A box shows the stored value to ten decimals only: a figure entered as it was shown
        // is no change of the user's, and must not turn a sale booked meanwhile elsewhere into
        // a refusal.
        const auto changed = [](double entered, double read) {
            // A stored 3.33333333333333 and the 3.3333333333 typed back from the box are the same
            // at ten decimals, so nothing is written; 3.34 counts as a change.
            const auto shown = [](double v) { return qv::MaintenanceLogic::PlainNumber(QString::number(v, 'f', 10)); };
            return entered != read && shown(entered) != shown(read);
        };
        onHandChanged = changed(r.qtyOnHand, readOnHand_);
        priceChanged = changed(r.purchasePrice, readPrice_);
        const double readOnHand = readOnHand_, readPrice = readPrice_;
        w.dependants = [=, &moved](long savedKey, bool) {
            // The read figures belong to the item Current read. If another row is being saved they
            // say nothing about it, and the save is given up.
            if (savedKey != key) return false;
            // Updates one column only where it still holds the value read. Say 20 was read, 25
            // typed, and a sale elsewhere left 19: the condition asks for 20, no row matches, and
            // `moved` takes the column's name. A statement that fails leaves `moved` null, so it
            // ends as Failed and not as a conflict.
            auto guarded = [&](const char* column, double value, double read) {
                const QString col = QString::fromLatin1(column);
                const auto s =
                    modDBRtn::SaveRecord(QStringLiteral("UPDATE P_InventoryItem SET ") + col +
                                             QStringLiteral("=?,&s1 WHERE id=? AND ") + col + QStringLiteral(" IS ?"),
                                         {value, static_cast<long long>(key), read}, kModule, QStringLiteral("SaveDB"));
                if (s.ok() && s.rows == 0) moved = column;
                return s.ok() && s.rows == 1;
            };
            // The quantity goes first: if it has moved, the price is not tried and the quantity is
            // the field named.
            if (onHandChanged && !guarded("PackSizeQtyOnHand", r.qtyOnHand, readOnHand)) return false;
            if (priceChanged && !guarded("PackSizePurchasePrice", r.purchasePrice, readPrice)) return false;
            return true;
        };
    }
    const Outcome o = list_.Save(r.name, w);
    if (o == Outcome::Duplicate || o == Outcome::BlankName) refuse(Field::Name);
    if (o == Outcome::Failed && moved) {
        // Nothing was written, and the screen keeps what was typed: a count or a price lost on
        // a refusal would have to be typed again from paper. A figure the user changed is
        // measured against the stored one from now on; one he left keeps what he was shown, so
        // it is never written back over the change.
        const bool onHandMoved = QString::fromLatin1(moved) == QLatin1String("PackSizeQtyOnHand");
        qv::Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT PackSizeQtyOnHand,PackSizePurchasePrice FROM P_InventoryItem WHERE id=?"),
            {static_cast<long long>(readKey_)}, kModule, QStringLiteral("SaveDB"));
        // In the example above readOnHand_ becomes 19, so a second save of 25 asks for 19 and goes
        // through unless the stock has moved again. If the row cannot be read, the old figures
        // stay and the next save meets the same test.
        if (rs.IsOpen() && !rs.eof()) {
            if (onHandChanged) readOnHand_ = rs[0].toDouble();
            if (priceChanged) readPrice_ = rs[1].toDouble();
        }
        Tell(Text(kTextChangedElsewhere));
        refuse(onHandMoved ? Field::QtyOnHand : Field::PurchasePrice);
        return Outcome::Invalid;
    }
    return o;
}

qv::MaintenanceLogic::DeleteOutcome MntInventoryItemLogic::Delete()
{
    using D = qv::MaintenanceLogic::DeleteOutcome;
    const long key = list_.CurrentKey();
    const QString onOrders = QStringLiteral("SELECT 1 FROM P_POLine WHERE InventoryItemId=?");
    const qv::Params k{static_cast<long long>(key)};
    if (key > 0 && bas_common::RecFound(onOrders, k, kModule, QStringLiteral("DeleteCurrent"))) {
        // The orders' lines would lose their item's name and pack: the item is kept, inactive.
        if (!qv::ui().SafeConfirm(Text(302))) return D::Cancelled;
        const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_InventoryItem SET rec_status='I',&s1 WHERE id=?"), k,
                                            kModule, QStringLiteral("DeleteCurrent"));
        if (!r.ok()) return D::Failed;
        Tell(Text(kTextMadeInactive));
        // The item stays as a row with a new status, so the list is read again; Refused tells the
        // caller that it was not deleted.
        list_.Reload(key);
        return D::Refused;
    }
    // The step runs with the key being deleted and answers true only when DeleteRecord gives 0; a
    // false answer stops the delete.
    return list_.Delete([&](long deleted) {
        const qv::Params p{static_cast<long long>(deleted)};
        // An order line written since the test above keeps its item.
        if (bas_common::RecFound(onOrders, p, kModule, QStringLiteral("DeleteCurrent"))) return false;
        return modDBRtn::DeleteRecord(QStringLiteral("P_FoodItemInventory"), QStringLiteral("InventoryItemId=?"), p) == 0;
    });
}

} // namespace inventory
