#pragma once
// The customer screens (CUSTOMER, NONMBR) and the customer dialogs the bookings, tables, order
// entry and waiting list call through their hooks.
namespace qv {
class ScreenRegistry;
}

namespace customers_ui {
void RegisterScreens(qv::ScreenRegistry& registry);
}
