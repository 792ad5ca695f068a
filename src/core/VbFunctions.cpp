/*
 * Formats, parses and calculates dates and numbers by Visual Basic's rules on Qt types. A format
 * pattern is first read into sections or steps, which small per-thread caches keep, and a writer
 * then walks them for the value at hand. FormatNumber works on decimal digits taken from the
 * double, by way of ToDecimal, RoundDecimal and FixedParts, while NumberFormat lays out amounts of
 * ten-thousandths in integer arithmetic and hands anything else back to FormatNumber. Dates are
 * treated as a plain day and clock time, and DayZero stands in as the day of a time that has none.
 * Text that cannot be read, unknown interval codes and missing values give an empty result or, in
 * Weekday and Val, 0. References returned by the caches last only until a later call changes the
 * cache.
 */
#include "core/VbFunctions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace qv::vb {

namespace {

// Both year bounds are inclusive. InRange applies them to parsed dates and to day and second
// arithmetic, and the month arithmetic in DateAdd tests them directly.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The validity test stands beside the year bounds because QDate::fromJulianDay and the QDate
// constructor can hand over an invalid date, which must be refused as well.
bool InRange(const QDate& d) { return d.isValid() && d.year() >= kMinYear && d.year() <= kMaxYear; }

// UTC has no clock changes, so any valid day and time make a valid result. In local time an hour
// skipped in spring could not be represented.
QDateTime Make(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

// The width is a minimum: Pad(7, 2) gives "07" and Pad(123, 2) stays "123".
QString Pad(qint64 n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

int WeekdayOf(const QDate& d)
{
    // Turns Qt's numbering into VB's, Sunday 1 to Saturday 7: Sunday is 7 % 7 + 1 = 1 and Saturday
    // 6 % 7 + 1 = 7. kDayNames is indexed by this number less one.
    return d.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
}

// Integer division groups the months by three: March is (3 - 1) / 3 + 1 = 1, April (4 - 1) / 3 + 1
// = 2.
int QuarterOf(const QDate& d) { return (d.month() - 1) / 3 + 1; }

// Week 1 holds 1 January; weeks start on Sunday.
int WeekOfYear(const QDate& d)
{
    // The offset counts the days of the first week that belong to the previous year. When 1
    // January is a Saturday it is 6, so 2 January gives (1 + 6) / 7 + 1 = 2 and week 1 has a
    // single day.
    const int jan1Offset = WeekdayOf(QDate(d.year(), 1, 1)) - 1; // 0 = Sunday
    return (d.dayOfYear() - 1 + jan1Offset) / 7 + 1;
}

// Julian day of the Sunday on or before d.
qint64 WeekStart(const QDate& d) { return d.toJulianDay() - (WeekdayOf(d) - 1); }

bool StartsWithCi(const QString& s, int at, QLatin1StringView what)
{
    // mid clips at the end of the text, so a tail shorter than the searched word compares as
    // unequal instead of reading past the end.
    return QStringView(s).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Pattern text with quoted and backslash-escaped literals removed, for scanning.
QString UnquotedPart(const QString& pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed swallows the rest of the pattern, the same reading the
            // tokenizers give it.
            i = close < 0 ? pattern.size() : close;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

std::optional<Interval> IntervalOf(const QString& code)
{
    // The whole code has to match, in either case. "m" is the month and "n" the minute, "y" the
    // day of the year and "yyyy" the year, so a near miss selects a different unit.
    const QString c = code.toLower();
    if (c == QLatin1String("yyyy")) return Interval::Year;
    if (c == QLatin1String("q")) return Interval::Quarter;
    if (c == QLatin1String("m")) return Interval::Month;
    if (c == QLatin1String("y")) return Interval::DayOfYear;
    if (c == QLatin1String("d")) return Interval::Day;
    if (c == QLatin1String("w")) return Interval::Weekday;
    if (c == QLatin1String("ww")) return Interval::Week;
    if (c == QLatin1String("h")) return Interval::Hour;
    if (c == QLatin1String("n")) return Interval::Minute;
    if (c == QLatin1String("s")) return Interval::Second;
    return std::nullopt;
}

// ---- decimal digits of a double ------------------------------------------------------------

// |value| = digits × 10^exp, digits without leading zeros (or "0").
struct Decimal {
    // 1250 is held as "125" with exp 1, and 0.0625 as "625" with exp -4. Zero is "0" with exp 0,
    // and callers test the digits for "0" to recognise it.
    std::string digits = "0";
    int exp = 0;
};

// significant == 0: the shortest form that reads back as the same double.
Decimal ToDecimal(double absValue, int significant)
{
    char buf[64];
    // Scientific precision counts the digits after the point, hence one less than the significant
    // digits wanted.
    const auto res = significant > 0
                         ? std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, significant - 1)
                         : std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    Decimal d;
    d.digits.clear();
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    // The printed exponent belongs to the first digit, and moving the point behind the last digit
    // lowers it by the digits that follow. "1.25e+03" gives digits "125" and exp 3 - 2 = 1.
    d.exp = std::stoi(s.substr(e + 1)) - static_cast<int>(d.digits.size() - 1);
    // With a fixed number of significant digits the text is filled up with zeros: 1 arrives as
    // fifteen digits and leaves as "1" with exp 0. The value is unchanged since exp rises with
    // each digit removed.
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exp;
    }
    if (d.digits == "0") d.exp = 0;
    return d;
}

// Rounds to `decimals` places (negative: to tens, hundreds, …) on the decimal digits, so a
// binary value just below a half is still treated as the half its decimal form shows.
void RoundDecimal(Decimal& d, int decimals, bool halfEven)
{
    // The last digit already stands at or left of the wanted place, so there is nothing to round.
    if (d.exp >= -decimals) return;
    // For 2.675 to two places the digits are "2675" with exp -3, so drop is 1, kept "267" and rest
    // "5". Rounding up gives "268" with exp -2.
    const std::size_t drop = static_cast<std::size_t>(-decimals - d.exp);
    // Leading zeros make sure that kept has at least one digit. For 0.004 to no places drop is 3,
    // "4" becomes "0004", and kept is "0" with rest "004".
    if (d.digits.size() <= drop) d.digits.insert(0, drop - d.digits.size() + 1, '0');
    std::string kept = d.digits.substr(0, d.digits.size() - drop);
    const std::string rest = d.digits.substr(d.digits.size() - drop);
    bool up;
    // Any first dropped digit other than 5 settles the direction alone; the digits behind it
    // matter only at a 5.
    if (rest[0] != '5') {
        up = rest[0] > '5';
    } else {
        // Half-even applies to an exact half only: 2.5 stays at 2 and 3.5 goes to 4, but 2.51 lies
        // beyond the half and goes to 3.
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        up = !halfEven || beyondHalf || (kept.back() - '0') % 2 == 1;
    }
    if (up) {
        // The carry runs left through the nines. If it leaves the front, a new 1 is put there:
        // 9.99 to one place has kept "99", which becomes "100" with exp -1, or 10.0.
        auto i = static_cast<std::ptrdiff_t>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    // Removes the zeros that the padding put in front, and brings a result of zero back to its one
    // form, "0" with exp 0.
    const auto first = kept.find_first_not_of('0');
    d.digits = first == std::string::npos ? "0" : kept.substr(first);
    d.exp = d.digits == "0" ? 0 : -decimals;
}

// Integer digits (no leading zeros, empty for zero) and exactly `decimals` fraction digits.
// Expects d already rounded to `decimals`.
std::pair<std::string, std::string> FixedParts(const Decimal& d, int decimals)
{
    std::string s = d.digits;
    // Brings the digits to a unit of 10^-decimals, so that the last `decimals` characters are the
    // fraction. "268" with exp -2 at three decimals becomes "2680", split into "2" and "680".
    if (d.exp > -decimals) s.append(static_cast<std::size_t>(d.exp + decimals), '0');
    const auto dec = static_cast<std::size_t>(decimals);
    // A value below one needs zeros between the point and its first digit: 0.05 at two decimals
    // has the digits "5", padded to "005", and gives an empty integer part and "05".
    if (s.size() <= dec) s.insert(0, dec - s.size() + 1, '0');
    std::string intPart = s.substr(0, s.size() - dec);
    const auto first = intPart.find_first_not_of('0');
    intPart = first == std::string::npos ? std::string() : intPart.substr(first);
    return {intPart, s.substr(s.size() - dec)};
}

// ---- number patterns -----------------------------------------------------------------------

struct NumToken {
    // Literal covers quoted and escaped text as well as any character without a meaning of its own
    // in a number pattern.
    enum Kind { Digit, Point, Comma, Percent, Literal } kind;
    QString text; // the placeholder character or the literal text
};

// Splits at semicolons outside quotes and escapes. The quotes and backslashes stay in the pieces
// because TokenizeNumber has to read them again.
QStringList SplitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote reaches to the last character, so semicolons behind it do not
            // split.
            const qsizetype end = close < 0 ? pattern.size() - 1 : close;
            current += pattern.mid(i, end - i + 1);
            i = end;
        } else if (c == QLatin1Char('\\')) {
            // The escaped character is copied together with its backslash, which keeps "\;" from
            // ending the section. At a trailing backslash mid simply returns the one character.
            current += pattern.mid(i, 2);
            ++i;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last section is added even when it is empty, so there is at least one and callers may
    // index the first without a test. "0;" gives two sections, the second empty.
    sections << current;
    return sections;
}

std::vector<NumToken> TokenizeNumber(const QString& section)
{
    std::vector<NumToken> tokens;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            // Quoted text becomes a single token without its quotes, so a digit sign inside it is
            // not counted as a placeholder.
            tokens.push_back({NumToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('\\')) {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < section.size()) tokens.push_back({NumToken::Literal, QString(section[i + 1])});
            ++i;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            tokens.push_back({NumToken::Digit, QString(c)});
        } else if (c == QLatin1Char('.') && !seenPoint) {
            // Just the first point separates integer and fraction; a later one falls through to
            // Literal and is printed as text.
            seenPoint = true;
            tokens.push_back({NumToken::Point, QString(c)});
        } else if (c == QLatin1Char(',')) {
            tokens.push_back({NumToken::Comma, QString(c)});
        } else if (c == QLatin1Char('%')) {
            tokens.push_back({NumToken::Percent, QString(c)});
        } else {
            tokens.push_back({NumToken::Literal, QString(c)});
        }
    }
    return tokens;
}

// A section of a number pattern read once: its tokens and what they decide about the digits.
struct NumSection {
    std::vector<NumToken> tokens;
    // Tells a section left blank from one that holds just text. A blank negative or zero section
    // is passed over in favour of the first section.
    bool empty = true;
    std::size_t point = 0; // the token index of the decimal point; tokens.size() without one
    // Token indices of the '0' and '#' placeholders in pattern order, on either side of the point.
    std::vector<std::size_t> intSlots, fracSlots;
    // Each percent sign multiplies the shown number by 100.
    int percents = 0;
    bool grouping = false;
    // Count of trailing commas, each a division by 1000: "0,," shows millions.
    int scaling = 0;
    std::size_t minInt = 0;       // integer digits the '0' placeholders force
    std::size_t requiredFrac = 0; // fraction digits the '0' placeholders force
};

NumSection ReadSection(const QString& section)
{
    NumSection s;
    s.empty = section.isEmpty();
    s.tokens = TokenizeNumber(section);
    const std::vector<NumToken>& tokens = s.tokens;
    // As an example, "#,##0.0#" gives point 5, integer slots 0, 2, 3 and 4, fraction slots 6 and
    // 7, grouping on, minInt 1 and requiredFrac 1.
    s.point = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == NumToken::Point) {
            s.point = i;
            break;
        }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == NumToken::Digit) (i < s.point ? s.intSlots : s.fracSlots).push_back(i);
        if (tokens[i].kind == NumToken::Percent) ++s.percents;
    }
    // A comma between integer placeholders groups thousands; commas after the last integer
    // placeholder each divide by 1000.
    for (std::size_t i = 0; i < s.point; ++i) {
        // A comma ahead of the first integer placeholder has no effect, and the loop ends at the
        // point, so commas in the fraction have none either.
        if (tokens[i].kind != NumToken::Comma || s.intSlots.empty() || i < s.intSlots.front()) continue;
        if (i < s.intSlots.back())
            s.grouping = true;
        else
            ++s.scaling;
    }
    // Zero placeholders force digits from the leftmost '0' onwards.
    for (std::size_t k = 0; k < s.intSlots.size(); ++k)
        if (tokens[s.intSlots[k]].text == QLatin1String("0")) {
            // Every placeholder from this one to the point shows a digit, whether it is '0' or
            // '#': "#0#" has its first zero at k = 1 and forces 3 - 1 = 2 digits.
            s.minInt = s.intSlots.size() - k;
            break;
        }
    // On the fraction side the last zero decides, so the loop runs to the end: "0.0#0#" requires
    // three fraction digits.
    for (std::size_t k = 0; k < s.fracSlots.size(); ++k)
        if (tokens[s.fracSlots[k]].text == QLatin1String("0")) s.requiredFrac = k + 1;
    return s;
}

