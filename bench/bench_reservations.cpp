// Figures of the booking history and the booking form on a busy year: 110,000 bookings over
// 365 days, 5,000 members and 20,000 non-members, two meal periods, 200 tables.
#include "BenchTable.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Schema.h"
#include "reservations/ApptHistLogic.h"
#include "reservations/BookingRead.h"
#include "reservations/CustomerPanel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

const QDateTime kNow(QDate(2024, 12, 31), QTime(12, 0));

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
                "INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily');"
                "INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Service');"
                "INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration) VALUES"
                " (1,1,'Lunch',60),(2,1,'Dinner',90);"
                "INSERT INTO P_SpecialDate (id, SpecialDateDesc) VALUES (1,'Anniversary'),(2,'Wedding');"
                "INSERT INTO P_ReferralSource (id, SourceName) VALUES (1,'Friend'),(2,'Web');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
                " INSERT INTO P_Tables (id, VenueId, TableName) SELECT i, 1, 'T' || i FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000)"
                " INSERT INTO P_Customer (cust_id, membership_no, cust_name, dob) SELECT i, printf('M%05d', i), 'Member ' || i,"
                " printf('1980-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28) FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i+1 FROM n WHERE i<20001)"
                " INSERT INTO P_NonMbrCustomer (id, cust_name, referral_source_id) SELECT i, 'Guest ' || i, 1 + i % 2 FROM n;"
                // 110,000 bookings, about 300 a day: every fourth a member's, one in twenty a walk-in.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<110000)"
                " INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, reserveCustomerType, cust_id, "
                "nonmember_id,"
                " handle_status, ReservedCovers, duration, service_item_id, isWalkin, reservedtables, book_date, isBirthday,"
                " isConfirmed, LastUpdated)"
                " SELECT i, date('2024-01-01', '+' || (i % 366) || ' days') || ' 00:00:00',"
                " printf('1899-12-30 %02d:%02d:00', 11 + i % 11, (i % 4) * 15),"
                " CASE WHEN i % 20 = 0 THEN 2 WHEN i % 4 = 0 THEN 0 ELSE 1 END,"
                " CASE WHEN i % 20 <> 0 AND i % 4 = 0 THEN 1 + i % 5000 END,"
                " CASE WHEN i % 20 = 0 THEN 1 WHEN i % 4 <> 0 THEN 2 + i % 20000 END,"
                " CASE i % 10 WHEN 0 THEN 'ARRIVED' WHEN 1 THEN 'CANCEL' WHEN 2 THEN 'NOSHOW' WHEN 3 THEN 'DELETED' ELSE 'SET' "
                "END,"
                " 2 + i % 6, 90, 1 + i % 2, CASE WHEN i % 20 = 0 THEN -1 ELSE 0 END, 'T' || (1 + i % 200),"
                " date('2024-01-01', '+' || (i % 366) || ' days', '-10 days') || ' 10:00:00', CASE WHEN i % 97 = 0 THEN -1 ELSE "
                "0 END,"
                " CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END, '2024-01-01 00:00:00' FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<110000)"
                " INSERT INTO P_TableReserved (id, booking_id, table_id, covers) SELECT i, i, 1 + i % 200, 2 FROM n;"
                "COMMIT;ANALYZE;"));
        }
        conn = qv::OpenDatabase(path);
        lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*lang, QStringLiteral(QV_DB_SOURCE_DIR));
    }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// Lends the fixture's connections to the program state while a benchmark runs.
class Lend {
public:
    Lend()
    {
        auto& s = qv::g();
        std::swap(s.gConn, F().conn);
        std::swap(s.gLangConn, F().lang);
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        s.gCurrentTime = kNow;
        qv::clock::SetOverride(kNow);
        bas_common::LoadLangCaptions();
    }
    ~Lend()
    {
        auto& s = qv::g();
        std::swap(s.gConn, F().conn);
        std::swap(s.gLangConn, F().lang);
        qv::clock::SetOverride(std::nullopt);
    }
};

// The history as it opens: the total and the first page of rows with their cells.
void BM_HistoryOpenWithoutCriteria(benchmark::State& st)
{
    Lend lend;
    for (auto _ : st) {
        qv::reservations::ApptHistLogic l([] { return kNow; });
        l.LoadDisplayColumns();
        l.Run();
        const auto rows = l.Fetch(0, qv::reservations::ApptHistLogic::kPageSize);
        for (const auto& r : rows)
            for (int c = 0; c < qv::reservations::ApptHistLogic::kColumnCount; ++c) benchmark::DoNotOptimize(l.Cell(r, c));
        benchmark::DoNotOptimize(l.Total());
    }
}
QV_FIGURE(BM_HistoryOpenWithoutCriteria, "booking history opening, 110,000 bookings", qvbench::NoTarget());

void BM_HistoryMonthCriteria(benchmark::State& st)
{
    Lend lend;
    for (auto _ : st) {
        qv::reservations::ApptHistLogic l([] { return kNow; });
        l.criteria.reservedFrom = QDate(2024, 6, 1);
        l.criteria.reservedTo = QDate(2024, 6, 30);
        l.Run();
        const auto rows = l.Fetch(0, qv::reservations::ApptHistLogic::kPageSize);
        for (const auto& r : rows)
            for (int c = 0; c < qv::reservations::ApptHistLogic::kColumnCount; ++c) benchmark::DoNotOptimize(l.Cell(r, c));
    }
}
QV_FIGURE(BM_HistoryMonthCriteria, "booking history, one month", qvbench::NoTarget());

// A heading sort re-queries: the first page in the new order.
void BM_HistorySortByCustomer(benchmark::State& st)
{
    Lend lend;
    qv::reservations::ApptHistLogic l([] { return kNow; });
    l.Run();
    l.SortBy(qv::reservations::ApptHistLogic::kColCustName);
    for (auto _ : st) benchmark::DoNotOptimize(l.Fetch(0, qv::reservations::ApptHistLogic::kPageSize));
}
QV_FIGURE(BM_HistorySortByCustomer, "booking history sorted by customer", qvbench::NoTarget());

// The booking form opening a member's booking: the booking, the member and the counts.
void BM_OpenMemberBookingWithCounts(benchmark::State& st)
{
    Lend lend;
    long id = 4;
    for (auto _ : st) {
        const auto b = qv::reservations::ReadBooking(id, 0, false);
        if (b) {
            benchmark::DoNotOptimize(qv::reservations::ReadCustomer(b->guestId, true));
            benchmark::DoNotOptimize(qv::reservations::ReadBookingCounts(b->guestId, true));
            benchmark::DoNotOptimize(qv::reservations::FindSpecialDate(b->guestId, b->calendarDate));
        }
        id = id % 100000 + 8; // members' bookings only
    }
}
QV_FIGURE(BM_OpenMemberBookingWithCounts, "booking form: a member's booking with counts", qvbench::NoTarget());

} // namespace
