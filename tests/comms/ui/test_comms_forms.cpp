// The mail screens on the offscreen platform, driven through their buttons against an SMTP
// server the test starts on 127.0.0.1, with a screenshot per language.
#include "../MailFixture.h"
#include "../SmtpSink.h"

#include "comms/CommsHooks.h"
#include "comms/MailSettings.h"
#include "comms/MailTemplates.h"
#include "comms/ui/RegisterScreens.h"
#include "comms/ui/frmEditMail.h"
#include "comms/ui/frmMailCust.h"
#include "comms/ui/frmMailTemplate.h"
#include "comms/ui/frmPickTemplateTag.h"
#include "comms/ui/frmSendMail.h"
#include "core/Screens.h"
#include "customers/CustomersHooks.h"
#include "reservations/ReservationsHooks.h"
#include "settings/ui/MailSettingsTab.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace qv::comms;

namespace {

// Indexed by gLangIndex, so the order must match the program's language numbers. The loops below
// run to 3, the number of entries.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Tests start as super user with the settings dialog replaced by a stub. Those that check rights
// log in as an ordinary employee first, and those that send point the stored mail settings at a
// local server with UseSink.
class CommsForms : public mailtest::MailFixture {
protected:
    void SetUp() override
    {
        MailFixture::SetUp();
        qv::g().gIsSuperUser = true;
        // The settings dialog would open modally on its own: the tests answer for it.
        settingsOpened = 0;
        // Returning false stands for a dialog closed without a change. The stub captures this
        // fixture, so it must not outlive it; TearDown takes it out again.
        hooks().ShowSystemSettings.Install([this](int tab) {
            EXPECT_EQ(tab, 3);
            ++settingsOpened;
            return false;
        });
    }
    void TearDown() override
    {
        // The hooks are global. Left in place, the stub would point to a destroyed fixture when
        // the next test called it.
        hooks() = CommsHooks();
        MailFixture::TearDown();
    }
    // A session of employee 5 in login group 4, which holds no right that a test does not grant.
    void LogIn(bool superUser)
    {
        // A super user is stored as -1, not 1. The group, session and employee numbers in these
        // rows must match the globals set below, since rights are looked up through them. The row
        // ids are fixed, so a test calls this once, outside its language loop.
        Exec("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (4,'Hosts',4,?)", {superUser ? -1 : 0});
        Exec("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) "
             "VALUES (7,5,'2026-03-10 08:00:00','WS1','A')");
        auto& s = qv::g();
        s.gLoginEmployeeId = 5;
        s.gSessionId = 7;
        s.gLoginGroupId = 4;
        s.gIsSuperUser = superUser;
    }
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        // A wrong name is recorded as a failure and null is returned. A fatal assertion is not
        // possible here, because GoogleTest allows those only in functions that return void.
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        // Qt ignores click() on a disabled button, so without this check a test would go on as if
        // the button had been pressed. A fatal failure here leaves this helper only, not the test
        // that called it.
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // Pending layout and paint events are handled first, so the picture shows the form as it
        // now stands. The name joins form and language: frmSendMail with language 1 becomes
        // frmSendMail-zh-Hant.png.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    void UseSink(int port, const QString& bcc = QString())
    {
        MailSettings s;
        s.smtpHost = QStringLiteral("127.0.0.1");
        s.smtpPort = port;
        s.tls = TlsMode::None;
        s.from = QStringLiteral("desk@jade.example");
        s.bcc = bcc;
        // The screens load their own settings, so the port reaches them through the store and this
        // has to run before a form is opened.
        s.Save();
    }
    int settingsOpened = 0;
};

TEST_F(CommsForms, TheEditorInsertsATagRestoresADefaultAndSavesTheFour)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmMailTemplate f;
        f.show();
        EXPECT_FALSE(f.Tabs()->isTabEnabled(1)); // denials: switched off
        // No web service set up: the editor says the home page tag stays empty.
        auto* noService = Child<QLabel>(f, QStringLiteral("lbpNoService"));
        EXPECT_TRUE(noService->isVisible());
        EXPECT_EQ(noService->text(), qvui::Text(47017));
        auto* body = Child<QPlainTextEdit>(f, QStringLiteral("txtConfirmBody"));
        // setPlainText leaves the cursor at the start and the tag goes in at the cursor. Without
        // the move to the end the result would be the tag followed by Hello.
        body->setPlainText(QStringLiteral("Hello "));
        body->moveCursor(QTextCursor::End);
        {
            // The picker is modal, so Press does not return until it has closed. The script has to
            // be in place beforehand to work its buttons, and the block ends it before other
            // dialogs can open.
            qvtest::DialogScript script;
            script.On<frmPickTemplateTag>([](frmPickTemplateTag& p) {
                auto* list = p.findChild<QListWidget*>(QStringLiteral("lstTag"));
                p.findChild<QPushButton*>(QStringLiteral("cmdPick"))->click(); // nothing chosen: stays
                ASSERT_TRUE(p.isVisible());
                // Row 4 of the list is the customer tag, as the body text checked below shows.
                list->setCurrentRow(4);
                p.findChild<QPushButton*>(QStringLiteral("cmdPick"))->click();
            });
            Press(f, QStringLiteral("cmdInsertTag_0"));
        }
        EXPECT_EQ(body->toPlainText(), QStringLiteral("Hello <CUSTOMER>"));
        // The number at the end of a button's name is the index of its tab: 0 is the confirmation,
        // 2 the cancellation and 3 the reminder.
        f.Tabs()->setCurrentIndex(3);
        Child<QLineEdit>(f, QStringLiteral("txtRemindSubject"))->setText(QStringLiteral("x"));
        Press(f, QStringLiteral("cmdRestoreDefault_3"));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtRemindSubject"))->text(), DefaultTemplate(kRemind).subject);
        Shot(f, "frmMailTemplate", lang);

