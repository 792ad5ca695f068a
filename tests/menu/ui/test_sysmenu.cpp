// The main menu on the offscreen platform: start-up to the menu with a scripted login on a
// fixture database, the language switch, log-off, the timers, and a screenshot per language.
#include "SysMenuFixture.h"
#include "menu/DayClose.h"
#include "menu/ui/frmDBLocation.h"
#include "support/UiTestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QScreen>
#include <set>

using namespace qvtest;
using namespace menutest;

namespace {

TEST_F(SysMenuForm, StartsUpToTheMenuOfTheLoggedInUser)
{
    ASSERT_TRUE(Start());
    const auto& s = qv::g();
    EXPECT_TRUE(form->Loaded());
    EXPECT_EQ(s.gLoginEmployeeId, 1);
    EXPECT_GT(s.gSessionId, 0);
    EXPECT_EQ(QDir::cleanPath(s.gDbPath), QDir::cleanPath(mainDb));
    // A super user starts at the three main buttons.
    EXPECT_TRUE(form->Page().showMain);
    EXPECT_TRUE(form->cmdMainButton(0)->isVisibleTo(form.get()));
    EXPECT_EQ(form->cmdMainButton(0)->text(), bas_common::GetLangText(4140));
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Quorvane v1.3.4 - ")));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" - Quorvane134.mdb")));
    EXPECT_EQ(LabelText("lblWorkstationName"), QStringLiteral("WS1"));
    EXPECT_EQ(LabelText("lblVersion"), QStringLiteral("v1.3.4"));
    EXPECT_EQ(LabelText("lblLoginUser"), QStringLiteral("Ada Admin"));
    EXPECT_FALSE(LabelText("lblTime").trimmed().isEmpty());
    EXPECT_EQ(form->findChild<QPlainTextEdit*>(QStringLiteral("txtMod"))->toPlainText(), QStringLiteral("Staff meeting at four"));
    if (s.gSystemType != qv::enQuickService) {
        EXPECT_EQ(LabelText("lblDefaultVenue"), QStringLiteral("Garden"));
    }
    // The timers start with the end of the load, not before the login; the login pad comes
    // before the menu's own screen is built.
    EXPECT_FALSE(watcher.timersActiveAtLogin);
    EXPECT_FALSE(watcher.screenBuiltAtLogin);
    EXPECT_TRUE(form->tmrCurrentTime()->isActive());
    EXPECT_TRUE(form->Timer1()->isActive());
    EXPECT_EQ(form->Timer1()->interval(), 30000);

    // Front desk, then back to the main buttons.
    form->cmdMainButton(0)->click();
    EXPECT_FALSE(form->Page().showMain);
    EXPECT_EQ(LabelText("lbpTitle"), bas_common::GetLangText(4140));
    Press("BACK");
    EXPECT_TRUE(form->Page().showMain);
}

TEST_F(SysMenuForm, WhatTheRoutinesShowBeforeTheScreenIsBuiltIsKept)
{
    form = std::make_unique<frmSysMenu>();
    EXPECT_EQ(form->findChild<QPlainTextEdit*>(QStringLiteral("txtMod")), nullptr);
    menu::hooks().ShowBroadcast(QStringLiteral("Kitchen closes at ten"));
    menu::hooks().ShowMealPeriodLine(QStringLiteral("Dinner"), QStringLiteral("17:00 - 23:00"));
    auto* mod = form->findChild<QPlainTextEdit*>(QStringLiteral("txtMod"));
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->toPlainText(), QStringLiteral("Kitchen closes at ten"));
    EXPECT_EQ(LabelText("lblPeriodStEndTime"), QStringLiteral("17:00 - 23:00"));
}

// A site whose set-up is not finished (no customers yet, say) offers the checklist at login
// to whoever can work through it: a super user. Everyone else goes straight to the menu,
// rather than being told at every login that only a super user may.
TEST_F(SysMenuForm, TheUnfinishedSetUpIsOfferedAtLoginToASuperUserOnly)
{
    {
        auto main = qv::OpenDatabase(mainDb);
        main->Execute(
            QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (2,'Waiters',4,0)"));
        main->Execute(
            QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginId,LoginPassword,isLocked,LoginGroupID) "
                           "VALUES (2,'W1','Wes Waiter','2',?,0,2)"),
            {staff::HashPassword(QStringLiteral("2222"))});
    }
    const struct {
        const char* login;
        const char* password;
        int offered;
    } cases[] = {{"1", "1234", 1}, {"2", "2222", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        int offered = 0;
        menu::hooks().ShowInitialSetupChecklist.Install([&] { ++offered; });
        form = std::make_unique<frmSysMenu>();
        watcher.form = form.get();
        watcher.ScriptLogin(QString::fromLatin1(c.login), QString::fromLatin1(c.password));
        ASSERT_TRUE(form->Load());
        EXPECT_EQ(qv::g().gLoginEmployeeId, std::atol(c.login));
        EXPECT_EQ(offered, c.offered);
        form->close();
        form.reset();
    }
}

