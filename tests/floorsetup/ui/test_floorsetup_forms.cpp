// The tables screen, the floor plans of a venue, the plans by meal period, the layout editor
// and its two dialogs on the offscreen platform, driven through their buttons, with a
// screenshot per language.
#include "core/Screens.h"
#include "floorplan/FloorPlanHooks.h"
#include "floorplan/ui/FloorView.h"
#include "floorsetup/FloorSetupFixture.h"
#include "floorsetup/LayoutCanvasCalc.h"
#include "floorsetup/ui/RegisterScreens.h"
#include "floorsetup/ui/frmAssignFloorPlan.h"
#include "floorsetup/ui/frmEditFloorTable.h"
#include "floorsetup/ui/frmListAllTables.h"
#include "floorsetup/ui/frmMntFloorPlan.h"
#include "floorsetup/ui/frmMntTables.h"
#include "floorsetup/ui/frmSetupLayout.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// The position in this array is the value a test stores in gLangIndex, and Shot uses it for the
// file suffix. The language loops have their bound of 3 written out, so a language added here is
// not covered until they are raised too.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Adds two floor plans and a small set of meal periods to the base fixture's rows, then works the
// forms through their widgets' object names. Renaming a widget in a form therefore breaks these
// tests at run time, not when they are compiled.
class FloorSetupForms : public floorsetup_test::FloorSetupTest {
protected:
    void SetUp() override
    {
        FloorSetupTest::SetUp();
        // Plan 1 starts without tables and plan 2 with one. The tests that add tables can so count
        // from zero on plan 1, while the tests that move, remove or mark a table open plan 2.
        Exec("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId,LayoutImageFileName,LayoutImageWidth,LayoutImageHeight) "
             "VALUES (1,'Lunch',1,NULL,7755,4725),(2,'Dinner',1,NULL,NULL,NULL)");
        // Table 1 stands at 600,600 with a width of 2 and a height of 1. The test of the marks
        // passes the same four numbers to FigureAt, and the move test takes 600 as the old
        // position, so a change here must be made there as well.
        Exec("INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers,XPos,YPos,Shape,ShapeWidth,ShapeHeight,Smoke) VALUES "
             "(1,1,2,4,600,600,0,2,1,-1)");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id,Service_desc,MealPeriodCategoryId) VALUES (1,'Daily',1)");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item) VALUES (10,1,'Lunch'),(11,1,'Dinner')");
    }
    void TearDown() override
    {
        // The hooks outlive a test, and one test installs a lambda that holds references to its
        // own locals. Putting back empty hooks keeps a later test from calling into variables that
        // are gone.
        qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
        FloorSetupTest::TearDown();
    }
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        // EXPECT is used because ASSERT needs a function returning void. A wrong name is reported
        // here, but the null pointer still goes back, and a caller that uses the result directly
        // will crash right after the message.
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        // A click on a disabled button does nothing in Qt, so without this check a locked button
        // would show up only as a puzzling failure further on. A failed ASSERT leaves just this
        // helper; the calling test carries on.
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    static void Type(QWidget& form, const QString& name, const QString& text)
    {
        auto* e = Child<QLineEdit>(form, name);
        ASSERT_NE(e, nullptr);
        // The old text is selected so that the first key replaces it. Keys are sent instead of
        // calling setText, so that the field goes through the same editing signals and input
        // limits as with a real user.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // Waiting layout and paint events are handled first, so that the grab shows the form as it
        // now stands. The file is named after form and language, for example
        // frmMntTables-zh-Hant.png.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    // A picture of 200 × 120 pixels: a hall with two walls.
    QString MakePicture(const QString& name)
    {
        QImage img(200, 120, QImage::Format_RGB32);
        img.fill(QColor(235, 225, 200));
        QPainter p(&img);
        p.setPen(QPen(QColor(120, 90, 60), 6));
        p.drawRect(4, 4, 192, 112);
        // Painting is ended before the image is saved, so that the file holds the finished walls.
        p.end();
        const QString path = dir.path() + u'/' + name;
        EXPECT_TRUE(img.save(path));
        return path;
    }
};

