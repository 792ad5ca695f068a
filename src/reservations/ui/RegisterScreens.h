#pragma once
#include "core/Screens.h"

namespace reservations_ui {

// Registers the booking history (RESVLIST) and the expected durations (SETDEFDUR); installs the
// reservation manager and the reservation information for the main menu's functions, and the
// column chooser, the optional-field settings and the check information for the booking screens.
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace reservations_ui
