// The layout editor's model without a screen: reading a plan, the table actions, blocking,
// the picture copy and the save, all or nothing.
#include "FloorSetupFixture.h"
#include "floorsetup/SetupLayoutLogic.h"

#include <QFile>
#include <QFileInfo>

using namespace qv::floorsetup;
using SaveOutcome = SetupLayoutLogic::SaveOutcome;

namespace {

// Exercises the layout editor's model from opening a plan to saving it, with two seeded plans as
// the starting point. A test sets the input fields, calls Open for an existing plan, changes
// tables or picture in memory and calls Save, then compares the database and the picture folder
// with what the model reports. Blocking is the exception, as it writes at once. Changes made by
// another workstation are imitated by SQL run between opening and saving. The tests share the
// global connection, rights and folder, and a user object that hands out queued answers and
// records the messages shown.
class LayoutTest : public floorsetup_test::FloorSetupTest {
protected:
    void SetUp() override
    {
        FloorSetupTest::SetUp();
        InsertPlans();
    }
    // Kept apart from SetUp so that a test can empty the tables and seed them again between
    // rounds.
    void InsertPlans()
    {
        // Plan 1 has its size and offset stored, while plan 2 has NULL there and shows the
        // defaults.
        Exec("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId,LayoutImageFileName,LayoutImageWidth,LayoutImageHeight,XPos,YPos)"
             " VALUES (1,'Lunch',1,'hall.png',9000,6000,100,50),(2,'Patio',2,NULL,NULL,NULL,NULL,NULL)");
        // The gaps are deliberate: table 1 has no covers and a shape width of 0, table 2 has a
        // NULL shape width.
        Exec("INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers,Smoke,MemberOnly,Notes,XPos,YPos,Shape,ShapeWidth,"
             "ShapeHeight) VALUES (1,1,1,NULL,-1,0,NULL,300,400,3,0,2),(2,2,1,6,0,-1,'window',1200,400,0,NULL,1)");
    }
    // The three fields are the input of Open and must be set before it. A failed ASSERT ends this
    // helper, not the test that called it.
    void OpenPlan(SetupLayoutLogic& l, long plan = 1, long venue = 1)
    {
        l.ActionMode = 1;
        l.FloorPlanID = plan;
        l.VenueID = venue;
        ASSERT_TRUE(l.Open());
    }
    QString Folder() const { return qv::g().gDbFolder; }
    // Writes a file whose content is its own name, so plan.jpg holds the bytes plan.jpg and a copy
    // can be told from another picture. It lies in a folder of its own, as a file picked by the
    // user would.
    QString Picture(const QString& name)
    {
        const QString path = dir.path() + QStringLiteral("/chosen/") + name;
        QDir().mkpath(dir.path() + QStringLiteral("/chosen"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
        return path;
    }
    // A file that cannot be opened gives empty content, so a comparison with expected bytes also
    // fails when the copy is missing.
    static QByteArray Content(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LayoutTest, AnExistingPlanIsReadWithItsDefaultsAndBlocks)
{
    // One block is on the opened plan and one on plan 2, to show that the state depends on the
    // pair of table and plan.
    Exec("INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,2,1,1),(2,1,2,1)");
    SetupLayoutLogic l;
    OpenPlan(l);
    EXPECT_EQ(l.Plan().LayoutImageWidth, 9000);
    EXPECT_EQ(l.OriginalImageFileName(), QStringLiteral("hall.png"));
    ASSERT_EQ(l.TableCount(), 2);
    // The reference points into the model's list, so it must not be used after a table is added.
    const LayoutTable& t1 = l.Tables()[0];
    EXPECT_DOUBLE_EQ(t1.Covers, 2); // empty covers read as 2
    EXPECT_TRUE(t1.Smoke);
    EXPECT_EQ(t1.ShapeWidth, 1); // a stored 0 reads as 1
    EXPECT_EQ(t1.ShapeHeight, 2);
    EXPECT_EQ(t1.State, 0);                 // blocked on another plan only
    EXPECT_EQ(l.Tables()[1].State, 1);      // blocked here
    EXPECT_EQ(l.Tables()[1].ShapeWidth, 1); // empty reads as 1
    // Filling in defaults while reading does not count as a change by the user.
    EXPECT_FALSE(l.Dirty());

    SetupLayoutLogic patio;
    OpenPlan(patio, 2, 2);
    // Plan 2 stores no size, so it opens with 7500 by 4500.
    EXPECT_EQ(patio.Plan().LayoutImageWidth, 7500);
    EXPECT_EQ(patio.Plan().LayoutImageHeight, 4500);
    EXPECT_EQ(patio.TableCount(), 0);
}

TEST_F(LayoutTest, AddedTablesStepAsideAndStopAtTheLimit)
{
    SetupLayoutLogic l;
    l.VenueID = 1;
    // AddTable returns the index of the new entry, which later calls use to reach it.
    EXPECT_EQ(l.AddTable(1, QStringLiteral("T1"), 4, 3, 1, 1), 0);
    EXPECT_EQ(l.AddTable(2, QStringLiteral("T2"), 2, 3, 1, 1), 1);
    EXPECT_EQ(l.Tables()[0].XPos, 100);
    // The first table is placed at 100 and the second 100 further right at the same height, so
    // they do not cover each other.
    EXPECT_EQ(l.Tables()[1].XPos, 200);
    EXPECT_EQ(l.Tables()[1].YPos, 100);
    EXPECT_TRUE(l.Dirty());
    EXPECT_EQ(l.ExcludedTableIDs(), (std::vector<long>{1, 2}));

    // Fills up from the two tables already there. The ids start at 102 and so do not clash with
    // tables 1 and 2.
    for (int i = l.TableCount(); i < SetupLayoutLogic::kMaxTables; ++i) l.AddTable(100 + i, QStringLiteral("X"), 2, 0, 1, 1);
    EXPECT_EQ(l.TableCount(), SetupLayoutLogic::kMaxTables);
    // Past the limit the call returns -1, shows a message and leaves the list as it was.
    EXPECT_EQ(l.AddTable(9999, QStringLiteral("Y"), 2, 0, 1, 1), -1);
    EXPECT_TRUE(Said(42000));
    EXPECT_EQ(l.TableCount(), SetupLayoutLogic::kMaxTables);
}

TEST_F(LayoutTest, ARemovedTableIsRefusedWhileBookedOrOnAnOpenCheckAndIsNoLongerSelectable)
{
    SetupLayoutLogic l;
    OpenPlan(l);
    // Table 1 is held by a booking and table 2 by an open check, so each of the two refusals is
    // met separately.
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (1,1,1,'SET')");
    Exec("INSERT INTO P_Check (id,CheckStatus) VALUES (1,'O')");
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,2,1)");
    // Yes is queued so that the refusal cannot be put down to the user's answer.
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l.RemoveTable(0));
    EXPECT_TRUE(Said(4259));
    user.Answer(qv::vbYes);
    EXPECT_FALSE(l.RemoveTable(1));
    EXPECT_TRUE(Said(4265));
    EXPECT_FALSE(l.Dirty());

    // Without the right nothing is asked.
    Exec("UPDATE P_Check SET CheckStatus='C'");
    // The check is closed by now, so the missing right is the one thing left that can stop the
    // removal.
    qv::g().gIsSuperUser = false;
    user.shown.clear();
    EXPECT_FALSE(l.RemoveTable(1));
    EXPECT_TRUE(Said(3878));
    qv::g().gIsSuperUser = true;

    user.Answer(qv::vbNo);
    EXPECT_FALSE(l.RemoveTable(1));
    EXPECT_FALSE(l.Dirty());
    user.Answer(qv::vbYes);
    // Table 2 is selected first, to show that its removal also clears the selection.
    ASSERT_TRUE(l.Select(1));
    EXPECT_TRUE(l.RemoveTable(1));
    EXPECT_TRUE(l.Dirty());
    EXPECT_EQ(l.SelectedIndex(), -1);
    EXPECT_FALSE(l.Select(1));
    EXPECT_FALSE(l.SelectTableById(2));
    EXPECT_EQ(l.FindTableIndex(2), 1); // still there, removed
    // A removed table is no longer excluded, so the picker can offer it again.
    EXPECT_EQ(l.ExcludedTableIDs(), (std::vector<long>{1}));

    // Added again: the new entry is the one selected by id.
    EXPECT_EQ(l.AddTable(2, QStringLiteral("T2"), 2, 0, 1, 1), 2);
    // Table 2 now has two entries, the removed one at index 1 and the new one at 2. Selecting by
    // id has to pass over the first.
    EXPECT_TRUE(l.SelectTableById(2));
    EXPECT_EQ(l.SelectedIndex(), 2);
}

TEST_F(LayoutTest, ABlockIsStoredAtOnceAndNeedsASavedPlanASelectionAndTheRight)
{
    SetupLayoutLogic fresh;
    // A model without a stored plan has no plan id to write a block under. This is reported before
    // the index is looked at, although there is no table 0 either.
    EXPECT_FALSE(fresh.ToggleBlock(0));
    EXPECT_TRUE(Said(4640));

    SetupLayoutLogic l;
    OpenPlan(l);
    // -1 is also what SelectedIndex gives when nothing is selected.
    EXPECT_FALSE(l.ToggleBlock(-1));
    EXPECT_TRUE(Said(3054));
    qv::g().gIsSuperUser = false;
    EXPECT_FALSE(l.ToggleBlock(0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table"), 0);
    qv::g().gIsSuperUser = true;

    // The row is in the database as soon as the call returns, without a Save.
    ASSERT_TRUE(l.ToggleBlock(0));
    EXPECT_EQ(l.Tables()[0].State, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table WHERE table_id=1 AND floorplan_id=1 AND status=1"), 1);
    EXPECT_FALSE(l.Dirty()); // blocking is no unsaved change

    // Unblocking takes every row of the pair.
    Exec("INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (90,1,1,1),(91,1,2,1)");
    // Row 90 and the one written by the first toggle are both deleted. Row 91 has the same table
    // on plan 2 and remains, hence the count of 1 below.
    ASSERT_TRUE(l.ToggleBlock(0));
    EXPECT_EQ(l.Tables()[0].State, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table WHERE table_id=1 AND floorplan_id=1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table"), 1);

    // A failed write keeps the state.
    Exec("CREATE TEMP TRIGGER fail_block BEFORE INSERT ON P_Service_Table BEGIN SELECT RAISE(ABORT,'injected'); END");
    // The state may change only after the write has succeeded, or the screen would show a block
    // that is not stored.
    EXPECT_FALSE(l.ToggleBlock(0));
    EXPECT_EQ(l.Tables()[0].State, 0);
}

TEST_F(LayoutTest, SavingANewPlanWritesThePlanItsTablesAndThePictureCopy)
{
    SetupLayoutLogic l;
    l.VenueID = 1;
    // The missing tables are reported even though the name is good.
    EXPECT_EQ(l.Save(QStringLiteral("Brunch")), SaveOutcome::NoTables);
    EXPECT_TRUE(Said(4514));
    l.AddTable(1, QStringLiteral("T1"), 4, 3, 1, 1);
    l.AddTable(3, QStringLiteral("T3"), 2, 0, 2, 1);
    l.Table(1).XPos = -150; // dragged off the left edge
    l.Table(1).Smoke = true;
    l.Table(1).Notes = QStringLiteral("it's by the window");
    const QString chosen = Picture(QStringLiteral("plan.jpg"));
    l.ChoosePicture(chosen);
    // The plan keeps the bare file name, not the path it was chosen from.
    EXPECT_EQ(l.Plan().LayoutImageFileName, QStringLiteral("plan.jpg"));

    // Two spaces count as no name, and LUNCH equals Lunch because case is ignored. Patio belongs
    // to venue 2 while this plan is for venue 1, so a name must be unique across venues.
    const struct {
        const char* name;
        SaveOutcome outcome;
        long text;
    } refusals[] = {
        {"  ", SaveOutcome::BlankName, 340}, {"LUNCH", SaveOutcome::Duplicate, 4258}, {"patio", SaveOutcome::Duplicate, 4258}};
    for (const auto& r : refusals) {
        user.shown.clear();
        EXPECT_EQ(l.Save(QString::fromLatin1(r.name)), r.outcome);
        EXPECT_TRUE(Said(r.text));
    }
    // The refused saves wrote nothing; these are the two seeded plans.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan"), 2);

    ASSERT_EQ(l.Save(QStringLiteral("Brunch")), SaveOutcome::Saved);
    EXPECT_TRUE(Said(3067));
    EXPECT_FALSE(l.Dirty());
    const long id = l.FloorPlanID;
    // The seeded plans have ids 1 and 2, and the new one gets the next number. The model takes it
    // over, so a later save updates this plan.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan WHERE Id=3 AND VenueId=1 AND FloorPlanName='Brunch' "
                    "AND LayoutImageFileName='plan.jpg' AND rec_status='A'"),
              1);
    qv::Recordset t = Query("SELECT XPos,YPos,Shape,ShapeWidth,ShapeHeight,Smoke,Notes FROM P_FloorTables "
                            "WHERE FloorPlanId=3 AND Table_Id=3");
    ASSERT_FALSE(t.eof());
    // The position of -150 is brought up to 0.
    EXPECT_EQ(t[0].toInt(), 0); // stored at the edge
    EXPECT_EQ(t[1].toInt(), 100);
    EXPECT_EQ(t[3].toInt(), 2);
    // True is stored as -1, so a query must not test these columns for 1.
    EXPECT_EQ(t[5].toInt(), -1);
    // The apostrophe must reach the table unchanged and must not end the SQL text early.
    EXPECT_EQ(t[6].toString(), QStringLiteral("it's by the window"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=3"), 2);
    EXPECT_EQ(Content(Folder() + QStringLiteral("lo_3_plan.jpg")), QByteArray("plan.jpg"));
}

TEST_F(LayoutTest, ANewPlanIsNotStoredUnderAVenueDeletedElsewhere)
{
    SetupLayoutLogic l;
    l.VenueID = 2;
    l.AddTable(4, QStringLiteral("G1"), 6, 0, 1, 1);
    l.ChoosePicture(Picture(QStringLiteral("garden.png")));
    // Deleted at another workstation while the new plan was drawn here.
    Exec("DELETE FROM P_Venue WHERE id=2");
    // The venue has to be checked again at the save, since it still existed when the plan was
    // begun.
    EXPECT_EQ(l.Save(QStringLiteral("Terrace")), SaveOutcome::Gone);
    EXPECT_TRUE(Said(42013));
    EXPECT_FALSE(Said(3067));
    // The id stays 0, so the model does not take itself for a stored plan.
    EXPECT_EQ(l.FloorPlanID, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan WHERE FloorPlanName='Terrace'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE Table_Id=4"), 0);
    // The plan would have become number 3, so this is the name its picture copy would have had.
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("lo_3_garden.png")));
}

TEST_F(LayoutTest, SavingAnExistingPlanRewritesItsRowsOnceAndReplacesThePicture)
{
    // The seeded row only names the picture; the copy itself has to be laid in the folder.
    QFile::copy(Picture(QStringLiteral("hall.png")), Folder() + QStringLiteral("lo_1_hall.png"));
    SetupLayoutLogic l;
    OpenPlan(l);
    // A table removed and added again ends as one row; a table removed for good loses its row.
    user.Answer(qv::vbYes);
    ASSERT_TRUE(l.RemoveTable(0));
    user.Answer(qv::vbYes);
    ASSERT_TRUE(l.RemoveTable(1));
    // The new entry comes after the two removed ones, so its position is set through the returned
    // index and not through 0.
    const int again = l.AddTable(1, QStringLiteral("T1"), 4, 2, 3, 1);
    l.Table(again).XPos = 2500;
    l.AddTable(3, QStringLiteral("T3"), 2, 0, 1, 1);
    const QString chosen = Picture(QStringLiteral("new.png"));
    l.ChoosePicture(chosen);
    ASSERT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved); // its own name passes
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=1"), 1);
    // The row carries the position of the new entry, not the 300 of the removed one.
    EXPECT_EQ(Count("SELECT XPos FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=1"), 2500);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=2"), 0);
    // Tables 1 and 3 remain; table 2 was removed and not added again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1"), 2);
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("lo_1_new.png")));
    // The old copy has another name, so writing the new one does not replace it and it has to be
    // deleted separately.
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("lo_1_hall.png")));

