#pragma once
// The dialogs of other subsystems that the menu designer and the table options open: the
// check chooser of billing, the customer dialog and the food-item maintenance. Their owners'
// forms libraries install them; until then a call says "not available" (text 9701) and counts
// as cancelled.
#include "core/Hook.h"

namespace qv::orders {

struct DesignHooks {
    DesignHooks();
    // frmSelectCheck on the table's open checks: the check chosen, 0 when cancelled.
    Hook<long(long tableId)> SelectCheck;
    // frmGetCustInfo: reads and saves the customer of the check.
    Hook<void(long checkId)> GetCustInfo;
    // frmMntFoodItem: action mode 0 new, 1 edit the item `id`.
    Hook<void(long actionMode, long id)> MntFoodItem;
};

DesignHooks& designHooks();

} // namespace qv::orders
