// The waiting list without its screens: queue bands, the lists of a queue, the proposals of a
// table and a wait, seating a ticket, and the ticket actions.
#include "WaitingFixture.h"
#include "core/LangText.h"
#include "rules/Bookings.h"
#include "rules/TableColors.h"

#include <algorithm>

using namespace qv::waitinglist;
using namespace waitingtest;

namespace {

// ---- bands ----

TEST_F(WaitingTest, APartyBelongsToTheQueueWhoseBandHoldsIt)
{
    const QueueSlots slots = LoadQueueSlots(false);
    EXPECT_EQ(QueueCaption(slots[0]), QStringLiteral("Small  (1-2)"));
    const struct {
        double covers;
        int slot;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {8, 2}, {9, -1}, {0, -1}};
    for (const auto& c : cases) EXPECT_EQ(SlotForCovers(slots, c.covers), c.slot) << c.covers;
}

TEST_F(WaitingTest, TheQueueEditorRefusesBandsThatDoNotRise)
{
    WaitingQueueLogic e;
    e.Load();
    ASSERT_EQ(e.rows[2].name, QStringLiteral("Large"));
    const struct {
        const char* min0;
        const char* max0;
        const char* min1;
        int row;
        long text;
    } cases[] = {
        {"1", "2", "5", 1, 3651}, // row 1 reads 5-4
        {"6", "4", "5", 0, 3651}, // min above max
        {"1", "3", "3", 3, 3652}, // touching bands
        {"1", "2", "3", -1, 0},
    };
    for (const auto& c : cases) {
        e.Load();
        e.rows[0].minCovers = QString::fromLatin1(c.min0);
        e.rows[0].maxCovers = QString::fromLatin1(c.max0);
        e.rows[1].minCovers = QString::fromLatin1(c.min1);
        e.rows[1].maxCovers = QStringLiteral("4");
        const auto p = e.Validate();
        EXPECT_EQ(p.row, c.row) << c.min0 << "-" << c.max0 << "," << c.min1;
        EXPECT_EQ(p.textId, c.text);
    }
    e.Load();
    e.rows[1].name.clear();
    EXPECT_EQ(e.Validate().field, WaitingQueueLogic::Field::Name); // an enabled queue needs a name
    e.rows[1].enabled = false;
    EXPECT_EQ(e.Validate().row, -1);
    EXPECT_EQ(WaitingQueueLogic::NormaliseNumber(QStringLiteral("7x")), QStringLiteral("7"));
    EXPECT_EQ(WaitingQueueLogic::NormaliseNumber(QString()), QStringLiteral("0"));
}

// A ticket numbered 0 reads everywhere as none written: a queue may not count its tickets from
// 0, whatever the field shows after it was cleared or typed.
TEST_F(WaitingTest, TheQueueEditorRefusesTicketsCountedFromZero)
{
    WaitingQueueLogic e;
    const struct {
        int row;
        const char* start;
        int refusedRow;
        long text;
    } cases[] = {
        {0, "0", 0, 4843}, {2, "000", 2, 4843}, {1, "0x", 1, 4843}, {1, "", 1, 0}, {1, "1", -1, 0},
    };
    for (const auto& c : cases) {
        e.Load();
        e.rows[static_cast<std::size_t>(c.row)].ticketStart = QString::fromLatin1(c.start);
        const auto p = e.Validate();
        EXPECT_EQ(p.row, c.refusedRow) << c.start;
        EXPECT_EQ(p.textId, c.text) << c.start;
        if (c.refusedRow >= 0) {
            EXPECT_EQ(p.field, WaitingQueueLogic::Field::TicketStart) << c.start;
        }
    }
    EXPECT_NE(bas_common::GetLangText(4843), QString());
}

TEST_F(WaitingTest, TheQueueEditorWritesThreeRowsOrNone)
{
    Exec("DELETE FROM P_WaitingQueue WHERE id=3");
    WaitingQueueLogic e;
    e.Load();
    e.rows[2] = {QStringLiteral("Party"), QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("300"), true};
    ASSERT_TRUE(e.Save());
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingQueue").toInt(), 3);
    EXPECT_EQ(Val("SELECT MaxCovers FROM P_WaitingQueue WHERE id=3").toInt(), 20);

    Exec("CREATE TEMP TRIGGER fail_q3 BEFORE UPDATE ON P_WaitingQueue WHEN NEW.id = 3 BEGIN SELECT RAISE(ABORT,'x'); END");
    e.rows[0].name = QStringLiteral("Tiny");
    e.rows[2].maxCovers = QStringLiteral("30");
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(Val("SELECT QueueName FROM P_WaitingQueue WHERE id=1").toString(), QStringLiteral("Small"));
}

// ---- the lists ----

TEST_F(WaitingTest, ATabListsTheOpenTicketsOfItsBandInArrivalOrder)
{
    AddTicket(7, 104, 2, QTime(11, 59), false, kMain, kDinner);                        // another meal period
    AddTicket(8, 105, 2, QTime(11, 58), false, kMain, kLunch, now.date().addDays(-1)); // yesterday
    AddTicket(9, 106, 2, QTime(11, 57), false, 3);                                     // an inactive venue
    AddTicket(10, 107, 2, QTime(11, 56), false, 0);                                    // no venue
    AddTicket(11, 108, 2, QTime(11, 55));
    Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=11");
    auto l = Open();
    EXPECT_EQ(Ids(l.Tickets(0)), (std::vector<long>{10, 1, 2, 3}));
    EXPECT_EQ(Ids(l.Tickets(1)), (std::vector<long>{4, 5}));
    EXPECT_EQ(Ids(l.Tickets(2)), (std::vector<long>{6}));
    Exec("UPDATE P_WaitingQueue SET isEnable=0 WHERE id=2");
    l = Open();
    EXPECT_FALSE(l.TabShown(1));
    EXPECT_TRUE(l.Tickets(1).empty());
    EXPECT_EQ(Ids(l.Tickets(2)), (std::vector<long>{6}));
}

// A late bar from 22:00 to 02:00: a party that came after midnight waits behind the ones that
// came before it, whether its business date is the evening's (a day closed by hand) or the next.
TEST_F(WaitingTest, AfterMidnightTheTicketsStayInArrivalOrder)
{
    auto& s = qv::g();
    const QDate evening = now.date();
    s.gPeriodStart = QDateTime(evening, QTime(22, 0));
    s.gPeriodEnd = QDateTime(evening.addDays(1), QTime(2, 0));
    s.gPeriodNextDay = true;
    Exec("DELETE FROM P_WaitingList");
    AddTicket(21, 110, 2, QTime(23, 50));
    AddTicket(22, 111, 2, QTime(0, 5));
    AddTicket(23, 112, 2, QTime(0, 10), false, kMain, kLunch, evening.addDays(1));
    AddTicket(24, 109, 2, QTime(22, 30));
    auto l = Open();
    EXPECT_EQ(Ids(l.Tickets(0)), (std::vector<long>{24, 21, 22, 23}));
    // The whole screen's read keeps the same order.
    EXPECT_EQ(Ids(l.RefreshAll(false)[0].tickets), (std::vector<long>{24, 21, 22, 23}));
}

// A view the refresh reads is gone: the timer's reads log each failure and raise no error box
// (whose Yes would end the program) at any tick; the screen is told through `ok`.
TEST_F(WaitingTest, AFailingRefreshReadIsLoggedWithoutABox)
{
    auto l = Open();
    Exec("DROP VIEW qryQueueTableStatus");
    user.shown.clear();
    for (int tick = 0; tick < 3; ++tick) {
        const auto all = l.RefreshAll(true);
        EXPECT_FALSE(all[0].ok) << tick;
    }
    EXPECT_TRUE(user.shown.empty());
    EXPECT_GE(ErrorLog().count(QStringLiteral("TableStatusRS")), 3);
}

TEST_F(WaitingTest, FreeTablesSuitTheBandAndLeaveOutTakenOnes)
{
    auto l = Open();
    EXPECT_EQ(Ids(l.AvailTableRs(0)), (std::vector<long>{kT2, kT4}));
    EXPECT_EQ(Ids(l.AvailTableRs(1)), (std::vector<long>{kT1, kT5, kT6, kTerraceT}));
    Seat(900, kT5, QTime(12, 0), 90);
    Exec("UPDATE P_Tables SET TableStatus='ARRIVED' WHERE id=?", {kT5});
    Exec("UPDATE P_Tables SET rec_status='I' WHERE id=?", {kT6});
    EXPECT_EQ(Ids(l.AvailTableRs(1)), (std::vector<long>{kT1, kTerraceT}));
    l.SetVenue(kTerrace);
    EXPECT_EQ(Ids(l.AvailTableRs(1)), (std::vector<long>{kTerraceT}));
    const auto large = l.AvailTableRs(2);
    EXPECT_TRUE(large.empty());
    l.SetVenue(0);
    const auto big = l.AvailTableRs(2);
    ASSERT_EQ(big.size(), 2u);
    EXPECT_EQ(MarkedTableName(big[0].tableName, big[0].smoke, big[0].memberOnly), QStringLiteral("*+10"));
}

TEST_F(WaitingTest, WithTableSharingTheTablesWithMostFreeSeatsComeFirst)
{
    qv::g().gAllowTableSharing = true;
    Seat(900, kT10, QTime(12, 0), 90, 6); // 8 seats, 2 free
    Seat(901, kT3, QTime(12, 0), 90, 1);  // 6 seats, 5 free
    auto l = Open();
    const auto free = l.AvailTableRs(0);
    ASSERT_FALSE(free.empty());
    std::vector<int> seats;
    for (const auto& t : free) seats.push_back(t.available());
    // An empty table has every seat free: it comes before a table with only two left.
    EXPECT_TRUE(std::is_sorted(seats.rbegin(), seats.rend())) << ::testing::PrintToString(seats);
    EXPECT_EQ(free.front().tableId, kT3);
    EXPECT_EQ(seats.front(), 5);
}

TEST_F(WaitingTest, OccupiedTablesComeInTheOrderTheyFreeUp)
{
    Seat(900, kT1, QTime(12, 0), 60);  // ends 13:00, 30 left
    Seat(901, kT5, QTime(11, 0), 60);  // ended 12:00, 30 overdue
    Seat(902, kT2, QTime(12, 20), 30); // the small queue's
    auto l = Open();
    const auto occ = l.TableStatusRS(1);
    ASSERT_EQ(occ.size(), 2u);
    EXPECT_EQ(occ[0].tableId, kT5);
    EXPECT_EQ(occ[0].leftMinutes, -30);
    EXPECT_EQ(occ[0].diningMinutes, 90);
    EXPECT_EQ(occ[1].tableId, kT1);
    EXPECT_EQ(occ[1].leftMinutes, 30);
    EXPECT_EQ(WaitText(occ[0].leftMinutes), qv::rules::FormatSignedMinutes(-30));
    EXPECT_TRUE(WaitText(-30).startsWith(u'-'));
    EXPECT_EQ(WaitText(kNoWait), QStringLiteral("--"));
}

// ---- proposals ----

TEST(WaitProposals, EachTableIsPromisedOnceAndSmokersGetSmokingTables)
{
    auto ticket = [](long id, bool smoke) {
        TicketRow t;
        t.id = id;
        t.smoke = smoke;
        return t;
    };
    auto freeT = [](long id, bool smoke) {
        AvailTable t;
        t.tableId = id;
        t.smoke = smoke;
        return t;
    };
    auto occ = [](long id, bool smoke, long left) {
        OccupiedTable t;
        t.tableId = id;
        t.smoke = smoke;
        t.leftMinutes = left;
        return t;
    };
    const struct {
        const char* name;
        std::vector<TicketRow> tickets;
        std::vector<AvailTable> free;
        std::vector<OccupiedTable> occupied;
        std::vector<std::pair<long, long>> expected; // table, wait
    } cases[] = {
        {"one free table, then the first to free up",
         {ticket(1, false), ticket(2, false)},
         {freeT(10, false)},
         {occ(20, false, -5), occ(21, false, 15)},
         {{10, 0}, {20, -5}}},
        {"a smoker ahead leaves the free table to the non-smoker",
         {ticket(1, true), ticket(2, false)},
         {freeT(10, false)},
         {occ(30, true, 40)},
         {{30, 40}, {10, 0}}},
        {"nothing foreseeable", {ticket(1, true)}, {freeT(10, false)}, {occ(20, false, 5)}, {{0, kNoWait}}},
        {"occupied tables promised in turn",
         {ticket(1, false), ticket(2, false), ticket(3, false)},
         {},
         {occ(20, false, 5), occ(21, false, 15)},
         {{20, 5}, {21, 15}, {0, kNoWait}}},
    };
    for (const auto& c : cases) {
        const auto p = RefreshWaitTime(c.tickets, c.free, c.occupied);
        ASSERT_EQ(p.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].tableId, c.expected[i].first) << c.name << " #" << i;
            EXPECT_EQ(p[i].wait, c.expected[i].second) << c.name << " #" << i;
            EXPECT_TRUE(p[i].changed);
        }
    }
}

