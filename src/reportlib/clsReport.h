#pragma once
// The report library's one class for callers, the report contract every report class follows,
// the factory of report classes (a creator table the reports library fills) and the common
// print frame of the reports.
#include "core/Hook.h"
#include "reportlib/ReportCriteria.h"
#include "reportlib/RptContext.h"
#include "reportlib/clsMultiPgPreview.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qv::reportlib {

// A report run that could not go on: its statement failed. The message is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The contract of a report: its title, the filter of its rows and the range text, then one
// PrintReport on the engine of the context. Throws ReportError, printing::PrintError.
class IReport {
public:
    virtual ~IReport() = default;
    void SetReportName(const QString& name) { reportName_ = name; }
    void SetCriteria(const ReportFilter& criteria) { criteria_ = criteria; }
    void SetRange(const QString& range) { range_ = range; }
    const QString& ReportName() const { return reportName_; }
    const ReportFilter& Criteria() const { return criteria_; }
    const QString& Range() const { return range_; }
    virtual void PrintReport(RptContext& ctx) = 0;

private:
    QString reportName_;
    ReportFilter criteria_;
    QString range_;
};

// The report numbers: 0-39 but 10 and 19.
bool IsReportNumber(int number);

// ---- factory ----
using ReportCreator = std::function<std::unique_ptr<IReport>()>;
// The creator of each report number; the reports library fills it at start-up.
std::map<int, ReportCreator>& ReportCreators();
// A new report object of the number; null when the number has no report class (10, 19,
// outside 0-39, or a report not built).
std::unique_ptr<IReport> CreateReportObject(int number);

// ---- the common print frame ----
// A report that prints "select * from <its list> <filter>" one row at a time, with the page
// header, its rows, its totals and the end line, once as a preview and once more on the
// printer when the preview asks for the whole report.
class ReportFrame : public IReport {
public:
    void PrintReport(RptContext& ctx) override;

protected:
    struct Layout {
        QString query;    // the report's list (a view)
        QString headline; // column headings, lines joined by CR LF
        double leftMargin = -1;
        int orientation = 1;
        int headFontSize = 11;
        int bodyFontSize = 11;
    };
    virtual Layout GetLayout() const = 0;
    // Sets the accumulators of a pass to zero.
    virtual void BeginPass() {}
    virtual void PrintRow(clsMultiPgPreview& e, const QStringList& names, const std::vector<Value>& row) = 0;
    // Group and grand totals after the last row.
    virtual void EndRows(clsMultiPgPreview& e) { (void)e; }
};

// ---- hooks the forms library installs ----
struct ReportHooks {
    // The preview window of a run; not installed: no window, nothing printed again.
    Hook<void(clsMultiPgPreview& engine)> ShowPreview;
    // The report picker of a request; not installed: "not available".
    Hook<void(RptContext& ctx)> ShowPicker;
    ReportHooks();
};
ReportHooks& hooks();
// The print queues the reports print on (the forms library installs the print system's).
std::shared_ptr<printing::PrintDevices>& ReportPrintDevices();
// How previews of the runs measure their text (empty: the fonts at printer resolution).
clsMultiPgPreview::PreviewMetrics& ReportPreviewMetrics();

// Runs one report on the context's databases: preview first (printing from the preview),
// or straight to the printer. A failure (no report class: 9701; a statement; a printer) is
// told to the user once and the engine and its pages are released; false then.
bool RunOneReport(RptContext& ctx, int number, const QString& title, const ReportFilter& filter, const QString& range,
                  bool toPrinter);

// The library's class for callers: a fresh object per request, its settings put, one call.
class clsReport {
public:
    clsReport() = default;
    // A request with the session's settings (SessionSettings).
    explicit clsReport(const RptSettings& settings) : s_(settings) {}

    void SetDBName(const QString& v) { s_.DBName = v; }
    void SetLangDBName(const QString& v) { s_.LangDBName = v; }
    void SetSysDBName(const QString& v) { s_.SysDBName = v; }
    void SetCompanyName(const QString& v) { s_.CompanyName = v; }
    void SetLabelLanguage(int v) { s_.LabelLanguage = v; }
    void SetDateFormat(const QString& v) { s_.DateFormat = v; }
    void SetCurrencyFormat(const QString& v) { s_.CurrencyFormat = v; }
    void SetLoginGroupId(long v) { s_.LoginGroupId = v; }
    void SetSuperUser(bool v) { s_.SuperUser = v; }
    void SetSystemType(int v) { s_.SystemType = v; }
    void SetPrinterDevice(const QString& v) { s_.PrinterDevice = v; }
    // The databases are files of the data layer; a database server is not available.
    void SetSQLSvrDB(bool v) { s_.SQLSvrDB = v; }
    void SetDBPassword(const QString&) {} // SQLite files carry no password

    // Opens the report picker.
    void ShowReport();
    // Runs one report by number with the caller's filter. False when it did not run.
    bool PrintReport(int ReportName, const ReportFilter& criteria = ReportFilter(), const QString& range = QString());

    const RptSettings& Settings() const { return s_; }

private:
    RptSettings s_;
};

} // namespace qv::reportlib
