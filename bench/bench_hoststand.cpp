// The host stand's refresh and no-show sweep on a year of bookings: 110,000 bookings, a busy
// day of 400 on 200 tables with 40 open checks, 100,000 earlier checks and dated blocks every
// day. The refresh (its queries and the row model) is to take no more than 20 ms.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "hoststand/GreetingLogic.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

// The busy day is the last of the year: 2026-03-04, during lunch.
const QDateTime kNow(QDate(2026, 3, 4), QTime(12, 30));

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
            c->ExecuteScript(QStringLiteral(
                "BEGIN;"
                "INSERT INTO P_Venue (id,VenueName) VALUES (1,'Main'),(2,'Garden');"
                "INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily');"
                "INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId) VALUES (1,1);"
                "INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration,"
                " mon_from_time,mon_to_time,tue_from_time,tue_to_time,wed_from_time,wed_to_time,thu_from_time,thu_to_time,"
                " fri_from_time,fri_to_time,sat_from_time,sat_to_time,sun_from_time,sun_to_time) VALUES"
                " (1,1,'Lunch',90,'11:00 AM','03:00 PM','11:00 AM','03:00 PM','11:00 AM','03:00 PM','11:00 AM','03:00 PM',"
                "  '11:00 AM','03:00 PM','11:00 AM','03:00 PM','11:00 AM','03:00 PM'),"
                " (2,1,'Dinner',120,'06:00 PM','11:00 PM','06:00 PM','11:00 PM','06:00 PM','11:00 PM','06:00 PM','11:00 PM',"
                "  '06:00 PM','11:00 PM','06:00 PM','11:00 PM','06:00 PM','11:00 PM');"
                "INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (10,'Main',1),(20,'Garden',2);"
                "INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,1,10),(2,1,20),(3,2,10),(4,2,20);"
                // 200 tables: 120 in the main room, 80 in the garden.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
                " INSERT INTO P_Tables (id,VenueId,TableName,Covers) SELECT i, CASE WHEN i<=120 THEN 1 ELSE 2 END, i, 4 FROM n;"
                "INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers)"
                " SELECT id, id, CASE WHEN id<=120 THEN 10 ELSE 20 END, 4 FROM P_Tables;"
                "INSERT INTO P_Service_Table (id,table_id,floorplan_id,status) VALUES (1,119,10,1),(2,200,20,1);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000)"
                " INSERT INTO P_Customer (cust_id,membership_no,cust_name,cust_lastname) SELECT i,'M'||i,'Member','No'||i FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000)"
                " INSERT INTO P_NonMbrCustomer (id,cust_name,cust_lastname) SELECT i+1,'Guest','No'||i FROM n;"
                // 364 earlier days of 300 bookings, the busy day's 400 and 400 for tomorrow.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<110000),"
                " b(i, day, slot) AS (SELECT i,"
                "   CASE WHEN i<=109200 THEN (i-1)/300 WHEN i<=109600 THEN 364 ELSE 365 END,"
                "   CASE WHEN i<=109200 THEN (i-1)%300 WHEN i<=109600 THEN i-109201 ELSE i-109601 END FROM n)"
                " INSERT INTO P_Reservation (booking_id,calendar_date,schedule_time,service_item_id,ReservedCovers,"
                "  reserveCustomerType,cust_id,nonmember_id,handle_status,isWalkin,duration)"
                " SELECT i, date('2025-03-05', '+'||day||' days')||' 00:00:00',"
                "  '1899-12-30 '||printf('%02d:%02d:00', CASE WHEN day=364 OR slot%2=0 THEN 11 ELSE 18 END + (slot/2)%4, "
                "15*(slot%4)),"
                "  CASE WHEN day=364 THEN 1 WHEN slot%2=0 THEN 1 ELSE 2 END, 2+slot%4, slot%3,"
                "  CASE WHEN slot%3=0 THEN 1+i%5000 END, CASE WHEN slot%3=1 THEN 2+i%5000 WHEN slot%3=2 THEN 1 END,"
                "  CASE WHEN day<364 AND slot%20=0 THEN 'NOSHOW' WHEN day<364 AND slot%33=0 THEN 'CANCEL'"
                "   WHEN day<364 THEN 'ARRIVED' ELSE 'SET' END, CASE WHEN slot%3=2 THEN -1 ELSE 0 END, 90"
                " FROM b;"
                "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime)"
                " SELECT booking_id, booking_id, 1+booking_id%200, ReservedCovers,"
                "  CASE handle_status WHEN 'ARRIVED' THEN 'DEPART' WHEN 'CANCEL' THEN 'CANCEL' ELSE 'SET' END,"
                "  CASE WHEN handle_status='ARRIVED' THEN substr(calendar_date,1,11)||substr(schedule_time,12) END"
                " FROM P_Reservation WHERE handle_status<>'NOSHOW';"
                // The busy day: the parties booked before half past twelve have arrived; a few of
                // the others are past, kept or cancelled.
                "UPDATE P_TableReserved SET ReserveStatus='ARRIVED', ArrivalTime='2026-03-04 '||substr("
                " (SELECT schedule_time FROM P_Reservation r WHERE r.booking_id=P_TableReserved.booking_id),12)"
                " WHERE booking_id BETWEEN 109201 AND 109600 AND (SELECT schedule_time FROM P_Reservation r"
                "  WHERE r.booking_id=P_TableReserved.booking_id) < '1899-12-30 12:15:00';"
                "UPDATE P_TableReserved SET ReserveStatus='PAST' WHERE booking_id BETWEEN 109201 AND 109600"
                " AND ReserveStatus='SET' AND booking_id%7=0;"
                "UPDATE P_TableReserved SET ReserveStatus='KEEP', curKeepCount=1 WHERE booking_id BETWEEN 109201 AND 109600"
                " AND ReserveStatus='SET' AND booking_id%11=0;"
                "UPDATE P_TableReserved SET ReserveStatus='CANCEL' WHERE booking_id BETWEEN 109201 AND 109600"
                " AND ReserveStatus='SET' AND booking_id%13=0;"
                // A few parties still seated from earlier days.
                "UPDATE P_TableReserved SET ReserveStatus='SEATED' WHERE booking_id IN (108000,108500,109000);"
                // 100,000 earlier checks, then 40 open checks of today and two billed tables.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
                " INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckStatus,service_item_id,NumberOfGuest,CheckCreationTime)"
                " SELECT i, date('2025-03-05','+'||((i-1)/275)||' days')||' 00:00:00', i, 'C', 1+i%2, 2,"
                "  date('2025-03-05','+'||((i-1)/275)||' days')||' 12:00:00' FROM n;"
                "INSERT INTO P_ResTableCheck (id,table_id,CheckId) SELECT id, 1+id%200, id FROM P_Check;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<42)"
                " INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckStatus,service_item_id,NumberOfGuest,CheckCreationTime,"
                "  RequestCheck) SELECT 100000+i,'2026-03-04 00:00:00',100000+i, CASE WHEN i>40 THEN 'C' ELSE 'O' END,1,3,"
                "  '2026-03-04 11:'||printf('%02d',i)||':00', CASE WHEN i%4=0 THEN -1 ELSE 0 END FROM n;"
                "INSERT INTO P_ResTableCheck (id,table_id,CheckId) SELECT id, id-100000, id FROM P_Check WHERE id>100000;"
                "UPDATE P_Tables SET TableStatus='BILLED' WHERE id IN (41,42);"
                "UPDATE P_Tables SET TableStatus='ORDERED' WHERE id<=40;"
                // Three dated blocks every day of the year.
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<1094)"
                " INSERT INTO P_BlockedServiceTableDate (id,calendar_date,service_item_id,table_id,Status)"
                " SELECT i+1, date('2025-03-05','+'||(i/3)||' days')||' 00:00:00', CASE WHEN i%3=0 THEN NULL ELSE 1+i%2 END,"
                "  150+i%50, 1 FROM n;"
                "COMMIT;"
                "ANALYZE;"));
        }
        conn = qv::OpenDatabase(path);
        lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*lang, QStringLiteral(QV_DB_SOURCE_DIR));
    }
};

