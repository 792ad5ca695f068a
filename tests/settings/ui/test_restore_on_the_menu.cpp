// The restore run from the standing main menu, whose timers read the database every moment
// here: nothing reads the file while it is replaced, the program then asks for a login on the
// restored file, and a restore that does not complete leaves the file and the menu as they were.
#include "SysMenuFixture.h"
#include "core/DbMaintenance.h"
#include "menu/DataMaintenance.h"
#include "settings/BackupLogic.h"
#include "settings/ui/DataMaintenanceForms.h"
#include "settings/ui/RegisterScreens.h"
#include "support/UiTestSupport.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>

using namespace menutest;
using namespace settings_ui;

namespace {

class RestoreOnTheMenu : public SysMenuForm {
protected:
    void SetUp() override
    {
        SysMenuForm::SetUp();
        RegisterScreens(qv::screens());
        watcher.recordEnd = true;
    }
    void TearDown() override
    {
        menu::dataHooks() = menu::DataMaintenanceHooks();
        SysMenuForm::TearDown();
    }
    // The menu up, a set made of its database, then a change the restore undoes.
    QString StartWithASet()
    {
        // Meal periods closed by hand: the clock refresh reads the database without the notice
        // that no period (the fixture has none) covers the time.
        qv::OpenDatabase(mainDb, qv::OpenMode::Existing)
            ->Execute(
                QStringLiteral("UPDATE sysinfo SET paravalue='True' WHERE paratype='SYS' AND paraname='MANUAL_PERIOD_CLOSE'"));
        EXPECT_TRUE(Start());
        form->show();
        qv::g().gConn->Execute(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (501, 3)"));
        EXPECT_EQ(qv::datamaint::BkupNameLogic(dir.path()).Proceed(QStringLiteral("set")), qv::datamaint::BackupStep::Made);
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_WaitingList WHERE id=501"));
        qv::g().gConn->Execute(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (502, 9)"));
        // Both timers read the database at every turn of the event loop.
        form->tmrCurrentTime()->setInterval(1);
        form->Timer1()->setInterval(1);
        RunEvents(50);
        watcher.shown.clear();
        return dir.path() + QStringLiteral("/set/Quorvane134.mdb");
    }
    static void RunEvents(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    qint64 Read(const QString& sql)
    {
        auto c = qv::OpenDatabase(mainDb, qv::OpenMode::Existing);
        return c->Query(sql)[0].toInt();
    }
    // The restore dialog and its confirmation, answered YES.
    static void ScriptRestore(qvtest::DialogScript& script, const QString& source)
    {
        script
            .On<frmRestore>([source](frmRestore& f) {
                f.findChild<QLineEdit*>(QStringLiteral("txtResSetName"))->setText(source);
                qvtest::Click(f, QStringLiteral("OKButton"));
            })
            .On<frmRestoreConfirm>([](frmRestoreConfirm& f) {
                f.findChild<QLineEdit*>(QStringLiteral("txtYes"))->setText(QStringLiteral("YES"));
                qvtest::Click(f, QStringLiteral("OKButton"));
            });
    }
};

TEST_F(RestoreOnTheMenu, TheRestoredFileIsOpenedAtANewLoginAndNothingReadsItMeanwhile)
{
    const QString source = StartWithASet();
    const long before = qv::g().gSessionId;
    const int loginsBefore = watcher.loginsAsked;
    watcher.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    {
        qvtest::DialogScript script;
        ScriptRestore(script, source);
        ASSERT_TRUE(qv::screens().Open(QStringLiteral("RESTOREDB")));
    }
    // Told once; no reader met a closed or busy database meanwhile.
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(watcher.shown[0].message, bas_common::GetLangText(2136));
    EXPECT_EQ(watcher.ended, -1);
    // A login on the restored file, asked with the timers at rest.
    EXPECT_EQ(watcher.loginsAsked, loginsBefore + 1);
    EXPECT_FALSE(watcher.timersActiveAtLogin);
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=501")), 1);
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=502")), 0);
    // The session of the moment of the backup is over; the new login has its own.
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_Session WHERE SessStatus='A'")), 1);
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_Session WHERE SessStatus='A' AND EmployeeID=1")), 1);
    EXPECT_NE(Read(QStringLiteral("SELECT id FROM P_Session WHERE SessStatus='A'")), before);
    EXPECT_EQ(qv::g().gLoginEmployeeId, 1);
    // The menu runs on, its timers reading the restored file.
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->tmrCurrentTime()->isActive());
    EXPECT_TRUE(form->Timer1()->isActive());
    RunEvents(50);
    EXPECT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=501"))[0].toInt(), 1);
}

// Another workstation still reads the database: the copy waits, its bar stands, and the user
// cancels it. The file, the login and the menu are as they were.
TEST_F(RestoreOnTheMenu, ACancelledRestoreLeavesTheFileTheLoginAndTheMenuAsTheyWere)
{
    const QString source = StartWithASet();
    const long session = qv::g().gSessionId;
    qvtest::ReadingWorkstation reader(mainDb);
    QElapsedTimer clock;
    clock.start();
    {
        qvtest::DialogScript script;
        ScriptRestore(script, source);
        script.On<QProgressDialog>([](QProgressDialog& bar) {
            ASSERT_EQ(bar.objectName(), QStringLiteral("frmCopyProgress"));
            auto* cancel = bar.findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            cancel->click();
        });
        ASSERT_TRUE(qv::screens().Open(QStringLiteral("RESTOREDB")));
    }
    const qint64 waited = clock.elapsed();
    reader.Release();
    EXPECT_LT(waited, 8000);
    ASSERT_EQ(watcher.shown.size(), 1u);
    EXPECT_EQ(watcher.shown[0].message, bas_common::GetLangText(49012));
    EXPECT_EQ(watcher.ended, -1);
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=502")), 1);
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=501")), 0);
    EXPECT_EQ(qv::g().gSessionId, session);
    EXPECT_EQ(Read(QStringLiteral("SELECT COUNT(*) FROM P_Session WHERE SessStatus='A'")), 1);
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->tmrCurrentTime()->isActive());
    EXPECT_TRUE(form->Timer1()->isActive());
    RunEvents(50);
    EXPECT_EQ(watcher.shown.size(), 1u);
}

} // namespace
