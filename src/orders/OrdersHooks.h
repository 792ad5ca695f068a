#pragma once
// What order entry calls of the subsystems above it or not built yet: the billing pads, the
// register session and the order screen itself for its callers. Each owner's forms library
// installs its part at start-up; until then a dialog says "not available" (text 9701) and
// counts as cancelled.
#include "core/Currency.h"
#include "core/Hook.h"
#include "orders/OrderTypes.h"

namespace qv::orders {

struct OrdersHooks {
    OrdersHooks();

    // ---- dialogs of billing ----
    // The amount pad (frmAmtPad): opens showing `amount`; false when cancelled, otherwise
    // `amount` holds the amount entered.
    Hook<bool(Currency& amount)> AmtPad;
    // The discount pad (frmMenuDiscount) for discount type 0 (check) or 1 (item) under the
    // caption `caption`: false when cancelled, otherwise DiscName, DiscMethod and DiscValue of
    // `entry` hold the choice (the formula is built by DiscFormulaFor).
    Hook<bool(long discountType, const QString& caption, DiscountEntry& entry)> MenuDiscount;

    // ---- routines of the registers ----
    // The open session of the register (GetCashRegHistId), 0 when none; the register's own
    // routine tells the user. Not installed: 0, silently, since only the payment reads it.
    Hook<long(long cashRegisterId)> GetCashRegHistId;

    // ---- the order screen, for its callers ----
    // Opens the order screen modally and returns when it has closed. Installed by the order
    // screen's forms library.
    Hook<OrderScreenResult(const OrderScreenRequest& request)> ShowOrderScreen;
};

OrdersHooks& hooks();

} // namespace qv::orders
