// The internet sync screens on the offscreen platform, driven through their buttons against
// servers the test starts on 127.0.0.1, with a screenshot per language.
#include "../InetFixture.h"
#include "../InetServers.h"

#include "comms/ui/frmInetDlResv.h"
#include "comms/ui/frmInetSync.h"
#include "comms/ui/frmInetUlResv.h"
#include "comms/ui/frmULProc.h"
#include "comms/ui/frmUpload.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

using namespace qv::comms;

namespace {

// Runs the upload, download and sync dialogs against scripted HTTP answers and a local FTP server,
// then checks the dialogs' result flags and the rows left in the database. The options, progress
// and sync dialogs wait for a click after show(). The change upload and the download start by
// themselves inside exec(), so answers, account, batch number and timers must be set before it.
// Messages to the user are collected in user.shown instead of being displayed. Each language round
// restores the rows or flags the round before has changed.
class InetForms : public inettest::InetServedFixture {
protected:
    void SetUp() override
    {
        InetServedFixture::SetUp();
        // Added after the base SetUp has prepared the database. The change upload test clears and
        // then checks the ChangeUploaded flag of this booking.
        Book(200, "2026-03-10", "19:30:00", 2, "I", "SET", 9001LL);
    }
};

TEST_F(InetForms, TheUploadOptionsAreStoredAndTheProgressDialogOpens)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Options are stored as "-1" for ticked and "0" for not. A round ends with these two
        // swapped, so they are set again for each language; SERVICE_INFO belongs to chkUpload1 and
        // COMPANY_INFO to chkUpload3.
        SetUpl("SERVICE_INFO", "0");
        SetUpl("COMPANY_INFO", "-1");
        frmUpload f;
        f.show();
        EXPECT_FALSE(qvtest::Child<QCheckBox>(f, QStringLiteral("chkUpload0"))->isVisible());
        EXPECT_FALSE(qvtest::Child<QCheckBox>(f, QStringLiteral("chkUpload1"))->isChecked());
        EXPECT_TRUE(qvtest::Child<QCheckBox>(f, QStringLiteral("chkUpload3"))->isChecked());
        qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmUpload"), lang);
        // Nothing ticked: said, nothing stored, the dialog stays.
        qvtest::Child<QCheckBox>(f, QStringLiteral("chkUpload3"))->setChecked(false);
        // With chkUpload3 cleared no box is ticked any more. Old messages are dropped so that 3664
        // can only come from the click that follows.
        user.shown.clear();
        qvtest::ClickEnabled(f, QStringLiteral("cmdUpload"));
        EXPECT_TRUE(Said(3664));
        EXPECT_TRUE(f.isVisible());
        // The box is already cleared on screen, yet the row still reads "-1": a refused upload
        // writes none of the options.
        EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype='UPL' AND paraname='COMPANY_INFO'").toString(), QStringLiteral("-1"));
        qvtest::Child<QCheckBox>(f, QStringLiteral("chkUpload1"))->setChecked(true);
        {
            // The click on cmdUpload opens the progress dialog and waits for it, so the handler
            // that cancels it must exist first.
            qvtest::DialogScript script;
            script.On<frmULProc>([](frmULProc& p) {
                qvtest::SaveScreenshot(p, QV_SCREENSHOT_DIR, QStringLiteral("frmULProc-ready"), 0);
                p.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
            qvtest::ClickEnabled(f, QStringLiteral("cmdUpload"));
        }
        // Cancelling the progress dialog still closes the options dialog, and the choices stay
        // stored: they do not depend on the upload having run.
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype='UPL' AND paraname='SERVICE_INFO'").toString(), QStringLiteral("-1"));
        EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype='UPL' AND paraname='COMPANY_INFO'").toString(), QStringLiteral("0"));
        EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype='UPL' AND paraname='CUST_INFO'").toString(), QStringLiteral("0"));
    }
}

TEST_F(InetForms, TheBusinessUploadRunsToFinish)
{
    // Declared outside the loop so that one server lasts for all three rounds; each dialog learns
    // its port through the account.
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    http.On("/crm/asp/vxl/pcinterface/checklogin.asp", "CHECKOK");
    http.On("/crm/asp/restaurant/pcinterface/ulresdata.asp", "PROCESS_COMPLETE");
    SetUpl("COMPANY_INFO", "-1");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmULProc f;
        f.account = Account(ftp.Port());
        f.show();
        // The same button has two jobs. This first click runs the upload to its end; afterwards
        // the button bears text 244, Cancel is hidden, and the second click closes the dialog.
        qvtest::ClickEnabled(f, QStringLiteral("cmdBtn"));
        ASSERT_TRUE(f.Succeeded());
        EXPECT_EQ(qvtest::Child<QPushButton>(f, QStringLiteral("cmdBtn"))->text(), qvui::Text(244));
        EXPECT_FALSE(qvtest::Child<QPushButton>(f, QStringLiteral("cmdCancel"))->isVisible());
        EXPECT_EQ(qvtest::Child<QLabel>(f, QStringLiteral("lbpProcStatus"))->text(), qvui::Text(2030));
        qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmULProc"), lang);
        qvtest::ClickEnabled(f, QStringLiteral("cmdBtn"));
        EXPECT_FALSE(f.isVisible());
        // The remote path is sent with backslashes, and the test server keeps them in the name
        // below its home folder, so the expected name has them too.
        EXPECT_TRUE(QFile::exists(ftpHome_ + QStringLiteral("/\\shopftp\\jade\\ulresvdata.txt")));
    }
}

