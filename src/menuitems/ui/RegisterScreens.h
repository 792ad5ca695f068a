#pragma once
// The menu-item screens: the food items, the meal periods, the modifiers and their groups,
// and the food item screen in order entry's menu design.
namespace qv {
class ScreenRegistry;
}

namespace menuitems_ui {

void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace menuitems_ui
