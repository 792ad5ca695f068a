// The amount pad's keys and the reading of what they typed.
#include "payment/AmtPadLogic.h"

#include <QLocale>
#include <gtest/gtest.h>

using qv::Currency;
using qv::payment::AmtPadLogic;
using K = AmtPadLogic::Key;

namespace {

Currency Cur(const char* t) { return *Currency::parse(QString::fromLatin1(t)); }

// Each sequence runs on a new pad, so no typed digits carry over. Press reports whether the key
// ended the entry, and only the answer to the last key is kept.
TEST(AmountPad, KeySequences)
{
    struct Case {
        const char* name;
        const char* preset;
        bool allowNegative;
        std::vector<int> keys;
        const char* display;
        bool cancelled;
        const char* amount; // read after OK
    };
    // In the ten-digit case the keys 1 to 9 and 1 fill the limit, the following 2 is dropped, and
    // 00 still goes through, giving 123456789100. Cancel empties the display but leaves the preset
    // 12.5 as the amount.
    const std::vector<Case> cases = {
        {"OK at once accepts the preset", "12.5", false, {K::kOk}, "12.5", false, "12.5"},
        {"the first key replaces the preset", "12.5", false, {K::k2, K::k0, K::kOk}, "20", false, "20"},
        {"cancel at once", "12.5", false, {K::kCancel}, "", true, "12.5"},
        {"a lone zero is replaced", "0", false, {K::k0, K::k7, K::kOk}, "7", false, "7"},
        {"ten digits at most, 00 still appends",
         "0",
         false,
         {K::k1, K::k2, K::k3, K::k4, K::k5, K::k6, K::k7, K::k8, K::k9, K::k1, K::k2, K::kDoubleZero},
         "123456789100",
         false,
         nullptr},
        {"the leading number is read", "0", false, {K::kPoint, K::k5, K::kPoint, K::k5, K::kOk}, ".5.5", false, "0.5"},
        {"a quick amount replaces the digits", "0", false, {K::k3, K::k50Dollars, K::kOk}, "50", false, "50"},
        {"sign changes back and forth", "0", true, {K::k5, K::kClearOrSign}, "-5", false, nullptr},
        {"sign changes back", "0", true, {K::k5, K::kClearOrSign, K::kClearOrSign, K::kOk}, "5", false, "5"},
        {"without negatives the key clears", "0", false, {K::k5, K::kClearOrSign}, "", false, nullptr},
        {"delete on an empty display", "0", false, {K::kDel, K::kDel, K::kOk}, "", false, "0"},
        {"a negative preset is returned unchanged", "-20", false, {K::kOk}, "-20", false, "-20"},
        {"only a point is nothing", "9", false, {K::kPoint, K::kOk}, ".", false, "0"},
        {"half key", "9", false, {K::k1, K::kHalf, K::kOk}, "1.5", false, "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AmtPadLogic pad(Cur(c.preset), c.allowNegative);
        bool finished = false;
        for (int k : c.keys) finished = pad.Press(k);
        EXPECT_EQ(pad.Display(), QString::fromLatin1(c.display));
        // A null amount marks a sequence that stops before OK or Cancel; there only the display is
        // compared.
        if (c.amount) {
            EXPECT_TRUE(finished);
            EXPECT_EQ(pad.CancelForm(), c.cancelled);
            EXPECT_EQ(pad.AmountEntered(), Cur(c.amount));
        }
    }
}

TEST(AmountPad, ThePresetIsWrittenWithAPointWhateverTheLocale)
{
    // German writes a decimal comma, so a preset formatted by the default locale would show 1234,5
    // and the reader, which expects a point, would lose the decimals.
    QLocale::setDefault(QLocale(QLocale::German));
    AmtPadLogic pad(Cur("1234.5"), false);
    EXPECT_EQ(pad.Display(), "1234.5");
    // The default locale is shared by the whole process, so it must not stay German for the tests
    // that follow.
    QLocale::setDefault(QLocale::c());
}

TEST(AmountPad, ReadingTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, and text without
    // digits gives 0. Decimals round to four places, so 1.23456 becomes 1.2346, and twenty nines
    // are cut to fourteen. In the last case rounding up would give 100000000000000, a fifteenth
    // digit, so the decimals stay at .9999.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"12.5.5", "12.5"},
        {"", "0"},
        {".", "0"},
        {".5", "0.5"},
        {"-3.25", "-3.25"},
        {"7x", "7"},
        {"0012", "12"},
        {"1.23456", "1.2346"},
        {"99999999999999999999", "99999999999999"},
        // Rounding the decimals must not carry into a digit the reader cuts off.
        {"99999999999999.99999", "99999999999999.9999"},
    };
    for (const auto& [text, value] : cases) {
        const Currency read = AmtPadLogic::ReadAmount(QString::fromLatin1(text));
        EXPECT_EQ(read, Cur(value)) << text;
        // What the pad shows of an amount read reads back as the same amount.
        EXPECT_EQ(AmtPadLogic::ReadAmount(read.toString()), read) << text;
    }
}

// One key either clears or flips the sign, depending on the constructor's second argument, so its
// caption has to change with it. Quick amounts keep their caption.
TEST(AmountPad, CaptionsFollowTheSignSetting)
{
    EXPECT_EQ(AmtPadLogic(Currency(), false).Caption(K::kClearOrSign), "Clear");
    EXPECT_EQ(AmtPadLogic(Currency(), true).Caption(K::kClearOrSign), "-");
    EXPECT_EQ(AmtPadLogic(Currency(), true).Caption(K::k100Dollars), "$100");
}

} // namespace
