/*
 * Builds an amount as text, one key at a time, and turns it into money when OK is pressed. Press
 * edits the display text and returns true when the pad is done; until OK the amount stays at the
 * preset, so cancelling leaves it unchanged. The keys may build text that is not a proper number,
 * and ReadAmount copes by taking the leading part that is.
 */
#include "payment/AmtPadLogic.h"

#include <array>

namespace qv::payment {

namespace {
constexpr int kMaxDigits = 10;
// Enough for any amount the money type holds; the extra "00" keys can go past the digit limit.
constexpr int kMaxIntegerDigits = 14;
} // namespace

AmtPadLogic::AmtPadLogic(Currency preset, bool allowNegative)
    : display_(preset.toString()), amount_(preset), allowNegative_(allowNegative)
{}

QString AmtPadLogic::Caption(int key) const
{
    static const std::array<const char*, kKeyCount> captions = {"7",  "8",   "9",   "4",   "5",      "6",    "1",
                                                                "2",  "3",   "",    "0",   "Del",    ".",    "00",
                                                                ".5", "$10", "$20", "$50", "Cancel", "$100", "OK"};
    if (key == kClearOrSign) return allowNegative_ ? QStringLiteral("-") : QStringLiteral("Clear");
    if (key < 0 || key >= kKeyCount) return QString();
    return QString::fromLatin1(captions[static_cast<size_t>(key)]);
}

bool AmtPadLogic::Press(int key)
{
    if (key < 0 || key >= kKeyCount) return false;
    // OK is left out so that pressing it first reads the preset still on the display.
    if (key != kOk && firstKey_) display_.clear();
    firstKey_ = false;
    // Indexed by the key's enum value. The 0 at index 9 fills the place of kClearOrSign, which has
    // its own case, so that index 10 is the digit zero.
    static const std::array<char, 11> digits = {'7', '8', '9', '4', '5', '6', '1', '2', '3', 0, '0'};
    switch (key) {
    case kClearOrSign:
        if (!allowNegative_)
            display_.clear();
        else if (!display_.isEmpty())
            display_ = (-ReadAmount(display_)).toString();
        return false;
    case kDel: display_.chop(1); return false;
    case kPoint: display_ += QLatin1Char('.'); return false;
    case kDoubleZero: display_ += QStringLiteral("00"); return false;
    case kHalf: display_ += QStringLiteral(".5"); return false;
    case k10Dollars: display_ = QStringLiteral("10"); return false;
    case k20Dollars: display_ = QStringLiteral("20"); return false;
    case k50Dollars: display_ = QStringLiteral("50"); return false;
    case k100Dollars: display_ = QStringLiteral("100"); return false;
    case kCancel: cancel_ = true; return true;
    case kOk:
        cancel_ = false;
        amount_ = ReadAmount(display_);
        return true;
    default: {
        if (display_.size() >= kMaxDigits) return false;
        const QChar d = QLatin1Char(digits[static_cast<size_t>(key)]);
        // A lone zero is replaced, not extended: 0 then 7 shows 7, not 07.
        if (display_ == QLatin1String("0"))
            display_ = d;
        else
            display_ += d;
        return false;
    }
    }
}

// Stops at the first character that does not fit, so 1.2.3 reads as 1.2 and -12.5x as -12.5. A
// sign or point without digits gives zero.
Currency AmtPadLogic::ReadAmount(const QString& text)
{
    int i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (negative) ++i;
    QString whole, fraction;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) whole += text[i++];
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) fraction += text[i++];
    }
    if (whole.isEmpty() && fraction.isEmpty()) return Currency();
    // Leading zeros carry nothing; past the money type's range only the leading digits count.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.size() > kMaxIntegerDigits) whole.truncate(kMaxIntegerDigits);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    // At the digit limit the decimals are cut, not rounded: a carry into a fifteenth digit would
    // make an amount whose text this reader cuts to another.
    if (whole.size() == kMaxIntegerDigits) fraction.truncate(4);
    // The added zero guarantees a digit after the point: "5." is parsed as 5.0 and ".5" as 0.50.
    // Text that still fails to parse counts as zero.
    const Currency value = Currency::parse(whole + QLatin1Char('.') + fraction + QLatin1Char('0')).value_or(Currency());
    return negative ? -value : value;
}

} // namespace qv::payment
