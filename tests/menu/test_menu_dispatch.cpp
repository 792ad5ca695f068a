#include "menu/MenuFixture.h"

#include "core/Registry.h"
#include "core/Startup.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuFunctions.h"

#include <QDateTime>
#include <set>

using namespace qvtest;
using CommonRoutines::RunMenuFunction;
using MenuDispatch::HandlerOf;

namespace {

// Codes whose menu functions wait for screens of subsystems not built yet. Each issue that
// builds one of those screens connects its codes and takes them off this list.
const char* const kNotAvailable[] = {
    "REPORT",     "MNTPRINTER", "CHANGECR",   "BACKUPDB",   "RESTOREDB",  "COMPACTDB",  "CUSTOMER",   "NONMBR",
    "PERIOD",     "MNTFOODITM", "MNTTABLE",   "DISCOUNT",   "SURCHARGE",  "AUTOEXTRA",  "REFFILES",   "ORDERMENU",
    "MNTFLPLAN",  "PRINTFMT",   "DINEIN",     "CHGTABSTAT", "DIRECTSALE", "CASHIER",    "GREETING",   "KITCHEN",
    "CASHIERIN",  "CASHIEROUT", "PAYOUT",     "TRANSCHECK", "MNTPAYOUT",  "MGTCHECK",   "SHOWCHECKS", "RVCASHIN",
    "RVCASHOUT",  "EDTIMECARD", "PURGEDATA",  "UDF",        "REMAILTMPL", "SETTINGS",   "RESVLIST",   "TABLESTAT",
    "CRSTATUS",   "MNTQUEUE",   "MGTMBRRES",  "DSWAITLIST", "MNTEMP",     "MNTLOGINGP", "MGTCONN",    "LOGOFFREG",
    "INETMGR",    "INETULDATA", "INETRESMGT", "CRHISTORY",  "LSYSSETUP",  "DAYCLOSE",   "RVDAYCLOSE", "LISTDCHECK",
    "FOODAVA",    "MNTMODIF",   "MNTMODGRP",  "LNKPERIOD",  "SETDEFDUR",  "PURORDER",   "GPHSVRTIPS", "GPHPERSALE",
    "GPHTOPCUST", "GPHVNUSALE", "GPHITMSALE", "GPHCATSALE", "GPHWPSALE",  "GPHWVSALE",  "GPHPAYMETH", "GPHTBLSALE",
    "GPHRESTYPE", "GPHWISALE",  "GPHRESWALK", "GPHDURATIO", "GPHMBREVST", "GPHINVDEP",  "GPHRESVREF", "PERIODCLOS",
    "WAITLIST",   "INVENTITEM", "INVRECEIVE", "FOODINVEN"};

const char* const kGroups[] = {"DATABASE", "SETUP",     "ACTIVITY",   "OPERATION",  "ADMIN",
                               "SYSSETTING", "MONITOR", "SENDEMAIL", "STATISTICS", "INETSYNDAT"};

class LoginView : public CommonRoutines::ILoginInfoView {
public:
    void SetLoginInfo(const CommonRoutines::LoginInfo& info) override
    {
        ++calls;
        last = info;
    }
    int calls = 0;
    CommonRoutines::LoginInfo last;
};

class VenueView : public SysFunction::IMainMenuView {
public:
    void SetDefaultVenueName(const QString& name) override
    {
        ++calls;
        venue = name;
    }
    int calls = 0;
    QString venue;
};

class DispatchTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        SysFunction::ClearScreens();
    }
    void TearDown() override
    {
        SysFunction::ClearScreens();
        CommonRoutines::SetLoginInfoView(nullptr);
        qv::SetBeforeEndProgram(nullptr);
        MenuTest::TearDown();
    }
    // Installs a recording screen for each code the forms layer supplies.
    void InstallScreens()
    {
        for (const char* code : {"ENTERWSTAT", "SETMESSAGE", "CURCLKIN"})
            SysFunction::SetScreen(QString::fromLatin1(code), [this, code] { opened.push_back(QString::fromLatin1(code)); });
        SysFunction::SetDbLocationDialog([this](const QString& folder, bool login) {
            opened.push_back(QStringLiteral("DBLOCATION ") + folder + (login ? QStringLiteral(" login") : QString()));
            return false;
        });
        SysFunction::SetVenuePicker([this](long&) {
            opened.push_back(QStringLiteral("SETVENUE"));
            return false;
        });
    }
    std::vector<QString> opened;
};