TEST_F(InetForms, TheChangeUploadRunsWhenShownAndCloses)
{
    inettest::FtpServer ftp(ftpHome_, QStringLiteral("shopftp"), QStringLiteral("ftp-secret"));
    inettest::HttpScript::Reply slowLogin{"CHECKOK"};
    slowLogin.delayMs = 1300; // long enough for a tick and a picture
    http.On(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp"), slowLogin);
    http.On("/crm/asp/restaurant/pcinterface/syncresv.asp", "PROCESS_COMPLETE");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // A successful round marks the booking as uploaded, so the flag is taken back to give the
        // next language a change to send.
        Exec("UPDATE P_Reservation SET ChangeUploaded=0 WHERE booking_id=200");
        frmInetUlResv f;
        f.account = Account(ftp.Port());
        // Batches 50, 51 and 52 keep the rounds apart in Internet_log, where each must leave
        // exactly one row.
        f.SyncBatchNumber = 50 + lang;
        // Fires at 1150 ms, after the first one-second tick and before the login answer due at
        // 1300 ms, so the picture shows a running upload. It has to be started before exec()
        // blocks, and with f as its context it cannot fire once the dialog is gone.
        QTimer::singleShot(1150, &f, [&f, lang] { qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmInetUlResv"), lang); });
        f.exec();
        // The seconds were counted while the login was awaited.
        EXPECT_NE(qvtest::Child<QLabel>(f, QStringLiteral("lblSeconds"))->text(), QStringLiteral("0"));
        EXPECT_TRUE(f.bUploadSuccess);
        EXPECT_FALSE(f.CancelForm());
        EXPECT_NE(One("SELECT ChangeUploaded FROM P_Reservation WHERE booking_id=200").toInt(), 0);
        EXPECT_EQ(One("SELECT COUNT(*) FROM Internet_log WHERE BatchNumber=?", {50 + lang}).toInt(), 1);
    }
}

TEST_F(InetForms, CancelStopsTheChangeUpload)
{
    inettest::HttpScript::Reply slowLogin{"CHECKOK"};
    // The answer takes 3000 ms and Cancel is clicked at 300 ms, so the dialog is surely still
    // waiting for the login.
    slowLogin.delayMs = 3000;
    http.On(QStringLiteral("/crm/asp/vxl/pcinterface/checklogin.asp"), slowLogin);
    frmInetUlResv f;
    f.account = Account(0);
    QTimer::singleShot(300, &f, [&f] { f.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
    f.exec();
    EXPECT_TRUE(f.CancelForm());
    EXPECT_FALSE(f.bUploadSuccess);
    // A cancel by the user is no failure: it brings no message and leaves no row in the log.
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(One("SELECT COUNT(*) FROM Internet_log").toInt(), 0);
}

TEST_F(InetForms, TheDownloadRunsWhenShownAndCloses)
{
    // One booking between the IBOOK marks, its fields separated by "!~@" and its line ended by CR
    // LF. The first field, 9100, is the number later looked up as ibooking_id.
    inettest::HttpScript::Reply reply{
        "<IBOOK>\r\n9100!~@0!~@20260320!~@1930!~@2!~@!~@A!~@!~@57!~@Web Guest!~@g@example.com!~@Ms!~@555!~@I!~@2!~@N!~@N!~@\r\n"
        "</IBOOK>\r\n"};
    reply.delayMs = 1300;
    http.On(QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp"), reply);
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Removed so that the same reply counts as a new booking in every round; bNewDownloadRec
        // is expected to be true each time.
        Exec("DELETE FROM P_Reservation WHERE ibooking_id=9100");
        user.shown.clear();
        frmInetDlResv f;
        f.account = Account(0);
        f.SyncBatchNumber = 60;
        QTimer::singleShot(1150, &f, [&f, lang] { qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmInetDlResv"), lang); });
        f.exec();
        EXPECT_TRUE(f.bDownloadSuccess);
        EXPECT_TRUE(f.bNewDownloadRec);
        EXPECT_EQ(One("SELECT download_batch_number FROM P_Reservation WHERE ibooking_id=9100").toInt(), 60);
        EXPECT_EQ(user.shown.size(), 1u); // the summary
    }
}

// A user who reads the summary of a finished download for longer than the time limit.
class SlowReader : public qvtest::ScriptedInteraction {
public:
    // Holds up the first message for 4.5 seconds, then lets the base class record and answer it.
    // Events are processed during the wait, so a timer of the dialog that is still running gets
    // its chance to fire; a plain sleep would keep it from doing so.
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        // Only the first message is delayed. A second one would pass straight through and show up
        // in the count of messages.
        if (!waited_) {
            waited_ = true;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 4500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
    }

private:
    bool waited_ = false;
};

TEST_F(InetForms, ASummaryLeftOpenPastTheTimeLimitIsNotFollowedByATimeOut)
{
    http.On(
        QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp"),
        inettest::HttpScript::Reply{"<IBOOK>\r\n9100!~@0!~@20260320!~@1930!~@2!~@!~@A!~@!~@57!~@Web Guest!~@g@example.com!~@Ms!~@"
                                    "555!~@I!~@2!~@N!~@N!~@\r\n</IBOOK>\r\n"});
    SlowReader reader;
    qv::SetUserInteraction(&reader);
    frmInetDlResv f;
    f.account = Account(0);
    // The wait of 4.5 seconds in SlowReader has to stay longer than this limit of 3 seconds, or
    // the test would pass without trying anything.
    f.account->timeoutSec = 1; // the dialog gives up on a hung request after 3 seconds
    f.SyncBatchNumber = 61;
    f.exec();
    // Put back before the checks, since reader is a local object and must not stay registered
    // after the test returns.
    qv::SetUserInteraction(&user);
    EXPECT_TRUE(f.bDownloadSuccess);
    ASSERT_EQ(reader.shown.size(), 1u); // the summary, and no time-out after it
    EXPECT_FALSE(reader.shown[0].message.contains(bas_common::GetLangText(636)));
    EXPECT_EQ(One("SELECT download_batch_number FROM P_Reservation WHERE ibooking_id=9100").toInt(), 61);
}

TEST_F(InetForms, TheSyncDialogRunsBothDirectionsUnderOneBatch)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmInetSync f;
        std::vector<long> calls;
        bool uploadRange = false;
        // The three steps are replaced by lambdas, so no server is needed and the test sees just
        // what the dialog passes on. Both directions must receive the number 70 given here.
        f.logic.getBatch = [] { return 70L; };
        f.logic.upload = [&](long batch, bool range, const QDate&, const QDate&) {
            calls.push_back(batch);
            uploadRange = range;
            return true;
        };
        f.logic.download = [&](long batch, bool, const QDate&, bool& fresh) {
            calls.push_back(batch);
            // The result comes back through the reference; the dialog has to carry it over into
            // bNewDownloadRec.
            fresh = true;
            return true;
        };
        f.show();
        auto* date = qvtest::Child<QDateEdit>(f, QStringLiteral("dtpUploadFrom"));
        EXPECT_FALSE(date->isEnabled());
        // Choosing this option unlocks the start date and makes the dialog pass range as true to
        // the upload.
        qvtest::Child<QRadioButton>(f, QStringLiteral("optUpload1"))->click();
        EXPECT_TRUE(date->isEnabled());
        qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmInetSync"), lang);
        qvtest::ClickEnabled(f, QStringLiteral("cmdBtn"));
        EXPECT_FALSE(f.CancelForm());
        EXPECT_TRUE(f.bNewDownloadRec);
        EXPECT_TRUE(uploadRange);
        // One entry from the upload and one from the download, both with the batch number of this
        // run.
        EXPECT_EQ(calls, (std::vector<long>{70, 70}));
    }
    // This dialog keeps its own logic, as Cancel has to end it without starting either direction.
    frmInetSync cancelled;
    cancelled.show();
    qvtest::ClickEnabled(cancelled, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(cancelled.CancelForm());
}

} // namespace
