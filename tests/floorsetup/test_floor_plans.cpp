// The floor plans of a venue, the plans by meal period and the table picker without a screen.
#include "FloorSetupFixture.h"
#include "floorsetup/AssignFloorPlanLogic.h"
#include "floorsetup/ListAllTablesLogic.h"
#include "floorsetup/MntFloorPlanLogic.h"

#include <QFile>
#include <QFileInfo>

using namespace qv::floorsetup;

namespace {

// Builds a small set of venues, plans and meal periods in a database, then drives three screen
// models against it: the plan list of a venue, the assignment of plans to meal periods, and the
// table picker. Tests load a model's list first and then act on it by row index, so the order of
// the rows matters. Results are checked twice, in the model's own rows and by SQL on the tables.
// Dialog answers are queued on the shared user object before the call that asks for them, and
// write errors are provoked with triggers.
class FloorPlansTest : public floorsetup_test::FloorSetupTest {
protected:
    void SetUp() override
    {
        // The base goes first: the plans below hang on venues 1 and 2, which are not inserted
        // here.
        FloorSetupTest::SetUp();
        Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (3,'Closed wing','I')");
        // Venue 1 gets two active plans and a retired one, venue 2 one plan, and plan 5 is active
        // in an inactive venue. Dinner is the default, stored as -1.
        Exec("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId,LayoutImageFileName,isDefault,rec_status) VALUES "
             "(1,'Lunch',1,'hall.png',0,'A'),(2,'Dinner',1,'',-1,'A'),(3,'Patio',2,NULL,0,'A'),"
             "(4,'Retired',1,NULL,0,'I'),(5,'Wing',3,NULL,0,'A')");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id,Service_desc,MealPeriodCategoryId) VALUES (1,'Daily',1)");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item) VALUES (10,1,'Lunch'),(11,1,'Dinner')");
    }
    // A failed ASSERT leaves this helper but not the calling test. The file is closed when f goes
    // out of scope.
    static void Touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

TEST_F(FloorPlansTest, AVenueListsItsActivePlans)
{
    MntFloorPlanLogic logic;
    ASSERT_TRUE(logic.LoadVenues());
    ASSERT_EQ(logic.Venues().size(), 2u); // the inactive venue is not offered
    ASSERT_TRUE(logic.ChooseVenue(1));
    // Venue 1 has three plan rows; the retired one is left out. Lunch stands at 0 and the default
    // Dinner at 1, unlike in the assignment grid.
    ASSERT_EQ(logic.Plans().size(), 2u);
    EXPECT_EQ(logic.Plans()[0].name, QStringLiteral("Lunch"));
    EXPECT_TRUE(logic.Plans()[1].isDefault);
    ASSERT_TRUE(logic.ChooseVenue(2));
    EXPECT_EQ(logic.Plans().size(), 1u);
}

