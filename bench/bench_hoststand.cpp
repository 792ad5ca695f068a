// The host stand's refresh and no-show sweep on the busy year: 110,000 bookings, today's
// dinner in progress with its bookings, waiting parties and 40 open checks on 200 tables. The
// refresh (its queries and the row model) is to take no more than 20 ms.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "hoststand/GreetingLogic.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

// Today of the busy year, during dinner.
QDateTime Now() { return QDateTime(qvbench::BusyYearToday(), QTime(19, 30)); }

// The busy year on a connection of this file's own.
struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
    QDateTime now = Now();
};

class Lend : public qvbench::LendConnection {
public:
    explicit Lend(Fixture& f) : LendConnection(f.conn, &f.lang)
    {
        auto& s = qv::g();
        s.gCurrentPeriodId = 2;
        s.gSystemType = qv::enDineIn;
        s.gCurrentTime = f.now;
        qv::clock::SetOverride(f.now);
    }
    ~Lend() { qv::clock::SetOverride(std::nullopt); }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// The timer's refresh of today, all venues, every table shown: the queries and the row
// model, as the screen runs it every RESLIST_REF_SEC seconds.
void BM_HostStandRefreshBusyDay(benchmark::State& st)
{
    Lend lend(F());
    qv::hoststand::GreetingLogic logic([] { return F().now; });
    logic.Open();
    logic.SetDate(F().now.date());
    logic.SetShowAllTables(true);
    size_t rows = 0;
    for (auto _ : st) {
        if (!logic.Refresh()) st.SkipWithError("the refresh failed");
        rows = logic.Rows().size();
    }
    st.counters["rows"] = static_cast<double>(rows);
}
QV_FIGURE(BM_HostStandRefreshBusyDay, "host stand refresh, busy day, all venues", qvbench::AtMost(20));

// The same for one venue.
void BM_HostStandRefreshOneVenue(benchmark::State& st)
{
    Lend lend(F());
    qv::hoststand::GreetingLogic logic([] { return F().now; });
    logic.Open();
    logic.SetVenue(1);
    for (auto _ : st)
        if (!logic.Refresh()) st.SkipWithError("the refresh failed");
}
QV_FIGURE(BM_HostStandRefreshOneVenue, "host stand refresh, one venue", qvbench::AtMost(20));

// The no-show sweep the timer runs before each refresh; after its first turn it finds the
// late bookings already marked and writes nothing more.
void BM_HostStandNoShowSweep(benchmark::State& st)
{
    Lend lend(F());
    qv::hoststand::GreetingLogic logic([] { return F().now; });
    for (auto _ : st)
        if (!logic.Sweep()) st.SkipWithError("the sweep was skipped");
}
QV_FIGURE(BM_HostStandNoShowSweep, "host stand no-show sweep", qvbench::NoTarget());

} // namespace
