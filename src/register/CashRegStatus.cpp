/*
 * Collects what there is to show about one register session, without writing anything. Load finds
 * the session, chosen by its id or as the register's newest, then fills the cashiers, times and
 * figures, and finally has LoadLists read the pay-outs, the totals by method and the unverified
 * payments. SignedOut decides how the figures are made: a closed session shows its stored row, an
 * open one has its payments summed afresh. The two totals add up the lists as loaded, so they are
 * zero before Load.
 */
#include "register/CashRegStatus.h"

#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "menu/CashRegisterBinding.h"

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("CashRegStatus");
} // namespace

QString StatusTime(const QDateTime& t, bool seconds)
{
    if (!t.isValid()) return {};
    // The mm after the slash-separated month position follows hh and so means minutes, as in VB's
    // Format. Example: 5 March, 14:07 gives "03/05 02:07 pm".
    return qv::vb::Format(t, seconds ? QStringLiteral("mm/dd hh:mm:ss am/pm") : QStringLiteral("mm/dd hh:mm am/pm"));
}

QString ShownStatusTime(const QDateTime& t, bool seconds)
{
    if (!t.isValid()) return {};
    return qv::ShowDate(t) + u' ' + (seconds ? qv::ShowTimeSeconds(t) : qv::ShowTime(t));
}

bool CashRegStatus::Load(long cashRegisterId, long cashRegHistoryId)
{
    *this = CashRegStatus();
    const QString cols = QStringLiteral(
        "SELECT id,CashRegisterId,CashRegisterName,CashInEmployee,CashInDate,CashOutEmployee,CashOutDate FROM qryCashRegHistory");
    // A given session id decides alone and cashRegisterId is not compared with it. Without one the
    // highest id of the register is taken, whether that session is open or closed.
    const Recordset rs =
        cashRegHistoryId != 0
            ? bas_common::OpenRecordset(cols + QStringLiteral(" WHERE id=?"), {cashRegHistoryId}, kModule, QStringLiteral("Load"))
            : bas_common::OpenRecordset(cols + QStringLiteral(" WHERE CashRegisterId=? ORDER BY id DESC LIMIT 1"),
                                        {cashRegisterId}, kModule, QStringLiteral("Load"));
    if (rs.eof()) {
        // The register asked for is kept although no session was found, as the reset above has
        // cleared it.
        CashRegisterId = cashRegisterId;
        return false;
    }
    SessionId = static_cast<long>(rs["id"].toInt());
    // Taken from the row, since a lookup by session id may have been called with another register;
    // the current cashier below is looked up by this value.
    CashRegisterId = static_cast<long>(rs["CashRegisterId"].toInt());
    RegisterName = rs["CashRegisterName"].toString();
    CashInEmployee = rs["CashInEmployee"].toString();
    CashOutEmployee = rs["CashOutEmployee"].toString();
    CashInDate = rs["CashInDate"].toDateTime();
    CashOutDate = rs["CashOutDate"].toDateTime();
    // Judged by the column's text, so it does not depend on the value converting to a valid
    // QDateTime.
    SignedOut = !rs["CashOutDate"].toString().trimmed().isEmpty();
    CurrentCashier = CommonRoutines::CurrentCashier(CashRegisterId);
    // A register signed in and held by no login at the moment is still in its cashier's care:
    // the one who signed it in, while the session is open.
    if (CurrentCashier.trimmed().isEmpty() && !SignedOut) CurrentCashier = CashInEmployee;
    // Has to come before the payments are summed: it sets the float and the pay-out, which
    // SetPayments leaves alone, and would overwrite fresh sums if it ran later.
    Figures.LoadSession(SessionId);
    if (!SignedOut) {
        // While the session is open the stored figures lag behind its payments: sum them now,
        // by the same tender rule the sign-out stores them with.
        CommonRoutines::CashRegPayments p;
        // Unread payments leave the stored figures shown rather than zeros.
        if (CommonRoutines::CalcCashRegPayments(SessionId, p)) Figures.SetPayments(p);
        // An open session has no completed cash count. With 0 here the cash discrepancy is minus
        // the expected cash: 330.00 expected shows as -330.00.
        Figures.CashOutAmount = Currency();
    }
    LoadLists();
    return true;
}

void CashRegStatus::LoadLists()
{
    // The LEFT JOINs keep a pay-out in the list when its type or its employee has no matching row;
    // those texts then come out empty.
    const Recordset pay = bas_common::OpenRecordset(
        QStringLiteral("SELECT p.id,p.PayOutDate,t.PayoutName,p.PayOutAmount,p.PayTo,e.EmployeeName,p.PayDescription"
                       " FROM P_PayOut p LEFT JOIN P_PayoutType t ON t.id=p.PayOutTypeId"
                       " LEFT JOIN P_Employee e ON e.EmployeeId=p.EmployeeIdPayTo WHERE p.CashRegHistId=? ORDER BY p.id"),
        {SessionId}, kModule, QStringLiteral("RefreshPayOutGrid"));
    for (const auto& r : pay.Rows()) {
        StatusPayOutLine l;
        l.id = static_cast<long>(r[0].toInt());
        l.date = r[1].toDateTime();
        l.type = r[2].toString();
        l.amount = r[3].toCurrency();
        // A payee of blanks only counts as missing, and the employee's name is used instead.
        l.payTo = r[4].toString().trimmed().isEmpty() ? r[5].toString() : r[4].toString();
        l.description = r[6].toString();
        PayOuts.push_back(l);
    }
    // One tender rule everywhere: no method or method 0 is cash, and void payments never count.
    const Recordset methods = bas_common::OpenRecordset(
        QStringLiteral("SELECT CASE WHEN COALESCE(PayMethodId,0)=0 THEN 0 ELSE PayMethodId END AS m,MAX(PayMethod),SUM(Amount)"
                       " FROM qryValidPayment WHERE PaymentStatus<>'V' AND CashRegHistId=? GROUP BY m ORDER BY m"),
        {SessionId}, kModule, QStringLiteral("RefreshPaymentGrid"));
    // Example: cash of 10.00 without a method and 5.00 with method 0 fall into the same group and
    // give one line of 15.00. That group takes its name from the language texts, the others from
    // their payment method.
    for (const auto& r : methods.Rows())
        Methods.push_back({r[0].toInt() == 0 ? bas_common::GetLangText(3210) : r[1].toString(), r[2].toCurrency()});
    // Cash is excluded because it is never ticked at the sign-out. The check is joined for its
    // serial, so a line appears only for a payment whose check row exists.
    const Recordset unverified = bas_common::OpenRecordset(
        QStringLiteral("SELECT v.PayMethod,c.CheckSerial,v.Amount FROM qryValidPayment v JOIN P_Check c ON c.id=v.CheckID"
                       " WHERE v.Verified=0 AND COALESCE(v.PayMethodId,0)<>0 AND v.PaymentStatus<>'V' AND v.CashRegHistId=?"
                       " ORDER BY v.PayMethod,c.CheckSerial"),
        {SessionId}, kModule, QStringLiteral("RefreshNonVerifyPaymentGrid"));
    for (const auto& r : unverified.Rows()) Unverified.push_back({r[0].toString(), r[1].toString(), r[2].toCurrency()});
}

Currency CashRegStatus::MethodsTotal() const
{
    Currency t;
    for (const auto& m : Methods) t += m.amount;
    return t;
}

Currency CashRegStatus::UnverifiedTotal() const
{
    Currency t;
    for (const auto& u : Unverified) t += u.amount;
    return t;
}

} // namespace qv::cashreg
