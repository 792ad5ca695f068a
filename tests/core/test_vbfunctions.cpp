/*
 * Checks the VB-style date, number and text functions mainly through tables that pair an input
 * with the exact result expected. Dates are built from plain wall-clock fields by Dt and Tm, and
 * optional dates are compared as text through Show, where a refusal reads "nullopt". NumberFormat
 * is measured against FormatNumber over a large sweep of amounts instead of having its own
 * expected texts, so a failure in FormatNumber's table should be settled first. Several tables go
 * round twice or use more patterns than are kept, because patterns once read are reused.
 */
#include "core/VbFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace qv::vb;

namespace {

// UTC has no skipped or repeated hour, so the date arithmetic in the tables gives the same result
// whatever zone the machine is set to.
QDateTime Dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Time of day alone, on the engine's day zero.
QDateTime Tm(int h, int mi, int s = 0) { return Dt(1899, 12, 30, h, mi, s); }

// Lets a date and a refusal be compared in one check with a readable failure. An optional that
// holds an invalid date would show as empty text, because ToDbText gives "" for it, and so is not
// mistaken for a refusal.
std::string Show(const std::optional<QDateTime>& v) { return v ? ToDbText(*v).toStdString() : std::string("nullopt"); }

} // namespace

// ---- ParseDate / ToDbText -------------------------------------------------------------------

TEST(VbParseDate, AcceptsStorageAndDisplayForms)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The AM or PM marker may stand before or after the time, in either case, with or without a
    // blank. It adds 12 to the hours 1 to 11 for PM, so 07:30 becomes 19:30, while 12:00 AM
    // becomes 00:00 and 12:15 PM stays as it is. Month, day and hour may have a single digit.
    const std::vector<Case> cases = {
        {"2025-01-05 13:45:30", "2025-01-05 13:45:30"},
        {"2025-01-05 13:45", "2025-01-05 13:45:00"},
        {"2025-01-05", "2025-01-05 00:00:00"},
        {"2025/01/05", "2025-01-05 00:00:00"},
        {"2025/1/5 7:30", "2025-01-05 07:30:00"},
        {"2025/01/05 07:30:15 PM", "2025-01-05 19:30:15"},
        {"2025-01-05 PM 07:30", "2025-01-05 19:30:00"},
        {"2024-02-29", "2024-02-29 00:00:00"},
        {"2025/01/05 13:45:30", "2025-01-05 13:45:30"},
        // Eight characters like a time, five like "HH:mm": still read as dates.
        {"2025-1-5", "2025-01-05 00:00:00"},
        {"2025/1/05 0:00", "2025-01-05 00:00:00"},
        {"  2025-01-05 08:00:00  ", "2025-01-05 08:00:00"},
        // A time alone lands on day zero.
        {"07:30", "1899-12-30 07:30:00"},
        {"23:59:59", "1899-12-30 23:59:59"},
        {"00:00", "1899-12-30 00:00:00"},
        {"PM 07:30", "1899-12-30 19:30:00"},
        {"07:30 pm", "1899-12-30 19:30:00"},
        {"7:05am", "1899-12-30 07:05:00"},
        {"12:00 AM", "1899-12-30 00:00:00"},
        {"12:15 PM", "1899-12-30 12:15:00"},
        {"am 12:59", "1899-12-30 00:59:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Show(ParseDate(QString::fromLatin1(c.text))), c.expected);
    }
}

TEST(VbParseDate, RejectsEverythingElse)
{
    // Many of these are near misses of accepted forms. Nothing rolls over: 24:00 is not the next
    // midnight and 29 February 2023 is not 1 March. A marker needs an hour from 1 to 12, so "13:00
    // PM" and "00:30 AM" fail, and two markers fail as well. Minutes and seconds need two digits,
    // the date separators must match, and year 99 lies below the earliest year, 100.
    const std::vector<const char*> bad = {
        "",
        "   ",
        "abc",
        "2025-02-30",
        "2023-02-29",
        "2025-13-01",
        "2025-00-10",
        "2025-01-00",
        "0099-01-01",
        "25:00",
        "24:00",
        "12:60",
        "12:30:60",
        "2025-01-05 24:00:00",
        "2025-01-05 23:60:00",
        "2025-02-30 10:00:00",
        "2025-01-05  10:00:0",
        "1a:30",
        "13:00 PM",
        "00:30 AM",
        "PM 07:30 PM",
        "07:30 XM",
        "2025-01-05T08:00:00",
        "2025-01/05",
        "20250105",
        "2025-01-05 8",
        "07:30:5",
        "7",
        "1.5",
        "2025-01-05 07:30 extra",
        "2025-1-5-7",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Show(ParseDate(QString::fromLatin1(text))), "nullopt");
    }
    // Digits of other scripts are not read as numbers (nor as zeros).
    for (const char* text : {"\u0661\u0662:30", "\uff11\uff12:30", "\u0662\u0660\u0662\u0665-01-05"}) {
        SCOPED_TRACE(text);
        // Decoded as UTF-8, since Latin-1 would split each digit into several unrelated characters
        // and the text would be refused for the wrong reason.
        EXPECT_EQ(Show(ParseDate(QString::fromUtf8(text))), "nullopt");
    }
}

