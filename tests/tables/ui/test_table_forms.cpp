// The table dialogs on the offscreen platform: each driven through its buttons on the fixture
// restaurant, with a screenshot per language; and the covers question of the check rules
// answered by the real open-table dialog.
#include "TablesFixture.h"
#include "core/ui/ListGrid.h"
#include "core/ui/PanelPickers.h"
#include "rules/Checks.h"
#include "support/TileCaption.h"
#include "support/UiTestSupport.h"
#include "tables/ui/RegisterScreens.h"
#include "tables/ui/frmChangeTable.h"
#include "tables/ui/frmGetOpenTableInfo.h"
#include "tables/ui/frmListTables.h"
#include "tables/ui/frmSelectFlag.h"
#include "tables/ui/frmSelectTable.h"
#include "tables/ui/frmViewTableInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace tablestest;
using Script = qvtest::DialogScript;

namespace {

// The position in this array is the language index that UseLanguage puts into gLangIndex, and
// Screenshot uses the same index for the file name. The loops in the tests run over 0 to 2 with a
// literal bound, so a language added here also needs those bounds raised.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// The helpers find widgets by object name at run time. Renaming a widget in a form therefore still
// compiles, and shows up here as a failed lookup.
class TableForms : public TablesTest {
protected:
    // findChild searches the whole widget tree and matches type as well as name, so a widget of
    // another class counts as missing. A miss is recorded as a failure but does not stop the test:
    // null is returned, and a caller that dereferences the result at once would crash. The default
    // QWidget is enough for visibility, enabled state and geometry.
    template <class W = QWidget>
    static W* Child(QWidget& form, const char* name)
    {
        auto* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QAbstractButton::click() silently does nothing on a disabled button, so the state is
    // asserted first. The form has to be shown before, since a child of a hidden window is not
    // visible. A failed ASSERT leaves only this helper; the calling test runs on with the button
    // unpressed.
    static void Press(QWidget& form, const char* name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    static QString Text(QWidget& form, const char* name) { return qvtest::Caption(form, QString::fromLatin1(name)); }
    // The file name joins form and language: "frmSelectTable" with index 1 becomes
    // frmSelectTable-zh-Hant.png. The index is not range checked, so it must fit kLanguages. A
    // later grab with the same name and language replaces the earlier picture.
    static void Screenshot(QWidget& form, const char* name, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents(); // the layout of the texts just set
        const QString path = folder + u'/' + QString::fromLatin1(name) + u'-' + QString::fromLatin1(kLanguages[lang]) + ".png";
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
    // Called before the form of a pass is constructed. The setting outlives the loop: code after a
    // loop over the three languages still runs with index 2.
    static void UseLanguage(long lang)
    {
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    // The table button of a picker showing that name.
    static QAbstractButton* TableButton(QWidget& picker, const QString& name)
    {
        // The name prefix keeps other buttons with the same caption out, and the visibility test
        // skips unused table keys. The caption must match exactly, so "1" does not find "1A". On a
        // miss the failure is recorded and null returned, which callers have to check before
        // clicking.
        for (auto* b : picker.findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("cmdTable_")) && b->isVisible() && b->text() == name) return b;
        ADD_FAILURE() << "no table button " << name.toStdString();
        return nullptr;
    }
    // Matches on the caption alone, as no object name prefix is used here. It returns straight
    // after the click, so no further button of the picker is touched once the choice has been
    // made.
    static void PressVenue(frmSelectVenue& picker, const QString& name)
    {
        for (auto* b : picker.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == name) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no venue button " << name.toStdString();
    }
};

TEST_F(TableForms, OpenTableDialogThroughItsButtons)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        // The number pad's answer has to be waiting before cmdNumPad is pressed. One is queued per
        // pass because each pass presses that key once.
        user.numPadAnswers.push_back(QStringLiteral("95"));
        frmGetOpenTableInfo f;
        f.SetMealPeriodId(kLunch);
        f.show();
        EXPECT_EQ(f.windowTitle(), T(3477));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("cmdOk")), T(13003));
        EXPECT_EQ(Text(f, "lblMealPeriod"), "Daily - Lunch");
        EXPECT_EQ(Text(f, "lblCovers"), "2");
        EXPECT_EQ(Text(f, "lblDuration"), "75");
        EXPECT_FALSE(Child(f, "cboVenue")->isVisible());
        // One press adds a cover and the proposed duration follows it: 2 covers with 75 minutes
        // become 3 covers with 80. The number pad then replaces the 80 by 95, and OK must hand
        // back the typed value, not the proposed one.
        Press(f, "cmdCovers_0");
        EXPECT_EQ(Text(f, "lblCovers"), "3");
        EXPECT_EQ(Text(f, "lblDuration"), "80");
        Press(f, "cmdNumPad");
        EXPECT_EQ(Text(f, "lblDuration"), "95");
        // The unit stands after the minutes it counts, on their line.
        EXPECT_GT(Child(f, "lbpMin")->x(), Child(f, "lblDuration")->x() + Child(f, "lblDuration")->width() - 1);
        // The check before this one compares with the last pixel of the number: at x 100 and width
        // 40 that is 139, so the unit may start at 140 but not overlap. Here the vertical centres
        // may differ by up to 4 pixels, which leaves room for labels of different height.
        EXPECT_NEAR(Child(f, "lbpMin")->geometry().center().y(), Child(f, "lblDuration")->geometry().center().y(), 4);
        Screenshot(f, "frmGetOpenTableInfo", lang);
        Press(f, "cmdOk");
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.Covers(), 3);
        EXPECT_EQ(f.Duration(), 95);
    }
    // With mode 1 the venue combo appears, which stayed hidden in the passes above, and it starts
    // on the venue that was set.
    frmGetOpenTableInfo venues;
    venues.SetMealPeriodId(kLunch);
    venues.SetOpenTableMode(1);
    venues.SetVenueID(kTerrace);
    venues.SetPrompt(QStringLiteral("Party of the Lees"));
    venues.show();
    auto* combo = Child<QComboBox>(venues, "cboVenue");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), "Terrace");
    EXPECT_EQ(Text(venues, "lbpPrompt"), "Party of the Lees");
    // Moves the choice from Terrace to Garden, so that VenueID() after OK proves the combo's value
    // is returned and not the one passed in.
    combo->setCurrentIndex(1);
    Press(venues, "cmdOk");
    EXPECT_EQ(venues.VenueID(), kGarden);
    frmGetOpenTableInfo cancelled;
    cancelled.SetMealPeriodId(kLunch);
    cancelled.show();
    Press(cancelled, "cmdCancel");
    EXPECT_TRUE(cancelled.CancelForm());
}