TEST_F(SysMenuForm, FailedLoginEndsAfterTheExitSteps)
{
    form = std::make_unique<frmSysMenu>();
    watcher.form = form.get();
    watcher.ScriptLoginCancel();
    EXPECT_FALSE(form->Load());
    EXPECT_FALSE(form->tmrCurrentTime()->isActive());
    // The exit closed the connections.
    EXPECT_FALSE(qv::g().gConn);
    EXPECT_FALSE(qv::g().gSysConn);
}

// A database error answered "end the program" during the start-up after the login (here in
// the checklist) must not leave the new session open on the shared database.
TEST_F(SysMenuForm, EndOnAnErrorAfterTheLoginLogsTheSessionOff)
{
    menu::hooks().ShowInitialSetupChecklist.Install([this] {
        watcher.Answer(qv::vbYes);
        bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM NoSuchTable"), {}, QStringLiteral("frmInitialSetup"),
                                  QStringLiteral("CheckSetupStatus"));
    });
    EXPECT_THROW(Start(), ProgramEnded);
    auto main = qv::OpenDatabase(mainDb);
    EXPECT_EQ(main->Query(QStringLiteral("SELECT COUNT(*) FROM P_Session"))[0].toInt(), 1);
    EXPECT_EQ(main->Query(QStringLiteral("SELECT COUNT(*) FROM P_Session WHERE SessStatus='O'"))[0].toInt(), 1);
}

TEST_F(SysMenuForm, ADatabaseOfAnotherVersionIsNamedAndAnotherOneOffered)
{
    qv::OpenDatabase(mainDb)->Execute(QStringLiteral("UPDATE sysinfo SET paravalue='R1.2.9' WHERE paraname='DB_VERSION'"));
    int offered = 0;
    const auto location = menu::hooks().ShowDBLocation.InstallScoped([&](const QString&, bool) {
        ++offered;
        return false; // cancelled
    });
    form = std::make_unique<frmSysMenu>();
    watcher.form = form.get();
    EXPECT_THROW(form->Load(), ProgramEnded);
    EXPECT_EQ(offered, 1);
    ASSERT_FALSE(watcher.shown.empty());
    EXPECT_TRUE(watcher.shown[0].message.contains(QStringLiteral("R1.2.9")));
    EXPECT_TRUE(watcher.shown[0].message.contains(QStringLiteral("R1.3.4")));
}

// The remembered database path names a file of 0 bytes (a copy that failed, a disk that was
// full): said once, plainly, the location dialog comes, and its OK on the right file works.
TEST_F(SysMenuForm, AnEmptyFileAtTheRememberedPathIsRefusedAndTheLocationDialogWorks)
{
    const QString empty = dir.path() + QStringLiteral("/data/Empty.mdb");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    sysPara::SaveDbName(empty);
    int offered = 0;
    qvtest::DialogScript script;
    script.On<frmDBLocation>([&](frmDBLocation& f) {
        ++offered;
        f.txtDBName()->setText(mainDb);
        f.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    watcher.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    form = std::make_unique<frmSysMenu>();
    watcher.form = form.get();
    ASSERT_TRUE(form->Load());
    EXPECT_EQ(offered, 1);
    // One message, the plain one: no technical report, no "cannot open" on top of it.
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(watcher.shown[0].message, bas_common::ExpandTextMarks(13005).replace(QStringLiteral("%s1"), empty));
    EXPECT_EQ(QFileInfo(empty).size(), 0); // left as it was
    EXPECT_EQ(QDir::cleanPath(qv::g().gDbPath), QDir::cleanPath(mainDb));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 1);
    // The next start goes straight to the right file.
    EXPECT_EQ(QDir::cleanPath(sysPara::GetDbName()), QDir::cleanPath(mainDb));
}

TEST_F(SysMenuForm, CancelOfTheWorkstationNameEndsAfterTheExitStepsWithAWord)
{
    qv::registry::DeleteSetting(QStringLiteral("qvane134"), QStringLiteral("SETTINGS"), QStringLiteral("WORKSTATION_NAME"));
    // The workstation dialog, closed without a name.
    qv::screens().Register(QStringLiteral("ENTERWSTAT"), [] {});
    form = std::make_unique<frmSysMenu>();
    watcher.form = form.get();
    EXPECT_THROW(form->Load(), ProgramEnded);
    const QString word = qv::OpenDatabase(dir.path() + QStringLiteral("/qvLang.mdb"))
                             ->Query(QStringLiteral("SELECT Lang1 FROM SysLang WHERE id=13010"))[0]
                             .toString();
    ASSERT_FALSE(watcher.shown.empty());
    EXPECT_EQ(watcher.shown.back().message, word);
    // The exit steps ran: the connections are closed.
    EXPECT_FALSE(qv::g().gConn);
    EXPECT_FALSE(qv::g().gLangConn);
}

TEST_F(SysMenuForm, AWrongPasswordBringsThePadBack)
{
    form = std::make_unique<frmSysMenu>();
    watcher.form = form.get();
    watcher.ScriptLogin(QStringLiteral("1"), QStringLiteral("9999"));
    watcher.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    ASSERT_TRUE(form->Load());
    EXPECT_EQ(watcher.loginsAsked, 2);
    EXPECT_TRUE(ShownText(3655));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 1);
}

