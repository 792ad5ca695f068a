// The waiting list on the busy year: a year of tickets (about 55,000, all seated or cancelled),
// 200 tables, and today's dinner at its height with 60 parties waiting and 40 tables held by
// open checks. The timer's refresh of every tab (the queries, the proposals and their writes)
// and seating a ticket are to take no more than 20 ms each; the guests' board 5 ms.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MealPeriod.h"
#include "rules/Bookings.h"
#include "waitinglist/WaitingListBoardLogic.h"
#include "waitinglist/WaitingListLogic.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr long kDinner = 2;

QDateTime Now() { return QDateTime(qvbench::BusyYearToday(), QTime(19, 30)); }

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
    QDateTime now = Now();
};

Fixture& F()
{
    static Fixture f;
    return f;
}

class Lend : public qvbench::LendConnection {
public:
    explicit Lend(Fixture& f) : LendConnection(f.conn, &f.lang)
    {
        auto& s = qv::g();
        s.gCurrentPeriodId = kDinner;
        s.gSystemType = qv::enDineIn;
        s.gCurrentTime = f.now;
        s.gAllowTableSharing = false;
        qv::clock::SetOverride(f.now);
        modMealPeriod::MealPeriodHours h;
        modMealPeriod::GetMealPeriodInfo(h, kDinner, f.now.date());
        s.gPeriodStart = modMealPeriod::At(f.now.date(), h.fromTime);
        s.gPeriodEnd = modMealPeriod::At(h.runsPastMidnight ? f.now.date().addDays(1) : f.now.date(), h.toTime);
    }
    ~Lend() { qv::clock::SetOverride(std::nullopt); }
};

// What the screen's timer does every WAITINGLIST_REF_SEC seconds: each tab's tables and
// tickets, the proposals worked out from them and the changed ones written.
void BM_WaitingListTimerRefresh(benchmark::State& st)
{
    Lend lend(F());
    qv::waitinglist::WaitingListLogic l;
    l.Open(0, kDinner, F().now.date());
    std::size_t tickets = 0, occupied = 0;
    for (auto _ : st) {
        tickets = occupied = 0;
        for (const qv::waitinglist::TabData& d : l.RefreshAll()) {
            if (!d.ok) st.SkipWithError("a read failed");
            tickets += d.tickets.size();
            occupied += d.occupied.size();
        }
    }
    st.counters["waiting"] = static_cast<double>(tickets);
    st.counters["occupied"] = static_cast<double>(occupied);
}
QV_FIGURE(BM_WaitingListTimerRefresh, "waiting list refresh, 3 tabs, 60 waiting", qvbench::AtMost(20));

// Seating a waiting party at a free table as an arrived booking; the table is freed again
// between rounds, and the bench's ticket taken away at the end.
void BM_WaitingListSeating(benchmark::State& st)
{
    Lend lend(F());
    auto& c = *qv::g().gConn;
    qv::waitinglist::WaitingListLogic l;
    l.Open(0, kDinner, F().now.date());
    const std::vector<qv::waitinglist::AvailTable> free = l.AvailTableRs(0);
    if (free.empty()) {
        st.SkipWithError("no free table for two");
        return;
    }
    const long table = free.front().tableId;
    const long ticket = static_cast<long>(c.Query(QStringLiteral("SELECT MAX(id)+1 FROM P_WaitingList"))[0].toInt());
    const QString day = qv::rules::StoredDate(F().now.date());
    for (auto _ : st) {
        st.PauseTiming();
        c.Execute(QStringLiteral("DELETE FROM P_WaitingList WHERE id=?"), {ticket});
        c.Execute(QStringLiteral("INSERT INTO P_WaitingList (id,QueueSequence,VenueId,AccountDate,service_item_id,Cust_Name,"
                                 "ReserveCustomerType,Covers,isWalkin,RecStatus,isAssigned) VALUES (?,999,1,?,?,'Bench',2,2,-1,"
                                 "'SET',0)"),
                  {ticket, day, kDinner});
        st.ResumeTiming();
        long booking = 0;
        const auto r = l.AssignTableToTicket(ticket, {table}, &booking);
        st.PauseTiming();
        if (r != qv::waitinglist::AssignResult::Done) {
            st.SkipWithError("seating refused");
            break;
        }
        c.Execute(QStringLiteral("DELETE FROM P_TableReserved WHERE booking_id=?"), {booking});
        c.Execute(QStringLiteral("DELETE FROM P_Reservation WHERE booking_id=?"), {booking});
        st.ResumeTiming();
    }
    c.Execute(QStringLiteral("DELETE FROM P_WaitingList WHERE id=?"), {ticket});
}
QV_FIGURE(BM_WaitingListSeating, "waiting list: seating a ticket", qvbench::AtMost(20));

// The guests' board every 30 seconds: each queue's current ticket and the ten after it.
void BM_WaitingListBoardRefresh(benchmark::State& st)
{
    Lend lend(F());
    qv::waitinglist::WaitingListBoardLogic b;
    if (!b.Open()) {
        st.SkipWithError("no meal period");
        return;
    }
    for (auto _ : st)
        if (!b.Refresh()) st.SkipWithError("a read failed");
    st.counters["queues"] = b.QueueCount();
}
QV_FIGURE(BM_WaitingListBoardRefresh, "waiting list board refresh", qvbench::AtMost(5));

} // namespace