    // Renamed, the picture removed: the copy goes and the name is empty.
    l.RemovePicture();
    // This is a second save by the same model, so it must know lo_1_new.png as the current copy in
    // order to remove it.
    ASSERT_EQ(l.Save(QStringLiteral("Lunch & tea")), SaveOutcome::Saved);
    EXPECT_EQ(Query("SELECT FloorPlanName,LayoutImageFileName FROM P_FloorPlan WHERE Id=1")[1].toString(), QString());
    EXPECT_EQ(Query("SELECT FloorPlanName FROM P_FloorPlan WHERE Id=1")[0].toString(), QStringLiteral("Lunch & tea"));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("lo_1_new.png")));
}

TEST_F(LayoutTest, ANewPictureUnderTheStoredFileNameReplacesTheCopy)
{
    QFile old(Folder() + QStringLiteral("lo_1_hall.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old hall");
    // Closing writes the buffered text out, so the old content is really on disk before the save
    // replaces it.
    old.close();
    SetupLayoutLogic l;
    OpenPlan(l);
    // A redrawn hall.png from another folder: the name is the one stored, the picture is not.
    const QString chosen = Picture(QStringLiteral("hall.png"));
    l.ChoosePicture(chosen);
    ASSERT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved);
    // The content proves the replacement, as the file name is the same before and after.
    EXPECT_EQ(Content(Folder() + QStringLiteral("lo_1_hall.png")), QByteArray("hall.png"));
    // No second file with this plan's prefix may be left behind, such as a set-aside old copy.
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("lo_1_*")}), QStringList{QStringLiteral("lo_1_hall.png")});

    // Saved once, the chosen file is no longer needed: a later save keeps the copy as it is.
    ASSERT_TRUE(QFile::remove(chosen));
    // A change to a table alone must not make the save reach for the chosen file again, which is
    // gone by now.
    l.Table(0).XPos = 700;
    ASSERT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved);
    EXPECT_EQ(Content(Folder() + QStringLiteral("lo_1_hall.png")), QByteArray("hall.png"));
}

