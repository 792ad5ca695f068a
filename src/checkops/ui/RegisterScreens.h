#pragma once
#include "core/Screens.h"

namespace checkops_ui {

// The check operations' screens and the hooks they answer.
void RegisterScreens(qv::ScreenRegistry& registry);

} // namespace checkops_ui
