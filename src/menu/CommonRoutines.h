#pragma once
// Login, logoff, the session test, the status line and the rights checks.
#include <QString>

namespace CommonRoutines {

// The login state of qv::g(), as one value.
struct LoginState {
    long employeeId = 0;
    QString empId;
    QString loginId;
    long loginGroupId = 0;
    bool isSuperUser = false;
    long sysRoleId = 0;
    QString roleCode;
    long sessionId = 0;
    bool operator==(const LoginState&) const = default;
};
LoginState CaptureLoginState();
void RestoreLoginState(const LoginState& state);

// Tests a login id and password against the stored hash. In full mode it also lets the
// employee choose a login group and applies the session rules, and on success fills the
// login state. verifyOnly checks the pair alone and changes no state: the employee found
// is handed back through verifiedEmployeeId. A wrong password and an unknown login id give
// the same message. Shows its own messages.
bool CheckLogin(const QString& loginId, const QString& password, bool verifyOnly, long* verifiedEmployeeId = nullptr);
// Asks for login id and password and runs CheckLogin. In full mode it then records the
// session; when that write fails the login fails and the earlier login state is back.
// cancelled, when given, is set when the user cancelled the pad.
bool GetLogin(bool verifyOnly, long* verifiedEmployeeId = nullptr, bool* cancelled = nullptr);
// A full login, offered again after each failure (a wrong password, a session refused) until
// it succeeds or the user cancels the pad; the limit on failed attempts applies.
bool GetLoginUntilCancelled();
// Ends a session; 0 means the current one, whose login state is then cleared.
bool Logoff(long sessionId);
// True while the session row is active; tells the user when it was killed or ended.
bool StillLogin(long sessionId);

// The status texts of the main menu.
struct LoginInfo {
    QString loginTime;
    QString loginUser;
    QString registerName;
    QString registerStatus;
    QString clockInStatus;
    bool showClockInStatus = true; // the reservation edition leaves that label alone
};
// False when the bound register has no row: the labels are then left as they are.
bool BuildLoginInfo(LoginInfo& info);
// Writes the main menu's labels through menu::hooks().ShowLoginInfo.
void ShowLoginInfo();

// outFlag 0 when the employee is clocked in, 1 when clocked out or never clocked in;
// detail is the time of the latest clock-in or clock-out ("" when none).
void getClockInOutStatus(long employeeId, int& outFlag, QString& detail);
// The state of the register's open session: 1 none (signed out), 0 signed in (status "C"),
// 2 a count saved and not completed (status "I" or "O").
int getCurrentCRStatus(long cashRegisterId);

// The rights check of one action, kept for as long as the action runs. When the user lacks
// the right, another person may log in on the spot: while this object lives the login
// state is that person's (so the action's writes record him as LastUpdatedBy), and when it
// is destroyed the original login, group and rights are back, unless the login changed while
// the action ran (a logoff, a new login): that change stays. The other person's login
// starts no session.
class AuthorisedAction {
public:
    enum class Kind { Function, Menu };
    AuthorisedAction(Kind kind, const QString& code, bool showMsg, bool askLogin);
    // An action that a fresh login confirms: one login is asked, whoever the user is, and
    // the right is tested on the person who gave it; the action then runs as that person.
    struct FreshLogin {};
    AuthorisedAction(Kind kind, const QString& code, FreshLogin);
    ~AuthorisedAction();
    AuthorisedAction(const AuthorisedAction&) = delete;
    AuthorisedAction& operator=(const AuthorisedAction&) = delete;

    bool Allowed() const { return allowed_; }
    explicit operator bool() const { return allowed_; }
    // The employee who authorised the action with his own login; 0 when it was the user's right.
    long AuthorisedBy() const { return authorisedBy_; }
    // Puts the original login back before the object ends.
    void End();

private:
    bool allowed_ = false;
    bool replaced_ = false;
    long authorisedBy_ = 0;
    LoginState original_;
    // The other person's login as this action put it in force.
    LoginState installed_;
};

// May the user do the function? An authorisation by another login covers the check only;
// an action that writes holds an AuthorisedAction instead, so the writes name the authoriser.
bool FunctionAuthOK(const QString& functionCode, bool showMsg, bool askLogin);
// The same for a main-menu code (matched against P_FunctionCode.SysMenuCode).
bool MenuAuthOk(const QString& menuCode, bool showMsg, bool askLogin);
// May the user change data in a maintenance screen? No second login is offered.
bool ModifyAuthOk(const QString& functionCode, bool showMsg);

} // namespace CommonRoutines
