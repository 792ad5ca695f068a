#include "reports/ReportRun.h"

#include "core/LeftChars.h"
#include "core/VbFunctions.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace qv::reports {

using reportlib::clsMultiPgPreview;
using reportlib::ReportError;

QString JoinFilter(const QString& statement, const reportlib::ReportFilter& filter, const QString& tail, bool statementHasWhere)
{
    QString sql = statement.trimmed();
    if (!filter.IsEmpty())
        sql += (statementHasWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) +
               filter.terms.join(QStringLiteral(" and "));
    // A filter ending in a name or a number still meets "order by" with a blank between.
    const QString t = tail.trimmed();
    if (!t.isEmpty()) sql += u' ' + t;
    return sql;
}

QString NumberText(const Value& value, const QString& pattern)
{
    return value.isNothing() ? QString() : vb::NumberFormat::Of(pattern).Format(value.toDouble());
}

QByteArray NameOrderKey(const Value& name)
{
    QByteArray key = name.toString().toUtf8();
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

int CompareNameKeys(const QByteArray& a, const QByteArray& b)
{
    const int d = std::memcmp(a.constData(), b.constData(), static_cast<size_t>(std::min(a.size(), b.size())));
    return d != 0 ? d : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int CompareNames(const Value& a, const Value& b) { return CompareNameKeys(NameOrderKey(a), NameOrderKey(b)); }

bool SameName(const Value& a, const Value& b)
{
    const QString* held[] = {a.text(), b.text()};
    const QString x = held[0] ? QString() : a.toString(), y = held[1] ? QString() : b.toString();
    const QString& s = held[0] ? *held[0] : x;
    const QString& t = held[1] ? *held[1] : y;
    if (s.size() != t.size()) return false;
    // Names alike but for the case of A-Z have the same length and differ only in those letters.
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    for (qsizetype i = 0; i < s.size(); ++i)
        if (const char16_t p = s[i].unicode(), q = t[i].unicode(); p != q && fold(p) != fold(q)) return false;
    return true;
}

int CompareStored(const Value& a, const Value& b, bool noCase)
{
    const auto rank = [](const Value& v) {
        switch (v.type()) {
        case Value::Type::Empty:
        case Value::Type::Null: return 0;
        case Value::Type::Integer:
        case Value::Type::Real: return 1;
        case Value::Type::Text: return 2;
        case Value::Type::Blob: return 3;
        }
        return 0;
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 1:
        if (a.type() == Value::Type::Integer && b.type() == Value::Type::Integer) {
            const int64_t x = a.toInt(), y = b.toInt();
            return x < y ? -1 : x > y ? 1 : 0;
        } else {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        }
    case 2: {
        // UTF-16 orders as UTF-8 but for the characters past U+FFFF, whose surrogates come before
        // U+E000-U+FFFF in UTF-16 and after them in UTF-8.
        const auto point = [noCase](char16_t c) {
            if (noCase && c >= u'A' && c <= u'Z') return int(c - u'A' + u'a');
            return c >= 0xD800 ? (c < 0xE000 ? c + 0x2000 : c - 0x800) : int(c);
        };
        const QString &s = *a.text(), &t = *b.text();
        const qsizetype n = std::min(s.size(), t.size());
        for (qsizetype i = 0; i < n; ++i)
            if (const char16_t p = s[i].unicode(), q = t[i].unicode(); p != q && point(p) != point(q))
                return point(p) < point(q) ? -1 : 1;
        return s.size() < t.size() ? -1 : s.size() > t.size() ? 1 : 0;
    }
    case 3: {
        const QByteArray x = a.toBlob(), y = b.toBlob();
        return CompareNameKeys(x, y);
    }
    default: return 0;
    }
}

void AddMoney(Currency& sum, const Value& value)
{
    if (!value.isNothing()) sum += value.toCurrency();
}

void AddCount(int64_t& counter, const Value& value)
{
    if (!value.isNothing()) counter += value.toInt();
}

bool GroupKey::Starts(const Value& key)
{
    if (key.isNothing()) {
        if (open_) return false;
        open_ = true;
        key_.reset();
        return true;
    }
    const QString k = key.toString();
    if (open_ && key_ == k) return false;
    open_ = true;
    key_ = k;
    return true;
}

void ColumnIndex::Reset(const QStringList& names)
{
    names_.clear();
    asked_.clear();
    names_.reserve(static_cast<size_t>(names.size()));
    for (const QString& n : names) names_.push_back(n.toLatin1());
}

int ColumnIndex::Find(const char* name) const
{
    for (const auto& [at, column] : asked_)
        if (at == name && qstricmp(names_[static_cast<size_t>(column)].constData(), name) == 0) return column;
    for (size_t i = 0; i < names_.size(); ++i)
        if (qstricmp(names_[i].constData(), name) == 0) {
            const int column = static_cast<int>(i);
            const auto entry = std::find_if(asked_.begin(), asked_.end(), [name](const auto& e) { return e.first == name; });
            if (entry != asked_.end())
                entry->second = column;
            else
                asked_.emplace_back(name, column);
            return column;
        }
    return -1;
}

const Value& ReportRow::operator[](const char* name) const { return At(Position(name)); }

int ReportRow::Position(const char* name) const
{
    const int i = index_.Find(name);
    return i < 0 || static_cast<size_t>(i) >= values_.size() ? -1 : i;
}

const Value& ReportRow::At(int position) const
{
    static const Value kNull = Value::null();
    if (position < 0 || static_cast<size_t>(position) >= values_.size()) return kNull;
    return values_[static_cast<size_t>(position)];
}

void PagedReport::PrintReport(reportlib::RptContext& ctx)
{
    ctx_ = &ctx;
    clsMultiPgPreview& e = E();
    page_ = Setup();
    const PageSetup& page = page_;
    e.SetOrientation(page.orientation);
    const QString sql = Statement();
    const reportlib::ReportFilter& filter = Criteria();
    for (;;) {
        e.pStartDoc();
        if (page.fontBeforeHeader) e.SetFontName(QStringLiteral("Courier New"));
        e.SetHeadFontSize(page.headFontSize);
        rows_ = 0;
        moneyFormat_ = vb::NumberFormat(ctx.Settings().CurrencyFormat);
        moneyTexts_.clear();
        ClearRun();
        e.pReportHeader(ctx.Settings().CompanyName, ReportName(), Range(), page.headline, page.headMargin);
        e.SetFontSize(page.bodyFontSize);
        e.SetFontName(QStringLiteral("Courier New"));
        keepsTooMuch_ = false;
        ReadDaySpan(filter.values);
        ReadRows(sql, filter.values, [this](const ReportRow& row) {
            ++rows_;
            PrintRow(row);
            return !keepsTooMuch_;
        });
        if (keepsTooMuch_) {
            // Too long a range to keep: read again, in the list's order, and printed as it comes.
            ClearRun();
            e.ForgetDraftLines();
            rows_ = 0;
            ForEachRow(OrderedStatement(), filter.values, [this](const ReportRow& row) {
                ++rows_;
                PrintOrderedRow(row);
            });
            EndOrderedRows();
        } else {
            EndRows();
        }
        if (page.closingLines) {
            e.pEndOfReport();
            e.pFooter();
        }
        e.pEndDoc(1);
        if (!e.SendToPrinter()) break;
    }
    ctx_ = nullptr;
}

void PagedReport::ForEachRow(const QString& sql, const Params& values, const std::function<void(const ReportRow&)>& onRow) const
{
    ReadRows(sql, values, [&](const ReportRow& row) {
        onRow(row);
        return true;
    });
}

namespace {
// A year of the busiest lists (payments by pay type, daily checks) keeps some 80 to 100 MB; a
// longer range is read again in order rather than kept.
int64_t gKeptBudget = int64_t(128) << 20;
} // namespace

int64_t PagedReport::KeptBudget() { return gKeptBudget; }

void PagedReport::SetKeptBudget(int64_t bytes) { gKeptBudget = bytes; }

namespace {

// The Julian day number of a stored date or date-time; -1 for anything else.
int64_t DayNumber(const Value& value)
{
    const QString* text = value.text();
    if (!text || text->size() < 10) return -1;
    const QDate d = QDate::fromString(text->left(10), Qt::ISODate);
    return d.isValid() ? d.toJulianDay() : -1;
}

} // namespace

void PagedReport::ReadDaySpan(const Params& values)
{
    firstDay_ = lastDay_ = -1;
    const QString sql = DaySpanStatement();
    if (sql.isEmpty()) return;
    Params twice = values;
    twice.insert(twice.end(), values.begin(), values.end());
    // Only a guide: a span that cannot be read leaves the list judged by what it keeps.
    ctx_->OpenRptRecordset(
        sql, twice,
        [&](const QStringList&, const std::vector<Value>& row) {
            if (row.size() == 2) {
                firstDay_ = DayNumber(row[0]);
                lastDay_ = DayNumber(row[1]);
            }
            return false;
        },
        nullptr);
    if (firstDay_ < 0 || lastDay_ < firstDay_) firstDay_ = lastDay_ = -1;
}

QString PagedReport::DaySpanOf(const QString& table, const QString& column) const
{
    const QString where = Criteria().Where();
    return QStringLiteral("select (select min(%2) from %1%3),(select max(%2) from %1%3)").arg(table, column, where);
}

bool PagedReport::KeepsPastBudget(const KeptMemory& kept, int64_t budget, int64_t firstDay, int64_t lastDay, int64_t day)
{
    if (kept.room > budget) return true;
    // Judged from a sixteenth of the budget held on: a few weeks of a busy restaurant, a rate
    // that holds for its year.
    if (firstDay < 0 || lastDay < firstDay || day < firstDay || kept.held < budget / 16) return false;
    const double share = double(std::min(day, lastDay) - firstDay + 1) / double(lastDay - firstDay + 1);
    // Judged on what is held, not on the room, which is anywhere from once to twice that as it
    // doubles, so the judgement does not hang on where the room stands in its doubling. A range
    // read on to the budget itself stops there only after its room has doubled past it, the old
    // room and the new one both taken for a moment and what was given back kept by the process:
    // some 200 MB resident for a budget of 128. So only a range that would hold well within the
    // budget (a busy year of daily checks holds some 90 MB) is read on; a longer one is read in
    // order having kept a few MB.
    return static_cast<double>(kept.held) / share > kHeldShare * static_cast<double>(budget);
}

bool PagedReport::KeepsTooMuch(const KeptMemory& kept, const Value& day)
{
    keepsTooMuch_ = KeepsPastBudget(kept, gKeptBudget, firstDay_, lastDay_, DayNumber(day));
    return keepsTooMuch_;
}

void PagedReport::ReadRows(const QString& sql, const Params& values, const std::function<bool(const ReportRow&)>& onRow) const
{
    ColumnIndex index;
    QString error;
    const bool ok = ctx_->OpenRptRecordset(
        sql, values,
        [&](const QStringList& names, const std::vector<Value>& row) {
            if (index.IsEmpty()) index.Reset(names);
            return onRow(ReportRow(index, row));
        },
        &error);
    // The run ends here: the library abandons the document, shows no preview and tells this one
    // message.
    if (!ok) throw ReportError(ClassName() + QStringLiteral(".PrintReport: ") + error);
}

void PagedReport::NextPageWithHeader() const
{
    E().pFooter();
    E().pNewPage();
    E().pReportHeader(ctx_->Settings().CompanyName, ReportName(), Range(), page_.headline, page_.headMargin);
}

QString PagedReport::Text(long id) const { return ctx_->GetRptLangText(id); }

namespace {

// Hands `print` the item's text and field: a left-aligned text longer than its field is cut here,
// by characters, and the engine then gets a field wide enough for what is kept.
template <typename Print> void ToField(const QString& value, double width, int align, Print print)
{
    if (align != 1 && width > 0 && width < static_cast<double>(value.size())) {
        const QString kept = LeftChars(value, static_cast<qsizetype>(width));
        print(kept, std::max(width, static_cast<double>(kept.size())));
        return;
    }
    print(value, width);
}

} // namespace

void PagedReport::Item(const QString& value, double left, double width, bool sameLine, int align) const
{
    ToField(value, width, align,
            [&](const QString& text, double field) { E().pReportline(text, left, field, sameLine, align, true); });
}

void PagedReport::Draft(clsMultiPgPreview::DraftLine& line, const QString& value, double left, double width,
                        int align) const
{
    ToField(value, width, align,
            [&](const QString& text, double field) { E().pDraftValue(line, text, left, field, align); });
}

void PagedReport::Item(const QVariant& value, double left, double width, bool sameLine, int align) const
{
    Item(value.isNull() ? QString() : value.toString(), left, width, sameLine, align);
}

void PagedReport::CategoryHeading(QString& current, const Value& category, double left) const
{
    if (category.isNothing() || category.toString() == current) return;
    current = category.toString();
    Item(QStringLiteral(" *** ") + current + QStringLiteral(" ***"), left, -1, false);
    E().pReportLF();
}

QString PagedReport::Money(const Value& value) const { return value.isNothing() ? QString() : Money(value.toCurrency()); }

QString PagedReport::Money(Currency amount) const
{
    // A report's amounts repeat (prices, pay-outs, fees): each is formatted once a pass, and the
    // lines that show it share the text.
    if (const auto known = moneyTexts_.find(amount.raw()); known != moneyTexts_.end()) return known->second;
    constexpr size_t kMostAmounts = 1 << 12;
    if (moneyTexts_.size() >= kMostAmounts) moneyTexts_.clear();
    return moneyTexts_.emplace(amount.raw(), moneyFormat_.Format(amount)).first->second;
}

QString PagedReport::Money(double amount) const { return moneyFormat_.Format(amount); }

namespace {

// A stored date-time as the formatter reads it. Only its date and time are read, so it is built
// without a time zone: a local one costs a zone look-up per value, which a year of rows feels.
QDateTime WallDateTime(const WallTime& t) { return t.IsValid() ? QDateTime(t.date, t.time, Qt::UTC) : QDateTime(); }
QDateTime WallDateTime(const Value& value) { return WallDateTime(ReadWallTime(value)); }

} // namespace

QString WallTimeText(const WallTime& t, const QString& pattern)
{
    return t.IsValid() ? vb::Format(t.date, t.time, pattern) : QString();
}

QString PagedReport::Date(const Value& value) const { return DateTime(value, QString()); }

namespace {

// The tokens of the formatter that make a piece of a date-time pattern formattable on its own:
// a date-time pattern made of a day part and a time part then reads as the day part's text
// followed by the time part's. Quotes, escapes and the fields of the other part (or of both,
// as "c") make a piece that is not.
enum class Fields { Day, Time };

bool StartsWithCi(const QString& p, qsizetype at, QLatin1StringView token)
{
    return QStringView(p).mid(at, token.size()).compare(token, Qt::CaseInsensitive) == 0;
}

// `seconds` tells whether a time pattern shows the seconds.
bool OnlyFields(const QString& pattern, Fields fields, bool* seconds = nullptr)
{
    if (seconds) *seconds = false;
    bool afterHour = false; // as the formatter reads "m": the minute straight after an hour
    for (qsizetype i = 0; i < pattern.size();) {
        if (fields == Fields::Time) {
            bool designator = false;
            for (const QLatin1StringView token :
                 {QLatin1StringView("am/pm"), QLatin1StringView("a/p"), QLatin1StringView("ampm")})
                if (StartsWithCi(pattern, i, token)) {
                    i += token.size();
                    designator = true;
                    break;
                }
            if (designator) {
                afterHour = false;
                continue;
            }
        }
        const QChar c = pattern[i].toLower();
        if (c == u'"' || c == u'\\') return false;
        if (c < u'a' || c > u'z') { // a literal: it does not part an hour from its minute
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c) ++run;
        if (fields == Fields::Day) {
            if (c != u'y' && c != u'm' && c != u'd' && c != u'w' && c != u'q') return false;
        } else if (c == u'm') {
            if (!afterHour || run > 2) return false; // a month
        } else if (c == u's') {
            if (seconds) *seconds = true;
        } else if (c != u'h' && c != u'n') {
            return false;
        }
        // A run of "h" longer than the formatter's two stays hours.
        afterHour = c == u'h';
        i += run;
    }
    return true;
}

} // namespace

QString PagedReport::DateTime(const Value& value, const QString& timePattern) const
{
    if (value.isNothing()) return QString();
    const QString& dayPattern = Ctx().Settings().DateFormat;
    if (dayPattern != splitDay_ || timePattern != splitTime_) {
        splitDay_ = dayPattern;
        splitTime_ = timePattern;
        split_ = !dayPattern.isEmpty() && OnlyFields(dayPattern, Fields::Day) &&
                 (timePattern.isEmpty() || OnlyFields(timePattern, Fields::Time, &splitSeconds_));
    }
    if (!split_) return vb::Format(WallDateTime(value), dayPattern + timePattern);
    const WallTime t = ReadWallTime(value);
    if (!t.IsValid()) return QString();
    if (timePattern.isEmpty()) return DayText(t);
    // A pattern without seconds shows every time of a minute alike: the minute's text serves them all.
    if (!splitSeconds_) return DayAndMinuteText(t, timePattern);
    return Joined(DayText(t), TimeText(t, timePattern));
}

QString PagedReport::Joined(const QString& day, const QString& time)
{
    QString text(day.size() + time.size(), Qt::Uninitialized);
    std::copy_n(day.constData(), day.size(), text.data());
    std::copy_n(time.constData(), time.size(), text.data() + day.size());
    return text;
}

namespace {

// The days and times of day formatted so far on this thread, for every report run here: a
// manager runs one report after another over the same year, and a date's text in a pattern
// never changes.
struct FormatMemo {
    // Days held by their place from dayBase: a list's days lie within some years of one
    // another, and a day's text is found without the cache misses of a hashed look-up, which a
    // list of thousands of members spread over years felt. Null where a day is not formatted yet.
    QString dayPattern;
    std::vector<QString> dayTexts;
    qint64 dayBase = 0;
    // Times of whole minutes by the minute of the day (empty until the first), others by their
    // milliseconds.
    QString timePattern;
    std::vector<QString> minuteTexts;
    std::unordered_map<int, QString> timeTexts;
    // Days with a time to the minute, by the day's number and the minute of the day, in the
    // patterns they were made in: a list of a year's slips shows each of them once, and its
    // lines share the one text.
    QString joinedDayPattern, joinedTimePattern;
    std::unordered_map<qint64, QString> joinedTexts;
};

FormatMemo& Memo()
{
    thread_local FormatMemo memo;
    return memo;
}

} // namespace

const QString& PagedReport::DayText(const WallTime& t) const
{
    FormatMemo& m = Memo();
    if (m.dayPattern != splitDay_) {
        m.dayTexts.clear();
        m.dayPattern = splitDay_;
    }
    // Days further apart than this start the window afresh rather than growing it without end.
    constexpr qint64 kMostDays = 1 << 16;
    const qint64 day = t.date.toJulianDay();
    const auto held = static_cast<qint64>(m.dayTexts.size());
    if (held == 0 || std::max(m.dayBase + held, day + 1) - std::min(m.dayBase, day) > kMostDays) {
        m.dayTexts.clear();
        m.dayBase = day;
    }
    if (day < m.dayBase) {
        m.dayTexts.insert(m.dayTexts.begin(), static_cast<size_t>(m.dayBase - day), QString());
        m.dayBase = day;
    } else if (day - m.dayBase >= static_cast<qint64>(m.dayTexts.size())) {
        m.dayTexts.resize(static_cast<size_t>(day - m.dayBase + 1));
    }
    QString& text = m.dayTexts[static_cast<size_t>(day - m.dayBase)];
    if (text.isNull()) text = WallTimeText(t, m.dayPattern);
    return text;
}

const QString& PagedReport::DayAndMinuteText(const WallTime& t, const QString& timePattern) const
{
    FormatMemo& m = Memo();
    if (m.joinedDayPattern != splitDay_ || m.joinedTimePattern != timePattern) {
        m.joinedTexts.clear();
        m.joinedDayPattern = splitDay_;
        m.joinedTimePattern = timePattern;
    }
    const qint64 key = t.date.toJulianDay() * (24 * 60) + t.time.hour() * 60 + t.time.minute();
    if (const auto known = m.joinedTexts.find(key); known != m.joinedTexts.end()) return known->second;
    // Bounded like the times: a run over many years starts the memo afresh rather than growing it.
    constexpr size_t kMostJoined = 1 << 17;
    if (m.joinedTexts.size() >= kMostJoined) m.joinedTexts.clear();
    const QTime minute(t.time.hour(), t.time.minute());
    return m.joinedTexts.emplace(key, Joined(DayText(t), TimeText({t.date, minute}, timePattern))).first->second;
}

QString PagedReport::TimeOfDay(const Value& value, const QString& pattern) const
{
    if (value.isNothing()) return QString();
    const WallTime t = ReadWallTime(value);
    if (!t.IsValid()) return QString();
    return TimeText(t, pattern);
}

const QString& PagedReport::TimeText(const WallTime& t, const QString& pattern) const
{
    FormatMemo& m = Memo();
    if (pattern != m.timePattern) {
        m.timeTexts.clear();
        m.minuteTexts.clear();
        m.timePattern = pattern;
    }
    // A time to the minute is found by its place among the day's minutes, without a hash.
    if (t.time.second() == 0 && t.time.msec() == 0) {
        if (m.minuteTexts.empty()) m.minuteTexts.resize(24 * 60);
        QString& text = m.minuteTexts[static_cast<size_t>(t.time.hour() * 60 + t.time.minute())];
        if (text.isNull()) text = WallTimeText(t, pattern);
        return text;
    }
    // Times to the second or finer: a day holds 86,400 seconds, but a run of distinct
    // milliseconds would grow the memo without end.
    constexpr size_t kMostTimes = 1 << 17;
    const int key = t.time.msecsSinceStartOfDay();
    if (const auto known = m.timeTexts.find(key); known != m.timeTexts.end()) return known->second;
    if (m.timeTexts.size() >= kMostTimes) m.timeTexts.clear();
    return m.timeTexts.emplace(key, WallTimeText(t, pattern)).first->second;
}

QString PagedReport::WeekdayName(const Value& value, QLocale::FormatType format) const
{
    const QDateTime dt = value.isNothing() ? QDateTime() : WallDateTime(value);
    if (!dt.isValid()) return QString();
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    if (Ctx().Settings().LabelLanguage == reportlib::langTradChinese)
        locale = QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    else if (Ctx().Settings().LabelLanguage == reportlib::langSimpChinese)
        locale = QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    // Qt numbers the days from Monday whatever the locale's first day: the name is the date's own.
    return locale.dayName(dt.date().dayOfWeek(), format);
}

QString PagedReport::AsStored(const Value& value) { return value.toString(); }

QString PagedReport::DefaultForm(const Value& value)
{
    if (value.isNothing()) return QString();
    if (value.isNumber()) return NumberText(value);
    const QString text = value.toString();
    if (const auto date = vb::ParseDate(text)) return vb::Format(*date, QString());
    return text;
}

} // namespace qv::reports