TEST_F(TableForms, NewCheckAsksCoversOnTheRealDialog)
{
    // The check rules reach the dialog through the registered screens, so this has to come before
    // CrNewCheck.
    tables_ui::RegisterScreens(qv::screens());
    qv::rules::CheckRecord check;
    check.TableId = 5;
    check.MealPeriodId = kLunch;
    long checkId = 0;
    Script script;
    QString title;
    // The step is set up before CrNewCheck because that call does not return until the dialog has
    // been answered. The title is copied out by reference, since the dialog is no longer at hand
    // when the checks below run.
    script.On<frmGetOpenTableInfo>([&title](frmGetOpenTableInfo& f) {
        title = f.windowTitle();
        Press(f, "cmdCovers_0");
        Press(f, "cmdCovers_0");
        Press(f, "cmdOk");
    });
    ASSERT_TRUE(qv::rules::CrNewCheck(check, checkId, true));
    ASSERT_GT(checkId, 0);
    EXPECT_EQ(title, T(3029)); // a check opens: no booking's title
    // Two presses from the starting 2 covers give 4. Reading the row back shows that the dialog's
    // answer reached P_Check and not just the caller.
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=?", {checkId}).toInt(), 4);
    EXPECT_EQ(One("SELECT ExpectedDuration FROM P_Check WHERE id=?", {checkId}).toInt(), 60);
    EXPECT_EQ(Status(5), "ORDERED");

    Script cancel;
    cancel.On<frmGetOpenTableInfo>([](frmGetOpenTableInfo& f) { Press(f, "cmdCancel"); });
    long none = 0;
    // A cancelled dialog makes the rule return false and overwrite the caller's id with -1, so the
    // 0 set before is not kept.
    EXPECT_FALSE(qv::rules::CrNewCheck(check, none, true));
    EXPECT_EQ(none, -1);
    // The one row is the check accepted above; the cancelled attempt left none behind.
    EXPECT_EQ(Count(QStringLiteral("P_Check")), 1);
}

