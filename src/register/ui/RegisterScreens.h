#pragma once
#include "core/Screens.h"

namespace register_ui {
// Registers the register screens and installs the hooks of the main menu and the rules that
// open them.
void RegisterScreens(qv::ScreenRegistry& registry);
} // namespace register_ui
