#include "menuitems/ui/RegisterScreens.h"

#include "core/Screens.h"

namespace menuitems_ui {

void RegisterScreens(qv::ScreenRegistry& registry) { (void)registry; }

} // namespace menuitems_ui
