#pragma once
// The order screen, installed by the program at start-up.
#include "core/Screens.h"
#include "orders/OrderTypes.h"

namespace orders_ui {
// Installs the order screen where its callers open it: the main menu's quick-service
// function (menu::hooks().ShowOrderItems, menu code DIRECTSALE), a dine-in check from the
// open-check list (menu::hooks().ShowDineInCheck), the table screen's order action
// (qv::floorplan::hooks().OrderItems) and every caller of qv::orders::hooks().ShowOrderScreen.
// Also gives order entry the register session (qv::orders::hooks().GetCashRegHistId).
void RegisterScreens(qv::ScreenRegistry& registry);
// Opens a fresh order screen for the request and returns when it has closed.
qv::orders::OrderScreenResult ShowOrderScreen(const qv::orders::OrderScreenRequest& request);
} // namespace orders_ui
