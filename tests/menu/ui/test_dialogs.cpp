// The main menu's small dialogs on the offscreen platform: workstation name, database
// location, broadcast messages, about box and tips.
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Startup.h"
#include "core/ui/TouchUi.h"
#include "menu/Broadcast.h"
#include "menu/DbLocationLogic.h"
#include "menu/MenuHooks.h"
#include "menu/ui/DbLocation.h"
#include "menu/ui/frmAbout.h"
#include "menu/ui/frmDBLocation.h"
#include "menu/ui/frmEnterWorkstation.h"
#include "menu/ui/frmMntMessage.h"
#include "menu/ui/frmShowMessage.h"
#include "menu/ui/frmTips.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

using Script = qvtest::DialogScript;

// The lookup goes by object name and by class W, so a widget of another class under the right name
// counts as missing. A miss is recorded as a non-fatal failure and null is returned, which is why
// Click adds a fatal check of its own before it uses the pointer.
template <class W = QAbstractButton>
W* Child(QWidget& form, const char* name)
{
    auto* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// QAbstractButton::click() does nothing on a disabled button, so without the enabled check a
// blocked button would pass unnoticed here and show up later as a puzzling result. The ASSERT
// macros leave only this helper; the calling test runs on.
void Click(QWidget& form, const char* name)
{
    auto* b = Child(form, name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
}

// Asks for QWidget rather than a button, so the same helper serves edits, grids and buttons. Qt
// also reports a child as disabled when one of its parents is, so the answer is what a user could
// really operate.
bool Enabled(QWidget& form, const char* name) { return Child<QWidget>(form, name)->isEnabled(); }

// Gives each test freshly opened databases and removes whatever the test installed in shared
// places. The messages that Shown looks through are recorded by the base fixture's scripted user.
class DialogTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    void TearDown() override
    {
        // The file chooser, the menu hooks and the URL opener outlive a single test, while the
        // lambdas installed in them capture that test's locals by reference. They have to go here,
        // or a later test could call into a dead stack frame.
        frmDBLocation::SetFileChooser(nullptr);
        menu::hooks() = menu::MenuHooks();
        frmAbout::SetUrlOpener(nullptr);
        QvTest::TearDown();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // The table name is joined into the SQL text because an identifier cannot be a bound
    // parameter. Pass fixed table names only.
    long Count(const QString& table)
    {
        return static_cast<long>(qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0].toInt());
    }
    // Looks for the language text inside each recorded message, so extra words around it do not
    // matter. The list grows during a test: to prove that a message came from one particular step,
    // clear user.shown before that step.
    bool Shown(long n) const
    {
        for (const auto& m : user.shown)
            if (m.message.contains(bas_common::GetLangText(n))) return true;
        return false;
    }
};

// ---- workstation name ----

TEST_F(DialogTest, WorkstationNameDropsBlanksAndSavesUpperCase)
{
    frmEnterWorkstation f;
    f.show();
    EXPECT_EQ(f.windowTitle(), qvui::Text(3313));
    // Sent as single key presses, so the blank meets the box's own input handling, as it would
    // from a keyboard. The box then holds "frontdesk" still in lower case; the capitals appear
    // only in the stored name.
    QTest::keyClicks(f.txtWorkstationName(), QStringLiteral("front desk"));
    EXPECT_EQ(f.txtWorkstationName()->text(), QStringLiteral("frontdesk"));
    Click(f, "cmdOk");
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.CancelForm());
    EXPECT_EQ(qv::g().gWorkstationName, QStringLiteral("FRONTDESK"));
    EXPECT_EQ(Count(QStringLiteral("S_Workstation")), 1);
}

// A name longer than the column takes would push the main menu's status column over the tiles.
TEST_F(DialogTest, WorkstationNameStopsAtTheLengthItsColumnTakes)
{
    frmEnterWorkstation f;
    f.show();
    // "Workstation" has 11 letters, so four of them make 44 characters, well over the limit. The
    // box must stop taking keys by itself, before OK is pressed.
    QTest::keyClicks(f.txtWorkstationName(), QStringLiteral("Workstation").repeated(4));
    EXPECT_EQ(f.txtWorkstationName()->text().size(), CommonRoutines::kWorkstationNameMax);
    Click(f, "cmdOk");
    EXPECT_FALSE(f.CancelForm());
    // The literal 30 is deliberate beside the constant above: together they tie
    // kWorkstationNameMax to 30. The expected name is two whole words and eight letters of the
    // third, WORKSTATIONWORKSTATIONWORKSTAT.
    EXPECT_EQ(qv::g().gWorkstationName, QStringLiteral("Workstation").repeated(4).toUpper().left(30));
    EXPECT_EQ(Count(QStringLiteral("S_Workstation")), 1);
}

