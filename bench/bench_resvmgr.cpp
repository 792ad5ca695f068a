// The reservation manager's refresh on the busy year of the demo restaurant (qvdbgen): the
// query and the row model of one day, and of every booking from today on. One day is to take
// no more than 20 ms, from today on no more than 100 ms.
#include "BenchTable.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Schema.h"
#include "reservations/ManageReserveLogic.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace qvbench {

QString BusyYearPath();

namespace {

struct Manager {
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> lang;
    QDate today = QDate::currentDate();
    Manager()
    {
        conn = qv::OpenDatabase(BusyYearPath());
        lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*lang, QStringLiteral(QV_DB_SOURCE_DIR));
    }
};

Manager& M()
{
    static Manager m;
    return m;
}

// The list as the screen fills it: the query, then every cell and mark of every row.
void Refresh(benchmark::State& st, bool oneDay)
{
    Lend lend(M().conn);
    auto& s = qv::g();
    std::swap(s.gLangConn, M().lang);
    s.gDateFormat = QStringLiteral("yyyy/mm/dd");
    bas_common::LoadLangCaptions();
    const QDateTime now(M().today, QTime(12, 0));
    qv::reservations::ManageReserveLogic l([now] { return now; });
    l.filter.fromDate = M().today;
    l.filter.oneDayOnly = oneDay;
    l.LoadDispCols();
    size_t rows = 0;
    for (auto _ : st) {
        if (!l.Refresh()) {
            st.SkipWithError("the list's query failed");
            break;
        }
        rows = l.Rows().size();
        for (const auto& r : l.Rows()) {
            for (int c = 0; c < qv::reservations::ManageReserveLogic::kColumnCount; ++c) benchmark::DoNotOptimize(l.Cell(r, c));
            benchmark::DoNotOptimize(l.Marks(r));
        }
    }
    st.counters["rows"] = static_cast<double>(rows);
    std::swap(s.gLangConn, M().lang);
}

void BM_ManagerOneDay(benchmark::State& st) { Refresh(st, true); }
QV_FIGURE(BM_ManagerOneDay, "reservation manager, one day", qvbench::AtMost(20));

void BM_ManagerFromToday(benchmark::State& st) { Refresh(st, false); }
QV_FIGURE(BM_ManagerFromToday, "reservation manager, from today on", qvbench::AtMost(100));

} // namespace
} // namespace qvbench