TEST_F(LayoutTest, AFailedSaveLeavesTheDatabaseAndThePicturesAsTheyWere)
{
    QFile::copy(Picture(QStringLiteral("hall.png")), Folder() + QStringLiteral("lo_1_hall.png"));
    SetupLayoutLogic l;
    OpenPlan(l);
    l.AddTable(3, QStringLiteral("T3"), 2, 0, 1, 1);
    l.Table(0).XPos = 5000;
    l.ChoosePicture(Picture(QStringLiteral("other.png")));
    // The last placement is refused: the plan row and the earlier placements roll back.
    Exec("CREATE TEMP TRIGGER fail_table BEFORE INSERT ON P_FloorTables BEGIN SELECT RAISE(ABORT,'injected'); END");
    // The trigger refuses inserts into P_FloorTables. The new name, the moved table 1 and the new
    // picture must then be undone together.
    EXPECT_EQ(l.Save(QStringLiteral("Renamed")), SaveOutcome::Failed);
    EXPECT_FALSE(Said(3067));
    // The changes are still unsaved, so the model has to go on saying so.
    EXPECT_TRUE(l.Dirty());
    EXPECT_EQ(Query("SELECT FloorPlanName FROM P_FloorPlan WHERE Id=1")[0].toString(), QStringLiteral("Lunch"));
    // The seeded position is back, not the 5000 set above.
    EXPECT_EQ(Count("SELECT XPos FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=1"), 300);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables"), 2);
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("lo_1_hall.png")));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("lo_1_other.png")));
    // The trigger is dropped because one of the same name is created below.
    Exec("DROP TRIGGER fail_table");

    // A new plan whose table fails: no plan row, no copy, and the key is not taken.
    SetupLayoutLogic n;
    n.VenueID = 1;
    n.AddTable(2, QStringLiteral("T2"), 2, 0, 1, 1);
    n.ChoosePicture(Picture(QStringLiteral("fresh.png")));
    Exec("CREATE TEMP TRIGGER fail_table BEFORE INSERT ON P_FloorTables BEGIN SELECT RAISE(ABORT,'injected'); END");
    EXPECT_EQ(n.Save(QStringLiteral("Brunch")), SaveOutcome::Failed);
    // With the id still 0, another attempt starts as a new plan and not as an update of a row that
    // was rolled back.
    EXPECT_EQ(n.FloorPlanID, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan"), 2);
    // The pattern leaves the plan's number open, so a copy under whatever id was tried would be
    // found.
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("lo_*fresh.png")}).size(), 0);
}

