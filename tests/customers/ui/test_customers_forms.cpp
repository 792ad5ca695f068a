// The customer screens on the offscreen platform, driven through their buttons, with a
// screenshot per language.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/Secrets.h"
#include "core/ShownTimes.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "customers/CustomersHooks.h"
#include "customers/ui/RegisterScreens.h"
#include "customers/ui/frmGetCustInfo.h"
#include "customers/ui/frmListCust.h"
#include "customers/ui/frmListNonMbr.h"
#include "customers/ui/frmMntCust.h"
#include "customers/ui/frmMntNonMbr.h"
#include "customers/ui/frmSearchCust.h"
#include "customers/ui/frmSelectTitle.h"
#include "customers/ui/frmUserDefineField.h"
#include "orders/DesignHooks.h"
#include "orders/FunctionHooks.h"
#include "reservations/ReservationsHooks.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"
#include "tables/TablesHooks.h"
#include "waitinglist/WalkinHooks.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// The index is the program's language number: the loops run lang from 0 to 2, Language() makes it
// current and Shot() uses it for the picture's name, so lang 1 gives "frmMntCust-zh-Hant.png".
// Keep the order in step with gLangIndex; a language added here also needs the loops' bound of 3
// raised.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Drives the real forms by the object names of their widgets: Child finds one, Press and Type work
// it, and the outcome is read from the screen or, through One, from the database. Messages gather
// in user.shown, where Said looks for them. Answers to confirmations have to be queued before the
// press that asks for them, since the click runs its handler to the end before it returns.
class CustomersForms : public qvtest::QvTest {
protected:
    // Exec and One go through gConn, so the databases are opened here, before a test's body
    // inserts its first row. Settings a test needs differently are set in its own body, before it
    // builds the form.
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb"));
        // Several tests type into txtLastName or expect the last name in a fixed column, so the
        // setting is on for all of them.
        qv::g().gShowCustLastname = true;
    }
    // The hooks are shared objects that outlive a test. Replacing each with a default one drops
    // what the test installed, such as the MailCust lambda that holds a reference to a local
    // variable of its test; left in place it would point at a variable that is gone.
    void TearDown() override
    {
        qv::customers::hooks() = qv::customers::CustomersHooks();
        qv::reservations::hooks() = qv::reservations::ReservationsHooks();
        qv::tables::hooks() = qv::tables::TablesHooks();
        qv::orders::functionHooks() = qv::orders::FunctionHooks();
        qv::orders::designHooks() = qv::orders::DesignHooks();
        qv::waitinglist::walkinHooks() = qv::waitinglist::WalkinHooks();
        QvTest::TearDown();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // Gives the first column of the first row. Without a row it returns a default Value instead of
    // reading from an empty result, so a query should name one record and put the wanted
    // expression first.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        auto rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Searches the whole widget tree by object name and by type, so a right name with a wrong W
    // also finds nothing. The failure it records is not fatal and null is still returned, which is
    // why Press and Type assert the pointer again before using it.
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    // click() on a disabled button does nothing at all, so the check before it turns a silent miss
    // into a failure that names the button. The assertions leave this helper only; the calling
    // test goes on with its next line.
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    // Selecting everything first makes the first key replace the old text. The keys pass through
    // the field's validator or mask as a user's would, which setText() does not imitate. An empty
    // text sends no key, so it leaves the old content standing.
    static void Type(QWidget& form, const QString& name, const QString& text)
    {
        auto* e = Child<QLineEdit>(form, name);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Pending events are handled before the grab so that layout and painting are finished in the
    // picture. The method is static, so a dialog script's lambda can call it too. A later run
    // writes over the pictures of the one before, as the name holds just the form and the
    // language.
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    // The texts and the captions the program caches of one language.
    static void Language(long lang)
    {
        // The index comes first because LoadLangCaptions() takes no argument and works from the
        // current language. The tests call this before they build a form, so that its captions
        // come out in that language.
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    // Looks the text up in the current language and accepts any message that contains it, so words
    // around it do no harm. It searches everything shown since the last clear; a test that repeats
    // a step, or loops over languages, clears user.shown first so that an older message cannot
    // answer for a new one.
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

// Each language goes through one whole life of a member: new, refused save, save, edit, refused
// close, cancel, close. The customer tables are emptied at the start of a pass, while the title
// and special date lists are filled once, since nothing here changes them.
TEST_F(CustomersForms, AMemberIsCreatedEditedAndGuardedAgainstAnUnsavedClose)
{
    Exec("INSERT INTO P_Salutation (id, salutation) VALUES (1, 'Mr'), (2, 'Ms')");
    Exec("INSERT INTO P_SpecialDate (id, SpecialDateDesc) VALUES (1, 'Birthday')");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        Exec("DELETE FROM P_Customer");
        Exec("DELETE FROM P_CustomerSpecialDate");
        user.shown.clear();
        frmMntCust f;
        // A key of -1 opens the screen on a new member; a cust_id, as in the later tests, opens
        // that member for browsing. Key and right are set before show(), after which the mode is
        // already decided.
        f.keyId = -1;
        f.AllowEdit = true;
        f.show();
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::New);
        // The whole screen, Exit included, fits a 1024x768 terminal.
        EXPECT_LE(f.height(), 768);
        EXPECT_LE(f.width(), 1024);
        // A new member does not start with a blank title: the first of the two salutations
        // inserted above is already chosen.
        EXPECT_EQ(Child<QComboBox>(f, QStringLiteral("cboTitle"))->currentText(), QStringLiteral("Mr"));

        // Saving without a name is refused; the screen stays in its new state.
        Press(f, QStringLiteral("cmdBtn_0"));
        EXPECT_TRUE(Said(340));
        EXPECT_EQ(f.CurrentMode(), frmMntCust::Mode::New);

        Type(f, QStringLiteral("txtCustName"), QStringLiteral("Ada"));
        Type(f, QStringLiteral("txtLastName"), QStringLiteral("Lovelace"));
        Type(f, QStringLiteral("txtemail"), QStringLiteral("ada@example.com"));
        // A special date through its lists.
        Child<QTabWidget>(f, QStringLiteral("SSTab2"))->setCurrentIndex(3);
        // The lists hold a blank choice at index 0, so index 1 is the first kind, and in the month
        // and day lists the index equals the number. Index 12 and index 10 therefore end up stored
        // as "12/10".
        Child<QComboBox>(f, QStringLiteral("dbcSpecialDate"))->setCurrentIndex(1);
        Child<QComboBox>(f, QStringLiteral("cboSDMonth"))->setCurrentIndex(12);
        Child<QComboBox>(f, QStringLiteral("cboSDDay"))->setCurrentIndex(10);
        Press(f, QStringLiteral("cmdNewSpecialDate"));
        // The row stands in the grid at once. The table is asked further down, after the save,
        // when the member's id is known.
        EXPECT_EQ(Child<QTableWidget>(f, QStringLiteral("grdSpecialDate"))->rowCount(), 1);
        Child<QTabWidget>(f, QStringLiteral("SSTab2"))->setCurrentIndex(0);
        Shot(f, "frmMntCust", lang);
        Press(f, QStringLiteral("cmdBtn_0"));
        // This has to stop the test on failure: the id read next is that of a saved member, and
        // the queries below rest on it.
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
        // The id is given by the save, so it is asked of the screen's logic; the form itself was
        // opened with -1.
        const long id = f.Logic().CustId();
        EXPECT_EQ(One("SELECT cust_lastname FROM P_Customer WHERE cust_id = ?", {id}).toString(), QStringLiteral("Lovelace"));
        EXPECT_EQ(One("SELECT SpecialMM || '/' || SpecialDD FROM P_CustomerSpecialDate WHERE cust_id = ?", {id}).toString(),
                  QStringLiteral("12/10"));

        // Edit, then the close box: the screen stays open; Cancel drops the change.
        Press(f, QStringLiteral("cmdBtn_1"));
        Type(f, QStringLiteral("txtCustName"), QStringLiteral("Changed"));
        // Emptied here so that the message looked for after close() can only come from that
        // attempt, not from the refused save earlier in the pass.
        user.shown.clear();
        // close() sends the same close event as the window's close box. The screen turns it down
        // while an edit is open, so it must still be visible and in edit mode for the Cancel that
        // follows.
        f.close();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(Said(307));
        // The same button is Edit while browsing and Cancel while editing, so this second press
        // drops the change and the stored "Ada" returns to the field. With nothing left to save,
        // cmdClose then closes without being held back.
        Press(f, QStringLiteral("cmdBtn_1"));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtCustName"))->text(), QStringLiteral("Ada"));
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
    }
}

// A special date picked in full is saved with the member even when New was not pressed.
TEST_F(CustomersForms, ASpecialDatePickedButNotAddedIsSavedWithTheMember)
{
    Exec("INSERT INTO P_SpecialDate (id, SpecialDateDesc) VALUES (1, 'Birthday')");
    Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (7, 'Ada')");
    frmMntCust f;
    f.keyId = 7;
    f.AllowEdit = true;
    f.show();
    Press(f, QStringLiteral("cmdBtn_1")); // Edit
    // The three lists are set but cmdNewSpecialDate is left alone. Kind 1, month 3 and day 14 must
    // reach the table as "1:3/14" through the member's save alone.
    Child<QComboBox>(f, QStringLiteral("dbcSpecialDate"))->setCurrentIndex(1);
    Child<QComboBox>(f, QStringLiteral("cboSDMonth"))->setCurrentIndex(3);
    Child<QComboBox>(f, QStringLiteral("cboSDDay"))->setCurrentIndex(14);
    Press(f, QStringLiteral("cmdBtn_0")); // Save
    ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
    EXPECT_EQ(One("SELECT SpecialDateId || ':' || SpecialMM || '/' || SpecialDD FROM P_CustomerSpecialDate WHERE cust_id = 7")
                  .toString(),
              QStringLiteral("1:3/14"));
    // The screen has to agree with the table: the date saved from the lists also appears as a row
    // of the grid.
    EXPECT_EQ(Child<QTableWidget>(f, QStringLiteral("grdSpecialDate"))->rowCount(), 1);
    // Saved again without touching the lists: still one date.
    Press(f, QStringLiteral("cmdBtn_1"));
    // A pick left over in the lists from the first save would be added a second time here and the
    // count would be 2.
    Press(f, QStringLiteral("cmdBtn_0"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CustomerSpecialDate WHERE cust_id = 7").toInt(), 1);
}

// A stored special date is edited in place: the row chosen shows in the lists, and what is
// picked there is written back under its id. The dates come by month, each month's latest day
// first; one whose kind was removed is listed with a mark and keeps its kind when edited.
TEST_F(CustomersForms, AStoredSpecialDateIsEditedInPlace)
{
    Exec("INSERT INTO P_SpecialDate (id, SpecialDateDesc) VALUES (1, 'Birthday'), (2, 'Anniversary')");
    Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (7, 'Ada')");
    // Kind 99 has no row in P_SpecialDate and so plays the removed kind. In the grid the ids come
    // as 11, 10, 12: 20 March stands before 14 March, and June follows.
    Exec("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES"
         " (10, 7, 1, 3, 14), (11, 7, 2, 3, 20), (12, 7, 99, 6, 1)");
    frmMntCust f;
    f.keyId = 7;
    f.AllowEdit = true;
    f.show();
    auto* grid = Child<QTableWidget>(f, QStringLiteral("grdSpecialDate"));
    auto* kind = Child<QComboBox>(f, QStringLiteral("dbcSpecialDate"));
    auto* month = Child<QComboBox>(f, QStringLiteral("cboSDMonth"));
    auto* day = Child<QComboBox>(f, QStringLiteral("cboSDDay"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(qvui::CellText(grid, 0, 0), QStringLiteral("Anniversary"));
    EXPECT_EQ(qvui::CellText(grid, 1, 0), QStringLiteral("Birthday"));
    EXPECT_EQ(qvui::CellText(grid, 2, 0), bas_common::GetLangText(45008));

    Press(f, QStringLiteral("cmdBtn_1")); // Edit
    // Making a row current loads its kind, month and day into the lists. From then on a change in
    // a list is a change to that row, not the start of a new date.
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(kind->currentText(), QStringLiteral("Birthday"));
    EXPECT_EQ(month->currentData().toInt(), 3);
    EXPECT_EQ(day->currentData().toInt(), 14);
    // The values are looked up with findData() because the lists carry the month and day numbers
    // as data, whatever captions they show. 14 April still lies between 20 March and 1 June, so
    // the row keeps its place at index 1, and index 2 is still the date with the removed kind.
    month->setCurrentIndex(month->findData(4));
    EXPECT_EQ(qvui::CellText(grid, 1, 1), QLocale().monthName(4, QLocale::ShortFormat));
    // Still three rows: the pick changed the current date instead of adding one.
    EXPECT_EQ(grid->rowCount(), 3);
    grid->setCurrentCell(2, 0);
    EXPECT_EQ(month->currentData().toInt(), 6);
    day->setCurrentIndex(day->findData(2));
    Press(f, QStringLiteral("cmdBtn_0")); // Save
    ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
    // Reading by id shows which record took which change: 10 has the new month, 11 is untouched,
    // and 12 has the new day but still kind 99. Deleting and inserting the dates afresh under new
    // ids would break the comparison.
    auto rows = qv::g().gConn->Query(
        "SELECT id || ':' || SpecialDateId || ':' || SpecialMM || '/' || SpecialDD FROM P_CustomerSpecialDate "
        "WHERE cust_id = 7 ORDER BY id");
    QStringList stored;
    for (; !rows.eof(); rows.MoveNext()) stored << rows[0].toString();
    EXPECT_EQ(stored, QStringList({"10:1:4/14", "11:2:3/20", "12:99:6/2"}));
}

// A member's birth and expiry dates can be taken away again on the touch screen; the latest
// booking is shown in the site's date form and the language's time, as every other date.
TEST_F(CustomersForms, BirthAndExpiryDatesCanBeEmptiedAndTheLatestBookingFollowsTheDateForm)
{
    qv::g().gDateFormat = QStringLiteral("dd/mm/yyyy");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        Exec("DELETE FROM P_Customer");
        // The member is put in anew for each language because the save at the end of a pass takes
        // both dates away.
        Exec("INSERT INTO P_Customer (cust_id, cust_name, dob, memb_expiry_date, last_reservation_date) VALUES"
             " (7, 'Ada', '1990-05-04 00:00:00', '2027-01-31 00:00:00', '2026-03-05 19:30:00')");
        frmMntCust f;
        f.keyId = 7;
        f.AllowEdit = true;
        f.show();
        const QString latest = Child<QLabel>(f, QStringLiteral("lblLastResvDate"))->text();
        // The first check follows the language's way of writing the time. The second compares the
        // date with a fixed text, so a mistake inside ShowDateTime() itself would show as well; 5
        // March must read 05/03, day first.
        EXPECT_EQ(latest, qv::ShowDateTime(QDateTime(QDate(2026, 3, 5), QTime(19, 30))));
        EXPECT_TRUE(latest.startsWith(QStringLiteral("05/03/2026"))) << qPrintable(latest);
        Press(f, QStringLiteral("cmdBtn_1")); // Edit
        Press(f, QStringLiteral("cmdClearDOB"));
        Press(f, QStringLiteral("cmdClearMembExpiryDate"));
        Shot(f, "frmMntCust-dates", lang);
        Press(f, QStringLiteral("cmdBtn_0")); // Save
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
        // The column must be NULL. The date box itself cannot be without a value and holds 1
        // January 1900 when it is empty, so a save that wrote the box's date as it stands would
        // store that day.
        EXPECT_TRUE(One("SELECT dob FROM P_Customer WHERE cust_id = 7").isNull());
        EXPECT_TRUE(One("SELECT memb_expiry_date FROM P_Customer WHERE cust_id = 7").isNull());
        auto* clear = Child(f, QStringLiteral("cmdClearDOB"));
        ASSERT_NE(clear, nullptr);
        EXPECT_FALSE(clear->isEnabled()); // only while editing
    }
}

// The card number is typed into its digit groups; the stored number is never put back in full.
TEST_F(CustomersForms, TheCardNumberIsTypedThroughItsMaskAndShownMaskedOtherwise)
{
    Exec("INSERT INTO P_Salutation (id, salutation) VALUES (1, 'Mr')");
    // The number is stored sealed, the form in which the screen expects to find it, and no list of
    // card types is needed for this test.
    Exec("INSERT INTO P_Customer (cust_id, cust_name, CCNumber) VALUES (7, 'Ada', ?)",
         {qv::rules::SealCardNumber(QStringLiteral("4111111111111234"))});
    frmMntCust f;
    f.keyId = 7;
    f.AllowEdit = true;
    f.show();
    auto* card = Child<QLineEdit>(f, QStringLiteral("medCCNumber"));
    ASSERT_NE(card, nullptr);
    // Sends the event straight to the field, so the screen's handling of entering and leaving runs
    // whether or not the window is active on the offscreen platform.
    const auto focus = [card](QEvent::Type type) {
        QFocusEvent e(type, Qt::TabFocusReason);
        QApplication::sendEvent(card, &e);
    };
    // Kept so that the same masked text can be asked for again after the field was entered and
    // left without typing.
    const QString shown = card->text();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("1234")));
    EXPECT_FALSE(shown.contains(QStringLiteral("4111")));
    focus(QEvent::FocusIn); // browse: nothing to type
    // Outside edit mode entering the field must not put the mask on; the masked text stays where
    // it is.
    EXPECT_TRUE(card->inputMask().isEmpty());

    Press(f, QStringLiteral("cmdBtn_1")); // Edit
    // Entered and left untouched: the masked number again, and the save keeps the stored one.
    focus(QEvent::FocusIn);
    EXPECT_FALSE(card->inputMask().isEmpty());
    // displayText() is used because text() leaves out a mask's blanks. On entry the field shows
    // four empty groups, not the stored digits.
    EXPECT_EQ(card->displayText(), QStringLiteral("____-____-____-____"));
    focus(QEvent::FocusOut);
    EXPECT_EQ(card->text(), shown);
    // Typed: only digits go in, grouped by the mask; the save stores the digits sealed.
    focus(QEvent::FocusIn);
    // Under a mask the typed digits land at the cursor, so it is set to the start; otherwise the
    // first digit could fall into a later group.
    card->setCursorPosition(0);
    // The x stands where the second group begins. The mask refuses it without using up a place, so
    // the 16 digits around it fill the four groups as 5500-0000-0000-0004.
    QTest::keyClicks(card, QStringLiteral("5500x000000000004"));
    EXPECT_EQ(card->text(), QStringLiteral("5500-0000-0000-0004"));
    focus(QEvent::FocusOut);
    // A number just typed stays readable when the field is left, so it can be compared with the
    // card before saving. The return to the masked form comes with the save, which the last checks
    // show.
    EXPECT_EQ(card->text(), QStringLiteral("5500-0000-0000-0004"));
    Press(f, QStringLiteral("cmdBtn_0")); // Save
    ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
    // Read back through the unsealing function: the hyphens belong to the mask and are not stored,
    // so 16 bare digits come out.
    EXPECT_EQ(qv::rules::ReadCardNumber(One("SELECT CCNumber FROM P_Customer WHERE cust_id = 7")),
              QStringLiteral("5500000000000004"));
    EXPECT_TRUE(card->inputMask().isEmpty());
    EXPECT_TRUE(card->text().endsWith(QStringLiteral("0004")));
    EXPECT_FALSE(card->text().contains(QStringLiteral("5500")));
}

// A card sealed with a key this database's folder does not hold (a database copied without its
// key) cannot be shown: the box says so rather than stand empty, and a save of the member
// leaves the stored card as it is.
TEST_F(CustomersForms, ACardThatCannotBeReadSaysSoAndIsKept)
{
    // SealWith() takes its key from the caller, so the text is sealed in the proper form but under
    // a key that the program does not use for this database.
    const QString sealed = qv::secrets::SealWith(QStringLiteral("4111111111111234"), QByteArray(32, 'o'));
    Exec("INSERT INTO P_Customer (cust_id, cust_name, CCNumber) VALUES (7, 'Ada', ?)", {sealed});
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        frmMntCust f;
        f.keyId = 7;
        f.AllowEdit = true;
        f.show();
        // The field has to be on the visible page and laid out before its width is measured below;
        // on a hidden page it may not yet have its final size.
        Child<QTabWidget>(f, QStringLiteral("SSTab2"))->setCurrentIndex(1); // the card's page
        QCoreApplication::processEvents();
        auto* card = Child<QLineEdit>(f, QStringLiteral("medCCNumber"));
        ASSERT_NE(card, nullptr);
        // The notice is a placeholder, not the field's text. Standing as text it could be taken
        // for a typed card number by the save.
        EXPECT_TRUE(card->text().isEmpty());
        const QString notice = bas_common::GetLangText(13030);
        EXPECT_EQ(card->placeholderText(), notice);
        // The notice is read whole in the box, in every language.
        EXPECT_LE(card->fontMetrics().horizontalAdvance(notice), card->contentsRect().width() - 8);
        Shot(f, "frmMntCust-unreadable-card", lang);
        Press(f, QStringLiteral("cmdBtn_1")); // Edit
        // Some other field is changed so that the save really writes the member. The stored card
        // is then compared in its sealed form, which would differ if the screen had written the
        // empty box back.
        Child<QLineEdit>(f, QStringLiteral("txtCustName"))->setText(QStringLiteral("Ada L."));
        Press(f, QStringLiteral("cmdBtn_0")); // Save
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
        EXPECT_EQ(One("SELECT CCNumber FROM P_Customer WHERE cust_id = 7").toString(), sealed);
        EXPECT_EQ(card->placeholderText(), notice);
    }
}

// AllowEdit = false leaves the Edit button and the fields disabled, yet the notes must be loaded
// in full. At 300 characters a limit on the box would show as a shorter text.
TEST_F(CustomersForms, AViewOnlyMemberKeepsItsLongNotesWhole)
{
    const QString notes(300, u'x');
    Exec("INSERT INTO P_Customer (cust_id, cust_name, remark) VALUES (3, 'Bo', ?)", {notes});
    frmMntCust f;
    f.keyId = 3;
    f.AllowEdit = false;
    f.show();
    EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdBtn_1"))->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(f, QStringLiteral("txtCustName"))->isEnabled());
    EXPECT_EQ(Child<QPlainTextEdit>(f, QStringLiteral("txtRemark"))->toPlainText(), notes);
}

// A number stored before the mask setting changed, or imported, may not fit the mask: passing
// through the field on the way to another change must not alter it.
TEST_F(CustomersForms, AStoredMembershipNumberThatDoesNotFitTheMaskIsKeptWhole)
{
    // Four numbers that the format cannot hold and one that it can, as a check on the ordinary
    // case. For instance, "ABC12345" has eight characters for the six places of ">AAAAAA"; put
    // into such a mask it would lose its last two.
    struct Case {
        const char* format;
        const char* stored;
    } const cases[] = {
        {">AAAAAA", "ABC12345"}, // longer than the mask
        {">999999", "AB1234"},   // letters where the mask takes digits
        {">AAAAAA", "A-12"},     // a character the mask does not take
        {">AAA-AAA", "ABC"},     // the mask's literal would be added
        {">AAAAAA", "AB12"},     // fits: kept as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The format is a global setting, so it is set before the form for this case is built, and
        // each case gets a form of its own.
        qv::g().gMembershipNoFormat = QString::fromLatin1(c.format);
        Exec("DELETE FROM P_Customer");
        Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name) VALUES (9, ?, 'Ada')", {QString::fromLatin1(c.stored)});
        frmMntCust f;
        f.keyId = 9;
        f.AllowEdit = true;
        f.show();
        Press(f, QStringLiteral("cmdBtn_1")); // Edit
        auto* number = Child<QLineEdit>(f, QStringLiteral("medMembershipNo"));
        ASSERT_NE(number, nullptr);
        // Entering and leaving are sent as events, with nothing typed in between. The text is
        // checked while the field is entered too, since that is the moment when a mask would cut
        // or extend it.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(number, &in);
        EXPECT_EQ(number->text(), QString::fromLatin1(c.stored));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(number, &out);
        // The city gives the save something to write. Its check at the end shows that the row was
        // written, so an unchanged number means it was kept and not that the save did nothing.
        Type(f, QStringLiteral("txtCity"), QStringLiteral("Paris"));
        Press(f, QStringLiteral("cmdBtn_0")); // Save
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
        EXPECT_EQ(One("SELECT membership_no FROM P_Customer WHERE cust_id = 9").toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(One("SELECT city FROM P_Customer WHERE cust_id = 9").toString(), QStringLiteral("Paris"));
    }
}

// A customer type, referral source or card type retired since it was given stays with the
// member, and the referral source with the guest, when something else is changed and saved.
TEST_F(CustomersForms, ARetiredTypeOrSourceStaysWithTheCustomerOnSave)
{
    // In each of the three lists id 1 has status A and id 2 status D. The member below points at
    // id 2 in all three columns, and the guest at the retired referral source.
    Exec("INSERT INTO P_CustType (id, Description, rec_status) VALUES (1, 'Regular', 'A'), (2, 'Gold', 'D')");
    Exec("INSERT INTO P_ReferralSource (id, SourceName, rec_status) VALUES (1, 'Web', 'A'), (2, 'Flyer', 'D')");
    Exec("INSERT INTO P_PaymentMethod (id, PaymentMethod, rec_status) VALUES (1, 'Visa', 'A'), (2, 'Diners', 'D')");
    Exec("INSERT INTO P_Customer (cust_id, cust_name, cust_type_id, referral_source_id, CCTypeID) VALUES (7, 'Ada', 2, 2, 2)");
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, referral_source_id) VALUES (5, 'Cy', 2)");
    // The guest screen refuses to save without the right, so the session is made a super user's
    // before it is opened.
    qv::g().gIsSuperUser = true;
    {
        frmMntCust f;
        f.keyId = 7;
        f.AllowEdit = true;
        f.show();
        const struct {
            const char* list;
            const char* shown;
        } lists[] = {{"dbcCustType", "Gold"}, {"dbcReferralSource", "Flyer"}, {"dbcCCType", "Diners"}};
        // The retired names must be shown by the lists before the edit starts, while the later
        // query checks the ids that the save leaves behind.
        for (const auto& l : lists)
            EXPECT_EQ(Child<QComboBox>(f, QString::fromLatin1(l.list))->currentText(), QString::fromLatin1(l.shown));
        Press(f, QStringLiteral("cmdBtn_1")); // Edit
        Type(f, QStringLiteral("txtCity"), QStringLiteral("Paris"));
        Press(f, QStringLiteral("cmdBtn_0")); // Save
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
    }
    auto rs = qv::g().gConn->Query("SELECT city, cust_type_id, referral_source_id, CCTypeID FROM P_Customer WHERE cust_id = 7");
    EXPECT_EQ(rs[0].toString(), QStringLiteral("Paris"));
    // Column 0 is the city, so the three ids are columns 1 to 3; a failure prints the number of
    // the column that lost its value.
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(rs[c].toInt(), 2) << c;

    frmMntNonMbr g;
    g.CustId = 5;
    // For the guest screen, ActionMode 1 together with CustId opens the stored guest, as the later
    // tests of this screen do as well.
    g.ActionMode = 1;
    g.AllowEdit = true;
    g.show();
    EXPECT_EQ(Child<QComboBox>(g, QStringLiteral("cboReferral"))->currentText(), QStringLiteral("Flyer"));
    Type(g, QStringLiteral("txtEmail"), QStringLiteral("cy@example.com"));
    Press(g, QStringLiteral("cmdOk"));
    EXPECT_EQ(One("SELECT email FROM P_NonMbrCustomer WHERE id = 5").toString(), QStringLiteral("cy@example.com"));
    EXPECT_EQ(One("SELECT referral_source_id FROM P_NonMbrCustomer WHERE id = 5").toInt(), 2);
}

