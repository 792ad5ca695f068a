/*
 * Runs login, session, lock screen, password change and logoff against the fixture's database and
 * scripted dialogs. A typical test queues what the user would enter, calls the entry point, then
 * compares the state in qv::g(), the rows of P_Session and the messages in user.shown. Entries
 * have to be queued before the call that uses them. Tests that loop over a table reset the state
 * they share between cases, because a session row or message left by one case would change the
 * result of the next. Waiting times are tested by moving an overridden clock, not by sleeping.
 */
#include "menu/LoginGuard.h"
#include "menu/MenuFixture.h"
#include "menu/SysFunction.h"

#include "core/Clock.h"

using namespace qvtest;
using CommonRoutines::CaptureLoginState;

namespace {

struct RefusedLogin {
    const char* what;
    const char* loginId;
    const char* password;
};

class LoginTest : public MenuTest {};

TEST_F(LoginTest, PasswordsAreStoredOnlyAsHashes)
{
    // The stored text has to carry the $argon2 prefix and differ from the password, so it can only
    // be checked through VerifyPassword, which must accept 2121 and reject the near miss 2122.
    const QString stored =
        One(QStringLiteral("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=?"), {long(kServer)}).toString();
    EXPECT_NE(stored, QStringLiteral("2121"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2")));
    EXPECT_TRUE(staff::VerifyPassword(stored, QStringLiteral("2121")));
    EXPECT_FALSE(staff::VerifyPassword(stored, QStringLiteral("2122")));
}

// An unknown id, a wrong password and a locked employee must look alike on the screen: one
// message, 3655, with the same style. No employee is set and no session row is written, so a
// refusal leaves nothing to undo.
TEST_F(LoginTest, RefusedLoginsAllShowTheSameMessageAndChangeNothing)
{
    const RefusedLogin cases[] = {
        {"unknown login id", "77", "2121"},     {"wrong password", "21", "2122"},
        {"empty password", "21", ""},           {"the hash itself as password", "21", "$argon2"},
        {"locked employee", "41", "4141"},      {"isLocked null", "51", "5151"},
        {"no first login group", "61", "6161"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied so that the size of 1 below counts the messages of this attempt alone.
        user.shown.clear();
        // Each case at a workstation without earlier failures (the limit has its own test).
        CommonRoutines::LoginGuard::RecordSuccess();
        EXPECT_FALSE(LogIn(QString::fromLatin1(c.loginId), QString::fromLatin1(c.password)));
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.shown[0].message, T(3655));
        EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
        EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
        EXPECT_EQ(Count(QStringLiteral("P_Session")), 0);
    }
}

TEST_F(LoginTest, AfterFiveFailuresEachAttemptWaitsLongerUpToThirtySeconds)
{
    using CommonRoutines::LoginGuard;
    // Pairs of failures and seconds. Up to 4 failures cost nothing, the fifth costs 2 seconds, and
    // each further one doubles it: 4, 8, 16. The ninth would give 32 but is held at 30, and 40
    // failures still give 30, so a large count must not overflow the doubling.
    const std::pair<int, int> waits[] = {{0, 0}, {4, 0}, {5, 2}, {6, 4}, {7, 8}, {8, 16}, {9, 30}, {40, 30}};
    for (const auto& [failures, seconds] : waits) EXPECT_EQ(LoginGuard::WaitAfter(failures), seconds) << failures;

    QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
    // Time stands still under the override, so a wait runs out only when the test moves now and
    // sets it again.
    qv::clock::SetOverride(now);
    const auto waitShown = [&] {
        // Only the text before the %s1 mark is compared, because the number of seconds put in its
        // place differs from wait to wait.
        const QString start = bas_common::ExpandTextMarks(13009).section(QStringLiteral("%s1"), 0, 0);
        for (const auto& m : user.shown)
            if (m.message.startsWith(start)) return true;
        return false;
    };
    // None of these five attempts meets a wait, since the count before them runs from 0 to 4. The
    // fifth failure sets the wait for the attempt after it.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(LogIn(QStringLiteral("21"), QStringLiteral("8642")));
    EXPECT_FALSE(waitShown());
    EXPECT_EQ(LoginGuard::Failures(), 5);

    // The sixth attempt, at once: it waits with a message, and is not even checked.
    user.shown.clear();
    // The password is right here, yet the login is refused: the wait is tested before the
    // password. An attempt held back this way is no failure either, so the count stays at 5.
    EXPECT_FALSE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::ExpandTextMarks(13009).replace(QStringLiteral("%s1"), QStringLiteral("2")));
    EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_EQ(LoginGuard::Failures(), 5);

    // After the wait it is checked again; another failure makes the next wait longer.
    now = now.addSecs(2);
    qv::clock::SetOverride(now);
    user.shown.clear();
    EXPECT_FALSE(LogIn(QStringLiteral("21"), QStringLiteral("8642")));
    EXPECT_EQ(user.shown.back().message, T(3655));
    // This was the sixth failure, and WaitAfter(6) is 4.
    EXPECT_EQ(LoginGuard::SecondsToWait(), 4);
    now = now.addSecs(4);
    qv::clock::SetOverride(now);
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // A successful login sets the count back to 0, so later failures start again without a wait.
    EXPECT_EQ(LoginGuard::Failures(), 0);
    EXPECT_EQ(LoginGuard::SecondsToWait(), 0);

    // The log names the login id of each failure, never the password typed.
    const QString log = ErrorLog();
    // Five failures at the start and one after the wait make 6; the attempt held back is not
    // logged as a failure. The space at the end of the searched text keeps login ID 21 from
    // matching a longer id such as 210.
    EXPECT_EQ(log.count(QStringLiteral("Login failed for login ID 21 ")), 6);
    EXPECT_FALSE(log.contains(QStringLiteral("8642")));
    // 2121 was typed twice, once in the attempt held back and once in the successful login, and
    // neither may leave it in the log.
    EXPECT_FALSE(log.contains(QStringLiteral("2121")));
}

TEST_F(LoginTest, AClockSetBackAfterFailedLoginsDelaysTheNextAttemptOnlyByItsWait)
{
    using CommonRoutines::LoginGuard;
    QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
    qv::clock::SetOverride(now);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(LogIn(QStringLiteral("21"), QStringLiteral("8642")));

    // The clock is put back an hour: the failures now lie in the future.
    now = now.addSecs(-3600);
    qv::clock::SetOverride(now);
    EXPECT_EQ(LoginGuard::SecondsToWait(), 2);
    now = now.addSecs(2);
    qv::clock::SetOverride(now);
    EXPECT_EQ(LoginGuard::SecondsToWait(), 0);
    user.shown.clear();
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    EXPECT_EQ(LoginGuard::Failures(), 0);
}

TEST_F(LoginTest, SuccessfulLoginFillsTheStateAndRecordsTheSession)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const auto& s = qv::g();
    // The fields are filled from several sources: the employee, the login group and the role. The
    // session id must match a P_Session row that carries the same employee, workstation WS1,
    // status 'A' and a login time.
    EXPECT_EQ(s.gLoginEmployeeId, kServer);
    EXPECT_EQ(s.gLoginEmpId, QStringLiteral("S01"));
    EXPECT_EQ(s.gLoginId, QStringLiteral("21"));
    EXPECT_EQ(s.gLoginGroupId, gServers);
    EXPECT_FALSE(s.gIsSuperUser);
    EXPECT_EQ(s.gSysRoleId, 4);
    EXPECT_EQ(s.gRoleCode, QStringLiteral("SERVER"));
    ASSERT_GT(s.gSessionId, 0);
    EXPECT_EQ(Count(QStringLiteral("P_Session"),
                    QStringLiteral("id=? AND EmployeeID=? AND WorkStationName='WS1' AND SessStatus='A' "
                                   "AND LoginTime IS NOT NULL"),
                    {s.gSessionId, long(kServer)}),
              1);
    EXPECT_TRUE(user.groupsOffered.empty()) << "one group: no chooser";
}

TEST_F(LoginTest, RoleWithoutActiveRowLeavesNoRoleCodeOfThePreviousUser)
{
    // Plants a role code as if a manager had been logged in before. With the role row inactive the
    // lookup finds nothing, and the old code must be cleared, not kept.
    qv::g().gRoleCode = QStringLiteral("MANAGER");
    qv::g().gSysConn->Execute(QStringLiteral("UPDATE P_SysRole SET isActive=0 WHERE id=4"));
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    EXPECT_EQ(qv::g().gRoleCode, QString());
}

// One row of the session rules: who is already active and where, whether the login passes, which
// message appears and how many P_Session rows are left.
struct SessionCase {
    const char* what;
    const char* loginId;
    const char* password;
    // An active session already there: employee and workstation (0: none).
    long otherEmployee;
    const char* otherWs;
    bool ok;
    long message; // 0: none
    long sessionsAfter;
};

TEST_F(LoginTest, SessionRules)
{
    // For ordinary employees an active row blocks the login if it belongs to someone else at this
    // workstation (3656) or to themselves at another one (4211); their own row here is resumed. A
    // super user is blocked by neither, so those two cases end with 2 rows, the foreign one and a
    // new one.
    const SessionCase cases[] = {
        {"first login inserts a row", "21", "2121", 0, "", true, 0, 1},
        {"another employee active at this workstation", "21", "2121", kManager, "WS1", false, 3656, 1},
        {"the employee active at another workstation", "21", "2121", kServer, "WS2", false, 4211, 1},
        {"the employee active here resumes his row", "21", "2121", kServer, "WS1", true, 0, 1},
        {"workstation names compare without case", "21", "2121", kServer, "ws1", true, 0, 1},
        {"super user ignores another employee's session here", "1", "1234", kManager, "WS1", true, 0, 2},
        {"super user ignores his session elsewhere", "1", "1234", kAdmin, "WS2", true, 0, 2},
        {"super user resumes his own row left active here", "1", "1234", kAdmin, "WS1", true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM P_Session"));
        // The session and employee ids are cleared along with the rows, since a session id still
        // held in memory can itself be reactivated by a super user's login.
        qv::g().gSessionId = 0;
        qv::g().gLoginEmployeeId = 0;
        user.shown.clear();
        if (c.otherEmployee) AddSession(50, c.otherEmployee, c.otherWs);
        EXPECT_EQ(LogIn(QString::fromLatin1(c.loginId), QString::fromLatin1(c.password)), c.ok);
        EXPECT_EQ(Count(QStringLiteral("P_Session")), c.sessionsAfter);
        if (c.message) {
            ASSERT_EQ(user.shown.size(), 1u);
            QString expected = T(c.message);
            // Puts the workstation name where the message has its &s1 mark; a text without the
            // mark is left as it is.
            expected.replace(QStringLiteral("&s1"), QString::fromLatin1(c.otherWs));
            EXPECT_EQ(user.shown[0].message, expected);
            EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
        // A login that passes with a row already there and still ends with one row must have taken
        // over that row, which was added with id 50. The first case is left out because it has no
        // earlier row.
        if (c.ok && c.sessionsAfter == 1 && c.otherEmployee) {
            EXPECT_EQ(qv::g().gSessionId, 50);
        }
    }
}

TEST_F(LoginTest, SuperUserReactivatesTheSessionInForce)
{
    // Session 7 has ended (status 'O') but is still the one in gSessionId. The login must set that
    // row back to 'A' and keep its id, whatever the manager's active row 8 at the same workstation
    // says.
    AddSession(7, kAdmin, "WS1", "O");
    qv::g().gSessionId = 7;
    AddSession(8, kManager, "WS1");
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    EXPECT_EQ(qv::g().gSessionId, 7);
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=7")).toString(), QStringLiteral("A"));
    EXPECT_TRUE(qv::g().gIsSuperUser);
}

TEST_F(LoginTest, ASuperUserBackAfterAStopFreesTheWorkstationAtHisLogoff)
{
    // His row of a run that stopped without logging off.
    AddSession(50, kAdmin, "WS1");
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    ASSERT_TRUE(CommonRoutines::Logoff(0));
    // Counts active rows of every employee. A second row inserted at login, with row 50 left open,
    // would still be counted here and would then block the next employee with message 3656.
    EXPECT_EQ(Count(QStringLiteral("P_Session"), QStringLiteral("SessStatus='A'")), 0);
    user.shown.clear();
    EXPECT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(LoginTest, WorkstationNameWithQuoteIsStoredAsTyped)
{
    // The apostrophe would end a quoted SQL text early if the name were pasted into the statement,
    // both when the row is written and when it is looked up again.
    qv::g().gWorkstationName = QStringLiteral("Bob's PC");
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    EXPECT_EQ(One(QStringLiteral("SELECT WorkStationName FROM P_Session WHERE id=?"), {qv::g().gSessionId}).toString(),
              QStringLiteral("Bob's PC"));
    // And the rule finds it again: the same employee resumes, another is refused.
    const long session = qv::g().gSessionId;
    ASSERT_TRUE(CommonRoutines::Logoff(0));
    // Makes the row that was just logged off active again, as if the run had stopped without a
    // logoff. The next two logins then meet an active row at Bob's PC.
    Exec(QStringLiteral("UPDATE P_Session SET SessStatus='A'"));
    EXPECT_FALSE(LogIn(QStringLiteral("9"), QStringLiteral("5555")));
    EXPECT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    EXPECT_EQ(qv::g().gSessionId, session);
}

TEST_F(LoginTest, LoginFailsWhenTheSessionRowCannotBeWritten)
{
    ASSERT_TRUE(LogIn(QStringLiteral("9"), QStringLiteral("5555")));
    ASSERT_TRUE(CommonRoutines::Logoff(0));
    // Taken after a complete login and logoff, so the comparison below is with the state of a
    // workstation where nobody is logged in.
    const auto before = CaptureLoginState();
    // Makes every insert into P_Session fail from here on. It has to come after the first login,
    // which needs to insert its own row.
    Exec(QStringLiteral("CREATE TRIGGER no_sessions BEFORE INSERT ON P_Session BEGIN SELECT RAISE(ABORT,'disk full'); END"));
    user.shown.clear();
    EXPECT_FALSE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const auto after = CaptureLoginState();
    // The employee was already verified when the insert failed, so any field set on the way must
    // be put back: no employee, session or group may remain.
    EXPECT_EQ(after.employeeId, before.employeeId);
    EXPECT_EQ(after.sessionId, before.sessionId);
    EXPECT_EQ(after.loginGroupId, before.loginGroupId);
    EXPECT_FALSE(user.shown.empty()) << "the failed write is reported";
    const QString log = ErrorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("P_Session")));
    EXPECT_FALSE(log.contains(QStringLiteral("2121")));
}

// The employee with login id 31 has two login groups, so a chooser appears. The pick must be one
// of the groups offered; closing the chooser or returning another group ends the login without a
// message and with group 0.
TEST_F(LoginTest, GroupChoice)
{
    struct Case {
        const char* what;
        long pick;
        bool ok;
        long group;
    };
    const Case cases[] = {
        {"first group chosen", gServers, true, gServers},
        {"third-slot group chosen", gCashiers, true, gCashiers},
        {"chooser closed without a choice", 0, false, 0},
        {"a group that was not offered", gSuper, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM P_Session"));
        // An empty state logs out whoever the previous case logged in, without going through
        // Logoff.
        CommonRoutines::RestoreLoginState({});
        user.shown.clear();
        user.groupsOffered.clear();
        user.ScriptLoginGroup(c.pick);
        EXPECT_EQ(LogIn(QStringLiteral("31"), QStringLiteral("3131")), c.ok);
        ASSERT_EQ(user.groupsOffered.size(), 1u);
        std::vector<std::pair<long, QString>> offered = user.groupsOffered[0];
        // Sorted because the order in which the groups are offered is not part of this test.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, (std::vector<std::pair<long, QString>>{{gServers, QStringLiteral("Servers")},
                                                                  {gCashiers, QStringLiteral("Cashiers")}}));
        EXPECT_EQ(qv::g().gLoginGroupId, c.group);
        EXPECT_TRUE(user.shown.empty()) << "the group choice fails without a message";
    }
}

