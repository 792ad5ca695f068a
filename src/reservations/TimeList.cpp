/*
 * Turns meal period hours into the list of bookable times and reads times typed by hand against
 * that list. The hours of the date and of the day before are stepped into slots, each carrying its
 * shown text and a sortable number. Typed text goes through ReadTypedTime, which both the slot
 * lookup and the check of the finished box use, so the two agree on what counts as a time.
 */
#include "reservations/TimeList.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"

#include <QRegularExpression>
#include <set>

namespace qv::reservations {

QDateTime DatabaseNow()
{
    const QDateTime t = g().gCurrentTime;
    // A valid date in 1900 or earlier counts as not set, just like an invalid one.
    return t.isValid() && t.date().year() > 1900 ? t : clock::Now();
}

QString SlotText(const QTime& time) { return ShowTime(time); }

namespace {

// One number that sorts like the time of day: 19:30 gives 1930 and 00:05 gives 5. Seconds are
// dropped.
int Hhmm(const QTime& t) { return t.hour() * 100 + t.minute(); }

QTime TimeOf(const QDateTime& timeOfDay) { return timeOfDay.isValid() ? timeOfDay.time() : QTime(0, 0); }

} // namespace

TimeList BuildTimeList(const modMealPeriod::MealPeriodHours& previousDay, const modMealPeriod::MealPeriodHours& day)
{
    TimeList list;
    // Shared by both passes below. If yesterday's period ends at 02:00 and today's starts at
    // 01:00, the times from 01:00 to 02:00 come up twice but are listed once.
    std::set<int> listed;
    auto add = [&](const QTime& t) {
        const QTime whole(t.hour(), t.minute());
        if (!listed.insert(Hhmm(whole)).second) return;
        list.slots.push_back({SlotText(whole), Hhmm(whole), whole});
    };

    list.prevDayPastMidnight = previousDay.runsPastMidnight;
    list.prevDayPeriodEnd = TimeOf(previousDay.toTime);
    if (list.prevDayPastMidnight) {
        // Midnight up to the end, inclusive; a period that closed at midnight leaves 12:00 am alone.
        modMealPeriod::TimeStepRules afterMidnight;
        afterMidnight.midnightEndsDay = false;
        for (const auto& s : modMealPeriod::TimeSteps(QTime(0, 0), list.prevDayPeriodEnd, afterMidnight)) add(s.time);
    }
    // The from time is always listed. A period past midnight lists its evening up to midnight;
    // its hours after midnight belong to the next date's list.
    const QTime to = day.runsPastMidnight ? QTime(0, 0) : TimeOf(day.toTime);
    for (const auto& s : modMealPeriod::TimeSteps(TimeOf(day.fromTime), to, {})) add(s.time);
    return list;
}

TimeList BuildTimeList(long mealPeriod, const QDate& date)
{
    modMealPeriod::MealPeriodHours previous, day;
    // The day before is read as well, because its period may reach into the early hours of this
    // date.
    modMealPeriod::GetMealPeriodInfo(previous, mealPeriod, date.addDays(-1));
    modMealPeriod::GetMealPeriodInfo(day, mealPeriod, date);
    return BuildTimeList(previous, day);
}

QString EffectiveDateCaption(const QString& prefix, const modMealPeriod::MealPeriodHours& day)
{
    // A missing bound takes the year that stands for no limit. The caption is dropped only when
    // both ends are open; with a start of 2024/01/01 alone it still shows the end as 2999/12/31.
    const QDate from = day.effectiveFrom.isValid() ? day.effectiveFrom : QDate(1900, 1, 1);
    const QDate to = day.effectiveTo.isValid() ? day.effectiveTo : QDate(2999, 12, 31);
    if (from.year() == 1900 && to.year() == 2999) return QString();
    const QString& fmt = g().gDateFormat;
    return prefix + u' ' + vb::Format(QDateTime(from, QTime(0, 0)), fmt) + u'-' + vb::Format(QDateTime(to, QTime(0, 0)), fmt);
}

std::optional<QTime> ReadTypedTime(const QString& text)
{
    // The box also holds what the list shows, 下午 07:30 on the Chinese screens.
    const QString t = PlainAmPm(text).trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A bare time parses to day zero. Text that parses to another day goes on to the pattern below
    // instead of being taken as a time.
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
        // With a marker the hour must be 1 to 12: 7p becomes 19, 12p stays 12, 12a becomes 0, and
        // 19:40p is refused.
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
    // Relies on the slots being in ascending order, as it stops at the first later one. With 1800,
    // 1815 and 1830, a typed 18:20 gives index 1 and 17:59 gives -1.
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
    // Blank has to be told apart first, since ReadTypedTime returns nullopt for empty and
    // unreadable text alike.
    if (text.trimmed().isEmpty()) return {TypedTimeCheck::Blank, QString()};
    const auto t = ReadTypedTime(text);
    if (!t) return {TypedTimeCheck::Invalid, QString()};
    return {TypedTimeCheck::Ok, SlotText(*t)};
}

} // namespace qv::reservations