// The sections of a pattern, read once per pattern: a report formats every amount of a year in
// the same few patterns.
const std::vector<NumSection>& ReadPattern(const QString& pattern)
{
    // One cache per thread needs no lock. The returned reference points into this vector, and a
    // later call with a new pattern moves or erases its entries, so a caller must be done with the
    // sections before it asks for another pattern.
    thread_local std::vector<std::pair<QString, std::vector<NumSection>>> known;
    for (const auto& entry : known)
        if (entry.first == pattern) return entry.second;
    // Entries leave in the order they were added, not by last use, which keeps the linear search
    // short.
    if (known.size() >= 32) known.erase(known.begin());
    std::vector<NumSection> sections;
    for (const QString& section : SplitSections(pattern)) sections.push_back(ReadSection(section));
    known.emplace_back(pattern, std::move(sections));
    return known.back().second;
}

QString FormatSection(double absValue, const NumSection& s, bool minus)
{
    // Turns a magnitude into text by rounding its decimal digits, handing them out to the
    // placeholders and then walking the tokens in order. The caller chooses the section and
    // decides on the sign.
    const std::vector<NumToken>& tokens = s.tokens;
    if (s.intSlots.empty() && s.fracSlots.empty()) {
        // A section without placeholders (e.g. a zero section "nil") shows its text alone.
        QString out;
        for (const auto& t : tokens)
            if (t.kind == NumToken::Literal || t.kind == NumToken::Percent) out += t.text;
        return out;
    }

    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is read as 3 with
    // exp -1 and not as 0.30000000000000004.
    Decimal d = ToDecimal(absValue, 15);
    // Percent signs and scaling commas shift the exponent, which brings in no binary error: 0.125
    // under "0.0%" goes from exp -3 to -1 and shows as "12.5%". Zero is left out to keep its
    // exponent at 0. The shift has to come before the rounding, which works on the shown places.
    if (d.digits != "0") d.exp += 2 * s.percents - 3 * s.scaling;
    const int decimals = static_cast<int>(s.fracSlots.size());
    // Number patterns round halves away from zero, unlike RoundHalfEven.
    RoundDecimal(d, decimals, false);
    // Named parts rather than a structured binding: the lambda below captures the digits, which
    // clang before 16 refuses for a binding.
    auto [digits, frac] = FixedParts(d, decimals);
    std::string intDigits = std::move(digits);
    if (intDigits.size() < s.minInt) intDigits.insert(0, s.minInt - intDigits.size(), '0');

    // Integer digits fill the placeholders from the right; the leftmost takes any surplus. Each
    // slot's text is built backwards, then turned.
    std::vector<std::string> slotText(s.intSlots.size());
    // Counted across all calls of take, so that the thousands commas are placed from the units
    // digit even though each slot is filled on its own.
    int emitted = 0;
    // Removes up to count digits from the right end of intDigits, so the order of the calls
    // decides which slot gets which digit.
    auto take = [&](std::size_t count) {
        std::string r;
        for (std::size_t k = 0; k < count && !intDigits.empty(); ++k) {
            // The comma goes in just when a further digit follows a full group, so a number cannot
            // start with one. For 1234 the leftmost slot receives "1," and the others "2", "3" and
            // "4".
            if (s.grouping && emitted > 0 && emitted % 3 == 0) r += ',';
            r += intDigits.back();
            intDigits.pop_back();
            ++emitted;
        }
        std::reverse(r.begin(), r.end());
        return r;
    };
    // Runs from the rightmost slot to the leftmost, and slot 0 takes all that remains: 1234 under
    // "00" gives "123" and "4". Slots left without a digit stay empty.
    for (std::size_t k = s.intSlots.size(); k-- > 0;) slotText[k] = take(k == 0 ? intDigits.size() : 1);
    // Holds digits only for a pattern such as ".00", where 12.5 keeps its "12" for the point
    // token. With integer slots nothing is left by now.
    const std::string unplacedInt = take(intDigits.size()); // no integer placeholders at all

    while (frac.size() > s.requiredFrac && frac.back() == '0') frac.pop_back();

    QString out;
    out.reserve(static_cast<qsizetype>(tokens.size() + 8));
    // The sign goes ahead of any literal text, so -5 under "$0.00" shows as "-$5.00".
    if (minus) out += QLatin1Char('-');
    std::size_t intIndex = 0, fracIndex = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        switch (t.kind) {
        case NumToken::Digit:
            if (i < s.point) {
                const std::string& slot = slotText[intIndex++];
                out += QLatin1StringView(slot.data(), static_cast<qsizetype>(slot.size()));
            } else {
                // Places whose optional zeros were trimmed print nothing, yet the index still
                // advances so that later placeholders stay aligned.
                if (fracIndex < frac.size()) out += QLatin1Char(frac[fracIndex]);
                ++fracIndex;
            }
            break;
        case NumToken::Point:
            out += QLatin1StringView(unplacedInt.data(), static_cast<qsizetype>(unplacedInt.size()));
            // The point is printed even when no fraction digit follows: 5 under "0.##" shows as
            // "5.".
            out += QLatin1Char('.');
            break;
        // Commas have done their work as grouping or scaling in ReadSection and print nothing
        // here.
        case NumToken::Comma: break;
        case NumToken::Percent:
        case NumToken::Literal: out += t.text; break;
        }
    }
    return out;
}