TEST_F(TableForms, TablePickerThroughItsButtons)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        frmSelectTable f;
        f.SetVenueID(kGarden);
        f.SetServiceItemId(kLunch);
        // The list holds table ids, not names: id 2 is the table named "10".
        f.SetExcludeTableList(QStringLiteral("2"));
        // The steps are given in the order in which the windows come to the front: the table
        // picker, the venue picker it opens, then the table picker again with the tables of the
        // new venue. They must be in place before exec(), which blocks until the table picker
        // closes.
        Script script(Script::Match::ActiveModal);
        script.On<frmSelectTable>([&](frmSelectTable& p) {
            EXPECT_EQ(Text(p, "lbpPrompt"), T(4155));
            EXPECT_EQ(Text(p, "cmdVenue"), "Garden");
            EXPECT_EQ(Text(p, "cmdTable_0"), "1");
            EXPECT_EQ(Text(p, "cmdTable_1"), "1A"); // "10" is excluded
            // Garden has six tables, so with one excluded five are left for keys 0 to 4. Key 5
            // stays hidden and no second page is offered.
            EXPECT_FALSE(Child(p, "cmdTable_5")->isVisible());
            EXPECT_FALSE(Child(p, "cmdNextPage")->isVisible());
            Screenshot(p, "frmSelectTable", lang);
            Press(p, "cmdVenue");
        });
        script.On<frmSelectVenue>([](frmSelectVenue& v) { PressVenue(v, QStringLiteral("Terrace")); });
        script.On<frmSelectTable>([](frmSelectTable& p) {
            EXPECT_EQ(Text(p, "cmdVenue"), "Terrace");
            // Tapping a table is the whole choice; no OK follows. The click ends exec() with id 8,
            // the table named "P2", and the null check keeps a failed lookup from crashing the
            // run.
            if (auto* b = TableButton(p, QStringLiteral("P2"))) b->click();
        });
        f.exec();
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.TableIdSelected(), 8);
        EXPECT_EQ(f.VenueID(), kTerrace);
    }
    // With the venue fixed its key is disabled, and leaving by the exit key counts as a cancel
    // with table id 0.
    frmSelectTable empty;
    empty.SetVenueID(kTerrace);
    empty.SetServiceItemId(kDinner);
    empty.SetVenueFixed(true);
    empty.show();
    EXPECT_EQ(Text(empty, "lbpPrompt"), T(4019));
    EXPECT_FALSE(Child(empty, "cmdVenue")->isEnabled());
    Press(empty, "cmdExit");
    EXPECT_TRUE(empty.CancelForm());
    EXPECT_EQ(empty.TableIdSelected(), 0);
}

// A key shows its whole caption: a tile at the size it draws it, a plain key in one line.
bool CaptionShownWhole(const QAbstractButton& b)
{
    if (const auto* tile = qobject_cast<const qvui::TileButton*>(&b)) return qvtest::CaptionWhole(*tile);
    // The 12 pixels are the margin for both sides together: on a key 200 wide, a caption of 188
    // pixels passes and one of 189 fails.
    return b.fontMetrics().horizontalAdvance(b.text()) + 12 <= b.width();
}

TEST_F(TableForms, TablePickerShowsLongTableNamesWhole)
{
    // The two new names differ only in their last character, so on keys that cut the end off the
    // tables could not be told apart.
    Exec("UPDATE P_Tables SET TableName='Window Table 12' WHERE id=5");
    Exec("UPDATE P_Tables SET TableName='Window Table 15' WHERE id=6");
    frmSelectTable f;
    f.SetVenueID(kGarden);
    f.SetServiceItemId(kLunch);
    f.show();
    // Lets pending layout work finish, so that the widths measured below are the final ones.
    QCoreApplication::processEvents();
    for (const char* name : {"Window Table 12", "Window Table 15"}) {
        QAbstractButton* b = TableButton(f, QString::fromLatin1(name));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(CaptionShownWhole(*b)) << name << " on a key of " << b->width() << "x" << b->height();
    }
}

