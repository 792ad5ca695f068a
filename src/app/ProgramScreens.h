#pragma once
// Every forms library's screens and hooks, registered in one place: the program calls it at
// start-up, and the tests that check what the program offers call it the same way.
#include "core/Screens.h"

void RegisterProgramScreens(qv::ScreenRegistry& registry);