bool IsNumericPattern(const QString& pattern)
{
    // Zeros and hashes inside quotes or behind a backslash are literal text and do not make a
    // pattern numeric.
    const QString bare = UnquotedPart(pattern);
    return bare.contains(QLatin1Char('0')) || bare.contains(QLatin1Char('#'));
}

// ---- date patterns -------------------------------------------------------------------------

QString AmPm(const QTime& t) { return t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); }

// The hour on a twelve-hour clock: 12 at midnight and noon.
int ClockHour(const QTime& t)
{
    const int h = t.hour() % 12;
    return h == 0 ? 12 : h;
}

QString Hour12(const QTime& t, int width) { return Pad(ClockHour(t), width); }

// Month, day and year without padding, whatever the system's locale: 3/5/2024.
QString ShortDate(const QDate& d) { return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()); }

QString LongDate(const QDate& d)
{
    // The first arg call fills both names at once, so text inserted for one cannot be taken for a
    // placeholder of the other. 5 March 2024 gives "Tuesday, March 5, 2024".
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QLatin1String(kDayNames[WeekdayOf(d) - 1]), QLatin1String(kMonthNames[d.month() - 1]))
        .arg(d.day())
        .arg(d.year());
}

QString LongTime(const QTime& t)
{
    return Hour12(t, 1) + QLatin1Char(':') + Pad(t.minute(), 2) + QLatin1Char(':') + Pad(t.second(), 2) + QLatin1Char(' ') +
           AmPm(t);
}

// VB's general date: the date alone at midnight, the time alone on day zero.
QString GeneralDate(const QDate& d, const QTime& t)
{
    // Milliseconds are ignored, as they are not shown: half a second past midnight still counts as
    // the date alone.
    const bool midnight = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    // Tested ahead of midnight, so midnight on day zero shows as "12:00:00 AM" and not as a date.
    if (d == DayZero()) return LongTime(t);
    if (midnight) return ShortDate(d);
    return ShortDate(d) + QLatin1Char(' ') + LongTime(t);
}

bool UsesTwelveHourClock(const QString& pattern)
{
    // Looks at the whole pattern at once because the designator usually follows the hour it
    // affects; quoted text does not count.
    const QString bare = UnquotedPart(pattern).toLower();
    return bare.contains(QLatin1String("am/pm")) || bare.contains(QLatin1String("a/p")) || bare.contains(QLatin1String("ampm"));
}

} // namespace

// ParseDate puts a time without a date on this day, and GeneralDate recognises such a time by it,
// so the two must agree on the same day.
QDate DayZero() { return QDate(1899, 12, 30); }

namespace {

// A cursor over the text of ParseDate: digits are 0-9, blanks are any white space, "AM" and
// "PM" are read in either case.
class DateReader {
public:
    explicit DateReader(const QString& t) : t_(t) {}
    bool AtEnd() const { return at_ == t_.size(); }
    qsizetype Pos() const { return at_; }
    // Lets the parser go back after a failed attempt, as reads that fail may already have moved
    // the cursor.
    void Seek(qsizetype at) { at_ = at; }
    bool Take(QChar c)
    {
        if (AtEnd() || t_[at_] != c) return false;
        ++at_;
        return true;
    }
    // From min to max digits, as many as there are; -1 when fewer than min.
    int Number(int min, int max)
    {
        // The cursor stays behind the digits it has read even when the result is -1, so the caller
        // has to seek back or give up. Callers here ask for at most four digits, which fits an
        // int.
        int value = 0, n = 0;
        while (n < max && !AtEnd() && t_[at_].unicode() >= u'0' && t_[at_].unicode() <= u'9') {
            value = value * 10 + (t_[at_].unicode() - u'0');
            ++at_;
            ++n;
        }
        return n < min ? -1 : value;
    }
    qsizetype Blanks()
    {
        // The count of skipped blanks lets the caller tell a required gap from none.
        const qsizetype from = at_;
        while (!AtEnd() && t_[at_].isSpace()) ++at_;
        return at_ - from;
    }
    // "AM" or "PM", else empty.
    QString Marker()
    {
        // The position moves only on a match, so the caller can try for a marker at no cost.
        if (at_ + 2 > t_.size()) return {};
        const QString m = t_.mid(at_, 2).toUpper();
        if (m != QLatin1String("AM") && m != QLatin1String("PM")) return {};
        at_ += 2;
        return m;
    }

private:
    // Held by reference, not copied: the text has to outlive the reader.
    const QString& t_;
    qsizetype at_ = 0;
};

} // namespace