TEST_F(WaitingTest, ARefreshWritesTheProposalsOnceAndASecondRunWritesNothing)
{
    Seat(900, kT1, QTime(12, 0), 60);
    auto l = Open();
    const TabData d = l.Refresh(1);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.proposals.size(), 2u);
    // Ticket 4 gets the first free table of the band, ticket 5 the next.
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=4").toInt(), kT5);
    EXPECT_EQ(Val("SELECT CalculatedWait FROM P_WaitingList WHERE id=4").toInt(), 0);
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=5").toInt(), kTerraceT);
    // Tickets 1 and 3 (non-smoking) share the one non-smoking small table; the second waits
    // for nothing foreseeable.
    l.Refresh(0);
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=1").toInt(), kT4);
    EXPECT_TRUE(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=3").isNull());
    EXPECT_EQ(Val("SELECT CalculatedWait FROM P_WaitingList WHERE id=3").toInt(), kNoWait);

    l.Refresh(2);
    Exec("CREATE TEMP TABLE writes (n INTEGER)");
    Exec("CREATE TEMP TRIGGER count_writes AFTER UPDATE ON P_WaitingList BEGIN INSERT INTO writes VALUES (1); END");
    for (int tab = 0; tab <= 2; ++tab) {
        const TabData again = l.Refresh(tab);
        for (const auto& p : again.proposals) EXPECT_FALSE(p.changed);
    }
    EXPECT_EQ(Val("SELECT COUNT(*) FROM writes").toInt(), 0);
}