TEST_F(SysMenuForm, ALanguageChosenOnTheLoginPadReachesTheWholeMenu)
{
    watcher.languageSwitchesAtLogin = 1;
    ASSERT_TRUE(Start());
    ASSERT_EQ(qv::g().gLangIndex, 1);
    // The status captions of the start-up were loaded before the pad: they follow the switch.
    EXPECT_EQ(LabelText("lbpLoginTime"), bas_common::GetLangText(3014));
    EXPECT_EQ(LabelText("lbpLoginUser"), bas_common::GetLangText(3015));
    EXPECT_TRUE(LabelText("lbpWorkstationName").startsWith(bas_common::GetLangText(3013)));
    EXPECT_EQ(LabelText("lbpCurrentPeriod"), bas_common::GetLangText(3815));
    EXPECT_EQ(form->cmdMainButton(0)->text(), bas_common::GetLangText(4140));
    EXPECT_NE(LabelText("lbpLoginTime"), QStringLiteral("Login time"));
}

TEST_F(SysMenuForm, TheMenuFillsTheScreenAndItsTilesKeepTheirSize)
{
    ASSERT_TRUE(Start());
    form->show();
    QApplication::processEvents();
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_EQ(form->frameGeometry().size(), screen.size());

    // Pages with more and fewer entries: the tiles are of one size on all of them.
    std::set<size_t> counts;
    std::vector<QSize> sizes;
    const auto look = [&] {
        QApplication::processEvents();
        counts.insert(form->Page().entries.size());
        sizes.push_back(form->cmdMenuButton(0)->size());
    };
    form->cmdMainButton(0)->click();
    look();
    Press("BACK");
    form->cmdMainButton(1)->click();
    look();
    Press("SETUP");
    look();
    ASSERT_GT(counts.size(), 1u) << *counts.begin();
    for (const QSize& size : sizes) EXPECT_EQ(size, sizes.front());
    EXPECT_GE(sizes.front().height(), qvui::kMinTouch);
}

