#include "reportlib/ui/RegisterScreens.h"

#include "menu/MenuHooks.h"
#include "menu/SysFunction.h"
#include "printing/ui/CupsPrintDevices.h"
#include "reportlib/clsReport.h"
#include "reportlib/ui/frmMultiPgPreview.h"
#include "reportlib/ui/frmShowReport.h"
#include "reports/RegisterReports.h"

namespace reportlib_ui {

using namespace qv::reportlib;

void RegisterScreens(qv::ScreenRegistry& registry)
{
    qv::reports::RegisterReports();
    if (!ReportPrintDevices()) ReportPrintDevices() = std::make_shared<printing_ui::CupsPrintDevices>();
    hooks().ShowPreview.Install([](clsMultiPgPreview& engine) {
        frmMultiPgPreview f(engine);
        f.exec();
    });
    hooks().ShowPicker.Install([](RptContext& ctx) {
        frmShowReport f(ctx);
        f.exec();
    });
    menu::hooks().OpenReportPicker.Install([] {
        clsReport report;
        const RptSettings s = SessionSettings();
        report.SetCompanyName(s.CompanyName);
        report.SetPrinterDevice(s.PrinterDevice);
        report.SetLabelLanguage(s.LabelLanguage);
        report.SetLoginGroupId(s.LoginGroupId);
        report.SetSuperUser(s.SuperUser);
        report.SetSystemType(s.SystemType);
        report.SetSQLSvrDB(false);
        report.SetDBName(s.DBName);
        report.SetSysDBName(s.SysDBName);
        report.SetLangDBName(s.LangDBName);
        report.SetDateFormat(s.DateFormat);
        report.SetCurrencyFormat(s.CurrencyFormat);
        report.ShowReport();
    });
    menu::hooks().RunReport.Install([](long number, const QStringList& terms, const qv::Params& values) {
        clsReport report;
        const RptSettings s = SessionSettings();
        report.SetCompanyName(s.CompanyName);
        report.SetLabelLanguage(s.LabelLanguage);
        report.SetLoginGroupId(s.LoginGroupId);
        report.SetSuperUser(s.SuperUser);
        report.SetSystemType(s.SystemType);
        report.SetSQLSvrDB(false);
        report.SetDBName(s.DBName);
        report.SetSysDBName(s.SysDBName);
        report.SetLangDBName(s.LangDBName);
        report.SetPrinterDevice(s.PrinterDevice);
        report.SetDateFormat(s.DateFormat);
        report.SetCurrencyFormat(s.CurrencyFormat);
        ReportFilter filter;
        filter.terms = terms;
        filter.values = values;
        report.PrintReport(static_cast<int>(number), filter, QString());
    });
    registry.Register(QStringLiteral("REPORT"), [] { SysFunction::OpenReportPicker(); });
}

} // namespace reportlib_ui
