// Table states on the fixture restaurant: which reader wins, the tags and captions, the day's
// query bounded to the day shown, and the look-ups of the table actions.
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/TableLayoutLogic.h"
#include "floorplan/TableReaders.h"

using namespace qv::floorplan;
using namespace floorplantest;

namespace {

class Readers : public FloorPlanTest {
protected:
    // The dinner screen of today in dine-in operation, loaded and refreshed.
    TableLayoutLogic& Load(long mode = kModeDineIn, long mealPeriod = kDinner, QDate date = QDate())
    {
        menu::TableLayoutRequest r;
        r.AppMode = mode;
        r.ServiceItemId = mealPeriod;
        r.VenueID = kHall;
        r.IsWalkin = true;
        logic = std::make_unique<TableLayoutLogic>(r);
        EXPECT_TRUE(logic->InitService());
        EXPECT_TRUE(logic->InitVenue());
        logic->SetShownDate(date.isValid() ? date : today);
        EXPECT_TRUE(logic->LoadFloorPlan());
        EXPECT_EQ(logic->RefreshModel(), TableLayoutLogic::RefreshResult::Done);
        return *logic;
    }
    const TableStateRecord& T(int tableId) const
    {
        const int slot = logic->Model().FindTableSlot(tableId);
        EXPECT_GE(slot, 0);
        return logic->Tables()[slot];
    }
    std::unique_ptr<TableLayoutLogic> logic;
};

TEST_F(Readers, TablesOfThePlanInPlacementOrderWithTheirDefaults)
{
    Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (7, 1, 'T7')");
    Exec("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId) VALUES (99, 7, 10)");
    Exec("UPDATE P_FloorTables SET Smoke=-1, MemberOnly=-1 WHERE Table_Id=2");
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=3");
    // A table of another plan is not read.
    AddTable(8, QStringLiteral("X8"), 11, 0, 0, 2);
    Load();
    ASSERT_EQ(logic->Model().TableCount(), 7);
    EXPECT_EQ(logic->Tables()[0].TableName, QStringLiteral("T1"));
    EXPECT_EQ(logic->Tables()[0].Covers, 4);
    EXPECT_EQ(logic->Model().design[0].left, 600);
    EXPECT_EQ(logic->Model().design[1].left, 2000);
    EXPECT_TRUE(T(2).Smoke && T(2).MemberOnly);
    EXPECT_TRUE(T(3).IsFull);
    // Placed without covers or size: two covers, one size step.
    const TableStateRecord& bare = T(7);
    EXPECT_EQ(bare.Covers, 2);
    EXPECT_EQ(bare.ShapeWidth, 1);
    EXPECT_EQ(bare.ShapeHeight, 1);
    EXPECT_EQ(logic->Model().FindTableSlot(8), -1);
}

TEST_F(Readers, ReaderPrecedenceOnTheDayShown)
{
    BlockOnPlan(1); // blocked
    BlockOnPlan(2); // released for dinner today
    DatedRow(2, today, kDinner, 0);
    BlockOnPlan(3); // a seated row without a table status: no match
    AddBooking(30, 3, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-600));
    AddBooking(40, 4, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 4, now.addSecs(-3900));
    SetTableStatus(4, "ORDERED"); // arrived but ordered: ORDERED
    AddBooking(50, 5, kDinner, today, QTime(18, 30), QStringLiteral("ARRIVED"), 3, now.addSecs(-300));
    AddBooking(60, 6, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-60));
    SetTableStatus(6, "SEATED");
    Load();
    EXPECT_EQ(T(1).DisplayState, kStateBlocked);
    EXPECT_EQ(T(2).DisplayState, kStateAvailable);
    EXPECT_EQ(T(3).DisplayState, kStateBlocked);
    EXPECT_EQ(T(4).DisplayState, kStateOrdered);
    EXPECT_EQ(T(4).DiningTimeCaption, QStringLiteral("1h5m"));
    EXPECT_EQ(T(5).DisplayState, kStateArrived);
    EXPECT_EQ(T(5).DiningTimeCaption, QStringLiteral("5m"));
    EXPECT_EQ(T(6).DisplayState, kStateSeated);
    // The same bookings on a day to come show every table free, even a blocked one.
    Exec("UPDATE P_Reservation SET calendar_date=?", {Day(today.addDays(1))});
    Exec("UPDATE P_TableReserved SET ReserveStatus='SET', ArrivalTime=NULL");
    Load(kModeDineIn, kDinner, today.addDays(1));
    for (int id = 1; id <= 6; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(T(id).DisplayState, (id == 1 || id == 2) ? kStateBlocked : kStateAvailable);
    }
}