TEST_F(DialogTest, WorkstationNameTakenKeepsTheDialogOpen)
{
    // The stored name is in capitals and the typed one below is not, so the clash is found only if
    // the comparison uses the upper-case form in which names are saved.
    Exec(QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES ('BAR',1)"));
    frmEnterWorkstation f;
    f.show();
    f.txtWorkstationName()->setText(QStringLiteral("bar"));
    Click(f, "cmdOk");
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Shown(4249));
    Click(f, "cmdCancel");
    EXPECT_TRUE(f.CancelForm());
    // The global name is still empty after the refusal and the cancel, so the taken name was not
    // put in place before the check.
    EXPECT_TRUE(qv::g().gWorkstationName.isEmpty());
}

// ---- database location ----

TEST_F(DialogTest, FileDialogClosedWithoutFileCancelsTheWholeDialog)
{
    // Only the address is kept, to tell later whether the connection object was exchanged.
    auto* before = qv::g().gConn.get();
    std::vector<bool> refreshed;
    // A vector rather than a flag: comparing it with {false} proves both that the hook ran exactly
    // once and that it was told no switch took place.
    menu::hooks().AfterDbLocation.Install([&](bool switched) { refreshed.push_back(switched); });
    QString askedFolder;
    // An empty string is how the chooser reports that the file dialog was closed without a file.
    frmDBLocation::SetFileChooser([&](QWidget*, const QString& folder) {
        askedFolder = folder;
        return QString();
    });
    Script script;
    // The step has to be registered before ShowDBLocation, which does not return while the dialog
    // is open. It presses nothing but Browse, so the dialog has to end itself once the chooser
    // gives back no file.
    script.On<frmDBLocation>([](frmDBLocation& f) { Click(f, "cmdBrowse"); });
    EXPECT_FALSE(menu_ui::ShowDBLocation(QStringLiteral("/some/folder"), true));
    EXPECT_EQ(askedFolder, QStringLiteral("/some/folder"));
    EXPECT_EQ(qv::g().gConn.get(), before);
    EXPECT_EQ(refreshed, std::vector<bool>{false});
}

TEST_F(DialogTest, MissingFileStaysOpenThenBrowseAndOkSwitch)
{
    // The second database must really exist on disk, because the last OK opens it and the test
    // expects the global connection to change.
    const QString other = CreateMainDbFile(QStringLiteral("Other.mdb"));
    qv::IConnection* before = qv::g().gConn.get();
    int initRuns = 0;
    // Stands in for the system start that follows a switch. It answers true, meaning success, and
    // counts its runs, so the failed first OK can be shown not to have triggered it.
    menu::hooks().InitSystem.Install([&] {
        ++initRuns;
        return true;
    });
    std::vector<bool> refreshed;
    menu::hooks().AfterDbLocation.Install([&](bool switched) { refreshed.push_back(switched); });
    frmDBLocation::SetFileChooser([&](QWidget*, const QString&) { return other; });
    Script script;
    script.On<frmDBLocation>([&](frmDBLocation& f) {
        EXPECT_EQ(f.windowTitle(), qvui::Text(3989));
        // Three stages in one open dialog: a path without a file is refused with message 3937,
        // Browse then replaces that text with the good path, and the second OK accepts it and ends
        // the dialog.
        f.txtDBName()->setText(QStringLiteral("/no/such/file.mdb"));
        Click(f, "OKButton");
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(Shown(3937));
        Click(f, "cmdBrowse");
        EXPECT_EQ(f.txtDBName()->text(), other);
        Click(f, "OKButton");
    });
    EXPECT_TRUE(menu_ui::ShowDBLocation(QString(), false));
    EXPECT_EQ(initRuns, 1);
    EXPECT_NE(qv::g().gConn.get(), before);
    EXPECT_EQ(qv::g().gDbPath, other);
    // One entry only: the refused path did not report to the menu, the successful switch did, with
    // true.
    EXPECT_EQ(refreshed, std::vector<bool>{true});
}