TEST_F(FloorSetupForms, ATableIsAddedRefusedAsADuplicateAndDeleted)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The three passes share one database. Anything stored beyond the five tables of the base
        // fixture is removed, so that the row count of 5 below holds in each pass even if an
        // earlier one stopped before its delete.
        Exec("DELETE FROM P_Tables WHERE id>5");
        user.shown.clear();
        frmMntTables f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 5);
        EXPECT_FALSE(Child(f, QStringLiteral("txtTableName"))->isEnabled());

        Press(f, QStringLiteral("cmdNew"));
        Child<QComboBox>(f, QStringLiteral("cboVenue"))->setCurrentIndex(0); // Garden
        Type(f, QStringLiteral("txtTableName"), QStringLiteral("G2"));
        // The list of covers begins at 1, so index 5 stands for 6 covers, which is what the query
        // after the save looks for.
        Child<QComboBox>(f, QStringLiteral("cboCovers"))->setCurrentIndex(5);
        Child<QPlainTextEdit>(f, QStringLiteral("txtNotes"))->setPlainText(QStringLiteral("under the tree"));
        Shot(f, "frmMntTables", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE TableName='G2' AND VenueId=2 AND Covers=6"), 1);
        // Saving reads the list again and leaves the new table as the current row, wherever the
        // sort order has put it.
        ASSERT_EQ(flex->rowCount(), 6);
        EXPECT_EQ(flex->item(flex->currentRow(), 2)->text(), QStringLiteral("G2"));

        // A name another table has, in another case: refused, the input kept.
        Press(f, QStringLiteral("cmdNew"));
        // The base fixture has a T1, so this name differs from a stored one by its case alone.
        Type(f, QStringLiteral("txtTableName"), QStringLiteral("t1"));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(SaidText(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {bas_common::GetLangText(3748)})));
        // Save still enabled means the form has stayed in its editing state, so the user can
        // correct the name instead of typing everything again.
        EXPECT_TRUE(Child(f, QStringLiteral("cmdSave"))->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtTableName"))->text(), QStringLiteral("t1"));
        // Answers are set before the button is pressed, because click() runs the connected code to
        // its end before it returns.
        user.Answer(qv::vbNo);
        Press(f, QStringLiteral("cmdCancel"));

        // Delete: the new table goes after the typed YES.
        for (int row = 0; row < flex->rowCount(); ++row)
            if (flex->item(row, 2)->text() == QStringLiteral("G2")) flex->setCurrentCell(row, 1);
        // The key is read from column 0 while the row still exists; after the delete there is
        // nothing left to read it from.
        const long key = flex->item(flex->currentRow(), 0)->text().toLong();
        // Guards the search above: had it not found G2, another row would be current and the wrong
        // table would be deleted.
        ASSERT_EQ(flex->item(flex->currentRow(), 2)->text(), QStringLiteral("G2"));
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE id=?", {static_cast<long long>(key)}), 0);
        EXPECT_EQ(flex->rowCount(), 5);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
    }
}

