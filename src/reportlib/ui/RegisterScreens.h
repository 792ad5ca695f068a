#pragma once
// The report library's screens: REPORT opens the report picker; the main menu's report
// routines, the report factory's classes and the preview window are installed here.
#include "core/Screens.h"

namespace reportlib_ui {

void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace reportlib_ui
