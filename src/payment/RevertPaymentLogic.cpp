/*
 * Lists paid checks and undoes the settlement of one of them. VoidPayment obtains the right first,
 * then reopens the check, voids its payments, recomputes the sessions and synchronises the tables
 * in one transaction, and only then talks to the user. It shares the rounding, session
 * recalculation and message holding of the settlement writes.
 */
#include "payment/RevertPaymentLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "menu/CommonRoutines.h"
#include "rules/TableStatus.h"

namespace qv::payment {

namespace {
const QString kModule = QStringLiteral("frmRevertPayment");
} // namespace

// Builds the WHERE clause from the bounds that are present. Conditions and parameters are appended
// in pairs, because the placeholders bind by position; with neither bound the whole view is
// listed.
std::vector<PaidCheck> ListPaidChecks(std::optional<QDate> from, std::optional<QDate> to)
{
    QStringList conds;
    Params params;
    if (from && from->isValid()) {
        conds << QStringLiteral("CheckCreationTime >= ?");
        // Built as UTC so that no daylight-saving change of a local zone can move the day's
        // bounds. The same day given as both bounds covers 00:00:00 to 23:59:59 of that day.
        params.push_back(vb::ToDbText(QDateTime(*from, QTime(0, 0), Qt::UTC)));
    }
    if (to && to->isValid()) {
        conds << QStringLiteral("CheckCreationTime <= ?");
        params.push_back(vb::ToDbText(QDateTime(*to, QTime(23, 59, 59), Qt::UTC)));
    }
    QString sql = QStringLiteral("SELECT Id,CheckSerial,CheckCreationTime,TotalPrice,EmployeeName FROM qryPaidCheck");
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY CheckSerial,CheckCreationTime");
    std::vector<PaidCheck> out;
    Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("RefreshList"));
    // A failed query ends as an empty list, just as a range without paid checks does.
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) {
        PaidCheck c;
        c.id = static_cast<long>(rs["Id"].toInt());
        c.checkSerial = rs["CheckSerial"].toString();
        const Value created = rs["CheckCreationTime"];
        // In the settings' date format and the screens' one time format, like every other list.
        c.checkDate = created.isNothing() ? QString() : qv::ShowDateTime(created.toDateTime());
        // The price is rounded before it is stored, so the number and its text agree.
        c.totalPrice = RoundTender(rs["TotalPrice"].toCurrency());
        c.priceText = FormatAmount(c.totalPrice);
        c.server = rs["EmployeeName"].toString();
        out.push_back(c);
    }
    return out;
}

QString RevertQuestion(const QString& checkSerial)
{
    return QStringLiteral("Revert payment will void those payment for the Check ") + checkSerial +
           QStringLiteral(".  Do you really want to revert payment made on this check?");
}

// Each early return inside the transaction leaves result at Failed unless it was set to
// CheckChanged, and returning false abandons the writes made so far.
SettleResult VoidPayment(long checkId)
{
    if (checkId < 1) return SettleResult::Failed;
    // The right is obtained before the transaction starts and stays held until the transaction has
    // ended. A refusal returns Failed with no message from here.
    CommonRoutines::AuthorisedAction right(CommonRoutines::AuthorisedAction::Kind::Function, QStringLiteral("CHGPAYMENT"), true,
                                           true);
    if (!right) return SettleResult::Failed;
    const QString proc = QStringLiteral("VoidPayment");
    const QString serial =
        bas_common::GetSingleValue(QStringLiteral("SELECT CheckSerial FROM P_Check WHERE id=?"), {checkId}, kModule, proc)
            .toString();
    SettleResult result = SettleResult::Failed;
    HeldMessages held;
    const bool done = bas_common::RunInTransaction(kModule, proc, [&] {
        std::vector<long> sessions;
        // The sessions must be collected before the payments are voided: afterwards the same
        // filter would find none of these rows and no session would be recomputed.
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT DISTINCT CashRegHistId FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V'"), {checkId},
            kModule, proc);
        if (!rs.IsOpen()) return false;
        for (; !rs.eof(); rs.MoveNext()) sessions.push_back(static_cast<long>(rs[0].toInt()));
        // Reopening comes first and doubles as the guard: if the check is no longer closed, no row
        // matches and its payments stay as they are.
        QString sql = QStringLiteral("UPDATE P_Check SET CheckStatus='O',CloseCheckTime=NULL,Tips=0,&s1 WHERE id=? AND "
                                     "CheckStatus='C'");
        const auto reopened = modDBRtn::SaveRecord(sql, {checkId}, kModule, proc);
        if (!reopened.ok()) return false;
        if (reopened.rows != 1) {
            result = SettleResult::CheckChanged;
            return false;
        }
        // Payments voided earlier are excluded, so they keep their own void time and voider. The
        // number of rows is not tested, so a closed check without current payments is still
        // reopened.
        sql = QStringLiteral("UPDATE P_Payment SET PaymentStatus='V',VoidDate=") + modSQLConv::SQLNow() +
              QStringLiteral(",VoidBy=?,&s1 WHERE CheckID=? AND PaymentStatus<>'V'");
        if (!modDBRtn::SaveRecord(sql, {g().gLoginEmployeeId, checkId}, kModule, proc).ok()) return false;
        // Needs the void to be written already, so the sessions are recomputed without these
        // payments counting as current.
        if (!RecalcSessions(sessions)) return false;
        Recordset tables = bas_common::OpenRecordset(
            QStringLiteral("SELECT DISTINCT table_id FROM P_ResTableCheck WHERE CheckId=? AND table_id IS NOT NULL AND "
                           "table_id<>0"),
            {checkId}, kModule, proc);
        if (!tables.IsOpen()) return false;
        // Comes after the reopening, so each table is synchronised with the check open again.
        for (; !tables.eof(); tables.MoveNext())
            if (!rules::SyncTableStatus(static_cast<long>(tables[0].toInt()))) return false;
        result = SettleResult::Ok;
        return true;
    });
    // Must come before the outcome is reported, since until then ui() is the holder and would
    // store that message instead of showing it. Anything the data layer reported therefore appears
    // first.
    held.Release();
    right.End();
    if (done) {
        ui().ShowMsg(bas_common::GetLangText(3678).replace(QStringLiteral("%s1"), serial), vbInformation, QString(), 0);
        return SettleResult::Ok;
    }
    // The steps can all succeed and the transaction still not complete; result then says Ok
    // although nothing was kept, so it is turned into a failure.
    if (result == SettleResult::Ok) result = SettleResult::Failed;
    if (result == SettleResult::CheckChanged)
        ui().ShowMsg(bas_common::GetLangText(9811), vbExclamation, QString(), 0);
    else
        ui().ShowMsg(bas_common::GetLangText(9813), vbCritical, QString(), 0);
    return result;
}

} // namespace qv::payment
