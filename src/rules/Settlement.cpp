/*
 * Decides whether a check may be requested or settled, writes the request and picks the receipt
 * print-out. Both gates run AllServed first when gAllServeBeforeCheck is on; settling then also
 * needs ValidCashierIn to answer 0 for the register in gCashRegisterId. Printing and the register
 * choice go through hooks(), so their outcome depends on what is installed there.
 */
#include "rules/Settlement.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/RulesHooks.h"
#include "rules/TableStatus.h"

#include <QString>

namespace qv::rules {

namespace {
const QString kSys = QStringLiteral("SysFunction");
const QString kCommon = QStringLiteral("CommonRoutines");

bool BlankText(const Value& v) { return v.isNothing() || v.toString().isEmpty(); }
} // namespace

// Searches for one counter-example, a B, F or C line that is neither S nor V, so a check without
// such lines passes.
bool AllServed(long checkId)
{
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE ItemType IN ('B','F','C') "
                                            "AND OrderItemStatus NOT IN ('S','V') AND CheckId=?"),
                             {checkId}, kSys, QStringLiteral("AllServed"))) {
        ui().ShowMsg(bas_common::GetLangText(4192), vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

bool RequestCheckProc(long checkId, bool request)
{
    const QString proc = QStringLiteral("RequestCheckProc");
    if (g().gAllServeBeforeCheck && !AllServed(checkId)) return false;
    auto* conn = g().gConn.get();
    // The flag and the status of its tables belong together: a false from any step below fails the
    // whole transaction, and nothing is printed.
    if (!conn || !conn->IsOpen()) return false;
    // A write lock that cannot be had, or a commit that fails, is reported and answered false.
    const bool written = bas_common::RunInTransaction(kSys, proc, [&] {
        QString sql = QStringLiteral("UPDATE P_Check SET RequestCheck=?, RequestCheckTime=") + modSQLConv::SQLNow() +
                      QStringLiteral(",&s1 WHERE id=?");
        const auto saved = modDBRtn::SaveRecord(sql, {request, checkId}, kSys, proc);
        // No row changed means there is no check with this id, which counts as a failure.
        if (!saved.ok() || saved.rows == 0) return false;
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id"), {checkId}, kSys, proc);
        if (!rs.IsOpen()) return false;
        // A check can be linked to several tables, and each one is resynchronised after the flag
        // is written, inside the same transaction.
        for (; !rs.eof(); rs.MoveNext()) {
            const long tableId = static_cast<long>(rs[0].toInt());
            if (tableId > 0 && !SyncTableStatus(tableId)) return false;
        }
        return true;
    });
    if (!written) return false;
    if (request && g().gReqCheckPrintInvoice) hooks().PrintCheckInvoice(checkId);
    return true;
}

bool ValidSettleCheck(long checkId)
{
    // Each pass repeats the tests, because the dialog may have changed gCashRegisterId. The loop
    // ends when the register is ready, a test refuses or the choice is cancelled.
    for (;;) {
        if (checkId <= 0) {
            ui().ShowMsg(bas_common::GetLangText(3647), vbExclamation, QString(), 0);
            return false;
        }
        if (g().gAllServeBeforeCheck && !AllServed(checkId)) return false;
        if (ValidCashierIn(1) == 0) return true;
        ui().ShowMsg(bas_common::GetLangText(3648), vbExclamation, QString(), 0);
        if (!hooks().ChangeCashRegister()) return false;
    }
}

int ValidCashierIn(int mode)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT CashInCashierId, CashOutCashierId, CashInDate, CashOutDate, SignIOStatus "
                       "FROM P_CashRegHistory WHERE CashRegisterId=? ORDER BY id DESC LIMIT 1"),
        {g().gCashRegisterId}, kCommon, QStringLiteral("ValidCashierIn"));
    const QString status = rs.eof() ? QString() : rs["SignIOStatus"].toString();
    // The saved-to-continue status is tested before the dates, so -3 wins over -1. Example for
    // mode 1: a session signed in by employee 7 and not yet signed out gives 0 to login 7 and -2
    // to login 9.
    if (mode != 0) {
        if (rs.eof()) return -1;
        if (status == QLatin1String("O")) return -3;
        if (BlankText(rs["CashInDate"]) || !BlankText(rs["CashOutDate"])) return -1;
        return rs["CashInCashierId"].toInt() != g().gLoginEmployeeId ? -2 : 0;
    }
    if (rs.eof()) return 0;
    if (status == QLatin1String("I")) return -3;
    return BlankText(rs["CashOutDate"]) ? -1 : 0;
}

// Disabling wins over preview when both are set. A type other than S or D has no settings here and
// prints directly.
ReceiptAction ReceiptActionFor(const QString& checkType)
{
    const auto& s = g();
    if ((checkType == QLatin1String("S") && s.gQsDisablePrintReceipt) ||
        (checkType == QLatin1String("D") && s.gDineDisablePrintReceipt))
        return ReceiptAction::None;
    if ((checkType == QLatin1String("S") && s.gQsPrintPreviewReceipt) ||
        (checkType == QLatin1String("D") && s.gDinePrintPreviewReceipt))
        return ReceiptAction::Preview;
    return ReceiptAction::Print;
}

void PrintReceipt(long checkId)
{
    const QString type = bas_common::GetSingleValue(QStringLiteral("SELECT CheckType FROM P_Check WHERE id=?"), {checkId},
                                                    kCommon, QStringLiteral("PrintReceipt"))
                             .toString();
    const ReceiptAction action = ReceiptActionFor(type);
    if (action == ReceiptAction::None) return;
    hooks().PrintReceipt(checkId, action == ReceiptAction::Preview);
}

} // namespace qv::rules
