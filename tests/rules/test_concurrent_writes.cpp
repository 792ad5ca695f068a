// Writes whose decision rests on a read: the read is made under the write lock, so what
// another workstation commits meanwhile is seen. Each case lets a second workstation hold the
// lock and change the rows just before the code under test may write.
#include "RulesFixture.h"
#include "rules/Bookings.h"
#include "rules/CheckLines.h"
#include "rules/Formulas.h"
#include "rules/NoShow.h"
#include "rules/Settlement.h"
#include "rules/Stock.h"
#include "rules/TableStatus.h"
#include "rules/Waiting.h"

#include <functional>

using namespace qv::rules;

namespace {

// Works on a database file of its own, because OtherWorkstation has to reach the same rows through
// a second connection. The cases that use it open it in an inner block just around the write under
// test, and read the results once that block has ended.
class ConcurrentWrites : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first: it makes the tables and rows that the copy below takes
        // over.
        RulesTest::SetUp();
        // The fixture's restaurant, moved into a file that two connections can share.
        path = dir.path() + QStringLiteral("/Quorvane134.mdb");
        // VACUUM INTO writes a complete copy of the open database to the named file. It has to
        // come before the reopening, so that the file already holds the fixture's rows when gConn
        // turns to it.
        Exec("VACUUM INTO ?", {path});
        qv::g().gConn = qv::OpenDatabase(path);
    }

    QString path;
};