// A release lifts the plan block of its own meal period only, and never a dated block,
// whatever order the rows come in.
TEST_F(Readers, ReleaseRowsLiftOnlyThePlanBlockOfTheirMealPeriod)
{
    BlockOnPlan(1);
    DatedRow(1, today, kLunch, 0); // lunch's release: dinner stays blocked
    BlockOnPlan(2);
    DatedRow(2, today, 0, 0); // a release without a meal period lifts nothing
    DatedRow(3, today, kLunch, 1, QTime(12, 0), QTime(14, 0));
    DatedRow(3, today, kDinner, 0); // the release comes after the block in the query's order
    DatedRow(4, today, 0, 1);       // whole day
    DatedRow(4, today, kDinner, 1, QTime(20, 0), QTime(22, 0));
    Load();
    EXPECT_EQ(T(1).DisplayState, kStateBlocked);
    EXPECT_EQ(T(2).DisplayState, kStateBlocked);
    EXPECT_TRUE(T(3).DatedBlock);
    EXPECT_FALSE(T(3).BlockTimeKnown); // lunch's block has no times for dinner
    EXPECT_EQ(T(3).BlockByPeriod, 1);
    EXPECT_FALSE(T(3).ShowsBlockDate());
    EXPECT_TRUE(T(4).DatedBlock);
    EXPECT_EQ(T(4).BlockByPeriod, 0);
    EXPECT_TRUE(T(4).BlockTimeKnown);
    EXPECT_EQ(T(4).BlockFrom, QDateTime(today, QTime(20, 0)));
    EXPECT_TRUE(T(4).ShowsBlockDate());
    EXPECT_EQ(logic->Model().datedBlocks.size(), 3u);
    EXPECT_FALSE(logic->Model().noDatedBlocks);
    // Seen from lunch, table 1 is released and table 3's block has its times.
    Load(kModeDineIn, kLunch);
    EXPECT_EQ(T(1).DisplayState, kStateAvailable);
    EXPECT_TRUE(T(3).BlockTimeKnown);
}

TEST_F(Readers, BookingTagsCaptionsAndFlags)
{
    AddBooking(10, 1, kDinner, today, QTime(19, 30), QStringLiteral("SET"), 4);
    Exec("UPDATE P_Reservation SET isConfirmed=-1, MarkFlag=5, isBirthday=-1 WHERE booking_id=10");
    AddBooking(11, 2, kDinner, today, QTime(20, 0), QStringLiteral("KEEP"), 6);
    Exec("UPDATE P_Reservation SET MarkFlag=2, SpecialDateId=3 WHERE booking_id=11");
    // Two bookings of different meal periods: the later row decides the tag.
    AddBooking(12, 3, kLunch, today, QTime(12, 0), QStringLiteral("SET"), 2);
    AddBooking(13, 3, kDinner, today, QTime(21, 0), QStringLiteral("SET"), 2);
    // Cancelled, deleted and other days' bookings are not read.
    AddBooking(14, 4, kDinner, today, QTime(19, 0), QStringLiteral("SET"), 2, QDateTime(), QStringLiteral("CANCEL"));
    AddBooking(15, 5, kDinner, today.addDays(-1), QTime(19, 0), QStringLiteral("SET"), 2);
    Load();
    EXPECT_TRUE(T(1).ReservedTag);
    EXPECT_TRUE(T(1).ConfirmedTag);
    EXPECT_EQ(T(1).ReserveTagCaption, QStringLiteral("(4)19:30"));
    EXPECT_EQ(T(1).FlagNo, 5);
    EXPECT_TRUE(T(1).SpecialDateTag);
    EXPECT_TRUE(T(2).ReservedTag);
    EXPECT_FALSE(T(2).ConfirmedTag);
    EXPECT_TRUE(T(2).SpecialDateTag);
    EXPECT_EQ(T(2).FlagNo, 2);
    EXPECT_TRUE(T(3).ReservedTag);
    EXPECT_EQ(T(3).ReserveTagCaption, QStringLiteral("(2)21:00"));
    EXPECT_FALSE(T(4).ReservedTag);
    EXPECT_FALSE(T(5).ReservedTag);
    Load(kModeDineIn, kLunch);
    EXPECT_FALSE(T(3).ReservedTag); // dinner's row comes last and is not lunch's
    EXPECT_FALSE(T(1).ReservedTag);
}