// The venue box is filled when the form opens, but the table list is read again on a save. A
// listed table can therefore belong to a venue the box did not hold, and saving it must not move
// it to another venue.
TEST_F(FloorSetupForms, ATableOfAVenueAddedElsewhereKeepsItsVenueWhenSaved)
{
    frmMntTables f;
    f.show();
    auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
    auto* cboVenue = Child<QComboBox>(f, QStringLiteral("cboVenue"));
    // Another workstation adds a venue and a table of it after the screen opened.
    Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (3,'Annex','A')");
    Exec("INSERT INTO P_Tables (id,VenueId,TableName,Covers,rec_status) VALUES (6,3,'A1',2,'A')");
    // A save here reads the list again, which now holds the other table.
    Press(f, QStringLiteral("cmdNew"));
    // The venue is chosen by its text, so the test does not depend on the order of the box.
    cboVenue->setCurrentIndex(cboVenue->findText(QStringLiteral("Main hall")));
    Type(f, QStringLiteral("txtTableName"), QStringLiteral("T9"));
    Press(f, QStringLiteral("cmdSave"));
    int row = -1;
    for (int r = 0; r < flex->rowCount(); ++r)
        if (flex->item(r, 2)->text() == QStringLiteral("A1")) row = r;
    ASSERT_GE(row, 0);
    flex->setCurrentCell(row, 1);
    // The box has to show the late venue as soon as its table is selected. If it stayed on another
    // entry, the save below would store that entry's venue.
    EXPECT_EQ(cboVenue->currentText(), QStringLiteral("Annex"));
    Press(f, QStringLiteral("cmdEdit"));
    // Index 3 stands for 4 covers. Changing just the covers shows that the venue comes through a
    // save the user did not touch it in.
    Child<QComboBox>(f, QStringLiteral("cboCovers"))->setCurrentIndex(3);
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_EQ(Count("SELECT VenueId FROM P_Tables WHERE id=6"), 3);
    EXPECT_EQ(Count("SELECT Covers FROM P_Tables WHERE id=6"), 4);
}

