#include "rules/Money.h"

#include <cmath>
#include <cstdlib>

namespace qv::rules {

Currency RoundHalfEven(Currency amount, int decimals)
{
    if (decimals >= 4) return amount;
    if (decimals < 0) decimals = 0;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    const int64_t raw = amount.raw();
    int64_t q = raw / step;
    const int64_t r = raw % step;   // same sign as raw
    const int64_t twice = std::llabs(r) * 2;
    if (twice > step || (twice == step && (q % 2 != 0))) q += raw < 0 ? -1 : 1;
    return Currency::fromRaw(q * step);
}

Currency LineAmount(double quantity, Currency unitPrice)
{
    return RoundHalfEven(unitPrice * quantity, 1);
}

Currency RoundAmount(Currency amount) { return amount.rounded(1); }

QString FormulaNumber(Currency amount)
{
    const QString t = amount.toString();
    return amount.raw() < 0 ? u'(' + t + u')' : t;
}

QString FormulaNumber(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    QString t = QString::number(value, 'g', 15);
    return value < 0 ? u'(' + t + u')' : t;
}

} // namespace qv::rules