TEST_F(SysMenuForm, LongCaptionsFitTheirTilesAndLongNamesTheirLabels)
{
    qv::registry::SaveSetting(QStringLiteral("qvane134"), QStringLiteral("SETTINGS"), QStringLiteral("WORKSTATION_NAME"),
                              QString(200, u'W'));
    ASSERT_TRUE(Start());
    form->show();
    form->cmdMainButton(0)->click();
    QApplication::processEvents();
    const QRect before = form->cmdMenuButton(0)->geometry();
    auto* tile = static_cast<qvui::TileButton*>(form->cmdMenuButton(0));
    struct Case {
        const char* what;
        QString caption;
        bool brokenInsideWords;
    };
    const Case cases[] = {
        {"many words",
         QStringLiteral("Change the cash register of this workstation and print the takings of the day for every "
                        "register of the site"),
         false},
        {"a word longer than the tile", QString(160, u'W'), true},
        {"Chinese", QStringLiteral("更改此工作站的收銀機並列印每一部收銀機當日的營業收入及付款明細"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tile->setText(c.caption);
        QApplication::processEvents();
        // The caption wraps, shrinks or, for an overlong word, breaks; the tile keeps its size.
        EXPECT_EQ(form->cmdMenuButton(0)->geometry(), before);
        QFont fitted = tile->font();
        fitted.setPointSizeF(tile->FittedPointSize());
        const QRect box = tile->rect().adjusted(6, 6, -6, -6);
        const QRect needed = QFontMetrics(fitted).boundingRect(box, tile->FittedFlags(), tile->text());
        EXPECT_LE(needed.height(), box.height());
        EXPECT_LE(needed.width(), box.width());
        EXPECT_EQ((tile->FittedFlags() & Qt::TextWrapAnywhere) != 0, c.brokenInsideWords);
    }
    // The name is elided within the status column; the whole name is its tip.
    auto* ws = form->findChild<qvui::ElidedLabel*>(QStringLiteral("lblWorkstationName"));
    ASSERT_NE(ws, nullptr);
    EXPECT_TRUE(ws->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(ws->toolTip(), QString(200, u'W'));
    EXPECT_LE(ws->geometry().right(), form->width());
}

TEST_F(SysMenuForm, LanguageSwitchLogOffAndScreenshots)
{
    ASSERT_TRUE(Start());
    form->resize(1200, 780);
    form->show();
    form->cmdMainButton(0)->click();
    const QString names[] = {QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(qv::g().gLangIndex, lang);
        // Each language on the first page, with its own captions.
        EXPECT_EQ(form->cmdMainButton(0)->text(), bas_common::GetLangText(4140));
        // The meal period and the login time stand whole beside their captions, on this
        // screen and on a small one.
        for (const QSize& size : {QSize(796, 796), QSize(1200, 780)}) {
            form->resize(size);
            QApplication::processEvents();
            auto* period = form->findChild<qvui::ElidedLabel*>(QStringLiteral("lblCurrentPeriod"));
            ASSERT_NE(period, nullptr);
            EXPECT_FALSE(period->FullText().isEmpty());
            EXPECT_EQ(period->text(), period->FullText()) << size.width();
            auto* login = form->findChild<QLabel*>(QStringLiteral("lblLoginTime"));
            ASSERT_NE(login, nullptr);
            EXPECT_GE(login->width(), login->fontMetrics().horizontalAdvance(login->text())) << size.width();
        }
        Screenshot(names[lang]);
        Press("ACTIVITY");
        Press("CHGSYSLANG");
    }
    EXPECT_EQ(qv::g().gLangIndex, 0);
    EXPECT_EQ(form->cmdMainButton(1)->text(), QStringLiteral("Back Office"));

    Press("ACTIVITY");
    Press("LOGOFF");
    EXPECT_TRUE(ShownText(3583));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_TRUE(LabelText("lblLoginUser").isEmpty());
    // The page stays; a second log-off finds nobody.
    Press("LOGOFF");
    EXPECT_TRUE(ShownText(3581));
    form->close();
    // The exit saved the language index of the multi-language mode.
    EXPECT_EQ(qv::registry::GetSetting(QStringLiteral("qvane134"), QStringLiteral("SETTINGS"), QStringLiteral("LANG")),
              QStringLiteral("0"));
}

TEST_F(SysMenuForm, ChangeOfLoginShowsTheFirstPageAgain)
{
    ASSERT_TRUE(Start());
    form->cmdMainButton(1)->click();
    Press("ACTIVITY");
    watcher.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    const long before = qv::g().gSessionId;
    Press("CHANGLOGIN");
    EXPECT_TRUE(ShownText(4550));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 1);
    EXPECT_EQ(form->Page().level, 1);
    EXPECT_NE(IndexOf("ADMIN"), -1); // still the back office
    // The session before the change ended; the new login has its own.
    EXPECT_GT(qv::g().gSessionId, 0);
    EXPECT_EQ(
        bas_common::GetSingleValue(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {before}, QString(), QString())
            .toString(),
        QStringLiteral("O"));
}

// Both Exit buttons end the program after the exit steps, also while another window of the
// program (the waiting-list board) is open and would otherwise keep it running without databases.
TEST_F(SysMenuForm, ExitEndsTheProgramAfterTheExitSteps)
{
    for (bool mainButton : {true, false}) {
        SCOPED_TRACE(mainButton ? "main button" : "menu entry");
        ASSERT_TRUE(Start());
        QWidget board;
        board.show();
        const long session = qv::g().gSessionId;
        const QString db = mainDb;
        if (mainButton) {
            EXPECT_THROW(form->cmdMainButton_Click(2), ProgramEnded);
        } else {
            const int exit = IndexOf("EXIT");
            ASSERT_GE(exit, 0);
            EXPECT_THROW(form->cmdMenuButton_Click(exit), ProgramEnded);
        }
        // The exit ran first: the session is logged off and the connections are closed.
        EXPECT_FALSE(qv::g().gConn);
        EXPECT_FALSE(qv::g().gSysConn);
        auto file = qv::OpenDatabase(db, qv::OpenMode::Existing);
        EXPECT_EQ(file->Query(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {session})[0].toString(),
                  QStringLiteral("O"));
    }
}

// The close box ends the menu's life: the program's other windows close with it, before the
// exit closes the databases they read, so the program ends with its last window.
TEST_F(SysMenuForm, ClosingTheMenuClosesTheOtherWindowsBeforeTheExit)
{
    ASSERT_TRUE(Start());
    form->show();
    class Board : public QWidget {
    public:
        bool databaseOpenAtClose = false;

    protected:
        void closeEvent(QCloseEvent* e) override
        {
            databaseOpenAtClose = static_cast<bool>(qv::g().gConn);
            QWidget::closeEvent(e);
        }
    } board;
    board.show();
    form->close();
    EXPECT_FALSE(board.isVisible());
    EXPECT_TRUE(board.databaseOpenAtClose);
    EXPECT_FALSE(qv::g().gConn);
}

TEST_F(SysMenuForm, TimersDoNotReenterWhileAMessageShows)
{
    ASSERT_TRUE(Start());
    // The broadcast query fails: its error report is a message box, during which both timers fire.
    qv::g().gConn->Execute(QStringLiteral("DROP TABLE P_Message"));
    watcher.shown.clear();
    watcher.tickInsideMessage = true;
    form->IdleTick();
    EXPECT_FALSE(watcher.tickInsideMessage);
    // One report: the nested ticks did nothing.
    EXPECT_EQ(watcher.shown.size(), 1u);
}

TEST_F(SysMenuForm, IdleLogoutAfterTheSetMinutes)
{
    ASSERT_TRUE(Start());
    auto& s = qv::g();
    s.gIdleLogoutMin = 5;
    s.gLastDbAccessTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 10));
    s.gCurrentTime = QDateTime(QDate(2024, 3, 1), QTime(10, 5, 50));
    form->IdleTick();
    EXPECT_EQ(s.gLoginEmployeeId, 1);
    s.gLastDbAccessTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 10));
    s.gCurrentTime = QDateTime(QDate(2024, 3, 1), QTime(10, 6, 0));
    form->IdleTick();
    EXPECT_EQ(s.gLoginEmployeeId, 0);
    EXPECT_TRUE(form->Loaded()); // the menu stays as it was
}

