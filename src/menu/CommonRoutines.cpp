#include "menu/CommonRoutines.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "menu/LoginGuard.h"
#include "menu/MenuHooks.h"
#include "staff/LoginGroup.h"
#include "staff/Password.h"
#include "staff/StaffHooks.h"

#include <array>

namespace CommonRoutines {

namespace {

const QString kModule = QStringLiteral("CommonRoutines");

void Msg(long textNo, int style) { qv::ui().ShowMsg(bas_common::GetLangText(textNo), style, QString(), 0); }

// The employee found by a login id and password.
struct Employee {
    long employeeId = 0;
    QString empId;
    std::array<long, 4> groups{0, 0, 0, 0};
};

enum class Found { Yes, No, Refused };

// Reads the employees with that login id who may log in and verifies the password against
// each stored hash. The password goes only into the hash test: never into SQL or a log.
// Refused: the attempt came while the workstation must still wait after failed logins (the
// wait has been shown) and was not checked.
Found FindEmployee(const QString& loginId, const QString& password, Employee& found)
{
    if (!LoginGuard::WaitBeforeAttempt()) return Found::Refused;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT EmployeeId,EmpId,LoginPassword,LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4 "
                       "FROM P_Employee WHERE LoginId=? AND LoginGroupID IS NOT NULL AND isLocked=0"),
        {loginId}, kModule, QStringLiteral("CheckLogin"));
    if (rs.IsOpen()) {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (!staff::VerifyPassword(rs["LoginPassword"].toString(), password)) continue;
            found.employeeId = static_cast<long>(rs["EmployeeId"].toInt());
            found.empId = rs["EmpId"].toString();
            found.groups = {static_cast<long>(rs["LoginGroupID"].toInt()), static_cast<long>(rs["LoginGroupID2"].toInt()),
                            static_cast<long>(rs["LoginGroupId3"].toInt()), static_cast<long>(rs["LoginGroupId4"].toInt())};
            LoginGuard::RecordSuccess();
            return Found::Yes;
        }
    }
    if (!rs.IsOpen() || rs.RecordCount() == 0) {
        // An unknown login id takes as long as a wrong password, so the answer time tells nothing.
        static const QString dummy = staff::HashPassword(QStringLiteral("0"));
        staff::VerifyPassword(dummy, password);
    }
    // A failed read counts too: it must not become a way round the limit.
    LoginGuard::RecordFailure(loginId);
    return Found::No;
}

// The group of this login: the only one, or the one the employee picks among his groups.
// 0 when the chooser was closed without a choice.
long ChooseGroup(const Employee& e)
{
    if (e.groups[1] <= 0 && e.groups[2] <= 0 && e.groups[3] <= 0) return e.groups[0];
    std::vector<long> ids;
    for (long id : e.groups)
        if (id > 0) ids.push_back(id);
    const auto choices = staff::LoginGroupChoices(ids);
    const long picked = staff::hooks().PickLoginGroup(choices);
    for (const auto& c : choices)
        if (c.first == picked) return picked;
    return 0;
}

// Employee, group, super-user flag and role of a login id and password; no session rule.
// silent is set when the login fails without a message of its own (no group chosen).
bool ResolveLogin(const QString& loginId, const QString& password, LoginState& out, bool& silent)
{
    silent = false;
    Employee e;
    const Found found = FindEmployee(loginId, password, e);
    if (found != Found::Yes) {
        if (found == Found::No) Msg(3655, qv::vbExclamation);
        return false;
    }
    const long group = ChooseGroup(e);
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT isSuperUser,id,SysRoleID FROM P_LoginGroup WHERE id=?"),
                                                 {group}, kModule, QStringLiteral("CheckLogin"));
    if (group <= 0 || !rs.IsOpen() || rs.eof()) {
        silent = true;
        return false;
    }
    const auto& s = qv::g();
    out.employeeId = e.employeeId;
    out.empId = e.empId;
    out.loginId = loginId;
    out.loginGroupId = group;
    out.isSuperUser = rs["isSuperUser"].toBool();
    out.sysRoleId = s.gSysRoleId;
    out.roleCode = s.gRoleCode;
    out.sessionId = s.gSessionId;
    if (!out.isSuperUser) {
        out.sysRoleId = static_cast<long>(rs["SysRoleID"].toInt());
        // A role without an active row gives no role code, not the previous user's.
        out.roleCode.clear();
        if (out.sysRoleId > 0) {
            out.roleCode =
                bas_common::GetSingleValue(QStringLiteral("SELECT RoleCode FROM P_SysRole WHERE isActive<>0 AND id=?"),
                                           {out.sysRoleId}, kModule, QStringLiteral("CheckLogin"), false, s.gSysConn.get())
                    .toString();
        }
    }
    return true;
}

