/*
 * Holds the writes and checks that a settlement runs inside its caller's transaction, in the order
 * check, payment row, close, session figures. No function here rolls back: a failing result tells
 * the caller to abandon the transaction, including writes already made. HeldMessages swaps the
 * global user interaction for itself while that transaction runs and replays what it caught
 * afterwards.
 */
#include "payment/PaymentWrites.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "menu/CashRegisterBinding.h"
#include "rules/Totals.h"
#include "rules/Checks.h"
#include "rules/Money.h"
#include "rules/Stock.h"
#include "rules/TableStatus.h"

#include <algorithm>

namespace qv::payment {

// The qv:: prefix is needed: without it the call would find this function again and recurse
// without end.
QString FormatAmount(Currency amount) { return qv::FormatAmount(RoundTender(amount)); }

Currency RoundTender(Currency amount) { return rules::RoundAmount(amount); }

bool SessionOpen(long cashRegHistId)
{
    if (cashRegHistId < 1) return false;
    // COALESCE turns a NULL status into an empty text, since NULL<>'O' is not true in SQL and
    // would drop such a session. An empty CashOutDate counts as not cashed out, just like NULL.
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CashRegHistory WHERE id=? AND (CashOutDate IS NULL OR "
                                               "CashOutDate='') AND COALESCE(SignIOStatus,'')<>'O'"),
                                {cashRegHistId}, QStringLiteral("Payment"), QStringLiteral("SessionOpen"));
}

long OpenSessionOf(long cashRegisterId)
{
    if (cashRegisterId < 1) return 0;
    // If several sessions of the register are still open, the one with the highest id wins.
    return static_cast<long>(
        bas_common::GetSingleValue(QStringLiteral("SELECT id FROM P_CashRegHistory WHERE CashRegisterId=? AND (CashOutDate IS "
                                                  "NULL OR CashOutDate='') AND COALESCE(SignIOStatus,'')<>'O' ORDER BY id DESC "
                                                  "LIMIT 1"),
                                   {cashRegisterId}, QStringLiteral("Payment"), QStringLiteral("OpenSessionOf"))
            .toInt());
}

SettleResult CheckBeforeSettle(long checkId, long cashRegHistId, Currency shownDue)
{
    if (!SessionOpen(cashRegHistId)) return SettleResult::SessionClosed;
    Currency due;
    if (!rules::ReadAmountDue(checkId, due)) {
        // A check combined into another at another workstation is gone with its lines: that is
        // a change made elsewhere, not a failed write.
        const Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM P_Check WHERE id=?"), {checkId},
                                                       QStringLiteral("Payment"), QStringLiteral("CheckBeforeSettle"));
        // Only a query that opened and found no row proves the check is gone; a query that did not
        // open, or a check that is still there, counts as a failed read.
        return rs.IsOpen() && rs.eof() ? SettleResult::CheckChanged : SettleResult::Failed;
    }
    // Both sides are rounded, so a difference below the rounding step does not refuse the
    // settlement.
    return RoundTender(due) == RoundTender(shownDue) ? SettleResult::Ok : SettleResult::AmountChanged;
}

bool InsertPayment(long checkId, long cashRegHistId, const PaymentRow& row, const QString& module)
{
    const long id = modDBRtn::GetPk(QStringLiteral("P_Payment"));
    if (id < 1) return false;
    modDBRtn::Columns c;
    c.add("id", id);
    // Cash has no method row, so method 0 is stored as NULL.
    c.add("PayMethodId", row.methodId > 0 ? Value(row.methodId) : Value::null());
    c.add("CashRegHistId", cashRegHistId);
    c.add("CheckID", checkId);
    c.add("Amount", row.amount);
    c.add("TenderedAmount", row.tendered);
    c.add("byMember", row.byMember);
    // Without tips the column is left out of the insert altogether, rather than written as zero.
    if (row.withTips) c.add("Tips", row.tips);
    const auto saved =
        modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_Payment")), c.values, module, QStringLiteral("UpdateDB"));
    return saved.ok() && saved.rows == 1;
}