        // A blank subject is named and nothing is written.
        Child<QLineEdit>(f, QStringLiteral("txtCancelSubject"))->setText(QStringLiteral("  "));
        // Earlier messages are cleared so that Said() can be satisfied by this press alone.
        user.shown.clear();
        Press(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(Said(315));
        EXPECT_TRUE(f.isVisible());
        // The form stood on tab 3 when OK was pressed. It must turn to tab 2, where the blank
        // subject is, so that the user sees which field is meant.
        EXPECT_EQ(f.Tabs()->currentIndex(), 2);
        Child<QLineEdit>(f, QStringLiteral("txtCancelSubject"))->setText(QStringLiteral("Cancelled: <RESERVATION DATE>"));
        Press(f, QStringLiteral("cmdOk"));
        // CancelForm is false after a save; closing the view without one leaves it true, as the
        // test of the view below checks.
        EXPECT_FALSE(f.CancelForm());
        const auto stored = *LoadTemplates();
        EXPECT_EQ(stored.at(kConfirm).body, QStringLiteral("Hello <CUSTOMER>"));
        // The reminder subject was overwritten with x before the default was restored, so equality
        // here shows that the restored text was saved and not the typed one.
        EXPECT_EQ(stored.at(kRemind), DefaultTemplate(kRemind));
        EXPECT_EQ(stored.at(kCancel).subject, QStringLiteral("Cancelled: <RESERVATION DATE>"));
    }
}

TEST_F(CommsForms, WithTheServiceSetUpTheEditorSaysNothingOfIt)
{
    // The test supplies both the service address in sysinfo and the login id in the globals before
    // the editor opens.
    Exec("UPDATE sysinfo SET paravalue='https://book.example.net' WHERE paratype='INET' AND paraname='SERVICE_URL'");
    qv::g().gInetLoginId = QStringLiteral("jade");
    frmMailTemplate f;
    f.show();
    EXPECT_FALSE(Child<QLabel>(f, QStringLiteral("lbpNoService"))->isVisible());
}

