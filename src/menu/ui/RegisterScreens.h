#pragma once
// The main menu's screens and dialogs, installed by the program at start-up.
#include "core/Screens.h"

namespace menu_ui {
// Registers ENTERWSTAT, SETMESSAGE and CURCLKIN, and installs the dialogs the main menu's
// routines open (database location, venue chooser, lock screen) and the register figures
// the check rules recompute.
void RegisterScreens(qv::ScreenRegistry& registry);
} // namespace menu_ui