// ---- broadcast messages ----

TEST_F(DialogTest, MessageFormOpensInBrowseModeWithAnEmptyList)
{
    frmMntMessage f;
    f.show();
    auto* grid = Child<QTableWidget>(f, "flex");
    // The grid keeps one row even when there is no message at all. A row count of 1 therefore does
    // not mean that a message exists; the disabled Edit and Delete buttons tell the difference.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(Enabled(f, "cmdNew"));
    EXPECT_FALSE(Enabled(f, "cmdEdit"));
    EXPECT_FALSE(Enabled(f, "cmdDelete"));
    EXPECT_TRUE(Enabled(f, "cmdClose"));
    EXPECT_FALSE(Enabled(f, "txtMessageBody"));
    EXPECT_FALSE(Enabled(f, "cmdSave"));
    EXPECT_EQ(Child<QLabel>(f, "lbpTitle")->text(), qvui::Text(4143));
}

TEST_F(DialogTest, NewMessageSavedThroughTheForm)
{
    frmMntMessage f;
    f.show();
    Click(f, "cmdNew");
    // Edit mode swaps the buttons: Save comes on while Close and the list go off, so the user can
    // neither leave by the button nor move to another message with unsaved text.
    EXPECT_TRUE(Enabled(f, "cmdSave"));
    EXPECT_FALSE(Enabled(f, "cmdClose"));
    EXPECT_FALSE(Enabled(f, "flex"));
    Child<QPlainTextEdit>(f, "txtMessageBody")->setPlainText(QStringLiteral("Inventory count tonight"));
    Child<QDateEdit>(f, "dtpShowDate")->setDate(QDate(2024, 5, 1));
    Child<QTimeEdit>(f, "dtpShowTime")->setTime(QTime(9, 0));
    Child<QDateEdit>(f, "dtpExpireDate")->setDate(QDate(2024, 5, 2));
    Child<QTimeEdit>(f, "dtpExpireTime")->setTime(QTime(18, 30));
    Click(f, "cmdSave");
    EXPECT_TRUE(Shown(3171));
    EXPECT_FALSE(Enabled(f, "cmdSave"));
    EXPECT_TRUE(Enabled(f, "cmdClose"));
    EXPECT_TRUE(Enabled(f, "cmdEdit"));
    auto* grid = Child<QTableWidget>(f, "flex");
    // Still one row, because the new message fills the blank row of the empty list. The check is
    // fatal since the cell is read next.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), Child<QLabel>(f, "lblId")->text());
    // Date and time come from two separate editors and are stored as one value: 2024-05-02 and
    // 18:30 become 2024-05-02 18:30:00, with the seconds at zero.
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("SELECT ExpireDateTime FROM P_Message"))[0].toString(),
              QStringLiteral("2024-05-02 18:30:00"));
}

