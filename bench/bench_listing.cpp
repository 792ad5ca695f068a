// The listing reports on the busy year of the demo restaurant (qvdbgen), laid out into recorded
// pages without a window: the top customers and the waiting analysis of the year against the
// rows they read, the menu list against its buttons, and the reservation list of one day.
#include "BenchTable.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Schema.h"
#include "printing/PrintOutput.h"
#include "reportlib/clsReport.h"
#include "reports/RegisterReports.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace qvbench {

QString BusyYearPath();
QDate BusyYearToday();

namespace {

struct Listing {
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> sys;
    Listing()
    {
        conn = qv::OpenDatabase(BusyYearPath());
        sys = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*sys, QStringLiteral(QV_DB_SOURCE_DIR), qv::enReservation);
        qv::reports::RegisterReports();
    }
};

Listing& L()
{
    static Listing l;
    return l;
}

QString Day(const QDate& d) { return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); }

// The filter of a date column from `days` before the busy year's today to its end.
qv::reportlib::ReportFilter Since(const QString& column, int days)
{
    qv::reportlib::ReportFilter f;
    f.Add(column + QStringLiteral(" >= ?"), {Day(BusyYearToday().addDays(-days))});
    f.Add(column + QStringLiteral(" < ?"), {Day(BusyYearToday().addDays(1))});
    return f;
}

// One preview pass of a report into recorded pages; no preview window is installed.
void RunReport(benchmark::State& st, int number, const qv::reportlib::ReportFilter& filter)
{
    Lend lend(L().conn);
    auto& s = qv::g();
    std::swap(s.gSysConn, L().sys);
    qv::reportlib::ReportPrintDevices() = std::make_shared<qv::printing::NoPrintDevices>();
    qv::reportlib::RptSettings settings;
    settings.CompanyName = QStringLiteral("Golden Dragon");
    settings.SuperUser = true;
    for (auto _ : st) {
        qv::reportlib::RptContext ctx(settings, qv::reportlib::ReportPrintDevices());
        if (!ctx.Open() || !qv::reportlib::RunOneReport(ctx, number, QStringLiteral("Bench"), filter, QString(), false)) {
            st.SkipWithError("the report did not run");
            break;
        }
    }
    std::swap(s.gSysConn, L().sys);
}

// Reads every row of a statement, as a report's reading costs without its pages.
void ReadRows(benchmark::State& st, const QString& sql, const qv::Params& params)
{
    size_t rows = 0;
    for (auto _ : st) {
        rows = 0;
        qv::QueryForward(*L().conn, sql, params, [&](const QStringList&, const std::vector<qv::Value>&) {
            ++rows;
            return true;
        });
    }
    st.counters["rows"] = static_cast<double>(rows);
}

void BM_TopCustomerRows(benchmark::State& st)
{
    const auto f = Since(QStringLiteral("CheckDate"), 365);
    ReadRows(st, QStringLiteral("SELECT cust_id, TotalPrice FROM qrptTopNCustomer") + f.Where(), f.values);
}
QV_FIGURE(BM_TopCustomerRows, "top customer rows, year", NoTarget());

void BM_TopCustomerReport(benchmark::State& st) { RunReport(st, 30, Since(QStringLiteral("CheckDate"), 365)); }
QV_FIGURE(BM_TopCustomerReport, "top customer report, year", RatioOf(2, "top customer rows, year"));

void BM_WaitingTicketRows(benchmark::State& st)
{
    const auto f = Since(QStringLiteral("RecCreationDate"), 365);
    ReadRows(st, QStringLiteral("SELECT RecCreationDate, MealPeriodDesc, QueueName, IsAssigned FROM qrptWaitingList") + f.Where(),
             f.values);
}
QV_FIGURE(BM_WaitingTicketRows, "waiting ticket rows, year", NoTarget());

void BM_WaitingAnalysisReport(benchmark::State& st) { RunReport(st, 31, Since(QStringLiteral("RecCreationDate"), 365)); }
QV_FIGURE(BM_WaitingAnalysisReport, "waiting analysis report, year", RatioOf(2, "waiting ticket rows, year"));

void BM_MenuButtonRows(benchmark::State& st) { ReadRows(st, QStringLiteral("SELECT * FROM qryItemMenu"), {}); }
QV_FIGURE(BM_MenuButtonRows, "menu button rows", NoTarget());

void BM_MenuListReport(benchmark::State& st) { RunReport(st, 22, qv::reportlib::ReportFilter()); }
QV_FIGURE(BM_MenuListReport, "menu list report", RatioOf(3, "menu button rows"));

void BM_ReservationListDay(benchmark::State& st)
{
    qv::reportlib::ReportFilter f;
    f.Add(QStringLiteral("Calendar_date = ?"), {Day(BusyYearToday())});
    RunReport(st, 33, f);
}
QV_FIGURE(BM_ReservationListDay, "reservation list report, day", AtMost(50));

} // namespace
} // namespace qvbench
