// The internet dialogs of the reservation manager on the offscreen platform, driven through
// their buttons, with a screenshot per language.
#include "../InetAccountFixture.h"

#include "comms/ui/RegisterScreens.h"
#include "comms/ui/frmInetMsg.h"
#include "comms/ui/frmListIBLog.h"
#include "comms/ui/frmSetAutoSyncTime.h"
#include "core/Screens.h"
#include "core/ui/ListGrid.h"
#include "menu/InetPortal.h"
#include "menu/MenuHooks.h"
#include "reservations/ReservationsHooks.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Runs the message, interval, sync log and portal windows through their own buttons and checks
// what they show, store and open. The fixture holds handlers on the two address hooks, so an
// address that would reach the browser or the portal window lands in a vector instead. A dialog
// started with exec() blocks the test, so its clicks are put in a DialogScript beforehand; one
// started with show() is clicked directly. Tests that go through the reservation hooks must call
// RegisterScreens first, and TearDown empties those hooks again.
class InetForms : public inettest::InetAccountFixture {
protected:
    void SetUp() override
    {
        InetAccountFixture::SetUp();
        opened.clear();
        // Returning true tells the caller that the address was opened, so the dialog takes its
        // success path without a real browser.
        browser.emplace(menu::inetHooks().OpenUrl, [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        portal.emplace(menu::inetHooks().ShowPortal, [this](const QUrl& url, bool) {
            portals.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are dropped before the base class takes down
        // the rest, in the reverse order of their creation.
        portal.reset();
        browser.reset();
        // The hook table is shared by the whole process. Assigning a fresh one keeps screens
        // registered by one test from being installed in the next.
        qv::reservations::hooks() = qv::reservations::ReservationsHooks();
        InetAccountFixture::TearDown();
    }
    static void ExpectFits(QWidget& w)
    {
        // The limit is a 1024 by 768 screen less 40 pixels of height, so a window of exactly 1024
        // by 728 still passes.
        EXPECT_LE(w.width(), 1024) << qPrintable(w.objectName());
        EXPECT_LE(w.height(), 768 - 40) << qPrintable(w.objectName());
    }
    // On a Chinese screen no English word is left.
    static void ExpectNoEnglish(QWidget& w, long lang, const QStringList& fixed = {})
    {
        // Language 0 is the English one and has nothing to check; languages 1 and 2 go on to the
        // word search.
        if (lang == 0) return;
        for (const auto& [place, text] : qvtest::VisibleTexts(w)) {
            // Texts are exempted by the last part of their place: a place ending in "/lblName" is
            // skipped when fixed contains "lblName".
            if (fixed.contains(place.section(u'/', -1))) continue;
            EXPECT_FALSE(qvtest::HasLatinWord(text)) << place.toStdString() << ": " << text.toStdString();
        }
    }
    // An employee at work in a login group of his own: a super user's (-1) or not (0).
    void LogInAs(int superUser)
    {
        // The group, session and employee numbers written here must match the globals set below,
        // since rights are looked up by group. The flag is stored as passed, while the global
        // takes any nonzero value as true, so -1 makes a super user.
        Exec("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (4,'Hosts',4,?)", {superUser});
        Exec("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) "
             "VALUES (7,5,'2026-03-10 08:00:00','WS1','A')");
        auto& s = qv::g();
        s.gSessionId = 7;
        s.gLoginEmployeeId = 5;
        s.gLoginGroupId = 4;
        s.gIsSuperUser = superUser != 0;
    }
    std::vector<QUrl> opened;  // in the desktop's browser
    std::vector<QUrl> portals; // in the portal window
    std::optional<qv::Hook<bool(const QUrl&)>::Scoped> browser;
    std::optional<qv::Hook<bool(const QUrl&, bool)>::Scoped> portal;
};

} // namespace

TEST_F(InetForms, TheServicesMessageOpensItsWebLinkAndAsksWhetherToShowItAgain)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Cleared in each round, because the check below expects exactly one address per language.
        opened.clear();
        frmInetMsg f;
        // The blanks inside the MESSAGE element are there to be trimmed, and the line break is CR
        // LF. QPlainTextEdit hands its text back with a bare LF, which is why the expected text is
        // converted before comparing.
        f.Msg = QStringLiteral("<MESSAGE> 網上訂座 now open\r\nsee the news </MESSAGE><URL>https://booking.example.com/news</URL>");
        qvtest::DialogScript script;
        // Registered before exec(), which returns only after this handler has closed the dialog
        // with cmdNo.
        script.On<frmInetMsg>([&](frmInetMsg& d) {
            EXPECT_EQ(qvtest::Child<QPlainTextEdit>(d, QStringLiteral("txtInetMsg"))->toPlainText(),
                      QStringLiteral("網上訂座 now open\r\nsee the news").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            auto* link = qvtest::Child<QLabel>(d, QStringLiteral("lbpMoreDetails"));
            ASSERT_TRUE(link->isVisible());
            ExpectFits(d);
            qvtest::SaveScreenshot(d, QV_SCREENSHOT_DIR, QStringLiteral("frmInetMsg"), lang);
            QTest::mouseClick(link, Qt::LeftButton);
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://booking.example.com/news")));
            EXPECT_TRUE(d.isVisible()); // the dialog stays open
            qvtest::Click(d, QStringLiteral("cmdNo"));
        });
        f.exec();
        // cmdNo leaves 7 as the answer; cmdYes and the close box leave 6, as the next tests show.
        EXPECT_EQ(f.Answer(), 7);
    }
}

TEST_F(InetForms, ALinkThatIsNoWebPageIsNeverOpenedAndTheCloseBoxAnswersYes)
{
    frmInetMsg f;
    // A file address is well formed but is not a web page, so the click must bring up message
    // 47509 and leave the browser hook uncalled.
    f.Msg = QStringLiteral("<MESSAGE>Update</MESSAGE><URL>file:///etc/passwd</URL>");
    qvtest::DialogScript script;
    script.On<frmInetMsg>([&](frmInetMsg& d) {
        QTest::mouseClick(qvtest::Child<QLabel>(d, QStringLiteral("lbpMoreDetails")), Qt::LeftButton);
        EXPECT_TRUE(Said(47509));
        // Closes the window without either button, which has to count as 6, the same answer as
        // cmdYes.
        d.close();
    });
    f.exec();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(f.Answer(), 6);
}

TEST_F(InetForms, AReplyWithoutAMessageShowsNothingAndAnswersYes)
{
    frmInetMsg f;
    f.Msg = QStringLiteral("<URL>https://booking.example.com</URL> no message here");
    // No script is set up here: exec() has to return by itself when the reply holds no MESSAGE
    // element, even though it does hold an address.
    f.exec();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Answer(), 6);
    // A message without an address shows no link.
    frmInetMsg g;
    g.Msg = QStringLiteral("<MESSAGE>Closed today</MESSAGE><URL></URL>");
    qvtest::DialogScript script;
    script.On<frmInetMsg>([](frmInetMsg& d) {
        // The label stays in the dialog and is merely hidden, so it can still be found by name.
        EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("lbpMoreDetails"))->isVisible());
        qvtest::Click(d, QStringLiteral("cmdYes"));
    });
    g.exec();
    EXPECT_EQ(g.Answer(), 6);
}