std::optional<QDateTime> ParseDate(const QString& text)
{
    // The forms read: "yyyy-M-d" or "yyyy/M/d" (one separator throughout), a time "H:mm" or
    // "H:mm:ss" with "AM"/"PM" before or after it, or a date, blanks and a time.
    const QString t = text.trimmed();
    DateReader r(t);
    QDate date = DayZero();
    bool hasDate = false;
    const qsizetype start = r.Pos();
    // A date needs exactly four year digits and a separator. "12:30" gives two digits and thus -1,
    // after which the cursor returns to the start and the text is tried as a time.
    if (const int y = r.Number(4, 4); y >= 0 && !r.AtEnd() && (t[r.Pos()] == u'-' || t[r.Pos()] == u'/')) {
        const QChar sep = t[r.Pos()];
        r.Take(sep);
        const int m = r.Number(1, 2);
        // The second separator must equal the first, so "2024-3/5" is not taken as a date.
        const int d = m >= 0 && r.Take(sep) ? r.Number(1, 2) : -1;
        if (d >= 0) {
            // Set even when the day does not exist. "2024-02-30" has the form of a date, and its
            // invalid QDate is then refused by InRange instead of being dropped in favour of a
            // time.
            hasDate = true;
            date = QDate(y, m, d);
        }
    }
    if (!hasDate) r.Seek(start);
    QTime time(0, 0);
    bool hasTime = false;
    if (!r.AtEnd()) {
        // A time after a date stands after blanks.
        if (hasDate && r.Blanks() == 0) return std::nullopt;
        const QString prefix = r.Marker();
        if (!prefix.isEmpty()) r.Blanks();
        int hour = r.Number(1, 2);
        // Minutes need two digits and a colon before them, so "9:05" is read and "9:5" refused.
        const int minute = hour >= 0 && r.Take(u':') ? r.Number(2, 2) : -1;
        if (minute < 0) return std::nullopt;
        int second = 0;
        if (r.Take(u':')) {
            second = r.Number(2, 2);
            if (second < 0) return std::nullopt;
        }
        const qsizetype beforeSuffix = r.Pos();
        r.Blanks();
        QString suffix = r.Marker();
        if (suffix.isEmpty()) r.Seek(beforeSuffix);
        // Anything left over refuses the whole text; a valid beginning is not enough.
        if (!r.AtEnd()) return std::nullopt;
        if (!prefix.isEmpty() && !suffix.isEmpty()) return std::nullopt;
        // At most one of the two is filled at this point, so joining them gives whichever was
        // found.
        const QString marker = prefix + suffix;
        if (!marker.isEmpty()) {
            // With a designator the hour must be one of a twelve-hour clock: "0:30 AM" and "13:00
            // PM" are refused.
            if (hour < 1 || hour > 12) return std::nullopt;
            // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12
            // and 1 PM is 13.
            hour = hour % 12 + (marker == QLatin1String("PM") ? 12 : 0);
        }
        // Two digits can reach 99, so the ranges are checked before QTime is built.
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        time = QTime(hour, minute, second);
        hasTime = true;
    }
    if (!hasDate && !hasTime) return std::nullopt;
    if (hasDate && !InRange(date)) return std::nullopt;
    return Make(date, time);
}

// QDateTime::isValid also depends on the time zone and can be false while day and time are each
// valid. Since the functions here use just those two, such a value is accepted.
bool HasValue(const QDateTime& value) { return value.isValid() || (value.date().isValid() && value.time().isValid()); }

QString ToDbText(const QDateTime& value)
{
    if (!HasValue(value)) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    // Writes fixed widths, as in "2024-03-05 09:07:00", a form ParseDate reads back. Milliseconds
    // are not written.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(Pad(d.year(), 4), Pad(d.month(), 2), Pad(d.day(), 2), Pad(t.hour(), 2), Pad(t.minute(), 2), Pad(t.second(), 2));
}

namespace {

// A date pattern read into the steps that write it: a list formats thousands of dates in one
// pattern, which is read once for them all.
enum class DateField : uint8_t {
    // Text and AmPmCase carry their text in the step, and the remaining fields take theirs from
    // the date or time in WriteDate.
    Text, AmPmCase, AmPm, Year4, Year2, DayOfYear, MonthName, MonthAbbr, Month, Minute, Day, DayAbbr, DayName,
    ShortDate, LongDate, Hour, Hour12, Second, Week, Weekday, Quarter, General, LongTime
};

struct DateStep {
    DateField field;
    // Fewest digits to write, for the fields WriteDate passes to AddPadded with a step's width; it
    // is unused for the rest.
    int width = 0;
    QString text;  // Text; AmPmCase: the morning's designator
    QString after; // AmPmCase: the afternoon's
};

void AddText(std::vector<DateStep>& steps, const QString& text)
{
    // Neighbouring literals are joined into one step, so the ReadDatePattern loop can add a
    // character at a time and still give WriteDate few steps.
    if (!steps.empty() && steps.back().field == DateField::Text)
        steps.back().text += text;
    else
        steps.push_back({DateField::Text, 0, text, {}});
}

std::vector<DateStep> ReadDatePattern(const QString& pattern)
{
    std::vector<DateStep> steps;
    // Has to be known before the first hour is read, since "h:nn AM/PM" names its designator after
    // the hour.
    const bool twelveHour = UsesTwelveHourClock(pattern);
    const qsizetype len = pattern.size();
    // Length of the run of one letter from a position, in either case, so "MM" and "mm" read
    // alike.
    auto runLength = [&](qsizetype at, char c) {
        qsizetype k = at;
        while (k < len && pattern[k].toLower() == QLatin1Char(c)) ++k;
        return k - at;
    };
    auto add = [&](DateField f, int width = 0) { steps.push_back({f, width, {}, {}}); };

    bool afterHour = false; // m/mm straight after h/hh is the minute
    for (qsizetype i = 0; i < len;) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? len : close;
            AddText(steps, pattern.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            // The escaped character becomes text; a backslash at the very end adds nothing.
            if (i + 1 < len) AddText(steps, QString(pattern[i + 1]));
            i += 2;
            continue;
        }
        // The AM/PM family writes the designator in the case the pattern gives it.
        if (StartsWithCi(pattern, i, QLatin1StringView("am/pm"))) {
            // Takes the letters on both sides of the slash as they are typed: "am/pm" writes "am"
            // or "pm", and "AM/PM" writes capitals. The designators are matched before the switch,
            // where their 'm' would be read as a month.
            steps.push_back({DateField::AmPmCase, 0, pattern.mid(i, 2), pattern.mid(i + 3, 2)});
            i += 5;
            afterHour = false;
            continue;
        }
        if (StartsWithCi(pattern, i, QLatin1StringView("a/p"))) {
            steps.push_back({DateField::AmPmCase, 0, pattern.mid(i, 1), pattern.mid(i + 2, 1)});
            i += 3;
            afterHour = false;
            continue;
        }
        if (StartsWithCi(pattern, i, QLatin1StringView("ampm"))) {
            // This form has no two halves to copy, so AmPm supplies capitals whatever the case of
            // the pattern.
            add(DateField::AmPm);
            i += 4;
            afterHour = false;
            continue;
        }

        // A character outside Latin-1 becomes 0 here, reaches the default branch and is copied
        // unchanged from c.
        const char lc = c.toLower().toLatin1();
        const qsizetype run = runLength(i, lc);
        // Number of pattern characters the field takes. What remains of a longer run is read again
        // as a new field: "yyy" gives the two-digit year followed by the day of the year.
        qsizetype used = 1;
        bool hourToken = false;
        switch (lc) {
        case 'y':
            if (run >= 4) {
                add(DateField::Year4);
                used = 4;
            } else if (run >= 2) {
                add(DateField::Year2);
                used = 2;
            } else {
                add(DateField::DayOfYear);
            }
            break;
        case 'm':
            if (run >= 4) {
                add(DateField::MonthName);
                used = 4;
            } else if (run == 3) {
                add(DateField::MonthAbbr);
                used = 3;
            } else {
                used = run;
                // "hh:mm" gives the hour and the minute, while "mm/dd" gives the month. The run
                // length becomes the width, so March is "3" for "m" and "03" for "mm".
                add(afterHour ? DateField::Minute : DateField::Month, static_cast<int>(run));
            }
            break;
        case 'd':
            // One or two letters give the day number, three and four its name, five the short date
            // and six the long date.
            used = std::min<qsizetype>(run, 6);
            switch (used) {
            case 1:
            case 2: add(DateField::Day, static_cast<int>(used)); break;
            case 3: add(DateField::DayAbbr); break;
            case 4: add(DateField::DayName); break;
            case 5: add(DateField::ShortDate); break;
            default: add(DateField::LongDate); break;
            }
            break;
        case 'h':
            used = std::min<qsizetype>(run, 2);
            add(twelveHour ? DateField::Hour12 : DateField::Hour, static_cast<int>(used));
            hourToken = true;
            break;
        case 'n':
            used = std::min<qsizetype>(run, 2);
            add(DateField::Minute, static_cast<int>(used));
            break;
        case 's':
            used = std::min<qsizetype>(run, 2);
            add(DateField::Second, static_cast<int>(used));
            break;
        case 'w':
            used = std::min<qsizetype>(run, 2);
            add(used == 2 ? DateField::Week : DateField::Weekday);
            break;
        case 'q': add(DateField::Quarter); break;
        case 'c': add(DateField::General); break;
        case 't':
            if (run >= 5) {
                add(DateField::LongTime);
                used = 5;
                break;
            }
            // Fewer than five t's are no field and are written as plain text.
            [[fallthrough]];
        default:
            // Uses c and not its lower-case form, so literal letters keep their case.
            AddText(steps, QString(c));
            i += 1;
            continue; // literals do not break an hour-minute pair ("hh:mm")
        }
        // Any field other than an hour ends the pairing, so in "hh:nn mm" the last part is the
        // month.
        afterHour = hourToken;
        i += used;
    }
    return steps;
}

