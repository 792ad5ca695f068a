/*
 * Cancels a whole check with its lines and payments, and undoes that again. Each direction runs
 * its writes in one transaction, and a step that returns false ends it, so check, lines, payments,
 * register sessions and tables change together. The void leaves marks in the rows it changes
 * (LastCheckStatus on the check, OldOrderItemStatus on a line, VoidedWithCheck on a payment), and
 * the revert finds and restores its rows by those marks. Questions to the user stay outside the
 * transaction: the reason is asked before it, the print-out after it.
 */
#include "rules/Voids.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/OrderTickets.h"
#include "rules/RulesHooks.h"
#include "rules/Stock.h"
#include "rules/TableStatus.h"

#include <vector>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modCheckVoid");
constexpr long kTextAlreadyVoid = 90801;

// Reads the first column and drops null, zero and negative ids: rows NULL, 0, 3, 7 give {3, 7}. An
// empty list is a normal answer, so callers must look at `ok` to tell it from a failed read.
std::vector<long> DistinctIds(const QString& sql, long checkId, const QString& proc, bool* ok)
{
    std::vector<long> ids;
    Recordset rs = bas_common::OpenRecordset(sql, {checkId}, kModule, proc);
    *ok = rs.IsOpen();
    for (const auto& row : rs.Rows())
        if (!row[0].isNothing() && row[0].toInt() > 0) ids.push_back(static_cast<long>(row[0].toInt()));
    return ids;
}

// Every table the check is linked to, not only the first.
bool SyncTablesOfCheck(long checkId, const QString& proc)
{
    bool ok = false;
    const auto tables = DistinctIds(
        QStringLiteral("SELECT DISTINCT table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY table_id"), checkId, proc, &ok);
    // A failed read must not pass for a check without tables, which succeeds below with nothing to
    // do.
    if (!ok) return false;
    for (long t : tables) {
        if (!hooks().SyncTableStatus(t)) return false;
    }
    return true;
}

QString CheckStatusOf(long checkId, const QString& proc, bool* found)
{
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT CheckStatus FROM P_Check WHERE id=?"), {checkId}, kModule, proc);
    *found = rs.IsOpen() && !rs.eof();
    // In upper case, so that callers compare with one form of the letter. A missing check and a
    // failed read both give an empty text with `found` false.
    return *found ? rs[0].toString().toUpper() : QString();
}

} // namespace

bool VoidPayment(long checkId, bool revert)
{
    const QString proc = QStringLiteral("VoidPayment");
    // The update below repeats this condition for each direction; the two must stay alike, or a
    // changed payment's session would miss its recount.
    const QString which = revert ? QStringLiteral("VoidedWithCheck<>0") : QStringLiteral("PaymentStatus<>'V'");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        bool ok = false;
        // Read before the update, which changes the very columns the condition tests: after a
        // void, PaymentStatus<>'V' would match no payment and no session would be recounted.
        const auto sessions = DistinctIds(QStringLiteral("SELECT DISTINCT CashRegHistId FROM P_Payment WHERE CheckID=? AND ") +
                                              which + QStringLiteral(" ORDER BY CashRegHistId"),
                                          checkId, proc, &ok);
        if (!ok) return false;
        QString sql;
        Params p;
        if (revert) {
            // Clearing the mark along with the void data keeps a second revert from finding these
            // payments again.
            sql = QStringLiteral("UPDATE P_Payment SET VoidDate=NULL,VoidBy=NULL,PaymentStatus='C',VoidedWithCheck=0,&s1"
                                 " WHERE CheckID=? AND VoidedWithCheck<>0");
            p = {checkId};
        } else {
            // Marked, so that a revert gives back these payments and no payment voided on its own.
            sql = QStringLiteral("UPDATE P_Payment SET VoidDate=") + modSQLConv::SQLNow() +
                  QStringLiteral(",VoidBy=?,PaymentStatus='V',VoidedWithCheck=-1,&s1 WHERE CheckID=? AND PaymentStatus<>'V'");
            p = {qv::g().gLoginEmployeeId, checkId};
        }
        // A check without payments updates no row and still succeeds; only a failed write stops
        // here.
        if (!modDBRtn::SaveRecord(sql, p, kModule, proc).ok()) return false;
        // A session left counting a payment that is no longer current (or not counting one that
        // is again) would be a void half made: it is undone like any other failed step.
        for (long h : sessions)
            if (!hooks().UpdateCashRegHistory(h)) return false;
        return true;
    });
}

