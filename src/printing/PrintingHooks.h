#pragma once
// What printing calls of its own forms library: the print preview window. Installed by
// printing_ui::RegisterScreens; until then a preview says "not available" and prints nothing.
#include "core/Hook.h"
#include "printing/PrintRoutines.h"

namespace qv::printing {

struct PrintingHooks {
    PrintingHooks();
    // frmPreviewPrintOut with the request's properties, modal. The result is what its Print
    // button did: nothing reached the printer when the window was left with Exit.
    Hook<PrintRoutines::PrintResult(const PrintRoutines::PreviewRequest& request)> ShowPreview;
};

PrintingHooks& hooks();

} // namespace qv::printing
