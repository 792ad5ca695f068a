// Figures of the table dialogs on a restaurant of the busy-year size: 200 tables on three
// venues, 110,000 bookings and 150,000 checks over a year, 20,000 guests, today's parties at
// forty tables and the bookings still to come.
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "rules/TableStatus.h"
#include "tables/ViewTableInfoLogic.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

const QDateTime kNow(QDate(2026, 3, 4), QTime(12, 40));

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> lang;
    Fixture()
    {
        auto& s = qv::g();
        if (s.gAppPath.isEmpty()) s.gAppPath = dir.path() + u'/';
        const QString path = dir.path() + QStringLiteral("/tables.mdb");
        auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
        qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
        c->ExecuteScript(QStringLiteral(
            "BEGIN;"
            "INSERT INTO P_Venue (id,VenueName) VALUES (1,'Garden'),(2,'Terrace'),(3,'Bar');"
            "INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily');"
            "INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'Service');"
            "INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration) VALUES"
            " (1,1,'Lunch',90),(2,1,'Dinner',120),(3,1,'Bar',60);"
            "INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (1,'Garden',1),(2,'Terrace',2),(3,'Bar',3),(4,'Garden "
            "party',1);"
            "INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES"
            " (1,1,1),(2,2,1),(3,3,1),(4,1,2),(5,2,2),(6,3,2),(7,1,3),(8,2,3),(9,3,3);"
            "INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<60) SELECT i,'E'||i,'Employee '||i FROM n;"
            // 200 tables, 67 or 66 per venue, each on its venue's plan; the garden's also on the party plan.
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
            " INSERT INTO P_Tables (id,VenueId,TableName,Covers) SELECT i,1+(i-1)/67,'T'||i,2+i%6 FROM n;"
            "INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers,Smoke,MemberOnly)"
            " SELECT id,id,VenueId,Covers,-(id%5=0),-(id%11=0) FROM P_Tables;"
            "INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers) SELECT 1000+id,id,4,Covers FROM P_Tables WHERE VenueId=1;"
            "INSERT INTO P_SpecialDate (id,SpecialDateDesc) VALUES (1,'Birthday'),(2,'Anniversary');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<10000)"
            " INSERT INTO P_Customer (cust_id,membership_no,title,cust_name,cust_lastname,memb_expiry_date,remark)"
            " SELECT i,'M'||i,'Mr','Name'||i,'Last'||i,'2027-01-01 00:00:00','note' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i+1 FROM n WHERE i<10001)"
            " INSERT INTO P_NonMbrCustomer (id,title,cust_name,cust_lastname,notes) SELECT i,'Ms','Guest'||i,'Last'||i,'n' FROM "
            "n;"
            // 110,000 bookings over the year before today and the month after; the past ones
            // served, cancelled or missed, the coming ones set.
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<110000)"
            " INSERT INTO P_Reservation (booking_id,calendar_date,schedule_time,arrival_time,duration,ReservedCovers,"
            " service_item_id,reservedtables,reserveCustomerType,cust_id,nonmember_id,handle_status,SpecialDateId,isBirthday)"
            " SELECT i, date('2026-04-03', '-'||(i%395)||' days')||' 00:00:00',"
            " '1899-12-30 '||printf('%02d',11+i%11)||':'||printf('%02d',(i%4)*15)||':00',"
            " CASE WHEN i%395>=30 THEN date('2026-04-03', '-'||(i%395)||' days')||' 12:00:00' END,"
            " 90, 2+i%6, 1+i%3, 'T'||(1+i%200), i%3, CASE WHEN i%3=0 THEN 1+i%10000 END,"
            " CASE WHEN i%3=1 THEN 2+i%10000 ELSE 1 END,"
            " CASE WHEN i%395<30 THEN 'SET' WHEN i%10=0 THEN 'CANCEL' WHEN i%10=1 THEN 'NOSHOW' ELSE 'ARRIVED' END,"
            " CASE WHEN i%50=0 THEN 1 END, -(i%97=0) FROM n;"
            "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime)"
            " SELECT booking_id, booking_id, 1+booking_id%200, ReservedCovers,"
            " CASE handle_status WHEN 'SET' THEN 'SET' WHEN 'ARRIVED' THEN 'DEPART' ELSE 'CANCEL' END, arrival_time"
            " FROM P_Reservation;"
            "INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime)"
            " SELECT 200000+booking_id, booking_id, 1+(booking_id+1)%200, ReservedCovers,"
            " CASE handle_status WHEN 'SET' THEN 'SET' WHEN 'ARRIVED' THEN 'DEPART' ELSE 'CANCEL' END, arrival_time"
            " FROM P_Reservation WHERE booking_id%7=0;"
            // Today: forty parties at their tables with an open check each.
            "UPDATE P_Reservation SET calendar_date='2026-03-04 00:00:00', handle_status='ARRIVED',"
            " arrival_time='2026-03-04 11:50:00' WHERE booking_id BETWEEN 109961 AND 110000;"
            "UPDATE P_TableReserved SET table_id=booking_id-109960, ReserveStatus='ORDERED', ArrivalTime='2026-03-04 11:50:00'"
            " WHERE booking_id BETWEEN 109961 AND 110000 AND id < 200000;"
            "DELETE FROM P_TableReserved WHERE booking_id BETWEEN 109961 AND 110000 AND id >= 200000;"
            // 150,000 checks of the year, closed, each on a table; today's forty open.
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<150000)"
            " INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckStatus,NumberOfGuest,ServerId,Cust_id,NonMember_Id,"
            " ItemSubTotal,SurchargeTotal,DiscountTotal,ExtraTotal,CheckCreationTime,ExpectedDuration,service_item_id)"
            " SELECT i, date('2026-03-04','-'||(i%365)||' days')||' 00:00:00', i, 'C', 2+i%5, 1+i%60,"
            " CASE WHEN i%4=0 THEN 1+i%10000 END, CASE WHEN i%4=1 THEN 2+i%10000 END, 40+i%100, 4, -2, 1,"
            " date('2026-03-04','-'||(i%365)||' days')||' 12:30:00', 90, 1+i%3 FROM n;"
            "INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId)"
            " SELECT id, CASE WHEN id%3=0 THEN 1+id%109960 END, 1+id%200, id FROM P_Check;"
            "INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckStatus,NumberOfGuest,ServerId,Cust_id,ItemSubTotal,"
            " CheckCreationTime,ExpectedDuration,service_item_id)"
            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40)"
            " SELECT 150000+i,'2026-03-04 00:00:00',150000+i,'O',3,1+i%60,1+i,55,'2026-03-04 11:55:00',90,1 FROM n;"
            "INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId)"
            " SELECT id, 109960+(id-150000), id-150000, id FROM P_Check WHERE id > 150000;"
            "UPDATE P_Tables SET TableStatus='ORDERED' WHERE id <= 40;"
            "INSERT INTO P_BlockedServiceTableDate (id,calendar_date,table_id,Status) VALUES (1,'2026-03-04 00:00:00',150,1);"
            "COMMIT;"
            "ANALYZE;"));
        c->Close();
        conn = qv::OpenDatabase(path);
        lang = qvbench::LanguageDatabase();
    }
};

