// Figures of the waiting list on a busy year: 55,000 tickets of the year (150 a day, all seated),
// 60 waiting now in three queues, 200 tables on two plans with 40 of them occupied. The timer's
// refresh of every tab (three queries per tab, the proposals and their writes) is to take no
// more than 20 ms, and so is seating a ticket.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "waitinglist/WaitingListLogic.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QDate kToday(2026, 3, 4);
const QDateTime kNow(kToday, QTime(12, 30));

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> lang;
    Fixture()
    {
        auto& s = qv::g();
        if (s.gAppPath.isEmpty()) s.gAppPath = dir.path() + u'/';
        const QString path = dir.path() + QStringLiteral("/busyyear.mdb");
        {
            auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
            c->Begin();
            c->ExecuteScript(QStringLiteral(
                "INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (1,'Main','A'),(2,'Garden','A');"
                "INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily');"
                "INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId) VALUES (1,1);"
                "INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration) VALUES (1,1,'Lunch',90),"
                " (2,1,'Dinner',120);"
                "INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (10,'Main',1),(20,'Garden',2);"
                "INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,1,10),(2,1,20),(3,2,10),(4,2,20);"
                "INSERT INTO P_WaitingQueue (id,QueueName,MinCovers,MaxCovers,TicketStartNumber,isEnable) VALUES"
                " (1,'Small',1,2,100,-1),(2,'Medium',3,4,200,-1),(3,'Large',5,12,300,-1);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
                " INSERT INTO P_Tables (id,VenueId,TableName,Covers) SELECT i, CASE WHEN i<=120 THEN 1 ELSE 2 END, 'T'||i,"
                " 2+2*(i%3) FROM n;"
                "INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers,Smoke)"
                " SELECT id, id, CASE WHEN id<=120 THEN 10 ELSE 20 END, Covers, id%7=0 FROM P_Tables;"
                // The year's tickets, each seated by a booking of its own.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<55000)"
                " INSERT INTO P_WaitingList (id,QueueSequence,VenueId,AccountDate,service_item_id,Cust_Name,"
                " ReserveCustomerType,Covers,ArrivalTime,RecCreationDate,isSmoke,isWalkin,isAssigned,AssignTime,Booking_Id)"
                " SELECT i, 100+i%150, 1+i%2, date('2026-03-03','-'||((i-1)/150)||' days')||' 00:00:00', 1+i%2, 'Guest',"
                " 2, 1+i%8, printf('1899-12-30 %02d:%02d:00', 11+i%9, i%60),"
                " date('2026-03-03','-'||((i-1)/150)||' days')||' 12:00:00', i%9=0, -1, -1,"
                " date('2026-03-03','-'||((i-1)/150)||' days')||' 12:20:00', i FROM n;"
                "INSERT INTO P_Reservation (booking_id,calendar_date,schedule_time,service_item_id,ReservedCovers,"
                " reserveCustomerType,nonmember_id,handle_status,duration,arrival_time)"
                " SELECT id, AccountDate, '1899-12-30 12:20:00', service_item_id, Covers, 2, 1, 'CLOSED', 90,"
                " substr(AccountDate,1,10)||' 12:20:00' FROM P_WaitingList;"
                "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime)"
                " SELECT booking_id, booking_id, 1+booking_id%200, ReservedCovers, 'CLOSED', arrival_time FROM P_Reservation;"
                // Now: 40 tables occupied, 60 tickets waiting.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40)"
                " INSERT INTO P_Reservation (booking_id,calendar_date,schedule_time,service_item_id,ReservedCovers,"
                " reserveCustomerType,nonmember_id,handle_status,duration,arrival_time)"
                " SELECT 100000+i, '2026-03-04 00:00:00', '1899-12-30 11:30:00', 1, 2, 2, 1, 'ARRIVED', 90,"
                " printf('2026-03-04 11:%02d:00', 10+i) FROM n;"
                "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime)"
                " SELECT booking_id, booking_id, (booking_id-100000)*5, 2, 'ARRIVED', arrival_time FROM P_Reservation"
                " WHERE booking_id>100000;"
                "UPDATE P_Tables SET TableStatus='ARRIVED' WHERE id IN (SELECT table_id FROM P_TableReserved"
                " WHERE ReserveStatus='ARRIVED');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<60)"
                " INSERT INTO P_WaitingList (id,QueueSequence,VenueId,AccountDate,service_item_id,Cust_Name,"
                " ReserveCustomerType,Covers,ArrivalTime,RecCreationDate,isSmoke,isWalkin)"
                " SELECT 60000+i, 100+i, 1+i%2, '2026-03-04 00:00:00', 1, 'Guest '||i, 2, 1+i%8,"
                " printf('1899-12-30 12:%02d:00', i%30), printf('2026-03-04 12:%02d:00', i%30), i%9=0, -1 FROM n;"));
            c->Commit();
            c->ExecuteScript(QStringLiteral("ANALYZE;"));
        }
        conn = qv::OpenDatabase(path);
        lang = qvbench::LanguageDatabase();
    }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

void Now()
{
    auto& s = qv::g();
    qv::clock::SetOverride(kNow);
    s.gCurrentTime = kNow;
    s.gCurrentPeriodId = 1;
    s.gPeriodStart = QDateTime(kToday, QTime(11, 0));
    s.gPeriodEnd = QDateTime(kToday, QTime(15, 0));
    s.gAllowTableSharing = false;
}

void BM_WaitingListTimerRefresh(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    Now();
    qv::waitinglist::WaitingListLogic l;
    l.Open(0, 1, kToday);
    for (auto _ : st)
        for (int tab = 0; tab <= l.LastTab(); ++tab) benchmark::DoNotOptimize(l.Refresh(tab).tickets.size());
}
QV_FIGURE(BM_WaitingListTimerRefresh, "waiting list refresh, 3 tabs, 60 waiting", qvbench::AtMost(20));

void BM_WaitingListSeating(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    Now();
    auto& c = *qv::g().gConn;
    qv::waitinglist::WaitingListLogic l;
    l.Open(0, 1, kToday);
    // Kept across the repetitions, which call this function again on the same file.
    static long next = 70000;
    for (auto _ : st) {
        st.PauseTiming();
        ++next;
        c.Execute(QStringLiteral("INSERT INTO P_WaitingList (id,QueueSequence,VenueId,AccountDate,service_item_id,Cust_Name,"
                                 "ReserveCustomerType,Covers,isWalkin) VALUES (?,999,1,'2026-03-04 00:00:00',1,'Bench',2,2,-1)"),
                  {next});
        st.ResumeTiming();
        long booking = 0;
        const auto r = l.AssignTableToTicket(next, {3}, &booking);
        st.PauseTiming();
        if (r != qv::waitinglist::AssignResult::Done) {
            st.SkipWithError("seating refused");
            break;
        }
        // The table is free again for the next round.
        c.Execute(QStringLiteral("DELETE FROM P_TableReserved WHERE booking_id=?"), {booking});
        c.Execute(QStringLiteral("DELETE FROM P_Reservation WHERE booking_id=?"), {booking});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_WaitingListSeating, "waiting list: seating a ticket", qvbench::AtMost(20));

} // namespace
