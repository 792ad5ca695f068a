/*
 * Ties a session to a cash register and totals the payments of a register's history row. The
 * binding lives in P_CashRegister.CurrentSessionId: MyRegister sets it, LogOffRegister clears it
 * and CurrentCashier follows it to the employee. The workstation's own choice is kept apart in
 * gCashRegisterId, which SelectCashRegister sets without touching the database.
 * UpdateCashRegHistory recalculates its totals from the payments each time instead of adding to
 * stored ones.
 */
#include "menu/CashRegisterBinding.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"

namespace CommonRoutines {

namespace {
const QString kModule = QStringLiteral("CommonRoutines");
const QString kProc = QStringLiteral("UpdateDB");

void Msg(long textNo, int style) { qv::ui().ShowMsg(bas_common::GetLangText(textNo), style, QString(), 0); }
} // namespace

Tender TenderOf(const qv::Value& payMethodId, const qv::Value& isCreditCard)
{
    // Cash is decided first: a missing or zero payment method is cash whatever the card flag says.
    // The flag only separates cards from slips.
    if (bas_common::NVL(payMethodId, 0).toInt() == 0) return Tender::Cash;
    return isCreditCard.toBool() ? Tender::Card : Tender::Slip;
}

bool CalcCashRegPayments(long cashRegHistId, CashRegPayments& f)
{
    // Starts from zero, so a struct used before does not carry old totals into this count.
    f = CashRegPayments();
    const qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,PayMethodId,Amount,Verified,PayMethod,isCreditCard FROM qryValidPayment"
                       " WHERE PaymentStatus<>'V' AND CashRegHistId=? ORDER BY id"),
        {cashRegHistId}, kModule, kProc);
    if (!rs.IsOpen()) return false;
    // Fields are read by position, so these indexes must follow the column order of the SELECT.
    for (const auto& row : rs.Rows()) {
        const qv::Currency amount = row[2].toCurrency();
        const bool verified = row[3].toBool();
        switch (TenderOf(row[1], row[5])) {
        case Tender::Cash: f.cashAmount += amount; break;
        case Tender::Card:
            // The plain totals take every card payment, the verified ones only a part of them.
            // Cards of 20 verified and 30 not verified give 50 with count 2, and 20 with count 1.
            // Slips work the same way, while cash has no count and no verified total.
            f.cardAmount += amount;
            ++f.cardCount;
            if (verified) {
                f.verifiedCardAmount += amount;
                ++f.verifiedCardCount;
            }
            break;
        case Tender::Slip:
            f.slipAmount += amount;
            ++f.slipCount;
            if (verified) {
                f.verifiedSlipAmount += amount;
                ++f.verifiedSlipCount;
            }
            break;
        }
    }
    return true;
}

bool UpdateCashRegHistory(long cashRegHistId)
{
    CashRegPayments f;
    // A failed read stops here; going on would overwrite the stored totals with zeros.
    if (!CalcCashRegPayments(cashRegHistId, f)) return false;
    QString sql =
        QStringLiteral("UPDATE P_CashRegHistory SET CalCashPaymentReceived=?,CalSlipsPaymentReceived=?,CalSlipsCount=?,"
                       "CalCCPaymentReceived=?,CalCCCount=?,ActSlipsPaymentReceived=?,ActSlipsCount=?,ActCCPaymentReceived=?,"
                       "ActCCCount=?,&s1 WHERE id=?");
    // The Cal columns receive the full totals and the Act columns the verified ones. Slips come
    // before cards in both groups, and the values must keep that order.
    return modDBRtn::SaveRecord(sql,
                                {f.cashAmount, f.slipAmount, f.slipCount, f.cardAmount, f.cardCount, f.verifiedSlipAmount,
                                 f.verifiedSlipCount, f.verifiedCardAmount, f.verifiedCardCount, cashRegHistId},
                                kModule, kProc)
        .ok();
}

bool MyRegister(long cashRegisterId, long sessionId)
{
    if (cashRegisterId <= 0 || sessionId <= 0) return false;
    const QString proc = QStringLiteral("MyRegister");
    bool held = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // Taken only while free or already ours: two workstations choosing the same register
        // at once cannot both have it.
        QString take = QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=?,&s1 WHERE CashRegisterId=? "
                                      "AND (CurrentSessionId IS NULL OR CurrentSessionId=?)");
        const auto taken = modDBRtn::SaveRecord(take, {sessionId, cashRegisterId, sessionId}, kModule, proc);
        if (!taken.ok()) return false;
        // No row matched, so the register was neither free nor held by this session. The flag
        // separates this from a failed write, which returns false without the message below.
        if (taken.rows == 0) {
            held = true;
            return false;
        }
        // Releasing the session's other registers comes after the take. A refused take returns
        // before this point, so the session does not give up the register it already had.
        QString release =
            QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL,&s1 WHERE CurrentSessionId=? AND CashRegisterId<>?");
        return modDBRtn::SaveRecord(release, {sessionId, cashRegisterId}, kModule, proc).ok();
    });
    // Shown after the transaction has ended, so that it does not stay open while the user reads
    // the message.
    if (held) Msg(3657, qv::vbExclamation);
    return ok;
}

bool SelectCashRegister(long cashIOMode)
{
    menu::SelectRegisterRequest r;
    r.IgnoreSaved = false;
    r.FormCaption = bas_common::GetLangText(3695);
    r.CashIOMode = cashIOMode;
    long id = 0;
    // A cancelled or empty choice leaves the previous gCashRegisterId in place.
    if (!menu::hooks().SelectRegister(r, id) || id <= 0) return false;
    qv::g().gCashRegisterId = id;
    return true;
}

long GetCashRegHistId(long cashRegisterId)
{
    // A history row without a CashOutDate counts as open; if a register has several, the one with
    // the highest id is used. With none, the user is told and the caller gets 0.
    const qv::Value id = bas_common::GetSingleValue(
        QStringLiteral("SELECT id FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL ORDER BY id DESC LIMIT 1"),
        {cashRegisterId}, kModule, QStringLiteral("GetCashRegHistId"));
    if (id.isNothing()) {
        Msg(3212, qv::vbExclamation);
        return 0;
    }
    return static_cast<long>(id.toInt());
}

QString CurrentCashier(long cashRegisterId)
{
    // The inner joins need a bound session and its employee, so a register nobody holds yields no
    // name.
    return bas_common::GetSingleValue(QStringLiteral("SELECT c.EmployeeName FROM P_CashRegister a JOIN P_Session b ON "
                                                     "a.CurrentSessionId=b.id JOIN P_Employee c ON b.EmployeeID=c.EmployeeId "
                                                     "WHERE a.CashRegisterId=?"),
                                      {cashRegisterId}, kModule, QStringLiteral("CurrentCashier"))
        .toString();
}

void LogOffRegister()
{
    auto& s = qv::g();
    if (s.gCashRegisterId < 1) {
        Msg(3579, qv::vbInformation);
        return;
    }
    QString sql = QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL,&s1 WHERE CashRegisterId=?");
    // The database is released before the local id is cleared. If the write fails, gCashRegisterId
    // still names the register and the log-off can be repeated.
    if (!modDBRtn::SaveRecord(sql, {s.gCashRegisterId}, kModule, QStringLiteral("LogOffRegister")).ok()) {
        Msg(91105, qv::vbExclamation);
        return;
    }
    Msg(3578, qv::vbInformation);
    // Cleared before ShowLoginInfo, so that whatever it reads from the state already finds no
    // register.
    s.gCashRegisterId = 0;
    ShowLoginInfo();
}

} // namespace CommonRoutines