TEST_F(FloorSetupForms, APlanGetsAPictureAndTwoTablesMovedSizedAndSaved)
{
    const QString picture = MakePicture(QStringLiteral("hall.png"));
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The previous pass stored two tables on this plan. They are removed so that the table
        // count of 2 and the stepped-aside position hold again.
        Exec("DELETE FROM P_FloorTables WHERE FloorPlanId=1");
        user.shown.clear();
        LayoutRequest r;
        r.VenueID = 1;
        r.FloorPlanID = 1;
        r.ActionMode = 1;
        frmSetupLayout f(r);
        // Stands in for the file dialog, which would otherwise wait for a user.
        f.choosePictureFile = [&] { return picture; };
        int pickerShots = 0;
        // Replaces running the picker as a dialog. It presses the picking button on whatever row
        // is current and returns true when the form was not cancelled, which is the answer the
        // editor needs to add the table.
        f.runPicker = [&](frmListAllTables& picker) {
            picker.show();
            if (pickerShots++ == 0) Shot(picker, "frmListAllTables", lang);
            Press(picker, QStringLiteral("cmdBtn"));
            return !picker.CancelForm();
        };
        f.resize(1024, 768);
        f.show();
        EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" - Edit")));

        Press(f, QStringLiteral("cmdLoadPic"));
        // The plan keeps the bare file name without its folder. The picture itself is found after
        // the save in the database folder as lo_1_hall.png, with the plan's id in front.
        EXPECT_EQ(f.Logic().Plan().LayoutImageFileName, QStringLiteral("hall.png"));
        EXPECT_TRUE(Child(f, QStringLiteral("cmdSaveLayout"))->isEnabled());
        Press(f, QStringLiteral("cmdTableAction0"));
        Press(f, QStringLiteral("cmdTableAction0"));
        ASSERT_EQ(f.Logic().TableCount(), 2);
        EXPECT_EQ(f.Logic().Tables()[1].XPos, 200); // stepped aside from the first

        // Select, then move in move mode: a drop puts the label's centre on the point.
        f.SelectTable(1);
        Press(f, QStringLiteral("cmdMoveTable"));
        // Adding is locked during move mode, so the list of tables cannot grow while its members
        // are being dragged.
        EXPECT_FALSE(Child(f, QStringLiteral("cmdTableAction0"))->isEnabled());
        EXPECT_TRUE(f.Canvas()->MoveMode());
        // The signal is emitted directly instead of dragging with the mouse, which keeps the
        // numbers independent of the zoom. The first argument is the index in Tables(), not the
        // table's id. Half the label is 200 by 180 here, so a drop at 1500,1200 gives 1500 - 200 =
        // 1300 and 1200 - 180 = 1020.
        Q_EMIT f.Canvas()->tableDropped(1, QPointF(1500, 1200));
        Press(f, QStringLiteral("cmdMoveTable"));
        EXPECT_EQ(f.Logic().Tables()[1].XPos, 1300);
        EXPECT_EQ(f.Logic().Tables()[1].YPos, 1020);
        EXPECT_EQ(Child<QSpinBox>(f, QStringLiteral("txtX"))->value(), 1300);

        // Sized: a circle's width follows its height; a box takes 0 to 20 steps.
        auto* height = Child<QSpinBox>(f, QStringLiteral("txtShapeSize0"));
        EXPECT_EQ(height->minimum(), 0);
        EXPECT_EQ(height->maximum(), 20);
        // setValue signals a change only when the value differs, and that signal is what carries
        // the new size into the logic. No key press is needed.
        height->setValue(3);
        EXPECT_EQ(f.Logic().Tables()[1].ShapeWidth, 3);
        EXPECT_EQ(f.Logic().Tables()[1].ShapeHeight, 3);

        // Edited: smoking and members only.
        f.runEditTable = [&](frmEditFloorTable& dialog) {
            dialog.show();
            Child<QCheckBox>(dialog, QStringLiteral("ckSmoke"))->setChecked(true);
            Child<QCheckBox>(dialog, QStringLiteral("ckMemberOnly"))->setChecked(true);
            Shot(dialog, "frmEditFloorTable", lang);
            Press(dialog, QStringLiteral("OKButton"));
            return !dialog.CancelForm();
        };
        Press(f, QStringLiteral("cmdTableAction1"));
        EXPECT_TRUE(f.Logic().Tables()[1].MemberOnly);
        Shot(f, "frmSetupLayout", lang);

        Press(f, QStringLiteral("cmdSaveLayout"));
        EXPECT_TRUE(Said(3067));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1"), 2);
        // The position singles out the table that was moved, so the count is 1 of the 2 stored.
        // MemberOnly is compared with zero because a true flag need not be stored as 1; this
        // fixture itself writes -1.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1 AND XPos=1300 AND YPos=1020 AND Shape=3 "
                        "AND ShapeWidth=3 AND MemberOnly<>0"),
                  1);
        EXPECT_TRUE(QFileInfo::exists(qv::g().gDbFolder + QStringLiteral("lo_1_hall.png")));
        // A successful save leaves nothing to store, so the button is locked until the next
        // change.
        EXPECT_FALSE(Child(f, QStringLiteral("cmdSaveLayout"))->isEnabled());

        // Block the selected table at once.
        Press(f, QStringLiteral("cmdBlockTable"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table WHERE floorplan_id=1"), 1);
        // The block is written without pressing Save. It is removed here so that the next pass
        // finds a count of 1 again.
        Exec("DELETE FROM P_Service_Table");

        // Closing with a change and a save that is refused keeps the editor open.
        f.show();
        Child<QSpinBox>(f, QStringLiteral("txtShapeSize0"))->setValue(2);
        // Plan 2 of the same venue already has this name, so the save that follows the Yes on
        // closing is refused and the editor must stay open with the input.
        Child<QLineEdit>(f, QStringLiteral("txtFloorPlanName"))->setText(QStringLiteral("Dinner"));
        user.Answer(qv::vbYes);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_TRUE(Said(4258));
        EXPECT_TRUE(f.isVisible());
        // With No the changes are dropped, so the taken name no longer stands in the way of
        // closing.
        user.Answer(qv::vbNo);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
    }
}

// List opens the table list in its set-up form (the venue fixed) for the editor's meal period and
// venue; the table chosen there is selected on the plan, a table not on it changes nothing.
TEST_F(FloorSetupForms, ListOpensTheTableListForSetUpAndSelectsTheChosenTable)
{
    LayoutRequest r;
    r.SetupMode = 1;
    r.VenueID = 1;
    r.ServiceItemId = 11;
    r.FloorPlanID = 2;
    r.ActionMode = 1;
    frmSetupLayout f(r);
    f.show();
    ASSERT_EQ(f.Logic().TableCount(), 1);
    EXPECT_EQ(f.Logic().SelectedIndex(), -1);

    qv::floorplan::TableDialogRequest asked;
    // Table 99 is not on the plan. The hook reads this variable by reference, so the second press
    // can return another table without installing the hook again.
    long answer = 99;
    qv::floorplan::hooks().ListTables.Install([&](const qv::floorplan::TableDialogRequest& q) {
        asked = q;
        qv::floorplan::TablePickResult picked;
        picked.TableId = answer;
        picked.VenueID = q.VenueID;
        return picked;
    });
    Press(f, QStringLiteral("cmdTableAction3"));
    EXPECT_TRUE(asked.IsSetup);
    EXPECT_EQ(asked.VenueID, 1);
    EXPECT_EQ(asked.ServiceItemId, 11);
    EXPECT_EQ(f.Logic().SelectedIndex(), -1);

    answer = 1;
    Press(f, QStringLiteral("cmdTableAction3"));
    EXPECT_EQ(f.Logic().SelectedIndex(), 0);
}

