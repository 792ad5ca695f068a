#pragma once
// What the guest of a check owes, as every settlement path reads it.
#include "core/Currency.h"

namespace qv::rules {

// The check's amount due from its stored totals (ExtraTotal already holds the surcharges), as
// the amount format leaves it. False when the check is gone or could not be read.
bool ReadAmountDue(long checkId, Currency& due);

} // namespace qv::rules