TEST_F(DialogTest, FailedSaveStaysInEditModeWithTheInput)
{
    qv::g().gRepGroupId = 5; // this site may not write the table: the write is refused
    frmMntMessage f;
    f.show();
    Click(f, "cmdNew");
    Child<QPlainTextEdit>(f, "txtMessageBody")->setPlainText(QStringLiteral("kept"));
    Click(f, "cmdSave");
    // 3171 is the message a successful save shows, as in the test before, so it must not appear
    // here. The form also has to stay in edit mode, since a return to browse mode would suggest
    // that the text had been stored.
    EXPECT_FALSE(Shown(3171));
    EXPECT_TRUE(Enabled(f, "cmdSave"));
    EXPECT_FALSE(Enabled(f, "cmdClose"));
    EXPECT_EQ(Child<QPlainTextEdit>(f, "txtMessageBody")->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(Count(QStringLiteral("P_Message")), 0);
}

// The close box while a message is being typed asks as Cancel does, instead of dropping it.
TEST_F(DialogTest, CloseBoxWhileEditingAsksBeforeTheMessageGoes)
{
    // One row per way out of the question: the answer given, the text in the box, whether the
    // window survives the close, and how many messages are stored afterwards. A yes without text
    // cannot be saved, so it must leave the window open.
    struct Case {
        const char* name;
        int answer;
        QString body;
        bool staysOpen;
        long rows;
    };
    const Case cases[] = {
        {"yes saves and closes", qv::vbYes, QStringLiteral("Staff meeting at 3"), false, 1},
        {"yes with no text keeps the input", qv::vbYes, QString(), true, 0},
        {"no closes without a row", qv::vbNo, QStringLiteral("dropped on purpose"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database and one list of shown messages. Without clearing both, the
        // row saved by the first case would spoil the later counts, and its question would satisfy
        // the later Shown checks.
        Exec(QStringLiteral("DELETE FROM P_Message"));
        user.shown.clear();
        frmMntMessage f;
        f.show();
        Click(f, "cmdNew");
        Child<QPlainTextEdit>(f, "txtMessageBody")->setPlainText(c.body);
        // The answer is queued before close(), because the question is asked while close() is
        // still running.
        user.Answer(c.answer);
        f.close();
        EXPECT_TRUE(Shown(3170));
        EXPECT_EQ(f.isVisible(), c.staysOpen);
        EXPECT_EQ(Count(QStringLiteral("P_Message")), c.rows);
        if (c.staysOpen) {
            EXPECT_TRUE(Enabled(f, "cmdSave"));
            EXPECT_EQ(Child<QPlainTextEdit>(f, "txtMessageBody")->toPlainText(), c.body);
        }
    }
}

TEST_F(DialogTest, HeaderClicksSortTheListAndMarkTheColumn)
{
    // The show dates run against the ids: id 1 gets May 3, id 2 May 2 and id 3 May 1. Sorting by
    // date and sorting by id thus give opposite orders and cannot be mistaken for each other.
    for (int id : {1, 2, 3})
        Exec(QStringLiteral("INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime) VALUES (?,?,?,?)"),
             {id, QStringLiteral("m%1").arg(id), QStringLiteral("2024-05-0%1 09:00:00").arg(4 - id),
              QStringLiteral("2024-06-01 09:00:00")});
    frmMntMessage f;
    f.show();
    auto* grid = Child<QTableWidget>(f, "flex");
    EXPECT_EQ(Child<QPlainTextEdit>(f, "txtMessageBody")->toPlainText(), QStringLiteral("m1"));
    // Emits the header's signal directly in place of a mouse click, so no pixel position is
    // needed. Id 3 has the earliest show date and comes first, and the column title gets a
    // trailing v.
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("3"));
    EXPECT_TRUE(grid->horizontalHeaderItem(1)->text().endsWith(u'v'));
    // Sorting also empties the message box, which had held m1 since the form opened; the text of a
    // message does not stay up while the rows change places beneath it.
    EXPECT_TRUE(Child<QPlainTextEdit>(f, "txtMessageBody")->toPlainText().isEmpty());
    // A second click on the same column turns the order round, so id 1 with the latest date is on
    // top and the mark becomes ^. A click on another column starts again with v and takes the mark
    // off the old one.
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(grid->horizontalHeaderItem(1)->text().endsWith(u'^'));
    grid->horizontalHeader()->sectionClicked(0);
    EXPECT_FALSE(grid->horizontalHeaderItem(1)->text().endsWith(u'^'));
    EXPECT_TRUE(grid->horizontalHeaderItem(0)->text().endsWith(u'v'));
}

TEST_F(DialogTest, MaintenanceRefreshesTheMenuMessageAndViewerShowsIt)
{
    // The period runs from 2000 to 2999, so the message is current whenever the test is run.
    Exec(QStringLiteral("INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime) VALUES "
                        "(1,'Now showing','2000-01-01 00:00:00','2999-01-01 00:00:00')"));
    QString menuText;
    menu::hooks().ShowBroadcast.Install([&](const QString& t) { menuText = t; });
    Script script;
    script.On<frmMntMessage>([](frmMntMessage& f) { Click(f, "cmdClose"); });
    // Registered for plain QDialog, so the object name is what makes sure that the viewer, and not
    // some other dialog, is being examined.
    script.On<QDialog>([](QDialog& d) {
        ASSERT_EQ(d.objectName(), QStringLiteral("frmShowMessage"));
        auto* notes = Child<QPlainTextEdit>(d, "txtNotes");
        EXPECT_TRUE(notes->isReadOnly());
        EXPECT_EQ(notes->toPlainText(), QStringLiteral("Now showing"));
        // A child of a hidden window reports itself invisible too. The dialog is open at this
        // point, so false really means that the button itself is hidden.
        EXPECT_FALSE(Child<QWidget>(d, "CancelButton")->isVisible());
        EXPECT_FALSE(Child<QWidget>(d, "cmdKeyBoard")->isVisible());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Host stand"));
        Click(d, "OKButton");
    });
    ShowMntMessage();
    // The form was opened and closed without any edit, yet the menu text arrives: the refresh
    // follows every visit to the maintenance form, not only a save.
    EXPECT_EQ(menuText, QStringLiteral("Now showing"));
    ShowBroadcastMessage(QStringLiteral("Host stand"));
}

// ---- about box and tips ----

TEST_F(DialogTest, AboutBoxShowsVersionsAndRightsOfTheUser)
{
    qv::g().gDbPath = QStringLiteral("/data/Quorvane134.mdb");
    qv::g().gDbVersion = QStringLiteral("R1.3.4");
    // The right is set before the form is created, and each pass builds a new form, so nothing
    // carries over from the user without rights to the super user.
    for (bool super : {false, true}) {
        qv::g().gIsSuperUser = super;
        frmAbout f;
        f.show();
        EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Quorvane")));
        EXPECT_EQ(Child<QLabel>(f, "lblDBName")->text(), QStringLiteral("/data/Quorvane134.mdb"));
        // Only the tail is compared, because the caption before the colon is not what this test is
        // about.
        EXPECT_TRUE(Child<QLabel>(f, "lblDbVersion")->text().endsWith(QStringLiteral(":R1.3.4")));
        EXPECT_EQ(Enabled(f, "cmdInitialSetup"), super);
    }
}

// The system-information button starts no outside program: it shows the facts itself.
TEST_F(DialogTest, SystemInformationShowsFactsInItsOwnDialog)
{
    qv::g().gDbPath = QStringLiteral("/data/Quorvane134.mdb");
    frmAbout f;
    f.show();
    // The checks inside the step count only if the dialog opened. Without this flag a button that
    // did nothing would let the test pass.
    bool shown = false;
    Script script;
    script.On<frmSysInfo>([&](frmSysInfo& d) {
        shown = true;
        auto* grid = Child<QTableWidget>(d, "grdFacts");
        bool hasPath = false, hasEngine = false;
        // Searches all rows and gathers the hits with |=, so the order of the facts may change
        // freely. The engine is matched by the prefix "SQLite 3", so a library update does not
        // break the test.
        for (int r = 0; r < grid->rowCount(); ++r) {
            hasPath |= grid->item(r, 1)->text() == QStringLiteral("/data/Quorvane134.mdb");
            hasEngine |= grid->item(r, 1)->text().startsWith(QStringLiteral("SQLite 3"));
        }
        EXPECT_TRUE(hasPath);
        EXPECT_TRUE(hasEngine);
        Click(d, "cmdOK");
    });
    Click(f, "cmdSysInfo");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(f.isVisible()) << "the about box stays open";
    EXPECT_TRUE(user.shown.empty());
    QString opened;
    // Catches the address in place of a browser. It must be installed before the click, and only
    // the scheme is checked, so the page address may change.
    frmAbout::SetUrlOpener([&](const QString& url) { opened = url; });
    Click(f, "cmdWebSite");
    EXPECT_TRUE(opened.startsWith(QStringLiteral("https://")));
}

TEST_F(DialogTest, TipsShowTheText)
{
    frmTips f;
    // The angle brackets are the point of this text: shown as rich text, parts such as <condition>
    // would be taken for tags and vanish, and the comparison below would fail.
    f.SetTipsText(QStringLiteral("iif(<condition>,<true value>,<false value>)"));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tips"));
    EXPECT_EQ(f.txtTips()->toPlainText(), QStringLiteral("iif(<condition>,<true value>,<false value>)"));
}

} // namespace