// One active session per workstation and one per employee. Sets the session to resume.
bool SessionRulesOk(LoginState& login)
{
    const auto& s = qv::g();
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,EmployeeID FROM P_Session WHERE WorkStationName=? AND SessStatus='A'"), {s.gWorkstationName},
        kModule, QStringLiteral("CheckLogin"));
    if (!rs.IsOpen()) return false;
    if (!rs.eof()) {
        if (rs["EmployeeID"].toInt() != login.employeeId) {
            Msg(3656, qv::vbExclamation);
            return false;
        }
        login.sessionId = static_cast<long>(rs["id"].toInt());
        return true;
    }
    rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,WorkStationName FROM P_Session WHERE EmployeeID=? AND SessStatus='A'"), {login.employeeId},
        kModule, QStringLiteral("OldSessionFound"));
    if (!rs.IsOpen()) return false;
    if (rs.eof()) return true;
    const QString other = rs["WorkStationName"].toString();
    if (other.compare(s.gWorkstationName, Qt::CaseInsensitive) != 0) {
        qv::ui().ShowMsg(bas_common::GetLangText(4211).replace(QStringLiteral("&s1"), other), qv::vbExclamation, QString(), 0);
        return false;
    }
    login.sessionId = static_cast<long>(rs["id"].toInt());
    return true;
}

// A super user is held to neither session rule, but his own row still active at this
// workstation (the program stopped without logging off) is his to resume: a new row would
// leave that one active for good, and every other employee would be refused here.
bool ResumeOwnSession(LoginState& login)
{
    if (login.sessionId >= 1) return true;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id FROM P_Session WHERE WorkStationName=? AND EmployeeID=? AND SessStatus='A' ORDER BY id DESC"),
        {qv::g().gWorkstationName, login.employeeId}, kModule, QStringLiteral("CheckLogin"));
    if (!rs.IsOpen()) return false;
    if (!rs.eof()) login.sessionId = static_cast<long>(rs["id"].toInt());
    return true;
}

// The session row of a full login: resumed, or inserted when there is none to resume.
bool WriteSession()
{
    auto& s = qv::g();
    const QString proc = QStringLiteral("GetLogin");
    if (s.gCurrentSiteId != 1) {
        QString sql = QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL,&s1 WHERE CurrentSessionId=?");
        if (!modDBRtn::SaveRecord(sql, {s.gSessionId}, kModule, proc).ok()) return false;
    }
    if (s.gSessionId >= 1) {
        int64_t rows = 0;
        if (bas_common::ExecuteSQL(QStringLiteral("UPDATE P_Session SET SessStatus='A',WorkStationName=? WHERE id=?"),
                                   {s.gWorkstationName, s.gSessionId}, kModule, proc, false, nullptr, &rows) != 0)
            return false;
        if (rows == 1) return true;
        // The row is gone (purged): start a new one rather than resume nothing.
    }
    const long id = modDBRtn::GetPk(QStringLiteral("P_Session"));
    if (id <= 0) return false;
    if (bas_common::ExecuteSQL(QStringLiteral("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName) VALUES (?,?,") +
                                   modSQLConv::SQLNow() + QStringLiteral(",?)"),
                               {id, s.gLoginEmployeeId, s.gWorkstationName}, kModule, proc) != 0)
        return false;
    s.gSessionId = id;
    return true;
}

