#include "core/ShownTimes.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"

#include <QRegularExpression>

namespace qv {

namespace {

// The text with each match of `re` replaced by what `with` makes of it.
template <typename With> QString ReplaceMatches(const QString& text, const QRegularExpression& re, With with)
{
    QString result;
    qsizetype at = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += text.mid(at, m.capturedStart() - at);
        result += with(m);
        at = m.capturedEnd();
    }
    result += text.mid(at);
    return result;
}

// The settings' date format, or the program's own before the settings are read.
QString DateFormat() { return g().gDateFormat.isEmpty() ? QStringLiteral("yyyy/mm/dd") : g().gDateFormat; }

const QString kChineseAm = QStringLiteral("上午");
const QString kChinesePm = QStringLiteral("下午");

void Pad2(QString& out, int n)
{
    out += QChar(u'0' + n / 10);
    out += QChar(u'0' + n % 10);
}

// Written directly rather than through vb::Format and the mark rewriting: lists of hundreds of
// rows (the host stand, the kitchen) show a time in every row on every refresh.
QString TimeOfDay(const QTime& time, bool seconds)
{
    if (!time.isValid()) return {};
    const bool pm = time.hour() >= 12;
    const bool chinese = IsChineseLanguage(g().gLangIndex);
    QString out;
    out.reserve(12);
    if (chinese) out += (pm ? kChinesePm : kChineseAm) + u' ';
    Pad2(out, time.hour() % 12 == 0 ? 12 : time.hour() % 12);
    out += u':';
    Pad2(out, time.minute());
    if (seconds) {
        out += u':';
        Pad2(out, time.second());
    }
    if (!chinese) out += pm ? QLatin1String(" PM") : QLatin1String(" AM");
    return out;
}

} // namespace

bool IsChineseLanguage(long langIndex) { return langIndex == 1 || langIndex == 2; }

QString ShownTimeFormat() { return QStringLiteral("hh:nn AM/PM"); }

QString ShowTime(const QTime& time) { return TimeOfDay(time, false); }

QString ShowTime(const QDateTime& value) { return value.isValid() ? TimeOfDay(value.time(), false) : QString(); }

QString ShowTimeSeconds(const QDateTime& value) { return value.isValid() ? TimeOfDay(value.time(), true) : QString(); }

QString ShowDate(const QDateTime& value)
{
    if (!value.isValid()) return {};
    return vb::Format(QDateTime(value.date(), QTime(0, 0)), DateFormat());
}

QString ShowDate(const QDate& value) { return value.isValid() ? ShowDate(QDateTime(value, QTime(0, 0))) : QString(); }

QString DateFormatWithoutYear(const QString& pattern)
{
    static const QRegularExpression leading(QStringLiteral("^y+[^A-Za-z]?"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inner(QStringLiteral("[^A-Za-z]?y+"), QRegularExpression::CaseInsensitiveOption);
    QString p = pattern;
    p.remove(leading);
    p.remove(inner);
    return p;
}

QString ShowDayMonth(const QDate& value)
{
    if (!value.isValid()) return {};
    // The pattern is worked out once for each date format the settings give, not once a row.
    thread_local QString format, dayMonth;
    const QString& setting = DateFormat();
    if (dayMonth.isEmpty() || format != setting) {
        format = setting;
        dayMonth = DateFormatWithoutYear(setting);
    }
    return vb::Format(QDateTime(value, QTime(0, 0)), dayMonth);
}

QString ShowDateTime(const QDateTime& value)
{
    if (!value.isValid()) return {};
    return ShowDate(value) + u' ' + ShowTime(value);
}

QString ShowWindow(const QDateTime& start, const QDateTime& end)
{
    return ShowTime(start) + u'(' + ShowDate(start) + QStringLiteral(") - ") + ShowTime(end) + QStringLiteral(" (") +
           ShowDate(end) + u')';
}

QString ShowClock(const QDateTime& now)
{
    if (!now.isValid()) return {};
    return u' ' + ShowTime(now) + QStringLiteral(" (") + ShowDate(now) + u')';
}

QString LocalAmPm(const QString& text, long langIndex)
{
    // A time (h:mm or h:mm:ss) with its mark after it, or a mark before it.
    static const QRegularExpression after(QStringLiteral("(\\d{1,2}:\\d{2}(?::\\d{2})?)\\s*([AaPp])\\.?[Mm]\\.?(?![A-Za-z])"));
    static const QRegularExpression before(QStringLiteral("(?<![A-Za-z])([AaPp])[Mm]\\s*(\\d{1,2}:\\d{2}(?::\\d{2})?)"));
    const bool chinese = IsChineseLanguage(langIndex);
    const auto mark = [chinese](const QString& letter) {
        const bool pm = letter.compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0;
        if (chinese) return pm ? kChinesePm : kChineseAm;
        return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    };
    const auto rewrite = [&](const QString& in, const QRegularExpression& re, bool markFirst) {
        return ReplaceMatches(in, re, [&](const QRegularExpressionMatch& m) {
            const QString time = markFirst ? m.captured(2) : m.captured(1);
            const QString letter = markFirst ? m.captured(1) : m.captured(2);
            return chinese ? mark(letter) + u' ' + time : time + u' ' + mark(letter);
        });
    };
    // English keeps the order it was given ("PM 07:30" stays mark first); Chinese puts the
    // mark first either way.
    QString once = rewrite(text, after, false);
    if (chinese) return rewrite(once, before, true);
    return once;
}

QString LocalAmPm(const QString& text) { return LocalAmPm(text, g().gLangIndex); }

QString PlainAmPm(const QString& text)
{
    static const QRegularExpression chinese(QStringLiteral("(上午|下午)\\s*(\\d{1,2}:\\d{2}(?::\\d{2})?)"));
    if (!text.contains(kChineseAm) && !text.contains(kChinesePm)) return text;
    return ReplaceMatches(text, chinese, [](const QRegularExpressionMatch& m) {
        return m.captured(2) + (m.captured(1) == kChinesePm ? QLatin1String(" pm") : QLatin1String(" am"));
    });
}

} // namespace qv