TEST_F(FloorSetupForms, TheFloorPlansOfAVenueOpenTheEditorAndDeleteAPlan)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmMntFloorPlan f;
        std::vector<LayoutRequest> opened;
        // Catches the requests instead of opening an editor, so that the test can look at what
        // would have been opened.
        f.openEditor = [&](const LayoutRequest& r) { opened.push_back(r); };
        f.show();
        auto* plans = Child<QTableWidget>(f, QStringLiteral("fxgFloorPlan"));
        auto* venues = Child<QTableWidget>(f, QStringLiteral("fxgVenue"));
        ASSERT_EQ(venues->rowCount(), 2);
        // The venue's row is looked up by name, since the test does not rely on the order of the
        // two venues.
        const int mainHall = venues->item(0, 1)->text() == QStringLiteral("Main hall") ? 0 : 1;
        venues->setCurrentCell(mainHall, 1);
        // The first pass deletes Dinner and the database is shared by the passes, so the later
        // languages find one plan.
        ASSERT_EQ(plans->rowCount(), lang == 0 ? 2 : 1);
        Shot(f, "frmMntFloorPlan", lang);
        Press(f, QStringLiteral("cmdAdd"));
        Press(f, QStringLiteral("cmdEdit"));
        // Add comes first with action mode 0 and the chosen venue, Edit second with mode 1 and the
        // id of the current plan.
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[0].ActionMode, 0);
        EXPECT_EQ(opened[0].VenueID, 1);
        EXPECT_EQ(opened[1].ActionMode, 1);
        EXPECT_GT(opened[1].FloorPlanID, 0);
        if (lang == 0) {
            // Dinner is the plan with a placed table. Were the other plan deleted by mistake, that
            // table would remain and the count of zero below would fail.
            plans->setCurrentCell(1, 1); // Dinner, with its placed table
            user.safeConfirmAnswers = {true};
            Press(f, QStringLiteral("cmdDelete"));
            EXPECT_EQ(plans->rowCount(), 1);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=2"), 0);
        }
        Press(f, QStringLiteral("cmdExit"));
    }
}

TEST_F(FloorSetupForms, APlanIsAssignedToAMealPeriodAndOpenedForIt)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // Without a link left from the previous pass, the button starts with the caption for
        // assigning, which the test checks first.
        Exec("DELETE FROM P_MealPeriodFloorPlan");
        frmAssignFloorPlan f;
        std::vector<LayoutRequest> opened;
        f.openEditor = [&](const LayoutRequest& r) { opened.push_back(r); };
        f.show();
        auto* plans = Child<QTableWidget>(f, QStringLiteral("fxgFloorPlan"));
        ASSERT_EQ(plans->rowCount(), 2);
        auto* set = Child<QPushButton>(f, QStringLiteral("cmdSet"));
        EXPECT_EQ(set->text(), qvui::Text(4261));
        Press(f, QStringLiteral("cmdSet"));
        // The period is taken from the form, not fixed here, so the test holds whichever period
        // the form selects on opening.
        const long period = f.Logic().MealPeriodId();
        ASSERT_GT(period, 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=?", {static_cast<long long>(period)}),
                  1);
        // Column 5 marks the plan assigned to the period. The same button now has the other
        // caption, 4260 in place of 4261, and the next press takes the assignment back.
        EXPECT_EQ(plans->item(plans->currentRow(), 5)->text(), QStringLiteral("Y"));
        EXPECT_EQ(set->text(), qvui::Text(4260));
        Shot(f, "frmAssignFloorPlan", lang);
        Press(f, QStringLiteral("cmdModify"));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].SetupMode, 1);
        EXPECT_EQ(opened[0].ServiceItemId, period);
        Press(f, QStringLiteral("cmdSet")); // withdrawn again
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan"), 0);
        Press(f, QStringLiteral("cmdExit"));
    }
}

