#pragma once
// Money as a whole count of ten-thousandths, so sums and comparisons are exact.
#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    static constexpr Currency fromUnits(int64_t units) { return fromRaw(units * kScale); }
    // Rounds half away from zero at the fourth decimal, as the original engine's Currency did.
    static Currency fromDouble(double v);
    // Parses "12", "-3.5", "1234.5678"; "." is the decimal mark whatever the locale.
    static std::optional<Currency> parse(const QString& text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    // Plain text with "." and only the decimals needed ("12.5", "-3", "0.0001").
    QString toString() const;
    // Rounded half away from zero to the given number of decimals (0..4).
    Currency rounded(int decimals) const;

    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    constexpr Currency operator-() const { return fromRaw(-raw_); }
    Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    // Quantity or rate times money, rounded once at the fourth decimal, half away from zero, from
    // the exact product (a factor of up to six decimals taken as that decimal, any other one as
    // the double it is).
    Currency operator*(double factor) const;
    Currency operator*(int64_t factor) const { return fromRaw(raw_ * factor); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

} // namespace qv
