/*
 * Runs menu codes through RunMenuFunction and checks what they leave behind: messages, opened
 * screens, database rows and values in qv::g(). The tests take the place of the user interface by
 * registering lambdas in qv::screens() and installing them in menu::hooks(), so that an effect
 * shows up in a vector, a counter or a label. Because hooks and globals are shared state, a test
 * sets up its login, hooks and settings before it runs the code. The table itself is read through
 * MenuDispatch::Commands() and HandlerOf, and the later tests call SysFunction directly for
 * language, start-up and idle logout.
 */
#include "menu/MenuFixture.h"

#include "core/Registry.h"
#include "core/Startup.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"

#include <QDateTime>
#include <set>

using namespace qvtest;
using CommonRoutines::RunMenuFunction;
using MenuDispatch::HandlerOf;

namespace {

// Codes that stand in the command table with a null handler. The table test compares them as a
// set, so their order here is free, but a group added to the table has to be added here too.
const char* const kGroups[] = {"DATABASE",   "SETUP",   "ACTIVITY",  "OPERATION",  "ADMIN",
                               "SYSSETTING", "MONITOR", "SENDEMAIL", "STATISTICS", "INETSYNDAT"};

// Records what ShowLoginInfo hands to the main menu's labels.
struct LoginView {
    // The lambda keeps a pointer to this object, so a LoginView has to stay where it was built: a
    // copy would leave the hook writing to the first object.
    LoginView()
        : guard(menu::hooks().ShowLoginInfo.InstallScoped([this](const CommonRoutines::LoginInfo& info) {
              ++calls;
              // A copy, so that the test can read it after the call has returned. With several
              // calls the latest one wins.
              last = info;
          }))
    {}
    int calls = 0;
    CommonRoutines::LoginInfo last;
    // Declared last on purpose: members are built in this order and destroyed in reverse, so the
    // counter and the copy exist before the hook can fire and outlive the guard.
    qv::Hook<void(const CommonRoutines::LoginInfo&)>::Scoped guard;
};

// Adds to the menu fixture a list of opened screens, kept in the order of opening and with
// repeats, so one comparison proves both which screens opened and how often.
class DispatchTest : public MenuTest {
protected:
    // Installs a recording screen for each code the main menu's forms supply.
    void InstallScreens()
    {
        for (const char* code : {"ENTERWSTAT", "SETMESSAGE", "CURCLKIN"})
            qv::screens().Register(QString::fromLatin1(code), [this, code] { opened.push_back(QString::fromLatin1(code)); });
        // Both arguments go into the recorded text, so comparing the list also checks the folder
        // and the login flag that were passed.
        menu::hooks().ShowDBLocation.Install([this](const QString& folder, bool login) {
            opened.push_back(QStringLiteral("DBLOCATION ") + folder + (login ? QStringLiteral(" login") : QString()));
            return false;
        });
        // Returns false, the answer for a picker closed without a choice, so the recorded call
        // leaves the default venue alone.
        menu::hooks().PickVenue.Install([this](long&) {
            opened.push_back(QStringLiteral("SETVENUE"));
            return false;
        });
    }
    std::vector<QString> opened;
};

TEST_F(DispatchTest, TableHoldsTheCodesInTheirOrder)
{
    // One string made of adjacent literals. Each piece but the last ends in a blank; without it
    // the codes on either side of the break would run together and the comparison would fail.
    const char* const expected =
        "DATABASE SETUP ACTIVITY OPERATION REPORT ADMIN SYSSETTING MNTPRINTER CHGPASSWD CHANGECR MONITOR DBLOCATION "
        "BACKUPDB RESTOREDB COMPACTDB CUSTOMER NONMBR PERIOD MNTFOODITM MNTTABLE DISCOUNT SURCHARGE AUTOEXTRA REFFILES "
        "ORDERMENU MNTFLPLAN PRINTFMT DINEIN CHGTABSTAT DIRECTSALE CASHIER GREETING KITCHEN CLOCKIN CLOCKOUT CASHIERIN "
        "CASHIEROUT PAYOUT TRANSCHECK MNTPAYOUT MGTCHECK SHOWCHECKS RVCASHIN RVCASHOUT EDTIMECARD SENDEMAIL PURGEDATA UDF "
        "REMAILTMPL SETTINGS RESVLIST TABLESTAT CRSTATUS STATISTICS MNTQUEUE MGTMBRRES DSWAITLIST MNTEMP MNTLOGINGP "
        "MGTCONN CURCLKIN LOGOFFREG ENTERWSTAT INETMGR INETULDATA INETSYNDAT INETRESMGT NOSALE CRHISTORY LSYSSETUP "
        "DAYCLOSE RVDAYCLOSE LISTDCHECK SETMESSAGE LOCKSCREEN FOODAVA MNTMODIF MNTMODGRP LNKPERIOD SETDEFDUR PURORDER "
        "LOGOFF GPHSVRTIPS GPHPERSALE GPHTOPCUST GPHVNUSALE GPHITMSALE GPHCATSALE GPHWPSALE GPHWVSALE GPHPAYMETH "
        "GPHTBLSALE GPHRESTYPE GPHWISALE GPHRESWALK GPHDURATIO GPHMBREVST GPHINVDEP GPHRESVREF PERIODCLOS SETVENUE "
        "WAITLIST INVENTITEM INVRECEIVE FOODINVEN";
    QStringList actual;
    for (const auto& c : MenuDispatch::Commands()) actual << QString::fromLatin1(c.code);
    EXPECT_EQ(actual.join(u' '), QString::fromLatin1(expected));
    EXPECT_EQ(actual.size(), 105);
    // A set drops repeats, so its size equals that of the list only while no code occurs twice.
    EXPECT_EQ(std::set<QString>(actual.begin(), actual.end()).size(), 105u);
    // Compared for equality, so the test fails both when a group gains a handler and when another
    // command loses its own.
    std::set<QString> groups;
    for (const auto& c : MenuDispatch::Commands())
        if (!c.handler) groups.insert(QString::fromLatin1(c.code));
    EXPECT_EQ(groups, (std::set<QString>(std::begin(kGroups), std::end(kGroups))));
}

// Group codes, unknown codes, codes of another case and the codes the menu form keeps do
// nothing here: no message, no screen, no log.
TEST_F(DispatchTest, GroupAndUnknownCodesDoNothing)
{
    // Installed although nothing may open: a screen opened by mistake is then recorded instead of
    // passing unnoticed.
    InstallScreens();
    std::vector<QString> codes;
    for (const char* g : kGroups) codes.push_back(QString::fromLatin1(g));
    // Lookup is exact. "gphduratio" differs from a table code only in case and "LOGOFF " only by a
    // trailing blank, and neither may be folded or trimmed into a match.
    for (const char* c : {"EXIT", "BACK", "CHGSYSLANG", "CHANGLOGIN", "gphduratio", "PeriodClos", "mntfooditm", "inetsyndat",
                          "LOGOFF ", "", "NOSUCHCODE"})
        codes.push_back(QString::fromLatin1(c));
    for (const QString& code : codes) {
        RunMenuFunction(code);
        // Null stands both for a group, which is in the table, and for a code that is not, so a
        // caller cannot tell the two apart by this result.
        EXPECT_EQ(HandlerOf(code), nullptr) << code.toStdString();
    }
    EXPECT_TRUE(user.shown.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ErrorLog().isEmpty());
}

// A code whose screen belongs to a forms library opens the screen registered under that code
// (codes sharing a screen are registered under each), and nothing else happens.
TEST_F(DispatchTest, ScreenCodesOpenTheScreenRegisteredUnderTheirCode)
{
    // Chosen by handler rather than by a written list, so a newly added screen code is covered
    // without touching this test.
    std::vector<QString> screenCodes;
    for (const auto& c : MenuDispatch::Commands())
        if (c.handler == &MenuDispatch::OpenRegisteredScreen) screenCodes.push_back(QString::fromLatin1(c.code));
    // All screens are registered before the first code runs. A code that opened another code's
    // screen would then record the wrong name and break the comparison below.
    for (const QString& code : screenCodes) qv::screens().Register(code, [this, code] { opened.push_back(code); });
    for (const QString& code : screenCodes) RunMenuFunction(code);
    EXPECT_EQ(opened, screenCodes);
    EXPECT_TRUE(user.shown.empty());
    // The main menu's own functions are not screens of another library.
    for (const char* own : {"CHGPASSWD", "DBLOCATION", "CLOCKIN", "CLOCKOUT", "ENTERWSTAT", "NOSALE", "LOCKSCREEN", "LOGOFF",
                            "SETVENUE", "DIRECTSALE"})
        EXPECT_NE(HandlerOf(QString::fromLatin1(own)), &MenuDispatch::OpenRegisteredScreen) << own;
}

// The screens the main menu's own functions open come from its forms library.
TEST_F(DispatchTest, MainMenuFunctionsReachTheirScreens)
{
    InstallScreens();
    for (const char* code : {"DBLOCATION", "CURCLKIN", "ENTERWSTAT", "SETMESSAGE", "SETVENUE"}) {
        // Cleared on each pass, so that a message found afterwards belongs to the code just run.
        user.shown.clear();
        RunMenuFunction(QString::fromLatin1(code));
        EXPECT_FALSE(Shown(9701)) << code;
    }
    // In the order of the loop above. The first entry also shows that DBLOCATION passes the
    // current database folder and sets the login flag.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("DBLOCATION ") + qv::g().gDbFolder + QStringLiteral(" login"),
                                            QStringLiteral("CURCLKIN"), QStringLiteral("ENTERWSTAT"),
                                            QStringLiteral("SETMESSAGE"), QStringLiteral("SETVENUE")}));
}

