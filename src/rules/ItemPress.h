#pragma once
// One touch of an item button, as one write transaction, and the check totals as the order
// screen stores them after every change of the order.
#include "rules/RulesTypes.h"

namespace qv::rules {

// Writes the four total columns of the check from its lines, as the order screen stores them:
// ItemSubTotal the item subtotal, DiscountTotal item and check discounts, SurchargeTotal the
// surcharges, ExtraTotal the extras and the surcharges (so that ItemSubTotal + DiscountTotal +
// ExtraTotal is the check's net). False when the lines could not be read or the write failed.
bool StoreCheckTotals(long checkId);

// Writes the line (NewCheckDtl), re-prices the lines that depend on others (RefreshCheckTotal)
// and stores the totals (StoreCheckTotals), in one transaction: one commit with its syncs for
// the touch, not one per step, and never a line whose totals were not written. Inside a
// caller's transaction it joins it. The new line's id; 0 when nothing was written.
long AddCheckLine(const CheckDtlRecord& line, long mealPeriodId);

} // namespace qv::rules