// A guest's name or e-mail longer than the boxes take (imported, or typed on another screen)
// is written back whole by the guest screen and the check's customer, not cut to the box.
TEST_F(CustomersForms, AGuestsLongNameAndEmailAreKeptWholeOnSave)
{
    // The name has 60 characters and the address 72, the 60 letters plus "@example.com". Both are
    // put in by SQL, so no input box has a chance to shorten them first.
    const QString name(60, u'n'), email = QString(60, u'e') + QStringLiteral("@example.com");
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, email, notes) VALUES (5, ?, ?, 'old')", {name, email});
    // The check's customer dialog is given just a check number; this link is what leads it to the
    // guest.
    Exec("INSERT INTO P_Check (id, NonMember_Id) VALUES (9, 5)");
    qv::g().gIsSuperUser = true;
    {
        frmMntNonMbr g;
        g.CustId = 5;
        g.ActionMode = 1;
        g.AllowEdit = true;
        g.show();
        // Only the notes are changed, and each screen writes a different text. The notes therefore
        // tell that this screen's save went through, while the name and the address must come out
        // as they went in.
        Child<QPlainTextEdit>(g, QStringLiteral("txtRemark"))->setPlainText(QStringLiteral("guest screen"));
        Press(g, QStringLiteral("cmdOk"));
    }
    EXPECT_EQ(One("SELECT notes FROM P_NonMbrCustomer WHERE id = 5").toString(), QStringLiteral("guest screen"));
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = 5").toString(), name);
    EXPECT_EQ(One("SELECT email FROM P_NonMbrCustomer WHERE id = 5").toString(), email);
    {
        frmGetCustInfo f;
        f.CheckId = 9;
        f.show();
        Child<QPlainTextEdit>(f, QStringLiteral("txtNotes"))->setPlainText(QStringLiteral("check"));
        Press(f, QStringLiteral("cmdOk"));
    }
    EXPECT_EQ(One("SELECT notes FROM P_NonMbrCustomer WHERE id = 5").toString(), QStringLiteral("check"));
    EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = 5").toString(), name);
    EXPECT_EQ(One("SELECT email FROM P_NonMbrCustomer WHERE id = 5").toString(), email);
}

