#pragma once
// The floor set-up's screens: tables, floor plans of a venue and floor plans by meal period,
// and the floor plan's link question to the last.
namespace qv {
class ScreenRegistry;
}

namespace floorsetup_ui {
void RegisterScreens(qv::ScreenRegistry& registry);
}
