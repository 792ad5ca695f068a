/*
 * Tests who may carry out a function or menu entry, and under whose name it then runs. A test logs
 * someone in, scripts a second login where it wants an authoriser, and calls AuthorisedAction or
 * one of the simpler right checks. An AuthorisedAction keeps the authoriser's login state in force
 * while the object lives and brings the earlier one back when it ends, unless the login was
 * changed meanwhile. That is why the tests put it in an inner block and look at the globals both
 * inside and after it.
 */
#include "menu/MenuFixture.h"

#include "core/modDBRtn.h"
#include "menu/InetPortal.h"

#include <functional>

using namespace qvtest;
using CommonRoutines::AuthorisedAction;
using CommonRoutines::CaptureLoginState;

namespace {

class RightsTest : public MenuTest {
protected:
    // A failed ASSERT leaves only this helper; the test is marked as failed, but its caller goes
    // on.
    void LogInServer() { ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121"))); }
};

struct RightsCase {
    const char* what;
    const char* loginId; // who is logged in
    const char* password;
    AuthorisedAction::Kind kind;
    const char* code;
    bool showMsg;
    bool askLogin;
    // The second login: nullptr none scripted (cancel); otherwise login id / password.
    const char* authId;
    const char* authPassword;
    bool allowed;
    // Stays 0 when the user's own right is enough as well as when the action is refused, so it has
    // to be read together with allowed.
    long authorisedBy;
    // A missing function right gives 3554 and a missing menu right 3582, before any second login
    // is asked for; a wrong password then adds 3655.
    std::vector<long> messages; // in order
};

TEST_F(RightsTest, RightsPaths)
{
    using K = AuthorisedAction::Kind;
    // The server holds ACCEPTPAY as a function right, so asking for it as a menu right must fail.
    // Where the authoriser lacks the right too, 3554 comes twice: once for the server and once for
    // the second login. Only one login is scripted there, so the next request counts as cancelled
    // and ends the attempt.
    const RightsCase cases[] = {
        {"super user has every right", "1", "1234", K::Function, "VOIDCHECK", true, true, nullptr, nullptr, true, 0, {}},
        {"own function right", "21", "2121", K::Function, "ACCEPTPAY", true, true, nullptr, nullptr, true, 0, {}},
        {"own menu right", "21", "2121", K::Menu, "CLOCKIN", true, true, nullptr, nullptr, true, 0, {}},
        {"function refused, no second login",
         "21",
         "2121",
         K::Function,
         "VOIDCHECK",
         true,
         false,
         nullptr,
         nullptr,
         false,
         0,
         {3554}},
        {"menu refused, no second login", "21", "2121", K::Menu, "MNTEMP", true, false, nullptr, nullptr, false, 0, {3582}},
        {"refused silently", "21", "2121", K::Function, "VOIDCHECK", false, false, nullptr, nullptr, false, 0, {}},
        {"second login cancelled", "21", "2121", K::Function, "VOIDCHECK", false, true, nullptr, nullptr, false, 0, {}},
        {"authorised by a manager", "21", "2121", K::Function, "VOIDCHECK", true, true, "9", "5555", true, kManager, {3554}},
        {"authorised by a super user", "21", "2121", K::Menu, "MNTEMP", true, true, "1", "1234", true, kAdmin, {3582}},
        {"authoriser's wrong password", "21", "2121", K::Function, "VOIDCHECK", true, true, "9", "5550", false, 0, {3554, 3655}},
        {"authoriser without the right, then cancel",
         "21",
         "2121",
         K::Function,
         "VOIDCHECK",
         true,
         true,
         "21",
         "2121",
         false,
         0,
         {3554, 3554}},
        {"right of another code does not count",
         "21",
         "2121",
         K::Menu,
         "ACCEPTPAY",
         true,
         false,
         nullptr,
         nullptr,
         false,
         0,
         {3582}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM P_Session"));
        // Clears the login of the case before, whose session row has just been deleted, so that
        // each case starts with nobody logged in.
        CommonRoutines::RestoreLoginState({});
        ASSERT_TRUE(LogIn(QString::fromLatin1(c.loginId), QString::fromLatin1(c.password)));
        const auto before = CaptureLoginState();
        // Counted after the login, so the server's or super user's own session is included and any
        // extra row must come from the authoriser.
        const long sessions = Count(QStringLiteral("P_Session"));
        user.shown.clear();
        user.loginsAsked = 0;
        if (c.authId) user.ScriptLogin(QString::fromLatin1(c.authId), QString::fromLatin1(c.authPassword));
        {
            // The inner block destroys the action before the comparisons below, as the first login
            // comes back only at that point.
            AuthorisedAction action(c.kind, QString::fromLatin1(c.code), c.showMsg, c.askLogin);
            EXPECT_EQ(action.Allowed(), c.allowed);
            EXPECT_EQ(action.AuthorisedBy(), c.authorisedBy);
            if (c.authorisedBy) {
                EXPECT_EQ(qv::g().gLoginEmployeeId, c.authorisedBy);
            }
        }
        std::vector<long> seen;
        for (const auto& m : user.shown) {
            // Only these three numbers are gathered, in the order shown. Any other message would
            // be missed here, which is why the total number of messages is compared as well.
            for (long n : {3554L, 3582L, 3655L})
                if (m.message == T(n)) seen.push_back(n);
        }
        EXPECT_EQ(seen, c.messages);
        EXPECT_EQ(user.shown.size(), c.messages.size());
        if (!c.askLogin) {
            EXPECT_EQ(user.loginsAsked, 0);
        }
        // Whatever happened, the login in force afterwards is the original one.
        const auto after = CaptureLoginState();
        EXPECT_EQ(after.employeeId, before.employeeId);
        EXPECT_EQ(after.loginGroupId, before.loginGroupId);
        EXPECT_EQ(after.isSuperUser, before.isSuperUser);
        EXPECT_EQ(after.sessionId, before.sessionId);
        EXPECT_EQ(after.loginId, before.loginId);
        EXPECT_EQ(Count(QStringLiteral("P_Session")), sessions) << "the authoriser starts no session";
    }
}

TEST_F(RightsTest, AuthoriserIsRecordedInTheActionsWritesOnly)
{
    LogInServer();
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    {
        AuthorisedAction voidCheck(AuthorisedAction::Kind::Function, QStringLiteral("VOIDCHECK"), true, true);
        ASSERT_TRUE(voidCheck);
        // The SQL does not name LastUpdatedBy; SaveRecord completes it at the &s1 mark, and the
        // employee recorded must be the one whose login is in force at the write.
        QString sql = QStringLiteral("UPDATE P_LoginGroup SET LoginGroupName='Cash',&s1 WHERE id=4");
        ASSERT_EQ(modDBRtn::SaveRecord(sql, {}, QStringLiteral("t"), QStringLiteral("t")).status, 0);
    }
    EXPECT_EQ(One(QStringLiteral("SELECT LastUpdatedBy FROM P_LoginGroup WHERE id=4")).toInt(), kManager);
    // The next action runs under the server again, with his own rights.
    QString sql = QStringLiteral("UPDATE P_LoginGroup SET LoginGroupName='Cashiers',&s1 WHERE id=4");
    ASSERT_EQ(modDBRtn::SaveRecord(sql, {}, QStringLiteral("t"), QStringLiteral("t")).status, 0);
    EXPECT_EQ(One(QStringLiteral("SELECT LastUpdatedBy FROM P_LoginGroup WHERE id=4")).toInt(), kServer);
    user.shown.clear();
    // The manager's consent covered one action only. With askLogin false no second login is
    // offered, so the server's own missing right decides.
    EXPECT_FALSE(CommonRoutines::FunctionAuthOK(QStringLiteral("VOIDCHECK"), true, false));
    EXPECT_EQ(ShownCount(3554), 1);
}

TEST_F(RightsTest, ALoginChangedDuringAnAuthorisedActionStays)
{
    struct Case {
        const char* what;
        // What happens while the manager's authorisation is in force.
        std::function<void()> during;
        // The earlier login may come back only if the authoriser's is still in force. Otherwise an
        // idle logout would end with the server logged in again, or a new login would be
        // overwritten.
        long employeeAfter;
        bool sessionAfter;
    };
    const Case cases[] = {
        {"nothing: the server is back", [] {}, kServer, true},
        {"the idle logout: nobody is logged in afterwards", [] { CommonRoutines::Logoff(0); }, 0, false},
        {"a new login (another database file): it stays",
         [this] {
             CommonRoutines::RestoreLoginState({});
             ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
         },
         kAdmin, true},
        {"a nested authorisation that ended: the server is back",
         [this] {
             // The inner action ends with the lambda, before the outer one, so the states unwind
             // in reverse: from the super user to the manager, then to the server.
             user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
             AuthorisedAction inner(AuthorisedAction::Kind::Function, QStringLiteral("ACCEPTPAY"), false, true);
             ASSERT_TRUE(inner);
             EXPECT_EQ(qv::g().gLoginEmployeeId, kAdmin);
         },
         kServer, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM P_Session"));
        CommonRoutines::RestoreLoginState({});
        LogInServer();
        {
            user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
            AuthorisedAction action(AuthorisedAction::Kind::Function, QStringLiteral("VOIDCHECK"), false, true);
            ASSERT_TRUE(action);
            c.during();
        }
        EXPECT_EQ(qv::g().gLoginEmployeeId, c.employeeAfter);
        EXPECT_EQ(qv::g().gSessionId > 0, c.sessionAfter);
        // After a logout there is no session to look up. In the other cases the row must belong to
        // the employee now logged in, so that employee and session never come from two different
        // logins.
        if (c.sessionAfter) {
            EXPECT_EQ(One(QStringLiteral("SELECT EmployeeID FROM P_Session WHERE id=?"), {qv::g().gSessionId}).toInt(),
                      c.employeeAfter)
                << "the session in force is the employee's own";
        }
    }
}

TEST_F(RightsTest, KilledSessionRefusesWithoutOfferingALogin)
{
    LogInServer();
    // Only the table row changes, while gSessionId keeps its value, so the checks have to read the
    // status from the database. The server holds both rights asked for below, which leaves the
    // session as the only reason to refuse, and askLogin makes no difference.
    Exec(QStringLiteral("UPDATE P_Session SET SessStatus='K'"));
    user.shown.clear();
    user.loginsAsked = 0;
    EXPECT_FALSE(CommonRoutines::FunctionAuthOK(QStringLiteral("ACCEPTPAY"), true, true));
    EXPECT_FALSE(CommonRoutines::MenuAuthOk(QStringLiteral("CLOCKIN"), true, true));
    EXPECT_EQ(ShownCount(3899), 2);
    EXPECT_EQ(user.loginsAsked, 0);
}

TEST_F(RightsTest, NobodyLoggedInOffersALoginAndStillRefuses)
{
    // Sets up a session without an employee: the session test passes and the missing login is what
    // gets reported.
    AddSession(5, kServer, "WS1");
    qv::g().gSessionId = 5;
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
    // The answer is false although the login succeeds and the server has the right. The caller has
    // to start the action again, as the second call does.
    EXPECT_FALSE(CommonRoutines::FunctionAuthOK(QStringLiteral("ACCEPTPAY"), true, true));
    EXPECT_TRUE(Shown(3581));
    EXPECT_EQ(qv::g().gLoginEmployeeId, kServer) << "that login is a real one and stays";
    EXPECT_TRUE(CommonRoutines::FunctionAuthOK(QStringLiteral("ACCEPTPAY"), true, true));
}

TEST_F(RightsTest, ModifyAuthOk)
{
    struct Case {
        const char* what;
        const char* code;
        bool showMsg;
        bool ok;
    };
    // The right to open an entry is not enough to change it: a clear or null allow-modify refuses
    // just as a missing right does.
    const Case cases[] = {
        {"allow-modify set", "MNTEMP", true, true},
        {"allow-modify clear", "MNTLOGINGP", true, false},
        {"allow-modify null", "MNTTABLE", true, false},
        {"no right at all", "MNTFOODITM", true, false},
        {"refused without message", "MNTLOGINGP", false, false},
    };
    ASSERT_TRUE(LogIn(QStringLiteral("9"), QStringLiteral("5555")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        EXPECT_EQ(CommonRoutines::ModifyAuthOk(QString::fromLatin1(c.code), c.showMsg), c.ok);
        // A refusal shows 3878 once, and only when a message was asked for; an allowed change
        // shows nothing.
        EXPECT_EQ(ShownCount(3878), !c.ok && c.showMsg ? 1 : 0);
    }
}

TEST_F(RightsTest, SuperUserModifiesWithoutSessionTest)
{
    qv::g().gIsSuperUser = true;
    // With no session, a super user can pass only if his status is tested before the session.
    // ModifyAuthOk does so, while FunctionAuthOK refuses the same user.
    qv::g().gSessionId = 0;
    EXPECT_TRUE(CommonRoutines::ModifyAuthOk(QStringLiteral("MNTEMP"), true));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_FALSE(CommonRoutines::FunctionAuthOK(QStringLiteral("MNTEMP"), true, true)) << "the other checks need a session";
}

} // namespace

// The portal without an account opens the settings at its internet page, for a user who may
// open the settings: the portal's own right does not stand in for theirs.
TEST_F(RightsTest, ThePortalOpensTheSettingsOnlyForAUserWithTheirRight)
{
    std::vector<int> settingsAt;
    // The hook notes the tab instead of opening the settings. It is kept in a variable for the
    // whole test, as its lambda refers to the local list.
    auto settings = menu::hooks().ShowSystemSettings.InstallScoped([&](int tab) {
        settingsAt.push_back(tab);
        return false;
    });
    // With this right the server gets into the portal function, which reports the missing account
    // with 306. The way on to the settings is then refused with 3582, so no tab is noted.
    Grant(gServers, "INETMGR");
    LogInServer();
    user.shown.clear();
    EXPECT_EQ(CommonRoutines::OpenInetPortal(true), CommonRoutines::PortalResult::NoLoginId);
    EXPECT_TRUE(Shown(306));
    EXPECT_TRUE(Shown(3582));
    EXPECT_TRUE(settingsAt.empty());
    EXPECT_EQ(qv::g().gLoginEmployeeId, kServer);

    // The right is granted while the server stays logged in and counts at the next call. The list
    // then holds just {5}, which shows that the refused call opened nothing.
    Grant(gServers, "SETTINGS");
    user.shown.clear();
    EXPECT_EQ(CommonRoutines::OpenInetPortal(true), CommonRoutines::PortalResult::NoLoginId);
    EXPECT_FALSE(Shown(3582));
    EXPECT_EQ(settingsAt, std::vector<int>{5});
}