// A member without a number stays without one when its field is passed through, whatever
// literal characters the number's format holds: a bare "-" would be a number, and the next
// member without one would be refused as a duplicate.
TEST_F(CustomersForms, PassingThroughAnEmptyNumberOfAFormatWithLiteralsKeepsItEmpty)
{
    // With automatic numbers on, a member without a number could be given one by the save, and the
    // empty field would not be what is tested.
    qv::g().gMembershipNoAutoGenerate = false;
    qv::g().gMembershipNoFormat = QStringLiteral(">AAA-AAA");
    Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (9, 'Ada'), (10, 'Bo')");
    for (long id : {9L, 10L}) {
        SCOPED_TRACE(id);
        frmMntCust f;
        f.keyId = id;
        f.AllowEdit = true;
        f.show();
        Press(f, QStringLiteral("cmdBtn_1")); // Edit
        auto* number = Child<QLineEdit>(f, QStringLiteral("medMembershipNo"));
        ASSERT_NE(number, nullptr);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        // Both focus events are sent with nothing typed between them, so whatever is stored
        // afterwards comes from passing through the field alone.
        QApplication::sendEvent(number, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(number, &out);
        Type(f, QStringLiteral("txtCity"), QStringLiteral("Paris"));
        Press(f, QStringLiteral("cmdBtn_0")); // Save
        ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::Browse);
        // Expects NULL for both members. Were the first saved as "-", the second would carry the
        // same number, its save would be refused, and the mode check above would stop the test.
        EXPECT_TRUE(One("SELECT membership_no FROM P_Customer WHERE cust_id = ?", {id}).isNull());
        EXPECT_EQ(One("SELECT city FROM P_Customer WHERE cust_id = ?", {id}).toString(), QStringLiteral("Paris"));
    }
}

