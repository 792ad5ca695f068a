// The time grid: the rows of a moment, of a bar's start and end and of the marker lines, each
// bar's rows by its status, and the grid drawn on the fixture's evening with its blocks, check
// numbers and the chooser's window.
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/TableLayoutLogic.h"
#include "floorplan/TimeGrid.h"

using namespace qv::floorplan;
using namespace floorplantest;

namespace {

const QDate kDay(2026, 3, 4);

QDateTime At(int h, int m, int dayOffset = 0) { return QDateTime(kDay.addDays(dayOffset), QTime(h, m)); }

// The frame of the day at `interval` minutes: lunch 11:00-15:00, or dinner 18:00-02:00 of the
// next day.
GridFrame Frame(double interval, bool dinner)
{
    PeriodWindow w;
    modMealPeriod::MealPeriodHours h;
    h.fromTime = QDateTime(QDate(1899, 12, 30), dinner ? QTime(18, 0) : QTime(11, 0));
    h.toTime = QDateTime(QDate(1899, 12, 30), dinner ? QTime(2, 0) : QTime(15, 0));
    h.runsPastMidnight = dinner;
    CalcPeriodWindow(w, h, kDay, interval);
    return MakeGridFrame(kDay, w);
}

TEST(GridRows, SlotsOfADayAndOfAPeriodPastMidnight)
{
    const GridFrame lunch = Frame(30, false);
    EXPECT_EQ(lunch.Rows(), 1 + 48);
    EXPECT_EQ(lunch.labels.front(), QStringLiteral("12:00 AM"));
    const GridFrame dinner = Frame(15, true);
    // 96 slots of the day and 8 of the night up to the last before 02:00.
    EXPECT_EQ(dinner.Rows(), 1 + 104);
    EXPECT_EQ(dinner.keys.back(), 10145);
}

TEST(GridRows, RowOfAStartOrAnEnd)
{
    const GridFrame lunch = Frame(30, false);
    const GridFrame dinner = Frame(15, true);
    struct Case {
        const char* what;
        const GridFrame* f;
        QDateTime t;
        bool isEnd, nextDay;
        long row;
    } cases[] = {
        {"a start on its slot", &lunch, At(19, 0), false, false, 39},
        {"a start within a slot", &lunch, At(19, 10), false, false, 39},
        // 60 minutes from 19:00 on a 30-minute grid: the 19:00 and 19:30 rows, not 20:00.
        {"an end on a slot boundary leaves that slot", &lunch, At(20, 0), true, false, 40},
        {"an end within a slot takes it", &lunch, At(20, 10), true, false, 41},
        {"a start before the shown date", &lunch, At(22, 0, -1), false, false, 1},
        {"the last slot's start", &lunch, At(23, 30), false, false, 48},
        {"an end at the last slot's start", &lunch, At(23, 30), true, false, 47},
        {"past the last slot", &lunch, At(23, 50), true, false, 48},
        {"the next day without a night", &lunch, At(1, 0, 1), true, true, 48},
        {"the night of a period past midnight", &dinner, At(1, 0, 1), false, true, 101},
        {"an end past the night's last slot", &dinner, At(2, 30, 1), true, true, 104},
        {"midnight of the shown day", &dinner, At(0, 0), false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GridRowOfTime(*c.f, c.t, c.isEnd, c.nextDay), c.row);
    }
    GridFrame closed = lunch;
    closed.periodClosed = true;
    EXPECT_EQ(GridRowOfTime(closed, At(19, 0), false, false), 0);
}

TEST(GridRows, RowOfAMarkerLine)
{
    const GridFrame dinner = Frame(15, true);
    struct Case {
        const char* what;
        QDateTime t;
        long row;
    } cases[] = {
        // The slot that ends at or after the moment: a boundary belongs to the earlier slot.
        {"on a boundary", At(19, 30), 78},
        {"within a slot", At(19, 37), 79},
        {"the period's start", At(18, 0), 72},
        {"the first moment of the day", At(0, 0), 1},
        {"in the night's last slot", At(1, 50, 1), 104},
        {"after the day's window", At(2, 30, 1), 0},
        {"the day before", At(23, 0, -1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GridMarkRow(dinner, c.t), c.row);
    }
}

TEST(GridRows, ABarsRowsFollowItsStatus)
{
    const GridFrame dinner = Frame(15, true);
    const QDateTime now = At(19, 30);
    auto row = [](const char* rs, const char* ts, const QDateTime& start, long minutes, bool arrived = false) {
        ReservedRow r;
        r.reserveStatus = QString::fromLatin1(rs);
        r.tableStatus = QString::fromLatin1(ts);
        r.scheduleTime = start;
        if (arrived) r.arrivalTime = start;
        r.duration = minutes;
        return r;
    };
    struct Case {
        const char* what;
        ReservedRow r;
        QDateTime now;
        long first, last;
    } cases[] = {
        {"a booking to come, to its planned end", row("SET", "", At(20, 30), 90), now, 83, 88},
        {"an arrived party past its end, up to now", row("ARRIVED", "", At(17, 0), 60, true), now, 69, 78},
        {"an ordered check past its end, up to now", row("", "ORDERED", At(18, 0), 60, true), now, 73, 78},
        {"a booking into the night", row("SET", "", At(23, 30), 90), now, 95, 100},
        {"a seated party with no table status, to its planned end", row("SEATED", "", At(18, 0), 60, true), now, 73, 76},
        {"an arrived party of a day gone by, when now lies outside its day", row("ARRIVED", "", At(12, 0), 60, true), At(3, 0, 1),
         49, 104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BarRows b = GridBarRows(dinner, c.r, c.now);
        EXPECT_EQ(b.first, c.first);
        EXPECT_EQ(b.last, c.last);
    }
    // On a day before today a party that never left runs to the last row (no night).
    const GridFrame lunch = Frame(15, false);
    const BarRows b = GridBarRows(lunch, row("ARRIVED", "", At(12, 0), 60, true), At(12, 0, 1));
    EXPECT_EQ(b.last, lunch.Rows() - 1);
}

// ---- the grid of the fixture's evening ----

class TimeGridTest : public FloorPlanTest {
protected:
    void SetUp() override
    {
        FloorPlanTest::SetUp();
        AddBooking(1, 1, kDinner, today, QTime(20, 30), QStringLiteral("SET"), 4);
        Exec("UPDATE P_Reservation SET isConfirmed=-1 WHERE booking_id=1");
        AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, QDateTime(today, QTime(19, 5)));
        AddCheck(1, 3, QStringLiteral("O"), QDateTime(today, QTime(18, 40)));
        SetTableStatus(3, "ORDERED");
        BlockOnPlan(4);
        AddCheck(2, 5, QStringLiteral("C"), QDateTime(today, QTime(18, 0)), QDateTime(today, QTime(19, 20)));
        SetTableStatus(5, "BILLED");
        Exec("UPDATE P_FloorTables SET Smoke=-1 WHERE Table_Id IN (5, 6)");
        Exec("UPDATE P_Tables SET isFull=-1 WHERE id=6");
    }
    long Row(const TableLayoutLogic& l, const QTime& t) const
    {
        return GridRowOfTime(MakeGridFrame(today, l.Window()), QDateTime(today, t), false, false);
    }
};

TEST_F(TimeGridTest, TheEveningAsBarsLinesAndHeaders)
{
    TableLayoutLogic l(Request());
    Load(l);
    l.RefreshGrid(true);
    const TimeGrid& g = l.Grid();
    ASSERT_EQ(g.Rows(), 105);
    ASSERT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.Header(1), QStringLiteral("T1\n (4)"));
    EXPECT_EQ(g.HeaderPicture(5), QStringLiteral("SMOKE"));
    EXPECT_EQ(g.HeaderPicture(6), QStringLiteral("FULL")); // smoking and full: the full mark
    EXPECT_EQ(g.RowLabel(1), QStringLiteral("12:00 AM"));
    // Now (19:30), the period's start (18:00) and end (02:00).
    EXPECT_EQ(g.Cell(78, 2).picture, QStringLiteral("LINE"));
    EXPECT_EQ(g.Cell(73, 1).picture, QStringLiteral("LINE2"));
    EXPECT_EQ(g.FirstVisibleRow(), 73);
    EXPECT_TRUE(g.Cell(104, 1).picture.isEmpty()); // the end lies past the last slot
    // The booking: its mark and text on every row of its bar, no colour.
    for (long r = Row(l, QTime(20, 30)); r <= Row(l, QTime(21, 45)); ++r) {
        EXPECT_EQ(g.Cell(static_cast<int>(r), 1).picture, QStringLiteral("RESERVEFLAGCONF")) << r;
        EXPECT_EQ(g.Cell(static_cast<int>(r), 1).text, QStringLiteral("(4) 20:30")) << r;
        EXPECT_EQ(g.Cell(static_cast<int>(r), 1).colourState, -1);
    }
    EXPECT_TRUE(g.Cell(static_cast<int>(Row(l, QTime(22, 0))), 1).text.isEmpty());
    // The arrived party from its arrival to now, coloured, without text.
    EXPECT_EQ(g.Cell(static_cast<int>(Row(l, QTime(19, 5))), 2).colourState, kStateArrived);
    EXPECT_EQ(g.Cell(78, 2).colourState, kStateArrived);
    EXPECT_TRUE(g.Cell(78, 2).text.isEmpty());
    // The open check, ordered, with its own number.
    const GridCell& ordered = g.Cell(static_cast<int>(Row(l, QTime(18, 45))), 3);
    EXPECT_EQ(ordered.colourState, kStateOrdered);
    EXPECT_TRUE(ordered.text.startsWith(QStringLiteral("1 (2) \n"))) << qPrintable(ordered.text);
    EXPECT_TRUE(ordered.text.endsWith(QStringLiteral("06:40 PM"))) << qPrintable(ordered.text);
    // The billed table until now, its party's planned end having passed.
    EXPECT_EQ(g.Cell(static_cast<int>(Row(l, QTime(18, 45))), 5).colourState, kStateBilled);
    EXPECT_EQ(g.Cell(static_cast<int>(Row(l, QTime(19, 15))), 5).colourState, kStateBilled);
    EXPECT_EQ(g.Cell(static_cast<int>(Row(l, QTime(19, 30))), 5).colourState, -1);
    // A bar shows its text once, in its first row; the later rows keep it for their tips.
    struct Shown {
        QTime slot;
        int column;
        bool text;
    };
    for (const Shown& c : {Shown{QTime(20, 30), 1, true}, Shown{QTime(20, 45), 1, false}, Shown{QTime(21, 45), 1, false},
                           Shown{QTime(18, 40), 3, true}, Shown{QTime(19, 0), 3, false}, Shown{QTime(22, 0), 1, false}}) {
        const int r = static_cast<int>(Row(l, c.slot));
        EXPECT_EQ(g.ShownText(r, c.column), c.text ? g.Cell(r, c.column).text : QString()) << qPrintable(c.slot.toString());
        if (c.text) EXPECT_FALSE(g.ShownText(r, c.column).isEmpty()) << qPrintable(c.slot.toString());
    }
    // The table blocked on the plan: every slot in the blocked colour.
    for (int r : {1, 50, 104}) EXPECT_EQ(g.Cell(r, 4).colourState, kStateBlocked);
    EXPECT_FALSE(g.ColumnHidden(4));
}

TEST_F(TimeGridTest, ACheckCarriesItsTextOnlyInTheDineInSystemType)
{
    qv::g().gSystemType = qv::enReservation;
    TableLayoutLogic l(Request());
    Load(l);
    l.RefreshGrid(true);
    // Outside the dine-in system type a seated booking has its colour only, and so has a walk-in's
    // check on a table without a booking: the table is taken, its bar has no text.
    AddBooking(3, 6, kDinner, today, QTime(18, 30), QStringLiteral("SEATED"), 2, QDateTime(today, QTime(18, 30)));
    SetTableStatus(6, "SEATED");
    ASSERT_EQ(l.RefreshModel(), TableLayoutLogic::RefreshResult::Done);
    l.RefreshGrid(true);
    const GridCell& seated = l.Grid().Cell(static_cast<int>(Row(l, QTime(18, 45))), 6);
    EXPECT_EQ(seated.colourState, kStateSeated);
    EXPECT_TRUE(seated.text.isEmpty());
    const GridCell& walkIn = l.Grid().Cell(static_cast<int>(Row(l, QTime(18, 45))), 3);
    EXPECT_EQ(walkIn.colourState, kStateOrdered);
    EXPECT_TRUE(walkIn.text.isEmpty());
}

TEST_F(TimeGridTest, ASeatedPartysBarCarriesItsBookingsCheckNumbers)
{
    // Booking 3 ordered twice on table 6; a walk-in's check on table 3 has no booking at all.
    AddBooking(3, 6, kDinner, today, QTime(18, 30), QStringLiteral("SEATED"), 2, QDateTime(today, QTime(18, 30)));
    SetTableStatus(6, "ORDERED");
    AddCheck(7, 6, QStringLiteral("O"), QDateTime(today, QTime(18, 35)));
    AddCheck(8, 6, QStringLiteral("O"), QDateTime(today, QTime(18, 50)));
    Exec("UPDATE P_ResTableCheck SET booking_id=3 WHERE CheckId IN (7, 8)");
    Exec("UPDATE P_Check SET CheckSerial='A7' WHERE id=7");
    TableLayoutLogic l(Request());
    Load(l);
    l.RefreshGrid(true);
    const GridCell& seated = l.Grid().Cell(static_cast<int>(Row(l, QTime(18, 30))), 6);
    EXPECT_TRUE(seated.text.startsWith(QStringLiteral("A7,8 (2)"))) << qPrintable(seated.text);
    const GridCell& walkIn = l.Grid().Cell(static_cast<int>(Row(l, QTime(18, 45))), 3);
    EXPECT_TRUE(walkIn.text.startsWith(QStringLiteral("1 (2)"))) << qPrintable(walkIn.text);
}

TEST_F(TimeGridTest, BlockedTablesAndDatedBlocks)
{
    DatedRow(2, today, kDinner, 1, QTime(21, 0), QTime(22, 0));
    DatedRow(4, today, 0, 1, QTime(0, 0), QTime(23, 59));
    TableLayoutLogic l(Request());
    Load(l);
    // Blocked tables hidden: the plan-blocked table's column has no width.
    l.RefreshGrid(false);
    EXPECT_TRUE(l.Grid().ColumnHidden(4));
    EXPECT_FALSE(l.Grid().ColumnHidden(2));
    l.RefreshGrid(true);
    const TimeGrid& g = l.Grid();
    EXPECT_EQ(g.Cell(static_cast<int>(Row(l, QTime(21, 0))), 2).picture, QStringLiteral("CROSS3"));
    EXPECT_EQ(g.Cell(static_cast<int>(Row(l, QTime(21, 45))), 2).picture, QStringLiteral("CROSS3"));
    EXPECT_NE(g.Cell(static_cast<int>(Row(l, QTime(22, 0))), 2).picture, QStringLiteral("CROSS3"));
    // A blocked table with a dated block shows the block's crosses, not the blocked colour.
    EXPECT_EQ(g.Cell(50, 4).picture, QStringLiteral("CROSS3"));
    EXPECT_EQ(g.Cell(50, 4).colourState, -1);
}

TEST_F(TimeGridTest, AClosedDayHasTheHeaderRowOnly)
{
    Exec("UPDATE P_MealPeriodItem SET wed_rest=-1 WHERE Service_Item_Id=2");
    TableLayoutLogic l(Request());
    Load(l);
    l.RefreshGrid(true);
    EXPECT_EQ(l.Grid().Rows(), 1);
    EXPECT_EQ(l.Grid().Cols(), 7);
}

TEST_F(TimeGridTest, TheChoosersWindowFollowsANewSlotLength)
{
    menu::TableLayoutRequest r = Request(kModeChooser);
    r.CalendarDate = today;
    r.ReservationTime = QDateTime(today, QTime(21, 0));
    r.Duration = 60;
    r.arrTablesIDSelected = {6, 0, 0, 0, 0};
    r.ActionMode = 1;
    TableLayoutLogic l(r);
    Load(l);
    l.RefreshGrid(true);
    ASSERT_TRUE(l.MarkChosenTablesOnGrid());
    const long first = Row(l, QTime(21, 0));
    EXPECT_EQ(l.Grid().BookingWindow().first, first);
    EXPECT_EQ(l.Grid().BookingWindow().last, first + 3);
    EXPECT_EQ(l.Grid().Cell(static_cast<int>(first), 6).colourState, kStateAssigned);
    EXPECT_EQ(l.Grid().Cell(static_cast<int>(first), 6).picture, QStringLiteral("RESERVEFLAG"));
    EXPECT_NE(l.Grid().Cell(static_cast<int>(first + 4), 6).colourState, kStateAssigned);
    // Half-hour slots: the window is two rows of the new grid, and marked again.
    l.SetGridInterval(30);
    l.RefreshGrid(true);
    l.MarkChosenTablesOnGrid();
    const long first30 = Row(l, QTime(21, 0));
    EXPECT_EQ(l.Grid().Rows(), 1 + 48 + 4);
    EXPECT_EQ(l.Grid().BookingWindow().first, first30);
    EXPECT_EQ(l.Grid().BookingWindow().last, first30 + 1);
    EXPECT_EQ(l.Grid().Cell(static_cast<int>(first30 + 1), 6).colourState, kStateAssigned);
    // A walk-in's and the dine-in entries' window is not marked.
    r.ActionMode = 3;
    TableLayoutLogic walkIn(r);
    Load(walkIn);
    walkIn.RefreshGrid(true);
    EXPECT_FALSE(walkIn.MarkChosenTablesOnGrid());
}

} // namespace
