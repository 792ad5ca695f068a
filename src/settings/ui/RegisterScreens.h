#pragma once
// The settings screens (SETTINGS, LSYSSETUP) and the main menu's way to open the system
// settings at a tab.
#include "core/Screens.h"

namespace settings_ui {

void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace settings_ui
