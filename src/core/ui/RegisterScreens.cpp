#include "core/ui/RegisterScreens.h"

#include "core/CoreHooks.h"
#include "core/Screens.h"
#include "core/ui/QtUserInteraction.h"

#include <QPrinterInfo>

namespace qvui {

void RegisterScreens(qv::ScreenRegistry& /*registry: the core owns no menu screen*/)
{
    QtUserInteraction::Install();
    qv::coreHooks().PrinterNames.Install([] { return QPrinterInfo::availablePrinterNames(); });
}

} // namespace qvui