TEST_F(TableForms, TableListThroughItsButtons)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        frmListTables f;
        f.SetVenueID(kGarden);
        f.SetServiceItemId(kLunch);
        f.show();
        auto* list = Child<QTreeWidget>(f, "lvTables");
        // The cover filter the form starts with hides one table: 5 rows are listed now, and 6 once
        // the filter is lowered to one cover.
        EXPECT_EQ(list->topLevelItemCount(), 5);
        EXPECT_EQ(list->headerItem()->text(0), T(3748));
        Child<QComboBox>(f, "cboCovers")->setCurrentIndex(0); // one cover and up
        EXPECT_EQ(list->topLevelItemCount(), 6);
        Child<QCheckBox>(f, "ckSmoke")->setChecked(true);
        // An ASSERT rather than an EXPECT, because the lines below dereference items 0 and 1,
        // which would be null in a shorter list.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        // Plain text order would put "10" ahead of "1A", since '0' sorts before 'A'. These two
        // lines pin down that the list does not sort that way.
        EXPECT_EQ(list->topLevelItem(0)->text(0), "1A");
        EXPECT_EQ(list->topLevelItem(1)->text(0), "10");
        Screenshot(f, "frmListTables", lang);
        // Locate works on the current row, here the table named "10", whose id is 2. It also
        // closes the form, and the id and venue are read from it afterwards.
        list->setCurrentItem(list->topLevelItem(1));
        Press(f, "cmdLocate");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.TableId(), 2);
        EXPECT_EQ(f.VenueID(), kGarden);
    }
    frmListTables setup;
    setup.SetVenueID(kTerrace);
    // In setup mode the venue combo is locked to the venue given, and closing the form reports
    // table id 0.
    setup.SetIsSetup(true);
    setup.show();
    EXPECT_FALSE(Child(setup, "cboVenue")->isEnabled());
    Child<QCheckBox>(setup, "ckMemberOnly")->setChecked(true);
    EXPECT_FALSE(Child(setup, "cmdLocate")->isEnabled());
    Press(setup, "cmdClose");
    EXPECT_EQ(setup.TableId(), 0);
}

TEST_F(TableForms, FlagPickerThroughItsButtons)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        frmSelectFlag f;
        f.SetInitFlagType(1);
        f.SetInitFlag(5);
        f.SetFlagDate(QStringLiteral("2026/03/04"));
        f.show();
        // A given flag type locks the group, and without the CHFLAGDESC right the descriptions
        // cannot be changed. The right is granted only after this loop, so the order of the two
        // parts matters.
        EXPECT_FALSE(Child(f, "cboFlagType")->isEnabled());
        EXPECT_FALSE(Child(f, "cmdModifyDesc")->isEnabled());
        EXPECT_TRUE(Child<QAbstractButton>(f, "optFlag_1")->isChecked());
        EXPECT_EQ(Text(f, "lblFlagDate"), "2026/03/04");
        Screenshot(f, "frmSelectFlag", lang);
        // The option keys stand for consecutive flag ids within the group: key 1 was checked for
        // the initial flag 5, so key 2 returns 6.
        Press(f, "optFlag_2");
        Press(f, "cmdOk");
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.SelectedFlag(), 6);
    }
    // From the settings, with the right: the descriptions of any group.
    Grant(qvtest::gServers, "CHFLAGDESC");
    frmSelectFlag settings;
    // A type of -1 ties the form to no group, so one can be picked from the combo afterwards.
    settings.SetInitFlagType(-1);
    settings.show();
    Child<QComboBox>(settings, "cboFlagType")->setCurrentIndex(2);
    EXPECT_FALSE(Child(settings, "txtFlagDescription_0")->isEnabled());
    // The same key starts and ends the editing, and its caption tells which comes next: T(3770)
    // while editing, T(4552) otherwise. OK and the group combo are off in between, so the group
    // cannot change under half-edited texts.
    Press(settings, "cmdModifyDesc");
    EXPECT_EQ(Text(settings, "cmdModifyDesc"), T(3770));
    EXPECT_FALSE(Child(settings, "cmdOk")->isEnabled());
    EXPECT_FALSE(Child(settings, "cboFlagType")->isEnabled());
    Child<QLineEdit>(settings, "txtFlagDescription_1")->setText(QStringLiteral("Needs a high chair"));
    // The second press writes the descriptions to P_Flag at once, without waiting for OK. In the
    // group at combo index 2, text box 1 belongs to the flag with id 8.
    Press(settings, "cmdModifyDesc");
    EXPECT_EQ(Text(settings, "cmdModifyDesc"), T(4552));
    EXPECT_TRUE(Child(settings, "cmdOk")->isEnabled());
    EXPECT_EQ(One("SELECT FlagDescription FROM P_Flag WHERE id=8").toString(), "Needs a high chair");
    Press(settings, "optFlag_3");
    Press(settings, "cmdCancel");
    EXPECT_TRUE(settings.CancelForm());
}

