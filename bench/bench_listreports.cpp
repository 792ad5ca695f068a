// Figures of the listings on the busy year: the member list as a report (every member, laid out
// into recorded pages, no screen) against reading its rows alone.
#include "BenchTable.h"
#include "core/Schema.h"
#include "core/SqliteConnection.h"
#include "reportlib/clsReport.h"
#include "reports/InventoryReports.h"

#include <QTemporaryDir>

namespace qvbench {
QString BusyYearPath();
} // namespace qvbench

namespace {

using namespace qv::reportlib;

// The language and system databases the report library opens beside the busy year's file.
struct Files {
    QTemporaryDir dir;
    QString lang, sys;
    Files()
    {
        lang = dir.path() + QStringLiteral("/qvLang.mdb");
        sys = dir.path() + QStringLiteral("/qvSys.mdb");
        auto l = qv::OpenDatabase(lang, qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*l, QStringLiteral(QV_DB_SOURCE_DIR));
        auto s = qv::OpenDatabase(sys, qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*s, QStringLiteral(QV_DB_SOURCE_DIR), qv::enReservation);
    }
};

Files& F()
{
    static Files f;
    return f;
}

RptSettings YearSettings()
{
    RptSettings s;
    s.DBName = qvbench::BusyYearPath();
    s.LangDBName = F().lang;
    s.SysDBName = F().sys;
    s.CompanyName = QStringLiteral("Golden Dragon");
    s.SuperUser = true;
    return s;
}

// Every member's row as the member list reads it.
void BM_CustomerRows(benchmark::State& st)
{
    auto conn = qv::OpenDatabase(qvbench::BusyYearPath());
    for (auto _ : st) {
        int64_t rows = 0;
        qv::QueryForward(*conn, QStringLiteral("select * from qlisCustomer order by Membership_No"), {},
                         [&](const QStringList&, const std::vector<qv::Value>& r) {
                             rows += static_cast<int64_t>(r.size());
                             return true;
                         });
        benchmark::DoNotOptimize(rows);
    }
}
QV_FIGURE(BM_CustomerRows, "customer rows", qvbench::NoTarget());

// The member list of every member into recorded pages (a preview without its window).
void BM_CustomerListReport(benchmark::State& st)
{
    ReportCreators()[23] = qv::reports::NewCustomerList;
    hooks() = ReportHooks();
    RptContext ctx(YearSettings(), std::make_shared<qv::printing::NoPrintDevices>());
    if (!ctx.Open()) {
        st.SkipWithError("the busy year's databases did not open");
        return;
    }
    for (auto _ : st) {
        if (!RunOneReport(ctx, 23, QStringLiteral("Customers"), ReportFilter(), QString(), false)) {
            st.SkipWithError("the member list did not run");
            return;
        }
    }
    ctx.Close();
}
QV_FIGURE(BM_CustomerListReport, "customer list report", qvbench::RatioOf(2, "customer rows"));

} // namespace
