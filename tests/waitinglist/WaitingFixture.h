#pragma once
// The host stand's restaurant with three waiting queues (1-2, 3-4 and 5-8 covers), eight
// tables on the main plan and six open lunch tickets. The clock stands at 12:30 during lunch.
#include "HostStandFixture.h"
#include "waitinglist/WaitingListLogic.h"

namespace waitingtest {

using namespace hoststandtest;

// The fixture's tables besides the host stand's 1 (4 seats), 2 (2, smoking), 3 (6, member
// only), 10 (8, smoking, member only) and the terrace's T1 (4).
enum MoreTables : long { kT4 = 7, kT5 = 8, kT6 = 9 };

class WaitingTest : public HostStandTest {
protected:
    void SetUp() override
    {
        HostStandTest::SetUp();
        auto& s = qv::g();
        s.gPeriodStart = QDateTime(now.date(), QTime(11, 0));
        s.gPeriodEnd = QDateTime(now.date(), QTime(14, 0));
        s.gDineInDefaultDuration = 60;
        s.gAllowTableSharing = false;
        Exec("INSERT INTO P_WaitingQueue (id,QueueName,MinCovers,MaxCovers,TicketStartNumber,isEnable) VALUES "
             "(1,'Small',1,2,100,-1),(2,'Medium',3,4,200,-1),(3,'Large',5,8,300,-1)");
        AddTable(kT4, kMain, "4", 10, 2);
        AddTable(kT5, kMain, "5", 10, 4);
        AddTable(kT6, kMain, "6", 10, 4, true);
        // Lunch tickets in arrival order: three small, two medium, one large.
        AddTicket(1, 101, 2, QTime(12, 0));
        AddTicket(2, 102, 1, QTime(12, 5), true);
        AddTicket(3, 103, 2, QTime(12, 10));
        AddTicket(4, 201, 4, QTime(12, 1));
        AddTicket(5, 202, 3, QTime(12, 2));
        AddTicket(6, 301, 6, QTime(12, 3));
    }

    void AddTicket(long id, int seq, int covers, const QTime& arrived, bool smoke = false, long venue = kMain,
                   long period = kLunch, const QDate& date = QDate())
    {
        Exec("INSERT INTO P_WaitingList (id,QueueSequence,VenueId,AccountDate,service_item_id,Cust_Name,"
             "ReserveCustomerType,Covers,ArrivalTime,RecCreationDate,isSmoke,isWalkin) VALUES (?,?,?,?,?,?,2,?,?,?,?,-1)",
             {id, seq, venue, qv::Value(QDateTime(date.isValid() ? date : now.date(), QTime(0, 0))), period,
              QStringLiteral("Guest %1").arg(id), covers, qv::Value(QDateTime(QDate(1899, 12, 30), arrived)),
              qv::Value(QDateTime(now.date(), arrived)), qv::Value(smoke)});
    }
    // A party arrived at the table at the given time for `minutes`.
    void Seat(long booking, long table, const QTime& arrived, int minutes, int covers = 2)
    {
        Bk(booking);
        Booking b = Bk(booking)
                        .Tables({table})
                        .Status(QStringLiteral("ARRIVED"))
                        .Handle(QStringLiteral("ARRIVED"))
                        .Arrival(QDateTime(now.date(), arrived))
                        .Covers(covers)
                        .Cust(2);
        AddBooking(b);
        Exec("UPDATE P_Reservation SET duration=? WHERE booking_id=?", {minutes, booking});
    }
    static std::vector<long> Ids(const std::vector<qv::waitinglist::TicketRow>& rows)
    {
        std::vector<long> ids;
        for (const auto& r : rows) ids.push_back(r.id);
        return ids;
    }
    static std::vector<long> Ids(const std::vector<qv::waitinglist::AvailTable>& rows)
    {
        std::vector<long> ids;
        for (const auto& r : rows) ids.push_back(r.tableId);
        return ids;
    }
    qv::waitinglist::WaitingListLogic Open(long venue = 0)
    {
        qv::waitinglist::WaitingListLogic l;
        l.Open(venue, kLunch, now.date());
        return l;
    }
};

} // namespace waitingtest