// The three members differ in what the buttons need: Ada has an address and no booking, Bo a
// cancelled booking and no address, Cy neither. The rows are rebuilt in each pass because the
// delete removes one of them.
TEST_F(CustomersForms, TheMemberListFiltersDeletesAndMails)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        Exec("DELETE FROM P_Customer");
        Exec("DELETE FROM P_Reservation");
        Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name, cust_lastname, email, registration_date) VALUES"
             " (1, 'A1', 'Ada', 'Lovelace', 'ada@example.com', '2025-03-01 00:00:00'),"
             " (2, 'B2', 'Bo', 'Diddley', NULL, '2024-01-01 00:00:00'), (3, 'C3', 'Cy', 'Young', NULL, NULL)");
        Exec("INSERT INTO P_Reservation (booking_id, cust_id, handle_status) VALUES (1, 2, 'CANCEL')");
        user.shown.clear();
        frmListCust f;
        f.AllowEdit = true;
        f.show();
        auto* grid = Child<QTableView>(f, QStringLiteral("fxgCust"));
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel* rows = grid->model();
        // Column 1 is made current because column 0 carries the cust_id. Rows are counted from the
        // top of the list as it is shown, from 0.
        const auto setCurrentRow = [grid, rows](int row) { grid->setCurrentIndex(rows->index(row, 1)); };
        ASSERT_EQ(rows->rowCount(), 3);
        // Mail depends on the current member: it is offered for Ada in the first row and, further
        // down, not for Bo, who has no address.
        EXPECT_TRUE(Child<QPushButton>(f, QStringLiteral("cmdSendMail"))->isEnabled());
        Shot(f, "frmListCust", lang);

        // No match keeps the rows.
        Type(f, QStringLiteral("txtCustName"), QStringLiteral("zzz"));
        Press(f, QStringLiteral("cmdGo"));
        EXPECT_TRUE(Said(2083));
        EXPECT_EQ(rows->rowCount(), 3);
        Press(f, QStringLiteral("cmdReset"));

        // A member with a (cancelled) booking stays; one without goes.
        setCurrentRow(1);
        // One answer for each of the two Delete presses below, queued beforehand because the
        // confirmation is asked inside the press.
        user.safeConfirmAnswers = {true, true};
        Press(f, QStringLiteral("cmdSItem_2"));
        EXPECT_TRUE(Said(3901));
        EXPECT_EQ(rows->rowCount(), 3);
        EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdSendMail"))->isEnabled());
        setCurrentRow(2);
        Press(f, QStringLiteral("cmdSItem_2"));
        EXPECT_EQ(rows->rowCount(), 2);

        // Mail goes through its hook; until it is installed it says "not available".
        setCurrentRow(0);
        // Cleared so that the "not available" message is known to come from this button. TearDown
        // resets the hooks, so no mail function from another test is installed here.
        user.shown.clear();
        Press(f, QStringLiteral("cmdImport"));
        EXPECT_TRUE(Said(9701));
        Press(f, QStringLiteral("cmdSItem_3"));
        EXPECT_FALSE(f.isVisible());
    }
}