// Tables dragged in the move mode are changes too: closing the editor before leaving the mode
// asks whether to save them, and Yes stores where they were dropped.
TEST_F(FloorSetupForms, ClosingInTheMoveModeAsksToSaveTheTablesMoved)
{
    LayoutRequest r;
    r.VenueID = 1;
    r.FloorPlanID = 2;
    r.ActionMode = 1;
    frmSetupLayout f(r);
    f.show();
    ASSERT_EQ(f.Logic().TableCount(), 1);
    Press(f, QStringLiteral("cmdMoveTable"));
    ASSERT_TRUE(f.Canvas()->MoveMode());
    // The table is dropped without pressing the move button again, so the mode is still on when
    // the form is closed.
    Q_EMIT f.Canvas()->tableDropped(0, QPointF(1500, 1200));
    const long x = f.Logic().Tables()[0].XPos;
    const long y = f.Logic().Tables()[0].YPos;
    // The position must really have changed. Otherwise the row stored by SetUp would satisfy the
    // last query even if nothing had been saved.
    ASSERT_NE(x, 600);
    user.shown.clear();
    user.Answer(qv::vbYes);
    Press(f, QStringLiteral("cmdClose"));
    EXPECT_TRUE(Said(3063));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=2 AND Table_Id=1 AND XPos=? AND YPos=?",
                    {static_cast<long long>(x), static_cast<long long>(y)}),
              1);
}

// A table taken off the plan stays off the canvas when others are added, takes no touch, and
// added again it stands there once.
TEST_F(FloorSetupForms, ARemovedTableStaysOffTheCanvasAndTakesNoTouch)
{
    LayoutRequest r;
    r.VenueID = 1;
    r.FloorPlanID = 2;
    r.ActionMode = 1;
    frmSetupLayout f(r);
    QString wanted;
    // Chooses the table named in wanted, which is captured by reference and set before each press
    // of the add button. If no row has that name, the picker's current row is taken.
    f.runPicker = [&](frmListAllTables& picker) {
        picker.show();
        auto* rows = Child<QTableWidget>(picker, QStringLiteral("flex"));
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->item(row, 1)->text() == wanted) rows->setCurrentCell(row, 1);
        Press(picker, QStringLiteral("cmdBtn"));
        return !picker.CancelForm();
    };
    f.resize(1024, 768);
    f.show();
    floorplan_ui::FloorPlanView* canvas = f.Canvas();
    ASSERT_EQ(f.Logic().TableCount(), 1);
    // Both points are worked out after the form is shown at a fixed size, because they are
    // viewport pixels and depend on the canvas's scale. They are kept for later, when T1 is no
    // longer there.
    const QPoint onT1 = canvas->mapFromScene(canvas->Item(0)->TouchRect().center());
    // Ten pixels to the right of the touch rectangle still finds T1, so the canvas also accepts
    // near misses. A removed table must lose this margin as well as its own area.
    const QPoint besideT1 = canvas->mapFromScene(canvas->Item(0)->TouchRect().topRight()) + QPoint(10, 0);
    ASSERT_EQ(canvas->TableAt(onT1), 0);
    ASSERT_EQ(canvas->TableAt(besideT1), 0); // within reach of a finger

    f.SelectTable(0);
    user.Answer(qv::vbYes);
    Press(f, QStringLiteral("cmdTableAction2"));
    // Removal sets a flag and leaves the entry in the list. Item and table therefore keep the same
    // index, and T2 is added at index 1 while T1 stays at 0.
    ASSERT_TRUE(f.Logic().Tables()[0].Removed);
    EXPECT_FALSE(canvas->Item(0)->isVisible());
    wanted = QStringLiteral("T2");
    Press(f, QStringLiteral("cmdTableAction0"));
    ASSERT_EQ(f.Logic().TableCount(), 2);
    // Checked again because adding a table must not bring the hidden one back.
    EXPECT_FALSE(canvas->Item(0)->isVisible());
    EXPECT_TRUE(canvas->Item(1)->isVisible());
    f.SelectTable(1);
    Child<QSpinBox>(f, QStringLiteral("txtX"))->setValue(4000); // well away from where T1 stood
    for (const QPoint& at : {onT1, besideT1}) {
        EXPECT_EQ(canvas->TableAt(at), -1);
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, at);
        // A click on the empty spot neither selects the removed table nor clears the selection, so
        // T2 stays selected.
        EXPECT_EQ(f.Logic().SelectedIndex(), 1);
    }

    wanted = QStringLiteral("T1");
    Press(f, QStringLiteral("cmdTableAction0"));
    // The three entries are the removed T1, T2 and the T1 added anew. The list holds T1 twice,
    // which is why the loop below counts the visible items.
    ASSERT_EQ(f.Logic().TableCount(), 3);
    int shownT1 = 0;
    for (int i = 0; i < canvas->TableCount(); ++i)
        if (canvas->Item(i)->isVisible() && f.Logic().Tables()[static_cast<size_t>(i)].TableId == 1) ++shownT1;
    EXPECT_EQ(shownT1, 1);
}

