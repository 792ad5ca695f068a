#pragma once
// The main menu started on a fixture database with the real start-up: language, system and
// main database files in the test's program folder, one super user, a venue and a message.
// The scripted user also notes whether the menu's timers ran while the login was asked, and
// can run a timer tick from inside a message box.
#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Screens.h"
#include "core/bas_common.h"
#include "core/ui/frmNumPad.h"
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

namespace menutest {

using namespace qvtest;

// The scripted user, which also notes whether the main menu's timers ran while the login
// was asked, and which can run a timer tick from inside a message box.
class WatchingUser : public ScriptedInteraction {
public:
    bool AskLogin(const QString& a, const QString& b, QString& loginId, QString& password) override
    {
        if (form) {
            timersActiveAtLogin = form->tmrCurrentTime()->isActive() || form->Timer1()->isActive();
            screenBuiltAtLogin = form->findChild<QPlainTextEdit*>(QStringLiteral("txtMod")) != nullptr;
        }
        for (; languageSwitchesAtLogin > 0; --languageSwitchesAtLogin) {
            // The language button of a real login pad.
            frmNumPad pad;
            pad.SetIsLogin(true);
            pad.show();
            pad.findChild<QPushButton*>(QStringLiteral("cmdLanguage"))->click();
            pad.hide();
        }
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
    // With recordEnd set, the end of the program is noted rather than thrown: an end inside a
    // dialog's button runs under the event loop, which an exception may not cross.
    void EndProgram(int exitCode) override
    {
        if (!recordEnd) ScriptedInteraction::EndProgram(exitCode);
        ended = exitCode;
    }
    frmSysMenu* form = nullptr;
    bool recordEnd = false;
    int ended = -1;
    int languageSwitchesAtLogin = 0;
    bool timersActiveAtLogin = false;
    bool screenBuiltAtLogin = false;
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
        // The fixture's site has not finished its set-up; the checklist the menu then opens is a
        // modal dialog of its own screens' tests, so here it opens nothing.
        menu::hooks().ShowInitialSetupChecklist.Install([] {});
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

} // namespace menutest
