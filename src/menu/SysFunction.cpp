/*
 * Locks the workstation, changes the password, clocks the logged-in employee in and out, and
 * passes check management, reports and charts on to the menu hooks. Who is meant comes from
 * qv::g(), which holds the session, the login id and the employee id. A time card is a row of
 * P_EmployeeClockInOut and is open while ClockOutDateTime is null: clock-in inserts it, clock-out
 * fills the time in. Both look for a reason to refuse first, then repeat the condition inside the
 * write and read the row count, since another workstation may act in between.
 */
#include "menu/SysFunction.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"
#include "staff/Employee.h"
#include "staff/Password.h"

namespace SysFunction {

namespace {
const QString kModule = QStringLiteral("SysFunction");

void Msg(const QString& text, int style) { qv::ui().ShowMsg(text, style, QString(), 0); }
} // namespace

void LockScreen()
{
    const auto& s = qv::g();
    if (s.gSessionId > 0) {
        // Copied into the lambda by value, so the employee who may unlock is fixed at the moment
        // of locking, whatever the login state holds later.
        const long locked = s.gLoginEmployeeId;
        // Another employee and a failed login both come out as false here; only TryUnlock tells
        // them apart, by its message.
        menu::hooks().ShowLockScreen([locked] { return TryUnlock(locked) == UnlockResult::Unlocked; });
        return;
    }
    Msg(bas_common::GetLangText(4549), qv::vbInformation);
    CommonRoutines::GetLogin(false);
}

UnlockResult TryUnlock(long lockedEmployeeId)
{
    long employee = 0;
    // The employee who logged in comes back through the pointer and is compared with the one who
    // locked. A failed login ends here without a further message from this function.
    if (!CommonRoutines::GetLogin(true, &employee)) return UnlockResult::Failed;
    if (employee == lockedEmployeeId) return UnlockResult::Unlocked;
    Msg(bas_common::GetLangText(4028), qv::vbExclamation);
    return UnlockResult::OtherEmployee;
}

// The current password is checked before a new one is asked for, and nothing is written until both
// entries agree and pass the format test. Cancelling a prompt ends without a message and leaves
// the old password in force.
void ChangePassword()
{
    QString current, first, second;
    if (!qv::ui().AskPassword(bas_common::GetLangText(4297), current)) return;
    if (!CommonRoutines::CheckLogin(qv::g().gLoginId, current, true)) return;
    if (!qv::ui().AskPassword(bas_common::GetLangText(4298), first)) return;
    if (!qv::ui().AskPassword(bas_common::GetLangText(4299), second)) return;
    if (first != second) {
        Msg(bas_common::GetLangText(4300), qv::vbInformation);
        return;
    }
    if (!staff::IsNumericLogin(first)) {
        Msg(bas_common::GetLangText(3507), qv::vbExclamation);
        return;
    }
    Msg(bas_common::GetLangText(UpdatePassword(qv::g().gLoginId, first) ? 4301 : 4302), qv::vbInformation);
}

bool UpdatePassword(const QString& loginId, const QString& newPassword)
{
    if (newPassword.isEmpty()) return false;
    const QString hash = staff::HashPassword(newPassword);
    // An empty hash means hashing failed; writing it would overwrite the stored password with
    // nothing usable.
    if (hash.isEmpty()) return false;
    QString sql = QStringLiteral("UPDATE P_Employee SET LoginPassword=?,&s1 WHERE LoginId=?");
    const auto saved = modDBRtn::SaveRecord(sql, {hash, loginId}, kModule, QStringLiteral("UpdatePassword"));
    // A login id that matches no employee runs without error but changes no row, which has to
    // count as failure.
    return saved.ok() && saved.rows > 0;
}

bool ClockInProc()
{
    const QString proc = QStringLiteral("ClockInProc");
    const long employee = qv::g().gLoginEmployeeId;
    if (employee == 0) {
        Msg(bas_common::GetLangText(3581), qv::vbExclamation);
        return false;
    }
    // Refuses the common case before a key is fetched; the condition inside the insert remains the
    // one that decides.
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_EmployeeClockInOut WHERE ClockInDateTime IS NOT NULL "
                                            "AND ClockOutDateTime IS NULL AND EmployeeID=?"),
                             {employee}, kModule, proc)) {
        Msg(bas_common::GetLangText(3633), qv::vbExclamation);
        return false;
    }
    const QDateTime t = bas_common::GetCurrentTime();
    const long id = modDBRtn::GetPk(QStringLiteral("P_EmployeeClockInOut"));
    if (id <= 0) return false;
    // The insert checks again: a clock-in at another workstation meanwhile would leave two open
    // cards, and the next clock-out would close both, counting the same hours twice.
    QString sql = QStringLiteral("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,&s1) SELECT ?,?,?,&s2 "
                                 "FROM sdummy WHERE NOT EXISTS (SELECT 1 FROM P_EmployeeClockInOut WHERE "
                                 "ClockInDateTime IS NOT NULL AND ClockOutDateTime IS NULL AND EmployeeID=?)");
    // Values follow the question marks in order: the new row takes id, employee and time, and the
    // second employee belongs to the NOT EXISTS test.
    const auto saved = modDBRtn::SaveRecord(sql, {id, employee, qv::ToDbDateTime(t), employee}, kModule, proc);
    if (!saved.ok()) return false;
    // The statement ran but inserted nothing, so an open card has appeared since the first look;
    // the user gets the same text as there.
    if (saved.rows == 0) {
        Msg(bas_common::GetLangText(3633), qv::vbExclamation);
        return false;
    }
    CommonRoutines::ShowLoginInfo();
    Msg(bas_common::GetLangText(3634).replace(QStringLiteral("%s1"), qv::vb::Format(t, QStringLiteral("c"))), qv::vbInformation);
    return true;
}