TEST_F(LayoutTest, APlanThatCouldNotBeReadAtOpeningIsNotSavedOverTheStoredOne)
{
    // A table of the plan's name in the connection's own schema hides the plan while it opens.
    Exec("CREATE TEMP TABLE P_FloorPlan (Id INTEGER)");
    SetupLayoutLogic l;
    l.ActionMode = 1;
    l.FloorPlanID = 1;
    l.VenueID = 1;
    // SQLite looks in the temp schema first, so the plan's columns are not found and the opening
    // fails.
    EXPECT_FALSE(l.Open());
    // The prefix limits the drop to the temp table; the stored P_FloorPlan becomes visible again.
    Exec("DROP TABLE temp.P_FloorPlan");
    // Gives the model a table, so the save is not turned away for having none before it gets to
    // the failed opening.
    l.AddTable(3, QStringLiteral("T3"), 2, 0, 1, 1);
    EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Failed);
    EXPECT_TRUE(Said(42010));
    EXPECT_FALSE(Said(3067));
    const qv::Recordset plan = Query("SELECT LayoutImageFileName,LayoutImageWidth,XPos FROM P_FloorPlan WHERE Id=1");
    // Had the save gone through, the model's own values would have replaced the stored picture,
    // width and offset.
    EXPECT_EQ(plan[0].toString(), QStringLiteral("hall.png"));
    EXPECT_EQ(plan[1].toInt(), 9000);
    EXPECT_EQ(plan[2].toInt(), 100);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1"), 2);

    // Read whole, the same plan saves.
    SetupLayoutLogic again;
    OpenPlan(again);
    again.Table(0).XPos = 800;
    EXPECT_EQ(again.Save(QStringLiteral("Lunch")), SaveOutcome::Saved);
}

