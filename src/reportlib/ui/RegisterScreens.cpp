/*
 * Connects the report library to its windows: fills the creator table, provides print queues and
 * installs the hooks that open the preview and the picker. Both dialogs are local objects run with
 * exec, so the calling code waits until the window has closed and the engine or context it passed
 * by reference stays alive meanwhile.
 */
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
    // Print queues that are already set stay in place; the CUPS ones only fill an empty slot.
    if (!ReportPrintDevices()) ReportPrintDevices() = std::make_shared<printing_ui::CupsPrintDevices>();
    hooks().ShowPreview.Install([](clsMultiPgPreview& engine) {
        frmMultiPgPreview f(engine);
        f.exec();
    });
    hooks().ShowPicker.Install([](RptContext& ctx) {
        frmShowReport f(ctx);
        f.exec();
    });
    // Each request gets a fresh object with the session's settings at the moment of the call.
    menu::hooks().OpenReportPicker.Install([] { clsReport(SessionSettings()).ShowReport(); });
    menu::hooks().RunReport.Install([](long number, const QStringList& terms, const qv::Params& values) {
        ReportFilter filter;
        filter.terms = terms;
        filter.values = values;
        clsReport(SessionSettings()).PrintReport(static_cast<int>(number), filter, QString());
    });
    registry.Register(QStringLiteral("REPORT"), [] { SysFunction::OpenReportPicker(); });
}

} // namespace reportlib_ui