// The text of a date being written, in a buffer of its own: a list writes thousands of dates,
// each a few characters at a time, and appending each to a growing string cost more than the
// date itself.
class DateText {
public:
    // Starts at a size that holds usual dates without growing. The unwritten characters are not
    // initialised, so Take has to cut the text to what was written.
    DateText() : out_(40, Qt::Uninitialized), at_(out_.data()) {}
    void Add(char16_t c)
    {
        Room(1);
        at_[n_++] = c;
    }
    void Add(QStringView text)
    {
        Room(text.size());
        std::copy_n(text.data(), text.size(), at_ + n_);
        n_ += text.size();
    }
    void Add(QLatin1StringView text)
    {
        Room(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) at_[n_ + i] = QLatin1Char(text[i]);
        n_ += text.size();
    }
    // A number of one or two places, as Pad writes it.
    void AddPadded(int n, int width)
    {
        // Two digits are all the quick path can write; other numbers go through Pad.
        if (n < 0 || n > 99) {
            Add(Pad(n, width));
            return;
        }
        // The tens digit is written when there is one or when the width asks for it: 7 gives "7"
        // at width 1 and "07" at width 2, and 12 gives "12" at either.
        if (n >= 10 || width >= 2) Add(char16_t(u'0' + n / 10));
        Add(char16_t(u'0' + n % 10));
    }
    QString Take()
    {
        // Hands the buffer over by move, so the object must not be written to afterwards.
        out_.truncate(n_);
        return std::move(out_);
    }

private:
    void Room(qsizetype more)
    {
        if (n_ + more <= out_.size()) return;
        // At least doubles the size, so many small additions cause few reallocations. The pointer
        // is fetched again because a resize may move the characters.
        out_.resize(std::max(2 * out_.size(), n_ + more));
        at_ = out_.data();
    }
    QString out_;
    // Points into out_ and is valid until that string is resized, which while writing happens in
    // Room alone.
    QChar* at_;
    qsizetype n_ = 0;
};

QString WriteDate(const std::vector<DateStep>& steps, const QDate& d, const QTime& t)
{
    // Expects a valid day and time. An invalid QDate reports month 0, which would index before the
    // start of kMonthNames; Format refuses such input first.
    DateText out;
    for (const DateStep& s : steps) {
        switch (s.field) {
        case DateField::Text: out.Add(s.text); break;
        case DateField::AmPmCase: out.Add(t.hour() < 12 ? s.text : s.after); break;
        case DateField::AmPm: out.Add(AmPm(t)); break;
        case DateField::Year4:
            // A four-digit year is written as two pairs, 2024 as "20" and "24". Years outside that
            // range are written without padding.
            if (const int y = d.year(); y >= 1000 && y <= 9999) {
                out.AddPadded(y / 100, 2);
                out.AddPadded(y % 100, 2);
            } else {
                out.Add(QString::number(y));
            }
            break;
        // Keeps the leading zero: 2005 gives "05".
        case DateField::Year2: out.AddPadded(d.year() % 100, 2); break;
        case DateField::DayOfYear: out.Add(QString::number(d.dayOfYear())); break;
        case DateField::MonthName: out.Add(QLatin1StringView(kMonthNames[d.month() - 1])); break;
        case DateField::MonthAbbr: out.Add(QLatin1StringView(kMonthNames[d.month() - 1]).left(3)); break;
        case DateField::Month: out.AddPadded(d.month(), s.width); break;
        case DateField::Minute: out.AddPadded(t.minute(), s.width); break;
        case DateField::Day: out.AddPadded(d.day(), s.width); break;
        case DateField::DayAbbr: out.Add(QLatin1StringView(kDayNames[WeekdayOf(d) - 1]).left(3)); break;
        case DateField::DayName: out.Add(QLatin1StringView(kDayNames[WeekdayOf(d) - 1])); break;
        case DateField::ShortDate: out.Add(ShortDate(d)); break;
        case DateField::LongDate: out.Add(LongDate(d)); break;
        case DateField::Hour: out.AddPadded(t.hour(), s.width); break;
        case DateField::Hour12: out.AddPadded(ClockHour(t), s.width); break;
        case DateField::Second: out.AddPadded(t.second(), s.width); break;
        case DateField::Week: out.Add(QString::number(WeekOfYear(d))); break;
        case DateField::Weekday: out.Add(QString::number(WeekdayOf(d))); break;
        case DateField::Quarter: out.Add(QString::number(QuarterOf(d))); break;
        case DateField::General: out.Add(GeneralDate(d, t)); break;
        case DateField::LongTime: out.Add(LongTime(t)); break;
        }
    }
    return out.Take();
}

