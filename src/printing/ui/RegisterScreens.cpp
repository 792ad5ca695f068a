/*
 * Connects the printing forms and the print queues to the rest of the program. It runs once
 * through its installs, and the lambdas it leaves behind build a fresh form each time a screen or
 * preview is asked for.
 */
#include "printing/ui/RegisterScreens.h"

#include "printing/PrintRoutines.h"
#include "printing/PrintingHooks.h"
#include "printing/ui/CupsPrintDevices.h"
#include "printing/ui/frmMntPrinter.h"
#include "printing/ui/frmPreviewPrintOut.h"
#include "printing/ui/frmPrintLayoutSetup.h"

#include <QApplication>

namespace printing_ui {

namespace {
// Asked when a screen opens, not at registration, so the form belongs to the window in use at that
// time. It is null when no window of the program is active.
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    PrintRoutines::SetPrintDevices(std::make_shared<CupsPrintDevices>());
    // Read once here, so the receipts of this run go to this workstation's ticket printer.
    PrintRoutines::LoadTicketPrinter();
    PrintRoutines::InstallRulesPrinting();
    qv::printing::hooks().ShowPreview.Install([](const PrintRoutines::PreviewRequest& request) {
        frmPreviewPrintOut preview(Owner());
        preview.SetRequest(request);
        preview.exec();
        return preview.Result();
    });
    registry.Register(QStringLiteral("PRINTFMT"), [] {
        frmPrintLayoutSetup editor(Owner());
        editor.exec();
    });
    registry.Register(QStringLiteral("MNTPRINTER"), [] { ShowMntPrinter(Owner()); });
}

} // namespace printing_ui
