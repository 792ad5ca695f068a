#pragma once
#include "core/Screens.h"

namespace kitchen_ui {
// KITCHEN (the kitchen list, or the ticket display in quick service), the floor plan's order
// tracking and the hold-time question of the order tracking actions.
void RegisterScreens(qv::ScreenRegistry& registry);
} // namespace kitchen_ui