TEST(VbToDbText, WritesStorageFormAndRoundTrips)
{
    EXPECT_EQ(ToDbText(Dt(2025, 1, 5, 7, 8, 9)), "2025-01-05 07:08:09");
    // The year is padded to four digits here, which keeps stored text in date order. Format's yyyy
    // does not pad: it writes the year 987 as "987".
    EXPECT_EQ(ToDbText(Dt(100, 1, 1)), "0100-01-01 00:00:00");
    // An invalid date-time becomes empty text, which ParseDate in turn refuses.
    EXPECT_EQ(ToDbText(QDateTime()), "");
    const QString stored = "2024-02-29 23:59:59";
    EXPECT_EQ(ToDbText(*ParseDate(stored)), stored);
    // Only the wall-clock fields count, whatever the time zone setting.
    EXPECT_EQ(ToDbText(QDateTime(QDate(2025, 1, 5), QTime(8, 0), Qt::LocalTime)), "2025-01-05 08:00:00");
}

// ---- Format (dates) ---------------------------------------------------------------------------

TEST(VbFormatDate, PatternsInUse)
{
    // Month 1, day 5, hour 13, minute 4 and second 9 all differ, so a pattern letter that picks
    // the wrong field shows up, and hour 13 tells the two clocks apart.
    const QDateTime sunAfternoon = Dt(2025, 1, 5, 13, 4, 9); // a Sunday
    // The letters of a pattern count the same in either case: "HhNnSs" and "MM/dd/yy" are read
    // like their lower-case forms.
    struct Case {
        QDateTime value;
        const char* pattern;
        const char* expected;
    };
    // m means minutes straight after an hour and the month elsewhere, so "hh:mm" gives 13:04 but
    // "mm:ss" gives 01:09. A marker anywhere in the pattern, even ahead of the hour, switches to
    // the twelve-hour clock. "yyy" is read as yy and then y, the day of the year: 25 and 5 make
    // "255". The form "c" leaves out the time at midnight and the date on day zero, and an empty
    // pattern acts like "c".
    const std::vector<Case> cases = {
        {sunAfternoon, "yyyymmdd", "20250105"},
        {sunAfternoon, "yyyy/mm/dd", "2025/01/05"},
        {sunAfternoon, "mm/dd/yyyy", "01/05/2025"},
        {sunAfternoon, "MM/dd/yy", "01/05/25"},
        {sunAfternoon, "mmddyy", "010525"},
        {sunAfternoon, "d/m/yy", "5/1/25"},
        {sunAfternoon, "ddd", "Sun"},
        {sunAfternoon, "dddd", "Sunday"},
        {sunAfternoon, "mmm", "Jan"},
        {sunAfternoon, "mmmm", "January"},
        {sunAfternoon, "hh:nn", "13:04"},
        {sunAfternoon, "hhmm", "1304"},
        {sunAfternoon, "yyyymmddHhNnSs", "20250105130409"},
        {sunAfternoon, "HhNnSs", "130409"},
        {sunAfternoon, "hh:mm am/pm", "01:04 pm"},
        {sunAfternoon, "Hh:nn AM/PM", "01:04 PM"},
        {sunAfternoon, " hh:mmam/pm", " 01:04pm"},
        {sunAfternoon, "AM/PM hh:mm", "PM 01:04"},
        {sunAfternoon, "h:mm A/P", "1:04 P"},
        {sunAfternoon, "h:mm a/p", "1:04 p"},
        {sunAfternoon, "yyyy/mm/dd hh:mm:ss am/pm", "2025/01/05 01:04:09 pm"},
        {sunAfternoon, "mm/dd hh:mm am/pm", "01/05 01:04 pm"},
        {sunAfternoon, "yyyymmdd hh:mm", "20250105 13:04"},
        // Digits are literals in a date pattern.
        {sunAfternoon, "mm/dd/yyyy 23:59:59", "01/05/2025 23:59:59"},
        {sunAfternoon, "y hhmm", "5 1304"},
        {sunAfternoon, "w ww q", "1 2 1"},
        {sunAfternoon, "\"Date: \"yyyy\\m", "Date: 2025m"},
        // m after a non-hour token is the month, as VB reads it.
        {sunAfternoon, "mm:ss", "01:09"},
        {sunAfternoon, "yyy", "255"},
        {Dt(2005, 7, 17, 8, 54), "ddd. mmm. d, yyyy \\@ h:mm ampm", "Sun. Jul. 17, 2005 @ 8:54 AM"},
        {Dt(2005, 7, 17, 8, 54), "ddd. mmmm d, yyyy \\@ h:mm ampm", "Sun. July 17, 2005 @ 8:54 AM"},
        // Twelve-hour clock at midnight and noon.
        {Dt(2025, 1, 5, 0, 30), "h:nn AM/PM", "12:30 AM"},
        {Dt(2025, 1, 5, 12, 0), "hh:nn am/pm", "12:00 pm"},
        {Dt(2025, 1, 5, 0, 30), "hh:nn", "00:30"},
        // Time alone on day zero.
        {Tm(19, 30), "hh:mm AM/PM", "07:30 PM"},
        {Tm(19, 30), "hhmm", "1930"},
        // Leap day, end of year.
        {Dt(2024, 2, 29), "dddd d mmmm yyyy, y", "Thursday 29 February 2024, 60"},
        {Dt(2024, 12, 31), "y ww q w", "366 53 4 3"},
        // Named VB forms (US English).
        {sunAfternoon, "ddddd", "1/5/2025"},
        {sunAfternoon, "dddddd", "Sunday, January 5, 2025"},
        {sunAfternoon, "ttttt", "1:04:09 PM"},
        {sunAfternoon, "c", "1/5/2025 1:04:09 PM"},
        {Dt(2025, 1, 5), "c", "1/5/2025"},
        {Tm(19, 30), "c", "7:30:00 PM"},
        {sunAfternoon, "", "1/5/2025 1:04:09 PM"},
        // Years of other than four digits, and a text longer than most.
        {Dt(987, 3, 4), "yyyy/mm/dd", "987/03/04"},
        {Dt(12345, 3, 4), "yyyy/mm/dd", "12345/03/04"},
        {sunAfternoon, "dddddd \@ ttttt; dddddd", "Sunday, January 5, 2025 @ 1:04:09 PM; Sunday, January 5, 2025"},
    };
    // Twice round: the second time each pattern is read again or taken from those already read.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pattern);
            EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected);
            // A day and a time of day as they are give the same text.
            EXPECT_EQ(Format(c.value.date(), c.value.time(), QString::fromLatin1(c.pattern)).toStdString(), c.expected);
        }
    }
}

