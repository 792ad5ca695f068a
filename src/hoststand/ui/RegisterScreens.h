#pragma once
#include "core/Screens.h"

namespace hoststand_ui {

// Registers GREETING (the host stand; SysFunction::ShowGreeting opens it after its checks) and
// installs the booking form as the host stand's ShowMakeReservation.
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace hoststand_ui
