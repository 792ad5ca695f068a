#pragma once
// Check totals and the lines whose price depends on other lines.
#include "core/Currency.h"
#include "rules/RulesTypes.h"

namespace qv::rules {

// The sums of the check's live lines. False when the lines could not be read.
bool getTotals(CheckTotals& totals, long checkId);
// Re-prices surcharges, check discount and extras of the check and writes its item subtotal.
bool RefreshCheckTotal(long mealPeriodId, long checkId);
bool RefreshCheckPrice(long checkId, Currency amount);
// Each surcharge line priced by its own formula, "<TOTAL>" standing for base.
bool RefreshSurcharge(long checkId, Currency base);
// Each check-discount line priced by its own formula, stored negated.
bool RefreshCheckDiscount(long checkId, Currency base);
// The amount an item discount of the line takes off: the line and the lines under it (its
// sub-items, modifiers and set contents), void ones excepted, each at quantity x (price +
// adjustment) rounded as a line.
Currency ItemDiscountBase(long lineId);
// The price of an item-discount line from its formula over that base: never above 0.
Currency ItemDiscountPrice(const QString& formula, Currency base, long checkId);
// Re-prices the first item discount under the line over ItemDiscountBase. True when done or
// when the line has no discount; false when the line is gone or a write failed.
bool RefreshItemDiscount(long lineId);
// Writes the item subtotal, discount total and extra total of an existing check.
bool UpdateTotal(long checkId);

} // namespace qv::rules