bool VoidCheckProc(long checkId, bool offerPrint, bool openOnly)
{
    const QString proc = QStringLiteral("VoidCheckProc");
    bool found = false;
    const QString status = CheckStatusOf(checkId, proc, &found);
    if (status == QLatin1String("V")) {
        qv::ui().ShowMsg(bas_common::GetLangText(kTextAlreadyVoid), qv::vbExclamation, QString(), 0);
        return false;
    }
    // Refused without a message, unlike the check that is already void.
    if (!found || (openOnly && status != QLatin1String("O"))) return false;
    long reason = 0;
    // Asked before the transaction starts, so no lock is held while the user chooses. Without a
    // choice nothing has been written.
    if (!qv::ui().PickSelection(QStringLiteral("SELECT id,VoidReason FROM p_VoidReason WHERE rec_status='A' ORDER BY id"),
                                bas_common::GetLangText(3990), reason))
        return false;
    const auto& s = qv::g();
    const bool voided = bas_common::RunInTransaction(kModule, proc, [&] {
        // Re-read inside the transaction: another workstation may have voided it meanwhile.
        const QString now = CheckStatusOf(checkId, proc, &found);
        if (now == QLatin1String("V") || !found || (openOnly && now != QLatin1String("O"))) return false;
        // Called while the check and its lines still hold their statuses from before the void; the
        // updates below replace them.
        if (!SyncVoidQtyByCheckId(checkId, false)) return false;
        // Both assignments see the row as it was, so an open check ends with LastCheckStatus 'O'
        // and CheckStatus 'V'.
        QString sql = QStringLiteral("UPDATE P_Check SET VoidReasonId=?,VoidDate=") + modSQLConv::SQLNow() +
                      QStringLiteral(",VoidBy=?,LastCheckStatus=CheckStatus,CheckStatus='V',&s1 WHERE id=? AND CheckStatus<>'V'");
        const auto voided = modDBRtn::SaveRecord(sql, {reason, s.gLoginEmployeeId, checkId}, kModule, proc);
        // The update skips a check that is already void, so a count other than one means this call
        // did not void it and must not go on to the lines.
        if (!voided.ok() || voided.rows != 1) return false;
        // Lines void before keep their own void data; the old status marks what this void changed.
        sql = QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=") + modSQLConv::SQLTrue() +
              QStringLiteral(",RequestAction=0,OldOrderItemStatus=OrderItemStatus,OrderItemStatus='V',VoidDate=") +
              modSQLConv::SQLNow() + QStringLiteral(",VoidBy=?,VoidReasonId=?,&s1 WHERE CheckId=? AND OrderItemStatus<>'V'");
        if (!modDBRtn::SaveRecord(sql, {s.gLoginEmployeeId, reason, checkId}, kModule, proc).ok()) return false;
        if (!MarkOrderProcessed(checkId, kModule, proc).ok()) return false;
        if (!VoidPayment(checkId, false)) return false;
        return SyncTablesOfCheck(checkId, proc);
    });
    if (!voided) return false;
    // Reached only once the transaction has succeeded, so no void ticket is printed for a check
    // that stayed live. Answering no leaves the result true.
    if (offerPrint && qv::ui().ShowMsg(bas_common::GetLangText(3659), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes)
        hooks().PrintVoidTickets(checkId, s.gDinePrintPreviewKitchenTicket);
    qv::ui().ShowMsg(bas_common::GetLangText(4241), qv::vbInformation, QString(), 0);
    return true;
}

bool RevertVoidCheckProc(long checkId)
{
    const QString proc = QStringLiteral("RevertVoidCheckProc");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        bool found = false;
        // `found` needs no test of its own: a missing or unreadable check gives an empty text,
        // which is not 'V'.
        if (CheckStatusOf(checkId, proc, &found) != QLatin1String("V")) return false;
        if (!SyncVoidQtyByCheckId(checkId, true)) return false;
        // A check without a remembered status comes back as open; clearing LastCheckStatus uses
        // the mark up.
        QString sql = QStringLiteral(
            "UPDATE P_Check SET VoidReasonId=NULL,VoidDate=NULL,VoidBy=NULL,CheckStatus=COALESCE(LastCheckStatus,'O'),"
            "LastCheckStatus=NULL,&s1 WHERE id=? AND CheckStatus='V'");
        const auto reverted = modDBRtn::SaveRecord(sql, {checkId}, kModule, proc);
        if (!reverted.ok() || reverted.rows != 1) return false;
        // The void's cancellation still waiting for the kitchen goes with it: left on the lines
        // brought back, the next order-status pass told the kitchen the order was cancelled, and
        // a line never sent was held back from the kitchen ticket as a change, so never cooked.
        const QString waiting = QStringLiteral("StatusChanged<>0 AND COALESCE(RequestAction,0)=0 AND CancelPrinted=0");
        // Both CASEs test the row as it was, so resetting StatusChanged does not disturb the test
        // for RequestAction. A line with StatusChanged set, RequestAction 0 and CancelPrinted 0
        // gets false and NULL; one whose CancelPrinted is 1 keeps both values. Lines without an
        // OldOrderItemStatus are left alone.
        sql = QStringLiteral(
                  "UPDATE P_CheckDtls SET VoidReasonId=NULL,VoidDate=NULL,VoidBy=NULL,OrderItemStatus=OldOrderItemStatus,"
                  "OldOrderItemStatus=NULL,StatusChanged=CASE WHEN ") +
              waiting + QStringLiteral(" THEN ") + modSQLConv::SQLFalse() +
              QStringLiteral(" ELSE StatusChanged END,RequestAction=CASE WHEN ") + waiting +
              QStringLiteral(" THEN NULL ELSE RequestAction END,&s1 WHERE CheckId=? AND OldOrderItemStatus IS NOT NULL");
        if (!modDBRtn::SaveRecord(sql, {checkId}, kModule, proc).ok()) return false;
        if (!VoidPayment(checkId, true)) return false;
        return SyncTablesOfCheck(checkId, proc);
    });
}

} // namespace qv::rules