// ---- seating ----

TEST_F(WaitingTest, SeatingATicketMakesAnArrivedBookingAndClosesTheTicket)
{
    auto l = Open();
    long booking = 0;
    ASSERT_EQ(l.AssignTableToTicket(4, {kT1, kT5}, &booking), AssignResult::Done);
    ASSERT_GT(booking, 0);
    EXPECT_EQ(Handle(booking), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Status(booking, kT1), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Status(booking, kT5), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Val("SELECT duration FROM P_Reservation WHERE booking_id=?", {booking}).toInt(), 60);
    EXPECT_EQ(Val("SELECT isAssigned FROM P_WaitingList WHERE id=4").toInt(), -1);
    EXPECT_EQ(Ids(l.Tickets(1)), (std::vector<long>{5}));
    EXPECT_EQ(Ids(l.AvailTableRs(1)), (std::vector<long>{kT6, kTerraceT}));
}

// A ticket carries the meal period's duration, 0 when the period has none: the party is
// seated for the site's dine-in time, never for no time at all.
// Wednesday's dinner runs to 02:00 and the list shows its business day; a ticket seated at
// 00:10 on Thursday makes a booking of Thursday 00:10, the moment the party sat down.
TEST_F(WaitingTest, ATicketSeatedPastMidnightIsBookedWhenThePartySatDown)
{
    auto& s = qv::g();
    const QDate wednesday = now.date();
    AddTicket(40, 150, 2, QTime(23, 50), false, kMain, kDinner, wednesday);
    SetNow(QDateTime(wednesday.addDays(1), QTime(0, 10)));
    s.gCurrentPeriodId = kDinner;
    s.gPeriodStart = QDateTime(wednesday, QTime(18, 0));
    s.gPeriodEnd = QDateTime(wednesday.addDays(1), QTime(2, 0));
    qv::waitinglist::WaitingListLogic l;
    l.Open(0, kDinner, wednesday);
    long booking = 0;
    ASSERT_EQ(l.AssignTableToTicket(40, {kT4}, &booking), AssignResult::Done);
    const QDateTime booked =
        qv::rules::BookingMoment(Val("SELECT calendar_date FROM P_Reservation WHERE booking_id=?", {booking}),
                                 Val("SELECT schedule_time FROM P_Reservation WHERE booking_id=?", {booking}));
    EXPECT_EQ(booked, QDateTime(wednesday.addDays(1), QTime(0, 10)));
}