TEST(VbFormatDate, IgnoresTimeSpecAndRejectsInvalid)
{
    // Local time here, where the table uses UTC: the text has to show the fields as they stand,
    // with no conversion between zones.
    const QDateTime local(QDate(2025, 1, 5), QTime(13, 4, 9), Qt::LocalTime);
    EXPECT_EQ(Format(local, "yyyy-mm-dd hh:nn:ss"), "2025-01-05 13:04:09");
    EXPECT_EQ(Format(QDateTime(), "yyyymmdd"), "");
    EXPECT_EQ(Format(QDate(), QTime(1, 0), "yyyymmdd"), "");
    // A null QTime is not midnight. It makes the whole value invalid even though this pattern asks
    // for no time.
    EXPECT_EQ(Format(QDate(2025, 1, 5), QTime(), "yyyymmdd"), "");
}

// ---- FormatNumber ----------------------------------------------------------------------------

TEST(VbFormatNumber, Patterns)
{
    struct Case {
        // A value below zero without a negative section gets its minus sign ahead of any literal,
        // so -5 with "$0.00" gives "-$5.00". Negative zero is not below zero and gets none.
        double value;
        const char* pattern;
        const char* expected;
    };
    // 0 forces a digit and # shows one just where the number has it: 7 with "000" gives 007, and 0
    // with "###,###,###.0" gives ".0". A comma between placeholders turns on grouping by thousands
    // wherever it stands, so "$#,###,##.00" still gives $1,234,567.50. A comma after the last one
    // divides instead: 1234567 with "#," is 1234.567, rounded to 1235. An empty negative section
    // falls back to the first one with a minus sign, as -2 shows.
    const std::vector<Case> cases = {
        {0, "###,###,###.0", ".0"},
        {1234.56, "#,##0.00", "1,234.56"},
        {1234567.25, "###,###,###.0", "1,234,567.3"},
        {-1234567.25, "###,###,###.0", "-1,234,567.3"},
        {999999.95, "###,###,###.0", "1,000,000.0"},
        {0.04, "###,###,###.0", ".0"},
        {12.5, "###,###.00", "12.50"},
        {1234.5, "#####.0", "1234.5"},
        {5, "$##,###.00", "$5.00"},
        {1234567.5, "$#,###,##.00", "$1,234,567.50"},
        {1234567.5, "##,##,0.00", "1,234,567.50"},
        {-5, "$0.00", "-$5.00"},
        // Half away from zero, on the decimal form: 2.675 and 1.005 are below the half in binary.
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
        {2.5, "0", "3"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {9.995, "0.00", "10.00"},
        {0.5, "#.0", ".5"},
        {12.5, ".00", "12.50"},
        {123, "#", "123"},
        {0, "##0", "0"},
        {7, "000", "007"},
        // Optional decimals; the point stays, as in VB.
        {5, "0.##", "5."},
        {1.5, "0.0#", "1.5"},
        {1.256, "0.0#", "1.26"},
        {0.1234, "0.00%", "12.34%"},
        {0.5, "0%", "50%"},
        // Commas after the last integer placeholder scale by thousands.
        {1234567, "#,", "1235"},
        {1234567890, "#,##0,,", "1,235"},
        {123456789, "000-00-0000", "123-45-6789"},
        {1e20, "0", "100000000000000000000"},
        {0.000001234, "0.000000", "0.000001"},
        // Sections: positive; negative; zero.
        {1234.5, "$#,##0.00;($#,##0.00)", "$1,234.50"},
        {-1234.5, "$#,##0.00;($#,##0.00)", "($1,234.50)"},
        {0, "$#,##0.00;($#,##0.00)", "$0.00"},
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {-2, "0.00;;\"nil\"", "-2.00"},
        {3, "\"Total: \"0", "Total: 3"},
        // Sign decided before rounding, as VB's Format does.
        {-0.001, "0.00", "-0.00"},
        {-0.0, "0.00", "0.00"},
        // No pattern: the general number.
        {1234.5, "", "1234.5"},
        {-0.25, "", "-0.25"},
    };
    // Twice: a pattern read before gives the same text when it comes back.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.value << " with " << c.pattern << ", pass " << pass);
            EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected);
        }
    // Neither NaN nor infinity has digits to place, so the result is empty text, not a word such
    // as "nan".
    EXPECT_EQ(FormatNumber(std::nan(""), "0.00"), "");
    EXPECT_EQ(FormatNumber(INFINITY, "0.00"), "");
}

