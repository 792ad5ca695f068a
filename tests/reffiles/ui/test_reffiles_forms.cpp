// The reference-file editor, the formula list and editor, and the discount and surcharge
// screens on the offscreen platform, driven through their buttons, with a screenshot per
// language.
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/ui/ListPickers.h"
#include "menu/MenuHooks.h"
#include "reffiles/RefFilesHooks.h"
#include "reffiles/ui/RegisterScreens.h"
#include "reffiles/ui/frmListFormula.h"
#include "reffiles/ui/frmMntDiscnt.h"
#include "reffiles/ui/frmMntFormula.h"
#include "reffiles/ui/frmMntRefFiles.h"
#include "reffiles/ui/frmMntSurCharge.h"
#include "reffiles/ui/frmPickPriceFormulaTag.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the set-up screens as a user would, pressing named buttons and typing into named boxes,
// then checks the widgets, the messages shown and the stored rows. Each test seeds its tables by
// SQL, opens a form and finds the controls by object name through the fixture's helpers. Several
// tests repeat the whole course for each language index, so they reset what they wrote at the top
// of the loop or hold back steps until the last pass. The names here follow the order of
// gLangIndex and end up in the screenshot file names.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Holds the database and message state of the base fixture and adds helpers that reach widgets by
// object name. The helpers do not wait for anything, so a press on a button that opens a dialog
// needs its script in place beforehand.
class RefFilesForms : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    void TearDown() override
    {
        // The hooks are global, so those a test has set are put back to their defaults here;
        // otherwise the next test would run with them.
        menu::hooks() = menu::MenuHooks();
        reffiles::hooks() = reffiles::RefFilesHooks();
        QvTest::TearDown();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    // Finds a descendant by type and name. A miss is recorded as a failure but null is still
    // returned, because a function with a result cannot use ASSERT; Press and Type check for null
    // themselves.
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    // Qt ignores click() on a disabled button, so the enabled state is asserted first; without it
    // a locked button would look like a press without effect. The ASSERT leaves this helper, not
    // the calling test.
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    static bool Enabled(QWidget& form, const QString& name) { return Child(form, name)->isEnabled(); }
    // Selecting everything first makes the typed text replace the old. Real key events are sent
    // because setText does not emit textEdited, so a form that enters edit mode on typing would
    // not notice it.
    static void Type(QWidget& form, const QString& name, const QString& text)
    {
        auto* e = Child<QLineEdit>(form, name);
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Pending events are processed before the grab so that layout and repaints still queued are in
    // the picture. The language index picks the file suffix, so 1 gives a name ending in
    // -zh-Hant.png.
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    // Looks for the raw text of the current language. A text with markers must be filled first and
    // passed to SaidText, as its raw form would not match what was shown.
    bool Said(long text) const { return SaidText(bas_common::GetLangText(text)); }
    bool SaidText(const QString& t) const
    {
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

TEST_F(RefFilesForms, AVenueIsAddedRenamedRefusedAsADuplicateAndDeleted)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_Venue");
        // With no business record the name box starts empty, which the refused Close at the end of
        // the pass depends on.
        Exec("DELETE FROM P_Company");
        Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (1,'Main hall','A'),(2,'Garden','A')");
        // Said searches everything shown so far, so the messages of the previous pass must go or
        // they could satisfy this one.
        user.shown.clear();
        frmMntRefFiles f;
        f.show();
        QTabWidget* tabs = f.Tabs();
        tabs->setCurrentIndex(9);
        auto* grid = Child<QTableWidget>(f, QStringLiteral("dgVenue"));
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdUpdateVenue"))); // Update only in edit mode

        // New, then typing: edit mode locks the other pages.
        Press(f, QStringLiteral("cmdNewVenue"));
        EXPECT_TRUE(Child<QCheckBox>(f, QStringLiteral("ckActiveVenue"))->isChecked());
        Type(f, QStringLiteral("txtVenueName"), QStringLiteral("Terrace"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdUpdateVenue")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdNewVenue")));
        EXPECT_FALSE(tabs->isTabEnabled(1));
        EXPECT_TRUE(tabs->isTabEnabled(9));
        Shot(f, "frmMntRefFiles", lang);
        Press(f, QStringLiteral("cmdUpdateVenue"));
        EXPECT_TRUE(tabs->isTabEnabled(1));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue WHERE VenueName='Terrace' AND rec_status='A'")[0].toInt(), 1);
        ASSERT_EQ(grid->rowCount(), 3);
        // The saved venue is the current row, so the typing that follows edits Terrace and does
        // not start another record.
        EXPECT_EQ(grid->item(grid->currentRow(), 1)->text(), QStringLiteral("Terrace"));

        // A duplicate: the message, nothing written, still in edit mode with the input.
        Type(f, QStringLiteral("txtVenueName"), QStringLiteral("GARDEN"));
        Press(f, QStringLiteral("cmdUpdateVenue"));
        // GARDEN against the stored Garden: the duplicate check ignores case.
        EXPECT_TRUE(Said(3876));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdUpdateVenue")));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtVenueName"))->text(), QStringLiteral("GARDEN"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue WHERE VenueName='Terrace'")[0].toInt(), 1);

        // Renamed instead, then deleted after YES.
        Type(f, QStringLiteral("txtVenueName"), QStringLiteral("Roof"));
        Press(f, QStringLiteral("cmdUpdateVenue"));
        // The seeded venues have ids 1 and 2, so id>2 shows that the new record was renamed and
        // not one of those.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue WHERE VenueName='Roof' AND id>2")[0].toInt(), 1);
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelVenue"));
        // The count has no filter on rec_status, so 2 means that the row was really removed and
        // not just marked.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue")[0].toInt(), 2);
        EXPECT_EQ(grid->rowCount(), 2);

        // The business record is stored by Close, which then closes the editor.
        tabs->setCurrentIndex(0);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_TRUE(Said(340)); // no name yet: the editor stays open
        EXPECT_TRUE(f.isVisible());
        Child<QLineEdit>(f, QStringLiteral("txtCompanyName"))->setText(QStringLiteral("Joe's Diner"));
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Query("SELECT CompanyName FROM P_Company")[0].toString(), QStringLiteral("Joe's Diner"));
    }
}

