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
// The first item discount under the line, over quantity x price of the line.
bool RefreshItemDiscount(long lineId);
// Writes the item subtotal, discount total and extra total of an existing check.
bool UpdateTotal(long checkId);

} // namespace qv::rules
