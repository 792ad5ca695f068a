// Figures of the statistics graphs on the busy year: the slowest statement of the sales
// statistics (kinds 0 to 11) over the year, limited by the first entry of its criterion list
// where it asks for one; and the viewer's display of a 400-row result (chart and grid) on the
// offscreen platform.
#include "BenchTable.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "graphs/GraphLogic.h"
#include "graphs/ui/frmGraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace qvbench {

namespace {

using namespace qv::graphs;

struct Graphs {
    std::unique_ptr<qv::IConnection> conn;
    bool ready = false;
};

Graphs& G()
{
    static Graphs g;
    if (g.ready) return g;
    g.ready = true;
    g.conn = qv::OpenDatabase(BusyYearPath());
    // A result of 400 rows of today for the display figure: a name and two amounts.
    g.conn->ExecuteScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS bench_graph400 (Name TEXT, Amount REAL, Tips REAL, CheckDate TEXT);"
        "DELETE FROM bench_graph400;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400)"
        " INSERT INTO bench_graph400 SELECT 'Item '||i, 10+i%37*1.5, i%11*0.5, '%1 00:00:00' FROM n;")
                              .arg(BusyYearToday().toString(Qt::ISODate)));
    return g;
}

// The statement of a kind over the busy year's last 365 days, with the first entry of its
// criterion list.
Statement YearStatement(int kind, bool* ok)
{
    const std::optional<StatGraph> graph = MakeStatGraph(kind);
    *ok = graph.has_value();
    if (!graph) return {};
    ConditionInput in;
    in.from = BusyYearToday().addDays(-364);
    in.to = BusyYearToday();
    in.criteriaType = graph->criteriaType;
    if (graph->criteriaType != kNoCriterion) {
        const CriterionList list = LoadCriterionList(graph->criteriaType);
        if (list.entries.empty()) {
            *ok = false;
            return {};
        }
        in.criterionValue = list.entries.front().value;
    }
    return ExpandStatement(graph->templ, graph->values, BuildCondition(in));
}

// Each iteration runs the twelve statements; its time is the slowest one's.
void BM_GraphQueryYear(benchmark::State& st)
{
    Lend lend(G().conn);
    std::vector<Statement> statements;
    for (int kind = 0; kind <= 11; ++kind) {
        bool ok = false;
        statements.push_back(YearStatement(kind, &ok));
        if (!ok) return st.SkipWithError(("no statement or criterion for kind " + std::to_string(kind)).c_str());
    }
    std::vector<double> slowest(statements.size(), 0);
    for (auto _ : st) {
        double worst = 0;
        for (size_t k = 0; k < statements.size(); ++k) {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(qv::g().gConn->Query(statements[k].sql, statements[k].values).RecordCount());
            const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
            slowest[k] = std::max(slowest[k], s);
            worst = std::max(worst, s);
        }
        st.SetIterationTime(worst);
    }
    const auto worstKind = std::max_element(slowest.begin(), slowest.end()) - slowest.begin();
    st.counters["kind"] = static_cast<double>(worstKind);
    // Each kind's slowest run in milliseconds, so a change to one statement shows on its own.
    for (size_t k = 0; k < slowest.size(); ++k) st.counters["k" + std::to_string(k) + "_ms"] = slowest[k] * 1000;
    // Named once, after the first repetition.
    static bool named = false;
    if (!named)
        Note("BM_GraphQueryYear", "slowest: kind " + std::to_string(worstKind) + ", " +
                                      std::to_string(static_cast<int>(slowest[static_cast<size_t>(worstKind)] * 1000)) + " ms");
    named = true;
}
BENCHMARK(BM_GraphQueryYear)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
[[maybe_unused]] const int kGraphQuery =
    Register("BM_GraphQueryYear", "graph query, year (slowest of kinds 0-11)", AtMost(500));

void BM_GraphDisplay(benchmark::State& st)
{
    Lend lend(G().conn);
    StatGraph graph;
    graph.templ = QStringLiteral("SELECT Name, Amount, Tips FROM bench_graph400&s1 ORDER BY Name");
    graph.headings = QStringList{QStringLiteral("Item"), QStringLiteral("Amount"), QStringLiteral("Tips")};
    graph.gridColWidth = QStringLiteral("50,25,25");
    graphs_ui::frmGraph form;
    form.SetStatistic(graph);
    form.SetTitleText(QStringLiteral("400 rows"));
    form.show(); // shows the first display, from today
    QApplication::processEvents();
    for (auto _ : st) {
        form.DisplayGraph();
        QApplication::processEvents(); // the chart and the grid painted
    }
    st.counters["rows"] = static_cast<double>(form.Grid().rows.size());
    if (form.Grid().rows.size() != 400 || !form.ChartShown()) st.SkipWithError("the 400 rows were not shown");
    form.hide();
}
QV_FIGURE(BM_GraphDisplay, "graph display: chart and grid, 400 rows", AtMost(150));

} // namespace

} // namespace qvbench
