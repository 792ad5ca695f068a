// The tables screen's rules without a screen: names unique over every venue whatever their
// case, stored as typed; the delete refused for a table ever booked or ever on a check, and
// otherwise taking the table's placements and blocks with it in one transaction.
#include "FloorSetupFixture.h"
#include "floorsetup/MntTablesLogic.h"

using namespace qv::floorsetup;
using Outcome = MntTablesLogic::Outcome;
using DeleteOutcome = qv::MaintenanceLogic::DeleteOutcome;

namespace {

class TablesTest : public floorsetup_test::FloorSetupTest {
protected:
    void SetUp() override
    {
        FloorSetupTest::SetUp();
        ASSERT_TRUE(logic.Load());
    }
    static TableRecord Table(const QString& name, long venue = 1, int covers = 4)
    {
        TableRecord r;
        r.venueId = venue;
        r.name = name;
        r.covers = covers;
        return r;
    }
    void Choose(long key) { logic.List().SetCurrentRow(logic.List().RowOfKey(key)); }
    bool SaidDuplicate() const
    {
        return SaidText(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {bas_common::GetLangText(3748)}));
    }
    MntTablesLogic logic;
};

TEST_F(TablesTest, ListsEveryTableOfAnExistingVenueByVenueAndName)
{
    Exec("INSERT INTO P_Tables (id,VenueId,TableName,Covers) VALUES (9,77,'Lost',2)");
    ASSERT_TRUE(logic.List().Reload());
    QStringList names;
    for (int r = 0; r < logic.List().RowCount(); ++r) names << logic.List().Rows()[static_cast<size_t>(r)][2].toString();
    EXPECT_EQ(names, (QStringList{"G1", "Old", "T1", "T2", "T3"})); // Garden first; the inactive one too
    Choose(3);
    EXPECT_EQ(MntTablesLogic::ListedCovers(logic.List().CurrentValue(QStringLiteral("Covers"))), 0);
    EXPECT_EQ(logic.Current().covers, 1); // empty covers shown as 1
    Choose(5);
    EXPECT_FALSE(logic.Current().active);
}

TEST_F(TablesTest, ANameIsUniqueOverEveryVenueWhateverItsCase)
{
    const struct {
        const char* name;
        long venue;
        Outcome outcome;
    } cases[] = {
        {"g1", 1, Outcome::Duplicate},  // another venue's table, other case
        {"OLD", 2, Outcome::Duplicate}, // an inactive table
        {"   ", 1, Outcome::BlankName},
        {"T1 ", 1, Outcome::Saved}, // trailing blanks make another name, stored with them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.shown.clear();
        logic.List().StartNew();
        EXPECT_EQ(logic.Save(Table(QString::fromLatin1(c.name), c.venue)), c.outcome);
        if (c.outcome == Outcome::Duplicate) {
            EXPECT_TRUE(SaidDuplicate());
        }
        if (c.outcome == Outcome::BlankName) {
            EXPECT_TRUE(Said(340));
        }
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE TableName='T1 '"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables"), 6);
    // The stored table is chosen in its place by venue and name.
    EXPECT_EQ(logic.List().CurrentValue(QStringLiteral("TableName")).toString(), QStringLiteral("T1 "));

    // An edit may keep its own name in another case, not take another's.
    Choose(2);
    EXPECT_EQ(logic.Save(Table(QStringLiteral("t2"), 1, 8)), Outcome::Saved);
    EXPECT_EQ(Query("SELECT TableName,Covers,rec_status FROM P_Tables WHERE id=2")[0].toString(), QStringLiteral("t2"));
    EXPECT_EQ(logic.Save(Table(QStringLiteral("T3"))), Outcome::Duplicate);
    TableRecord inactive = Table(QStringLiteral("t2"), 2, 3);
    inactive.active = false;
    inactive.notes = QStringLiteral("by the door\nnext to the bar");
    EXPECT_EQ(logic.Save(inactive), Outcome::Saved);
    qv::Recordset row = Query("SELECT VenueId,Covers,rec_status,Notes FROM P_Tables WHERE id=2");
    EXPECT_EQ(row[0].toInt(), 2);
    EXPECT_EQ(row[1].toInt(), 3);
    EXPECT_EQ(row[2].toString(), QStringLiteral("I"));
    EXPECT_EQ(row[3].toString(), inactive.notes);
}

TEST_F(TablesTest, ATableIsNotStoredUnderAVenueDeletedElsewhere)
{
    // The venue list was read when the screen opened; another workstation deletes one since.
    Exec("DELETE FROM P_Venue WHERE id=2");
    const struct {
        const char* what;
        bool isNew;
    } cases[] = {{"a new table", true}, {"an edited one", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        if (c.isNew)
            logic.List().StartNew();
        else
            Choose(1);
        EXPECT_EQ(logic.Save(Table(QStringLiteral("G9"), 2)), Outcome::Failed);
        EXPECT_TRUE(Said(42012));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE TableName='G9'"), 0);
        EXPECT_EQ(Count("SELECT VenueId FROM P_Tables WHERE id=1"), 1);
        // The venues read again: the deleted one is offered no more.
        ASSERT_EQ(logic.Venues().size(), 1u);
        EXPECT_EQ(logic.Venues().front().first, 1);
    }
}

TEST_F(TablesTest, ATableEverBookedOrOnACheckIsKept)
{
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (1,1,1,'DEPARTED')");
    Exec("INSERT INTO P_Check (id,CheckStatus) VALUES (1,'C')");
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,2,1)");
    const struct {
        long key;
        long text;
    } cases[] = {{1, 4259}, {2, 4269}};
    for (const auto& c : cases) {
        user.shown.clear();
        user.safeConfirmAnswers = {true};
        Choose(c.key);
        EXPECT_EQ(logic.Delete(), DeleteOutcome::Refused);
        EXPECT_TRUE(Said(c.text));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE id=?", {static_cast<long long>(c.key)}), 1);
    }
}

TEST_F(TablesTest, DeletingATableTakesItsPlacementsAndBlocks)
{
    Exec("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (1,'Day',1)");
    Exec("INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId) VALUES (1,3,1),(2,1,1)");
    Exec("INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,3,1,1)");
    Choose(3);
    user.safeConfirmAnswers = {false};
    EXPECT_EQ(logic.Delete(), DeleteOutcome::Cancelled);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE id=3"), 1);

    // A failing delete of the blocks: nothing goes.
    Exec("CREATE TEMP TRIGGER fail_block BEFORE DELETE ON P_Service_Table BEGIN SELECT RAISE(ABORT,'injected'); END");
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(logic.Delete(), DeleteOutcome::Failed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE id=3"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE Table_Id=3"), 1);
    Exec("DROP TRIGGER fail_block");

    Choose(3);
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(logic.Delete(), DeleteOutcome::Deleted);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables WHERE id=3"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables WHERE Table_Id=3"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Service_Table"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_FloorTables"), 1); // another table's placement stays
}

TEST_F(TablesTest, WithoutAVenueTheScreenSaysSoAndListsNothing)
{
    Exec("DELETE FROM P_Venue");
    MntTablesLogic empty;
    EXPECT_FALSE(empty.Load());
    EXPECT_TRUE(SaidText(QStringLiteral("Please setup Venue first.")));
    EXPECT_FALSE(empty.List().HasRows());
}

} // namespace
