// The main menu on the offscreen platform: start-up to the menu with a scripted login on a
// fixture database, the language switch, log-off, the timers, and a screenshot per language.
#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Screens.h"
#include "core/bas_common.h"
#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
#include "menu/ui/RegisterScreens.h"
#include "menu/ui/frmSysMenu.h"
#include "staff/Password.h"
#include "staff/StaffHooks.h"
#include "staff/ui/RegisterScreens.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace qvtest;

namespace {

// The scripted user, which also notes whether the main menu's timers ran while the login
// was asked, and which can run a timer tick from inside a message box.
class WatchingUser : public ScriptedInteraction {
public:
    bool AskLogin(const QString& a, const QString& b, QString& loginId, QString& password) override
    {
        if (form) timersActiveAtLogin = form->tmrCurrentTime()->isActive() || form->Timer1()->isActive();
        return ScriptedInteraction::AskLogin(a, b, loginId, password);
    }
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        const int answer = ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
        if (form && tickInsideMessage) {
            tickInsideMessage = false;
            form->IdleTick();
            form->ClockTick();
        }
        return answer;
    }
    frmSysMenu* form = nullptr;
    bool timersActiveAtLogin = false;
    bool tickInsideMessage = false;
};

class SysMenuForm : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // The main menu's screens and dialogs, as the program registers them.
        staff_ui::RegisterScreens(qv::screens());
        menu_ui::RegisterScreens(qv::screens());
        // The login-group choice and the lock screen are the scripted user's.
        staff::hooks().PickLoginGroup.Install([this](const auto& groups) { return watcher.PickLoginGroup(groups); });
        menu::hooks().ShowLockScreen.Install(
            [this](const std::function<bool()>& tryUnlock) { watcher.ShowLockScreen(tryUnlock); });
        qv::SetUserInteraction(&watcher);
        staff::UseMinimalPasswordHashLimits();
        const int type = static_cast<int>(qv::g().gSystemType);
        auto lang = qv::OpenDatabase(dir.path() + QStringLiteral("/qvLang.mdb"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*lang, DbSourceDir());
        lang->Close();
        auto sys = qv::OpenDatabase(dir.path() + u'/' + qv::schema::SysDbFileName(type), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*sys, DbSourceDir(), type);
        sys->Close();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data")));
        mainDb = CreateMainDbFile(QStringLiteral("data/Quorvane134.mdb"));
        auto main = qv::OpenDatabase(mainDb, qv::OpenMode::Create);
        main->Execute(
            QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (1,'Super',1,-1)"));
        main->Execute(
            QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginId,LoginPassword,isLocked,LoginGroupID) "
                           "VALUES (1,'ADMIN','Ada Admin','1',?,0,1)"),
            {staff::HashPassword(QStringLiteral("1234"))});
        main->Execute(QStringLiteral("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (2,'Garden','A')"));
        main->Execute(QStringLiteral("INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime) VALUES "
                                     "(1,'Staff meeting at four','2000-01-01 00:00:00','2999-12-31 23:59:00')"));
        main->Close();
        qv::registry::SaveSetting(QStringLiteral("qvane134"), QStringLiteral("SETTINGS"), QStringLiteral("WORKSTATION_NAME"),
                                  QStringLiteral("WS1"));
        qv::registry::SaveSetting(QStringLiteral("qvane134"), QStringLiteral("SETTINGS"), QStringLiteral("VENUE"),
                                  QStringLiteral("2"));
        qv::registry::SaveSetting(QStringLiteral("Quorvane"), QStringLiteral("1.3.4"), QStringLiteral("LanguageVersion"),
                                  QStringLiteral("1"));
    }
    void TearDown() override
    {
        form.reset();
        menu::hooks() = menu::MenuHooks();
        staff::hooks() = staff::StaffHooks();
        QvTest::TearDown();
    }
    // Builds the form and runs its load with the super user's login.
    bool Start()
    {
        form = std::make_unique<frmSysMenu>();
        watcher.form = form.get();
        watcher.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
        return form->Load();
    }
    QString LabelText(const char* name) const
    {
        auto* l = form->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing>");
    }
    int IndexOf(const char* code) const
    {
        const auto& entries = form->Page().entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].code == QLatin1String(code)) return static_cast<int>(i);
        return -1;
    }
    void Press(const char* code)
    {
        const int i = IndexOf(code);
        ASSERT_GE(i, 0) << code;
        ASSERT_TRUE(form->cmdMenuButton(i)->isVisibleTo(form.get()));
        form->cmdMenuButton(i)->click();
    }
    bool ShownText(long n) const
    {
        const QString t = bas_common::GetLangText(n);
        for (const auto& m : watcher.shown)
            if (m.message == t) return true;
        return false;
    }
    void Screenshot(const QString& lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/sysmenu-") + lang + QStringLiteral(".png");
        ASSERT_TRUE(form->grab().save(path)) << path.toStdString();
    }

    WatchingUser watcher;
    QString mainDb;
    std::unique_ptr<frmSysMenu> form;
};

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
    // The timers start with the end of the load, not before the login.
    EXPECT_FALSE(watcher.timersActiveAtLogin);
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

} // namespace
