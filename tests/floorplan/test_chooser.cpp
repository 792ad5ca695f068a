// The table chooser: the clash arithmetic of bookings and dated blocks, the tests a table passes
// for a party, and the chosen tables as a party's tables are added, given back and completed.
#include "floorplan/Chooser.h"
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/TableLayoutLogic.h"

using namespace qv::floorplan;
using namespace floorplantest;

namespace {

QDateTime T(int h, int m) { return QDateTime(QDate(2026, 3, 4), QTime(h, m)); }

TEST(Clashes, AnotherBookingOverlapsThePartysWindow)
{
    // The party from 19:00 for 90 minutes.
    const QDateTime r = T(19, 0), e = T(20, 30);
    struct Case {
        QDateTime start;
        int minutes;
        bool clash;
    } cases[] = {
        {T(20, 30), 60, false},                        // starts as the party leaves
        {T(20, 29), 60, true},  {T(18, 0), 60, false}, // ends as the party arrives
        {T(18, 30), 60, true},  {T(19, 30), 30, true}, // wholly inside
        {T(19, 0), 90, true},                          // the same window
        {T(17, 0), 300, true},                         // around it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.start.toString()));
        EXPECT_EQ(BookingOverlaps(c.start, c.start.addSecs(c.minutes * 60), r, e), c.clash);
    }
}

TEST(Clashes, ADatedBlockOverlapsThePartysWindow)
{
    const QDateTime r = T(19, 0), e = T(20, 30);
    auto table = [](bool dated, long byPeriod, bool known, const QDateTime& from, const QDateTime& to) {
        TableStateRecord t;
        t.DatedBlock = dated;
        t.BlockByPeriod = byPeriod;
        t.BlockTimeKnown = known;
        t.BlockFrom = from;
        t.BlockTo = to;
        return t;
    };
    struct Case {
        const char* what;
        TableStateRecord t;
        bool clash;
    } cases[] = {
        {"no dated block", table(false, 1, false, {}, {}), false},
        {"a whole-day block", table(true, 0, false, {}, {}), true},
        {"a block of another meal period", table(true, 1, false, {}, {}), false},
        {"a block ending as the party arrives", table(true, 1, true, T(17, 0), T(19, 0)), true},
        {"a block starting as the party leaves", table(true, 1, true, T(20, 30), T(22, 0)), false},
        {"a block within the window", table(true, 1, true, T(19, 30), T(20, 0)), true},
        {"a block after the window", table(true, 1, true, T(21, 0), T(22, 0)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockOverlaps(c.t, r, e), c.clash);
    }
}

class ChooserTest : public FloorPlanTest {
protected:
    menu::TableLayoutRequest PartyRequest(bool walkin, const QTime& at = QTime(21, 0), long minutes = 90)
    {
        menu::TableLayoutRequest r = Request(kModeChooser);
        r.IsWalkin = walkin;
        r.CalendarDate = today;
        r.ReservationTime = QDateTime(today, at);
        r.Duration = minutes;
        r.CoversRequired = 6;
        return r;
    }
    // A touch on the table in the chooser.
    static TableLayoutLogic::Toggle Touch(TableLayoutLogic& l, long tableId)
    {
        const auto s = l.SelectTable(l.Model().FindTableSlot(tableId), true);
        return s.toggle ? l.ToggleSelectedTable() : TableLayoutLogic::Toggle::None;
    }
};

TEST_F(ChooserTest, AWalkInNeedsAFreeTableThatIsNotFull)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    SetTableStatus(2, "SEATED");
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=3");
    TableLayoutLogic l(PartyRequest(true));
    Load(l);
    EXPECT_FALSE(CheckTableAvailable(nullptr, true));
    EXPECT_TRUE(Shown(3058));
    user.shown.clear();
    EXPECT_FALSE(CheckTableAvailable(&l.Tables()[1], true)); // arrived
    EXPECT_TRUE(Shown(4032));
    user.shown.clear();
    EXPECT_FALSE(CheckTableAvailable(&l.Tables()[2], true)); // full
    EXPECT_TRUE(Shown(4377));
    EXPECT_TRUE(CheckTableAvailable(&l.Tables()[0], true));
    // A booking takes any table; with sharing a walk-in may share the arrived party's table.
    EXPECT_TRUE(CheckTableAvailable(&l.Tables()[1], false));
    qv::g().gAllowTableSharing = true;
    EXPECT_TRUE(CheckTableAvailable(&l.Tables()[1], true));
}

TEST_F(ChooserTest, AnOverlappingBookingOrBlockIsAskedAbout)
{
    AddBooking(5, 1, kDinner, today, QTime(20, 0), QStringLiteral("SET"));           // overlaps 21:00-22:30
    AddBooking(6, 2, kDinner, today, QTime(19, 0), QStringLiteral("SET"));           // ends 20:30: no clash
    AddBooking(7, 3, kDinner, today.addDays(1), QTime(0, 0), QStringLiteral("SET")); // past midnight, not in the window
    AddBooking(8, 4, kLunch, today, QTime(21, 0), QStringLiteral("SET"));            // another meal period
    DatedRow(1, today, 0, 1);                                                        // table 1 also blocked all day
    DatedRow(5, today, kDinner, 1, QTime(22, 0), QTime(23, 0));
    TableLayoutLogic l(PartyRequest(false));
    Load(l);
    Party party;
    party.mealPeriod = kDinner;
    party.calendarDate = today;
    party.start = QDateTime(today, QTime(21, 0));
    party.end = party.start.addSecs(90 * 60);
    auto table = [&](long id) { return l.Tables()[static_cast<size_t>(l.Model().FindTableSlot(id))]; };
    // "No" to the booking refuses, and the block is not asked about.
    user.Answer(qv::vbNo);
    EXPECT_FALSE(ValidReservation(table(1), party));
    EXPECT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(Shown(3044));
    // "Yes" to the booking, then the whole-day block is asked; its answer decides.
    user.shown.clear();
    user.Answer(qv::vbYes);
    user.Answer(qv::vbNo);
    EXPECT_FALSE(ValidReservation(table(1), party));
    EXPECT_TRUE(Shown(4303));
    for (long id : {2L, 3L, 4L}) {
        user.shown.clear();
        EXPECT_TRUE(ValidReservation(table(id), party)) << id;
        EXPECT_TRUE(user.shown.empty()) << id;
    }
    // The block of table 5 from 22:00 clashes with a party till 22:30.
    user.Answer(qv::vbYes);
    EXPECT_TRUE(ValidReservation(table(5), party));
    EXPECT_TRUE(Shown(4303));
    // Its own booking is never a clash.
    party.bookingId = 5;
    user.shown.clear();
    user.Answer(qv::vbYes);
    EXPECT_TRUE(ValidReservation(table(1), party));
    EXPECT_FALSE(Shown(3044));
    // A booking of the next day of the same meal period is tested too.
    party.start = QDateTime(today.addDays(1), QTime(0, 30));
    party.end = party.start.addSecs(3600);
    user.shown.clear();
    user.Answer(qv::vbNo);
    EXPECT_FALSE(ValidReservation(table(3), party));
}

TEST_F(ChooserTest, AWalkInIsRefusedAnOpenCheckAndWithSharingAskedNothing)
{
    AddCheck(1, 2, QStringLiteral("O"), now.addSecs(-600));
    AddBooking(5, 2, kDinner, today, QTime(20, 0), QStringLiteral("SET"));
    TableLayoutLogic l(PartyRequest(true));
    Load(l);
    Party walkIn;
    walkIn.walkin = true;
    walkIn.mealPeriod = kDinner;
    walkIn.calendarDate = today;
    walkIn.start = QDateTime(today, QTime(21, 0));
    walkIn.end = walkIn.start.addSecs(5400);
    EXPECT_FALSE(ValidReservation(l.Tables()[1], walkIn));
    EXPECT_TRUE(Shown(4032));
    qv::g().gAllowTableSharing = true;
    user.shown.clear();
    EXPECT_TRUE(ValidReservation(l.Tables()[1], walkIn));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(ChooserTest, TablesAreAddedGivenBackAndCountedUpToFive)
{
    Exec("INSERT INTO P_Tables (id, VenueId, TableName, Covers) VALUES (7, 1, 'T7', 3.5)");
    Exec("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId, Covers, XPos, YPos) VALUES (7, 7, 10, 3.5, 100, 3000)");
    TableLayoutLogic l(PartyRequest(false));
    Load(l);
    EXPECT_EQ(Touch(l, 1), TableLayoutLogic::Toggle::Added);
    EXPECT_EQ(Touch(l, 7), TableLayoutLogic::Toggle::Added);
    EXPECT_EQ(l.SelectedTableCount(), 2);
    EXPECT_EQ(l.SelectedCovers(), 8); // 4 + 3.5, rounded half to even
    EXPECT_EQ(l.SelectedTableName(), QStringLiteral("T1, T7"));
    const TableStateRecord& t7 = l.Tables()[static_cast<size_t>(l.Model().FindTableSlot(7))];
    EXPECT_EQ(t7.ChooserFill, kStateAssigned);
    EXPECT_TRUE(t7.ChosenMark);
    // A second touch gives the table back.
    EXPECT_EQ(Touch(l, 7), TableLayoutLogic::Toggle::Removed);
    EXPECT_EQ(l.SelectedCovers(), 4);
    EXPECT_EQ(l.Tables()[static_cast<size_t>(l.Model().FindTableSlot(7))].ChooserFill, kStateAvailable);
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"1", "0", "0", "0", "0"}));
    // Five at most: the sixth is refused with the limit, and giving one back makes room.
    for (long id : {2L, 3L, 4L, 5L}) EXPECT_EQ(Touch(l, id), TableLayoutLogic::Toggle::Added) << id;
    user.shown.clear();
    EXPECT_EQ(Touch(l, 6), TableLayoutLogic::Toggle::None);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("5")));
    EXPECT_TRUE(Shown(3070));
    EXPECT_EQ(Touch(l, 3), TableLayoutLogic::Toggle::Removed);
    EXPECT_EQ(Touch(l, 6), TableLayoutLogic::Toggle::Added);
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"1", "2", "6", "4", "5"}));
    EXPECT_EQ(l.SelectedTableCount(), 5);
}

