// Figures of the sales reports on the busy year. For each report:
//   "<name> report, year"    a run over a year-long range: its statements, every page laid
//                            out and recorded, the first page drawn offscreen as the preview
//                            shows it (no window);
//   "<name> rows, year"      what the run must read at least: the rows of the lists it reads,
//                            over the same range, stepped once through the data layer's cursor;
//   "<name> report, one day" the run over one full business day.
// A report that asks for one date takes a year-long range on the same column; one that asks for
// months takes a year of months, and one day as a range of business days.
#include "BenchTable.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/VbFunctions.h"
#include "printing/PageRecorder.h"
#include "printing/PrintOutput.h"
#include "reportlib/ReportCriteria.h"
#include "reportlib/RptContext.h"
#include "reportlib/clsMultiPgPreview.h"
#include "reportlib/clsReport.h"
#include "reports/RegisterReports.h"

#include <QDateTime>

namespace qvbench {

namespace {

using namespace qv::reportlib;

struct Reports {
    std::unique_ptr<qv::IConnection> conn;
    QDate today;
    bool ready = false;
};

Reports& R()
{
    static Reports r;
    if (r.ready) return r;
    r.ready = true;
    r.conn = qv::OpenDatabase(BusyYearPath());
    r.today = BusyYearToday();
    qv::reports::RegisterReports();
    return r;
}

struct MeasuredReport {
    const char* name;
    int number;
    std::vector<const char*> lists; // the lists the report reads
};

qv::Value DayStart(const QDate& d) { return qv::vb::ToDbText(QDateTime(d, QTime(0, 0), Qt::UTC)); }

// The filter of the days from..to on the column the report's range filters.
ReportFilter Days(int number, const QDate& from, const QDate& to)
{
    QString column = DateColumnOf(number);
    if (CriteriaKindOf(number) == CriteriaKind::SingleDate && number == 0) column = QStringLiteral("CloseCheckTime");
    if (CriteriaKindOf(number) == CriteriaKind::DateRange) {
        CriteriaInput in;
        in.fromDate = from;
        in.toDate = to;
        return BuildCriteria(number, CriteriaKind::DateRange, in).filter;
    }
    if (CriteriaKindOf(number) == CriteriaKind::MonthRange && from != to) {
        CriteriaInput in;
        in.fromMonth = from.toString(QStringLiteral("yyyyMM"));
        in.toMonth = to.toString(QStringLiteral("yyyyMM"));
        return BuildCriteria(number, CriteriaKind::MonthRange, in).filter;
    }
    ReportFilter f;
    f.Add(column + QStringLiteral(" >= ?"), {DayStart(from)});
    f.Add(column + QStringLiteral(" < ?"), {DayStart(to.addDays(1))});
    return f;
}

ReportFilter Year(int number) { return Days(number, R().today.addDays(-364), R().today); }
// Yesterday: a business day from its opening to its close.
ReportFilter OneDay(int number) { return Days(number, R().today.addDays(-1), R().today.addDays(-1)); }

// One run as the picker starts it: the preview pass, its first page drawn.
void RunReport(benchmark::State& st, int number, const ReportFilter& filter)
{
    Lend lend(R().conn);
    RptSettings s;
    s.CompanyName = QStringLiteral("Golden Dragon");
    s.SuperUser = true;
    s.SysDBName = BusyYearPath(); // the run reads no system table: the main file stands in
    int pages = 0;
    auto preview = hooks().ShowPreview.InstallScoped([&](clsMultiPgPreview& e) {
        pages = e.Pages()->PageCount();
        if (pages > 0) benchmark::DoNotOptimize(qv::printing::RenderRecordedPage(*e.Pages(), 0).width());
    });
    RptContext ctx(s, std::make_shared<qv::printing::NoPrintDevices>());
    if (!ctx.Open() || !RunOneReport(ctx, number, QStringLiteral("Report"), filter, QString(), false) || pages < 1)
        st.SkipWithError("the report did not run: see resterr.log");
    st.counters["pages"] = pages;
}

void ReadRows(benchmark::State& st, const MeasuredReport& entry, const ReportFilter& filter)
{
    long long rows = 0;
    for (const char* list : entry.lists)
        qv::QueryForward(*R().conn, QStringLiteral("SELECT * FROM %1%2").arg(QString::fromLatin1(list), filter.Where()),
                         filter.values, [&](const QStringList&, const std::vector<qv::Value>& r) {
                             benchmark::DoNotOptimize(r.data());
                             ++rows;
                             return true;
                         });
    st.counters["rows"] = static_cast<double>(rows);
}

const MeasuredReport kMeasuredReports[] = {
    {"cashier", 0, {"qrptCashierReport"}},
    {"check discount", 1, {"qrptCheckDiscount"}},
    {"item history analysis", 2, {"qrptHistoryOnItemAnalysis"}},
    {"credit card", 3, {"qrptCreditCard"}},
    {"daily sales", 4, {"qrptDailySales1", "qrptDailySales2", "qrptDailySales3"}},
    {"detail item", 5, {"qrptDetailItem"}},
    {"discount and void", 6, {"qrptDiscountVoid"}},
    {"item discount", 7, {"qrptItemDiscount"}},
    {"item sales analysis", 8, {"qrptItemSales"}},
    {"payment history", 9, {"qrptPaymentHistory"}},
    {"daily check", 18, {"qrptDailyCheck"}},
    {"hourly sales breakdown", 20, {"qrpthoursalesbreakdown"}},
    {"void check", 14, {"qrptVoidCheck"}},
    {"void item", 15, {"qrptVoidItem"}},
    {"void payment", 16, {"qrptVoidPayment"}},
    {"periodic sales", 11, {"qrptPeriodicSalesBreakdown"}},
    {"sales history", 12, {"qrptSalesHistory"}},
    {"surcharge history", 13, {"qrptSurchargeHistory"}},
    {"pay type", 17, {"qrptCheckListingByPayType"}},
    {"server performance", 29, {"qrptServerPerformance"}},
    {"pay-out", 32, {"qrptPayOut"}},
};

// Three figures per report, registered with the table's labels and targets.
int RegisterAll()
{
    for (const MeasuredReport& entry : kMeasuredReports) {
        const std::string name = entry.name;
        const std::string rows = name + " rows, year", year = name + " report, year", day = name + " report, one day";
        const std::string fn = "BM_Report" + std::to_string(entry.number);
        const MeasuredReport* ep = &entry;
        benchmark::RegisterBenchmark((fn + "Rows").c_str(), [ep](benchmark::State& st) {
            const ReportFilter f = Year(ep->number);
            for (auto _ : st) ReadRows(st, *ep, f);
        })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((fn + "Year").c_str(), [ep](benchmark::State& st) {
            const ReportFilter f = Year(ep->number);
            for (auto _ : st) RunReport(st, ep->number, f);
        })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((fn + "Day").c_str(), [ep](benchmark::State& st) {
            const ReportFilter f = OneDay(ep->number);
            for (auto _ : st) RunReport(st, ep->number, f);
        })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
        Register((fn + "Rows").c_str(), rows.c_str(), NoTarget());
        Register((fn + "Year").c_str(), year.c_str(), RatioOf(2, rows));
        Register((fn + "Day").c_str(), day.c_str(), AtMost(50));
    }
    return 0;
}
[[maybe_unused]] const int kRegistered = RegisterAll();

} // namespace

} // namespace qvbench