TEST_F(InetForms, TheIntervalEditorStoresTheChosenMinutesOnOkOnly)
{
    qv::g().gResvAutoSyncInterval = 50; // not in the list: the first entry is chosen
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmSetAutoSyncTime f;
        f.show();
        QCoreApplication::processEvents();
        auto* list = qvtest::Child<QComboBox>(f, QStringLiteral("cboTimeInterval"));
        EXPECT_EQ(list->currentText(), QStringLiteral("30"));
        EXPECT_EQ(list->count(), 47);
        ExpectFits(f);
        ExpectNoEnglish(f, lang);
        qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmSetAutoSyncTime"), lang);
        // Picks an entry other than the preselected 30, so that Cancel has a real change to
        // discard. The global stays at 50, which also gives the next language the same start.
        list->setCurrentIndex(list->findText(QStringLiteral("720")));
        qvtest::Click(f, QStringLiteral("cmdCancel"));
        EXPECT_TRUE(f.CancelForm());
        EXPECT_EQ(qv::g().gResvAutoSyncInterval, 50);
    }
    frmSetAutoSyncTime f;
    f.show();
    QCoreApplication::processEvents();
    auto* list = qvtest::Child<QComboBox>(f, QStringLiteral("cboTimeInterval"));
    list->setCurrentIndex(list->findText(QStringLiteral("90")));
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_FALSE(f.CancelForm());
    // OK writes the interval twice: to the global for the running program and, as text, to its
    // sysinfo row.
    EXPECT_EQ(qv::g().gResvAutoSyncInterval, 90);
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='RESV_AUTOSYNC_INTERVAL'")).toString(),
              QStringLiteral("90"));
}

