#pragma once
// The payment forms the program installs at start-up.
#include "core/Screens.h"

namespace payment_ui {
// Registers CASHIER (the billing screen) and installs the amount pad and the payment display
// behind the payment rules' dialogs.
void RegisterScreens(qv::ScreenRegistry& registry);
} // namespace payment_ui
