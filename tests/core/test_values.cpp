#include "core/Currency.h"
#include "core/Value.h"
#include "core/VbFunctions.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using qv::Currency;
using qv::Value;

TEST(Currency, ParsesAndPrintsExactly)
{
    struct Case {
        const char* in;
        int64_t raw;
        const char* out;
    };
    const Case cases[] = {
        {"12", 120000, "12"},     {"-3.5", -35000, "-3.5"}, {"0.0001", 1, "0.0001"}, {"1234.56785", 12345679, "1234.5679"},
        {" 7.10 ", 71000, "7.1"}, {"+2", 20000, "2"},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(QString::fromUtf8(c.in));
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_EQ(v->raw(), c.raw) << c.in;
        EXPECT_EQ(v->toString(), QString::fromUtf8(c.out)) << c.in;
    }
    for (const char* bad : {"", "1,5", "abc", "1.2.3", "-", "."}) EXPECT_FALSE(Currency::parse(QString::fromUtf8(bad))) << bad;
}

// The largest amount reads exactly; one beyond it, typed or rounded up into, is refused rather
// than wrapped round into another amount.
TEST(Currency, RefusesAnAmountBeyondItsRange)
{
    const struct {
        const char* in;
        std::optional<int64_t> raw;
    } cases[] = {
        {"922337203685477.5807", INT64_MAX},        {"-922337203685477.5807", -INT64_MAX},
        {"922337203685477", 9223372036854770000LL}, {"922337203685477.5808", std::nullopt},
        {"922337203685477.58075", std::nullopt},    {"922337203685478", std::nullopt},
        {"922337203685479", std::nullopt},          {"-922337203685479", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = Currency::parse(QString::fromUtf8(c.in));
        ASSERT_EQ(v.has_value(), c.raw.has_value()) << c.in;
        if (v) EXPECT_EQ(v->raw(), *c.raw) << c.in;
    }
}

TEST(Currency, SumsWithoutBinaryDrift)
{
    Currency sum;
    for (int i = 0; i < 1000; ++i) sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromUnits(100));
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3"));
    // A half at the fifth decimal rounds away from zero on the decimal text.
    EXPECT_EQ(Currency::fromDouble(2.67495).raw(), 26750);
    EXPECT_EQ(Currency::fromDouble(-2.67495).raw(), -26750);
    EXPECT_EQ(Currency::parse(QStringLiteral("2.45"))->rounded(1).toString(), QStringLiteral("2.5"));
    EXPECT_EQ(Currency::parse(QStringLiteral("-2.45"))->rounded(1).toString(), QStringLiteral("-2.5"));
}

