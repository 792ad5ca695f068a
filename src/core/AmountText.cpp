/*
 * Formats money with vb::FormatNumber; the Currency overload converts to double first.
 */
#include "core/AmountText.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"

namespace qv {

QString FormatAmount(Currency amount) { return FormatAmount(amount.toDouble()); }

QString FormatAmount(double amount) { return vb::FormatNumber(amount, g().gAmountFormat); }

} // namespace qv