TEST_F(RefFilesForms, ABusinessRecordThatCouldNotBeReadIsNotStoredOverByClose)
{
    Exec("INSERT INTO P_Company (company_id,CompanyName,contact_phone,address) VALUES (1,'Joe''s Diner','5550101','1 Main St')");
    // A table of the record's name in the connection's own schema hides it while the editor opens.
    Exec("CREATE TEMP TABLE P_Company (x INTEGER)");
    frmMntRefFiles f;
    f.show();
    // Dropped before Close so that a write would reach the real table again. Were it left in
    // place, a faulty write would fail by itself and the checks below would prove nothing.
    Exec("DROP TABLE temp.P_Company");
    EXPECT_FALSE(Enabled(f, QStringLiteral("txtCompanyName")));
    EXPECT_FALSE(Enabled(f, QStringLiteral("txtAddress")));
    // Whatever the box holds, the record it did not show is not written over.
    Child<QLineEdit>(f, QStringLiteral("txtCompanyName"))->setText(QStringLiteral("Joe's"));
    Press(f, QStringLiteral("cmdClose"));
    EXPECT_FALSE(f.isVisible());
    const qv::Recordset row = Query("SELECT CompanyName,contact_phone,address FROM P_Company");
    // All three columns are compared, since storing the unread form would have replaced the name
    // and could have blanked the phone and address.
    EXPECT_EQ(row[0].toString(), QStringLiteral("Joe's Diner"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("5550101"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("1 Main St"));
}

TEST_F(RefFilesForms, EveryPageOfTheDineInTypeAddsARow)
{
    qv::g().gSystemType = 0;
    frmMntRefFiles f;
    f.show();
    // The page descriptions supply the tab, the widget names, the table and the name column, so a
    // page added to Pages() is covered without a change here.
    for (const reffiles::PageDesc& d : reffiles::Pages()) {
        SCOPED_TRACE(d.table.toStdString());
        f.Tabs()->setCurrentIndex(d.tab);
        ASSERT_TRUE(f.Tabs()->isTabVisible(d.tab));
        Press(f, d.newButton);
        Type(f, d.nameField, QStringLiteral("Row %1").arg(d.tab));
        Press(f, d.updateButton);
        // Table and column names cannot be bound as parameters and are joined into the text; the
        // typed name is bound. It carries the tab number, for example "Row 7" on tab 7.
        EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM ") + d.table + QStringLiteral(" WHERE ") + d.nameColumn +
                        QStringLiteral("=?"),
                        {QStringLiteral("Row %1").arg(d.tab)})[0]
                      .toInt(),
                  1);
        // Update is locked again, which shows that the page has left edit mode; otherwise the
        // other pages would stay locked and the next round could not start.
        EXPECT_FALSE(Enabled(f, d.updateButton));
    }
}