TEST_F(CommsForms, AnEditorThatCouldNotReadTheTemplatesLeavesTheDenialAsStored)
{
    const MailText denial = LoadTemplates()->at(kDeny);
    // With an empty denial the comparison at the end would hold even if the editor had overwritten
    // it with nothing.
    ASSERT_FALSE(denial.subject.isEmpty());
    // The table cannot be read while the editor opens (another workstation holds it, say).
    Exec("ALTER TABLE template RENAME TO template_away");
    // The templates are read in the constructor, so the table has to be away at this point. It is
    // renamed back before show() because the save further down needs it.
    frmMailTemplate f;
    Exec("ALTER TABLE template_away RENAME TO template");
    f.show();
    // The open tabs start empty; the user writes them anew and saves.
    for (int tab : {0, 2, 3}) {
        f.Tabs()->setCurrentIndex(tab);
        Press(f, QStringLiteral("cmdRestoreDefault_%1").arg(tab));
    }
    Press(f, QStringLiteral("cmdOk"));
    EXPECT_FALSE(f.CancelForm());
    const auto stored = *LoadTemplates();
    EXPECT_EQ(stored.at(kDeny), denial);
    EXPECT_EQ(stored.at(kRemind), DefaultTemplate(kRemind));
}

TEST_F(CommsForms, TheViewShowsTheBookingsMailAndFollowsAnEditedTemplate)
{
    MailSettings s;
    s.bcc = QStringLiteral("office@jade.example");
    s.Save();
    LogIn(true);
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmEditMail f;
        // Kind and booking are set before show(), because the constructor cannot know them and the
        // form fills itself when it is shown.
        f.MailType = 7;
        f.Id = 102;
        f.show();
        EXPECT_EQ(f.windowTitle(), bas_common::GetLangText(4177));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txteMail"))->text(), QStringLiteral("ann@example.org"));
        // The copy from the mail settings comes first, then the booking's own.
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txteMailcc"))->text(), QStringLiteral("office@jade.example,boss@example.com"));
        EXPECT_TRUE(Child<QPlainTextEdit>(f, QStringLiteral("txtMailBody"))->toPlainText().contains(QStringLiteral("Ann, Lee")));
        for (const auto& [name, id] : {std::pair{"lbpTo", 431L}, std::pair{"lbpeMailcc", 432L}, std::pair{"lbpSubject", 434L}})
            EXPECT_EQ(Child<QLabel>(f, QString::fromLatin1(name))->text(), bas_common::GetLangText(id));
        Shot(f, "frmEditMail", lang);
        {
            // The handler edits the cancellation subject, the template that kind 7 uses for
            // booking 102. After OK the open view must rebuild its text: Off: <CUSTOMER> becomes
            // Off: Ann, Lee.
            qvtest::DialogScript script;
            script.On<frmMailTemplate>([](frmMailTemplate& e) {
                e.findChild<QLineEdit*>(QStringLiteral("txtCancelSubject"))->setText(QStringLiteral("Off: <CUSTOMER>"));
                e.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            Press(f, QStringLiteral("cmdMailTemplate"));
        }
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtMailSubject"))->text(), QStringLiteral("Off: Ann, Lee"));
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_TRUE(f.CancelForm());
    }
}

// The view's template button opens the editor of the mails every guest receives: it asks the
// right the main menu's template entry asks, and another person who has it may log in.
TEST_F(CommsForms, TheViewsTemplateButtonAsksTheTemplateRight)
{
    LogIn(false);
    frmEditMail f;
    f.MailType = 7;
    f.Id = 102;
    f.show();
    bool opened = false;
    const auto pressAndSee = [&] {
        // The timer is set before the press because a modal editor blocks Press. It fires inside
        // the editor's own event loop, notes that the editor is there and closes it, which lets
        // Press return.
        opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* editor = qobject_cast<frmMailTemplate*>(QApplication::activeModalWidget())) {
                opened = true;
                editor->close();
            }
        });
        Press(f, QStringLiteral("cmdMailTemplate"));
        // If no editor opened, the timer is still pending. Running it now finds no modal widget
        // and leaves opened false; otherwise it would fire during the next press.
        QApplication::processEvents();
    };
    user.shown.clear();
    pressAndSee();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Said(3582));
    // The view stays open while the right is granted, so the second press shows that rights are
    // asked at each press and not once on opening. IsAllowModify 0 is enough for this entry.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) "
         "SELECT 1,4,id,0 FROM P_FunctionCode WHERE SysMenuCode='REMAILTMPL'");
    pressAndSee();
    EXPECT_TRUE(opened);
}