TEST_F(LoginTest, SameGroupInTwoSlotsIsOfferedOnce)
{
    // Slot 4 now repeats a group the employee already has. The chooser must still list 2 entries,
    // not 3.
    Exec(QStringLiteral("UPDATE P_Employee SET LoginGroupID4=? WHERE EmployeeId=?"), {long(gServers), long(kMulti)});
    user.ScriptLoginGroup(gServers);
    ASSERT_TRUE(LogIn(QStringLiteral("31"), QStringLiteral("3131")));
    ASSERT_EQ(user.groupsOffered.size(), 1u);
    EXPECT_EQ(user.groupsOffered[0].size(), 2u);
}

TEST_F(LoginTest, LogoffOfASuperUserLeavesNoRightBehind)
{
    ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
    ASSERT_TRUE(qv::g().gIsSuperUser);
    ASSERT_TRUE(CommonRoutines::Logoff(0));
    EXPECT_FALSE(qv::g().gIsSuperUser);
    EXPECT_TRUE(qv::g().gLoginId.isEmpty());
    EXPECT_TRUE(qv::g().gRoleCode.isEmpty());
    EXPECT_EQ(qv::g().gSysRoleId, 0);
    // The right has to end with the logoff: a super user flag or role left in the state could
    // still let this check pass.
    EXPECT_FALSE(CommonRoutines::ModifyAuthOk(QStringLiteral("VOIDCHECK"), false));
}