TEST_F(Readers, ChecksOfTheDayInADineInSystem)
{
    AddCheck(1, 1, QStringLiteral("O"), now.addSecs(-1800));
    SetTableStatus(1, "ORDERED");
    AddCheck(2, 2, QStringLiteral("O"), now.addSecs(-600));
    SetTableStatus(2, "REQCHECK");
    AddCheck(3, 3, QStringLiteral("C"), now.addSecs(-7200), now.addSecs(-300));
    SetTableStatus(3, "BILLED");
    AddCheck(4, 4, QStringLiteral("C"), now.addDays(-1), now.addDays(-1).addSecs(3600)); // billed yesterday
    SetTableStatus(4, "BILLED");
    Load();
    EXPECT_EQ(T(1).DisplayState, kStateOrdered);
    EXPECT_EQ(T(1).DiningTimeCaption, QStringLiteral("30m"));
    EXPECT_EQ(T(2).DisplayState, kStateBillRequest);
    EXPECT_EQ(T(3).DisplayState, kStateBilled);
    EXPECT_EQ(T(4).DisplayState, kStateAvailable);
    // The time grid draws from the rows of the same query.
    EXPECT_EQ(logic->Model().reservedRows.size(), 3u);
    // A reservation system reads the checks of walk-ins given a table without a booking; a
    // booked party's check shows through its booking.
    qv::g().gSystemType = qv::enReservation;
    Exec("UPDATE P_ResTableCheck SET booking_id=77 WHERE CheckId=2");
    Load();
    EXPECT_EQ(T(1).DisplayState, kStateOrdered);
    EXPECT_EQ(T(2).DisplayState, kStateAvailable);
    EXPECT_EQ(T(3).DisplayState, kStateBilled);
}