SettleResult CloseCheck(long checkId, Currency tip, const QString& expectedStatus, bool deplete, const QString& module)
{
    const QString proc = QStringLiteral("CloseCheck");
    // The status test in the WHERE clause is the guard against two workstations closing one check:
    // the second update matches no row and gives CheckChanged. The values bind in the order tip,
    // check id, expected status.
    const QString sql = QStringLiteral("UPDATE P_Check SET CheckStatus='C',Tips=?,CloseCheckTime=") + modSQLConv::SQLNow() +
                        QStringLiteral(",&s1 WHERE id=? AND CheckStatus=?");
    const auto saved = modDBRtn::SaveRecord(sql, {tip, checkId, expectedStatus}, module, proc);
    if (!saved.ok()) return SettleResult::Failed;
    if (saved.rows != 1) return SettleResult::CheckChanged;
    if (!rules::SetCheckCashier(g().gLoginEmployeeId, checkId)) return SettleResult::Failed;
    // A check on several tables frees or bills each of them, not only the first.
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT DISTINCT table_id FROM P_ResTableCheck WHERE CheckId=? "
                                                            "AND table_id IS NOT NULL AND table_id<>0 ORDER BY table_id"),
                                             {checkId}, module, proc);
    if (!rs.IsOpen()) return SettleResult::Failed;
    // Runs after the status update, so the tables are synchronised with the check already closed.
    for (; !rs.eof(); rs.MoveNext())
        if (!rules::SyncTableStatus(static_cast<long>(rs[0].toInt()))) return SettleResult::Failed;
    if (deplete && !rules::SetServe(checkId)) return SettleResult::Failed;
    return SettleResult::Ok;
}

// Both settings must be on; either one alone leaves the stock untouched at close.
bool DepleteAtClose() { return g().gAutoDepleteInventory && g().gDepleteInvWhenCloseCheck; }

bool RecalcSessions(std::vector<long> sessions)
{
    // unique only drops neighbouring duplicates, hence the sort. For 7, 0, 7, 3 the list becomes
    // 0, 3, 7; the 0 is skipped, and 3 and 7 are recomputed. The first failure stops the loop, and
    // an empty list succeeds.
    std::sort(sessions.begin(), sessions.end());
    sessions.erase(std::unique(sessions.begin(), sessions.end()), sessions.end());
    for (long s : sessions)
        if (s > 0 && !CommonRoutines::UpdateCashRegHistory(s)) return false;
    return true;
}

// The current interaction must be saved before this object takes its place, or Release would have
// nothing to restore.
HeldMessages::HeldMessages() : previous_(&ui()) { SetUserInteraction(this); }

HeldMessages::~HeldMessages()
{
    // An exception leaving a destructor would terminate the program, so it stops here.
    try {
        Release();
    } catch (...) {
        // A program end asked for while the caller unwinds is left to the caller's own end.
    }
}

int HeldMessages::ShowMsg(const QString& message, int style, const QString& title, int timeoutSec)
{
    (void)timeoutSec;
    held_.push_back({message, style, title});
    // The low three bits of a message box style select its buttons. A Yes/No box with an
    // exclamation icon is 4 + 48 = 52, and 52 & 7 is 4, so it is answered No; other button sets
    // get OK.
    return (style & 7) == vbYesNo ? vbNo : vbOK;
}

void HeldMessages::Release()
{
    if (released_) return;
    // Set before anything is shown, so the destructor after an explicit Release, or after a box
    // that threw, does not show the messages again.
    released_ = true;
    // Restored before the replay, so a message raised meanwhile reaches the user instead of
    // growing held_ while the loop walks it.
    SetUserInteraction(previous_);
    for (const auto& h : held_) {
        const int answer = previous_->ShowMsg(h.message, h.style, h.title, 0);
        // The data layer's error box: Yes ends the program, as it would have at once.
        if ((h.style & 7) == vbYesNo && answer == vbYes) {
            RunBeforeEndProgram();
            previous_->EndProgram(1);
        }
    }
}

} // namespace qv::payment