TEST_F(CommsForms, ACustomerGetsAFreeTextMail)
{
    mailtest::SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    UseSink(sink.Port(), QStringLiteral("office@jade.example"));
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmMailCust f;
        f.SendToName = QStringLiteral("Mr. Tom");
        f.SendToEmail = QStringLiteral("tom@example.com");
        f.show();
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblSentTo")), QStringLiteral("Mr. Tom<tom@example.com>"));
        auto* cc = Child<QLineEdit>(f, QStringLiteral("txteMailcc"));
        EXPECT_EQ(cc->text(), QStringLiteral("office@jade.example"));
        // Blank subject: named, nothing sent.
        user.shown.clear();
        Press(f, QStringLiteral("cmdSend"));
        // Text 434 is also the caption of the subject field in the mail view, so the message names
        // the field that is blank.
        EXPECT_TRUE(Said(434));
        Child<QLineEdit>(f, QStringLiteral("txtSubject"))->setText(QStringLiteral("Your table"));
        Child<QPlainTextEdit>(f, QStringLiteral("txtBody"))->setPlainText(QStringLiteral("See you tonight"));
        cc->setText(QStringLiteral("chef@jade.example"));
        Press(f, QStringLiteral("cmdSend"));
        // Sending runs in a worker. The status list and the received mails are read after it has
        // ended.
        f.Worker().Wait();
        EXPECT_GT(Child<QListWidget>(f, QStringLiteral("lstStatus"))->count(), 0);
        Shot(f, "frmMailCust", lang);
        // No login holds the "EMAIL" right here: the settings stay shut, sending goes on.
        EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdMailSettings"))->isEnabled());
    }
    const auto got = sink.Received();
    // One mail per language. The presses with a blank subject must not have added any.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0][QStringLiteral("rcpt")].toVariant().toStringList(),
              (QStringList{QStringLiteral("tom@example.com"), QStringLiteral("chef@jade.example")}));
    EXPECT_EQ(MailSettings::Load().bcc, QStringLiteral("office@jade.example"));
}

