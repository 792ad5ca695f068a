#include "core/Currency.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace qv {

Currency Currency::fromDouble(double v)
{
    if (!std::isfinite(v)) return Currency();
    // No amount lies beyond the largest: the nearest one at least keeps the sign, where the
    // conversion below would wrap a large price round to the most negative amount.
    if (std::fabs(v) >= static_cast<double>(INT64_MAX) / kScale) return fromRaw(v < 0 ? -INT64_MAX : INT64_MAX);
    // A value that is exactly the double of an amount of ten-thousandths (every stored amount,
    // and what toDouble gives) is that amount: the text below would read the same, at the cost
    // of a text per value that a year's report feels. Below 1e11 the double is close enough to
    // its decimal that no half can be in doubt.
    if (std::fabs(v) < 1e11) {
        const long long units = std::llround(v * kScale);
        if (static_cast<double>(units) / kScale == v) return fromRaw(units);
    }
    // A value well away from a half of a ten-thousandth (a ratio, a third) rounds the same on any
    // text of it: below 1e9 the product is within 0.002 of exact, far inside the margin.
    if (std::fabs(v) < 1e9) {
        const double scaled = v * kScale;
        if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 0.01) return fromRaw(std::llround(scaled));
    }
    // Decide the fourth decimal on the decimal text, so binary noise (0.1 + 0.2) never tips a half.
    if (auto p = parse(QString::number(v, 'f', 10))) return *p;
    return fromRaw(static_cast<int64_t>(std::llround(v * kScale)));
}

std::optional<Currency> Currency::parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool neg = false;
    if (t[i] == u'-' || t[i] == u'+') {
        neg = t[i] == u'-';
        ++i;
    }
    // The largest amount is 922337203685477.5807; a longer text is refused, never wrapped round
    // into some other (even negative) amount.
    constexpr int64_t kMostWhole = INT64_MAX / kScale;
    int64_t whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        const int d = t[i].digitValue();
        if (whole > (kMostWhole - d) / 10) return std::nullopt;
        whole = whole * 10 + d;
    }
    int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
            if (fracDigits < 4) {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = t[i].digitValue() >= 5;
                ++fracDigits;
            }
        }
    }
    if (i != t.size() || digits == 0) return std::nullopt;
    for (int k = std::min(fracDigits, 4); k < 4; ++k) frac *= 10;
    const __int128 raw = static_cast<__int128>(whole) * kScale + frac + (roundUp ? 1 : 0);
    if (raw > INT64_MAX) return std::nullopt;
    return fromRaw(static_cast<int64_t>(neg ? -raw : raw));
}

Currency Currency::operator*(double factor) const
{
    // Through doubles, 1234567.8901 x 3 would already lose its last digit; quantities and
    // rates carry a few decimals, so millionths hold them exactly.
    if (!std::isfinite(factor) || std::fabs(factor) > 1e9) return fromDouble(toDouble() * factor);
    const double millionths = factor * 1e6;
    const long long m = std::llround(millionths);
    if (std::fabs(millionths - static_cast<double>(m)) > std::max(1e-9, std::fabs(millionths) * 4 * DBL_EPSILON)) {
        // A share such as 5/6 has no end to its decimals: cut at six, 300.03 x 5/6 came to
        // 250.0249 and showed as 250.02 where 250.025 rounds to 250.03. The wider product keeps
        // every ten-thousandth of the amounts in use.
        const long double product = static_cast<long double>(raw_) * static_cast<long double>(factor);
        const long double r = std::min<long double>(std::round(std::fabs(product)), static_cast<long double>(INT64_MAX));
        const auto q = static_cast<int64_t>(r);
        return fromRaw(product < 0 ? -q : q);
    }
    const __int128 product = static_cast<__int128>(raw_) * m; // 1e-10 units
    constexpr __int128 step = 1000000;
    const __int128 a = product < 0 ? -product : product;
    // A product beyond the largest amount is that amount, as a number beyond it is.
    const __int128 q = std::min<__int128>((a + step / 2) / step, INT64_MAX);
    return fromRaw(static_cast<int64_t>(product < 0 ? -q : q));
}

QString Currency::toString() const
{
    const int64_t a = raw_ < 0 ? -raw_ : raw_;
    QString s = QString::number(a / kScale);
    int64_t frac = a % kScale;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return raw_ < 0 ? u'-' + s : s;
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    const int64_t a = raw_ < 0 ? -raw_ : raw_;
    // Near the largest amount the half added would overflow, and the rounded value may lie
    // beyond it: the largest multiple of the unit stands in for it.
    int64_t r = a > INT64_MAX - unit / 2 ? a / unit * unit : (a + unit / 2) / unit * unit;
    return fromRaw(raw_ < 0 ? -r : r);
}

} // namespace qv
