#pragma once
// The printing forms and the print system the program installs at start-up.
#include "core/Screens.h"

namespace printing_ui {
// Installs the print queues (CUPS), reads the workstation's ticket printer, installs the
// preview window and the business rules' print-outs, and registers PRINTFMT and MNTPRINTER.
void RegisterScreens(qv::ScreenRegistry& registry);
} // namespace printing_ui
