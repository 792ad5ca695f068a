#pragma once
// The staff forms the program installs at start-up.
#include "core/Screens.h"

namespace staff_ui {
// Installs the login-group chooser as the answer of the login's group question.
void RegisterScreens(qv::ScreenRegistry& registry);
} // namespace staff_ui