TEST_F(FloorPlansTest, DeletingAPlanTakesWhatBelongsToItAndItsPictureAfterTheCommit)
{
    // Table 1 stands on both plans, so a delete that went by table instead of by plan would show
    // in the counts below.
    Exec("INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId) VALUES (1,1,1),(2,2,1),(3,1,2)");
    Exec("INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,1,1,1)");
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,10,1),(2,11,2)");
    // The copy's name is built from lo_, the plan's id and the stored file name. The folder is
    // joined without a separator, so its value must end in one.
    const QString copy = qv::g().gDbFolder + QStringLiteral("lo_1_hall.png");
    Touch(copy);
    MntFloorPlanLogic logic;
    ASSERT_TRUE(logic.ChooseVenue(1));

    user.safeConfirmAnswers = {false};
    EXPECT_EQ(logic.DeletePlan(0), MntFloorPlanLogic::DeleteOutcome::Cancelled);

    // A failure on the way: the plan, its rows and its picture all stay.
    Exec("CREATE TEMP TRIGGER fail_plan BEFORE DELETE ON P_FloorPlan BEGIN SELECT RAISE(ABORT,'injected'); END");
    user.safeConfirmAnswers = {true};
    // The trigger refuses the plan row itself, so rows of the other tables deleted earlier in the
    // same transaction must come back.
    EXPECT_EQ(logic.DeletePlan(0), MntFloorPlanLogic::DeleteOutcome::Failed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE FloorPlanId=1"), 1);
    EXPECT_TRUE(QFileInfo::exists(copy));
    // Left in place, the trigger would make the next delete fail too.
    Exec("DROP TRIGGER fail_plan");

    user.safeConfirmAnswers = {true};
    // Index 0 is still Lunch, because neither the cancelled nor the failed attempt changed the
    // list.
    EXPECT_EQ(logic.DeletePlan(0), MntFloorPlanLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorPlan WHERE Id=1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE FloorPlanId=1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan"), 1); // the other plan's stays
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables"), 1);
    EXPECT_FALSE(QFileInfo::exists(copy));
    // The list follows the delete, so Dinner has moved up to index 0 for the next call.
    ASSERT_EQ(logic.Plans().size(), 1u);

    // A plan whose picture copy is missing still goes.
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(logic.DeletePlan(0), MntFloorPlanLogic::DeleteOutcome::Deleted);
    EXPECT_TRUE(logic.Plans().empty());
    // With an empty list index 0 is out of range, which is reported as an outcome of its own. No
    // answer is queued for it.
    EXPECT_EQ(logic.DeletePlan(0), MntFloorPlanLogic::DeleteOutcome::NoPlan);
}

TEST_F(FloorPlansTest, AVenueHasOnePlanPerMealPeriod)
{
    AssignFloorPlanLogic logic;
    ASSERT_TRUE(logic.BuildFloorPlanGrid());
    ASSERT_TRUE(logic.RefreshMealPeriodGrid());
    // Active plans of active venues, by venue, the default first.
    QStringList order;
    for (const auto& p : logic.Plans()) order << p.planName;
    // Venue 2's plan precedes those of venue 1, so the venues are not sorted by id. The calls
    // below use these positions: 0 Patio, 1 Dinner, 2 Lunch.
    EXPECT_EQ(order, (QStringList{"Patio", "Dinner", "Lunch"}));
    ASSERT_EQ(logic.MealPeriods().size(), 2u);

    ASSERT_TRUE(logic.ChooseMealPeriod(10));
    EXPECT_EQ(logic.ActionFor(1), AssignFloorPlanLogic::SetAction::Assign);
    ASSERT_TRUE(logic.Set(1)); // Dinner for lunch
    ASSERT_TRUE(logic.Set(2)); // Lunch replaces it
    ASSERT_TRUE(logic.Set(0)); // another venue's plan stands beside it
    EXPECT_FALSE(logic.Plans()[1].assigned);
    EXPECT_TRUE(logic.Plans()[2].assigned);
    EXPECT_TRUE(logic.Plans()[0].assigned);
    // Three assignments leave two rows: Lunch took Dinner's place in venue 1, and Patio belongs to
    // venue 2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=10"), 2);

    // Older data holding two plans of one venue in one meal period: assigning a third takes both.
    Exec("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (6,'Late',1)");
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (50,11,1),(51,11,2)");
    // The grid is read again so that plan 6 appears. The rows are now Patio, Dinner, Late, Lunch,
    // which puts Late at index 2.
    ASSERT_TRUE(logic.BuildFloorPlanGrid());
    ASSERT_TRUE(logic.ChooseMealPeriod(11));
    ASSERT_EQ(logic.Plans()[2].planName, QStringLiteral("Late"));
    ASSERT_TRUE(logic.Set(2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=11"), 1);
    // Count returns the first value of the query, here the plan's id and not a number of rows.
    EXPECT_EQ(Count("SELECT FloorPlanId FROM P_MealPeriodFloorPlan WHERE service_item_id=11"), 6);

    // Withdrawing takes only that plan's row of that meal period.
    EXPECT_EQ(logic.ActionFor(2), AssignFloorPlanLogic::SetAction::Withdraw);
    // Set works as a switch: on a plan already assigned to the chosen meal period the same call
    // withdraws it.
    ASSERT_TRUE(logic.Set(2));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=11"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=10"), 2);
}

TEST_F(FloorPlansTest, AFailedAssignmentKeepsTheOneBefore)
{
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,10,2)");
    AssignFloorPlanLogic logic;
    ASSERT_TRUE(logic.BuildFloorPlanGrid());
    ASSERT_TRUE(logic.ChooseMealPeriod(10));
    Exec("CREATE TEMP TRIGGER fail_assign BEFORE INSERT ON P_MealPeriodFloorPlan BEGIN SELECT RAISE(ABORT,'injected'); END");
    // The insert of Lunch is refused, so Dinner's row must survive in the database and its mark in
    // the grid.
    EXPECT_FALSE(logic.Set(2)); // Lunch
    EXPECT_EQ(Count("SELECT FloorPlanId FROM P_MealPeriodFloorPlan WHERE service_item_id=10"), 2);
    EXPECT_TRUE(logic.Plans()[1].assigned);
    EXPECT_FALSE(AssignFloorPlanLogic().Set(0)); // no rows, no meal period: nothing
}