// A touch on a heading of the member list: numbers as numbers, the shown day-first date by its
// hidden key, names without regard to case; the current member stays current.
TEST_F(CustomersForms, TheMemberListSortsNumbersAndDatesByTheirValue)
{
    qv::g().gDateFormat = QStringLiteral("dd/mm/yyyy");
    // Read in the number's text order: 10, 100, 9, 95.
    Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name, registration_date) VALUES"
         " (1, '10', 'ada', '2025-03-05 00:00:00'), (2, '9', 'Bo', '2024-12-20 00:00:00'),"
         " (3, '100', 'cy', '2025-01-10 00:00:00'), (4, '95', 'Di', NULL)");
    // The positions hold with last names not leading; column 0 is the cust_id, which the rows are
    // recognised by.
    enum { kNo = 1, kName = 2, kRegDate = 6 };
    struct Case {
        const char* name;
        // Columns whose headings are touched, in this order, on a freshly opened list. An empty
        // list checks the state as read, where the number column is already marked.
        std::vector<int> touches;
        QStringList order; // cust_id from the top
        int marked;
        // The sign at the end of the sorted heading: v for ascending, ^ for descending.
        QChar mark;
    } cases[] = {
        {"as read: number order", {}, {"1", "3", "2", "4"}, kNo, u'v'},
        {"number again: descending, as numbers", {kNo}, {"3", "4", "1", "2"}, kNo, u'^'},
        {"number a third time", {kNo, kNo}, {"2", "1", "4", "3"}, kNo, u'v'},
        // The shown text would give 05/03/2025, 10/01/2025, 20/12/2024.
        {"date by its key", {kRegDate}, {"4", "2", "3", "1"}, kRegDate, u'v'},
        {"date descending", {kRegDate, kRegDate}, {"1", "3", "2", "4"}, kRegDate, u'^'},
        {"name without case", {kName}, {"1", "2", "3", "4"}, kName, u'v'},
    };
    // A new form for each case, so the sort starts from the order as read. Numbers 10, 100, 9, 95
    // give members 1, 3, 2, 4; the first touch turns to 100, 95, 10, 9 and the second to 9, 10,
    // 95, 100. A missing date sorts before the others when ascending. Names compared with regard
    // to case would put Bo and Di before ada and cy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmListCust f;
        f.show();
        auto* grid = Child<QTableView>(f, QStringLiteral("fxgCust"));
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel* rows = grid->model();
        const auto id = [rows](int row) { return rows->index(row, 0).data().toString(); };
        // The row made current is chosen before sorting and remembered by its cust_id, since the
        // row number changes with the order.
        grid->setCurrentIndex(rows->index(2, 1));
        const QString current = id(2);
        // The headings without any mark, taken from the form so that the language does not matter.
        // The number heading already ends in its sign when the list opens, so one character is cut
        // from it.
        const QStringList plain = [rows] {
            QStringList h;
            for (int col = 0; col < rows->columnCount(); ++col) h << rows->headerData(col, Qt::Horizontal).toString();
            h[kNo].chop(1);
            return h;
        }();
        // Raising the header's signal runs the same handler as a touch, without having to work out
        // where a heading lies on the screen.
        for (int column : c.touches) grid->horizontalHeader()->sectionClicked(column);
        QStringList order;
        for (int r = 0; r < rows->rowCount(); ++r) order << id(r);
        EXPECT_EQ(order, c.order);
        // Every heading is compared, so a sign left behind on the column sorted before would be
        // found too.
        for (int col = 0; col < rows->columnCount(); ++col)
            EXPECT_EQ(rows->headerData(col, Qt::Horizontal).toString(), col == c.marked ? plain[col] + c.mark : plain[col])
                << col;
        // The list follows the member, not the position: member 2 is in row 2 as read and in row 3
        // after one touch on the number, and must be current and selected there.
        EXPECT_EQ(id(grid->currentIndex().row()), current);
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), QModelIndex()));
    }
}

TEST_F(CustomersForms, TheSearchFindsAMemberOrAGuestAndItsCloseBoxCancels)
{
    Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name) VALUES (1, '1005', 'Ada'), (2, '2005', 'Bo')");
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, contact_phone1) VALUES (5, 'Guest Cy', '555')");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        frmSearchCust f;
        f.show();
        auto* grid = Child<QTableWidget>(f, QStringLiteral("fxg"));
        ASSERT_EQ(grid->rowCount(), 2);
        // Of the numbers 1005 and 2005 only the second holds a 2, so one row remains and Select
        // takes it without a row being chosen first.
        Type(f, QStringLiteral("txtMbrNo"), QStringLiteral("2"));
        Press(f, QStringLiteral("cmdFind"));
        ASSERT_EQ(grid->rowCount(), 1);
        Shot(f, "frmSearchCust", lang);
        Press(f, QStringLiteral("cmdSelect"));
        // The caller reads the outcome from the form once it has closed: CancelForm() first, then
        // CustId with IsMember, since member 5 and guest 5 are different people.
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.CustId, 2);
        EXPECT_TRUE(f.IsMember);

        frmSearchCust g;
        // Set before show() to open the search on guests, who have no member number; that field is
        // therefore hidden.
        g.IsMember = false;
        g.show();
        auto* guests = Child<QTableWidget>(g, QStringLiteral("fxg"));
        ASSERT_EQ(guests->rowCount(), 1); // the shared walk-in guest is not offered
        EXPECT_FALSE(Child<QLineEdit>(g, QStringLiteral("txtMbrNo"))->isVisible());
        // Closing the window without Select has to count as a cancel, or the caller would take
        // whatever CustId holds for a choice.
        g.close();
        EXPECT_TRUE(g.CancelForm());
    }
}

TEST_F(CustomersForms, TheSearchHookHandsBackTheChoice)
{
    Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name) VALUES (1, '1005', 'Ada')");
    // Puts the real screens behind the hooks, SearchCust among them; the fixture leaves the hooks
    // bare.
    customers_ui::RegisterScreens(qv::screens());
    qvtest::DialogScript script;
    // The hook opens its dialog and does not return until it is closed, so the steps to take
    // inside it are handed over before the call.
    script.On<frmSearchCust>([](frmSearchCust& d) {
        auto* guests = d.findChild<QRadioButton*>(QStringLiteral("optCustType_0"));
        ASSERT_TRUE(guests->isChecked());
        // No row is chosen first: the single member listed is the one that Select hands back, as
        // custId 1.
        d.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    });
    qv::reservations::CustomerChoice choice;
    EXPECT_TRUE(qv::reservations::hooks().SearchCust(true, choice));
    EXPECT_EQ(choice.custId, 1);
    EXPECT_TRUE(choice.isMember);
}

// AllowEdit is what the caller wishes; without the right the guest can be opened and typed into,
// but neither saved nor moved. As nothing is ever written, the same row serves all three
// languages.
TEST_F(CustomersForms, AGuestWithoutTheRightIsNotSavedAndCannotMove)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, notes) VALUES (5, 'Guest Cy', 'window')");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        user.shown.clear();
        frmMntNonMbr f;
        f.CustId = 5;
        f.ActionMode = 1;
        f.AllowEdit = true;
        f.show();
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtCustName"))->text(), QStringLiteral("Guest Cy"));
        EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdMoveToMember"))->isEnabled());
        Shot(f, "frmMntNonMbr", lang);
        Type(f, QStringLiteral("txtCustName"), QString());
        // Typing an empty text sends no keys and leaves the old name in place, so both names are
        // cleared directly.
        Child<QLineEdit>(f, QStringLiteral("txtCustName"))->clear();
        Child<QLineEdit>(f, QStringLiteral("txtLastName"))->clear();
        Press(f, QStringLiteral("cmdOk"));
        // The missing name is reported before the right is looked at. With a name filled in, the
        // next press gets as far as the refusal for the right.
        EXPECT_TRUE(Said(340));
        EXPECT_TRUE(f.isVisible());
        Type(f, QStringLiteral("txtCustName"), QStringLiteral("Renamed"));
        Press(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(Said(4566));
        EXPECT_EQ(One("SELECT cust_name FROM P_NonMbrCustomer WHERE id = 5").toString(), QStringLiteral("Guest Cy"));
    }
}