// Another meal period clears the chosen tables with their covers: a table kept chosen over
// zeroed covers would, given back, leave them negative.
TEST_F(ChooserTest, AnotherMealPeriodClearsTheChosenTablesAndTheirCovers)
{
    TableLayoutLogic l(PartyRequest(false));
    Load(l);
    ASSERT_EQ(Touch(l, 1), TableLayoutLogic::Toggle::Added);
    ASSERT_EQ(Touch(l, 3), TableLayoutLogic::Toggle::Added);
    ASSERT_GE(l.MealPeriods().size(), 2u);
    l.ChooseMealPeriod(0);
    EXPECT_EQ(l.SelectedCovers(), 0);
    EXPECT_EQ(l.SelectedTableCount(), 0);
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"0", "0", "0", "0", "0"}));
    EXPECT_FALSE(l.Tables()[static_cast<size_t>(l.Model().FindTableSlot(1))].ChosenMark);
}

TEST_F(ChooserTest, AChosenTableIsGivenBackWhateverItHasBecome)
{
    TableLayoutLogic l(PartyRequest(true));
    Load(l);
    ASSERT_EQ(Touch(l, 2), TableLayoutLogic::Toggle::Added);
    // Another workstation seats a party there and marks it full; the refresh shows it chosen.
    AddBooking(9, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now);
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=2");
    ASSERT_TRUE(l.ReQueryTables());
    ASSERT_EQ(l.RefreshModel(), TableLayoutLogic::RefreshResult::Done);
    user.shown.clear();
    EXPECT_EQ(Touch(l, 2), TableLayoutLogic::Toggle::Removed);
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(l.SelectedTableCount(), 0);
    // Taking it again is tested: it is neither free nor empty now.
    EXPECT_EQ(Touch(l, 2), TableLayoutLogic::Toggle::None);
    EXPECT_TRUE(Shown(4032));
}

