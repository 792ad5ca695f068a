#pragma once
// What the inventory screens ask of subsystems above them. The purchase-order print-out
// belongs to the reports; until they install it, printing says "not available" (text 9701).
#include "core/Hook.h"

namespace inventory {

struct InventoryHooks {
    InventoryHooks();
    // Prints purchase order `poId` (the report of one order with its vendor, lines and totals).
    qv::Hook<void(long poId)> PrintPurchaseOrder;
};

InventoryHooks& hooks();

} // namespace inventory