TEST_F(RefFilesForms, TheChecklistOpensAPageItsSystemTypeHides)
{
    qv::g().gSystemType = 2;
    qv::ScreenRegistry registry;
    reffiles_ui::RegisterScreens(registry);
    // The script must exist before the hook is called, because its checks run inside the editor
    // while that call is still under way. Closing the form there lets the call return.
    qvtest::DialogScript script;
    script.On<frmMntRefFiles>([](frmMntRefFiles& f) {
        EXPECT_EQ(f.Tabs()->currentIndex(), 7);
        // Page 7 was asked for and is shown; 8 and 4 were not and stay hidden, so opening one page
        // must not reveal the rest.
        EXPECT_TRUE(f.Tabs()->isTabVisible(7));
        EXPECT_FALSE(f.Tabs()->isTabVisible(8));
        EXPECT_FALSE(f.Tabs()->isTabVisible(4));
        EXPECT_TRUE(f.Tabs()->isTabVisible(9));
        f.close();
    });
    menu::hooks().ShowMntRefFiles(7);
}

TEST_F(RefFilesForms, AFormulaSetIsAddedSortedAndDeleted)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (1,'Service','Svc','10'),(2,'Banquet','Room','50')");
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,service_item,formula_id) VALUES (1,'Lunch',1)");
    // Stands in for the formula editor: mode 0 stores set 7 as if the user had saved it, other
    // modes do nothing, and true is returned. The list then has to read its rows again to show the
    // third set.
    auto editor = reffiles::hooks().ShowMntFormula.InstallScoped([this](long mode, long) {
        if (mode == 0) Exec("INSERT INTO P_Formula (id,FormulaName) VALUES (7,'Late night')");
        return true;
    });
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmListFormula f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        // The tables are not reset between passes here, so New runs once; another insert of id 7
        // would clash or add a row.
        if (lang == 0) {
            Press(f, QStringLiteral("cmdNew"));
            ASSERT_EQ(flex->rowCount(), 3);
        }
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Banquet"));

        // A heading touch sorts by it and leaves no set chosen.
        flex->horizontalHeader()->sectionClicked(1);
        // The first touch sorts upwards and this second one turns it round, so the order goes from
        // Banquet, Late night, Service to the reverse, with '^' on the heading.
        flex->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Service"));
        EXPECT_TRUE(flex->horizontalHeaderItem(1)->text().endsWith(u'^'));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
        Shot(f, "frmListFormula", lang);
        // The earlier passes leave the sets alone, because the later ones still expect Banquet and
        // Service in the list.
        if (lang < 2) continue;

        // The row touched is the one deleted, and its meal period lets go of it.
        flex->setCurrentCell(0, 1);
        // After the reverse sort row 0 is Service, id 1. A delete that went by the unsorted order
        // would take Banquet, id 2, instead.
        ASSERT_TRUE(Enabled(f, QStringLiteral("cmdDelete")));
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Formula WHERE id=1")[0].toInt(), 0);
        EXPECT_TRUE(Query("SELECT formula_id FROM P_MealPeriodItem")[0].isNull());
        EXPECT_EQ(flex->rowCount(), 2);
        // The list is filled afresh after the delete and drops the chosen sort along with its
        // mark.
        EXPECT_FALSE(flex->horizontalHeaderItem(1)->text().endsWith(u'^'));
    }
}