// An amount of ten-thousandths read back from its double is that amount, whatever its size up to
// the largest the short way takes, and a value between two amounts still rounds on its decimal
// text.
TEST(Currency, ReadsAnAmountBackFromItsDouble)
{
    const struct {
        double value;
        int64_t raw;
    } cases[] = {
        {12.3456, 123456},
        {-0.0001, -1},
        {0.3, 3000},
        {99999999.9999, 999999999999LL},
        {-1234567.8901, -12345678901LL},
        {123456789012.3456, 1234567890123456LL}, // beyond the short way: through the text
        {1.00005, 10001},                        // between two amounts: the half rounds away from zero
        {-1.00005, -10001},
        {0.1 + 0.2, 3000},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
    for (int64_t raw = -2000000; raw <= 2000000; raw += 997)
        ASSERT_EQ(Currency::fromDouble(Currency::fromRaw(raw).toDouble()).raw(), raw);
}

// Any double, amount or not, near a half or not, comes to the amount its decimal text rounds to.
TEST(Currency, ReadsAnyDoubleAsItsDecimalTextRounds)
{
    const auto byText = [](double v) { return Currency::parse(QString::number(v, 'f', 10))->raw(); };
    std::vector<double> values = {1.0 / 3, -2.0 / 3, 2.67495, -2.67495, 1.00005, 0.000049999999999, 0.00005,
                                  123456.78905, 999999999.99995, -999999999.99994, 5e-5, 1e-12};
    // A spread over the sizes, with thirds and sevenths, and values a hair either side of halves.
    for (double scale = 1e-3; scale < 2e9; scale *= 7.3) {
        for (int k = 1; k < 40; ++k) {
            const double v = scale * k / 3.0 + k / 7.0;
            values.push_back(v);
            values.push_back(-v);
            const double half = (std::floor(v * 1e4) + 0.5) / 1e4;
            values.push_back(std::nextafter(half, 0.0));
            values.push_back(std::nextafter(half, 1e12));
            values.push_back(half + 1e-7);
            values.push_back(half - 1e-7);
        }
    }
    for (const double v : values) EXPECT_EQ(Currency::fromDouble(v).raw(), byText(v)) << QString::number(v, 'g', 17).toStdString();
}

// A number beyond the largest amount, typed as "1e16" into a price or read from a row, gives the
// largest amount of its sign, never an amount of the other sign.
TEST(Currency, NumberBeyondTheRangeGivesTheLargestAmountOfItsSign)
{
    const Currency largest = Currency::fromRaw(INT64_MAX);
    const struct {
        Value stored;
        Currency expected;
    } cases[] = {
        {Value(1e16), largest},
        {Value(-1e20), -largest},
        {Value(922337203685477.625), largest},
        {Value(static_cast<long long>(1'000'000'000'000'000LL)), largest},
        {Value(static_cast<long long>(-1'000'000'000'000'000LL)), -largest},
        {Value(900000000000000.5), Currency::fromRaw(9000000000000005000LL)},
        {Value(static_cast<long long>(922337203685477LL)), Currency::fromUnits(922337203685477LL)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stored.toCurrency(), c.expected) << c.stored.toString().toStdString();
        EXPECT_EQ(c.stored.toCurrency().toString(), c.expected.toString()) << c.stored.toString().toStdString();
    }
}

// So is a product beyond it: a large price times a quantity never wraps round to the other sign.
TEST(Currency, AProductBeyondTheRangeGivesTheLargestAmountOfItsSign)
{
    const Currency largest = Currency::fromRaw(INT64_MAX);
    const struct {
        Currency amount;
        double factor;
        Currency expected;
    } cases[] = {
        {largest, 2.0, largest},
        {largest, -1.5, -largest},
        {Currency::fromUnits(100000000000000LL), 100.0, largest},
        {-Currency::fromUnits(100000000000000LL), 100.0, -largest},
        {Currency::fromUnits(100000000000LL), 9000.0, Currency::fromUnits(900000000000000LL)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.amount * c.factor, c.expected) << c.amount.toString().toStdString() << " x " << c.factor;
}

// The largest amount rounds to the nearest amount that exists, never past it into another sign.
TEST(Currency, TheLargestAmountRoundsWithoutOverflow)
{
    const struct {
        int64_t raw;
        int decimals;
        int64_t expected;
    } cases[] = {
        {INT64_MAX, 0, 9223372036854770000LL},
        {INT64_MAX, 2, 9223372036854775800LL},
        {-INT64_MAX, 0, -9223372036854770000LL},
        {-INT64_MAX, 3, -9223372036854775800LL},
        {9223372036854771000LL, 0, 9223372036854770000LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).rounded(c.decimals).raw(), c.expected) << c.raw << " " << c.decimals;
}

// Quantity or rate times money: the exact product, rounded once at the fourth decimal, half away
// from zero. Through doubles the large amounts would lose their last digits.
TEST(Currency, MultipliesExactly)
{
    struct Case {
        const char* amount;
        double factor;
        const char* product;
    } cases[] = {{"12345678901234.5678", 1.0, "12345678901234.5678"},
                 {"12345678901234.5678", 2.0, "24691357802469.1356"},
                 {"10", 1.5, "15"},
                 {"0.3333", 3.0, "0.9999"},
                 {"0.0001", 0.5, "0.0001"},
                 {"-0.0001", 0.5, "-0.0001"},
                 {"0.0003", 0.5, "0.0002"},
                 {"19.99", -2.0, "-39.98"},
                 {"7.25", 0.0, "0"},
                 // A share without an end to its decimals is not cut at six of them.
                 {"1000", 1.0 / 3, "333.3333"},
                 {"300.03", 5.0 / 6, "250.025"},
                 {"-1000", 2.0 / 3, "-666.6667"},
                 {"123456789.13", 1.0 / 7, "17636684.1614"}};
    for (const auto& c : cases) {
        const Currency product = *Currency::parse(QString::fromLatin1(c.amount)) * c.factor;
        EXPECT_EQ(product.toString(), QString::fromLatin1(c.product)) << c.amount << " x " << c.factor;
    }
}

TEST(Value, ConversionsFollowTheStorageForms)
{
    EXPECT_EQ(Value(true).toInt(), -1);
    EXPECT_EQ(Value(false).toInt(), 0);
    EXPECT_TRUE(Value(QStringLiteral("True")).toBool());
    EXPECT_TRUE(Value(QStringLiteral("Y")).toBool());
    EXPECT_FALSE(Value(QStringLiteral("N")).toBool());
    EXPECT_TRUE(Value(1).toBool());
    EXPECT_FALSE(Value::null().toBool());
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value::null().isNull());
    EXPECT_EQ(Value(Currency::fromUnits(5)).type(), Value::Type::Integer);
    EXPECT_EQ(Value(*Currency::parse(QStringLiteral("5.25"))).toCurrency().toString(), QStringLiteral("5.25"));
    EXPECT_EQ(Value(QStringLiteral("12.5")).toCurrency().raw(), 125000);
    EXPECT_EQ(Value(QStringLiteral("abc")).toInt(), 0);

    const QDateTime dt(QDate(2026, 3, 1), QTime(19, 30, 5));
    const Value v(dt);
    EXPECT_EQ(v.toString(), QStringLiteral("2026-03-01 19:30:05"));
    EXPECT_EQ(v.toDateTime(), dt);
    EXPECT_TRUE(Value(QDateTime()).isNull());
}

// Where summer time begins at midnight (Cairo, 24 April 2026) the local clock has no 00:00 that
// day, and in New York none of 02:00 to 02:59 on 8 March 2026. A date-time made of such a day and
// time still stands for it: it is stored, shown and counted with, never taken for no date.
TEST(Value, ADateTimeTheLocalClockSkipsKeepsItsDayAndTime)
{
    struct Case {
        const char* zone;
        QDate date;
        QTime time;
        const char* stored;
    };
    const Case cases[] = {
        {"Africa/Cairo", QDate(2026, 4, 24), QTime(0, 0), "2026-04-24 00:00:00"},
        {"America/New_York", QDate(2026, 3, 8), QTime(2, 30), "2026-03-08 02:30:00"},
    };
    for (const auto& c : cases) {
        qvtest::LocalZoneScope zone(c.zone);
        const QDateTime dt(c.date, c.time);
        EXPECT_EQ(Value(dt).toString(), QLatin1String(c.stored)) << c.zone;
        EXPECT_EQ(qv::ToDbDateTime(dt), QLatin1String(c.stored)) << c.zone;
        EXPECT_EQ(qv::vb::Format(dt, QStringLiteral("yyyy/mm/dd hh:nn")),
                  c.date.toString(QStringLiteral("yyyy/MM/dd ")) + c.time.toString(QStringLiteral("hh:mm")))
            << c.zone;
        EXPECT_EQ(qv::vb::Weekday(dt), c.date.dayOfWeek() % 7 + 1) << c.zone;
        EXPECT_EQ(qv::vb::DateDiff(QStringLiteral("d"), dt, QDateTime(c.date.addDays(1), QTime(12, 0))), 1) << c.zone;
        EXPECT_EQ(qv::vb::DateAdd(QStringLiteral("d"), 1, dt).value_or(QDateTime()).date(), c.date.addDays(1)) << c.zone;
    }
    // Nothing there is still nothing.
    EXPECT_TRUE(Value(QDateTime()).isNull());
    EXPECT_EQ(qv::vb::Format(QDateTime(), QStringLiteral("yyyy")), QString());
}

// Read back, such a value is a date-time of its own day, as the clock shows it once the skip is over.
TEST(Value, AStoredDateTimeTheLocalClockSkipsReadsAsItsDay)
{
    struct Case {
        const char* zone;
        const char* stored;
        QDateTime read;
    };
    const Case cases[] = {
        {"Africa/Cairo", "2026-04-24 00:00:00", QDateTime(QDate(2026, 4, 24), QTime(1, 0))},
        {"Africa/Cairo", "2026-04-24 00:30:00", QDateTime(QDate(2026, 4, 24), QTime(1, 30))},
        {"America/New_York", "2026-03-08 02:30:00", QDateTime(QDate(2026, 3, 8), QTime(3, 30))},
        {"America/New_York", "2026-03-08 03:00:00", QDateTime(QDate(2026, 3, 8), QTime(3, 0))},
    };
    for (const auto& c : cases) {
        qvtest::LocalZoneScope zone(c.zone);
        const QDateTime dt = Value(QLatin1String(c.stored)).toDateTime();
        ASSERT_TRUE(dt.isValid()) << c.zone << ' ' << c.stored;
        EXPECT_EQ(dt.date(), c.read.date()) << c.zone << ' ' << c.stored;
        EXPECT_EQ(dt.time(), c.read.time()) << c.zone << ' ' << c.stored;
    }
}