// Runs the same five codes without InstallScreens. It relies on no screen or hook being left over
// from an earlier test; each code must then report 9701.
TEST_F(DispatchTest, ScreensOfTheFormsLayerAreMissingUntilInstalled)
{
    for (const char* code : {"ENTERWSTAT", "SETMESSAGE", "CURCLKIN", "DBLOCATION", "SETVENUE"}) {
        user.shown.clear();
        RunMenuFunction(QString::fromLatin1(code));
        EXPECT_TRUE(Shown(9701)) << code;
    }
}

TEST_F(DispatchTest, LogOffWithNobodyLoggedIn)
{
    // A session on record while nobody is logged in here. LOGOFF must leave its status at 'A'
    // instead of closing whatever session it finds.
    AddSession(40, kServer, "WS1");
    LoginView view;
    RunMenuFunction(QStringLiteral("LOGOFF"));
    EXPECT_TRUE(Shown(3581));
    EXPECT_FALSE(Shown(3583));
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=40")).toString(), QStringLiteral("A"));
    EXPECT_EQ(view.calls, 0);
}

TEST_F(DispatchTest, LogOffEndsTheSessionAndRefreshesTheLoginLine)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // Read before the log-off, because the row is looked up by this id afterwards.
    const long session = qv::g().gSessionId;
    // Created after the login, so that only refreshes caused by the log-off are counted.
    LoginView view;
    RunMenuFunction(QStringLiteral("LOGOFF"));
    EXPECT_TRUE(Shown(3583));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {session}).toString(), QStringLiteral("O"));
    // More than one refresh is accepted; what matters is that the last one carries an empty user.
    EXPECT_GE(view.calls, 1);
    EXPECT_TRUE(view.last.loginUser.isEmpty());
}