TEST_F(CustomersForms, TheGuestListKeepsTheSharedGuestAndDeletesAnother)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, contact_phone1) VALUES (5, 'Guest Cy', '555'), (6, 'Guest Di', '777')");
    // reserveCustomerType 1 goes with nonmember_id for a guest's booking; the members' bookings
    // further down use 0 with cust_id.
    Exec("INSERT INTO P_Reservation (booking_id, nonmember_id, reserveCustomerType) VALUES (1, 6, 1)");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        user.shown.clear();
        frmListNonMbr f;
        f.AllowEdit = true;
        f.show();
        auto* grid = Child<QTableWidget>(f, QStringLiteral("fxgCust"));
        Shot(f, "frmListNonMbr", lang);
        // By name: the shared walk-in guest cannot be deleted.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (qvui::CellText(grid, r, 0) == QStringLiteral("1")) {
                // Column 0 holds the guest's id. The row has to be made current first, since the
                // state of the Delete button follows the current row.
                grid->setCurrentCell(r, 1);
                EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdSItem_2"))->isEnabled());
            }
        Type(f, QStringLiteral("txtPhoneNo"), QStringLiteral("999"));
        Press(f, QStringLiteral("cmdGo"));
        EXPECT_TRUE(Said(2083));
        Press(f, QStringLiteral("cmdReset"));
    }
    // The delete runs once, after the loop, because guest 6 cannot be removed three times. The
    // phone number 777 narrows the list to that guest, so no row needs choosing.
    frmListNonMbr f;
    f.AllowEdit = true;
    f.show();
    Type(f, QStringLiteral("txtPhoneNo"), QStringLiteral("777"));
    Press(f, QStringLiteral("cmdGo"));
    auto* grid = Child<QTableWidget>(f, QStringLiteral("fxgCust"));
    ASSERT_EQ(grid->rowCount(), 1);
    user.safeConfirmAnswers = {true};
    Press(f, QStringLiteral("cmdSItem_2"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE id = 6").toInt(), 0);
    // Unlike a member with a booking, a guest with one can be deleted. The booking must then not
    // go on pointing at an id that no longer exists.
    EXPECT_TRUE(One("SELECT nonmember_id FROM P_Reservation WHERE booking_id = 1").isNull());
}

// With last names first, the lists show the last name before the name, in their columns and in
// their search fields, and so does the check's customer dialog with its keyboard buttons. A
// mail still goes to the name by its role.
TEST_F(CustomersForms, LastNamesFirstLeadTheListsAndTheCheckCustomer)
{
    qv::g().gLastnameFirst = true;
    qv::g().gIsSuperUser = true;
    // A super user's session, so the mail right is granted.
    Exec("INSERT INTO P_Session (id, EmployeeID, LoginTime, WorkStationName, SessStatus) VALUES"
         " (10, 1, '2026-03-04 08:00:00', 'WS1', 'A')");
    // Session and employee have to agree with the row just inserted: session 10 belongs to
    // employee 1.
    qv::g().gSessionId = 10;
    qv::g().gLoginEmployeeId = 1;
    Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name, cust_lastname, email) VALUES"
         " (1, 'A1', 'Ada', 'Lovelace', 'ada@example.com')");
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, cust_lastname, email) VALUES (5, 'Cy', 'Young', 'cy@example.com')");
    QString mailedTo;
    // Stands in for the mail screen: it notes the name it was handed and reports success. TearDown
    // removes it before its reference to mailedTo could be used again.
    qv::customers::hooks().MailCust.Install([&](const QString&, const QString& name) {
        mailedTo = name;
        return true;
    });
    // Before in reading order: above, or on the same line to the left.
    const auto before = [](QWidget* a, QWidget* b) {
        // Both corners are brought into the window's coordinates, because fields in different
        // containers have positions that cannot be compared directly.
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
    };
    const QString name = bas_common::GetLangText(252), lastName = bas_common::GetLangText(4572);
    {
        frmListCust f;
        f.show();
        // The layout has to place the fields before their positions mean anything.
        QCoreApplication::processEvents();
        EXPECT_TRUE(before(Child(f, QStringLiteral("txtLastName")), Child(f, QStringLiteral("txtCustName"))));
        auto* grid = Child<QTableView>(f, QStringLiteral("fxgCust"));
        const QAbstractItemModel* rows = grid->model();
        // After the id and the member number, columns 2 and 3 hold the two names; with the setting
        // off the name stands in column 2.
        EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), lastName);
        EXPECT_EQ(rows->headerData(3, Qt::Horizontal).toString(), name);
        EXPECT_EQ(rows->index(0, 2).data().toString(), QStringLiteral("Lovelace"));
        // "love" finds Lovelace, so the search field goes with the last name wherever it stands,
        // and without regard to case.
        Type(f, QStringLiteral("txtLastName"), QStringLiteral("love"));
        Press(f, QStringLiteral("cmdGo"));
        EXPECT_EQ(rows->rowCount(), 1);
        Press(f, QStringLiteral("cmdSendMail"));
        // Expected through the formatter, with each name passed in its own place. A screen that
        // took the names by column number would hand over Ada and Lovelace the wrong way round.
        EXPECT_EQ(mailedTo, qv::rules::FormatCustName(QString(), QStringLiteral("Ada"), QStringLiteral("Lovelace")));
    }
    {
        frmListNonMbr f;
        f.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(before(Child(f, QStringLiteral("txtLastName")), Child(f, QStringLiteral("txtCustName"))));
        auto* grid = Child<QTableWidget>(f, QStringLiteral("fxgCust"));
        // The guest list has no member number, so the two names stand one column further left than
        // in the member list.
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), lastName);
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), name);
        Type(f, QStringLiteral("txtLastName"), QStringLiteral("young"));
        Press(f, QStringLiteral("cmdGo"));
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(qvui::CellText(grid, 0, 1), QStringLiteral("Young"));
        // Emptied so that the name from the member list's mail cannot be taken for this one.
        mailedTo.clear();
        Press(f, QStringLiteral("cmdSendMail"));
        EXPECT_EQ(mailedTo, qv::rules::FormatCustName(QString(), QStringLiteral("Cy"), QStringLiteral("Young")));
    }
    frmGetCustInfo g;
    g.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(before(Child(g, QStringLiteral("txtLastName")), Child(g, QStringLiteral("txtCustName"))));
    // The keyboard buttons change places with their fields: button 1 belongs to the last name and
    // comes first here.
    EXPECT_TRUE(before(Child(g, QStringLiteral("cmdKeyBoard_1")), Child(g, QStringLiteral("cmdKeyBoard_0"))));
}

// The guest list shows each guest's notes; it comes in the order the guests were entered, after
// a search too, and by name after Reset.
TEST_F(CustomersForms, TheGuestListShowsNotesAndKeepsItsOrder)
{
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, notes) VALUES (5, 'Zara', 'window seat'), (6, 'Anna', NULL),"
         " (7, 'Mia', 'no nuts')");
    frmListNonMbr f;
    f.show();
    auto* grid = Child<QTableWidget>(f, QStringLiteral("fxgCust"));
    // Collects the ids from the top and skips those below 5, so guests that the test did not
    // insert, such as the shared walk-in guest, do not disturb the comparison.
    const auto order = [grid] {
        QStringList ids;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (qvui::CellText(grid, r, 0).toLong() >= 5) ids << qvui::CellText(grid, r, 0);
        return ids;
    };
    // The notes column is found by its heading, so the test does not depend on its position; -1
    // stays when no heading matches and stops the test.
    int notes = -1;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == bas_common::GetLangText(3489)) notes = c;
    ASSERT_GE(notes, 0);
    EXPECT_FALSE(grid->isColumnHidden(notes));
    EXPECT_EQ(order(), QStringList({"5", "6", "7"}));
    EXPECT_EQ(qvui::CellText(grid, grid->rowCount() - 1, notes), QStringLiteral("no nuts"));
    // Zara, Anna and Mia all contain an a, so the search keeps all three and shows the order
    // alone. By name they would come as 6, 7, 5, which is what Reset gives.
    Type(f, QStringLiteral("txtCustName"), QStringLiteral("a"));
    Press(f, QStringLiteral("cmdGo"));
    EXPECT_EQ(order(), QStringList({"5", "6", "7"}));
    Press(f, QStringLiteral("cmdReset"));
    EXPECT_EQ(order(), QStringList({"6", "7", "5"}));
}

