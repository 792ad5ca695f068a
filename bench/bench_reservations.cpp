// Figures of the booking history and the booking form on the busy year: 110,000 bookings over
// 365 days, 12,000 members and 8,000 non-members, three meal periods, 200 tables.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "reservations/ApptHistLogic.h"
#include "reservations/BookingRead.h"
#include "reservations/CustomerPanel.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The busy year on a connection of this file's own, and its members' bookings.
struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
    QDateTime now = QDateTime(qvbench::BusyYearToday(), QTime(12, 0));
    std::vector<long> memberBookings;
    Fixture()
    {
        const qv::Recordset rs = conn->Query(
            QStringLiteral("SELECT booking_id FROM P_Reservation WHERE cust_id IS NOT NULL ORDER BY booking_id LIMIT 1000"));
        for (const auto& r : rs.Rows()) memberBookings.push_back(static_cast<long>(r[0].toInt()));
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
        s.gCurrentTime = F().now;
        qv::clock::SetOverride(F().now);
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
        qv::reservations::ApptHistLogic l([] { return F().now; });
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
        qv::reservations::ApptHistLogic l([] { return F().now; });
        const QDate month = F().now.date().addMonths(-6);
        const QDate first(month.year(), month.month(), 1);
        l.criteria.reservedFrom = first;
        l.criteria.reservedTo = first.addMonths(1).addDays(-1);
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
    qv::reservations::ApptHistLogic l([] { return F().now; });
    l.Run();
    l.SortBy(qv::reservations::ApptHistLogic::kColCustName);
    for (auto _ : st) benchmark::DoNotOptimize(l.Fetch(0, qv::reservations::ApptHistLogic::kPageSize));
}
QV_FIGURE(BM_HistorySortByCustomer, "booking history sorted by customer", qvbench::NoTarget());

// The booking form opening a member's booking: the booking, the member and the counts.
void BM_OpenMemberBookingWithCounts(benchmark::State& st)
{
    Lend lend;
    const std::vector<long>& ids = F().memberBookings;
    if (ids.empty()) return st.SkipWithError("no member's booking");
    size_t k = 0;
    for (auto _ : st) {
        const auto b = qv::reservations::ReadBooking(ids[k++ % ids.size()], 0, false);
        if (b) {
            benchmark::DoNotOptimize(qv::reservations::ReadCustomer(b->guestId, true));
            benchmark::DoNotOptimize(qv::reservations::ReadBookingCounts(b->guestId, true));
            benchmark::DoNotOptimize(qv::reservations::FindSpecialDate(b->guestId, b->calendarDate));
        }
    }
}
QV_FIGURE(BM_OpenMemberBookingWithCounts, "booking form: a member's booking with counts", qvbench::NoTarget());

} // namespace
