#pragma once
#include "core/Screens.h"

namespace hoststand_ui {

// Registers GREETING (the host stand; SysFunction::ShowGreeting opens it after its checks).
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace hoststand_ui