TEST_F(DispatchTest, TableHoldsTheCodesInTheirOrder)
{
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
    EXPECT_EQ(std::set<QString>(actual.begin(), actual.end()).size(), 105u);
    std::set<QString> groups;
    for (const auto& c : MenuDispatch::Commands())
        if (!c.handler) groups.insert(QString::fromLatin1(c.code));
    EXPECT_EQ(groups, (std::set<QString>(std::begin(kGroups), std::end(kGroups))));
}

// Group codes, unknown codes, codes of another case and the codes the menu form keeps do
// nothing here: no message, no screen, no log.
TEST_F(DispatchTest, GroupAndUnknownCodesDoNothing)
{
    InstallScreens();
    std::vector<QString> codes;
    for (const char* g : kGroups) codes.push_back(QString::fromLatin1(g));
    for (const char* c : {"EXIT", "BACK", "CHGSYSLANG", "CHANGLOGIN", "gphduratio", "PeriodClos", "mntfooditm",
                          "inetsyndat", "LOGOFF ", "", "NOSUCHCODE"})
        codes.push_back(QString::fromLatin1(c));
    for (const QString& code : codes) {
        RunMenuFunction(code);
        EXPECT_EQ(HandlerOf(code), nullptr) << code.toStdString();
    }
    EXPECT_TRUE(user.shown.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST_F(DispatchTest, CodesSharingAFunctionShareTheHandler)
{
    EXPECT_EQ(HandlerOf(QStringLiteral("MGTCHECK")), HandlerOf(QStringLiteral("SHOWCHECKS")));
    EXPECT_EQ(HandlerOf(QStringLiteral("MGTMBRRES")), HandlerOf(QStringLiteral("INETRESMGT")));
    // Same screen, another mode.
    EXPECT_NE(HandlerOf(QStringLiteral("DINEIN")), HandlerOf(QStringLiteral("CHGTABSTAT")));
    // Every other action has a handler of its own.
    std::set<MenuDispatch::Handler> seen;
    int actions = 0;
    for (const auto& c : MenuDispatch::Commands())
        if (c.handler) {
            ++actions;
            seen.insert(c.handler);
        }
    EXPECT_EQ(static_cast<int>(seen.size()), actions - 2);
}

// The list of functions this version does not have: exactly these codes answer with the
// not-available text, and nothing else happens for them.
TEST_F(DispatchTest, FunctionsNotAvailableInThisVersion)
{
    InstallScreens();
    std::set<QString> notAvailable;
    for (const auto& c : MenuDispatch::Commands()) {
        if (!c.handler) continue;
        user.shown.clear();
        RunMenuFunction(QString::fromLatin1(c.code));
        const bool na = Shown(9701);
        if (na) {
            notAvailable.insert(QString::fromLatin1(c.code));
            EXPECT_EQ(user.shown.size(), 1u) << c.code;
        }
    }
    EXPECT_EQ(notAvailable, (std::set<QString>(std::begin(kNotAvailable), std::end(kNotAvailable))));
    // The functions with screens reached theirs.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("DBLOCATION ") + qv::g().gDbFolder + QStringLiteral(" login"),
                                            QStringLiteral("CURCLKIN"), QStringLiteral("ENTERWSTAT"),
                                            QStringLiteral("SETMESSAGE"), QStringLiteral("SETVENUE")}));
}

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
    AddSession(40, kServer, "WS1");
    LoginView view;
    CommonRoutines::SetLoginInfoView(&view);
    RunMenuFunction(QStringLiteral("LOGOFF"));
    EXPECT_TRUE(Shown(3581));
    EXPECT_FALSE(Shown(3583));
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=40")).toString(), QStringLiteral("A"));
    EXPECT_EQ(view.calls, 0);
}

TEST_F(DispatchTest, LogOffEndsTheSessionAndRefreshesTheLoginLine)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const long session = qv::g().gSessionId;
    LoginView view;
    CommonRoutines::SetLoginInfoView(&view);
    RunMenuFunction(QStringLiteral("LOGOFF"));
    EXPECT_TRUE(Shown(3583));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {session}).toString(), QStringLiteral("O"));
    EXPECT_GE(view.calls, 1);
    EXPECT_TRUE(view.last.loginUser.isEmpty());
}

