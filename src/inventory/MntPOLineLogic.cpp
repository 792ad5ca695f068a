/*
 * Loads, fills, saves and deletes one purchase-order line and keeps no state between calls: the
 * record itself carries the values read by Load through ChooseItem to Save. Save and Delete each
 * do their tests and writes in one transaction, whose body sets a flag (gone, received or changed)
 * and returns false when another workstation got there first. The flag is turned into a message
 * and an outcome after the transaction has ended. Both write the order's total last, so that it
 * counts the line as just changed.
 */
#include "inventory/MntPOLineLogic.h"

#include "core/Currency.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "inventory/InventoryLists.h"

namespace inventory {

namespace {
const QString kModule = QStringLiteral("frmMntPOLine");
constexpr long kTextReceivedElsewhere = 46002;
constexpr long kTextChangedElsewhere = 41500;
constexpr long kTextLineChangedElsewhere = 39001;
// Added to a WHERE that already has a condition, hence the leading AND. A null IsReceived counts
// as open. It holds no "?", so the order of the parameters is not affected.
const QString kOpen = QStringLiteral(" AND COALESCE(IsReceived,0)=0");

void Tell(long text) { qv::ui().ShowMsg(bas_common::GetLangText(text), qv::vbExclamation, QString(), 0); }

// The order deleted at another workstation while its line was on screen: a line written now
// would belong to no order, and its save would look done.
bool OrderGone(long poId, const QString& proc)
{
    return !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_PO WHERE id=?"), {static_cast<long long>(poId)}, kModule, proc);
}
} // namespace

bool MntPOLineLogic::Load(long lineId, POLineRecord& r)
{
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM qryPOLineInventory WHERE ID=?"),
                                                 {static_cast<long long>(lineId)}, kModule, QStringLiteral("AssignFields"));
    if (!rs.IsOpen() || rs.eof()) return false;
    r.itemId = static_cast<long>(rs["InventoryItemId"].toInt());
    r.itemName = rs["InventoryItemName"].toString();
    r.packDescription = rs["PackSizeDescription"].toString();
    r.quantity = rs["Quantity"].toDouble();
    r.price = rs["Price"].toDouble();
    r.received = rs["IsReceived"].toDouble() > 0;
    // readLineId ties the read values to this line: Save compares them only when it is saving the
    // same line.
    r.readLineId = lineId;
    r.readItemId = r.itemId;
    r.readQuantity = r.quantity;
    r.readPrice = r.price;
    return true;
}

// Replaces the item, quantity and price but leaves the read values alone, so an existing line
// given another item is still checked against what Load found.
bool MntPOLineLogic::ChooseItem(long itemId, POLineRecord& r)
{
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT InventoryItemName,PackSizeDescription,PackSizeReOrderQty,PackSizePurchasePrice"
                       " FROM P_InventoryItem WHERE id=?"),
        {static_cast<long long>(itemId)}, kModule, QStringLiteral("cmdListInventoryClick"));
    if (!rs.IsOpen() || rs.eof()) return false;
    r.itemId = itemId;
    r.itemName = rs["InventoryItemName"].toString();
    r.packDescription = rs["PackSizeDescription"].toString();
    r.quantity = rs["PackSizeReOrderQty"].toDouble();
    r.price = rs["PackSizePurchasePrice"].toDouble();
    return true;
}

// The join leaves out items whose group row is missing, as the item list does.
QString MntPOLineLogic::ItemPickSql()
{
    return QStringLiteral("SELECT i.id,i.InventoryItemName,g.InventoryGroupName FROM P_InventoryItem i"
                          " JOIN P_InventoryGroup g ON g.id=i.InventoryGroupId WHERE i.InventoryVendorId=?"
                          " ORDER BY g.InventoryGroupName,i.DisplaySequence,i.InventoryItemName");
}

