#pragma once
// Money as every screen and print-out shows it: in the site's amount format (gAmountFormat),
// so an amount reads alike on the order screen, the pay screen, the lists and on paper.
#include "core/Currency.h"

#include <QString>

namespace qv {

QString FormatAmount(Currency amount);
// An amount held as a number (a field, a sum read as a double).
QString FormatAmount(double amount);

} // namespace qv