TEST_F(ChooserTest, AnExistingBookingsTablesAreLoadedMarkedAndCounted)
{
    menu::TableLayoutRequest r = PartyRequest(false);
    r.ActionMode = 1;
    r.arrTablesIDSelected = {3, 99, 5, 0, 0}; // 99 lies on no plan shown
    Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (99, 2, 'Far')");
    TableLayoutLogic l(r);
    Load(l);
    EXPECT_EQ(l.SelectedTableCount(), 3);
    EXPECT_EQ(l.SelectedTableName(), QStringLiteral("T3, T5, Far"));
    l.MarkPreselectedTables();
    EXPECT_EQ(l.SelectedCovers(), 8);
    EXPECT_TRUE(l.Tables()[2].ChosenMark);
    // Marking again (a refresh, a view switch) counts the covers once.
    l.MarkPreselectedTables();
    EXPECT_EQ(l.SelectedCovers(), 8);
    // A new booking's tables are not marked at load.
    r.ActionMode = 0;
    TableLayoutLogic fresh(r);
    Load(fresh);
    fresh.MarkPreselectedTables();
    EXPECT_EQ(fresh.SelectedCovers(), 0);
}

TEST_F(ChooserTest, CompleteNeedsTheRightTimeAndATableUnlessNoneMayDo)
{
    struct Case {
        const char* what;
        bool walkin;
        QTime at;
        long actionMode;
        bool allowNoTables;
        bool chooseOne;
        int answer; // to the question of no table, 0 none asked
        bool completes;
        long text;
    } cases[] = {
        {"a booking with a table", false, QTime(21, 0), 0, true, true, 0, true, 0},
        {"a booking in the past", false, QTime(19, 0), 0, true, true, 0, false, 4199},
        {"an existing booking in the past", false, QTime(19, 0), 1, true, true, 0, true, 0},
        {"a booking without a table, yes", false, QTime(21, 0), 0, true, false, qv::vbYes, true, 4556},
        {"a booking without a table, no", false, QTime(21, 0), 0, true, false, qv::vbNo, false, 4556},
        {"a booking that needs a table", false, QTime(21, 0), 0, false, false, 0, false, 3043},
        {"a walk-in without a table", true, QTime(19, 30), 0, true, false, 0, false, 3043},
        {"a walk-in with a table", true, QTime(19, 30), 0, true, true, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        menu::TableLayoutRequest r = PartyRequest(c.walkin, c.at);
        r.ActionMode = c.actionMode;
        r.AllowNoTables = c.allowNoTables;
        TableLayoutLogic l(r);
        Load(l);
        if (c.chooseOne) {
            ASSERT_EQ(Touch(l, 1), TableLayoutLogic::Toggle::Added);
        }
        if (c.answer) {
            user.Answer(c.answer);
        }
        l.SetCancelReservation(true);
        EXPECT_EQ(l.CompleteReserve(), c.completes);
        EXPECT_EQ(l.CancelReservation(), !c.completes);
        if (c.text) {
            EXPECT_TRUE(Shown(c.text));
        }
    }
    // A walk-in outside the meal period's hours is asked whether to go on.
    qv::clock::SetOverride(QDateTime(today, QTime(16, 0)));
    qv::g().gCurrentTime = QDateTime(today, QTime(16, 0));
    TableLayoutLogic l(PartyRequest(true, QTime(16, 0)));
    Load(l);
    ASSERT_EQ(Touch(l, 1), TableLayoutLogic::Toggle::Added);
    user.Answer(qv::vbNo);
    EXPECT_FALSE(l.CompleteReserve());
}

} // namespace
