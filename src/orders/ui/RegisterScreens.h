#pragma once
// The order screen, installed by the program at start-up.
#include "core/Screens.h"
#include "orders/OrderTypes.h"

namespace orders_ui {
// Installs the order screen where its callers open it: the main menu's quick-service
// function (menu::hooks().ShowOrderItems, menu code DIRECTSALE) and every caller of
// qv::orders::hooks().ShowOrderScreen.
void RegisterScreens(qv::ScreenRegistry& registry);
// Opens a fresh order screen for the request and returns when it has closed.
qv::orders::OrderScreenResult ShowOrderScreen(const qv::orders::OrderScreenRequest& request);
} // namespace orders_ui