TEST_F(CommsForms, NotificationsOfARangeGoOutAndStampTheirBookings)
{
    mailtest::SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    UseSink(sink.Port());
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The stamps of the round before are cleared, so the three counted below come from this
        // round.
        Exec("UPDATE P_Reservation SET last_notification_send_date = NULL");
        frmSendMail f;
        f.SendMailType = 1;
        f.ApptDate = QDate(2026, 3, 1);
        f.show();
        QTableWidget* grid = f.Grid();
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(f.windowTitle(), bas_common::GetLangText(656));
        // One booking's mail: the refusal shows the refusal template.
        grid->setCurrentCell(0, 2);
        {
            qvtest::DialogScript script;
            script.On<frmEditMail>([](frmEditMail& v) {
                EXPECT_EQ(v.windowTitle(), bas_common::GetLangText(4176));
                v.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            });
            Press(f, QStringLiteral("cmdViewMail"));
        }
        Press(f, QStringLiteral("cmdSend"));
        f.Worker().Wait();
        EXPECT_TRUE(One(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE last_notification_send_date IS NOT NULL")).toInt() == 3);
        // The caption begins with a blank and the number of mails, followed by the text in the
        // screen's language.
        EXPECT_TRUE(qvtest::Caption(f, QStringLiteral("lblTime")).startsWith(QStringLiteral(" 3") + bas_common::GetLangText(48001)));
        EXPECT_FALSE(grid->item(0, 1)->text().isEmpty()); // the new stamp shows
        Shot(f, "frmSendMail", lang);
        Press(f, QStringLiteral("cmdExit"));
    }
    // Three languages with three bookings each. The sink lives through all rounds, so the mails
    // add up.
    EXPECT_EQ(sink.Received().size(), 9u);
}

TEST_F(CommsForms, HighlightedOnlySendsTheHighlightedRowsNeverTheWholeList)
{
    mailtest::SmtpSink sink(dir.path());
    ASSERT_GT(sink.Port(), 0);
    UseSink(sink.Port());
    struct Case {
        bool clickBelowRows; // a click on the grid's empty space leaves no row highlighted
        int from, to;        // the rows highlighted, from the current row to the end of the block
        std::vector<long> expected;
    };
    // The list runs latest day first, earliest time first: 103, 102, 101.
    const Case cases[] = {
        {false, 2, 1, {101, 102}},
        {true, 1, 1, {102}},
    };
    // The sink outlives the cases, so its total grows: 2 after the first case, 3 after the second.
    size_t received = 0;
    for (const Case& c : cases) {
        Exec("UPDATE P_Reservation SET last_notification_send_date = NULL");
        frmSendMail f;
        f.SendMailType = 1;
        f.ApptDate = QDate(2026, 3, 1);
        f.show();
        QTableWidget* grid = f.Grid();
        ASSERT_EQ(grid->rowCount(), 3);
        Child<QCheckBox>(f, QStringLiteral("ckInclude"))->setChecked(true);
        // The current cell is set first and the block is added to it. In the first case the
        // current row is 2 and the block reaches up to row 1, so min and max turn 2 and 1 into top
        // 1 and bottom 2, which are bookings 102 and 101.
        grid->setCurrentCell(c.from, 2);
        grid->setRangeSelected(
            QTableWidgetSelectionRange(std::min(c.from, c.to), 0, std::max(c.from, c.to), grid->columnCount() - 1), true);
        if (c.clickBelowRows) {
            // Five pixels above the lower edge of the viewport, beneath the last row. The next
            // line makes sure that no cell lies there.
            const QPoint below(20, grid->viewport()->height() - 5);
            ASSERT_FALSE(grid->indexAt(below).isValid());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below);
            // The click removes the highlight but row 1 stays the current one. With nothing
            // highlighted, the send falls back to that row, booking 102, and not to all three.
            ASSERT_TRUE(grid->selectedRanges().isEmpty());
        }
        Press(f, QStringLiteral("cmdSend"));
        f.Worker().Wait();
        // Collected in ascending id order, which is why the expected lists are written that way
        // and not in the order of the grid.
        std::vector<long> stamped;
        for (long id : {101L, 102L, 103L})
            if (!One(QStringLiteral("SELECT last_notification_send_date FROM P_Reservation WHERE booking_id = ?"), {id})
                     .isNothing())
                stamped.push_back(id);
        EXPECT_EQ(stamped, c.expected) << c.clickBelowRows;
        received += c.expected.size();
        EXPECT_EQ(sink.Received().size(), received);
        Press(f, QStringLiteral("cmdExit"));
    }
}