// Every table taken off a stored plan is saved as an empty plan, by Save and by Yes on closing;
// a new plan that never had a table is still refused.
TEST_F(FloorSetupForms, APlanEmptiedOfItsTablesIsSaved)
{
    for (bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing);
        // The first pass leaves the plan empty, so the table is put back before the second one.
        Exec("DELETE FROM P_FloorTables");
        Exec("INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers,XPos,YPos) VALUES (1,1,2,4,600,600)");
        user.shown.clear();
        LayoutRequest r;
        r.VenueID = 1;
        r.FloorPlanID = 2;
        r.ActionMode = 1;
        frmSetupLayout f(r);
        f.show();
        f.SelectTable(0);
        user.Answer(qv::vbYes);
        Press(f, QStringLiteral("cmdTableAction2"));
        user.Answer(qv::vbYes);
        Press(f, byClosing ? QStringLiteral("cmdClose") : QStringLiteral("cmdSaveLayout"));
        // Text 4514 is the refusal of a plan without tables, as the new plan at the end of this
        // test gets it. A stored plan that has been emptied must not meet it.
        EXPECT_FALSE(Said(4514));
        EXPECT_TRUE(Said(3067));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=2"), 0);
        // Save leaves the editor open, while closing with Yes stores the plan and then closes it.
        EXPECT_EQ(f.isVisible(), !byClosing);
    }
    user.shown.clear();
    // With neither plan id nor action mode set, the editor starts a new plan.
    LayoutRequest r;
    r.VenueID = 1;
    frmSetupLayout f(r);
    f.show();
    Child<QLineEdit>(f, QStringLiteral("txtFloorPlanName"))->setText(QStringLiteral("Terrace"));
    Press(f, QStringLiteral("cmdSaveLayout"));
    EXPECT_TRUE(Said(4514));
    // The refusal comes before anything is stored, so no plan row without tables is left behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan WHERE FloorPlanName='Terrace'"), 0);
}

