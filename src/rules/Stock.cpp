#include "rules/Stock.h"

#include "core/AppState.h"
#include "core/Currency.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"

#include <algorithm>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modStock");

// The transaction in which SyncOrderQty last refused (0: none).
uint64_t refusedTransaction = 0;

} // namespace

bool FoodAvailable(long foodItemId, double quantity)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT isPending,RestrictedQtyMax,RestrictedQtySold FROM P_FoodItem WHERE id=?"), {foodItemId}, kModule,
        QStringLiteral("FoodAvailable"));
    if (!rs.IsOpen() || rs.eof()) return true;
    if (rs["isPending"].toBool()) {
        qv::ui().ShowMsg(bas_common::GetLangText(4242), qv::vbExclamation, QString(), 0);
        return false;
    }
    const double max = rs["RestrictedQtyMax"].toDouble();
    if (max > 0 && max - rs["RestrictedQtySold"].toDouble() - quantity < -1e-9) {
        qv::ui().ShowMsg(bas_common::GetLangText(4243), qv::vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

bool SyncOrderQty(long foodItemId, double quantity)
{
    const QString proc = QStringLiteral("SyncOrderQty");
    if (foodItemId == 0 || quantity == 0) return true;
    if (!bas_common::RecFound(
            QStringLiteral("SELECT 1 FROM P_FoodItem WHERE ItemType IN ('B','F','C') AND RestrictedQtyMax>0 AND id=?"),
            {foodItemId}, kModule, proc))
        return true;
    // The test at the press is only a first answer: another workstation may have sold the last
    // ones since. Giving back (a negative quantity) is never refused.
    QString sql = QStringLiteral("UPDATE P_FoodItem SET RestrictedQtySold=RestrictedQtySold+?,&s1 WHERE id=? AND "
                                 "(?<=0 OR RestrictedQtyMax-RestrictedQtySold-?>=-0.000000001)");
    const auto saved = modDBRtn::SaveRecord(sql, {quantity, foodItemId, quantity, quantity}, kModule, proc);
    if (!saved.ok()) return false;
    if (saved.rows == 1) return true;
    auto* conn = g().gConn.get();
    if (conn) refusedTransaction = conn->TransactionId();
    const auto tell = [] { qv::ui().ShowMsg(bas_common::GetLangText(4243), qv::vbExclamation, QString(), 0); };
    if (conn)
        conn->AfterTransaction(tell);
    else
        tell();
    return false;
}

bool SyncOrderQtyRefusedIn(uint64_t transactionId) { return transactionId != 0 && refusedTransaction == transactionId; }

bool SyncVoidQtyByCheckId(long checkId, bool useLastStatus)
{
    const QString proc = QStringLiteral("SyncVoidQtyByCheckId");
    const QString statusColumn = useLastStatus ? QStringLiteral("LastCheckStatus") : QStringLiteral("CheckStatus");
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE ") + statusColumn + QStringLiteral("='O' AND id=?"),
                              {checkId}, kModule, proc))
        return true;
    // The void marks the lines it changes with their old status; the reversal counts again
    // only those it had given back, so served or already void lines stay out of the count.
    const QString cond = useLastStatus
                             ? QStringLiteral(" AND d.OldOrderItemStatus IS NOT NULL AND d.OldOrderItemStatus NOT IN ('V','S')")
                             : QStringLiteral(" AND d.OrderItemStatus NOT IN ('V','S')");
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT d.ItemId,d.Quantity FROM P_CheckDtls d JOIN P_FoodItem f ON d.ItemId=f.id"
                       " WHERE d.CheckId=? AND d.ItemType IN ('B','F','C') AND f.RestrictedQtyMax>0") +
            cond,
        {checkId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    return bas_common::RunInTransaction(kModule, proc, [&] {
        for (const auto& row : rs.Rows()) {
            const double q = row[1].toDouble();
            if (!SyncOrderQty(static_cast<long>(row[0].toInt()), useLastStatus ? q : -q)) return false;
        }
        return true;
    });
}