// The busy-year day the figures are taken on.
class Lend : public qvbench::LendConnection {
public:
    explicit Lend(Fixture& f) : LendConnection(f.conn, &f.lang)
    {
        qv::g().gCurrentTime = kNow;
        qv::clock::SetOverride(kNow);
    }
    ~Lend() { qv::clock::SetOverride(std::nullopt); }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// Everything the table information reads when it opens: the table, the parties at it with the
// panels of the first, and the bookings to come.
void ViewTableInfo(benchmark::State& st, long systemType)
{
    Lend lend(F());
    qv::g().gSystemType = systemType;
    long table = 1;
    for (auto _ : st) {
        qv::tables::ViewTableInfoLogic info;
        info.VenueID = 1;
        info.TableId = table;
        info.CalendarDate = kNow.date();
        info.ServiceItemId = 1;
        info.Load();
        benchmark::DoNotOptimize(info.GetPanel().customerName);
        table = table % 40 + 1; // the occupied tables
    }
    st.SetLabel("target <= 20 ms");
}
void BM_ViewTableInfoBookings(benchmark::State& st) { ViewTableInfo(st, 2); }
void BM_ViewTableInfoChecks(benchmark::State& st) { ViewTableInfo(st, 0); }
BENCHMARK(BM_ViewTableInfoBookings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewTableInfoChecks)->Unit(benchmark::kMillisecond);

// The tables the target picker of the change of table leaves out.
void BM_ChangeTableTargetExclusions(benchmark::State& st)
{
    Lend lend(F());
    for (auto _ : st) benchmark::DoNotOptimize(qv::rules::GetUnavailTableList(1, kNow.date()));
    st.SetLabel("target <= 10 ms");
}
BENCHMARK(BM_ChangeTableTargetExclusions)->Unit(benchmark::kMillisecond);

} // namespace
