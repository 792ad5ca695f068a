#pragma once
// The roundings of check money, kept in one place.
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace qv::rules {

// Half to even at `decimals` (0..4), as the database's round treats line amounts.
Currency RoundHalfEven(Currency amount, int decimals);
// One line's amount: quantity x unit price, rounded to one decimal half to even.
Currency LineAmount(double quantity, Currency unitPrice);
// A check sum as the amount format "###,###,###.0" leaves it: one decimal, half away from zero.
Currency RoundAmount(Currency amount);
// The unit price at which `quantity` comes to `amount` as a line (LineAmount), the one nearest
// `near` when several do. `near` itself when the quantity is 0 or no four-decimal price fits.
Currency UnitPriceFor(double quantity, Currency amount, Currency near);
// Unit prices for the parts of one line cut by quantity (parts[0] the part that stays the
// line), so that the parts' line amounts add up to the whole line's and a split never changes
// what the guest pays: every part keeps unitPrice except the first, which takes what the
// roundings leave over (10.0 cut in three: 3.4 + 3.3 + 3.3; 3 x 1.15 = 3.4 cut 1 + 2: 1.1 + 2.3).
std::vector<Currency> PartUnitPrices(double quantity, Currency unitPrice, const std::vector<double>& parts);
// A number as formula text: "." decimals, no grouping, negatives in parentheses.
QString FormulaNumber(Currency amount);
QString FormulaNumber(double value);

} // namespace qv::rules