TEST_F(WaitingTest, ASeatedTicketWithoutADurationStaysForTheDineInTime)
{
    qv::g().gDineInDefaultDuration = 95;
    const struct {
        const char* stored;
        int minutes;
    } cases[] = {{"NULL", 95}, {"0", 95}, {"-5", 95}, {"75", 75}};
    for (const auto& c : cases) {
        qv::g().gConn->Begin();
        Exec(QStringLiteral("UPDATE P_WaitingList SET duration=%1 WHERE id=4").arg(QLatin1String(c.stored)).toUtf8().constData());
        auto l = Open();
        long booking = 0;
        ASSERT_EQ(l.AssignTableToTicket(4, {kT5}, &booking), AssignResult::Done) << c.stored;
        EXPECT_EQ(Val("SELECT duration FROM P_Reservation WHERE booking_id=?", {booking}).toInt(), c.minutes) << c.stored;
        qv::g().gConn->Rollback();
    }
}

// A ticket brought from a future waiting entry: seating it makes one booking and takes the
// entry off, so it is never brought to the list and seated again.
TEST_F(WaitingTest, SeatingAFutureEntrysTicketTakesTheEntryOff)
{
    Exec("INSERT INTO P_ResWaiting (booking_id,calendar_date,schedule_time,reserveCustomerType,handle_status,ReservedCovers,"
         "service_item_id) VALUES (31,'2026-03-04 00:00:00','1899-12-30 12:30:00',2,'SET',2,1)");
    Exec("UPDATE P_WaitingList SET Booking_Id=31 WHERE id=4");
    auto l = Open();
    const auto bookings = Val("SELECT COUNT(*) FROM P_Reservation").toInt();
    ASSERT_EQ(l.AssignTableToTicket(4, {kT5}), AssignResult::Done);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_Reservation").toInt(), bookings + 1);
    EXPECT_EQ(Val("SELECT handle_status FROM P_ResWaiting WHERE booking_id=31").toString(), QStringLiteral("DELETED"));
    // A failure after the entry was taken off puts it back with the ticket.
    Exec("UPDATE P_ResWaiting SET handle_status='SET' WHERE booking_id=31");
    Exec("UPDATE P_WaitingList SET isAssigned=0 WHERE id=4");
    Exec("CREATE TEMP TRIGGER fail_booking BEFORE INSERT ON P_Reservation BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_EQ(l.AssignTableToTicket(4, {kT6}), AssignResult::Failed);
    EXPECT_EQ(Val("SELECT handle_status FROM P_ResWaiting WHERE booking_id=31").toString(), QStringLiteral("SET"));
    EXPECT_EQ(Val("SELECT isAssigned FROM P_WaitingList WHERE id=4").toInt(), 0);
}

TEST_F(WaitingTest, SeatingIsRefusedWithNothingWritten)
{
    Exec("INSERT INTO P_WaitingList (id,QueueSequence,Covers,service_item_id,AccountDate,RecStatus) VALUES "
         "(20,109,2,1,'2026-03-04 00:00:00','SET')");
    auto l = Open();
    const struct {
        const char* name;
        long ticket;
        std::vector<long> tables;
        AssignResult result;
        long text;
    } cases[] = {
        {"no table", 4, {}, AssignResult::NothingChosen, 3474},
        {"six tables", 4, {kT1, kT2, kT3, kT4, kT5, kT6}, AssignResult::TooManyTables, 3070},
        {"a table with a party", 4, {kT1}, AssignResult::TableTaken, 4801},
        {"an assigned ticket", 1, {kT4}, AssignResult::TicketGone, 4800},
    };
    Seat(900, kT1, QTime(12, 0), 60);
    Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=1");
    const auto bookings = Val("SELECT COUNT(*) FROM P_Reservation").toInt();
    for (const auto& c : cases) {
        user.shown.clear();
        EXPECT_EQ(l.AssignTableToTicket(c.ticket, c.tables), c.result) << c.name;
        EXPECT_TRUE(Shown(c.text)) << c.name;
    }
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_Reservation").toInt(), bookings);
    EXPECT_EQ(Val("SELECT isAssigned FROM P_WaitingList WHERE id=4").toInt(), 0);

    qv::g().gCurrentPeriodId = kDinner;
    EXPECT_EQ(l.AssignTableToTicket(4, {kT5}), AssignResult::NotCurrentPeriod);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_Reservation").toInt(), bookings);
}

class TwoHosts : public WaitingTest {
protected:
    void SetUp() override
    {
        WaitingTest::SetUp();
        path = dir.path() + QStringLiteral("/Quorvane134.mdb");
        Exec("VACUUM INTO ?", {path});
        qv::g().gConn = qv::OpenDatabase(path);
    }
    QString path;
};

TEST_F(TwoHosts, OfTwoHostsSeatingOneTicketOneSeatsAndTheOtherIsTold)
{
    auto l = Open();
    const auto shownTickets = l.Tickets(1); // this host's screen shows ticket 4 open
    ASSERT_EQ(shownTickets.front().id, 4);
    AssignResult r;
    {
        // The other host seats ticket 4 at table 5 while this one presses Assign.
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=4"),
                   QStringLiteral("INSERT INTO P_Reservation (booking_id,service_item_id,handle_status) VALUES (77,1,'ARRIVED')"),
                   QStringLiteral("INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus) VALUES "
                                  "(77,77,8,4,'ARRIVED')")});
        r = l.AssignTableToTicket(4, {kT1});
    }
    EXPECT_EQ(r, AssignResult::TicketGone);
    EXPECT_TRUE(Shown(4800));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_Reservation").toInt(), 1);

    {
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("INSERT INTO P_Reservation (booking_id,service_item_id,handle_status) VALUES (78,1,'ARRIVED')"),
                   QStringLiteral("INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus) VALUES "
                                  "(78,78,1,4,'ARRIVED')")});
        r = l.AssignTableToTicket(5, {kT1});
    }
    EXPECT_EQ(r, AssignResult::TableTaken);
    EXPECT_EQ(Val("SELECT isAssigned FROM P_WaitingList WHERE id=5").toInt(), 0);
}