TEST_F(LoginTest, LogoffEndsTheSessionAndClearsTheLogin)
{
    struct View {
        std::vector<CommonRoutines::LoginInfo> seen;
    } view;
    // Collects each login info sent for display, so back() is the latest one: first after the
    // login, later after the logoff.
    menu::hooks().ShowLoginInfo.Install([&](const CommonRoutines::LoginInfo& i) { view.seen.push_back(i); });
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    ASSERT_FALSE(view.seen.empty());
    EXPECT_EQ(view.seen.back().loginUser, QStringLiteral("Sam Server"));
    EXPECT_EQ(view.seen.back().clockInStatus, T(3916));
    const long session = qv::g().gSessionId;
    // The register points at the running session. Logoff has to set CurrentSessionId to NULL, or
    // the register would still refer to a session that has ended.
    Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,CurrentSessionId) VALUES (1,'Front',?)"),
         {session});
    ASSERT_TRUE(CommonRoutines::Logoff(0));
    // The hook's lambda refers to the local view, so it is removed before the test returns; the
    // entries collected so far stay readable.
    menu::hooks().ShowLoginInfo.Remove();
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_EQ(qv::g().gSessionId, 0);
    EXPECT_EQ(qv::g().gLoginGroupId, 0);
    EXPECT_EQ(Count(QStringLiteral("P_Session"), QStringLiteral("id=? AND SessStatus='O' AND LogoutTime IS NOT NULL"), {session}),
              1);
    EXPECT_TRUE(One(QStringLiteral("SELECT CurrentSessionId FROM P_CashRegister")).isNull());
    EXPECT_EQ(view.seen.back().loginUser, QString());
    EXPECT_EQ(view.seen.back().clockInStatus, QString());
    // The user and clock-in texts go blank at logoff, but the time text is still filled.
    EXPECT_FALSE(view.seen.back().loginTime.isEmpty());
}

