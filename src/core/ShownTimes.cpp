#include "core/ShownTimes.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"

#include <QRegularExpression>

namespace qv {

namespace {

bool IsChinese(long langIndex) { return langIndex == 1 || langIndex == 2; }

} // namespace

QString ShownTimeFormat() { return QStringLiteral("hh:nn AM/PM"); }

QString ShowTime(const QTime& time)
{
    if (!time.isValid()) return {};
    return ShowTime(QDateTime(vb::DayZero(), time));
}

QString ShowTime(const QDateTime& value)
{
    if (!value.isValid()) return {};
    return LocalAmPm(vb::Format(value, ShownTimeFormat()));
}

QString ShowDate(const QDateTime& value)
{
    if (!value.isValid()) return {};
    const QString format = g().gDateFormat.isEmpty() ? QStringLiteral("yyyy/mm/dd") : g().gDateFormat;
    return vb::Format(QDateTime(value.date(), QTime(0, 0)), format);
}

QString ShowDate(const QDate& value) { return value.isValid() ? ShowDate(QDateTime(value, QTime(0, 0))) : QString(); }

QString ShowDateTime(const QDateTime& value)
{
    if (!value.isValid()) return {};
    return ShowDate(value) + u' ' + ShowTime(value);
}

QString LocalAmPm(const QString& text, long langIndex)
{
    // A time (h:mm or h:mm:ss) with its mark after it, or a mark before it.
    static const QRegularExpression after(QStringLiteral("(\\d{1,2}:\\d{2}(?::\\d{2})?)\\s*([AaPp])\\.?[Mm]\\.?(?![A-Za-z])"));
    static const QRegularExpression before(QStringLiteral("(?<![A-Za-z])([AaPp])[Mm]\\s*(\\d{1,2}:\\d{2}(?::\\d{2})?)"));
    const bool chinese = IsChinese(langIndex);
    const auto mark = [chinese](const QString& letter) {
        const bool pm = letter.compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0;
        if (chinese) return pm ? QStringLiteral("下午") : QStringLiteral("上午");
        return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    };
    const auto rewrite = [&](const QString& in, const QRegularExpression& re, bool markFirst) {
        QString result;
        qsizetype at = 0;
        auto it = re.globalMatch(in);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            result += in.mid(at, m.capturedStart() - at);
            const QString time = markFirst ? m.captured(2) : m.captured(1);
            const QString letter = markFirst ? m.captured(1) : m.captured(2);
            result += chinese ? mark(letter) + u' ' + time : time + u' ' + mark(letter);
            at = m.capturedEnd();
        }
        result += in.mid(at);
        return result;
    };
    // English keeps the order it was given ("PM 07:30" stays mark first); Chinese puts the
    // mark first either way.
    QString once = rewrite(text, after, false);
    if (chinese) return rewrite(once, before, true);
    return once;
}

QString LocalAmPm(const QString& text) { return LocalAmPm(text, g().gLangIndex); }

} // namespace qv