TEST_F(DispatchTest, LogOffThatFailsSaysNothingMore)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // Without its table the session cannot be closed, which forces the log-off to fail after a
    // valid login.
    Exec(QStringLiteral("DROP TABLE P_Session"));
    RunMenuFunction(QStringLiteral("LOGOFF"));
    EXPECT_FALSE(Shown(3583));
}

// The error report's "end the program" answer ends the session and frees its register first.
TEST_F(DispatchTest, EndOfProgramFromAnErrorReportLogsOffAndReleasesTheRegister)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const long session = qv::g().gSessionId;
    // Ties the register to the session in the database. The global set below says the same for
    // this workstation, and both sides have to be cleared at the end.
    Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,CurrentSessionId) VALUES (3,'Bar',?)"),
         {session});
    qv::g().gCashRegisterId = 3;
    SysFunction::InstallEndOfProgramStep();
    user.Answer(qv::vbYes);
    // The end of the program reaches the test as an exception, so the state left by the exit steps
    // can still be examined.
    EXPECT_THROW(bas_common::ReportDbError(QStringLiteral("m"), QStringLiteral("p"), 1, QStringLiteral("broken"), QString()),
                 ProgramEnded);
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {session}).toString(), QStringLiteral("O"));
    EXPECT_TRUE(One(QStringLiteral("SELECT CurrentSessionId FROM P_CashRegister WHERE CashRegisterId=3")).isNull());
    EXPECT_EQ(qv::g().gCashRegisterId, 0);
    // Answering No goes on without ending anything.
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // Installed again so that this report also runs with the step in place; the login that
    // survives shows that answering No does not trigger it.
    SysFunction::InstallEndOfProgramStep();
    bas_common::ReportDbError(QStringLiteral("m"), QStringLiteral("p"), 1, QStringLiteral("broken"), QString());
    EXPECT_NE(qv::g().gLoginEmployeeId, 0);
}

