#pragma once
#include "core/Screens.h"

namespace reservations_ui {

// Registers the booking history (RESVLIST) and installs the booking form where the screens
// below open it.
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace reservations_ui
