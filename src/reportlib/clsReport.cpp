#include "reportlib/clsReport.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "reportlib/ShowReportLogic.h"

namespace qv::reportlib {

bool IsReportNumber(int number) { return number >= 0 && number <= 39 && number != 10 && number != 19; }

std::map<int, ReportCreator>& ReportCreators()
{
    static std::map<int, ReportCreator> creators;
    return creators;
}

std::unique_ptr<IReport> CreateReportObject(int number)
{
    if (!IsReportNumber(number)) return nullptr;
    const auto it = ReportCreators().find(number);
    if (it == ReportCreators().end() || !it->second) return nullptr;
    return it->second();
}

// ---- frame ----

void ReportFrame::PrintReport(RptContext& ctx)
{
    clsMultiPgPreview& e = *ctx.gRptPreview;
    const Layout layout = GetLayout();
    const ReportFilter filter = Criteria();
    e.SetOrientation(layout.orientation);
    // The query is the report's own list; the filter's values are bound.
    const QString sql = QStringLiteral("SELECT * FROM ") + layout.query + filter.Where();
    for (;;) {
        e.pStartDoc();
        e.SetFontName(QStringLiteral("Courier New"));
        e.SetHeadFontSize(layout.headFontSize);
        e.pReportHeader(ctx.Settings().CompanyName, ReportName(), Range(), layout.headline, layout.leftMargin);
        e.SetFontSize(layout.bodyFontSize);
        BeginPass();
        QString error;
        const bool ok = ctx.OpenRptRecordset(
            sql, filter.values,
            [&](const QStringList& names, const std::vector<Value>& row) {
                PrintRow(e, names, row);
                return true;
            },
            &error);
        if (!ok) throw ReportError(error);
        EndRows(e);
        e.pReportLF();
        e.pEndOfReport();
        e.pFooter();
        e.pEndDoc(1);
        // The preview asks for the whole report on the printer by setting SendToPrinter.
        if (!e.SendToPrinter()) break;
    }
}

// ---- hooks ----

ReportHooks::ReportHooks() : ShowPicker([](RptContext&) { NotAvailable(); }) {}

ReportHooks& hooks()
{
    static ReportHooks h;
    return h;
}

std::shared_ptr<printing::PrintDevices>& ReportPrintDevices()
{
    static std::shared_ptr<printing::PrintDevices> devices;
    return devices;
}

clsMultiPgPreview::PreviewMetrics& ReportPreviewMetrics()
{
    static clsMultiPgPreview::PreviewMetrics metrics;
    return metrics;
}

// ---- running ----

bool RunOneReport(RptContext& ctx, int number, const QString& title, const ReportFilter& filter, const QString& range,
                  bool toPrinter)
{
    std::unique_ptr<IReport> report = CreateReportObject(number);
    if (!report) {
        NotAvailable();
        return false;
    }
    const bool opened = !ctx.IsOpen();
    if (opened && !ctx.Open()) return false;
    bool ok = false;
    QString failure;
    {
        clsMultiPgPreview engine(ctx.Devices(), ctx.Settings().PrinterDevice);
        engine.SetSendToPrinter(toPrinter);
        if (ReportPreviewMetrics()) engine.SetPreviewMetrics(ReportPreviewMetrics());
        engine.SetPreviewWindow([](clsMultiPgPreview& en) { hooks().ShowPreview(en); });
        ctx.gRptPreview = &engine;
        report->SetReportName(title);
        report->SetCriteria(filter);
        report->SetRange(range);
        try {
            report->PrintReport(ctx);
            ok = true;
        } catch (const printing::PrintError& e) {
            failure = e.message();
        } catch (const ReportError& e) {
            failure = bas_common::FillPercentMarks(bas_common::GetLangText(50020), {e.message()});
        } catch (const DbError& e) {
            failure = bas_common::FillPercentMarks(bas_common::GetLangText(50020), {e.message()});
        }
        engine.Abandon();
        ctx.gRptPreview = nullptr;
        // The engine goes here, and with it the folder of its pages.
    }
    report.reset();
    if (opened) ctx.Close();
    // Told once, after everything of the run is released.
    if (!ok) ui().ShowMsg(failure, vbExclamation, QString(), 0);
    return ok;
}

void clsReport::ShowReport()
{
    RptContext ctx(s_, ReportPrintDevices());
    if (s_.SQLSvrDB) {
        NotAvailable();
        return;
    }
    hooks().ShowPicker(ctx);
}

bool clsReport::PrintReport(int ReportName, const ReportFilter& criteria, const QString& range)
{
    if (s_.SQLSvrDB) {
        NotAvailable();
        return false;
    }
    if (!CreateReportObject(ReportName)) {
        NotAvailable();
        return false;
    }
    RptContext ctx(s_, ReportPrintDevices());
    if (!ctx.Open()) return false;
    ShowReportLogic rights(ctx);
    if (!rights.MayRun(ReportName)) {
        ctx.Close();
        ui().ShowMsg(bas_common::GetLangText(50023), vbExclamation, QString(), 0);
        return false;
    }
    const QString title = ctx.GetReportName(ReportName);
    const bool ok = RunOneReport(ctx, ReportName, title, criteria, range, false);
    ctx.Close();
    return ok;
}

} // namespace qv::reportlib