bool ClockOutProc()
{
    const auto& s = qv::g();
    const long employee = s.gLoginEmployeeId;
    // The three gates run in order: an open card must exist, a register still signed in raises a
    // question, and an open check refuses.
    if (!bas_common::RecFound(
            QStringLiteral("SELECT 1 FROM P_EmployeeClockInOut WHERE EmployeeID=? AND ClockOutDateTime IS NULL"), {employee},
            kModule, QStringLiteral("ClockInProc"))) {
        Msg(bas_common::GetLangText(3635), qv::vbExclamation);
        return false;
    }
    const QString proc = QStringLiteral("ClockOutProc");
    // Without a register of its own the workstation has none signed in.
    if (s.gCashRegisterId > 0 &&
        bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL"),
                             {s.gCashRegisterId}, kModule, proc) &&
        qv::ui().ShowMsg(bas_common::GetLangText(3636), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbNo)
        return false;
    // Unlike the register question before it, this gate cannot be answered away: one open check
    // served by the employee stops the clock-out.
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE CheckStatus='O' AND ServerID=?"), {employee}, kModule,
                             proc)) {
        Msg(bas_common::ExpandMarks(bas_common::GetLangText(3637)), qv::vbExclamation);
        return false;
    }
    QDateTime t = bas_common::GetCurrentTime();
    // The clock-in may come from a workstation whose clock runs ahead of this one: stamped with
    // this clock, a clock-out soon after would end the card before it began, a card of negative
    // hours that the time-card editor refuses to keep. It ends no earlier than it began.
    const qv::Value lastIn = bas_common::GetSingleValue(
        QStringLiteral("SELECT MAX(ClockInDateTime) FROM P_EmployeeClockInOut WHERE EmployeeID=? AND ClockOutDateTime IS NULL"),
        {employee}, kModule, proc);
    // With a clock-in at 18:05 and a current time of 18:02, t becomes 18:05 and the card has zero
    // length. MAX matters because the update closes all open cards with one time, which must not
    // lie before the latest start. The comparison is made on text, so it relies on the database
    // format sorting in time order.
    if (!lastIn.isNothing() && lastIn.toString() > qv::ToDbDateTime(t)) t = qv::FromDbDateTime(lastIn.toString());
    QString sql =
        QStringLiteral("UPDATE P_EmployeeClockInOut SET ClockOutDateTime=?,&s1 WHERE EmployeeID=? AND ClockOutDateTime IS NULL");
    const auto saved = modDBRtn::SaveRecord(sql, {qv::ToDbDateTime(t), employee}, kModule, proc);
    if (!saved.ok()) return false;
    if (saved.rows == 0) {
        // Another workstation clocked the employee out in the meantime.
        Msg(bas_common::GetLangText(3635), qv::vbExclamation);
        return false;
    }
    CommonRoutines::ShowLoginInfo();
    // Shows t as it was stored, so a time moved forward above appears in the confirmation too.
    Msg(bas_common::GetLangText(3638).replace(QStringLiteral("%s1"), qv::vb::Format(t, QStringLiteral("c"))), qv::vbInformation);
    return true;
}

std::vector<ClockedIn> ClockedInList()
{
    std::vector<ClockedIn> out;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT a.EmployeeID,b.EmployeeName,a.ClockInDateTime FROM P_EmployeeClockInOut a "
                       "INNER JOIN P_Employee b ON a.EmployeeID=b.EmployeeId WHERE a.ClockOutDateTime IS NULL"),
        {}, QStringLiteral("frmShowClockIn"), QStringLiteral("RefreshList"));
    // A query that fails gives an empty list, which the caller cannot tell from nobody being
    // clocked in.
    if (!rs.IsOpen()) return out;
    // Columns are read by position, so a change to the SELECT list has to be matched here.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        out.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString(), rs[2].toDateTime()});
    return out;
}

void ShowManageCheck(long& cashRegisterId)
{
    // Without the right no screen opens and cashRegisterId keeps its value.
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MGTCHECK"), true, true)) return;
    menu::hooks().ShowManageCheck(cashRegisterId);
}

void OpenReportPicker() { menu::hooks().OpenReportPicker(); }

void RunReport(long reportNumber, const QStringList& terms, const qv::Params& values)
{
    menu::hooks().RunReport(reportNumber, terms, values);
}

void ShowStatGraph(int kind, const QString& title) { menu::hooks().ShowStatGraph(kind, title); }

} // namespace SysFunction