TEST_F(CustomersForms, TheCheckCustomerTakesATypedGuestWithAPickedTitle)
{
    Exec("INSERT INTO P_Salutation (id, salutation) VALUES (1, 'Mr'), (2, 'Ms')");
    Exec("INSERT INTO P_Check (id) VALUES (9)");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        // The check is freed of its guest so that each language makes a new one from the typed
        // name.
        Exec("UPDATE P_Check SET NonMember_Id = NULL, Cust_id = NULL WHERE id = 9");
        frmGetCustInfo f;
        f.CheckId = 9;
        f.show();
        Type(f, QStringLiteral("txtCustName"), QStringLiteral("Walk"));
        qvtest::DialogScript script;
        // The script must be in place before the title button is pressed, because the press does
        // not return until the title dialog closes. Button 1 is the second title, Ms, as the
        // buttons count from 0.
        script.On<frmSelectTitle>([lang](frmSelectTitle& d) {
            Shot(d, "frmSelectTitle", lang);
            d.findChild<QPushButton*>(QStringLiteral("cmdTitle_1"))->click();
        });
        Press(f, QStringLiteral("cmdTitle"));
        EXPECT_EQ(Child<QPushButton>(f, QStringLiteral("cmdTitle"))->text(), QStringLiteral("Ms"));
        Shot(f, "frmGetCustInfo", lang);
        Press(f, QStringLiteral("cmdOk"));
        // The guest's id is not known beforehand; it is found through the check that the save
        // linked to it, which tests the link as well.
        const long guest = static_cast<long>(One("SELECT NonMember_Id FROM P_Check WHERE id = 9").toInt());
        EXPECT_EQ(One("SELECT title FROM P_NonMbrCustomer WHERE id = ?", {guest}).toString(), QStringLiteral("Ms"));
    }
}

TEST_F(CustomersForms, TheFieldLabelsNeedTheirRight)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        user.shown.clear();
        frmUserDefineField f;
        f.show();
        Type(f, QStringLiteral("txtCustUDF1"), QStringLiteral("Wine"));
        Shot(f, "frmUserDefineField", lang);
        // Nobody is logged in: refused, nothing saved, the dialog stays.
        Press(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.isVisible());
        // The typed "Wine" must not have reached the stored setting; the refusal leaves the dialog
        // open, so Cancel is needed to close it.
        EXPECT_EQ(One("SELECT paravalue FROM sysinfo WHERE paratype = 'UDF' AND paraname = 'CUST_UDF1'").toString(), QString());
        Press(f, QStringLiteral("cmdCancel"));
        EXPECT_FALSE(f.isVisible());
    }
}

// The rows of a history grid by their booking number.
int BookingRow(QTableWidget* grid, long bookingId)
{
    // Column 0 holds the booking number, so a booking is found wherever sorting has put it. A
    // booking that is not listed gives -1.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (qvui::CellText(grid, r, 0) == QString::number(bookingId)) return r;
    return -1;
}

TEST_F(CustomersForms, TheMemberScreenListsItsBookingsAndChecksAndDeletesABooking)
{
    // The system type decides whether the screen has its page of checks, at index 2: shown for
    // dine-in, hidden for the reservation system at the end of this test.
    qv::g().gSystemType = qv::enDineIn;
    // Now is fixed at 10 March 2026, 11:00. Of the bookings below, the one on 12 March is still to
    // come, while the one at 10:00 on the same day is already past, so the upcoming count is 1.
    qv::clock::SetOverride(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    Exec("INSERT INTO P_Customer (cust_id, cust_name, cust_lastname) VALUES (7, 'Ada', 'Lovelace')");
    Exec("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName) VALUES (3, 'S3', 'Sam')");
    Exec("INSERT INTO P_Check (id, Cust_id, CheckSerial, CheckCreationTime, CloseCheckTime, CheckStatus, NumberOfGuest, ServerId,"
         " ItemSubTotal) VALUES (20, 7, '1001', '2026-03-01 12:00:00', '2026-03-01 13:30:00', 'C', 2, 3, 40)");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        Exec("DELETE FROM P_Reservation");
        // Day and time are stored in two columns, and the time carries the zero day 1899-12-30;
        // both are needed to tell whether a booking lies ahead. The rows are rebuilt in each pass
        // because one gets deleted.
        Exec("INSERT INTO P_Reservation (booking_id, cust_id, reserveCustomerType, handle_status, calendar_date, schedule_time,"
             " book_date, ReservedCovers) VALUES"
             " (1, 7, 0, 'ARRIVED', '2026-03-05 00:00:00', '1899-12-30 19:30:00', '2026-02-01 09:00:00', 2),"
             " (2, 7, 0, 'SET', '2026-03-12 00:00:00', '1899-12-30 12:00:00', '2026-03-01 10:00:00', 4),"
             " (3, 7, 0, 'ORDERED', '2026-03-10 00:00:00', '1899-12-30 10:00:00', '2026-03-09 12:00:00', 6)");
        user.shown.clear();
        frmMntCust f;
        f.keyId = 7;
        f.AllowEdit = true;
        f.show();
        auto* tabs = Child<QTabWidget>(f, QStringLiteral("SSTab1"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(tabs->isTabVisible(2));
        tabs->setCurrentIndex(1);
        auto* grid = Child<QTableWidget>(f, QStringLiteral("fxGrid1"));
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(qvui::CellText(grid, 0, 0), QStringLiteral("2")); // newest day first
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblUpcomingStat"))->text(), QStringLiteral("1"));
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblTotalStat"))->text(), QStringLiteral("2"));
        // The date heading sorts ascending, by the date.
        grid->horizontalHeader()->sectionClicked(5);
        EXPECT_EQ(qvui::CellText(grid, 0, 0), QStringLiteral("1"));
        EXPECT_TRUE(grid->horizontalHeaderItem(5)->text().endsWith(u'v'));
        Shot(f, "frmMntCust-history", lang);

        // An ordered booking stays; another goes after the typed confirmation.
        grid->setCurrentCell(BookingRow(grid, 3), 1);
        EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdDel"))->isEnabled());
        // Viewing stays possible for a booking that may not be deleted.
        EXPECT_TRUE(Child<QPushButton>(f, QStringLiteral("cmdView_0"))->isEnabled());
        grid->setCurrentCell(BookingRow(grid, 2), 1);
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDel"));
        // Deleting marks the record as DELETED and leaves it in the table; the grid and the counts
        // simply leave it out.
        EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id = 2").toString(), QStringLiteral("DELETED"));
        EXPECT_EQ(grid->rowCount(), 2);
        // The grid is filled again after the delete and is back in its first order, newest first,
        // as the sign on the heading shows.
        EXPECT_TRUE(grid->horizontalHeaderItem(5)->text().endsWith(u'^'));
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblUpcomingStat"))->text(), QStringLiteral("0"));

        tabs->setCurrentIndex(2);
        auto* checks = Child<QTableWidget>(f, QStringLiteral("fxgCheck"));
        ASSERT_EQ(checks->rowCount(), 1);
        // From 12:00 to 13:30 the check was open for 90 minutes.
        EXPECT_EQ(qvui::CellText(checks, 0, 7), QStringLiteral("90 min"));
        EXPECT_TRUE(Child<QPushButton>(f, QStringLiteral("cmdView_1"))->isEnabled());
        Shot(f, "frmMntCust-checks", lang);

        // While the member is edited its bookings wait.
        tabs->setCurrentIndex(0);
        Press(f, QStringLiteral("cmdBtn_1"));
        EXPECT_FALSE(tabs->isTabEnabled(1));
        // The same button is now Cancel; leaving the edit gives the bookings page back.
        Press(f, QStringLiteral("cmdBtn_1"));
        EXPECT_TRUE(tabs->isTabEnabled(1));
        Press(f, QStringLiteral("cmdClose"));
    }

    // A view-only member offers no delete; the reservation system shows no checks.
    qv::g().gSystemType = qv::enReservation;
    frmMntCust f;
    f.keyId = 7;
    f.AllowEdit = false;
    f.show();
    EXPECT_FALSE(Child<QTabWidget>(f, QStringLiteral("SSTab1"))->isTabVisible(2));
    // Asked with findChild() directly, because Child() would record the missing button as a
    // failure, and here its absence is what is expected.
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdView_0")), nullptr);
    auto* grid = Child<QTableWidget>(f, QStringLiteral("fxGrid1"));
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setCurrentCell(r, 1);
        EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdDel"))->isEnabled());
    }
}

TEST_F(CustomersForms, AGuestsBookingIsDeletedOnlyWithTheRightToSaveTheGuest)
{
    qv::clock::SetOverride(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (5, 'Guest Cy')");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Language(lang);
        Exec("DELETE FROM P_Reservation");
        Exec("INSERT INTO P_Reservation (booking_id, nonmember_id, reserveCustomerType, handle_status, calendar_date,"
             " schedule_time, ReservedCovers) VALUES"
             " (10, 5, 1, 'SET', '2026-03-12 00:00:00', '1899-12-30 19:00:00', 2),"
             " (11, 5, 1, 'ORDERED', '2026-03-10 00:00:00', '1899-12-30 10:00:00', 3),"
             " (12, 5, 1, 'NOSHOW', '2026-02-10 00:00:00', '1899-12-30 10:00:00', 3)");
        // Without the right comes first: that round changes nothing and leaves all three bookings
        // for the second. The other way round, booking 10 would already be deleted and the count
        // of 3 would fail.
        for (bool right : {false, true}) {
            SCOPED_TRACE(right);
            qv::g().gIsSuperUser = right;
            frmMntNonMbr f;
            f.CustId = 5;
            f.ActionMode = 1;
            f.AllowEdit = true; // the caller's wish; the right decides
            f.show();
            Child<QTabWidget>(f, QStringLiteral("SSTab1"))->setCurrentIndex(1);
            auto* grid = Child<QTableWidget>(f, QStringLiteral("fxGrid1"));
            ASSERT_EQ(grid->rowCount(), 3);
            // The one NOSHOW booking, number 12.
            EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblNoShowStat"))->text(), QStringLiteral("1"));
            EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("cmdView_0")), nullptr);
            grid->setCurrentCell(BookingRow(grid, 11), 1);
            EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdDel"))->isEnabled());
            grid->setCurrentCell(BookingRow(grid, 10), 1);
            // For a booking that may be deleted the button follows the right alone, while the
            // ordered booking above stays locked in both rounds.
            EXPECT_EQ(Child<QPushButton>(f, QStringLiteral("cmdDel"))->isEnabled(), right);
            if (!right) {
                Shot(f, "frmMntNonMbr-history", lang);
                continue;
            }
            user.safeConfirmAnswers = {true};
            Press(f, QStringLiteral("cmdDel"));
            EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id = 10").toString(), QStringLiteral("DELETED"));
            EXPECT_EQ(grid->rowCount(), 2);
        }
    }
}

