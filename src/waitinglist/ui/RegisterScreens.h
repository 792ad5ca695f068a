#pragma once
#include "core/Screens.h"

namespace waitinglist_ui {

// The waiting-list codes, the menu's waiting-list function and the host stand's waiting list.
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace waitinglist_ui