TEST_F(TableForms, ChangeOfTableThroughItsButtons)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        // Two open checks on "1"; they go to "T5" and come back for the next language.
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        // The move of the last pass changed the stored data, so the statuses are cleared along
        // with the checks. Otherwise a pass would start from what the one before it left on the
        // tables.
        Exec("UPDATE P_Tables SET TableStatus=NULL");
        AddCheck({.id = 11, .table = 1});
        AddCheck({.id = 12, .table = 1, .guests = 3, .member = kMember});
        frmChangeTable f;
        f.SetVenueID(kGarden);
        f.SetServiceItemId(kLunch);
        f.SetCalendarDate(QDate(2026, 3, 4));
        f.SetFromTableId(1);
        Script script(Script::Match::ActiveModal);
        script.On<frmChangeTable>([&](frmChangeTable& c) {
            EXPECT_EQ(Text(c, "cmdTable_0"), "1");
            EXPECT_EQ(Text(c, "lblVenueName_0"), "Garden");
            // Key 0 is the source table and key 1 the target. Until a target is chosen, key 1
            // shows a prompt instead of a name and Move stays disabled.
            EXPECT_EQ(Text(c, "cmdTable_1"), T(4156));
            EXPECT_EQ(Child<QTableWidget>(c, "fxgFromTable")->rowCount(), 2);
            EXPECT_FALSE(Child(c, "cmdMove")->isEnabled());
            Press(c, "cmdTable_1");
        });
        // The target key opens the table picker on top of this form, so its step stands between
        // the two steps of the form itself.
        script.On<frmSelectTable>([](frmSelectTable& p) {
            if (auto* b = TableButton(p, QStringLiteral("T5"))) b->click();
        });
        script.On<frmChangeTable>([&](frmChangeTable& c) {
            EXPECT_EQ(Text(c, "cmdTable_1"), "T5");
            auto* from = Child<QTableWidget>(c, "fxgFromTable");
            // A known starting row is needed, as the Down key moves relative to the current one.
            // From row 0 it reaches row 1, which is check 12; that is why 12 ends up on table 5
            // while 11 stays on 1.
            qvui::SelectGridRow(from, 0);
            Press(c, "cmdNav_1"); // down to the second check
            EXPECT_EQ(from->currentRow(), 1);
            Press(c, "cmdMove");
            EXPECT_EQ(from->rowCount(), 1);
            EXPECT_EQ(Child<QTableWidget>(c, "fxgToTable")->rowCount(), 1);
            // The check's opening time with the language's morning mark (11:30, 上午 on Chinese screens).
            const QString card = Child<QTableWidget>(c, "fxgToTable")->item(0, 1)->text();
            EXPECT_EQ(card.contains(QStringLiteral("AM")), lang == 0) << qPrintable(card);
            EXPECT_EQ(card.contains(QStringLiteral("上午")), lang != 0) << qPrintable(card);
            // Once a check has been moved across, the source table can no longer be changed.
            EXPECT_FALSE(Child(c, "cmdTable_0")->isEnabled());
            Screenshot(c, "frmChangeTable", lang);
            Press(c, "OKButton");
        });
        f.exec();
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(TableOf(12), 5);
        EXPECT_EQ(TableOf(11), 1);
    }
    frmChangeTable cancelled;
    cancelled.SetVenueID(kGarden);
    cancelled.SetServiceItemId(kLunch);
    cancelled.SetCalendarDate(QDate(2026, 3, 4));
    cancelled.SetFromTableId(1);
    cancelled.show();
    Press(cancelled, "CancelButton");
    EXPECT_TRUE(cancelled.CancelForm());
}

