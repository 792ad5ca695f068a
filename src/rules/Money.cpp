#include "rules/Money.h"

#include "core/SqliteConnection.h"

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
    const int64_t r = raw % step; // same sign as raw
    const int64_t twice = std::llabs(r) * 2;
    if (twice > step || (twice == step && (q % 2 != 0))) q += raw < 0 ? -1 : 1;
    return Currency::fromRaw(q * step);
}

Currency LineAmount(double quantity, Currency unitPrice)
{
    // Rounded once, from the exact product: rounding it to four decimals first would make
    // 0.33 x 0.4545 = 0.149985 a tie at 0.15 and give 0.2 instead of 0.1. Quantities carry at
    // most a few decimals, so millionths hold them exactly.
    if (!std::isfinite(quantity) || std::fabs(quantity) > 1e9) return RoundHalfEven(unitPrice * quantity, 1);
    const __int128 product = static_cast<__int128>(unitPrice.raw()) * std::llround(quantity * 1e6); // 1e-10 units
    const __int128 step = 1000000000;                                                               // 0.1
    __int128 q = product / step;
    const __int128 r = product % step;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > step || (twice == step && q % 2 != 0)) q += product < 0 ? -1 : 1;
    return Currency::fromRaw(static_cast<int64_t>(q * 1000));
}

LineShare ShareOf(QStringView t)
{
    if (t.size() != 1) return LineShare::None;
    switch (t[0].unicode()) {
    case u'B':
    case u'F':
    case u'C':
    case u'P': return LineShare::Items;
    case u'D': return LineShare::ItemDiscount;
    case u'Z': return LineShare::CheckDiscount;
    case u'S': return LineShare::Surcharge;
    case u'X':
    case u'A': return LineShare::Extra;
    default: return LineShare::None;
    }
}

Currency CountedAmount(LineShare share, double quantity, Currency unitPrice)
{
    switch (share) {
    case LineShare::Items: return LineAmount(quantity, unitPrice);
    case LineShare::ItemDiscount: return unitPrice;
    // A charge keeps its formula's result (an adjustment the amount keyed for it) but is
    // printed at one decimal: summed unrounded, two surcharges of 1.55 printed 1.6 each came to
    // 3.1 on the bill.
    case LineShare::CheckDiscount:
    case LineShare::Surcharge:
    case LineShare::Extra: return RoundAmount(unitPrice);
    case LineShare::None: break;
    }
    return Currency();
}

namespace {

// qv_lineamount(ItemType, Quantity, Price, Adjustment): CountedAmount of the line as stored.
std::optional<double> SqlLineAmount(const SqlArgs& a)
{
    // The column compares without regard to case, as the check's own read of its lines does.
    const QByteArrayView type = a.Text(0);
    const QChar code = type.size() == 1 ? QChar::fromLatin1(type[0]).toUpper() : QChar();
    const LineShare share = type.size() == 1 ? ShareOf(QStringView(&code, 1)) : LineShare::None;
    const Currency unit = Currency::fromDouble(a.Number(2)) + Currency::fromDouble(a.Number(3));
    return CountedAmount(share, a.Number(1), unit).toDouble();
}

// Provided as the library is loaded, so that every program that has the check rules has the
// function in every connection it opens.
[[maybe_unused]] const bool kProvided = (ProvideMoneySqlFunctions(), true);

} // namespace

void ProvideMoneySqlFunctions() { ProvideSqlFunction("qv_lineamount", 4, SqlLineAmount); }

Currency UnitPriceFor(double quantity, Currency amount, Currency near)
{
    if (!std::isfinite(quantity) || std::fabs(quantity) < 1e-9 || LineAmount(quantity, near) == amount) return near;
    // The exact quotient first, then the neighbours a rounding of the quotient may have missed.
    const int64_t guess = std::llround(static_cast<double>(amount.raw()) / quantity);
    for (int64_t step = 0; step <= 50; ++step)
        for (int64_t raw : {guess - step, guess + step})
            if (LineAmount(quantity, Currency::fromRaw(raw)) == amount) return Currency::fromRaw(raw);
    return near;
}

std::vector<Currency> PartUnitPrices(double quantity, Currency unitPrice, const std::vector<double>& parts)
{
    std::vector<Currency> prices(parts.size(), unitPrice);
    if (parts.empty()) return prices;
    Currency rest = LineAmount(quantity, unitPrice);
    for (size_t k = 1; k < parts.size(); ++k) rest -= LineAmount(parts[k], unitPrice);
    prices[0] = UnitPriceFor(parts[0], rest, unitPrice);
    return prices;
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