// The language database's connection, noting every use from a thread other than the screens'.
class ThreadNotingConnection : public qv::IConnection {
public:
    // Takes over the real connection and passes every call on to it. The three methods that run
    // SQL note their thread first; the others pass straight through.
    explicit ThreadNotingConnection(std::unique_ptr<qv::IConnection> inner) : inner_(std::move(inner)) {}
    bool IsOpen() const override { return inner_->IsOpen(); }
    void Close() override { inner_->Close(); }
    QString Path() const override { return inner_->Path(); }
    const qv::ISqlDialect& Dialect() const override { return inner_->Dialect(); }
    qv::Recordset Query(const QString& sql, const qv::Params& params) override
    {
        Note();
        return inner_->Query(sql, params);
    }
    int64_t Execute(const QString& sql, const qv::Params& params) override
    {
        Note();
        return inner_->Execute(sql, params);
    }
    void ExecuteScript(const QString& sql) override
    {
        Note();
        inner_->ExecuteScript(sql);
    }
    int64_t LastInsertId() override { return inner_->LastInsertId(); }
    // Public so that the test can take the real connection back out when it has finished.
    std::unique_ptr<qv::IConnection> inner_;
    // Atomic because the increments come from other threads while the test's thread reads the
    // value.
    std::atomic<int> otherThread{0};

private:
    void Note()
    {
        // The application object's thread is the one the screens run on.
        if (QThread::currentThread() != qApp->thread()) ++otherThread;
    }
};

TEST_F(CommsForms, AMailRunReadsNoLanguageTextOffTheScreensThread)
{
    // gLangConn owns the wrapper after the reset below; this plain pointer is kept to read the
    // counter and to reach inner_, and is valid until the last line of the test.
    auto* noting = new ThreadNotingConnection(std::move(qv::g().gLangConn));
    qv::g().gLangConn.reset(noting);
    // Fetched here on the screens' thread, so this read does not count.
    const QString noServer = bas_common::GetLangText(509);
    MailSettings s; // no server: the run fails before a byte is sent
    s.from = QStringLiteral("desk@jade.example");
    QStringList failures;
    comms_ui::MailWorker worker;
    QObject::connect(&worker, &comms_ui::MailWorker::SendFailed, [&](const QString& why) { failures << why; });
    // This runs on the worker's thread. Connect fails for want of a server and Send is then tried
    // without a connection, so both paths that report a failure are taken.
    worker.Start(s, [](MailSender& sender, const std::atomic<bool>&) {
        if (!sender.Connect()) sender.Send(MailMessage{QStringLiteral("ann@example.org"), {}, {}, {}, {}});
    });
    worker.Wait();
    // The run still says why, in the screen's language.
    EXPECT_EQ(failures, (QStringList{noServer, noServer}));
    EXPECT_EQ(noting->otherThread.load(), 0);
    // The assignment takes the real connection out of the wrapper before it deletes the wrapper,
    // so the connection survives. The counter has to be read before this line, since noting points
    // to nothing afterwards.
    qv::g().gLangConn = std::move(noting->inner_);
}