TEST_F(TableForms, TableInformationInBothModes)
{
    AddBooking({.id = 101,
                .tables = {1, 5},
                .member = kMember,
                .specialDate = kAnniversary,
                .birthday = true,
                .preference = "Quiet",
                .reservedTables = "1,T5"});
    // Bookings 101 and 102 fall on the form's date and lunch period and make up the two rows
    // expected in booking mode. In the other mode the two rows are the checks 31 and 32.
    AddBooking({.id = 102, .tables = {1}, .tableStatus = "SEATED", .covers = 2, .type = 2, .nonMember = 1});
    // Dated one day later and at dinner, so it stays out of the grid for lunch on 2026-03-04. Its
    // time is stored as a time of day on 1899-12-30, the zero day of OLE dates.
    AddBooking({.id = 103,
                .tables = {1},
                .tableStatus = "SET",
                .handleStatus = "SET",
                .date = "2026-03-05 00:00:00",
                .time = "1899-12-30 19:00:00",
                .arrival = nullptr,
                .mealPeriod = kDinner,
                .covers = 6,
                .type = 1,
                .nonMember = kNonMember});
    AddCheck({.id = 31, .table = 1, .guests = 4, .booking = 101, .member = kMember});
    AddCheck({.id = 32, .table = 1});
    std::vector<std::pair<long, bool>> shown;
    // The hook stands in for the customer window and only notes what it was asked to show. It
    // holds a reference to the vector, so the vector must outlive every call made through it.
    qv::tables::hooks().ShowCustomerDetail.Install([&](long id, bool member) { shown.push_back({id, member}); });
    // Answers the question for a meal period without opening a window: it fills in dinner and
    // returns true, as an accepted choice would.
    qv::tables::hooks().SelectPeriod.Install([](bool, long& id, QString& name) {
        id = kDinner;
        name = QStringLiteral("Daily - Dinner");
        return true;
    });
    struct Mode {
        long systemType;
        const char* screenshot;
    };
    for (const Mode& m : {Mode{2, "frmViewTableInfo"}, Mode{0, "frmViewTableInfo-checks"}}) {
        for (long lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(lang);
            UseLanguage(lang);
            // Set before the form is constructed, so the form comes up in the mode under test: 2
            // lists bookings, 0 lists checks.
            qv::g().gSystemType = m.systemType;
            frmViewTableInfo f;
            f.SetCalendarDate(QDate(2026, 3, 4));
            f.SetVenueID(kGarden);
            f.SetServiceItemId(kLunch);
            f.SetTableId(1);
            f.show();
            EXPECT_EQ(f.windowTitle(), T(4220));
            EXPECT_EQ(Text(f, "lblTableName"), "1");
            auto* grid = Child<QTableWidget>(f, "fxgGrid");
            const bool checks = m.systemType == 0;
            EXPECT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(Child(f, "fraCheck")->isVisible(), checks);
            EXPECT_EQ(Text(f, "lblCustomerName"), checks ? "Alan Lee" : "Mr. Alan, Lee");
            Screenshot(f, m.screenshot, lang);
            // With open checks too, the window and its Up/Down keys stay on a 1024x768 terminal.
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
            // Pressed while the first row, the member's, is still current. After the step down the
            // second row has no customer name to show, and in booking mode this key is disabled.
            Press(f, "cmdViewCustomer");
            Press(f, "cmdUD_1");
            EXPECT_EQ(grid->currentRow(), 1);
            EXPECT_EQ(Text(f, "lblCustomerName"), T(3441));
            EXPECT_EQ(Child(f, "cmdViewCustomer")->isEnabled(), checks); // a walk-in booking has no customer
            Child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
            EXPECT_EQ(Child<QTableWidget>(f, "fxgReserveDtl")->rowCount(), 1);
            Press(f, "cmdMealPeriod");
            EXPECT_EQ(Text(f, "cmdMealPeriod"), "Daily - Dinner");
            EXPECT_EQ(Child<QTableWidget>(f, "fxgReserveDtl")->rowCount(), 1);
            Screenshot(f, m.systemType == 0 ? "frmViewTableInfo-checks-upcoming" : "frmViewTableInfo-upcoming", lang);
            Press(f, "cmdExit");
            EXPECT_FALSE(f.isVisible());
            EXPECT_FALSE(f.CancelForm());
        }
    }
    // Closing the window itself, without the exit key, must also leave CancelForm() false.
    frmViewTableInfo closed;
    closed.SetTableId(1);
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.isVisible());
    EXPECT_FALSE(closed.CancelForm());
    // Two modes times three languages, with one press of the customer key in each pass, make 6.
    // The form closed just above adds none.
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.front(), (std::pair<long, bool>{kMember, true}));
}

} // namespace