// The steps of a pattern, kept for the thread from the last few patterns asked for.
const std::vector<DateStep>& DatePatternSteps(const QString& pattern)
{
    // Once this many patterns are known, new ones replace old ones in turn instead of growing the
    // cache.
    constexpr size_t kKept = 16;
    thread_local std::vector<std::pair<QString, std::vector<DateStep>>> known;
    thread_local size_t next = 0;
    for (const auto& [p, steps] : known)
        if (p == pattern) return steps;
    if (known.size() < kKept) {
        // Adding an entry can move the earlier ones, so a returned reference must not be kept past
        // the next call that brings a new pattern.
        known.emplace_back(pattern, ReadDatePattern(pattern));
        return known.back().second;
    }
    // next starts at 0, the first pattern added, so slots are overwritten in the order they were
    // filled.
    auto& slot = known[next];
    next = (next + 1) % kKept;
    slot = {pattern, ReadDatePattern(pattern)};
    return slot.second;
}

} // namespace

QString Format(const QDateTime& value, const QString& pattern)
{
    if (!HasValue(value)) return {};
    return Format(value.date(), value.time(), pattern);
}

QString Format(const QDate& day, const QTime& time, const QString& pattern)
{
    // Day and time are checked here for callers that pass them directly, since the steps in
    // WriteDate look up names by month and weekday.
    if (!day.isValid() || !time.isValid()) return {};
    if (pattern.isEmpty()) return GeneralDate(day, time);
    return WriteDate(DatePatternSteps(pattern), day, time);
}

QString FormatNumber(double value, const QString& pattern)
{
    // Infinities and NaN have no decimal digits to lay out and give an empty text.
    if (!std::isfinite(value)) return {};
    if (value == 0) value = 0; // no "-0"
    // Capitals affect the exponent alone: 1e20 shows as "1E+20".
    if (pattern.isEmpty()) return QString::number(value, 'g', 15).toUpper();

    const std::vector<NumSection>& sections = ReadPattern(pattern);
    const bool negative = value < 0;
    // The zero section is meant for an exact zero: 0.001 under "0.00;;nil" still uses the first
    // section and shows "0.00".
    if (value == 0 && sections.size() >= 3 && !sections[2].empty) return FormatSection(0, sections[2], false);
    // The section gets the magnitude and no minus, because it brings its own sign: -5 under
    // "0.00;(0.00)" shows as "(5.00)".
    if (negative && sections.size() >= 2 && !sections[1].empty) return FormatSection(-value, sections[1], false);
    // The sign is decided on the value before rounding, so -0.001 shows as "-0.00" as in VB.
    return FormatSection(std::fabs(value), sections[0], negative);
}

// ---- a number pattern read once -------------------------------------------------------------

namespace {

// Placeholders a section may have on either side of its point and still be laid out in the
// buffers of Section::Write.
constexpr std::size_t kMostPlaces = 40;
// Literal text a section may hold and still be laid out in the buffer of Section::Write, which
// also holds a sign, the grouped integer digits, the point and the decimals.
constexpr std::size_t kMostLiterals = 64;
// One character for the sign, the literals, twice the integer places to leave room for commas, one
// for the point and the decimals: 1 + 64 + 80 + 1 + 40 = 186. Write fills a buffer of this size
// without checks, so the constructor's limits must stay in step with it.
constexpr std::size_t kMostText = 1 + kMostLiterals + 2 * kMostPlaces + 1 + kMostPlaces;
// Below this many ten-thousandths (15 digits) an amount's double reads back, to the 15 digits
// FormatNumber decides on, as the amount itself.
constexpr int64_t kExactUnits = 1'000'000'000'000'000;

// Indexed by a number of decimals from 0 to 4, the most an amount carries.
constexpr std::array<uint64_t, 5> kPow10 = {1, 10, 100, 1000, 10000};

} // namespace

// A pattern section in the simple form that Write can lay out in fixed buffers. The NumberFormat
// constructor builds it from a NumSection and gives up on patterns that do not fit.
struct NumberFormat::Section {
    // Integer stands for the complete integer text at one place, whereas a Fraction piece is a
    // single digit.
    enum Kind : uint8_t { Literal, Integer, Point, Fraction };
    struct Piece {
        Kind kind;
        int fraction; // which fraction digit, for a Fraction piece
        QString text; // for a Literal piece
    };
    std::vector<Piece> pieces;
    bool empty = true;
    // No placeholders at all: the section shows its text alone, never a sign.
    bool bare = false;
    QString bareText;
    // Without integer placeholders the integer digits stand before the point.
    bool intSlots = false;
    // From here the members repeat what ReadSection found, with the counts as int for the
    // arithmetic in Write.
    bool grouping = false;
    int decimals = 0, requiredFrac = 0, minInt = 0;

    QString Write(uint64_t units, bool minus) const;
};

QString NumberFormat::Section::Write(uint64_t units, bool minus) const
{
    // A section without placeholders ignores both the amount and the sign.
    if (bare) return bareText;

    // Half away from zero at the shown decimals, on the magnitude: the sign is the caller's.
    uint64_t whole = 0, fracValue = 0;
    // How many digits fracValue stands for; places beyond them are filled with zeros.
    int fracKnown = 0;
    // An amount has four decimals, so with four or more shown nothing is rounded.
    if (decimals >= 4) {
        whole = units / 10000;
        fracValue = units % 10000;
        fracKnown = 4;
    } else {
        // With two decimals shown a step is 100 units. 12345 units, or 1.2345, give q = 123 and a
        // remainder of 45, shown as 1.23; 12350 units leave 50, which is half a step, and give
        // 1.24.
        const uint64_t step = kPow10[static_cast<std::size_t>(4 - decimals)];
        uint64_t q = units / step;
        if (2 * (units % step) >= step) ++q;
        // Rounding comes before the split, so a carry reaches the integer part: 19999 units at two
        // decimals give q = 200 and so 2.00.
        whole = q / kPow10[static_cast<std::size_t>(decimals)];
        fracValue = q % kPow10[static_cast<std::size_t>(decimals)];
        fracKnown = decimals;
    }
    char frac[kMostPlaces];
    // Filled from the last place forward, which keeps leading zeros: a fracValue of 5 with two
    // known digits gives "05".
    for (int k = fracKnown; k-- > 0; fracValue /= 10) frac[k] = static_cast<char>('0' + fracValue % 10);
    for (int k = fracKnown; k < decimals; ++k) frac[k] = '0';
    int fracLen = decimals;
    while (fracLen > requiredFrac && frac[fracLen - 1] == '0') --fracLen;

    // The integer digits right to left: a 15-digit amount or the '0' placeholders, with commas.
    char intBuf[2 * kMostPlaces];
    char* const intEnd = intBuf + sizeof intBuf;
    char* digit = intEnd;
    // Digits still to come before the next comma.
    int emitted = 0, beforeComma = 3;
    const auto put = [&](char c) {
        if (grouping && beforeComma-- == 0) {
            *--digit = ',';
            // Two and not three, because the digit written right after the comma is already one of
            // the new group.
            beforeComma = 2;
        }
        *--digit = c;
        ++emitted;
    };
    // An integer part of zero writes no digit here, so "#.00" shows one half as ".50", as
    // FormatSection does. Zeros the pattern forces are added next, through put, and so are grouped
    // too.
    for (; whole > 0; whole /= 10) put(static_cast<char>('0' + whole % 10));
    while (emitted < minInt) put('0');

    char16_t text[kMostText];
    char16_t* p = text;
    const auto copy = [&p](const char* from, const char* to) {
        while (from != to) *p++ = static_cast<char16_t>(*from++);
    };
    if (minus) *p++ = u'-';
    for (const Piece& piece : pieces) switch (piece.kind) {
        case Literal: p = std::copy(piece.text.utf16(), piece.text.utf16() + piece.text.size(), p); break;
        case Integer: copy(digit, intEnd); break;
        case Point:
            // Covers patterns such as ".00", which have no Integer piece to carry these digits.
            if (!intSlots) copy(digit, intEnd);
            *p++ = u'.';
            break;
        case Fraction:
            // Trailing zeros that no '0' placeholder requires lie beyond fracLen and are left out.
            if (piece.fraction < fracLen) *p++ = static_cast<char16_t>(frac[piece.fraction]);
            break;
        }
    return QString(reinterpret_cast<const QChar*>(text), p - text);
}