TEST_F(CommsForms, TheMailTabChecksAndKeepsTheAccount)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        settings_ui::MailSettingsTab page;
        page.resize(900, 520);
        page.Load();
        page.show();
        auto* login = Child<QCheckBox>(page, QStringLiteral("ckLogin"));
        auto* pop = Child<QCheckBox>(page, QStringLiteral("ckPopLogin"));
        // Set explicitly, because from the second round on the page loads the login that the round
        // before saved.
        login->setChecked(false);
        pop->setChecked(false);
        EXPECT_FALSE(qvtest::Shows(page, QStringLiteral("fraLogin")));
        // Either kind of login needs a name and password, so the login frame follows both boxes,
        // while the POP server field follows this one alone.
        pop->setChecked(true);
        EXPECT_TRUE(qvtest::Shows(page, QStringLiteral("fraLogin")));
        EXPECT_TRUE(qvtest::Shows(page, QStringLiteral("txtPopServer")));
        pop->setChecked(false);
        login->setChecked(true);
        EXPECT_FALSE(qvtest::Shows(page, QStringLiteral("txtPopServer")));
        Child<QLineEdit>(page, QStringLiteral("txtServer"))->setText(QStringLiteral(" mail.jade.example "));
        Child<QLineEdit>(page, QStringLiteral("txtFrom"))->setText(QStringLiteral("desk@jade.example"));
        // The trailing comma leaves an empty address at the end of the list, which Check must
        // refuse with text 2084.
        Child<QLineEdit>(page, QStringLiteral("txtBcc"))->setText(QStringLiteral("a@jade.example,"));
        Child<QLineEdit>(page, QStringLiteral("txtUserName"))->setText(QStringLiteral("desk"));
        // The password differs by round, pw0 to pw2, so the value read back at the end cannot be
        // left over from an earlier one.
        Child<QLineEdit>(page, QStringLiteral("txtPassword"))->setText(QStringLiteral("pw%1").arg(lang));
        Shot(page, "MailSettingsTab", lang);
        user.shown.clear();
        EXPECT_FALSE(page.Check());
        EXPECT_TRUE(Said(2084));
        Child<QLineEdit>(page, QStringLiteral("txtBcc"))->setText(QStringLiteral("a@jade.example"));
        EXPECT_TRUE(page.Check());
        // Check accepts the input and AfterCommit then brings it to the store. The server name
        // loses the blanks around it both in the field and in the kept settings.
        page.AfterCommit();
        EXPECT_EQ(Child<QLineEdit>(page, QStringLiteral("txtServer"))->text(), QStringLiteral("mail.jade.example"));
        const MailSettings kept = MailSettings::Load();
        EXPECT_EQ(kept.smtpHost, QStringLiteral("mail.jade.example"));
        EXPECT_TRUE(kept.smtpLogin);
        EXPECT_EQ(kept.password, QStringLiteral("pw%1").arg(lang));
    }
}

// The mail screens' settings button opens the whole settings dialog: it asks the right the main
// menu's SETTINGS asks, and another person who has it may log in on the spot.
TEST_F(CommsForms, TheMailSettingsButtonAsksTheSettingsRight)
{
    qv::ScreenRegistry registry;
    // Replaces the stub from SetUp with the real hook, so the call below goes through the rights
    // check to the actual dialog.
    comms_ui::RegisterScreens(registry);
    // The other hooks that installs are put back for the tests after this one.
    struct PutBack {
        // A destructor does this so that the hooks are reset even when a fatal assertion leaves
        // the test early. The mail hooks are reset in TearDown.
        ~PutBack()
        {
            qv::reservations::hooks() = qv::reservations::ReservationsHooks();
            qv::customers::hooks() = qv::customers::CustomersHooks();
        }
    } putBack;
    Exec("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (4,'Hosts',4,0)");
    Exec("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) "
         "VALUES (7,5,'2026-03-10 08:00:00','WS1','A')");
    auto& s = qv::g();
    s.gLoginEmployeeId = 5;
    s.gSessionId = 7;
    s.gLoginGroupId = 4;
    s.gIsSuperUser = false;
    bool opened = false;
    const auto pressAndSee = [&] {
        opened = false;
        // Set before the call, since a modal dialog would block it. Any modal widget is closed,
        // but opened becomes true for the settings dialog alone, which is told by its object name.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName() == QLatin1String("frmSystemSettings");
                modal->close();
            }
        });
        hooks().ShowSystemSettings(3);
        // Lets the timer run when no dialog opened, so it cannot fire in the next attempt.
        QApplication::processEvents();
    };
    user.shown.clear();
    pressAndSee();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Said(3582));
    // Grants the group the SETTINGS entry while the session goes on, so the same call that was
    // refused must now open the dialog.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) "
         "SELECT 1,4,id,0 FROM P_FunctionCode WHERE SysMenuCode='SETTINGS'");
    pressAndSee();
    EXPECT_TRUE(opened);
}

} // namespace