TEST_F(DispatchTest, LogOffThatFailsSaysNothingMore)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    Exec(QStringLiteral("DROP TABLE P_Session"));
    RunMenuFunction(QStringLiteral("LOGOFF"));
    EXPECT_FALSE(Shown(3583));
}

// The error report's "end the program" answer ends the session and frees its register first.
TEST_F(DispatchTest, EndOfProgramFromAnErrorReportLogsOffAndReleasesTheRegister)
{
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    const long session = qv::g().gSessionId;
    Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,CurrentSessionId) VALUES (3,'Bar',?)"),
         {session});
    qv::g().gCashRegisterId = 3;
    SysFunction::InstallEndOfProgramStep();
    user.Answer(qv::vbYes);
    EXPECT_THROW(bas_common::ReportDbError(QStringLiteral("m"), QStringLiteral("p"), 1, QStringLiteral("broken"), QString()),
                 ProgramEnded);
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {session}).toString(), QStringLiteral("O"));
    EXPECT_TRUE(One(QStringLiteral("SELECT CurrentSessionId FROM P_CashRegister WHERE CashRegisterId=3")).isNull());
    EXPECT_EQ(qv::g().gCashRegisterId, 0);
    // Answering No goes on without ending anything.
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    SysFunction::InstallEndOfProgramStep();
    bas_common::ReportDbError(QStringLiteral("m"), QStringLiteral("p"), 1, QStringLiteral("broken"), QString());
    EXPECT_NE(qv::g().gLoginEmployeeId, 0);
}

TEST_F(DispatchTest, DefaultVenueChosenOrKept)
{
    Exec(QStringLiteral("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (4,'Terrace','A')"));
    VenueView view;
    SysFunction::SetMainMenuView(&view);
    sysPara::SaveDefaultVenue(4);
    struct Case {
        bool picked;
        long id;
        long expected;
        const char* label;
        int labelCalls;
    } cases[] = {{false, 0, 4, "", 0},   // closed with the exit button: the default stays
                 {true, 0, 0, "", 1},    // the venue "none"
                 {true, 4, 4, "Terrace", 1},
                 {true, 77, 77, "", 1}}; // an id without a venue leaves the label empty
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        view.calls = 0;
        SysFunction::SetVenuePicker([&](long& id) {
            id = c.id;
            return c.picked;
        });
        RunMenuFunction(QStringLiteral("SETVENUE"));
        EXPECT_EQ(qv::g().gDefaultVenueId, c.expected);
        EXPECT_EQ(sysPara::RegistryNumber(qv::g().gExeName, QStringLiteral("SETTINGS"), QStringLiteral("VENUE"), -1), c.expected);
        EXPECT_EQ(view.calls, c.labelCalls);
        if (c.labelCalls) {
            EXPECT_EQ(view.venue, QString::fromLatin1(c.label));
        }
    }
}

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
    SysFunction::SetScreen(QStringLiteral("ENTERWSTAT"), [&] { ++asked; });
    EXPECT_THROW(SysFunction::InitSystem(), ProgramEnded);
    EXPECT_EQ(asked, 1);

    SysFunction::SetScreen(QStringLiteral("ENTERWSTAT"), [&] {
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
    Exec(QStringLiteral("UPDATE sysinfo SET paravalue='R0.9' WHERE paratype='VER' AND paraname='DB_VERSION'"));
    int asked = 0;
    SysFunction::SetScreen(QStringLiteral("ENTERWSTAT"), [&] { ++asked; });
    EXPECT_FALSE(SysFunction::InitSystem());
    EXPECT_EQ(asked, 0);
}

TEST(MenuIdleLogout, MinuteBoundariesAfterTheLastActivity)
{
    const QDateTime last(QDate(2024, 3, 1), QTime(10, 0, 10));
    struct Case {
        QTime now;
        int idle;
        bool due;
    } cases[] = {{QTime(10, 5, 50), 5, false}, {QTime(10, 6, 0), 5, true}, {QTime(11, 0, 0), 0, false},
                 {QTime(10, 0, 59), 0, false}, {QTime(10, 1, 0), 1, false}, {QTime(10, 2, 0), 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(SysFunction::IdleLogoutDue(last, QDateTime(last.date(), c.now), c.idle), c.due)
            << c.now.toString().toStdString() << " " << c.idle;
    EXPECT_FALSE(SysFunction::IdleLogoutDue(QDateTime(), QDateTime(last.date(), QTime(12, 0)), 5));
}

} // namespace