NumberFormat::NumberFormat(const QString& pattern) : pattern_(pattern)
{
    // An early return leaves sections_ empty, which sends both Format overloads to FormatNumber
    // with the kept pattern. An empty pattern takes this way too.
    if (pattern.isEmpty()) return;
    std::vector<Section> sections;
    // Uses the same SplitSections and ReadSection as FormatNumber, so both ways agree on what a
    // pattern means.
    for (const QString& text : SplitSections(pattern)) {
        const NumSection s = ReadSection(text);
        Section c;
        c.empty = s.empty;
        if (s.intSlots.empty() && s.fracSlots.empty()) {
            c.bare = true;
            for (const NumToken& t : s.tokens)
                if (t.kind == NumToken::Literal || t.kind == NumToken::Percent) c.bareText += t.text;
            sections.push_back(std::move(c));
            continue;
        }
        // Percent signs and scaling commas change the number itself, and more places than the
        // limit would overrun the buffers of Write. One such section turns down the whole pattern.
        if (s.percents > 0 || s.scaling > 0 || s.intSlots.size() > kMostPlaces || s.fracSlots.size() > kMostPlaces) return;
        c.intSlots = !s.intSlots.empty();
        c.grouping = s.grouping;
        c.decimals = static_cast<int>(s.fracSlots.size());
        c.requiredFrac = static_cast<int>(s.requiredFrac);
        c.minInt = static_cast<int>(s.minInt);
        int fraction = 0;
        std::size_t literals = 0;
        for (std::size_t i = 0; i < s.tokens.size(); ++i) {
            const NumToken& t = s.tokens[i];
            switch (t.kind) {
            case NumToken::Digit:
                // Without a point s.point equals the token count, so every placeholder is an
                // integer one. Without integer placeholders all of them lie behind the point, so
                // front() is not asked of an empty list.
                if (i > s.point)
                    c.pieces.push_back({Section::Fraction, fraction++, {}});
                else if (i == s.intSlots.front())
                    c.pieces.push_back({Section::Integer, 0, {}}); // the whole integer text stands here
                break;
            case NumToken::Point: c.pieces.push_back({Section::Point, 0, {}}); break;
            case NumToken::Comma: break;
            case NumToken::Percent:
            case NumToken::Literal:
                // Text among the integer digits splits them by the placeholders ("000-00-0000").
                if (c.intSlots && i > s.intSlots.front() && i < s.intSlots.back()) return;
                // Summed over the whole section, since all its literals share one buffer in Write.
                literals += static_cast<std::size_t>(t.text.size());
                if (literals > kMostLiterals) return;
                if (!c.pieces.empty() && c.pieces.back().kind == Section::Literal)
                    c.pieces.back().text += t.text;
                else
                    c.pieces.push_back({Section::Literal, 0, t.text});
                break;
            }
        }
        sections.push_back(std::move(c));
    }
    // Set once all sections have been accepted, so a pattern turned down halfway leaves no partial
    // list behind.
    sections_ = std::move(sections);
}

// These members are defined here because destroying or copying the sections needs the complete
// Section type, which is defined above.
NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(const NumberFormat&) = default;
NumberFormat& NumberFormat::operator=(const NumberFormat&) = default;
NumberFormat::NumberFormat(NumberFormat&&) noexcept = default;
NumberFormat& NumberFormat::operator=(NumberFormat&&) noexcept = default;

const NumberFormat& NumberFormat::Of(const QString& pattern)
{
    // The reference returned is into this vector. A later call on the same thread with a new
    // pattern may move or erase the entry, so copy the format to keep it longer.
    thread_local std::vector<NumberFormat> known;
    for (const NumberFormat& format : known)
        if (format.pattern_ == pattern) return format;
    if (known.size() >= 32) known.erase(known.begin());
    return known.emplace_back(pattern);
}

QString NumberFormat::Format(Currency amount) const
{
    const int64_t raw = amount.raw();
    // Falls back to the digits of the double for patterns that were turned down and for amounts of
    // 100,000,000,000 or more either way. The bound also keeps the negation below from
    // overflowing.
    if (sections_.empty() || raw <= -kExactUnits || raw >= kExactUnits) return FormatNumber(amount.toDouble(), pattern_);
    const std::size_t n = sections_.size();
    // Zero, negative and first section are chosen by the same tests as in FormatNumber, so the two
    // have to be changed together.
    if (raw == 0 && n >= 3 && !sections_[2].empty) return sections_[2].Write(0, false);
    const uint64_t magnitude = raw < 0 ? static_cast<uint64_t>(-raw) : static_cast<uint64_t>(raw);
    if (raw < 0 && n >= 2 && !sections_[1].empty) return sections_[1].Write(magnitude, false);
    // The sign is decided before rounding, so -0.0001 shows as "-0.00", as FormatNumber does.
    return sections_[0].Write(magnitude, raw < 0);
}

QString NumberFormat::Format(double value) const
{
    // Only a double that is exactly an amount of ten-thousandths reads as that amount.
    if (!sections_.empty() && std::fabs(value) < 1e11) {
        const long long units = std::llround(value * Currency::kScale);
        // Dividing back shows whether rounding lost anything: 2.5 returns unchanged and is
        // formatted as an amount, while 1.00005 does not and goes to FormatNumber. NaN already
        // fails the size test above.
        if (static_cast<double>(units) / Currency::kScale == value) return Format(Currency::fromRaw(units));
    }
    return FormatNumber(value, pattern_);
}

QString FormatText(const QString& value, const QString& pattern)
{
    if (pattern.isEmpty()) return value;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber && std::isfinite(number) && IsNumericPattern(pattern)) return FormatNumber(number, pattern);
    if (const auto date = ParseDate(value)) return Format(*date, pattern);
    // Text that is neither a number for this pattern nor a date is returned as it came.
    return value;
}

std::optional<qint64> DatePart(const QString& code, const QDateTime& value)
{
    const auto interval = IntervalOf(code);
    // An unknown code and a missing date give the same empty result.
    if (!interval || !HasValue(value)) return std::nullopt;
    const QDate d = value.date();
    const QTime t = value.time();
    switch (*interval) {
    case Interval::Year: return d.year();
    case Interval::Quarter: return QuarterOf(d);
    case Interval::Month: return d.month();
    case Interval::DayOfYear: return d.dayOfYear();
    case Interval::Day: return d.day();
    case Interval::Weekday: return WeekdayOf(d);
    case Interval::Week: return WeekOfYear(d);
    case Interval::Hour: return t.hour();
    case Interval::Minute: return t.minute();
    case Interval::Second: return t.second();
    }
    return std::nullopt;
}

