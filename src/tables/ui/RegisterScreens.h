#pragma once
#include "core/Screens.h"

namespace tables_ui {

// The table dialogs have no menu code of their own; this installs them where the libraries
// below ask for them: the covers question of the check rules, the table screen's table, flag
// and list dialogs, and the host stand's flag and table pickers.
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace tables_ui