TEST_F(RefFilesForms, ADiscountIsAddedRefusedEditedAndDeleted)
{
    // The login groups are not cleared by this test, so group 1 may already be there and is then
    // kept. It has to exist for the grant that saving a new discount gives it.
    Exec("INSERT OR IGNORE INTO P_LoginGroup (id,LoginGroupName) VALUES (1,'Managers')");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_PromotionDiscount");
        // Grants are cleared with the discounts, as the count near the end of the pass expects
        // none left after the delete.
        Exec("DELETE FROM P_LoginGroupDiscount");
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountPercent,ButtonColor) VALUES "
             "(1,'Staff',50,255),(2,'Senior',10,NULL)");
        user.shown.clear();
        frmMntDiscnt f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 2);
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtDiscountName"))->text(), QStringLiteral("Staff"));
        EXPECT_FALSE(Enabled(f, QStringLiteral("txtDiscountName"))); // browse: the fields are locked
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdClose")));

        // New: a check discount by percentage, only the percentage open.
        Press(f, QStringLiteral("cmdNew"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("medDiscount")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("medFixPrice")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdClose")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("flex")));
        EXPECT_TRUE(Child<QRadioButton>(f, QStringLiteral("optDiscountType0"))->isChecked());
        Type(f, QStringLiteral("txtDiscountName"), QStringLiteral("Happy hour"));
        // Choosing the other method swaps which amount can be typed: the fixed price opens and the
        // percentage locks.
        Press(f, QStringLiteral("optDiscountMethod1"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("medFixPrice")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("medDiscount")));
        Type(f, QStringLiteral("medFixPrice"), QStringLiteral("12.50"));
        Press(f, QStringLiteral("optDiscountType2"));
        // Replaces the colour dialog, which would otherwise wait for a user; true means that a
        // colour was picked.
        f.Frame()->pickColour = [](QColor& c) {
            c = QColor(0, 128, 255);
            return true;
        };
        Press(f, QStringLiteral("cmdColor"));
        EXPECT_EQ(f.Frame()->ColourValue(), 0xFF8000); // blue 255, green 128, red 0 as BGR
        Shot(f, "frmMntDiscnt", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        qv::Recordset row = Query("SELECT id,FixPrice,DiscountMethod,DiscountType,ButtonColor FROM P_PromotionDiscount WHERE "
                                  "DiscountName='Happy hour'");
        ASSERT_FALSE(row.eof());
        EXPECT_DOUBLE_EQ(row[1].toDouble(), 12.5);
        EXPECT_EQ(row[2].toInt(), 1);
        EXPECT_EQ(row[3].toInt(), 2);
        EXPECT_EQ(row[4].toInt(), 0xFF8000);
        // The id was given by the save, so it is taken from the row just read. Saving the discount
        // must also have granted it to group 1.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_LoginGroupDiscount WHERE LoginGroupId=1 AND DiscountID=?", {row[0]})[0].toInt(),
                  1);
        ASSERT_EQ(flex->rowCount(), 3);
        EXPECT_EQ(flex->currentRow(), 2); // the new discount stands last, chosen
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdClose")));

        // Edit to a name another discount has: refused, the input and the mode stay.
        Press(f, QStringLiteral("cmdEdit"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("medDiscount"))); // an edit opens every amount
        Type(f, QStringLiteral("txtDiscountName"), QStringLiteral("STAFF"));
        // The successful save above has already shown 3171, so the list is cleared first;
        // otherwise the check that 3171 was not shown this time would fail.
        user.shown.clear();
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(SaidText(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {bas_common::GetLangText(3157)})));
        EXPECT_FALSE(Said(3171));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSave")));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtDiscountName"))->text(), QStringLiteral("STAFF"));

        // Cancel answered No: browse mode, the stored record again.
        user.Answer(qv::vbNo);
        Press(f, QStringLiteral("cmdCancel"));
        EXPECT_TRUE(Said(3170));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));
        // The record chosen before the edit comes back, not the first of the list, and STAFF is
        // gone from the box.
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtDiscountName"))->text(), QStringLiteral("Happy hour"));

        // Delete after the typed YES, its grant with it.
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(flex->rowCount(), 2);
        // With the grants emptied at the top of the pass, 0 means that the one for Happy hour went
        // together with its discount.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_LoginGroupDiscount")[0].toInt(), 0);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(RefFilesForms, TheDiscountScreenStopsAtItsLimitAndRefusesAmounts)
{
    Exec("DELETE FROM P_PromotionDiscount");
    // Stops one short of the limit of 25, so the same test can save one more and then be refused.
    for (int n = 1; n <= 24; ++n)
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName) VALUES (?,?)", {n, QStringLiteral("D%1").arg(n)});
    frmMntDiscnt f;
    f.show();
    EXPECT_TRUE(qvtest::Caption(f, QStringLiteral("lbpNotes")).contains(QStringLiteral("25")));

    // A percentage above 100 is refused on leaving the field, 0 on Save.
    Press(f, QStringLiteral("cmdNew"));
    Type(f, QStringLiteral("txtDiscountName"), QStringLiteral("Half"));
    auto* pct = Child<QLineEdit>(f, QStringLiteral("medDiscount"));
    Type(f, QStringLiteral("medDiscount"), QStringLiteral("100.5"));
    QFocusEvent out(QEvent::FocusOut);
    // The event is sent straight to the box, so the check on leaving it does not depend on the
    // offscreen window being active.
    QCoreApplication::sendEvent(pct, &out);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Said(3168));
    Type(f, QStringLiteral("medDiscount"), QStringLiteral("abc"));
    QCoreApplication::sendEvent(pct, &out);
    // Text that is no number becomes 0 on leaving the box, and this 0 is what Save then refuses.
    EXPECT_EQ(pct->text(), QStringLiteral("0"));
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Said(3167));
    Type(f, QStringLiteral("medDiscount"), QStringLiteral("50"));
    Press(f, QStringLiteral("cmdSave"));
    // 24 seeded and one saved make 25; the two refusals before it wrote nothing.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_PromotionDiscount")[0].toInt(), 25);

    // At 25, New only says so.
    user.shown.clear();
    Press(f, QStringLiteral("cmdNew"));
    EXPECT_TRUE(SaidText(bas_common::FillPercentMarks(bas_common::GetLangText(3156), {QStringLiteral("25")})));
    // New did not start an edit: Save stays locked, and New stays enabled so that it can give the
    // message again.
    EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));
    EXPECT_TRUE(Enabled(f, QStringLiteral("cmdNew")));
}

