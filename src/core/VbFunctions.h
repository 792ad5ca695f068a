#pragma once
// The VB-style date and format functions the original database engine offered and SQLite
// lacks. The data layer registers them as SQL functions; they are plain functions so they
// can be tested without a database.
//
// Date-times are naive wall-clock values. Everything here reads only date() and time() of
// a QDateTime, so the time zone setting of an argument does not matter; values this module returns
// are built with Qt::UTC merely so that no daylight-saving gap can move them.
// The accepted range is VB's: 0100-01-01 to 9999-12-31.
//
// Names, patterns and interval codes are locale-free English, as the engine produced them.
#include "core/Currency.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv::vb {

// Reads the storage form and the display forms the program parses back:
//   "YYYY-MM-DD[ HH:MM[:SS]]", "YYYY/MM/DD[ HH:MM[:SS]]", "HH:MM[:SS]" alone (on 1899-12-30),
//   each time optionally with "AM"/"PM" before or after it ("PM 07:30", "07:30 PM", "7:30pm").
// Month, day and hour may have one digit; minutes and seconds have two. With AM/PM the hour
// must be 1..12. Anything else, including a calendar date that does not exist, gives nullopt.
std::optional<QDateTime> ParseDate(const QString& text);

// True when the value carries a date and a time of day. Where summer time skips an hour (or a
// midnight), a local date-time in the skipped span is not isValid() for Qt, yet it keeps the day
// and time it was made from, and they are what the program means: such a value counts.
bool HasValue(const QDateTime& value);

// "YYYY-MM-DD HH:MM:SS"; a value without a date gives an empty text.
QString ToDbText(const QDateTime& value);

// The day the engine counts from: a time of day alone is stored on it.
QDate DayZero();

// VB's Format for a date-time. Tokens are case-insensitive except the AM/PM family, whose
// output keeps the case written in the pattern:
//   yyyy yy y(day of year) | m mm mmm mmmm | d dd ddd dddd | ddddd (m/d/yyyy)
//   dddddd (dddd, mmmm d, yyyy) | h hh n nn s ss | ttttt (h:nn:ss AM/PM) | w ww q
//   AM/PM am/pm A/P a/p (12-hour clock) | AMPM ("AM"/"PM") | c (general date)
// m/mm right after h/hh (literals between them do not count) is the minute.
// "text" and \x are literals; any other character is copied. An empty pattern means "c".
// An invalid value gives an empty text.
QString Format(const QDateTime& value, const QString& pattern);
// The same for a day and a time of day as they are (a list's stored wall-clock times), without
// a date-time made of them first. An invalid day or time gives an empty text.
QString Format(const QDate& day, const QTime& time, const QString& pattern);

// VB's Format for a number: 0 # . , % and literals ("text", \x, anything else copied),
// up to three sections "positive;negative;zero". Rounds half away from zero at the shown
// decimals, deciding on the value's 15-significant-digit decimal form as VB did.
// An empty pattern gives the general number form. A non-finite value gives an empty text.
QString FormatNumber(double value, const QString& pattern);

// A number pattern read once, for a column that shows many values in it: Format gives exactly
// what FormatNumber gives. Where every section of the pattern is placeholders, grouping, a
// decimal point and literals outside the integer digits, an amount is rounded and laid out from
// its ten-thousandths as whole numbers, without the value's decimal text; a double takes that
// way when it is an amount of ten-thousandths, as every stored amount is. Anything else (%,
// scaling commas, literals among the integer digits, the general form, amounts of 1e11 and
// more) goes through FormatNumber.
class NumberFormat {
public:
    explicit NumberFormat(const QString& pattern = QString());
    ~NumberFormat();
    NumberFormat(const NumberFormat&);
    NumberFormat& operator=(const NumberFormat&);
    NumberFormat(NumberFormat&&) noexcept;
    NumberFormat& operator=(NumberFormat&&) noexcept;

    // The format of a pattern, read once for the thread from the last few it was asked for: a
    // column formats every value in the same pattern. Valid until the next call.
    static const NumberFormat& Of(const QString& pattern);

    const QString& Pattern() const { return pattern_; }
    QString Format(double value) const;
    QString Format(Currency amount) const;

private:
    struct Section;
    QString pattern_;
    // Empty where the pattern is left to FormatNumber.
    std::vector<Section> sections_;
};

// What the SQL format() function does with a value that reaches it as text: a number with a
// numeric pattern goes to FormatNumber, a date to Format; anything else comes back unchanged.
QString FormatText(const QString& value, const QString& pattern);

// Interval codes (case-insensitive): "yyyy" year, "q" quarter, "m" month, "y" day of year,
// "d" day, "w" weekday, "ww" week, "h" hour, "n" minute, "s" second. Unknown codes, invalid
// values and results outside the range give nullopt.

// Weekday 1 = Sunday; "ww" is the week of the year, weeks starting on Sunday, week 1 being
// the one that holds 1 January.
std::optional<qint64> DatePart(const QString& code, const QDateTime& value);

// Number of interval boundaries crossed from a to b; negative when b is before a.
//   yyyy/q/m: calendar years, quarters, months (time ignored)
//   d/y: calendar days (time ignored)   w: whole 7-day periods   ww: Sundays crossed
//   h/n/s: hour, minute, second boundaries
std::optional<qint64> DateDiff(const QString& code, const QDateTime& a, const QDateTime& b);

// Adds n intervals. Months, quarters and years keep the day where it exists and otherwise
// clamp to the month's last day (31 Jan + 1 month = 28/29 Feb). As in VB, "y" and "w" add
// days and "ww" adds weeks.
std::optional<QDateTime> DateAdd(const QString& code, qint64 n, const QDateTime& value);

// 1 = Sunday .. 7 = Saturday; 0 for an invalid value.
int Weekday(const QDateTime& value);

// Rounds half to even, as the engine's SQL round did. Whether a value is exactly half way is
// decided on its shortest decimal representation, not on its binary value: 2.675 (binary
// 2.67499999…) counts as half way and gives 2.68; 2.5 gives 2; 0.125 gives 0.12. A negative
// number of decimals rounds to tens, hundreds, … Non-finite values come back unchanged.
double RoundHalfEven(double value, int decimals);

// VB's Val: the number at the start of a text, 0 when there is none. Blanks, tabs and line
// feeds are skipped wherever they stand; reading stops at the first other character that
// cannot continue the number ("1A" gives 1, "12 5" 125, "-3.5e2x" -350, "A1" 0). "&H" and
// "&O" read a hexadecimal or octal whole number.
double Val(const QString& text);

} // namespace qv::vb
