#include "reservations/TimeList.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/VbFunctions.h"

#include <QRegularExpression>
#include <set>

namespace qv::reservations {

QDateTime DatabaseNow()
{
    const QDateTime t = g().gCurrentTime;
    return t.isValid() && t.date().year() > 1900 ? t : clock::Now();
}

QString SlotText(const QTime& time) { return vb::Format(QDateTime(vb::DayZero(), time), QStringLiteral("hh:mm am/pm")); }

namespace {

int Hhmm(const QTime& t) { return t.hour() * 100 + t.minute(); }

// 00:00 counts as 2400, as the period's end is read: a period to midnight ends at the day's end.
int EndHhmm(const QTime& t) { return t.hour() == 0 && t.minute() == 0 ? 2400 : Hhmm(t); }

QTime TimeOf(const QDateTime& timeOfDay) { return timeOfDay.isValid() ? timeOfDay.time() : QTime(0, 0); }

} // namespace

TimeList BuildTimeList(const modMealPeriod::MealPeriodHours& previousDay, const modMealPeriod::MealPeriodHours& day)
{
    TimeList list;
    std::set<int> listed;
    auto add = [&](const QTime& t) {
        const QTime whole(t.hour(), t.minute());
        if (!listed.insert(Hhmm(whole)).second) return;
        list.slots.push_back({SlotText(whole), Hhmm(whole), whole});
    };

    list.prevDayPastMidnight = previousDay.runsPastMidnight;
    list.prevDayPeriodEnd = TimeOf(previousDay.toTime);
    if (list.prevDayPastMidnight) {
        // Midnight up to the end, inclusive. An end at 23:45 or later is never passed, so
        // the day's 96 quarter hours bound the list.
        const int end = Hhmm(list.prevDayPeriodEnd);
        for (int q = 0; q < kQuarterHoursPerDay; ++q) {
            const QTime t = QTime(0, 0).addSecs(q * 15 * 60);
            if (Hhmm(t) > end) break;
            add(t);
        }
    }

    const QTime from = TimeOf(day.fromTime);
    const int to = EndHhmm(TimeOf(day.toTime));
    // The from time is always listed; a step that crosses midnight ends the list.
    QTime t(from.hour(), from.minute());
    for (int q = 0; q < kQuarterHoursPerDay; ++q) {
        add(t);
        const QTime next = t.addSecs(15 * 60);
        if (next < t) break; // crossed midnight
        t = next;
        if (!day.runsPastMidnight && Hhmm(t) > to) break;
    }
    return list;
}

TimeList BuildTimeList(long mealPeriod, const QDate& date)
{
    modMealPeriod::MealPeriodHours previous, day;
    modMealPeriod::GetMealPeriodInfo(previous, mealPeriod, date.addDays(-1));
    modMealPeriod::GetMealPeriodInfo(day, mealPeriod, date);
    return BuildTimeList(previous, day);
}

QString EffectiveDateCaption(const QString& prefix, const modMealPeriod::MealPeriodHours& day)
{
    const QDate from = day.effectiveFrom.isValid() ? day.effectiveFrom : QDate(1900, 1, 1);
    const QDate to = day.effectiveTo.isValid() ? day.effectiveTo : QDate(2999, 12, 31);
    if (from.year() == 1900 && to.year() == 2999) return QString();
    const QString& fmt = g().gDateFormat;
    return prefix + u' ' + vb::Format(QDateTime(from, QTime(0, 0)), fmt) + u'-' + vb::Format(QDateTime(to, QTime(0, 0)), fmt);
}

std::optional<QTime> ReadTypedTime(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (const auto d = vb::ParseDate(t); d && d->date() == vb::DayZero()) return QTime(d->time().hour(), d->time().minute());
    // The box takes digits, ":" and "amp" only: "740pm", "7:40p", "1940".
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):?(\\d{2})\\s*([ap])?m?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString marker = m.captured(3).toLower();
    if (minute > 59) return std::nullopt;
    if (!marker.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        if (marker == QLatin1String("p") && hour != 12) hour += 12;
        if (marker == QLatin1String("a") && hour == 12) hour = 0;
    } else if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute);
}

std::optional<int> ScanTypedTime(const std::vector<TimeSlot>& slots, const QString& text)
{
    const auto t = ReadTypedTime(text);
    if (!t) return std::nullopt;
    const int typed = Hhmm(*t);
    int chosen = -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].hhmm > typed) break;
        chosen = static_cast<int>(i);
    }
    return chosen;
}

bool TimeCharAllowed(QChar c) { return c.isDigit() || c == u':' || c == u'a' || c == u'm' || c == u'p'; }

bool DurationCharAllowed(QChar c) { return c >= u'0' && c <= u'9'; }

TypedTimeCheck CheckTypedTime(const QString& text)
{
    if (text.trimmed().isEmpty()) return {TypedTimeCheck::Blank, QString()};
    const auto t = ReadTypedTime(text);
    if (!t) return {TypedTimeCheck::Invalid, QString()};
    return {TypedTimeCheck::Ok, SlotText(*t)};
}

} // namespace qv::reservations