// With sharing, a party that does not share is asked before it sits with another; a party
// seated at the table by another host while this one assigned it was never asked about.
TEST_F(TwoHosts, APartyThatDoesNotShareIsNotSeatedWithOneSeatedMeanwhile)
{
    qv::g().gAllowTableSharing = true;
    Exec("UPDATE P_WaitingList SET isTableShare=0 WHERE id=4");
    auto l = Open();
    AssignResult r;
    {
        qvtest::OtherWorkstation other(
            path, {QStringLiteral("INSERT INTO P_Reservation (booking_id,service_item_id,handle_status) VALUES (79,1,'ARRIVED')"),
                   QStringLiteral("INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus) VALUES "
                                  "(79,79,8,2,'ARRIVED')")});
        r = l.AssignTableToTicket(4, {kT5});
    }
    EXPECT_EQ(r, AssignResult::TableTaken);
    EXPECT_TRUE(Shown(4801));
    EXPECT_EQ(Val("SELECT isAssigned FROM P_WaitingList WHERE id=4").toInt(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=8").toInt(), 1);

    // Asked and agreed, the party sits with the other one.
    user.Answer(qv::vbYes);
    EXPECT_EQ(l.AssignTableToTicket(4, {kT5}), AssignResult::Done);
    EXPECT_TRUE(Shown(4372));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=8").toInt(), 2);
}

// ---- ticket actions ----

TEST_F(WaitingTest, DeletingATicketPassesItsTableDownTheQueue)
{
    AddTicket(12, 110, 2, QTime(12, 11));
    AddTicket(13, 111, 2, QTime(12, 12), true); // a smoker keeps his
    AddTicket(14, 112, 2, QTime(12, 13));
    Exec("UPDATE P_WaitingList SET WaitTableId = CASE id WHEN 1 THEN 3 WHEN 3 THEN 5 WHEN 12 THEN 7 WHEN 13 THEN 8 "
         "WHEN 14 THEN 9 END WHERE id IN (1,3,12,13,14)");
    auto l = Open();
    ASSERT_TRUE(l.DeleteTicket(1));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList WHERE id=1").toInt(), 0);
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=3").toInt(), 3);
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=12").toInt(), 5);
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=13").toInt(), 8);
    EXPECT_EQ(Val("SELECT WaitTableId FROM P_WaitingList WHERE id=14").toInt(), 7);

    // A failed pass-down keeps the ticket.
    Exec("CREATE TEMP TRIGGER fail_pass BEFORE UPDATE ON P_WaitingList BEGIN SELECT RAISE(ABORT,'x'); END");
    EXPECT_FALSE(l.DeleteTicket(3));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList WHERE id=3").toInt(), 1);
}

// The later tickets of the queue cannot be read (here their venues are gone): the ticket
// stays, and the host is told the list could not be read rather than left with nothing said.
TEST_F(WaitingTest, ADeleteThatCannotReadTheQueueSaysSo)
{
    auto l = Open();
    qv::g().gConn->Begin();
    Exec("DROP TABLE P_Venue");
    user.shown.clear();
    EXPECT_FALSE(l.DeleteTicket(1));
    EXPECT_TRUE(Shown(4804));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList WHERE id=1").toInt(), 1);
    qv::g().gConn->Rollback();
}

// The flag list shows one flag; another host's flag set since then is not written over unseen.
TEST_F(WaitingTest, AFlagSetElsewhereIsNotOverwritten)
{
    struct Case {
        double stored, shown;
        bool written;
    };
    const Case cases[] = {{0, 0, true}, {2.1, 2.1, true}, {3, 0, false}, {0, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " shown as " << c.shown);
        Exec("UPDATE P_WaitingList SET MarkFlag=? WHERE id=2", {c.stored});
        user.shown.clear();
        EXPECT_EQ(WaitingListLogic::FlagTicket(2, 5, QString::number(c.shown).toDouble()), c.written);
        EXPECT_EQ(Shown(4844), !c.written);
        EXPECT_DOUBLE_EQ(Val("SELECT MarkFlag FROM P_WaitingList WHERE id=2").toDouble(), c.written ? 5 : c.stored);
    }
}

TEST_F(WaitingTest, FlagEditAndDeleteActOnlyOnAnOpenTicket)
{
    ASSERT_TRUE(WaitingListLogic::FlagTicket(2, 8));
    EXPECT_FALSE(Val("SELECT FlagDate FROM P_WaitingList WHERE id=2").isNull());
    EXPECT_EQ(Val("SELECT FlagBy FROM P_WaitingList WHERE id=2").toInt(), qv::g().gLoginEmployeeId);
    ASSERT_TRUE(WaitingListLogic::FlagTicket(2, 0));
    EXPECT_TRUE(Val("SELECT FlagDate FROM P_WaitingList WHERE id=2").isNull());

    TicketEdit e;
    e.ticketId = 2;
    e.custType = 0;
    e.custId = kMember;
    e.name = QStringLiteral("Ann");
    e.lastName = QStringLiteral("Lee");
    e.covers = 2;
    ASSERT_TRUE(EditTicket(e));
    EXPECT_EQ(Val("SELECT Cust_id FROM P_WaitingList WHERE id=2").toInt(), kMember);
    EXPECT_EQ(Val("SELECT Cust_LastName FROM P_WaitingList WHERE id=2").toString(), QStringLiteral("Lee"));
    e.custType = 1; // another type: the member's id goes
    e.custId = kNonMember;
    ASSERT_TRUE(EditTicket(e));
    EXPECT_TRUE(Val("SELECT Cust_id FROM P_WaitingList WHERE id=2").isNull());
    EXPECT_EQ(Val("SELECT nonmember_id FROM P_WaitingList WHERE id=2").toInt(), kNonMember);
    EXPECT_TRUE(Val("SELECT VenueId FROM P_WaitingList WHERE id=2").isNull());

    Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=2");
    auto l = Open();
    EXPECT_FALSE(WaitingListLogic::FlagTicket(2, 7));
    EXPECT_FALSE(EditTicket(e));
    EXPECT_FALSE(l.DeleteTicket(2));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList WHERE id=2").toInt(), 1);
}

} // namespace