TEST_F(LoginTest, StillLogin)
{
    struct Case {
        const char* status;
        long id;
        bool ok;
        long message;
        int style;
    };
    AddSession(1, kServer, "WS1", "A");
    AddSession(2, kServer, "WS1", "K");
    AddSession(3, kServer, "WS1", "O");
    // Only status 'A' passes, and silently. 'K' has its own message and a warning style, while an
    // ended session and an id without a row (0 here) share message 3900.
    const Case cases[] = {{"A", 1, true, 0, 0},
                          {"K", 2, false, 3899, qv::vbExclamation},
                          {"O", 3, false, 3900, qv::vbInformation},
                          {"no row", 0, false, 3900, qv::vbInformation}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        user.shown.clear();
        EXPECT_EQ(CommonRoutines::StillLogin(c.id), c.ok);
        if (c.message) {
            ASSERT_EQ(user.shown.size(), 1u);
            EXPECT_EQ(user.shown[0].message, T(c.message));
            EXPECT_EQ(user.shown[0].style, c.style);
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
    }
}

TEST_F(LoginTest, LockScreenVerifiesWithoutChangingTheLogin)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const auto before = CaptureLoginState();
    const long sessions = Count(QStringLiteral("P_Session"));
    // The scripted entries are used up in this order by one LockScreen call: two refusals, a
    // cancel, then the unlock. The screen is shown once and stays up through all of them.
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("9999")); // wrong password
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));  // another employee
    user.ScriptLoginCancel();
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121")); // the one who locked it
    user.shown.clear();
    SysFunction::LockScreen();
    EXPECT_EQ(user.lockScreensShown, 1);
    EXPECT_TRUE(user.lastLockScreenUnlocked);
    // One 3655 for the wrong password and one 4028 for the other employee; the cancel adds
    // neither.
    EXPECT_EQ(ShownCount(3655), 1);
    EXPECT_EQ(ShownCount(4028), 1);
    const auto after = CaptureLoginState();
    EXPECT_EQ(after.employeeId, before.employeeId);
    EXPECT_EQ(after.loginId, before.loginId);
    EXPECT_EQ(after.loginGroupId, before.loginGroupId);
    EXPECT_EQ(after.sessionId, before.sessionId);
    // The password is checked without logging in, so the correct entry must not add a session row
    // either.
    EXPECT_EQ(Count(QStringLiteral("P_Session")), sessions);
}

