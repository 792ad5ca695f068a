#pragma once
// One touch of an item button, as one write transaction.
#include "rules/RulesTypes.h"

namespace qv::rules {

// Writes the line (NewCheckDtl), re-prices the lines that depend on others and stores the
// totals (WriteCheckTotals), in one transaction: one commit with its syncs for the touch, not
// one per step, and never a line whose totals were not written. Inside a caller's transaction
// it joins it. The new line's id; 0 when nothing was written.
long AddCheckLine(const CheckDtlRecord& line, long mealPeriodId);

} // namespace qv::rules