TEST_F(DispatchTest, DefaultVenueChosenOrKept)
{
    Exec(QStringLiteral("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (4,'Terrace','A')"));
    int labelCalls = 0;
    QString venueLabel;
    menu::hooks().ShowDefaultVenueName.Install([&](const QString& name) {
        ++labelCalls;
        venueLabel = name;
    });
    // The first case needs this starting value: its picker writes 0 but returns false, so the id
    // is discarded and 4 stays. The cases run in sequence and the default is not reset between
    // them.
    sysPara::SaveDefaultVenue(4);
    struct Case {
        bool picked;
        long id;
        long expected;
        const char* label;
        int labelCalls;
    } cases[] = {{false, 0, 4, "", 0}, // closed with the exit button: the default stays
                 {true, 0, 0, "", 1},  // the venue "none"
                 {true, 4, 4, "Terrace", 1},
                 {true, 77, 77, "", 1}}; // an id without a venue leaves the label empty
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        labelCalls = 0;
        // Installed anew for each case; the captured reference refers to the case of the current
        // round.
        menu::hooks().PickVenue.Install([&](long& id) {
            id = c.id;
            return c.picked;
        });
        RunMenuFunction(QStringLiteral("SETVENUE"));
        EXPECT_EQ(qv::g().gDefaultVenueId, c.expected);
        // The fallback of -1 keeps a missing registry value from passing as 0, which is the valid
        // choice "none".
        EXPECT_EQ(sysPara::RegistryNumber(qv::g().gExeName, QStringLiteral("SETTINGS"), QStringLiteral("VENUE"), -1), c.expected);
        EXPECT_EQ(labelCalls, c.labelCalls);
        // When the picker is refused the label hook is not called, so venueLabel would hold text
        // from an earlier call and is not compared.
        if (c.labelCalls) {
            EXPECT_EQ(venueLabel, QString::fromLatin1(c.label));
        }
    }
}

// Only 0, 1 and 2 take part in the cycle. Values outside it stay as they are, so this is not plain
// modulo arithmetic: (5 + 1) % 3 would give 0, but 5 is expected to remain 5.
TEST_F(DispatchTest, LanguageIndexCycles)
{
    struct Case {
        long from, to;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {5, 5}, {-1, -1}};
    for (const auto& c : cases) {
        qv::g().gLangIndex = c.from;
        SysFunction::ChangeSysLang();
        EXPECT_EQ(qv::g().gLangIndex, c.to) << c.from;
    }
}

TEST_F(DispatchTest, InitSystemAsksForAWorkstationNameAndEndsWithoutOne)
{
    qv::g().gWorkstationName.clear();
    int asked = 0;
    // Counts the request but saves no name, like a user who leaves the screen without entering
    // one. InitSystem must ask once and then end, not ask again.
    qv::screens().Register(QStringLiteral("ENTERWSTAT"), [&] { ++asked; });
    EXPECT_THROW(SysFunction::InitSystem(), ProgramEnded);
    EXPECT_EQ(asked, 1);
    // Said, and ended after the exit steps: the connections are closed.
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().style, qv::vbExclamation);
    EXPECT_FALSE(qv::g().gConn);
    EXPECT_FALSE(qv::g().gLangConn);

    // Ending the program closed the connections, so they have to be opened again before InitSystem
    // can run a second time.
    OpenDatabases();

    // Replaces the screen registered above under the same code: asked goes from 1 to 2, not to 3.
    qv::screens().Register(QStringLiteral("ENTERWSTAT"), [&] {
        ++asked;
        sysPara::SaveWorkstationName(QStringLiteral("BAR1"));
    });
    EXPECT_TRUE(SysFunction::InitSystem());
    EXPECT_EQ(asked, 2);
    // With a name, nothing is asked.
    EXPECT_TRUE(SysFunction::InitSystem());
    EXPECT_EQ(asked, 2);
}

