#pragma once
// The inventory screens' menu codes.
namespace qv {
class ScreenRegistry;
}

namespace inventory_ui {

void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace inventory_ui