TEST_F(LayoutTest, APictureThatCannotBeCopiedRollsTheSaveBack)
{
    SetupLayoutLogic l;
    OpenPlan(l);
    l.ChoosePicture(Picture(QStringLiteral("gone.png")));
    // The file disappears between the choice and the save, so the error first shows when it is
    // copied.
    QFile::remove(l.ChosenPicture());
    EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Failed);
    EXPECT_TRUE(Said(42003));
    // A stored name without its copy would leave the plan pointing at a missing picture, so the
    // row keeps the old one.
    EXPECT_EQ(Query("SELECT LayoutImageFileName FROM P_FloorPlan WHERE Id=1")[0].toString(), QStringLiteral("hall.png"));
}

TEST_F(LayoutTest, ATableBookedOrCheckedElsewhereAfterItsRemovalStaysOnThePlan)
{
    struct Case {
        const char* inUse; // what another workstation writes between the removal and the save
        long text;
    };
    // The second case needs two rows, a check and its link to table 2. They are separated by a
    // semicolon and run one by one below.
    const Case cases[] = {
        {"INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (7,1,2,'SET')", 4259},
        {"INSERT INTO P_Check (id,CheckStatus) VALUES (7,'O');"
         "INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (7,2,7)",
         4265},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inUse);
        // The rows of the round before must go, or the removal itself would be refused.
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        SetupLayoutLogic l;
        OpenPlan(l);
        user.Answer(qv::vbYes);
        // The removal passes because the table is still free at this moment. The save has to test
        // it again.
        ASSERT_TRUE(l.RemoveTable(1));
        l.Table(0).XPos = 700;
        for (const QString& sql : QString::fromLatin1(c.inUse).split(u';')) Exec(sql);
        user.shown.clear();
        EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Failed);
        EXPECT_TRUE(Said(c.text));
        EXPECT_FALSE(Said(3067));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=2"), 1);
        // Back on the plan, so the other changes can still be saved.
        EXPECT_FALSE(l.Tables()[1].Removed);
        // Table 2 is no longer marked as removed, so the same test does not stop the second save
        // and the move of table 1 gets stored.
        ASSERT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved);
        EXPECT_EQ(Count("SELECT XPos FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=1"), 700);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=2"), 1);
    }
}

