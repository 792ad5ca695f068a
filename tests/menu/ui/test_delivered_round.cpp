// One working session on the databases the generator delivers, through the main menu under
// the offscreen platform: the delivered super user logs in, switches language, opens the
// about box, clocks in, locks and unlocks the screen and logs off.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Screens.h"
#include "menu/MenuHooks.h"
#include "menu/ui/RegisterScreens.h"
#include "menu/ui/frmSysMenu.h"
#include "staff/StaffHooks.h"
#include "staff/ui/RegisterScreens.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace qvtest;

namespace {

class DeliveredRound : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // The main menu's screens and dialogs, as the program registers them.
        staff_ui::RegisterScreens(qv::screens());
        menu_ui::RegisterScreens(qv::screens());
        // A delivered site has not finished its set-up, so the menu offers the checklist, a modal
        // dialog tested with its own screens; the round goes past it.
        menu::hooks().ShowInitialSetupChecklist.Install([] {});
        // The login-group choice and the lock screen are the scripted user's.
        staff::hooks().PickLoginGroup.Install([this](const auto& groups) { return user.PickLoginGroup(groups); });
        menu::hooks().ShowLockScreen.Install([this](const std::function<bool()>& tryUnlock) { user.ShowLockScreen(tryUnlock); });
        QProcess gen;
        gen.start(QStringLiteral(QVDBGEN_PATH), {QStringLiteral("--source"), DbSourceDir(), QStringLiteral("--out"), dir.path()});
        ASSERT_TRUE(gen.waitForFinished(120000));
        ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
        qv::registry::SaveSetting(QStringLiteral("qvane134"), QStringLiteral("SETTINGS"), QStringLiteral("WORKSTATION_NAME"),
                                  QStringLiteral("FRONT1"));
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
    // Presses the entry of a code on the page shown, or on a page reached through a group.
    void Press(const char* code)
    {
        const auto& entries = form->Page().entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].code == QLatin1String(code)) {
                ASSERT_TRUE(form->cmdMenuButton(static_cast<int>(i))->isVisibleTo(form.get())) << code;
                form->cmdMenuButton(static_cast<int>(i))->click();
                return;
            }
        }
        FAIL() << "no entry " << code << " on the page shown";
    }
    bool Shown(long n) const
    {
        const QString t = bas_common::GetLangText(n);
        for (const auto& m : user.shown)
            if (m.message.startsWith(t)) return true;
        return false;
    }
    qv::Value One(const QString& sql) { return qv::g().gConn->Query(sql)[0]; }

    std::unique_ptr<frmSysMenu> form;
};

TEST_F(DeliveredRound, SuperUserWorksThroughTheMenu)
{
    form = std::make_unique<frmSysMenu>();
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    ASSERT_TRUE(form->Load());
    form->show();
    EXPECT_EQ(qv::g().gDbPath, dir.path() + QStringLiteral("/data/Quorvane134.mdb"));
    EXPECT_TRUE(qv::g().gIsSuperUser);
    const long session = qv::g().gSessionId;
    EXPECT_GT(session, 0);

    // Front desk, then the staff activities.
    form->cmdMainButton(0)->click();
    Press("ACTIVITY");

    // Simplified Chinese after two switches, then back to English.
    // Each switch shows the first page again.
    Press("CHGSYSLANG");
    EXPECT_EQ(qv::g().gLangIndex, 1);
    Press("ACTIVITY");
    Press("CHGSYSLANG");
    EXPECT_EQ(qv::g().gLangIndex, 2);
    EXPECT_EQ(form->cmdMainButton(0)->text(), bas_common::GetLangText(4140));
    Press("ACTIVITY");
    Press("CHGSYSLANG");
    EXPECT_EQ(qv::g().gLangIndex, 0);

    // The about box opens from the header and closes again.
    bool aboutSeen = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            aboutSeen = d->objectName() == QLatin1String("frmAbout");
            d->reject();
        }
    });
    auto* about = form->findChild<QLabel*>(QStringLiteral("lbpAboutUs"));
    ASSERT_NE(about, nullptr);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(about, &release);
    EXPECT_TRUE(aboutSeen);

    Press("ACTIVITY");
    Press("CLOCKIN");
    EXPECT_EQ(One(QStringLiteral(
                      "SELECT count(*) FROM P_EmployeeClockInOut WHERE ClockInDateTime IS NOT NULL AND ClockOutDateTime IS NULL"))
                  .toInt(),
              1);

    // Locked until the same employee's login is given again; the login state stays as it was.
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    Press("LOCKSCREEN");
    EXPECT_EQ(qv::g().gSessionId, session);
    EXPECT_EQ(qv::g().gLoginEmployeeId, 1);

    Press("LOGOFF");
    EXPECT_TRUE(Shown(3583));
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=") + QString::number(session)).toString(),
              QStringLiteral("O"));
    form->close();
}

} // namespace