// A table holding an open check is taken now, whatever meal period the plan shows: one opened
// before the first period began (on none), seen on a plan of a period still to begin, or one of
// lunch still open on the dinner plan of a site that resets the tables' states by period.
TEST_F(Readers, ATableWithAnOpenCheckIsNeverShownAvailable)
{
    const struct {
        const char* what;
        QTime at;
        QTime opened;
        long checkPeriod, planPeriod;
        bool resetByPeriod;
        const char* tableStatus;
        long state;
    } cases[] = {
        {"no period yet, lunch plan", QTime(9, 44), QTime(9, 30), 0, kLunch, false, "ORDERED", kStateOrdered},
        {"no period yet, dinner plan", QTime(9, 44), QTime(9, 30), 0, kDinner, false, "REQCHECK", kStateBillRequest},
        {"lunch's check on the dinner plan", QTime(19, 30), QTime(14, 50), kLunch, kDinner, true, "ORDERED", kStateOrdered},
        {"lunch's check on the lunch plan before lunch", QTime(10, 30), QTime(10, 0), kLunch, kLunch, true, "ORDERED",
         kStateOrdered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        const QDateTime at(today, c.at);
        qv::clock::SetOverride(at);
        qv::g().gCurrentTime = at;
        qv::g().gResTableStatResetByPeriod = c.resetByPeriod;
        AddCheck(1, 1, QStringLiteral("O"), QDateTime(today, c.opened), QDateTime(), c.checkPeriod);
        SetTableStatus(1, c.tableStatus);
        Load(kModeDineIn, c.planPeriod);
        EXPECT_EQ(T(1).DisplayState, c.state);
        EXPECT_EQ(T(2).DisplayState, kStateAvailable);
    }
}

// Where tables are booked, a booked party that opened its check stands ORDERED at its table
// until it departs, and its check is read through the booking, not apart: its table shows
// ordered, then billed once paid, never free while the party sits there.
TEST_F(Readers, ABookedPartyThatOrderedKeepsItsTableTakenWhereTablesAreBooked)
{
    qv::g().gSystemType = qv::enReservation;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ORDERED"), 4, now.addSecs(-1800), "ARRIVED");
    AddCheck(1, 2, QStringLiteral("O"), now.addSecs(-1500));
    Exec("UPDATE P_ResTableCheck SET booking_id=1 WHERE CheckId=1");
    const struct {
        const char* tableStatus;
        long state;
    } cases[] = {{"ORDERED", kStateOrdered}, {"REQCHECK", kStateBillRequest}, {"BILLED", kStateBilled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tableStatus);
        SetTableStatus(2, c.tableStatus);
        Load();
        EXPECT_EQ(T(2).DisplayState, c.state);
        EXPECT_EQ(T(2).DiningTimeCaption, QStringLiteral("30m"));
    }
    // Departed: the table row goes and the table is free again.
    Exec("DELETE FROM P_TableReserved WHERE booking_id=1");
    SetTableStatus(2, nullptr);
    Load();
    EXPECT_EQ(T(2).DisplayState, kStateAvailable);
}

TEST_F(Readers, KitchenMarkOnlyInDineInOperationOfADineInSystem)
{
    AddCheck(1, 1, QStringLiteral("O"), now.addSecs(-1800));
    SetTableStatus(1, "ORDERED");
    Exec("INSERT INTO P_CheckDtls (id, CheckId, ItemType, Quantity, ToServeQuantity, OrderItemStatus) VALUES (1,1,'F',2,1,'N')");
    AddCheck(2, 2, QStringLiteral("O"), now.addSecs(-1800));
    Exec("INSERT INTO P_CheckDtls (id, CheckId, ItemType, Quantity, ToServeQuantity, OrderItemStatus) VALUES (2,2,'F',1,1,'V')");
    Load();
    EXPECT_TRUE(T(1).KitchenPending);
    EXPECT_FALSE(T(2).KitchenPending);
    Load(kModeStatusView);
    EXPECT_FALSE(T(1).KitchenPending);
}

TEST_F(Readers, DayQueryIsBoundedToTheDayShown)
{
    ShownContext c;
    c.venueId = kHall;
    c.floorPlanId = kPlan;
    c.mealPeriod = kDinner;
    c.date = today;
    c.appMode = 1;
    c.now = now;
    PeriodWindow w;
    modMealPeriod::MealPeriodHours h;
    modMealPeriod::GetMealPeriodInfo(h, kDinner, today);
    CalcPeriodWindow(w, h, today, 15);
    qv::Params p;
    const QString sql = BuildReservedTablesSql(c, w, p);
    QString plan;
    qv::Recordset rs = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p);
    for (; !rs.eof(); rs.MoveNext()) plan += rs[3].toString() + u'\n';
    // Bookings by their date, parties by their status, checks by status and closing time:
    // nothing reads a year of history, neither by a table's status nor by the plan's tables.
    // Either index that leads with the booking's date serves the day.
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH r USING INDEX ix_p_reservation_date")) ||
                plan.contains(QStringLiteral("SEARCH r USING INDEX ix_p_reservation_list (calendar_date>? AND calendar_date<?)")))
        << plan.toStdString();
    EXPECT_TRUE(
        plan.contains(QStringLiteral("SEARCH tr USING INDEX ix_p_tablereserved_status (ReserveStatus=? AND ArrivalTime<?)")))
        << plan.toStdString();
    EXPECT_EQ(plan.count(QStringLiteral("SEARCH tr USING INDEX ix_p_tablereserved_status")), 1) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH c USING INDEX ix_p_check_close (CheckStatus=? AND CloseCheckTime>?")))
        << plan.toStdString();
    EXPECT_EQ(plan.count(QStringLiteral("SEARCH c USING INDEX")), 2) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SEARCH ft USING COVERING INDEX ix_p_floortables_pair (FloorPlanId=?)\n")))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("AUTOMATIC"))) << plan.toStdString();
}

TEST_F(Readers, LookUpsOfTheTableActions)
{
    AddBooking(21, 1, kDinner, today, QTime(18, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-3600));
    AddBooking(22, 1, kDinner, today, QTime(18, 30), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    AddBooking(23, 1, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-1200));
    AddBooking(24, 1, kDinner, today.addDays(1), QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addDays(1));
    int16_t rows = 0;
    EXPECT_EQ(TableBookingid(1, today, {QStringLiteral("ARRIVED")}, rows), 22);
    EXPECT_EQ(rows, 3);
    rows = 9;
    EXPECT_EQ(TableBookingid(2, today, {QStringLiteral("ARRIVED")}, rows), -1);
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(TableBookingid(1, today, {QStringLiteral("SEATED"), QStringLiteral("ORDERED")}, rows), -1);

    Exec("INSERT INTO P_Check (id, CheckSerial) VALUES (5,'1005'), (6,'1006')");
    Exec("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (1,21,1,5), (2,21,1,6)");
    EXPECT_EQ(GetCheckSerial(21), QStringLiteral("1005,1006"));
    EXPECT_EQ(GetCheckSerial(22), QString());
}

} // namespace