TEST_F(DispatchTest, InitSystemFailsWhenTheSettingsDoNotLoad)
{
    // A database version with which the settings do not load. InitSystem then returns false
    // instead of ending the program, and it does not ask for a workstation name.
    Exec(QStringLiteral("UPDATE sysinfo SET paravalue='R0.9' WHERE paratype='VER' AND paraname='DB_VERSION'"));
    int asked = 0;
    qv::screens().Register(QStringLiteral("ENTERWSTAT"), [&] { ++asked; });
    EXPECT_FALSE(SysFunction::InitSystem());
    EXPECT_EQ(asked, 0);
}

// Whole clock minutes count, not elapsed time. The last activity is at 10:00:10; with a limit of
// 5, 10:05:50 is not due (10:05 is 5 minutes after 10:00), while 10:06:00 is due after only 5:50,
// because 6 exceeds 5. Reaching the limit exactly is not enough, and a limit of 0 switches the
// logout off, even an hour later.
TEST(MenuIdleLogout, MinuteBoundariesAfterTheLastActivity)
{
    const QDateTime last(QDate(2024, 3, 1), QTime(10, 0, 10));
    struct Case {
        QTime now;
        int idle;
        bool due;
    } cases[] = {{QTime(10, 5, 50), 5, false}, {QTime(10, 6, 0), 5, true},  {QTime(11, 0, 0), 0, false},
                 {QTime(10, 0, 59), 0, false}, {QTime(10, 1, 0), 1, false}, {QTime(10, 2, 0), 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(SysFunction::IdleLogoutDue(last, QDateTime(last.date(), c.now), c.idle), c.due)
            << c.now.toString().toStdString() << " " << c.idle;
    // With no last activity recorded there is nothing to measure from, so the logout is not due.
    EXPECT_FALSE(SysFunction::IdleLogoutDue(QDateTime(), QDateTime(last.date(), QTime(12, 0)), 5));
}

} // namespace

// The dine-in check list comes from the check operations and the check opens on the order
// screen; until the list is installed the code says "not available" and opens nothing.
TEST_F(DispatchTest, DineInCheckListOpensTheCheckChosen)
{
    std::vector<long> shownChecks;
    // Installed before the list is, so the empty vector below shows that the code stopped at the
    // missing list and not at a missing order screen.
    menu::hooks().ShowDineInCheck.Install([&](long checkId) { shownChecks.push_back(checkId); });
    RunMenuFunction(QStringLiteral("LISTDCHECK"));
    EXPECT_TRUE(Shown(9701));
    EXPECT_TRUE(shownChecks.empty());

    // A check opens only when the list returns true and the id is not 0. In the second case 42 is
    // written but the choice is refused, so it is ignored.
    const struct {
        bool chosen;
        long checkId;
        std::vector<long> opened;
    } cases[] = {{true, 42, {42}}, {false, 42, {}}, {true, 0, {}}};
    for (const auto& c : cases) {
        shownChecks.clear();
        // Fresh for each case, so the check type compared below must come from this round's
        // request.
        menu::ListCheckRequest seen;
        menu::hooks().ListCheck.Install([&](const menu::ListCheckRequest& r, long& checkId) {
            seen = r;
            checkId = c.checkId;
            return c.chosen;
        });
        RunMenuFunction(QStringLiteral("LISTDCHECK"));
        EXPECT_EQ(seen.CheckType, QStringLiteral("D"));
        EXPECT_EQ(shownChecks, c.opened);
    }
}
