#pragma once
// What the core's forms library installs at start-up: the touch dialogs as the answers of the
// user interaction, and the system's printer list.
#include "core/Screens.h"

namespace qvui {
void RegisterScreens(qv::ScreenRegistry& registry);
}