// ---- NumberFormat ----------------------------------------------------------------------------

namespace {

// Patterns of the settings, the reports and the screens, the section and literal forms, and
// forms the compiled pattern hands back to FormatNumber.
const char* const kNumberPatterns[] = {
    "###,###,##0.0",
    "##,###,##0.0",
    "###0.0",
    "#,##0.00",
    "#,###,##0.00",
    "##,##0.00",
    "###,###.00",
    "###,###,###.0",
    "$#,##0.0;($#,##0.0)",
    "$#,###,##0.00",
    "$#,###,###.00",
    "$#,###,##.00",
    "$###,###,###.00",
    "0",
    "#",
    "##0",
    "000",
    "0.00",
    ".00",
    "#.##",
    "0.0#",
    "0.##",
    "0.0000",
    "0.00000000",
    "#,##0.0000##",
    "0.00;(0.00);\"nil\"",
    "0.00;;\"nil\"",
    ";(0.00)",
    "\"Total: \"#,##0.00\" due\"",
    "#,##0.00 \\D\\R",
    "0.0\" kg\"0",
    "0.00%",
    "#,",
    "#,##0,,",
    "000-00-0000",
    // Longer than the compiled layout holds: the literal, the decimals, the integer digits.
    "\"Amount carried forward from the previous page of this report, in dollars: \"#,##0.00",
    "0.000000000000000000000000000000000000000000000",
    "000000000000000000000000000000000000000000000.0",
    "",
};

// Every amount of ten-thousandths within 0.3 of zero, the halves and their neighbours at every
// number of decimals and size, and amounts at and beyond 15 digits.
std::vector<int64_t> SweptUnits()
{
    std::vector<int64_t> units;
    // From -0.3000 to 0.3000 in steps of 0.0001, zero included: 6001 amounts around the point
    // where a value rounds to nothing but may keep its sign.
    for (int64_t u = -3000; u <= 3000; ++u) units.push_back(u);
    // whole takes the 11 powers of ten from 1 to 10,000,000,000, and two scales, 16 tails and two
    // signs make 704 amounts. The nines are there for the carry: scale 9 with tail 9950 is 9.9950,
    // which at two decimals becomes 10.00 and gains an integer digit.
    for (int64_t whole = 1; whole < 100'000'000'000; whole *= 10)
        for (const int64_t scale : {whole, whole * 10 - 1}) // 1, 10, 100, … and 9, 99, 999, …
            for (const int64_t tail : {0, 1, 49, 50, 51, 499, 500, 501, 4999, 5000, 5001, 9499, 9500, 9949, 9950, 9999})
                for (const int64_t sign : {1, -1}) units.push_back(sign * (scale * 10000 + tail));
    // These are raw units of 15, 16 and 18 digits. A double is sure to carry 15 decimal digits, so
    // the larger two test what happens where it may no longer hold the amount exactly.
    for (const int64_t big : {999'999'999'999'999LL, 1'000'000'000'000'000LL, 123'456'789'012'345'678LL})
        for (const int64_t sign : {1, -1}) units.push_back(sign * big);
    return units;
}

} // namespace

TEST(VbNumberFormat, GivesWhatFormatNumberGivesForEveryAmount)
{
    const std::vector<int64_t> units = SweptUnits();
    for (const char* text : kNumberPatterns) {
        const QString pattern = QString::fromLatin1(text);
        // One object formats the whole sweep, so anything carried over from one call to the next
        // would show as a mismatch.
        const NumberFormat format(pattern);
        EXPECT_EQ(format.Pattern(), pattern);
        int failures = 0;
        for (const int64_t u : units) {
            const qv::Currency amount = qv::Currency::fromRaw(u);
            // The reference text is made from the double, even for the largest amounts, so
            // formatting straight from the units has to agree with what the double yields.
            const QString expected = FormatNumber(amount.toDouble(), pattern);
            const QString fromUnits = format.Format(amount), fromDouble = format.Format(amount.toDouble());
            // The counter stands behind the &&, so it moves on a mismatch alone, and reports stop
            // after five for a pattern. One broken pattern could otherwise print thousands of them
            // from this sweep.
            if ((fromUnits != expected || fromDouble != expected) && ++failures <= 5)
                ADD_FAILURE() << "pattern " << text << ", " << u << " ten-thousandths: expected " << expected.toStdString()
                              << ", from units " << fromUnits.toStdString() << ", from the double " << fromDouble.toStdString();
        }
    }
}

TEST(VbNumberFormat, DoublesOffTheTenThousandthsAsFormatNumber)
{
    // Mainly values that fall between amounts or outside their range: 0.00005 is half a
    // ten-thousandth, -1e-9 rounds to nothing though it is negative, and 5e-324 is the smallest
    // double above zero. The 1e20 and -1.5e300 cases have far more integer digits than an amount
    // can hold.
    const double values[] = {1.0 / 3,     -2.0 / 3, 2.675,    1.005,  0.1 + 0.2,    9.995,    0.00005,
                             -0.00005,    1.23456,  1e-9,     -1e-9,  -0.0,         1e11,     -1e11,
                             123456.78e6, 1e20,     -1.5e300, 5e-324, std::nan(""), INFINITY, -INFINITY};
    // Through the formats a thread keeps: more patterns than it keeps, so some are read again.
    for (const char* text : kNumberPatterns) {
        const QString pattern = QString::fromLatin1(text);
        // The reference is used up before the next pattern is asked for, because a later call may
        // give the place of a kept format to another pattern.
        const NumberFormat& format = NumberFormat::Of(pattern);
        // Catches a kept format that is handed out for a pattern other than its own.
        EXPECT_EQ(format.Pattern(), pattern);
        for (const double v : values)
            EXPECT_EQ(format.Format(v), FormatNumber(v, pattern)) << "pattern " << text << ", value " << v;
    }
}

// ---- FormatText ------------------------------------------------------------------------------

TEST(VbFormatText, DispatchesOnValueAndPattern)
{
    struct Case {
        const char* value;
        const char* pattern;
        const char* expected;
    };
    // The value has to suit the kind of pattern: "-12" is a number and takes 0.00, while "12.5" is
    // no date and passes through yyyymmdd unchanged. "19:30" reads as a time on day zero. An empty
    // value stays empty and does not become 0.00, and 2025-02-30 is not rolled over into March.
    const std::vector<Case> cases = {
        {"1234.5", "###,###,###.0", "1,234.5"},
        {"-12", "0.00", "-12.00"},
        {"0", "###,###,###.0", ".0"},
        {"2025-01-05 13:04:09", "yyyymmdd", "20250105"},
        {"2025-01-05", "ddd", "Sun"},
        {"1899-12-30 19:30:00", "hh:mm AM/PM", "07:30 PM"},
        {"19:30", "hh:mm", "19:30"},
        // A date is never read as a number, even when the pattern holds zeros.
        {"2025-01-05 13:04:09", "mm/dd/yyyy 00:00:00", "01/05/2025 00:00:00"},
        // Neither applies: the value comes back as it was.
        {"12.5", "yyyymmdd", "12.5"},
        {"abc", "0.00", "abc"},
        {"abc", "yyyy", "abc"},
        {"", "0.00", ""},
        {"1234.5", "", "1234.5"},
        {"2025-02-30", "yyyymmdd", "2025-02-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " with " << c.pattern);
        EXPECT_EQ(FormatText(QString::fromLatin1(c.value), QString::fromLatin1(c.pattern)).toStdString(), c.expected);
    }
}

// ---- DatePart / Weekday ----------------------------------------------------------------------

TEST(VbDatePart, AllCodes)
{
    struct Case {
        const char* code;
        QDateTime value;
        qint64 expected;
    };
    const QDateTime sun = Dt(2025, 1, 5, 13, 4, 9);
    // The week number counts the Sundays that start a week. 31 December 2024 is day 366 of a year
    // that began on a Monday, one day into its week, so (365 + 1) / 7 gives 52 full weeks before
    // it and the result is 53. By the same count 5 January 2025 is already in week 2.
    const std::vector<Case> cases = {
        {"yyyy", sun, 2025},
        {"q", sun, 1},
        {"m", sun, 1},
        {"y", sun, 5},
        {"d", sun, 5},
        {"w", sun, 1},
        {"ww", sun, 2},
        {"h", sun, 13},
        {"n", sun, 4},
        {"s", sun, 9},
        {"YYYY", sun, 2025}, // codes ignore case, as the engine's did
        // Week of year: weeks start on Sunday, week 1 holds 1 January.
        {"ww", Dt(2025, 1, 1), 1}, // Wednesday
        {"ww", Dt(2025, 1, 4), 1}, // Saturday, same week
        {"ww", Dt(2023, 1, 1), 1}, // 1 January on a Sunday
        {"ww", Dt(2023, 1, 8), 2},
        {"ww", Dt(2023, 12, 31), 53},
        {"ww", Dt(2024, 12, 31), 53},
        {"y", Dt(2024, 12, 31), 366},
        {"y", Dt(2025, 12, 31), 365},
        {"q", Dt(2025, 3, 31), 1},
        {"q", Dt(2025, 4, 1), 2},
        {"q", Dt(2025, 12, 31), 4},
        {"w", Dt(2025, 1, 11), 7},
        {"d", Tm(19, 30), 30},
        {"h", Tm(19, 30), 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << ToDbText(c.value).toStdString());
        // The expected number is wrapped in an optional, so a refusal fails as a plain mismatch
        // and an empty result is never read.
        EXPECT_EQ(DatePart(QString::fromLatin1(c.code), c.value), std::optional<qint64>(c.expected));
    }
    EXPECT_EQ(DatePart("x", sun), std::nullopt);
    EXPECT_EQ(DatePart("", sun), std::nullopt);
    // "dd" means something in a Format pattern but is no interval code; the code has to match in
    // full.
    EXPECT_EQ(DatePart("dd", sun), std::nullopt);
    EXPECT_EQ(DatePart("d", QDateTime()), std::nullopt);
}

TEST(VbWeekday, SundayIsOne)
{
    EXPECT_EQ(Weekday(Dt(2025, 1, 5)), 1);  // Sunday
    EXPECT_EQ(Weekday(Dt(2025, 1, 6)), 2);  // Monday
    EXPECT_EQ(Weekday(Dt(2025, 1, 11)), 7); // Saturday
    EXPECT_EQ(Weekday(Dt(2024, 2, 29)), 5); // Thursday
    EXPECT_EQ(Weekday(Tm(10, 0)), 7);       // day zero was a Saturday
    // 0 lies outside the range 1 to 7, so a caller can tell an invalid date from a real weekday.
    EXPECT_EQ(Weekday(QDateTime()), 0);
}

// ---- DateDiff --------------------------------------------------------------------------------

TEST(VbDateDiff, CountsBoundariesCrossed)
{
    struct Case {
        const char* code;
        // The count runs from a to b: positive when b is later, negative when it is earlier.
        QDateTime a, b;
        qint64 expected;
    };
    // Boundaries are counted, not elapsed time: one second across New Year is 1 for "yyyy", while
    // almost a whole year inside 2025 is 0. Months follow the same rule, so 29 February 2024 to 28
    // February 2025 is 12. For "ww", 31 December to 31 January crosses the Sundays 5, 12, 19 and
    // 26, which makes 4. "w" divides the days by 7 and drops the rest toward zero, so 6 days back
    // is 0 and 7 days back is -1.
    const std::vector<Case> cases = {
        {"yyyy", Dt(2024, 12, 31, 23, 59, 59), Dt(2025, 1, 1), 1},
        {"yyyy", Dt(2025, 1, 1), Dt(2025, 12, 31, 23, 59), 0},
        {"yyyy", Dt(2025, 1, 1), Dt(2024, 12, 31), -1},
        {"q", Dt(2025, 3, 31), Dt(2025, 4, 1), 1},
        {"q", Dt(2024, 11, 15), Dt(2025, 2, 15), 1},
        {"q", Dt(2025, 1, 1), Dt(2024, 12, 31), -1},
        {"q", Dt(2025, 1, 1), Dt(2025, 3, 31), 0},
        {"m", Dt(2025, 1, 31), Dt(2025, 2, 1), 1},
        {"m", Dt(2025, 1, 1), Dt(2025, 1, 31), 0},
        {"m", Dt(2024, 2, 29), Dt(2025, 2, 28), 12},
        {"m", Dt(2025, 3, 1), Dt(2025, 2, 28), -1},
        // Days: calendar boundaries, the time of day does not count.
        {"d", Dt(2025, 1, 1, 23, 59), Dt(2025, 1, 2, 0, 1), 1},
        {"d", Dt(2025, 1, 2, 0, 1), Dt(2025, 1, 1, 23, 59), -1},
        {"d", Dt(2025, 1, 1), Dt(2025, 1, 1, 23, 59), 0},
        {"d", Dt(2024, 2, 28), Dt(2024, 3, 1), 2},
        {"d", Dt(2023, 2, 28), Dt(2023, 3, 1), 1},
        {"y", Dt(2024, 1, 1), Dt(2025, 1, 1), 366},
        {"d", Tm(23, 0), Dt(1899, 12, 31, 1, 0), 1},
        // Hours, minutes, seconds: boundaries, also across midnight.
        {"h", Dt(2025, 1, 1, 10, 59, 59), Dt(2025, 1, 1, 11, 0, 0), 1},
        {"h", Dt(2025, 1, 1, 10, 0, 0), Dt(2025, 1, 1, 10, 59, 59), 0},
        {"h", Dt(2025, 1, 1, 23, 30), Dt(2025, 1, 2, 0, 10), 1},
        {"h", Dt(2025, 1, 2, 0, 10), Dt(2025, 1, 1, 23, 30), -1},
        {"n", Dt(2025, 1, 1, 10, 0, 59), Dt(2025, 1, 1, 10, 1, 0), 1},
        {"n", Dt(2025, 1, 1, 23, 59, 30), Dt(2025, 1, 2, 0, 0, 10), 1},
        {"n", Tm(7, 30), Tm(19, 45), 735},
        {"n", Tm(19, 45), Tm(7, 30), -735},
        {"s", Dt(2024, 12, 31, 23, 59, 59), Dt(2025, 1, 1), 1},
        {"s", Tm(0, 0), Tm(1, 0), 3600},
        // ww counts Sundays crossed (b counted, a not); w counts whole 7-day periods.
        {"ww", Dt(2025, 1, 4), Dt(2025, 1, 5), 1},  // Saturday -> Sunday
        {"ww", Dt(2025, 1, 5), Dt(2025, 1, 11), 0}, // Sunday -> Saturday
        {"ww", Dt(2025, 1, 5), Dt(2025, 1, 12), 1}, // Sunday -> Sunday
        {"ww", Dt(2025, 1, 5), Dt(2025, 1, 4), -1},
        {"ww", Dt(2024, 12, 31), Dt(2025, 1, 31), 4},
        {"w", Dt(2025, 1, 4), Dt(2025, 1, 5), 0},
        {"w", Dt(2025, 1, 1), Dt(2025, 1, 7), 0},
        {"w", Dt(2025, 1, 1), Dt(2025, 1, 8), 1},
        {"w", Dt(2025, 1, 1), Dt(2024, 12, 26), 0},
        {"w", Dt(2025, 1, 1), Dt(2024, 12, 25), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << ToDbText(c.a).toStdString() << " -> "
                                          << ToDbText(c.b).toStdString());
        EXPECT_EQ(DateDiff(QString::fromLatin1(c.code), c.a, c.b), std::optional<qint64>(c.expected));
    }
    EXPECT_EQ(DateDiff("x", Dt(2025, 1, 1), Dt(2025, 1, 2)), std::nullopt);
    EXPECT_EQ(DateDiff("", Dt(2025, 1, 1), Dt(2025, 1, 2)), std::nullopt);
    // An invalid date gives no count at all, since a 0 would read as two dates on the same day.
    EXPECT_EQ(DateDiff("d", QDateTime(), Dt(2025, 1, 2)), std::nullopt);
}

// ---- DateAdd ---------------------------------------------------------------------------------

TEST(VbDateAdd, AddsAndClampsToMonthEnd)
{
    struct Case {
        const char* code;
        // Signed, so the same call subtracts; 0 returns the date as it was.
        qint64 n;
        QDateTime value;
        const char* expected;
    };
    // Months, quarters and years keep the day of the month and clamp it once, on the final month:
    // 31 January plus 11 months is 31 December, untouched by the shorter months between. A quarter
    // is three months, so 30 November 2024 plus one lands on 28 February 2025. Hours, minutes and
    // seconds carry into the date, even from day zero: 23:00 plus 90 minutes is 00:30 on 31
    // December 1899.
    const std::vector<Case> cases = {
        {"m", 1, Dt(2025, 1, 31, 9, 15), "2025-02-28 09:15:00"},
        {"m", 1, Dt(2024, 1, 31), "2024-02-29 00:00:00"},
        {"m", -1, Dt(2025, 3, 31), "2025-02-28 00:00:00"},
        {"m", 12, Dt(2024, 2, 29), "2025-02-28 00:00:00"},
        {"m", -13, Dt(2025, 1, 15), "2023-12-15 00:00:00"},
        {"m", 11, Dt(2025, 1, 31), "2025-12-31 00:00:00"},
        {"q", 1, Dt(2024, 11, 30), "2025-02-28 00:00:00"},
        {"yyyy", 1, Dt(2024, 2, 29, 10, 0), "2025-02-28 10:00:00"},
        {"yyyy", 4, Dt(2024, 2, 29), "2028-02-29 00:00:00"},
        {"yyyy", -1, Dt(2025, 6, 1), "2024-06-01 00:00:00"},
        {"d", 1, Dt(2025, 12, 31, 13, 0), "2026-01-01 13:00:00"},
        {"d", -1, Dt(2024, 3, 1), "2024-02-29 00:00:00"},
        {"y", 1, Dt(2024, 2, 28), "2024-02-29 00:00:00"},
        {"w", 1, Dt(2025, 1, 4), "2025-01-05 00:00:00"}, // VB adds days for "w"
        {"ww", 1, Dt(2025, 12, 29), "2026-01-05 00:00:00"},
        {"ww", -2, Dt(2025, 1, 5), "2024-12-22 00:00:00"},
        {"h", 1, Dt(2025, 1, 1, 23, 30), "2025-01-02 00:30:00"},
        {"h", -25, Dt(2025, 3, 1, 0, 0), "2025-02-27 23:00:00"},
        {"n", -30, Dt(2025, 1, 1, 0, 10), "2024-12-31 23:40:00"},
        {"n", 90, Tm(23, 0), "1899-12-31 00:30:00"},
        {"n", 30, Tm(7, 0), "1899-12-30 07:30:00"},
        {"s", 1, Dt(2024, 12, 31, 23, 59, 59), "2025-01-01 00:00:00"},
        {"D", 0, Dt(2025, 1, 5, 1, 2, 3), "2025-01-05 01:02:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << c.n << " " << ToDbText(c.value).toStdString());
        EXPECT_EQ(Show(DateAdd(QString::fromLatin1(c.code), c.n, c.value)), c.expected);
    }
}

TEST(VbDateAdd, RefusesUnknownCodesAndOutOfRange)
{
    EXPECT_EQ(Show(DateAdd("x", 1, Dt(2025, 1, 1))), "nullopt");
    EXPECT_EQ(Show(DateAdd("", 1, Dt(2025, 1, 1))), "nullopt");
    EXPECT_EQ(Show(DateAdd("d", 1, QDateTime())), "nullopt");
    // Results are limited to the years 100 to 9999. This one would be the year 12025; the cases
    // below step over either end by a single day, month or second.
    EXPECT_EQ(Show(DateAdd("yyyy", 10000, Dt(2025, 1, 1))), "nullopt");
    EXPECT_EQ(Show(DateAdd("d", 1, Dt(9999, 12, 31))), "nullopt");
    EXPECT_EQ(Show(DateAdd("m", -1, Dt(100, 1, 1))), "nullopt");
    EXPECT_EQ(Show(DateAdd("s", std::numeric_limits<qint64>::max(), Dt(2025, 1, 1))), "nullopt");
    // Extreme counts have to be refused before any arithmetic can overflow: a quarter is three
    // months, and three times the smallest qint64 does not fit in a qint64.
    EXPECT_EQ(Show(DateAdd("q", std::numeric_limits<qint64>::min(), Dt(2025, 1, 1))), "nullopt");
    EXPECT_EQ(Show(DateAdd("s", -1, Dt(100, 1, 1))), "nullopt");
}

// ---- RoundHalfEven ---------------------------------------------------------------------------

TEST(VbRoundHalfEven, RoundsHalvesToEvenOnDecimalForm)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // A tie goes to the even neighbour, judged on the decimal digits: 2.665 gives 2.66 and 2.675
    // gives 2.68. 1.23451 is past the tie and goes up. Negative decimals round to the left of the
    // point, so 1250 at -2 lies midway between 1200 and 1300 and becomes 1200. This differs from
    // FormatNumber, which takes halves away from zero and shows 2.5 as 3.
    const std::vector<Case> cases = {
        {2.5, 0, 2},      {3.5, 0, 4},         {-2.5, 0, -2},      {-3.5, 0, -4},      {0.125, 2, 0.12},      {0.135, 2, 0.14},
        {2.675, 2, 2.68}, {2.665, 2, 2.66},    {1.2345, 3, 1.234}, {1.2355, 3, 1.236}, {1.23451, 3, 1.235},   {9.995, 2, 10.0},
        {2.51, 0, 3},     {2.49, 0, 2},        {1250, -2, 1200},   {1350, -2, 1400},   {123.456, 5, 123.456}, {0.5, 0, 0},
        {1.5, 0, 2},      {0.1 + 0.2, 2, 0.3}, {1e20, 2, 1e20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " to " << c.decimals);
        // Compared exactly, with no tolerance: 0.1 + 0.2 at two decimals has to come back as the
        // very double that 0.3 is.
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected);
    }
    // A negative that rounds to nothing is plain zero, not -0.
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.4, 0)));
    // Passes for -0.0 as well, since the two zeros compare equal; the signbit check above is the
    // one that tells them apart.
    EXPECT_EQ(RoundHalfEven(-0.4, 0), 0.0);
    // NaN is not equal even to itself, so it needs isnan in place of an equality check.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
}