TEST_F(FloorPlansTest, APlanGoneSinceTheListWasReadIsNotAssigned)
{
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,10,2)");
    // Lunch deleted, or retired, at another workstation after this screen listed it.
    const char* gone[] = {"DELETE FROM P_FloorPlan WHERE Id=1", "UPDATE P_FloorPlan SET rec_status='I' WHERE Id=1",
                          "UPDATE P_Venue SET rec_status='I' WHERE id=1"};
    for (const char* change : gone) {
        SCOPED_TRACE(change);
        AssignFloorPlanLogic logic;
        // The list is read before the change, so index 2 still shows Lunch when Set is called and
        // the database has to be asked again.
        ASSERT_TRUE(logic.BuildFloorPlanGrid());
        ASSERT_TRUE(logic.ChooseMealPeriod(10));
        ASSERT_EQ(logic.Plans()[2].planName, QStringLiteral("Lunch"));
        Exec(change);
        // Messages of the round before would otherwise satisfy the check for 9121.
        user.shown.clear();
        EXPECT_FALSE(logic.Set(2));
        EXPECT_TRUE(Said(9121));
        // Dinner stays the venue's plan for lunch; no row points at a plan that is gone.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=10"), 1);
        EXPECT_EQ(Count("SELECT FloorPlanId FROM P_MealPeriodFloorPlan WHERE service_item_id=10"), 2);
        // Puts Lunch back for the next round, whether its row was deleted or merely retired.
        Exec("INSERT OR REPLACE INTO P_FloorPlan (Id,FloorPlanName,VenueId,LayoutImageFileName,isDefault,rec_status) "
             "VALUES (1,'Lunch',1,'hall.png',0,'A')");
        Exec("UPDATE P_Venue SET rec_status='A' WHERE id=1");
    }
}

TEST_F(FloorPlansTest, ThePickerOffersTheVenuesActiveTablesNotOnThePlan)
{
    ListAllTablesLogic logic;
    logic.VenueID = 1;
    EXPECT_EQ(logic.VenueName(), QStringLiteral("Main hall"));
    ASSERT_TRUE(logic.RefreshGrid());
    ASSERT_EQ(logic.Rows().size(), 3u); // T1, T2, T3; not the inactive one nor the garden's
    EXPECT_EQ(logic.Rows()[2].covers, 0);
    logic.ExcludedTableIDs = {1, 3};
    // The excluded ids take effect at the next refresh, not when they are set.
    ASSERT_TRUE(logic.RefreshGrid());
    ASSERT_EQ(logic.Rows().size(), 1u);
    EXPECT_EQ(logic.Rows()[0].name, QStringLiteral("T2"));
    logic.ExcludedTableIDs = {1, 2, 3};
    // A list left with no rows is still a successful refresh.
    ASSERT_TRUE(logic.RefreshGrid());
    EXPECT_TRUE(logic.Rows().empty());
}

} // namespace
