#pragma once
// The roundings of check money, kept in one place.
#include "core/Currency.h"

#include <QString>

namespace qv::rules {

// Half to even at `decimals` (0..4), as the database's round treats line amounts.
Currency RoundHalfEven(Currency amount, int decimals);
// One line's amount: quantity x unit price, rounded to one decimal half to even.
Currency LineAmount(double quantity, Currency unitPrice);
// A check sum as the amount format "###,###,###.0" leaves it: one decimal, half away from zero.
Currency RoundAmount(Currency amount);
// A number as formula text: "." decimals, no grouping, negatives in parentheses.
QString FormulaNumber(Currency amount);
QString FormulaNumber(double value);

} // namespace qv::rules