bool HasRight(AuthorisedAction::Kind kind, const QString& code)
{
    const auto& s = qv::g();
    if (s.gIsSuperUser) return true;
    const QString column =
        kind == AuthorisedAction::Kind::Menu ? QStringLiteral("b.SysMenuCode") : QStringLiteral("b.FunctionCode");
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroupDtl a INNER JOIN P_FunctionCode b ON a.FunctionID=b.id "
                                               "WHERE a.LoginGroupId=? AND ") +
                                    column + QStringLiteral("=?"),
                                {s.gLoginGroupId, code}, kModule,
                                kind == AuthorisedAction::Kind::Menu ? QStringLiteral("MenuAuthOk")
                                                                     : QStringLiteral("FunctionAuthOK"));
}

} // namespace

LoginState CaptureLoginState()
{
    const auto& s = qv::g();
    return {s.gLoginEmployeeId, s.gLoginEmpId, s.gLoginId,  s.gLoginGroupId,
            s.gIsSuperUser,     s.gSysRoleId,  s.gRoleCode, s.gSessionId};
}

void RestoreLoginState(const LoginState& st)
{
    auto& s = qv::g();
    s.gLoginEmployeeId = st.employeeId;
    s.gLoginEmpId = st.empId;
    s.gLoginId = st.loginId;
    s.gLoginGroupId = st.loginGroupId;
    s.gIsSuperUser = st.isSuperUser;
    s.gSysRoleId = st.sysRoleId;
    s.gRoleCode = st.roleCode;
    s.gSessionId = st.sessionId;
}

bool CheckLogin(const QString& loginId, const QString& password, bool verifyOnly, long* verifiedEmployeeId)
{
    if (verifiedEmployeeId) *verifiedEmployeeId = 0;
    if (verifyOnly) {
        Employee e;
        const Found found = FindEmployee(loginId, password, e);
        if (found != Found::Yes) {
            if (found == Found::No) Msg(3655, qv::vbExclamation);
            return false;
        }
        if (verifiedEmployeeId) *verifiedEmployeeId = e.employeeId;
        return true;
    }
    LoginState login;
    bool silent = false;
    if (!ResolveLogin(loginId, password, login, silent)) return false;
    if (login.isSuperUser ? !ResumeOwnSession(login) : !SessionRulesOk(login)) return false;
    RestoreLoginState(login);
    if (verifiedEmployeeId) *verifiedEmployeeId = login.employeeId;
    return true;
}

bool GetLogin(bool verifyOnly, long* verifiedEmployeeId, bool* cancelled)
{
    if (verifiedEmployeeId) *verifiedEmployeeId = 0;
    if (cancelled) *cancelled = false;
    QString loginId, password;
    if (!qv::ui().AskLoginTexts(3733, 3734, loginId, password)) {
        if (cancelled) *cancelled = true;
        return false;
    }
    if (verifyOnly) return CheckLogin(loginId, password, true, verifiedEmployeeId);

    const LoginState before = CaptureLoginState();
    if (!CheckLogin(loginId, password, false, verifiedEmployeeId)) return false;
    auto* conn = qv::g().gConn.get();
    bool written = false;
    if (conn && conn->IsOpen()) {
        try {
            qv::Transaction tx(*conn);
            if (WriteSession()) {
                tx.Commit();
                written = true;
            }
        } catch (const qv::DbError& e) {
            bas_common::ReportDbError(kModule, QStringLiteral("GetLogin"), e, e.sql());
        }
    }
    if (!written) {
        RestoreLoginState(before);
        if (verifiedEmployeeId) *verifiedEmployeeId = 0;
        return false;
    }
    ShowLoginInfo();
    return true;
}

bool GetLoginUntilCancelled()
{
    for (;;) {
        bool cancelled = false;
        if (GetLogin(false, nullptr, &cancelled)) return true;
        if (cancelled) return false;
    }
}

