#pragma once
// The roundings of check money, kept in one place.
#include "core/Currency.h"

#include <QString>
#include <QStringView>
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
// The share of a check's totals a line goes to, by its ItemType (upper case): items (B, F, C, P), item
// discounts (D), check discounts (Z), surcharges (S), extras (X, A); none for the lines that add
// nothing (modifiers' instructions and the like).
enum class LineShare { None, Items, ItemDiscount, CheckDiscount, Surcharge, Extra };
LineShare ShareOf(QStringView itemType);
// What one line adds to its share, the amount the bill counts for it: an item its quantity x
// unit price rounded as a line (LineAmount); an item discount its price as written (priced as a
// line already); a check discount, surcharge or extra its price at one decimal, as the bill
// prints it. 0 for a line of no share. Whatever is not void adds this to the check's totals, and
// every list of lines (the sales reports) counts a line at this amount: the SQL function
// qv_lineamount(ItemType, Quantity, Price, Adjustment) gives it to views and statements.
Currency CountedAmount(LineShare share, double quantity, Currency unitPrice);
// Gives the data layer the SQL functions of check money (qv_lineamount) for the connections
// opened from then on. The library does so as it is loaded; a program that otherwise calls
// nothing of the check rules yet writes or reads checks (the migration) calls it itself.
void ProvideMoneySqlFunctions();
// Unit prices for the parts of one line cut by quantity (parts[0] the part that stays the
// line), so that the parts' line amounts add up to the whole line's and a split never changes
// what the guest pays: every part keeps unitPrice except the first, which takes what the
// roundings leave over (10.0 cut in three: 3.4 + 3.3 + 3.3; 3 x 1.15 = 3.4 cut 1 + 2: 1.1 + 2.3).
std::vector<Currency> PartUnitPrices(double quantity, Currency unitPrice, const std::vector<double>& parts);
// A number as formula text: "." decimals, no grouping, negatives in parentheses.
QString FormulaNumber(Currency amount);
QString FormulaNumber(double value);

} // namespace qv::rules