MntPOLineLogic::Outcome MntPOLineLogic::Save(long poId, long lineId, const POLineRecord& r, Field* refused)
{
    auto refuse = [refused](Field f) {
        if (refused) *refused = f;
    };
    refuse(Field::None);
    // The name is passed only with a valid id, so a name left without an item is refused like an
    // empty one.
    if (!bas_common::CheckRequired(bas_common::GetLangText(4436), r.itemId > 0 ? r.itemName : QString())) {
        refuse(Field::Item);
        return Outcome::Invalid;
    }
    if (r.quantity <= 0) {
        Tell(3169);
        refuse(Field::Quantity);
        return Outcome::Invalid;
    }
    // A price of 0 passes, while a quantity of 0 is refused above.
    if (r.price < 0) {
        Tell(3169);
        refuse(Field::Price);
        return Outcome::Invalid;
    }
    if (poId <= 0) return Outcome::Failed;
    // Rounded once, before any write, so that the line and the item's purchase price get the same
    // figure: 2.00004 is stored as 2 in both.
    const double price = qv::Currency::fromDouble(r.price).toDouble();
    const QString proc = QStringLiteral("cmdOKClick");
    bool received = false;
    bool gone = false;
    bool changed = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        if (OrderGone(poId, proc)) {
            gone = true;
            return false;
        }
        // The item chosen may have been deleted at another workstation while the dialog was
        // open: its line would be missing from the order's list yet counted in its total.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_InventoryItem WHERE id=?"), {static_cast<long long>(r.itemId)},
                                  kModule, proc)) {
            changed = true;
            return false;
        }
        modDBRtn::SaveResult s;
        if (lineId > 0) {
            QString sql =
                QStringLiteral("UPDATE P_POLine SET POId=?,InventoryItemId=?,Quantity=?,Price=?,&s1 WHERE Id=?") + kOpen;
            qv::Params p{static_cast<long long>(poId), static_cast<long long>(r.itemId), r.quantity, price,
                         static_cast<long long>(lineId)};
            // Another workstation may have changed the quantity or price since the line was read:
            // writing back the rest of what this dialog read would undo that change unseen.
            if (r.readLineId == lineId) {
                sql += QStringLiteral(" AND InventoryItemId=? AND Quantity=? AND Price=?");
                p.insert(p.end(), {static_cast<long long>(r.readItemId), r.readQuantity, r.readPrice});
            }
            s = modDBRtn::SaveRecord(sql, p, kModule, proc);
            // A statement that worked but met no row can mean received, altered or deleted, so the
            // line is looked up again by key alone. A received line is named as such even if its
            // quantity changed too; an open or missing one counts as changed.
            if (s.ok() && s.rows == 0) {
                const qv::Value state =
                    bas_common::GetSingleValue(QStringLiteral("SELECT COALESCE(IsReceived,0) FROM P_POLine WHERE Id=?"),
                                               {static_cast<long long>(lineId)}, kModule, proc);
                if (!state.isNothing() && state.toDouble() > 0)
                    received = true;
                else
                    changed = true;
                return false;
            }
        } else {
            const long id = modDBRtn::GetPk(QStringLiteral("P_POLine"), QStringLiteral("Id"));
            // Without a new key nothing can be inserted, and the transaction is given up.
            if (id <= 0) return false;
            s = modDBRtn::SaveRecord(
                QStringLiteral("INSERT INTO P_POLine (Id,POId,InventoryItemId,Quantity,Price,&s1) VALUES (?,?,?,?,?,&s2)"),
                {static_cast<long long>(id), static_cast<long long>(poId), static_cast<long long>(r.itemId), r.quantity, price},
                kModule, proc);
        }
        if (!s.ok()) return false;
        // The item takes over the price of the line saved last. An item screen that read an
        // earlier price and changes it then meets the guarded update in
        // MntInventoryItemLogic::Save.
        const auto p = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_InventoryItem SET PackSizePurchasePrice=?,&s1 WHERE id=?"),
                                            {price, static_cast<long long>(r.itemId)}, kModule, proc);
        // The total is summed from the stored lines, so it has to follow the line's write. If it
        // fails, the line and the item's price are given up with it.
        return p.ok() && WritePOTotal(poId);
    });
    // Each flag is set just before the body returns false, so at most one is set. The messages
    // come after RunInTransaction has returned, so no transaction stays open while the user reads.
    if (ok) return Outcome::Saved;
    if (gone) {
        Tell(kTextChangedElsewhere);
        return Outcome::Gone;
    }
    if (received) {
        Tell(kTextReceivedElsewhere);
        return Outcome::Received;
    }
    if (changed) {
        Tell(kTextLineChangedElsewhere);
        return Outcome::Changed;
    }
    return Outcome::Failed;
}

MntPOLineLogic::Outcome MntPOLineLogic::Delete(long poId, long lineId)
{
    if (lineId <= 0) return Outcome::Invalid;
    bool received = false;
    bool gone = false;
    bool changed = false;
    const QString proc = QStringLiteral("cmdSItemClick");
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        if (OrderGone(poId, proc)) {
            gone = true;
            return false;
        }
        const qv::Params p{static_cast<long long>(lineId)};
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_POLine WHERE Id=?") + kOpen, p, kModule, proc)) {
            // A line deleted at another workstation was not received: saying so would tell of
            // goods booked into stock that never were.
            if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_POLine WHERE Id=?"), p, kModule, proc))
                received = true;
            else
                changed = true;
            return false;
        }
        // The open test is repeated in the delete itself, so the statement cannot take a received
        // line.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_POLine"), QStringLiteral("Id=?") + kOpen, p) != 0) return false;
        return WritePOTotal(poId);
    });
    // Saved also stands for a completed delete.
    if (ok) return Outcome::Saved;
    if (gone) {
        Tell(kTextChangedElsewhere);
        return Outcome::Gone;
    }
    if (received) {
        Tell(kTextReceivedElsewhere);
        return Outcome::Received;
    }
    if (changed) {
        Tell(kTextLineChangedElsewhere);
        return Outcome::Changed;
    }
    return Outcome::Failed;
}

} // namespace inventory