TEST_F(LayoutTest, ATableAddedAndTakenOffBeforeTheSaveIsNotPutOnThePlanForABookingElsewhere)
{
    SetupLayoutLogic l;
    OpenPlan(l);
    const int added = l.AddTable(3, QStringLiteral("T3"), 2, 0, 1, 1);
    // The index is needed below and is cast to size_t, so a -1 has to end the test here.
    ASSERT_GE(added, 0);
    user.Answer(qv::vbYes);
    ASSERT_TRUE(l.RemoveTable(added));
    // Booked at another workstation after it was taken off here: it never stood on this plan.
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (7,1,3,'SET')");
    user.shown.clear();
    // The test for bookings at the save concerns tables that have a row on the stored plan. Table
    // 3 has none, so its booking does not matter.
    EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved);
    EXPECT_FALSE(Said(4259));
    EXPECT_TRUE(l.Tables()[static_cast<size_t>(added)].Removed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=3"), 0);
}

TEST_F(LayoutTest, APlanDeletedElsewhereIsSaidAndNotRecreated)
{
    SetupLayoutLogic l;
    OpenPlan(l);
    Exec("DELETE FROM P_FloorPlan WHERE Id=1");
    EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Gone);
    // A missing plan has its own message, different from the 42013 for a missing venue.
    EXPECT_TRUE(Said(42006));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan WHERE Id=1"), 0);
}

