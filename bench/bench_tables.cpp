// Figures of the table dialogs on the busy year: 200 tables on three venues, 110,000 bookings
// and 150,000 checks over a year, 20,000 guests, today's parties at forty tables and the
// bookings still to come.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "rules/TableStatus.h"
#include "tables/ViewTableInfoLogic.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The busy year on a connection of this file's own, at dinner today, and the tables with an
// open check.
struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
    QDateTime now = QDateTime(qvbench::BusyYearToday(), QTime(19, 30));
    std::vector<std::pair<long, long>> occupied; // table, venue
    Fixture()
    {
        const qv::Recordset rs = conn->Query(
            QStringLiteral("SELECT DISTINCT l.table_id, t.VenueId FROM P_Check c JOIN P_ResTableCheck l ON l.CheckId=c.id"
                           " JOIN P_Tables t ON t.id=l.table_id WHERE c.CheckStatus='O' ORDER BY 1"));
        for (const auto& r : rs.Rows()) occupied.emplace_back(static_cast<long>(r[0].toInt()), static_cast<long>(r[1].toInt()));
    }
};

// The busy-year day the figures are taken on.
class Lend : public qvbench::LendConnection {
public:
    explicit Lend(Fixture& f) : LendConnection(f.conn, &f.lang)
    {
        qv::g().gCurrentTime = f.now;
        qv::clock::SetOverride(f.now);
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
    const auto& tables = F().occupied;
    if (tables.empty()) return st.SkipWithError("no table with an open check");
    size_t k = 0;
    for (auto _ : st) {
        const auto& t = tables[k++ % tables.size()];
        qv::tables::ViewTableInfoLogic info;
        info.VenueID = t.second;
        info.TableId = t.first;
        info.CalendarDate = F().now.date();
        info.ServiceItemId = 2;
        info.Load();
        benchmark::DoNotOptimize(info.GetPanel().customerName);
    }
}
void BM_ViewTableInfoBookings(benchmark::State& st) { ViewTableInfo(st, 2); }
void BM_ViewTableInfoChecks(benchmark::State& st) { ViewTableInfo(st, 0); }
QV_FIGURE(BM_ViewTableInfoBookings, "table information, bookings system", qvbench::AtMost(20));
QV_FIGURE(BM_ViewTableInfoChecks, "table information, dine-in system", qvbench::AtMost(20));

// The tables the target picker of the change of table leaves out.
void BM_ChangeTableTargetExclusions(benchmark::State& st)
{
    Lend lend(F());
    for (auto _ : st) benchmark::DoNotOptimize(qv::rules::GetUnavailTableList(2, F().now.date()));
}
QV_FIGURE(BM_ChangeTableTargetExclusions, "change of table: tables left out", qvbench::AtMost(10));

} // namespace
