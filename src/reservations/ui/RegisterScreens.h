#pragma once
#include "core/Screens.h"
#include "reservations/ManageFilter.h"

namespace reservations_ui {

// Registers the booking history (RESVLIST) and the expected durations (SETDEFDUR); installs the
// reservation manager and the reservation information for the main menu's functions, and the
// column chooser, the optional-field settings and the check information for the booking screens.
// Installs the manager's Print as well: PrintReserveList.
void RegisterScreens(qv::ScreenRegistry& registry);

// The reservation manager's list printed by the report library (its reservation list, with no
// range): the manager's own bound condition on the report's view.
void PrintReserveList(const qv::reservations::ManageFilter& filter);

} // namespace reservations_ui