TEST_F(ConcurrentWrites, TwoWorkstationsNeverIssueTheSameTicketNumber)
{
    Exec("INSERT INTO P_WaitingQueue (id,QueueName,MinCovers,MaxCovers,TicketStartNumber) VALUES (1,'Small',1,4,100)");
    Exec("INSERT INTO P_WaitingList (id,QueueSequence,Covers,service_item_id) VALUES (1,100,2,1)");
    int number = 0;
    {
        // Ticket 100 is already in the list, so a number worked out before the lock was held would
        // be 101, the very one this workstation commits as row 50.
        qvtest::OtherWorkstation other(path,
                                       {QStringLiteral("INSERT INTO P_WaitingList (id,QueueSequence,Covers,service_item_id) "
                                                       "VALUES (50,101,3,1)")});
        WaitingListRecord t;
        t.covers = 2;
        t.walkIn = true;
        t.mealPeriod = 1;
        number = NewWaitingList(t);
    }
    // With 100 and 101 both taken by the time the write may go ahead, the next free number is 102.
    EXPECT_EQ(number, 102);
    // The inner query gives one row for each number used more than once, so 0 means no number was
    // issued twice.
    EXPECT_EQ(Count("(SELECT QueueSequence FROM P_WaitingList GROUP BY QueueSequence HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(Count("P_WaitingList"), 3);
}

TEST_F(ConcurrentWrites, AWalkInTicketLeavesTheProgramClockAlone)
{
    Exec("INSERT INTO P_WaitingQueue (id,QueueName,MinCovers,MaxCovers,TicketStartNumber) VALUES (1,'Small',1,4,100)");
    // 11:30 differs on purpose from the 12:00 of the database clock, so an overwritten
    // gCurrentTime could not go unnoticed.
    const QDateTime shown(QDate(2026, 3, 4), QTime(11, 30));
    qv::g().gCurrentTime = shown;
    WaitingListRecord t;
    t.covers = 2;
    t.walkIn = true;
    t.mealPeriod = 1;
    // The waiting list is still empty, so the first number is the queue's TicketStartNumber, 100.
    ASSERT_EQ(NewWaitingList(t), 100);
    EXPECT_EQ(qv::g().gCurrentTime, shown);
    EXPECT_EQ(t.arrivalTime.time(), QTime(12, 0)); // the database clock
}

TEST_F(ConcurrentWrites, AnInstructionIsNotAddedToALineDeletedMeanwhile)
{
    AddItem(10, 12, "F", 5);
    AddCheck(1);
    const long line = AddLine(1, 10, "F", 1, 5);
    // Starts as true, so the check below passes only if setOrderStatus itself answered false.
    bool done = true;
    {
        qvtest::OtherWorkstation other(path, {QStringLiteral("DELETE FROM P_CheckDtls WHERE id=%1").arg(line)});
        done = setOrderStatus(1, line, 0);
    }
    EXPECT_FALSE(done);
    // Zero covers both halves: the deleted line has not come back, and no instruction was left
    // behind without its line.
    EXPECT_EQ(Count("P_CheckDtls"), 0);
}

TEST_F(ConcurrentWrites, ExtraChargesAddedMeanwhileAreNotAddedTwice)
{
    AddCheck(2, 4);
    bool done = false;
    {
        // This is the same extra that SetExtraPrice(1, 2) is about to add. A look at the check
        // before the lock would find none and lead to a second X line.
        qvtest::OtherWorkstation other(path,
                                       {QStringLiteral("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Price,ExtraId) "
                                                       "VALUES (90,2,'Cover','X',20,1)")});
        done = SetExtraPrice(1, 2);
    }
    // Finding the extra already on the check counts as success, not as a failure.
    EXPECT_TRUE(done);
    EXPECT_EQ(Count("P_CheckDtls", "CheckId=2 AND ItemType='X'"), 1);
}

TEST_F(ConcurrentWrites, TwoWorkstationsCannotBothSellTheLastOfARestrictedItem)
{
    AddItem(10, 12, "F", 5, 3, 2); // three to sell, two sold: one left
    AddCheck(1);
    // Emptied so that message 4243, looked for at the end, can only come from the steps below.
    user.shown.clear();
    // True here, with 2 of 3 sold, but no promise: by the time NewCheckDtl holds the lock 3 of 3
    // are sold, and it has to judge again from the row.
    ASSERT_TRUE(FoodAvailable(10, 1)); // what the press saw
    long line = 0;
    {
        // The other workstation sells the last one meanwhile.
        qvtest::OtherWorkstation other(path, {QStringLiteral("UPDATE P_FoodItem SET RestrictedQtySold=3 WHERE id=10")});
        CheckDtlRecord r;
        r.CheckId = 1;
        r.ItemId = 10;
        r.ItemName = QStringLiteral("Cake");
        r.ItemType = QStringLiteral("F");
        r.Quantity = 1;
        r.Price = qv::Currency::fromUnits(5);
        line = NewCheckDtl(r);
    }
    // An id of 0 is the refusal. Nothing may be half done: no line is stored, and the sold count
    // stays at 3 instead of going to 4.
    EXPECT_EQ(line, 0);
    EXPECT_EQ(Count("P_CheckDtls"), 0);
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=10").toDouble(), 3);
    EXPECT_TRUE(WasShown(4243));
    // Giving back is never refused.
    ASSERT_TRUE(SyncOrderQty(10, -1));
    EXPECT_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=10").toDouble(), 2);
}

TEST_F(ConcurrentWrites, AMoveReleasesTheTableTheCheckIsOnNow)
{
    AddCheck(1);
    Exec("INSERT INTO P_Tables (id,TableName,TableStatus) VALUES (3,'T3','ORDERED')");
    Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=1");
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,1,1)");
    bool moved = false;
    {
        // Another workstation moved the check from table 1 to table 3 a moment ago.
        qvtest::OtherWorkstation other(path, {QStringLiteral("UPDATE P_ResTableCheck SET table_id=3 WHERE CheckId=1")});
        // The call names only the check and its new table, 2. The table to release comes from
        // P_ResTableCheck, and only a read under the lock gives 3 rather than the outdated 1.
        moved = MoveCheckProc(1, 2);
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(One("SELECT table_id FROM P_ResTableCheck WHERE CheckId=1").toInt(), 2);
    // Table 3 started as ORDERED, so BILLED shows that the move released this table, the one the
    // check was really on.
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=3").toString(), "BILLED");
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=2").toString(), "ORDERED");
}

TEST_F(ConcurrentWrites, TheNoShowSweepReleasesOnlyATableStillLate)
{
    qv::g().gAutoNoShowMgt = true;
    Exec("INSERT INTO P_Reservation (booking_id,handle_status,reservedtables) VALUES (1,'SET','T1'),(2,'SET','T2')");
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (1,1,1,'PAST'),(2,2,2,'PAST')");
    // The sweep read both tables as past due; the host has since seated the first party.
    Exec("UPDATE P_TableReserved SET ReserveStatus='ARRIVED' WHERE booking_id=1");
    // Declared before the listener, which writes to it by reference, so that it outlives the hook.
    std::vector<long> told;
    const auto listener = hooks().ResvStatusChanged.InstallScoped([&](long b) { told.push_back(b); });
    // Booking 1 is ARRIVED by now, so this call must change nothing, while booking 2 is still PAST
    // and the next call releases it.
    ReleaseReserve(1, 1);
    ReleaseReserve(2, 2);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=1").toString(), "SET");
    EXPECT_EQ(One("SELECT reservedtables FROM P_Reservation WHERE booking_id=1").toString(), "T1");
    EXPECT_EQ(One("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=1").toString(), "ARRIVED");
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=2").toString(), "NOSHOW");
    EXPECT_EQ(Count("P_TableReserved", "booking_id=2"), 0);
    // Only the booking that really changed is announced; a release that was dropped stays silent.
    EXPECT_EQ(told, (std::vector<long>{2}));
}

TEST_F(ConcurrentWrites, AWriteThatCannotHaveTheLockFailsAndIsReported)
{
    AddCheck(1);
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,1,1)");
    Exec("INSERT INTO P_Reservation (booking_id,handle_status,cust_id) VALUES (1,'SET',5)");
    Exec("INSERT INTO P_ResWaiting (booking_id,handle_status) VALUES (1,'SET')");
    ReservationRecord booking;
    booking.bookingId = 1;
    booking.calendarDate = QDate(2026, 3, 4);
    booking.scheduleTime = QStringLiteral("PM 07:30");
    booking.mealPeriod = 2;
    booking.covers = 2;
    booking.customerId = 5;
    long newId = 0;
    // The functions under test report failure in different ways, some with false and some with
    // kBookingFailed. Each lambda turns its own way into true for failure, so one loop can check
    // them all.
    struct Case {
        const char* name;
        std::function<bool()> write; // true when it answered a failure
    };
    const Case cases[] = {
        {"check request", [] { return !RequestCheckProc(1, true); }},
        {"new booking", [&] { return NewReservation(booking, newId, false, true, false) == kBookingFailed; }},
        {"booking update", [&] { return UpdateReservation(booking, 0, true, false) == kBookingFailed; }},
        {"waiting entry update", [&] { return UpdateResWaiting(booking, false) == kBookingFailed; }},
        {"booking removal", [] { return RemoveReservation(1) == kBookingFailed; }},
        {"waiting entry removal", [] { return RemoveResWaiting(1) == kBookingFailed; }},
        {"cancellation", [] { return !CancelReservation(1, false, false); }},
    };
    // Another workstation keeps the lock beyond what this one waits for it.
    Exec("PRAGMA busy_timeout=20");
    for (const Case& c : cases) {
        // Messages pile up over the whole loop, so each case compares with the count just before
        // its own write.
        const auto shownBefore = user.shown.size();
        bool failed = false;
        {
            // No rows are changed here; the lock alone matters. It is held for 200 ms against a
            // wait of 20 ms, so the write gives up while the lock is still taken.
            qvtest::OtherWorkstation other(path, {}, std::chrono::milliseconds(200));
            EXPECT_NO_THROW(failed = c.write()) << c.name;
        }
        EXPECT_TRUE(failed) << c.name;
        EXPECT_GT(user.shown.size(), shownBefore) << c.name << ": the failure is told";
    }
    // After all seven failures the rows stand as they were set up: no check request, the booking
    // still SET, and no second booking.
    EXPECT_EQ(One("SELECT RequestCheck FROM P_Check WHERE id=1").toInt(), 0);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=1").toString(), "SET");
    EXPECT_EQ(Count("P_Reservation"), 1);
}

} // namespace