TEST_F(LayoutTest, APlanSavedElsewhereSinceItWasReadIsNotOverwritten)
{
    // Each case is a change made elsewhere and whether it must stop the save. Changes to data the
    // editor writes do, while the default mark and blocks do not.
    const struct {
        const char* elsewhere;
        bool refused;
    } cases[] = {
        {"DELETE FROM P_FloorTables WHERE Table_Id=1", true}, // taken off there: not brought back here
        {"UPDATE P_FloorTables SET XPos=5000 WHERE Table_Id=2", true},
        {"UPDATE P_FloorPlan SET FloorPlanName='Dinner' WHERE Id=1", true},
        {"UPDATE P_FloorPlan SET isDefault=-1 WHERE Id=1", false}, // not what the editor writes
        {"INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,2,1,1)", false},
    };
    for (const auto& c : cases) {
        // Emptied first, because the seeding uses fixed ids that would clash with the rows of the
        // round before.
        for (const char* table : {"P_FloorTables", "P_FloorPlan", "P_Service_Table"})
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        InsertPlans();
        user.shown.clear();
        SetupLayoutLogic l;
        OpenPlan(l);
        Exec(c.elsewhere);
        // Taken after the foreign change, so it holds what must survive the refused save. For the
        // second case the pairs are 1:300 and 2:5000.
        const qv::Recordset before = Query("SELECT group_concat(Table_Id||':'||XPos) FROM P_FloorTables WHERE FloorPlanId=1");
        l.Table(1).XPos = 700;
        EXPECT_EQ(l.Save(QStringLiteral("Lunch")), c.refused ? SaveOutcome::Changed : SaveOutcome::Saved) << c.elsewhere;
        // The message must appear exactly when the save is refused, so both sides are compared as
        // true or false.
        EXPECT_EQ(Said(42011), c.refused) << c.elsewhere;
        if (c.refused) {
            EXPECT_EQ(Query("SELECT group_concat(Table_Id||':'||XPos) FROM P_FloorTables WHERE FloorPlanId=1")[0], before[0])
                << c.elsewhere;
            continue;
        }
        // Its own save is what the next save of the session is measured against.
        l.Table(0).XPos = 600;
        // If the model still compared with what it read at opening, its own move of table 2 to 700
        // would look like a foreign change and be refused.
        EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved) << c.elsewhere;
        EXPECT_EQ(Count("SELECT XPos FROM P_FloorTables WHERE FloorPlanId=1 AND Table_Id=1"), 600);
    }
}