std::optional<qint64> DateDiff(const QString& code, const QDateTime& a, const QDateTime& b)
{
    const auto interval = IntervalOf(code);
    if (!interval || !HasValue(a) || !HasValue(b)) return std::nullopt;
    const QDate da = a.date(), db = b.date();
    const qint64 days = da.daysTo(db);
    // Whole seconds counted from Julian day 0, without a time zone, so each day has 86400 seconds
    // and clock changes do not shift a difference.
    auto seconds = [](const QDateTime& x) { return x.date().toJulianDay() * 86400 + x.time().msecsSinceStartOfDay() / 1000; };
    switch (*interval) {
    // Counts the boundaries crossed, not the time elapsed: 31 December to 1 January is one year.
    // The result is negative when b is earlier than a.
    case Interval::Year: return db.year() - da.year();
    // Numbers the quarters in one sequence: from the fourth of 2023 to the first of 2024 is 8097 -
    // 8096 = 1.
    case Interval::Quarter: return (db.year() * 4LL + QuarterOf(db)) - (da.year() * 4LL + QuarterOf(da));
    case Interval::Month: return (db.year() * 12LL + db.month()) - (da.year() * 12LL + da.month());
    case Interval::DayOfYear:
    case Interval::Day: return days;
    case Interval::Weekday: return days / 7; // whole weeks, truncated towards zero
    // Counts the Sundays passed, so Saturday to the next day is one week although just one day
    // lies between. Both starts are Sundays, so the division leaves no remainder.
    case Interval::Week: return (WeekStart(db) - WeekStart(da)) / 7;
    // Each side is cut to whole hours before subtracting: 10:59 to 11:00 gives 1. Dividing the
    // difference instead would give 0.
    case Interval::Hour: return seconds(b) / 3600 - seconds(a) / 3600;
    case Interval::Minute: return seconds(b) / 60 - seconds(a) / 60;
    case Interval::Second: return seconds(b) - seconds(a);
    }
    return std::nullopt;
}

std::optional<QDateTime> DateAdd(const QString& code, qint64 n, const QDateTime& value)
{
    const auto interval = IntervalOf(code);
    if (!interval || !HasValue(value)) return std::nullopt;
    // Nothing this large stays inside the date range; the bound keeps the arithmetic in range.
    constexpr qint64 kLimit = 1'000'000'000'000LL;
    // The largest factor used below is 3600, and 3600 times the limit is 3.6e15, far inside 64
    // bits.
    if (n > kLimit || n < -kLimit) return std::nullopt;
    const QDate d = value.date();
    const QTime t = value.time();

    auto addMonths = [&](qint64 months) -> std::optional<QDateTime> {
        // Months counted from year 0. 31 January 2024 plus one month is 24288 + 0 + 1 = 24289,
        // which divides into year 2024 and remainder 1, so February.
        const qint64 total = d.year() * 12LL + (d.month() - 1) + months;
        const qint64 year = total >= 0 ? total / 12 : -1; // negative totals are out of range anyway
        if (year < kMinYear || year > kMaxYear) return std::nullopt;
        const int month = static_cast<int>(total % 12) + 1;
        const QDate first(static_cast<int>(year), month, 1);
        // The day is cut to the length of the target month, since 31 February would be an invalid
        // date: 31 January 2024 plus one month gives 29 February.
        return Make(QDate(first.year(), month, std::min(d.day(), first.daysInMonth())), t);
    };
    auto addDays = [&](qint64 days) -> std::optional<QDateTime> {
        // A day count beyond what QDate can hold gives an invalid date, which InRange refuses.
        const QDate r = QDate::fromJulianDay(d.toJulianDay() + days);
        if (!InRange(r)) return std::nullopt;
        return Make(r, t);
    };
    auto addSeconds = [&](qint64 secs) -> std::optional<QDateTime> {
        // Day and time become a single count of seconds, so a carry over midnight needs no special
        // case: 23:30 plus 3600 seconds is 00:30 on the next day.
        const qint64 total = d.toJulianDay() * 86400 + t.msecsSinceStartOfDay() / 1000 + secs;
        const qint64 day = total >= 0 ? total / 86400 : -1;
        if (day < 0) return std::nullopt;
        const QDate r = QDate::fromJulianDay(day);
        if (!InRange(r)) return std::nullopt;
        const int secOfDay = static_cast<int>(total % 86400);
        // The division above cut off the milliseconds, so they are added back unchanged.
        return Make(r, QTime::fromMSecsSinceStartOfDay(secOfDay * 1000 + t.msec()));
    };

    switch (*interval) {
    case Interval::Year: return addMonths(n * 12);
    case Interval::Quarter: return addMonths(n * 3);
    case Interval::Month: return addMonths(n);
    case Interval::DayOfYear:
    case Interval::Day:
    // The weekday code adds plain days; weekends are not skipped.
    case Interval::Weekday: return addDays(n);
    case Interval::Week: return addDays(n * 7);
    case Interval::Hour: return addSeconds(n * 3600);
    case Interval::Minute: return addSeconds(n * 60);
    case Interval::Second: return addSeconds(n);
    }
    return std::nullopt;
}

// 0 lies outside the range 1 to 7 and marks a missing date.
int Weekday(const QDateTime& value) { return HasValue(value) ? WeekdayOf(value.date()) : 0; }

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    if (value == 0) return 0.0;
    // The shortest digits that give the same double show 2.675 as an exact half, though its binary
    // value is slightly off. At two places "267" is odd and goes up to 2.68, while 2.665 has "266"
    // and stays at 2.66.
    Decimal d = ToDecimal(std::fabs(value), 0);
    RoundDecimal(d, decimals, true);
    // Returns plain zero, so a negative value that rounds away does not come back as -0.
    if (d.digits == "0") return 0.0;
    // Reading "268e-2" as text gives the double nearest to 2.68 in one step, where scaling by a
    // power of ten could add an error.
    const std::string text = d.digits + "e" + std::to_string(d.exp);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return value < 0 ? -result : result;
}

double Val(const QString& text)
{
    // The characters that count, blanks removed, as far as they can form a number.
    std::string kept;
    for (const QChar c : text) {
        // Blanks are dropped even between digits, so "1 234" reads as 1234.
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        if (c.unicode() > 127) break;
        kept.push_back(static_cast<char>(c.unicode()));
    }
    if (kept.size() >= 2 && kept[0] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(kept[1])));
        // "&HFF" is 255 and "&O17" is 15, with the letter in either case; any other letter after
        // the sign gives 0.
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0) return 0;
        long long n = 0;
        const auto r = std::from_chars(kept.data() + 2, kept.data() + kept.size(), n, base);
        // Reading stops at the first character that is no digit of the base. No digits at all, or
        // a number too large for 64 bits, gives 0.
        return r.ec == std::errc() ? static_cast<double>(n) : 0;
    }
    size_t i = 0;
    std::string number;
    if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) number.push_back(kept[i++]);
    bool digits = false;
    while (i < kept.size() && std::isdigit(static_cast<unsigned char>(kept[i]))) {
        number.push_back(kept[i++]);
        digits = true;
    }
    if (i < kept.size() && kept[i] == '.') {
        number.push_back(kept[i++]);
        while (i < kept.size() && std::isdigit(static_cast<unsigned char>(kept[i]))) {
            number.push_back(kept[i++]);
            digits = true;
        }
    }
    // A lone sign or point is no number, while digits on either side of the point are enough: ".5"
    // and "5." both count.
    if (!digits) return 0;
    // An exponent counts only when digits follow it ("2E" is 2, "2E3" 2000; VB also takes D).
    if (i < kept.size() && std::strchr("eEdD", kept[i])) {
        // The exponent is read ahead with its own index and text, so nothing has to be undone when
        // no digits follow. It starts with "e" because from_chars does not know VB's D: "1.5D2"
        // becomes "1.5e2", or 150.
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < kept.size() && (kept[j] == '+' || kept[j] == '-')) exponent.push_back(kept[j++]);
        bool expDigits = false;
        while (j < kept.size() && std::isdigit(static_cast<unsigned char>(kept[j]))) {
            exponent.push_back(kept[j++]);
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    // from_chars accepts a leading minus but no plus.
    if (number[0] == '+') number.erase(0, 1);
    double result = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), result);
    if (r.ec == std::errc::result_out_of_range) return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return result;
}

} // namespace qv::vb