// The fixture class lives in the unnamed namespace closed above, but its name can still be used in
// the rest of this source file.
TEST_F(TableForms, TableInformationStaysOnScreenWithLongNames)
{
    // Customer, tables and venue are all renamed before the form is created, so that the long
    // texts compete for the window's width together.
    Exec("UPDATE P_Customer SET cust_name='Alexandrina Bartholomew-Catherine', cust_lastname='Montgomery-Wellington-Fitzgerald' "
         "WHERE cust_id=1");
    Exec("UPDATE P_Tables SET TableName='Garden Terrace Window Table Number 1' WHERE id=1");
    Exec("UPDATE P_Tables SET TableName='Garden Terrace Window Table Number 5' WHERE id=5");
    Exec("UPDATE P_Venue SET VenueName='The Grand Garden Pavilion and Conservatory' WHERE id=1");
    AddBooking({.id = 101, .tables = {1, 5}, .member = kMember, .specialDate = kAnniversary, .birthday = true});
    AddCheck({.id = 31, .table = 1, .guests = 4, .booking = 101, .member = kMember});
    for (long systemType : {2L, 0L}) {
        SCOPED_TRACE(systemType);
        qv::g().gSystemType = systemType;
        frmViewTableInfo f;
        f.SetCalendarDate(QDate(2026, 3, 4));
        f.SetVenueID(kGarden);
        f.SetTableId(1);
        f.show();
        // The helper returns the names of what cannot be reached at that screen size, so an empty
        // list is the pass and the joined names explain a failure.
        const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
        // What no longer fits is still there to read.
        auto* name = Child<QLabel>(f, "lblCustomerName");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->toolTip().contains(QStringLiteral("Montgomery-Wellington-Fitzgerald"))) << qPrintable(name->toolTip());
        auto* tables = Child<QLabel>(f, "lblAssocTables");
        ASSERT_NE(tables, nullptr);
        // Booking 101 holds tables 1 and 5. Their names are joined by a comma without a space, in
        // that order, and the tooltip has to carry both in full.
        EXPECT_EQ(tables->toolTip(), "Garden Terrace Window Table Number 1,Garden Terrace Window Table Number 5");
    }
}

TEST_F(TableForms, TableInformationShowsShortValuesWhole)
{
    // This expiry lies before the date of 2026-03-04 given to the form, and the form is expected
    // to answer with the caption T(4204) in lblMbrExpired.
    Exec("UPDATE P_Customer SET memb_expiry_date='2026-01-31 00:00:00' WHERE cust_id=1");
    AddBooking({.id = 101, .tables = {1, 5}, .member = kMember, .specialDate = kAnniversary, .birthday = true});
    AddCheck({.id = 31, .table = 1, .guests = 4, .booking = 101, .member = kMember});
    for (long lang = 0; lang < 3; ++lang) {
        for (long systemType : {2L, 0L}) {
            // Packs both loop values into one number for the failure message: language 1 with
            // system type 2 reads 12, language 2 with type 0 reads 20.
            SCOPED_TRACE(lang * 10 + systemType);
            UseLanguage(lang);
            qv::g().gSystemType = systemType;
            frmViewTableInfo f;
            f.SetCalendarDate(QDate(2026, 3, 4));
            f.SetVenueID(kGarden);
            f.SetTableId(1);
            f.show();
            qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_EQ(Text(f, "lblMbrExpired"), T(4204));
            // Such a label's text() can be a shortened form of FullText(), so equality means
            // nothing was cut. Hidden labels are skipped, as the check fields are not shown in
            // booking mode.
            for (auto* l : f.findChildren<qvui::ElidedLabel*>())
                if (l->isVisible()) EXPECT_EQ(l->text(), l->FullText()) << l->objectName().toStdString();
        }
    }
}

TEST_F(TableForms, ChangeOfTableShowsLongTableNamesWhole)
{
    Exec("UPDATE P_Tables SET TableName='Garden Terrace Window Table 1' WHERE id=1");
    AddCheck({.id = 31, .table = 1});
    frmChangeTable f;
    f.SetVenueID(kGarden);
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(QDate(2026, 3, 4));
    f.SetFromTableId(1);
    f.show();
    // The key must have its final width before its caption is measured against it.
    QCoreApplication::processEvents();
    auto* source = Child<QAbstractButton>(f, "cmdTable_0");
    ASSERT_NE(source, nullptr);
    // Comparing the text alone would not show whether it fits the key, so the width is checked
    // separately after it.
    EXPECT_EQ(source->text(), "Garden Terrace Window Table 1");
    EXPECT_TRUE(CaptionShownWhole(*source)) << source->width() << "x" << source->height();
}
