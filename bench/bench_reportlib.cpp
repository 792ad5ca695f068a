// Figures of the report library: the page engine laying out 100,000 report lines of six values
// into recorded pages (no screen), read forward from the database; and one recorded page
// rendered at screen resolution, as the preview shows it.
#include "BenchTable.h"
#include "core/Schema.h"
#include "core/SqliteConnection.h"
#include "core/VbFunctions.h"
#include "printing/PaintSurfaces.h"
#include "reportlib/clsMultiPgPreview.h"

#include <QTemporaryDir>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    Fixture()
    {
        conn = qv::OpenDatabase(dir.path() + QStringLiteral("/report.mdb"), qv::OpenMode::Create);
        conn->ExecuteScript(QStringLiteral(
            "CREATE TABLE tstLines (id INTEGER PRIMARY KEY, c1 TEXT, c2 INTEGER, c3 REAL, c4 TEXT, c5 INTEGER, c6 REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
            " INSERT INTO tstLines SELECT i,'item '||i,i%9,i*1.25,'2026-12-13',i%7,i/3.0 FROM n;"));
    }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

std::unique_ptr<qv::reportlib::clsMultiPgPreview> RunLines(int rows)
{
    auto e = std::make_unique<qv::reportlib::clsMultiPgPreview>(std::make_shared<qv::printing::NoPrintDevices>());
    e->SetSendToPrinter(false);
    e->pStartDoc();
    e->SetFontSize(10);
    e->pReportHeader(QStringLiteral("Golden Dragon"), QStringLiteral("Lines"), QStringLiteral("range"),
                     QStringLiteral("Item        Qty    Price  Date        Day   Share"), 0.5);
    // Amounts are laid out as the reports lay them out: as currency, in their number pattern.
    const qv::vb::NumberFormat amounts(QStringLiteral("#,##0.00"));
    // Read as the report library reads a report's list: ahead of the lines being laid out.
    qv::QueryForwardAhead(*F().conn, QStringLiteral("SELECT c1,c2,c3,c4,c5,c6 FROM tstLines WHERE id <= ?"), {rows},
                          [&](const QStringList&, const std::vector<qv::Value>& r) {
                              e->pReportline(r[0].toString(), 0.5, 12);
                              e->pReportline(r[1].toString(), 1.6, 4, true, 1);
                              e->pReportline(amounts.Format(r[2].toCurrency()), 2.0, 9, true, 1);
                              e->pReportline(r[3].toString(), 3.0, 10);
                              e->pReportline(r[4].toString(), 4.0, 3, true, 1);
                              e->pReportline(amounts.Format(r[5].toCurrency()), 4.5, 9, false, 1);
                              return true;
                          });
    e->pEndOfReport();
    e->pFooter();
    e->pEndDoc();
    return e;
}

void BM_ReportEngine100k(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(RunLines(100000)->PageCount());
}
QV_FIGURE(BM_ReportEngine100k, "report page engine, 100,000 lines", qvbench::RatioOf(1, "data layer: 100,000 rows read"));

void BM_ReportPreviewPage(benchmark::State& st)
{
    static auto engine = RunLines(200);
    for (auto _ : st) benchmark::DoNotOptimize(qv::printing::RenderRecordedPage(*engine->Pages(), 1).width());
}
QV_FIGURE(BM_ReportPreviewPage, "report preview page", qvbench::AtMost(30));

} // namespace
