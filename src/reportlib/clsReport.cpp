#include "reportlib/clsReport.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "reportlib/ShowReportLogic.h"
#include "printing/PaintSurfaces.h"

#include <QGuiApplication>
#include <QThread>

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

namespace {

// The text of a preview measured on one surface for every run of the program, so the fonts and
// the texts every run prints again (titles, dates, column headings, common values) are looked up
// and shaped once, not once per report. Measuring does not depend on the page: each run keeps
// its own page size.
class SharedMeasure : public printing::PrintSurface {
public:
    SharedMeasure(const printing::PrintSurface& metrics, double width, double height)
        : metrics_(metrics), width_(width), height_(height)
    {
    }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    double TextWidth(const printing::PrintFont& font, const QString& text) const override
    {
        return metrics_.TextWidth(font, text);
    }
    double LineHeight(const printing::PrintFont& font) const override { return metrics_.LineHeight(font); }
    void DrawText(const printing::PrintFont&, double, double, const QString&) override {}
    bool DrawPicture(const QImage& picture, double, double, double, double) override { return !picture.isNull(); }
    void NewPage() override {}
    void End() override {}
    void Abort() override {}

private:
    const printing::PrintSurface& metrics_;
    double width_, height_;
};

// The program's measuring surface, on the thread of a graphical application only (its fonts
// belong to that thread); null elsewhere, and the run then measures on a surface of its own. It goes with
// the application, before the font system it holds on to.
const printing::PrintSurface* ProgramMeasure()
{
    static std::unique_ptr<printing::MeasureSurface> measure;
    const QGuiApplication* app = qGuiApp;
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    if (!measure) {
        measure = std::make_unique<printing::MeasureSurface>(0, 0);
        qAddPostRoutine([] { measure.reset(); });
    }
    return measure.get();
}

} // namespace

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
        if (ReportPreviewMetrics())
            engine.SetPreviewMetrics(ReportPreviewMetrics());
        else if (const printing::PrintSurface* measure = ProgramMeasure())
            engine.SetPreviewMetrics(
                [measure](double w, double h) { return std::make_unique<SharedMeasure>(*measure, w, h); });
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