bool SyncVoidQtyByChkDtlid(long lineId, bool countAgain)
{
    const QString proc = QStringLiteral("SyncVoidQtyByChkDtlid");
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT d.ItemId,d.Quantity FROM P_CheckDtls d JOIN P_FoodItem f ON d.ItemId=f.id"
                       " WHERE d.id=? AND f.RestrictedQtyMax>0"),
        {lineId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    if (rs.eof()) return true;
    const double q = rs["Quantity"].toDouble();
    return SyncOrderQty(static_cast<long>(rs["ItemId"].toInt()), countAgain ? q : -q);
}

bool SetServe(long checkId)
{
    const QString proc = QStringLiteral("SetServe");
    // With serving depletion on as well, what was served was depleted as it was served: a
    // line partly served has only the rest to go, or its served portions count twice.
    const auto& s = qv::g();
    const bool servedDepleted = s.gAutoDepleteInventory && s.gDepleteInvWhenServe;
    const QString left = servedDepleted
                             ? QStringLiteral("CASE WHEN d.OrderItemStatus='S' THEN 0 ELSE d.Quantity-d.TotalServedQuantity END")
                             : QStringLiteral("d.Quantity");
    // A check closes again after its payments were voided: what an earlier close took from
    // stock is kept per line, so the second close takes only what was sold since.
    const QString sql = QStringLiteral("SELECT d.id,d.ItemId,") + left +
                        QStringLiteral(",u.CheckDtlId,COALESCE(u.Quantity,0) FROM P_CheckDtls d"
                                       " LEFT JOIN P_CheckStockUse u ON u.CheckDtlId=d.id"
                                       " WHERE d.CheckId=? AND d.ItemType IN ('B','F') AND d.OrderItemStatus<>'V'");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        // Read inside the transaction, so what an earlier close wrote is seen before acting on it.
        Recordset rs = bas_common::OpenRecordset(sql, {checkId}, kModule, proc);
        if (!rs.IsOpen()) return false;
        for (const auto& row : rs.Rows()) {
            const long lineId = static_cast<long>(row[0].toInt());
            const double portions = row[2].toDouble() - row[4].toDouble();
            if (portions <= 1e-9) continue;
            if (!DepleteInventory(static_cast<long>(row[1].toInt()), portions)) return false;
            const bool recorded = !row[3].isNothing();
            const QString mark =
                recorded ? QStringLiteral("UPDATE P_CheckStockUse SET Quantity=Quantity+?,&s1 WHERE CheckDtlId=?")
                         : QStringLiteral("INSERT INTO P_CheckStockUse (Quantity,CheckDtlId,CheckId,&s1) VALUES (?,?,?,&s2)");
            const Params values = recorded ? Params{portions, lineId} : Params{portions, lineId, checkId};
            const auto saved = modDBRtn::SaveRecord(mark, values, kModule, proc);
            if (!saved.ok() || saved.rows != 1) return false;
        }
        return true;
    });
}

bool DepleteServed(long lineId, long foodItemId, double portions)
{
    const QString proc = QStringLiteral("DepleteServed");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        // A check closed, then opened again by voiding its payments: its close took the portions
        // not yet served, and serving them now must not take them a second time. What serving
        // covers leaves the record, so a later close still counts what remains unserved.
        const double taken = bas_common::GetSingleValue(QStringLiteral("SELECT Quantity FROM P_CheckStockUse WHERE CheckDtlId=?"),
                                                        {lineId}, kModule, proc)
                                 .toDouble();
        const double covered = std::min(std::max(taken, 0.0), portions);
        if (covered > 1e-9) {
            const auto s =
                modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckStockUse SET Quantity=Quantity-?,&s1 WHERE CheckDtlId=?"),
                                     {covered, lineId}, kModule, proc);
            if (!s.ok() || s.rows != 1) return false;
        }
        const double rest = portions - covered;
        return rest <= 1e-9 || DepleteInventory(foodItemId, rest);
    });
}

