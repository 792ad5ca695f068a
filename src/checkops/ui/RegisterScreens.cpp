#include "checkops/ui/RegisterScreens.h"

namespace checkops_ui {

// The move of a check opens from the check-operations menu (ShowMoveCheck); that menu and
// the codes of the other check operations register here when they are built.
void RegisterScreens(qv::ScreenRegistry&) {}

} // namespace checkops_ui