bool Logoff(long sessionId)
{
    auto& s = qv::g();
    if (sessionId == 0) {
        sessionId = s.gSessionId;
        // Every part of the login goes, so no check made while nobody is logged in (the
        // super-user pass of the rights checks) can lean on the previous user's state.
        RestoreLoginState(LoginState());
    }
    auto* conn = s.gConn.get();
    if (!conn || !conn->IsOpen()) return false;
    try {
        qv::Transaction tx(*conn);
        if (s.gRepGroupId != 1) {
            QString sql = QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL,&s1 WHERE CurrentSessionId=?");
            if (!modDBRtn::SaveRecord(sql, {sessionId}, kModule, QStringLiteral("Logoff")).ok()) return false;
        }
        if (bas_common::ExecuteSQL(QStringLiteral("UPDATE P_Session SET LogoutTime=") + modSQLConv::SQLNow() +
                                       QStringLiteral(",SessStatus='O' WHERE id=?"),
                                   {sessionId}, kModule, QStringLiteral("LogOff")) != 0)
            return false;
        tx.Commit();
    } catch (const qv::DbError& e) {
        qv::ui().ShowMsg(e.message(), qv::vbExclamation, QString(), 0);
        return false;
    }
    ShowLoginInfo();
    return true;
}

bool StillLogin(long sessionId)
{
    const QString status = bas_common::GetSingleValue(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {sessionId},
                                                      kModule, QStringLiteral("StillLogin"))
                               .toString();
    if (status.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) return true;
    if (status.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0)
        Msg(3899, qv::vbExclamation);
    else
        Msg(3900, qv::vbInformation);
    return false;
}

bool BuildLoginInfo(LoginInfo& info)
{
    const auto& s = qv::g();
    info = LoginInfo{};
    if (s.gLoginEmployeeId != 0) {
        info.loginUser = bas_common::GetSingleValue(QStringLiteral("SELECT EmployeeName FROM P_Employee WHERE EmployeeId=?"),
                                                    {s.gLoginEmployeeId}, kModule, QStringLiteral("ShowLoginInfo"))
                             .toString();
        int out = 1;
        QString detail;
        getClockInOutStatus(s.gLoginEmployeeId, out, detail);
        info.clockInStatus = bas_common::GetLangText(out == 0 ? 3917 : 3916);
        if (!detail.isEmpty()) info.clockInStatus += u' ' + detail;
    }
    if (s.gCashRegisterId > 0) {
        qv::Recordset rs =
            bas_common::OpenRecordset(QStringLiteral("SELECT CashRegisterName FROM P_CashRegister WHERE CashRegisterId=?"),
                                      {s.gCashRegisterId}, kModule, QStringLiteral("ShowLoginInfo"));
        if (!rs.IsOpen() || rs.eof()) return false;
        info.registerName = rs["CashRegisterName"].toString();
        switch (getCurrentCRStatus(s.gCashRegisterId)) {
        case 0: info.registerStatus = u'(' + bas_common::GetLangText(4021) + u')'; break;
        case 1: info.registerStatus = u'(' + bas_common::GetLangText(4020) + u')'; break;
        default: break;
        }
    }
    info.loginTime = qv::ShowDateTime(qv::clock::Now());
    info.showClockInStatus = s.gSystemType != qv::enReservation;
    return true;
}

void ShowLoginInfo()
{
    LoginInfo info;
    if (!BuildLoginInfo(info)) return;
    menu::hooks().ShowLoginInfo(info);
}

void getClockInOutStatus(long employeeId, int& outFlag, QString& detail)
{
    outFlag = 1;
    detail.clear();
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT ClockInDateTime,ClockOutDateTime FROM P_EmployeeClockInOut WHERE EmployeeID=? "
                       "ORDER BY id DESC LIMIT 1"),
        {employeeId}, kModule, QStringLiteral("getClockInOutStatus"));
    if (!rs.IsOpen() || rs.eof()) return;
    const qv::Value out = rs["ClockOutDateTime"];
    if (out.isNothing() || out.toString().trimmed().isEmpty()) {
        outFlag = 0;
        detail = qv::ShowDateTime(rs["ClockInDateTime"].toDateTime());
    } else {
        detail = qv::ShowDateTime(out.toDateTime());
    }
}

