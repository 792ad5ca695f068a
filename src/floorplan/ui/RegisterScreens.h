#pragma once
#include "core/Screens.h"

namespace floorplan_ui {

// Installs the table screen: the main menu's dine-in, change-status and table-status functions
// (menu::hooks().ShowTableLayout) and the table chooser of the booking screens
// (qv::floorplan::hooks().ChooseTables).
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace floorplan_ui