class Lend {
public:
    explicit Lend(Fixture& f) : f_(f)
    {
        auto& s = qv::g();
        std::swap(s.gConn, f_.conn);
        std::swap(s.gLangConn, f_.lang);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = 1;
        s.gCurrentPeriodId = 1;
        s.gSystemType = qv::enDineIn;
        s.gCurrentTime = kNow;
        qv::clock::SetOverride(kNow);
    }
    ~Lend()
    {
        std::swap(qv::g().gConn, f_.conn);
        std::swap(qv::g().gLangConn, f_.lang);
        qv::clock::SetOverride(std::nullopt);
    }

private:
    Fixture& f_;
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// The timer's refresh of the busy day, all venues, every table shown: the queries and the row
// model, as the screen runs it every RESLIST_REF_SEC seconds.
void BM_HostStandRefreshBusyDay(benchmark::State& st)
{
    Lend lend(F());
    qv::hoststand::GreetingLogic logic([] { return kNow; });
    logic.Open();
    logic.SetDate(kNow.date());
    logic.SetShowAllTables(true);
    size_t rows = 0;
    for (auto _ : st) {
        if (!logic.Refresh()) st.SkipWithError("the refresh failed");
        rows = logic.Rows().size();
    }
    st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_HostStandRefreshBusyDay)->Unit(benchmark::kMillisecond);

// The same for one venue.
void BM_HostStandRefreshOneVenue(benchmark::State& st)
{
    Lend lend(F());
    qv::hoststand::GreetingLogic logic([] { return kNow; });
    logic.Open();
    logic.SetVenue(1);
    for (auto _ : st)
        if (!logic.Refresh()) st.SkipWithError("the refresh failed");
}
BENCHMARK(BM_HostStandRefreshOneVenue)->Unit(benchmark::kMillisecond);

// The no-show sweep the timer runs before each refresh; after its first turn it finds the
// late bookings already marked and writes nothing more.
void BM_HostStandNoShowSweep(benchmark::State& st)
{
    Lend lend(F());
    qv::hoststand::GreetingLogic logic([] { return kNow; });
    for (auto _ : st)
        if (!logic.Sweep()) st.SkipWithError("the sweep was skipped");
}
BENCHMARK(BM_HostStandNoShowSweep)->Unit(benchmark::kMillisecond);

} // namespace