TEST_F(RefFilesForms, ASurchargeIsAddedAndAHeaderTouchSortsTheList)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_Surcharge");
        Exec("INSERT INTO P_Surcharge (id,SurchargeName,SurchargePercent) VALUES (1,'Late night',5),(2,'Holiday',10)");
        user.shown.clear();
        frmMntSurCharge f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 2);
        Press(f, QStringLiteral("cmdNew"));
        // A new surcharge starts as a percentage, so the amount is locked until the other method
        // is chosen.
        EXPECT_FALSE(Enabled(f, QStringLiteral("medAmount")));
        Type(f, QStringLiteral("txtSurchargeName"), QStringLiteral("Corkage"));
        Type(f, QStringLiteral("medPercent"), QStringLiteral("150"));
        Press(f, QStringLiteral("cmdSave"));
        // 150 is above what a percentage may be. The save is refused but the edit goes on, so the
        // method can be changed next.
        EXPECT_TRUE(Said(3167));
        Press(f, QStringLiteral("optMethod1"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("medAmount")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("medPercent")));
        // Changing the method sets the box it locks back to 0, so the refused 150 does not stay
        // behind in the record.
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("medPercent"))->text(), QStringLiteral("0"));
        Type(f, QStringLiteral("medAmount"), QStringLiteral("25"));
        Shot(f, "frmMntSurCharge", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        EXPECT_DOUBLE_EQ(Query("SELECT SurchargeAmount FROM P_Surcharge WHERE SurchargeName='Corkage'")[0].toDouble(), 25);
        ASSERT_EQ(flex->rowCount(), 3);

        // A heading touch sorts by name; the first row now holds "Corkage" and shows it.
        flex->setCurrentCell(0, 1);
        flex->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Corkage"));
        EXPECT_TRUE(flex->horizontalHeaderItem(1)->text().endsWith(u'v'));
        // Row 0 was current before the sort and held another surcharge. The fields must follow
        // what the row holds now, or a later Edit would show one record while another is marked.
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtSurchargeName"))->text(), QStringLiteral("Corkage"));

        // The close box while editing is Cancel: asked, answered No, the screen stays in browse.
        Press(f, QStringLiteral("cmdEdit"));
        user.Answer(qv::vbNo);
        f.close();
        EXPECT_TRUE(Said(3170));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSave")));
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(RefFilesForms, AFormulaSetIsBuiltValidatedSavedAndReopened)
{
    Exec("DELETE FROM P_Formula");
    // The food codes differ from the ids on purpose: Soup has id 31 and code 12, so the formula
    // shows which of the two was put in.
    Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType) VALUES (31,12,'Soup','F'),(32,40,'Tea','B')");
    qv::ScreenRegistry registry;
    reffiles_ui::RegisterScreens(registry);
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Each pass saves a set called Dinner, so the table is emptied to keep the formula list at
        // a single row.
        Exec("DELETE FROM P_Formula");
        user.shown.clear();
        frmMntFormula f;
        // Mode 0 starts a new set, and it is given before the form is shown.
        f.SetActionMode(0);
        f.show();
        Type(f, QStringLiteral("txtFormulaName"), QStringLiteral("Dinner"));
        Type(f, QStringLiteral("txtName1"), QStringLiteral("Service"));
        auto* formula = Child<QLineEdit>(f, QStringLiteral("txtFormula1"));

        // The price tag from the picker, then food code 12 between ":" and ">".
        {
            qvtest::DialogScript script;
            script.On<frmPickPriceFormulaTag>([lang](frmPickPriceFormulaTag& p) {
                auto* list = p.findChild<QListWidget*>(QStringLiteral("lstTag"));
                // Row 6 has a description and row 5 has none, so moving between them shows that
                // the old text is cleared. Row 5 is left chosen and gives the price tag.
                list->setCurrentRow(6);
                EXPECT_FALSE(p.findChild<QLabel*>(QStringLiteral("lbpNarrative"))->text().isEmpty());
                list->setCurrentRow(5);
                EXPECT_TRUE(p.findChild<QLabel*>(QStringLiteral("lbpNarrative"))->text().isEmpty());
                Shot(p, "frmPickPriceFormulaTag", lang);
                qvtest::Click(p, QStringLiteral("cmdPick"));
            });
            Press(f, QStringLiteral("cmdInsertTag1"));
        }
        EXPECT_EQ(formula->text(), QStringLiteral("<PRICE:>"));
        // "<PRICE:>" has eight characters, so position 7 lies between the colon and the closing
        // bracket, where the code belongs.
        formula->setCursorPosition(7);
        {
            qvtest::DialogScript script;
            script.On<frmListOfValue>([](frmListOfValue& l) {
                l.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
                qvtest::Click(l, QStringLiteral("OKButton"));
            });
            Press(f, QStringLiteral("cmdFoodId1"));
        }
        // The first row of the list is Soup, and its code 12 went in at the caret, not its id 31.
        EXPECT_EQ(formula->text(), QStringLiteral("<PRICE:12>"));

        // An operator before any formula box was left goes into row 1, at its caret.
        formula->setCursorPosition(10);
        Press(f, QStringLiteral("cmdOperator2"));
        // Typed at the caret as the button left it. The result "*2" shows that inserting the
        // operator moved the caret behind it; otherwise the digit would land before the star.
        QTest::keyClicks(formula, QStringLiteral("2"));
        EXPECT_EQ(formula->text(), QStringLiteral("<PRICE:12>*2"));
        Child<QCheckBox>(f, QStringLiteral("ckSuppressZero1"))->setChecked(true);

        // A second row with a formula but no name: refused, the name box takes the focus.
        Type(f, QStringLiteral("txtFormula2"), QStringLiteral("<NO_OF_GUEST>"));
        Press(f, QStringLiteral("cmdValidateFormula"));
        EXPECT_TRUE(Said(3247));
        Press(f, QStringLiteral("OKButton"));
        // OK has its own message, separate from that of Validate, and leaves the editor open with
        // the input so that the name can be added.
        EXPECT_TRUE(Said(3246));
        EXPECT_TRUE(f.isVisible());
        Type(f, QStringLiteral("txtName2"), QStringLiteral("Cover"));
        Shot(f, "frmMntFormula", lang);
        Press(f, QStringLiteral("OKButton"));
        EXPECT_FALSE(f.isVisible());
        // Tells a caller that the editor was closed by saving and not by Cancel.
        EXPECT_FALSE(f.CancelForm());
        qv::Recordset row = Query("SELECT id,Formula1,SuppressZero1,Item2 FROM P_Formula WHERE FormulaName='Dinner'");
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row[1].toString(), QStringLiteral("<PRICE:12>*2"));
        EXPECT_TRUE(row[2].toBool());
        EXPECT_EQ(row[3].toString(), QStringLiteral("Cover"));

        // Reopened from the formula list through the installed editor.
        frmListFormula list;
        list.show();
        auto* flex = Child<QTableWidget>(list, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 1);
        // A set has to be chosen first, as the list keeps Edit locked while none is.
        flex->setCurrentCell(0, 1);
        {
            qvtest::DialogScript script;
            // Runs inside the editor opened by Edit. The formula and the tick must come back from
            // the stored row, since this is a different form object from the one that saved them.
            // Cancel then closes it.
            script.On<frmMntFormula>([](frmMntFormula& e) {
                EXPECT_EQ(e.findChild<QLineEdit*>(QStringLiteral("txtFormula1"))->text(), QStringLiteral("<PRICE:12>*2"));
                EXPECT_TRUE(e.findChild<QCheckBox*>(QStringLiteral("ckSuppressZero1"))->isChecked());
                qvtest::Click(e, QStringLiteral("CancelButton"));
            });
            Press(list, QStringLiteral("cmdEdit"));
        }
    }
}

TEST_F(RefFilesForms, TheFormulaEditorRefusesAnInsertionPastItsLimit)
{
    frmMntFormula f;
    f.show();
    auto* formula = Child<QLineEdit>(f, QStringLiteral("txtFormula3"));
    // 99 characters leave room for exactly one more before the limit of 100.
    formula->setText(QString(99, u'1'));
    // Row 3 is left for row 5's name: the operator still goes into row 3.
    formula->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(formula, &out);
    // Rows count from 0 here, so 2 is the third formula box.
    EXPECT_EQ(f.OperatorRow(), 2);
    Press(f, QStringLiteral("cmdOperator0"));
    // The first operator fills the last place, 99 + 1 = 100, which shows that the limit itself is
    // still allowed.
    EXPECT_EQ(formula->text().size(), 100);
    Press(f, QStringLiteral("cmdOperator1"));
    EXPECT_TRUE(Said(40002));
    // The second operator would make 101. It is refused with a message and the text stays whole,
    // neither cut nor changed.
    EXPECT_EQ(formula->text().size(), 100);
}

} // namespace
