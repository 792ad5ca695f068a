#pragma once
#include "core/Screens.h"

namespace tables_ui {

// The table dialogs have no menu code of their own; this installs them where the libraries
// below ask for them (the covers question of the check rules).
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace tables_ui