TEST_F(LayoutTest, APictureIsKnownByItsBaseNameAndCopiedOnlyFromAFileChosenNow)
{
    Exec("UPDATE P_FloorPlan SET LayoutImageFileName='../../elsewhere/hall.png' WHERE Id=1");
    // A file of that name in the working folder is never taken for the missing copy.
    const QString here = QDir::currentPath() + QStringLiteral("/hall.png");
    // Records whether the test made the file itself, so that one already lying in the working
    // folder is neither overwritten nor deleted.
    const bool planted = !QFileInfo::exists(here) && QFile(here).open(QIODevice::WriteOnly);
    SetupLayoutLogic l;
    OpenPlan(l);
    EXPECT_EQ(l.Plan().LayoutImageFileName, QStringLiteral("hall.png"));
    // The path parts of the stored name are dropped, so the copy's path stays inside the database
    // folder.
    EXPECT_EQ(l.PictureCopy(), Folder() + QStringLiteral("lo_1_hall.png"));
    l.Table(0).XPos = 900;
    ASSERT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::Saved);
    // No picture was chosen in this session, so the save has nothing to copy and the missing copy
    // stays missing.
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("lo_1_hall.png")));
    EXPECT_EQ(Query("SELECT LayoutImageFileName FROM P_FloorPlan WHERE Id=1")[0].toString(), QStringLiteral("hall.png"));
    if (planted) QFile::remove(here);
}

TEST_F(LayoutTest, ANameTakenAtAnotherWorkstationDuringTheSaveIsRefused)
{
    const QString path = CreateMainDbFile();
    // A database file is used so that a second connection can write to it. The new connection
    // replaces the fixture's, so the venue and table are inserted again.
    qv::g().gConn = qv::OpenDatabase(path);
    Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (1,'Main hall','A')");
    Exec("INSERT INTO P_Tables (id,VenueId,TableName,Covers,rec_status) VALUES (1,1,'T1',4,'A')");
    SetupLayoutLogic l;
    l.VenueID = 1;
    l.AddTable(1, QStringLiteral("T1"), 4, 0, 1, 1);
    {
        // The first test passes; the other workstation commits the name before our write lock.
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (40,'brunch',1)")});
        // The foreign name is brunch in lower case, so the repeated test must ignore case just
        // like the first.
        EXPECT_EQ(l.Save(QStringLiteral("Brunch")), SaveOutcome::Duplicate);
    }
    EXPECT_TRUE(Said(4258));
    EXPECT_FALSE(Said(3067));
    EXPECT_EQ(l.FloorPlanID, 0);
    // The one plan is the other workstation's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables"), 0);
}

TEST_F(LayoutTest, SaveNeedsTheRightToChangeTables)
{
    SetupLayoutLogic l;
    OpenPlan(l);
    // The right is taken away after the opening, so Save has to check it for itself.
    qv::g().gIsSuperUser = false;
    EXPECT_EQ(l.Save(QStringLiteral("Lunch")), SaveOutcome::NoRight);
    EXPECT_TRUE(Said(3878));
}

} // namespace
