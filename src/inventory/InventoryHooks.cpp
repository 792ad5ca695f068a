/*
 * Holds the one shared set of inventory hooks, with printing preset to a not-available notice.
 */
#include "inventory/InventoryHooks.h"

#include "core/Screens.h"

namespace inventory {

InventoryHooks::InventoryHooks() : PrintPurchaseOrder([](long) { qv::NotAvailable(); }) {}

InventoryHooks& hooks()
{
    static InventoryHooks h;
    return h;
}

} // namespace inventory