TEST_F(LoginTest, UnlockByAnotherEmployeeKeepsTheScreenLocked)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    user.shown.clear();
    // Login 1 is valid and belongs to a super user, but only the employee passed in, kServer, may
    // unlock. The result is OtherEmployee, and the super user flag must not slip into the running
    // login.
    EXPECT_EQ(SysFunction::TryUnlock(kServer), SysFunction::UnlockResult::OtherEmployee);
    EXPECT_EQ(qv::g().gLoginEmployeeId, kServer);
    EXPECT_FALSE(qv::g().gIsSuperUser);
    EXPECT_EQ(ShownCount(4028), 1);
}

TEST_F(LoginTest, LockScreenWithoutSessionAsksForALogin)
{
    // With nobody logged in there is no employee who could unlock, so LockScreen shows message
    // 4549 and uses this entry for an ordinary login in place of a lock screen.
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
    SysFunction::LockScreen();
    EXPECT_EQ(user.lockScreensShown, 0);
    EXPECT_TRUE(Shown(4549));
    EXPECT_EQ(qv::g().gLoginEmployeeId, kServer);
}

struct PasswordCase {
    const char* what;
    // A list may be shorter than three: it ends at the entry where the change is expected to stop,
    // so a wrong current password needs only one.
    std::vector<const char*> entries; // current, new, repeat; nullptr cancels that pad
    long message;                     // 0: none
    bool changed;
};