// Each check as its field is left: the message, and the focus back where the input must be
// mended. Towards Cancel or Close nothing is checked.
TEST_F(CustomersForms, AFieldIsCheckedAsItIsLeftButNotOnTheWayOut)
{
    Exec("INSERT INTO P_Salutation (id, salutation) VALUES (1, 'Mr')");
    // This member makes the name "Ada" typed for the new one a repeat, which leads to the question
    // that the last case answers with No.
    Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (7, 'Ada')");
    // One way of leaving a field: it gets the text, the focus moves on to next, and the case tells
    // which message must come and whether the field must have the focus again.
    struct Case {
        const char* field;
        const char* text;
        const char* next;
        long said; // 0: nothing
        bool focusBack;
    } cases[] = {
        {"txtemail", "ada at example", "txtIdNumber", 3667, true},
        {"txtemail", "ada at example", "cmdBtn_1", 0, false}, // Cancel of the new member
        {"txtemail", "ada at example", "cmdClose", 0, false},
        {"txtemail", "ada@example.com", "txtIdNumber", 0, false},
        {"cboTitle", "Madam", "txtIdNumber", 2072, true},
        {"cboSpouseTitle", "Madam", "txtIdNumber", 2072, true},
        {"cboSpouseTitle", "Madam", "cmdClose", 0, false},
        {"txtCustName", "Ada", "txtIdNumber", 2158, true}, // answered No
    };
    // One form serves all the cases, so each has to put its field right again at the end.
    frmMntCust f;
    f.keyId = -1;
    f.AllowEdit = true;
    f.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " -> " + c.next);
        user.shown.clear();
        if (c.said == 2158) user.Answer(qv::vbNo);
        auto* field = Child(f, QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        // The fields are either plain boxes or lists that can be typed into; the cast that does
        // not fit gives null and is passed over.
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(QString::fromLatin1(c.text));
        if (auto* box = qobject_cast<QComboBox*>(field)) box->setEditText(QString::fromLatin1(c.text));
        field->setFocus();
        // The focus moves first and the event is sent by hand after it, so when the field's check
        // runs the form already knows where the user is heading. That is what separates the way
        // out from a move to another field.
        Child(f, QString::fromLatin1(c.next))->setFocus();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
        // Gives a return of the focus that was put in the event queue the chance to happen before
        // it is checked.
        QCoreApplication::processEvents();
        // The title's limit stands in its message.
        const QString said = bas_common::GetLangText(c.said).replace(QStringLiteral("%s1"), QStringLiteral("4"));
        // Compares two truths: with a message expected, the last one shown must contain it. With 0
        // both sides are false, so silence is checked separately below.
        EXPECT_EQ(c.said != 0 && !user.shown.empty() && user.shown.back().message.contains(said), c.said != 0);
        if (c.said == 0) {
            EXPECT_TRUE(user.shown.empty());
        }
        EXPECT_EQ(f.focusWidget() == field, c.focusBack);
        // Puts the field back to an accepted value, so that it raises no message while the next
        // case works on another field.
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->clear();
        if (auto* box = qobject_cast<QComboBox*>(field)) box->setEditText(QStringLiteral("Mr"));
    }
    EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtemail"))->text(), QString());

    // The guest's e-mail the same way; its way out is Cancel.
    frmMntNonMbr g;
    g.show();
    auto* email = Child<QLineEdit>(g, QStringLiteral("txtEmail"));
    for (const char* next : {"cmdCancel", "txtCustName"}) {
        SCOPED_TRACE(next);
        user.shown.clear();
        // An address without a domain, which the check refuses on the way to another field and
        // must pass over on the way to Cancel.
        email->setText(QStringLiteral("cy@"));
        email->setFocus();
        Child(g, QString::fromLatin1(next))->setFocus();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(email, &out);
        QCoreApplication::processEvents();
        const bool checked = std::string(next) != "cmdCancel";
        EXPECT_EQ(Said(3667), checked);
        EXPECT_EQ(g.focusWidget() == email, checked);
    }
}

// An empty date opens its calendar on today's month, not on the January 1900 that stands for no
// date; opening it leaves the field empty, a day picked there fills it.
TEST_F(CustomersForms, AnEmptyDateCalendarOpensOnTodaysMonth)
{
    qv::clock::SetOverride(QDateTime(QDate(2026, 7, 14), QTime(10, 0)));
    frmMntCust f;
    f.keyId = -1;
    f.AllowEdit = true;
    f.show();
    ASSERT_EQ(f.CurrentMode(), frmMntCust::Mode::New);
    for (const char* name : {"dtpDOB", "dtpMembExpiryDate"}) {
        SCOPED_TRACE(name);
        auto* d = Child<QDateEdit>(f, QString::fromLatin1(name));
        ASSERT_NE(d, nullptr);
        // An empty date field really holds 1 January 1900, and the calendar would open on that
        // month if left to itself.
        ASSERT_EQ(d->date(), QDate(1900, 1, 1));
        // The point lies 10 pixels inside the right edge at half the height, where the arrow that
        // opens the calendar is.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() - 10, d->height() / 2));
        QCalendarWidget* calendar = d->calendarWidget();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->yearShown(), 2026);
        EXPECT_EQ(calendar->monthShown(), 7);
        // Turning the calendar to July 2026 must not select a day there, or merely looking would
        // fill in a date.
        EXPECT_EQ(d->date(), QDate(1900, 1, 1));
        // Stands for a touch on a day. The 3rd is picked while today is the 14th, so the value can
        // only come from the pick.
        Q_EMIT calendar->clicked(QDate(2026, 7, 3));
        EXPECT_EQ(d->date(), QDate(2026, 7, 3));
        EXPECT_FALSE(calendar->isVisible());
    }
}

} // namespace