TEST_F(InetForms, TheSyncLogShowsTheNewestRunAndTheBookingsOfTheRunChosen)
{
    // One below the ceiling of 180, so that two clicks upwards reach the ceiling and then press
    // against it.
    qv::g().gApptUploadLogRetentionDays = QStringLiteral("179");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmListIBLog f;
        f.show();
        QCoreApplication::processEvents();
        auto* log = qvtest::Child<QTableWidget>(f, QStringLiteral("hfxg"));
        auto* bookings = qvtest::Child<QTableWidget>(f, QStringLiteral("hfxgDownload"));
        // The fixture supplies three runs, newest first. Row 0 is batch 4, whose login was
        // refused, so it has a message but neither a download time nor bookings.
        ASSERT_EQ(log->rowCount(), 3);
        EXPECT_EQ(log->currentRow(), 0);
        EXPECT_EQ(qvtest::Child<QPlainTextEdit>(f, QStringLiteral("txtLogMessage"))->toPlainText(), QStringLiteral("Login refused"));
        EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lblBatchNumber"))->text(), QStringLiteral("4"));
        EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lblDownloadTime"))->text(), QString());
        EXPECT_EQ(bookings->rowCount(), 0);
        // Moving the current cell is enough to reload the labels, the message and the lower grid
        // for batch 3; no button is involved.
        log->setCurrentCell(1, 0);
        EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lblBatchNumber"))->text(), QStringLiteral("3"));
        EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lblDownloadTime"))->text(), QStringLiteral("2026/03/10 08:16 am"));
        ASSERT_EQ(bookings->rowCount(), 2);
        EXPECT_EQ(qvui::CellText(bookings, 0, 1), QStringLiteral("101"));
        EXPECT_EQ(qvui::CellText(bookings, 1, 4), QStringLiteral("Ann"));
        EXPECT_EQ(qvtest::Child<QPlainTextEdit>(f, QStringLiteral("txtLogMessage"))->toPlainText(), QStringLiteral("Line one\nline two"));
        ExpectFits(f);
        qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmListIBLog"), lang);
        // The arrows stop at 180; Close stores the days.
        auto* days = qvtest::Child<QLineEdit>(f, QStringLiteral("txtRetentionDays"));
        EXPECT_EQ(days->text(), QStringLiteral("179"));
        qvtest::Click(f, QStringLiteral("cmdDaysUp"));
        qvtest::Click(f, QStringLiteral("cmdDaysUp"));
        EXPECT_EQ(days->text(), QStringLiteral("180"));
        // The days go 179, 180, 180 and back to 179, so Close stores the starting value and every
        // language begins alike.
        qvtest::Click(f, QStringLiteral("cmdDaysDown"));
        qvtest::Click(f, QStringLiteral("cmdClose"));
        EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='APPT_UPLOAD_LOG_RETENTION_DAYS'")).toString(),
                  QStringLiteral("179"));
    }
}