bool DepleteInventory(long foodItemId, double quantity)
{
    const QString proc = QStringLiteral("DepleteInventory");
    const QDate date = bas_common::GetAccountDate();
    const QString dateKey = date.toString(QStringLiteral("yyyyMMdd"));
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT r.InventoryItemId,i.RecipeUnitPerPack,r.UnitUse FROM P_FoodItemInventory r"
                       " JOIN P_InventoryItem i ON r.InventoryItemId=i.id WHERE r.FoodItemId=? AND i.rec_status='A'"),
        {foodItemId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    return bas_common::RunInTransaction(kModule, proc, [&] {
        for (const auto& row : rs.Rows()) {
            const long inv = static_cast<long>(row[0].toInt());
            const double perPack = row[1].toDouble();
            const double used = quantity * row[2].toDouble(); // recipe units of all the portions
            if (perPack > 0) {
                QString sql = QStringLiteral("UPDATE P_InventoryItem SET PackSizeQtyOnHand=PackSizeQtyOnHand-?,&s1 WHERE id=?");
                if (!modDBRtn::SaveRecord(sql, {used / perPack, inv}, kModule, proc).ok()) return false;
            }
            const QString sameDay = modSQLConv::SQLDateKey(QStringLiteral("AccountDate")) + QStringLiteral("=?");
            if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_InventoryUsage WHERE InventoryItemId=? AND ") + sameDay,
                                     {inv, dateKey}, kModule, proc)) {
                QString sql =
                    QStringLiteral("UPDATE P_InventoryUsage SET UnitUse=UnitUse+?,&s1 WHERE InventoryItemId=? AND ") + sameDay;
                if (!modDBRtn::SaveRecord(sql, {used, inv, dateKey}, kModule, proc).ok()) return false;
            } else {
                const long id = modDBRtn::GetPk(QStringLiteral("P_InventoryUsage"), QStringLiteral("Id"));
                if (id < 1) return false;
                QString sql = QStringLiteral(
                    "INSERT INTO P_InventoryUsage (Id,InventoryItemId,AccountDate,UnitUse,&s1) VALUES (?,?,?,?,&s2)");
                if (!modDBRtn::SaveRecord(sql, {id, inv, Value(QDateTime(date, QTime(0, 0))), used}, kModule, proc).ok())
                    return false;
            }
        }
        return true;
    });
}

ReceiptOutcome ReceivePOLine(long poLineId, double quantity)
{
    const QString proc = QStringLiteral("ReceiveInventory");
    bool already = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // The open test is part of the write: a line received at another workstation since it
        // was shown touches no row here, so its goods never reach the stock twice.
        const QString mark = QStringLiteral("UPDATE P_POLine SET ReceivedQty=?,ReceivedDate=") + modSQLConv::SQLNow() +
                             QStringLiteral(",IsReceived=1,&s1 WHERE Id=? AND COALESCE(IsReceived,0)=0");
        const auto r = modDBRtn::SaveRecord(mark, {quantity, poLineId}, kModule, proc);
        if (!r.ok()) return false;
        if (r.rows != 1) {
            already = true;
            return false;
        }
        if (!qv::g().gAutoDepleteInventory) return true;
        Recordset line = bas_common::OpenRecordset(QStringLiteral("SELECT InventoryItemId,Price FROM P_POLine WHERE Id=?"),
                                                   {poLineId}, kModule, proc);
        if (!line.IsOpen() || line.eof()) return false;
        const Currency price = Currency::fromDouble(line["Price"].toDouble());
        const double goods = (price * quantity).toDouble();
        // One relative statement on the stored values, so receipts and sales booked meanwhile at
        // other workstations add up. With nothing (or a shortfall) on hand the old cost no
        // longer stands for any stock, and an average over a sum of 0 has no value: the
        // goods' price is the cost then.
        const QString stock = QStringLiteral(
            "UPDATE P_InventoryItem SET CostPerPackSizeQty=CASE WHEN COALESCE(PackSizeQtyOnHand,0)<=0"
            " OR COALESCE(PackSizeQtyOnHand,0)+?<=0 THEN ?"
            " ELSE (COALESCE(CostPerPackSizeQty,0)*PackSizeQtyOnHand+?)/(PackSizeQtyOnHand+?) END,"
            "PackSizeQtyOnHand=COALESCE(PackSizeQtyOnHand,0)+?,&s1 WHERE id=?");
        const auto s = modDBRtn::SaveRecord(
            stock, {quantity, price.toDouble(), goods, quantity, quantity, line["InventoryItemId"].toInt()}, kModule, proc);
        return s.ok();
    });
    if (ok) return ReceiptOutcome::Received;
    return already ? ReceiptOutcome::AlreadyReceived : ReceiptOutcome::Failed;
}

} // namespace qv::rules