TEST_F(LoginTest, ChangePassword)
{
    const PasswordCase cases[] = {
        {"changed", {"2121", "8080", "8080"}, 4301, true},
        {"wrong current password", {"2120"}, 3655, false},
        {"repetition differs", {"2121", "8080", "8081"}, 4300, false},
        {"cancel at the current password", {nullptr}, 0, false},
        {"cancel at the new password", {"2121", nullptr}, 0, false},
        {"cancel at the repetition", {"2121", "8080", nullptr}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh employee 100 with password 2121, deleted again at the end,
        // because the first case really changes the password. Two groups in the slots make the
        // chooser appear at login.
        AddEmployee(100, "P01", "Pat Password", "71", "2121", {gServers, 0, gCashiers, 0});
        Exec(QStringLiteral("DELETE FROM P_Session"));
        CommonRoutines::RestoreLoginState({});
        // Deliberately not the group in the first slot: if the password change fell back to that
        // slot, the check on loginGroupId below would show it.
        user.ScriptLoginGroup(gCashiers);
        ASSERT_TRUE(LogIn(QStringLiteral("71"), QStringLiteral("2121")));
        const auto before = CaptureLoginState();
        user.shown.clear();
        for (const char* e : c.entries) {
            if (e)
                user.ScriptPassword(QString::fromLatin1(e));
            else
                user.ScriptPasswordCancel();
        }
        SysFunction::ChangePassword();
        if (c.message) {
            ASSERT_EQ(user.shown.size(), 1u);
            EXPECT_EQ(user.shown[0].message, T(c.message));
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
        const QString hash = One(QStringLiteral("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=100")).toString();
        // Exactly one of the two passwords must fit the stored hash: 8080 after a change, 2121 in
        // every other case. This also catches a cancel at the repetition that had already written
        // the new one.
        EXPECT_EQ(staff::VerifyPassword(hash, QStringLiteral("8080")), c.changed);
        EXPECT_EQ(staff::VerifyPassword(hash, QStringLiteral("2121")), !c.changed);
        EXPECT_FALSE(hash.contains(QStringLiteral("8080")));
        const auto after = CaptureLoginState();
        EXPECT_EQ(after.loginGroupId, gCashiers) << "the login group in force stays";
        EXPECT_EQ(after.empId, before.empId);
        EXPECT_EQ(after.employeeId, before.employeeId);
        EXPECT_FALSE(ErrorLog().contains(QStringLiteral("8080")));
        Exec(QStringLiteral("DELETE FROM P_Employee WHERE EmployeeId=100"));
    }
}

TEST_F(LoginTest, UpdatePasswordOfUnknownLoginIdWritesNothing)
{
    // An unknown login id has to be reported as false. The known one returns true, and the login
    // after it proves that the new password is in force.
    EXPECT_FALSE(SysFunction::UpdatePassword(QStringLiteral("999"), QStringLiteral("1111")));
    EXPECT_TRUE(SysFunction::UpdatePassword(QStringLiteral("21"), QStringLiteral("1111")));
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("1111")));
}

} // namespace