TEST_F(InetForms, AnEmptyLogShowsEmptyGridsAndTheCloseBoxStoresNothing)
{
    Exec("DELETE FROM Internet_log");
    qv::g().gApptUploadLogRetentionDays = QStringLiteral("30");
    frmListIBLog f;
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(qvtest::Child<QTableWidget>(f, QStringLiteral("hfxg"))->rowCount(), 0);
    EXPECT_EQ(qvtest::Child<QTableWidget>(f, QStringLiteral("hfxgDownload"))->rowCount(), 0);
    // With no run to choose, the labels show "#". That differs from a chosen run without a
    // download time, whose label is empty.
    EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lblBatchNumber"))->text(), QStringLiteral("#"));
    EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lblDownloadTime"))->text(), QStringLiteral("#"));
    EXPECT_TRUE(qvtest::Child<QPlainTextEdit>(f, QStringLiteral("txtLogMessage"))->toPlainText().isEmpty());
    qvtest::Click(f, QStringLiteral("cmdDaysUp"));
    // The step up has changed the days on screen only. Leaving by the close box must keep the
    // stored 30, whereas cmdClose would write the new number.
    f.close();
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='APPT_UPLOAD_LOG_RETENTION_DAYS'")).toString(),
              QStringLiteral("30"));
}

TEST_F(InetForms, TheReservationManagersInternetMenuOpensTheseDialogsAndThePortal)
{
    comms_ui::RegisterScreens(qv::screens());
    auto& h = qv::reservations::hooks();
    // Asserted before use, since the calls below rely on RegisterScreens having filled these three
    // hooks.
    ASSERT_TRUE(h.ListIBLog.Installed());
    ASSERT_TRUE(h.SetAutoSyncTime.Installed());
    ASSERT_TRUE(h.OpenInetPortal.Installed());
    {
        // Both handlers are in place before the hooks are called, because each call opens a dialog
        // that has to be closed from inside. The inner block ends the script before the portal is
        // tried.
        qvtest::DialogScript script;
        script.On<frmListIBLog>([](frmListIBLog& d) { qvtest::Click(d, QStringLiteral("cmdClose")); });
        script.On<frmSetAutoSyncTime>([](frmSetAutoSyncTime& d) { qvtest::Click(d, QStringLiteral("cmdCancel")); });
        h.ListIBLog();
        h.SetAutoSyncTime();
    }
    Exec("UPDATE sysinfo SET paravalue='https://booking.example.com' WHERE paratype='INET' AND paraname='SERVICE_URL'");
    Exec("UPDATE sysinfo SET paravalue='jade01' WHERE paratype='INET' AND paraname='LOGIN_ID'");
    // A super user gets in without a row for the right in P_LoginGroupDtl; the next test covers
    // the ordinary user.
    LogInAs(-1);
    h.OpenInetPortal();
    ASSERT_EQ(portals.size(), 1u);
    // Just the path is compared, so the query part may change freely. The portal must go through
    // ShowPortal, hence no address in the browser's list.
    EXPECT_EQ(portals[0].path(), QStringLiteral("/crm/asp/vxl/pcinterface/vxllogin.asp"));
    EXPECT_TRUE(opened.empty());
}

// The portal logs in with the restaurant's account: from the reservation manager too it opens
// only for a user with the internet manager's right.
TEST_F(InetForms, TheReservationManagersPortalNeedsTheInternetManagersRight)
{
    comms_ui::RegisterScreens(qv::screens());
    Exec("UPDATE sysinfo SET paravalue='https://booking.example.com' WHERE paratype='INET' AND paraname='SERVICE_URL'");
    Exec("UPDATE sysinfo SET paravalue='jade01' WHERE paratype='INET' AND paraname='LOGIN_ID'");
    LogInAs(0);
    // Emptied so that entry 0 is the refusal itself and not an earlier message.
    user.shown.clear();
    qv::reservations::hooks().OpenInetPortal();
    EXPECT_TRUE(portals.empty());
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(3582));
    // Grants the group the INETMGR function by its code, with IsAllowModify at 0: the right to
    // open is enough, without the right to modify.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) "
         "SELECT 1,4,id,0 FROM P_FunctionCode WHERE SysMenuCode='INETMGR'");
    // The same session tries again without a new login, so the right has to be looked up at the
    // time of the call. The single portal address comes from this second try.
    qv::reservations::hooks().OpenInetPortal();
    EXPECT_EQ(portals.size(), 1u);
}