// The editor fills the screen as the other full screens do when the site asks for it, and
// draws a table's marks where its figure puts them: a third in from its right edge, the
// members-only mark 235 twips under the smoking mark.
TEST_F(FloorSetupForms, TheEditorIsMaximisedOnRequestAndDrawsTheMarksOnTheFigure)
{
    // The table already has the smoking flag from SetUp; with this one it carries both marks, so
    // their positions can be compared.
    Exec("UPDATE P_FloorTables SET MemberOnly=-1 WHERE Id=1");
    for (long lang = 0; lang < 3; ++lang)
        for (bool maximise : {false, true}) {
            SCOPED_TRACE(maximise);
            qv::g().gLangIndex = lang;
            // Set before the editor is created and shown, since the form decides on its size while
            // opening.
            qv::g().gMaximizeWindows = maximise;
            LayoutRequest r;
            r.VenueID = 1;
            r.FloorPlanID = 2;
            r.ActionMode = 1;
            frmSetupLayout f(r);
            f.show();
            EXPECT_EQ(f.isMaximized(), maximise);
            floorplan_ui::TableItem* t1 = f.Canvas()->Item(0);
            ASSERT_NE(t1, nullptr);
            const qv::floorsetup::canvas::Figure figure = qv::floorsetup::canvas::FigureAt(600, 600, 2, 1);
            using qv::floorplan::TableMark;
            EXPECT_EQ(t1->Marks().Mark(TableMark::Smoke), figure.smoke);
            EXPECT_EQ(t1->Marks().Mark(TableMark::MemberOnly), figure.memberOnly);
            // The figure is 600 wide, so a third in from the right edge is 600 - 200 = 400 from
            // the left, which puts the mark at 600 + 400 = 1000. The members-only mark then starts
            // at 600 + 235 = 835 from the top.
            EXPECT_EQ(figure.smoke.topLeft(), QPointF(600 + 400, 600)); // 600 wide: 400 in
            EXPECT_EQ(figure.memberOnly.top() - figure.smoke.top(), 235);
            EXPECT_EQ(figure.memberOnly.size(), QSizeF(300, 285));
            if (maximise) Shot(f, "frmSetupLayout-maximised", lang);
        }
}

TEST_F(FloorSetupForms, APictureQtCannotReadIsRefusedAndChangesNothing)
{
    const QString path = dir.path() + QStringLiteral("/plan.wmf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture Qt reads");
    // Closing writes the buffered text to disk before the form tries to read the file. The file
    // exists and has content, so the refusal is about its format.
    f.close();
    LayoutRequest r;
    r.VenueID = 1;
    r.FloorPlanID = 2;
    r.ActionMode = 1;
    frmSetupLayout form(r);
    form.choosePictureFile = [&] { return path; };
    form.show();
    Press(form, QStringLiteral("cmdLoadPic"));
    EXPECT_TRUE(Said(42002));
    EXPECT_TRUE(form.Logic().Plan().LayoutImageFileName.isEmpty());
    // The refused picture must not count as a change, or closing the editor would ask to save a
    // plan nobody has altered.
    EXPECT_FALSE(form.Logic().Dirty());
}

TEST_F(FloorSetupForms, TheMenuCodesAreGatedLikeTheirMenuFunctions)
{
    qv::ScreenRegistry registry;
    floorsetup_ui::RegisterScreens(registry);
    for (const char* code : {"MNTTABLE", "MNTFLPLAN", "LNKPERIOD"}) EXPECT_TRUE(registry.Has(QString::fromLatin1(code)));
    // Registering the screens also installs the hook through which the floor plan side opens the
    // plans by meal period. TearDown removes it again.
    EXPECT_TRUE(qv::floorplan::hooks().LinkPeriodFloorPlan.Installed());

    // No table placed on any plan: the plans by meal period are not offered.
    Exec("DELETE FROM P_FloorTables");
    user.shown.clear();
    // Open returns true although the plans are not offered: the code is known and has been
    // handled, and the refusal reaches the user as a message.
    EXPECT_TRUE(registry.Open(QStringLiteral("LNKPERIOD")));
    EXPECT_TRUE(Said(4517));
    // No active venue: the floor plans are not offered.
    Exec("UPDATE P_Venue SET rec_status='I'");
    // The messages are cleared so that the check below sees what the second screen said.
    user.shown.clear();
    EXPECT_TRUE(registry.Open(QStringLiteral("MNTFLPLAN")));
    EXPECT_TRUE(Said(3841));
}

} // namespace