// Outside every meal period the clock refresh says so in a box that waits for an answer; an
// idle user is logged off all the same while it stands unanswered.
TEST_F(SysMenuForm, IdleLogoutWhileTheClockMessageWaits)
{
    ASSERT_TRUE(Start());
    auto& s = qv::g();
    s.gManualPeriodClose = false;
    SysFunction::ResetAutoClosePeriod();
    watcher.shown.clear();
    for (int i = 0; i < 8; ++i) form->ClockTick();
    ASSERT_TRUE(watcher.shown.empty());
    s.gIdleLogoutMin = 5;
    s.gLastDbAccessTime = bas_common::GetCurrentTime().addSecs(-10 * 60);
    watcher.tickInsideMessage = true;
    form->ClockTick();
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_TRUE(watcher.shown[0].message.startsWith(bas_common::GetLangText(4352).section(QStringLiteral("&s1"), 0, 0)));
    EXPECT_FALSE(watcher.tickInsideMessage);
    EXPECT_EQ(s.gLoginEmployeeId, 0);
    EXPECT_EQ(bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_Session WHERE SessStatus='A'"), {}, QString(),
                                         QString())
                  .toInt(),
              0);
}

// The menu's own refreshes do not count as activity, so an idle user is logged off in time
// while both timers keep ticking.
TEST_F(SysMenuForm, TimerRefreshesLeaveTheIdleClockAlone)
{
    ASSERT_TRUE(Start());
    auto& s = qv::g();
    s.gIdleLogoutMin = 5;
    const QDateTime last = bas_common::GetCurrentTime().addSecs(-60);
    s.gLastDbAccessTime = last;
    form->ClockTick();
    form->IdleTick();
    EXPECT_EQ(s.gLoginEmployeeId, 1);
    EXPECT_EQ(s.gLastDbAccessTime, last);
}

} // namespace