// ---- Val ---------------------------------------------------------------------------------------

TEST(VbVal, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks are skipped even between digits, so " 12 5 " is 125. Reading stops at the first
    // character that cannot continue the number, which makes "1,000" 1 and "12-3" 12. E and D both
    // introduce an exponent, but one without digits is dropped, so "2E" is 2. After &H the digits
    // are hexadecimal, 1F being 16 + 15 = 31, and after &o octal, 17 being 8 + 7 = 15. Text with
    // no leading number gives 0, not an error.
    const std::vector<Case> cases = {
        {"10", 10},   {"1A", 1},  {"2", 2},      {"A1", 0},     {"", 0},      {" 12 5 ", 125}, {"-3.5", -3.5}, {"+7x", 7},
        {".5", 0.5},  {"3.", 3},  {"-", 0},      {"2E3", 2000}, {"2E", 2},    {"2e-1z", 0.2},  {"1.5D2", 150}, {"&H1F", 31},
        {"&o17", 15}, {"&X1", 0}, {"4 Main", 4}, {"T12", 0},    {"12-3", 12}, {"0012", 12},    {"1,000", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Allows a difference in the last few bits, since a value built up with an exponent, such
        // as 2e-1, need not match the literal 0.2 bit for bit.
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected);
    }
}