int getCurrentCRStatus(long cashRegisterId)
{
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT SignIOStatus FROM P_CashRegHistory WHERE CashOutDate IS NULL AND CashRegisterId=?"),
        {cashRegisterId}, kModule, QStringLiteral("getCurrentCRStatus"));
    if (!rs.IsOpen() || rs.eof()) return 1;
    return rs["SignIOStatus"].toString().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? 0 : 2;
}

AuthorisedAction::AuthorisedAction(Kind kind, const QString& code, bool showMsg, bool askLogin) : original_(CaptureLoginState())
{
    const auto& s = qv::g();
    if (!StillLogin(s.gSessionId)) return;
    if (s.gLoginEmployeeId == 0) {
        // Nobody is logged in: this is a real login, which stays; the user repeats the action.
        Msg(3581, qv::vbExclamation);
        GetLogin(false);
        return;
    }
    for (;;) {
        if (HasRight(kind, code)) {
            allowed_ = true;
            return;
        }
        if (showMsg) {
            if (kind == Kind::Menu)
                Msg(3582, qv::vbExclamation);
            else
                Msg(3554, qv::vbInformation);
        }
        if (!askLogin) break;
        QString loginId, password;
        if (!qv::ui().AskLoginTexts(3733, 3734, loginId, password)) break;
        LoginState authoriser;
        bool silent = false;
        if (!ResolveLogin(loginId, password, authoriser, silent)) break;
        // The authoriser acts within the user's session; he starts none of his own.
        authoriser.sessionId = original_.sessionId;
        RestoreLoginState(authoriser);
        installed_ = authoriser;
        replaced_ = true;
        authorisedBy_ = authoriser.employeeId;
    }
    End();
    authorisedBy_ = 0;
}

AuthorisedAction::AuthorisedAction(Kind kind, const QString& code, FreshLogin) : original_(CaptureLoginState())
{
    if (!StillLogin(qv::g().gSessionId)) return;
    QString loginId, password;
    if (!qv::ui().AskLoginTexts(3733, 3734, loginId, password)) {
        Msg(3554, qv::vbInformation);
        return;
    }
    LoginState person;
    bool silent = false;
    if (!ResolveLogin(loginId, password, person, silent)) return;
    person.sessionId = original_.sessionId;
    RestoreLoginState(person);
    installed_ = person;
    replaced_ = true;
    if (HasRight(kind, code)) {
        allowed_ = true;
        authorisedBy_ = person.employeeId;
        return;
    }
    Msg(kind == Kind::Menu ? 3582 : 3554, kind == Kind::Menu ? qv::vbExclamation : qv::vbInformation);
    End();
}

AuthorisedAction::~AuthorisedAction() { End(); }

void AuthorisedAction::End()
{
    if (!replaced_) return;
    replaced_ = false;
    // Only the login this action put in force gives way to the user's. A login that changed
    // while the action ran stays as it is: after the idle logout the user would be back logged
    // in on a session already ended, and after a new login on another database file he would
    // come back with an employee, group and session of the file left behind.
    if (CaptureLoginState() != installed_) return;
    RestoreLoginState(original_);
}

bool FunctionAuthOK(const QString& functionCode, bool showMsg, bool askLogin)
{
    AuthorisedAction action(AuthorisedAction::Kind::Function, functionCode, showMsg, askLogin);
    return action.Allowed();
}

bool MenuAuthOk(const QString& menuCode, bool showMsg, bool askLogin)
{
    AuthorisedAction action(AuthorisedAction::Kind::Menu, menuCode, showMsg, askLogin);
    return action.Allowed();
}

bool ModifyAuthOk(const QString& functionCode, bool showMsg)
{
    const auto& s = qv::g();
    if (s.gIsSuperUser) return true;
    // A right whose allow-modify flag is null does not allow changes.
    const bool ok =
        bas_common::GetSingleValue(QStringLiteral("SELECT IsAllowModify FROM qryLoginAuth WHERE FuncCode=? AND loginGroupID=?"),
                                   {functionCode, s.gLoginGroupId}, kModule, QStringLiteral("ModifyAuthOk"))
            .toBool();
    if (!ok && showMsg) Msg(3878, qv::vbExclamation);
    return ok;
}

} // namespace CommonRoutines
