/*
 * Works out when a meal period may be served, how long a sitting lasts and which clock times a
 * pick list offers. Hours are read per period and weekday, with the business day's own start and
 * end as the fallback, and both validity tests build on that one read. They turn clock times into
 * full date-times first, so a service that closes after midnight compares correctly. One test is
 * tied to the current account date and lets the user override it; the other, for any date, refuses
 * outright. The pick lists need no database: they step in minutes counted from the midnight before
 * the start.
 */
#include "core/MealPeriod.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"

#include <QLocale>
#include <algorithm>

namespace modMealPeriod {

namespace {

const QString kModule = QStringLiteral("modMealPeriod");

// Drops the date and anything below a second, so times that were stored with different dates
// compare by the clock alone.
QDateTime TimeOfDay(const QTime& t) { return QDateTime(qv::vb::DayZero(), QTime(t.hour(), t.minute(), t.second())); }

// A stored time text ("07:30 PM" or the stored date-time form); invalid when Null or unreadable.
QDateTime ReadTime(const qv::Value& v)
{
    if (v.isNothing() || v.toString().trimmed().isEmpty()) return QDateTime();
    const auto d = qv::vb::ParseDate(v.toString().trimmed());
    return d ? TimeOfDay(d->time()) : QDateTime();
}

QString Hm(const QDateTime& t) { return qv::vb::Format(t, QStringLiteral("hh:mm AM/PM")); }

// Whether a closing time lies past the business day's end. A day that ends at or before its
// start (02:00 AM, or midnight) runs on into the next date: its times are measured from its
// start, so a lunch that closes at 11:00 PM is not cut back to 02:00 AM, which would leave it
// no hours at all. A day within its date compares the times of day as they are.
bool PastBusinessEnd(const QTime& closing, const QDateTime& businessStart, const QDateTime& businessEnd)
{
    constexpr int kDay = 24 * 60;
    const auto minutes = [](const QTime& t) { return t.hour() * 60 + t.minute(); };
    const QTime end = businessEnd.time();
    if (!businessStart.isValid() || minutes(end) > minutes(businessStart.time())) return closing > end;
    const int start = minutes(businessStart.time());
    // Example: a day from 10:00 AM (600) to 02:00 AM (120) has its limit at 120 + 1440 = 1560.
    // Closing at 11:00 PM is 1380 and passes; closing at 03:00 AM lies before the start, becomes
    // 180 + 1440 = 1620 and is past the end.
    const auto onDay = [&](const QTime& t) { return minutes(t) < start ? minutes(t) + kDay : minutes(t); };
    return onDay(closing) > minutes(end) + kDay;
}

QString FormatDate(const QDate& d) { return qv::vb::Format(QDateTime(d, QTime(0, 0)), qv::g().gDateFormat); }

} // namespace

QDateTime At(const QDate& date, const QDateTime& timeOfDay)
{
    return QDateTime(date, timeOfDay.isValid() ? timeOfDay.time() : QTime(0, 0));
}

// Hours times 100 plus minutes: 07:30 PM gives 1930. Midnight gives 2400 rather than 0, because 0
// stands for an invalid time.
int TimeToHhmm(const QDateTime& value)
{
    if (!value.isValid()) return 0;
    const QTime t = value.time();
    if (t.hour() == 0 && t.minute() == 0) return 2400;
    return t.hour() * 100 + t.minute();
}

void GetMealPeriodInfo(MealPeriodHours& hours, long mealPeriod, const QDate& date)
{
    const auto& s = qv::g();
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM qryServiceDtls WHERE service_item_id=?"),
                                                 {qv::Value(mealPeriod)}, kModule, QStringLiteral("GetMealPeriodInfo"));
    if (!rs.IsOpen() || rs.eof()) {
        // Only the two times are set on this path; the flags and effective dates stay as the
        // caller passed them in.
        hours.fromTime = s.gBusinessStartTime;
        hours.toTime = s.gBusinessEndTime;
        return;
    }
    static const char* const prefix[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    const int weekday = qv::vb::Weekday(QDateTime(date, QTime(0, 0)));
    // A missing date has no weekday columns to read: it gets the business day's hours.
    if (weekday < 1 || weekday > 7) {
        hours.fromTime = s.gBusinessStartTime;
        hours.toTime = s.gBusinessEndTime;
        return;
    }
    // Weekday counts from Sunday as 1, so a Friday (6) picks prefix[5] and reads fri_from_time,
    // fri_to_time and so on. The order of the array must match that numbering.
    const QString p = QString::fromLatin1(prefix[weekday - 1]);
    const QDateTime from = ReadTime(rs[p + QStringLiteral("_from_time")]);
    const QDateTime to = ReadTime(rs[p + QStringLiteral("_to_time")]);
    // Each side falls back on its own: a row with only an opening time keeps it and closes with
    // the business day.
    hours.fromTime = from.isValid() ? from : s.gBusinessStartTime;
    hours.toTime = to.isValid() ? to : s.gBusinessEndTime;
    hours.runsPastMidnight = rs[p + QStringLiteral("_to_nextday")].toInt() != 0;
    hours.restDay = rs[p + QStringLiteral("_rest")].toInt() != 0;
    // The closing time never lies beyond the end of the business day.
    if (s.gBusinessEndTime.isValid() && PastBusinessEnd(hours.toTime.time(), s.gBusinessStartTime, s.gBusinessEndTime))
        hours.toTime = TimeOfDay(s.gBusinessEndTime.time());
    const QDateTime ef = rs[QStringLiteral("effective_from")].toDateTime();
    const QDateTime et = rs[QStringLiteral("effective_to")].toDateTime();
    // A missing effective date becomes a far-off bound, so callers can compare dates without
    // testing for an open side.
    hours.effectiveFrom = ef.isValid() ? ef.date() : QDate(1900, 1, 1);
    hours.effectiveTo = et.isValid() ? et.date() : QDate(2999, 12, 31);
}

QString GetMealPeriodName(long mealPeriod)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT MealPeriodDesc FROM qryMealPeriod WHERE service_item_id=?"),
                                      {qv::Value(mealPeriod)}, kModule, QStringLiteral("GetMealPeriodName"))
        .toString();
}

// `time` is also an output: it leaves as the entered clock time, cut to the minute, on `date`,
// whatever the answer.
bool ValidServiceTime(long mealPeriod, QDateTime& time, const QDate& date)
{
    const QTime t(time.time().hour(), time.time().minute());
    time = TimeOfDay(t);

    // The window belongs to the account date, not to `date`. With a service from 06:00 PM to 02:00
    // AM, 01:00 AM on the following date is still inside it.
    const QDate business = bas_common::GetAccountDate();
    MealPeriodHours h;
    GetMealPeriodInfo(h, mealPeriod, business);
    const QDateTime start = At(business, h.fromTime);
    const QDateTime end = At(h.runsPastMidnight ? business.addDays(1) : business, h.toTime);

    const QDateTime moment(date, t);
    time = moment;
    if (moment >= start && moment <= end) {
        // The effective range and the rest day are read for the entered date, which can differ
        // from the account date once midnight has passed.
        MealPeriodHours d;
        GetMealPeriodInfo(d, mealPeriod, date);
        if (date < d.effectiveFrom || date > d.effectiveTo) {
            qv::ui().ShowMsg(bas_common::GetLangText(3894) + u' ' + FormatDate(d.effectiveFrom) + QStringLiteral(" and ") +
                                 FormatDate(d.effectiveTo),
                             qv::vbOKOnly, QString(), 0);
            return false;
        }
        if (d.restDay) {
            qv::ui().ShowMsg(bas_common::GetLangText(3895), qv::vbExclamation, QString(), 0);
            return false;
        }
        return true;
    }
    // Outside the window the user decides: Yes accepts the time, and the effective range and rest
    // day are not tested on this path.
    const QString q = bas_common::FillAmpMarks(bas_common::ExpandTextMarks(4138), {Hm(moment), Hm(start), Hm(end)});
    return qv::ui().ShowMsg(q, qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes;
}

bool ValidResvServiceTime(long mealPeriod, const QDateTime& time, const QDate& date, bool showMessage)
{
    const QDateTime moment(date, time.time());

    // The previous day's service is tried first, since its tail reaches into this date. If Friday
    // closes at 02:00 AM, 01:00 AM on Saturday is accepted here, before Saturday's own range, rest
    // day or opening time is looked at.
    MealPeriodHours prev;
    GetMealPeriodInfo(prev, mealPeriod, date.addDays(-1));
    if (prev.runsPastMidnight && moment <= At(date, prev.toTime)) return true;

    MealPeriodHours h;
    GetMealPeriodInfo(h, mealPeriod, date);
    if (date < h.effectiveFrom || date > h.effectiveTo) {
        if (showMessage)
            qv::ui().ShowMsg(bas_common::GetLangText(3894) + u' ' + FormatDate(h.effectiveFrom) + QStringLiteral(" - ") +
                                 FormatDate(h.effectiveTo),
                             qv::vbOKOnly, QString(), 0);
        return false;
    }
    if (h.restDay) {
        if (showMessage) qv::ui().ShowMsg(bas_common::GetLangText(3895), qv::vbExclamation, QString(), 0);
        return false;
    }
    const QDateTime start = At(date, h.fromTime);
    const QDateTime end = At(h.runsPastMidnight ? date.addDays(1) : date, h.toTime);
    if (moment >= start && moment <= end) return true;
    if (showMessage) {
        QString msg = bas_common::FillAmpMarks(bas_common::GetLangText(3896), {Hm(moment)});
        // Names the early-morning tail as well, because times in it would have been accepted.
        if (prev.runsPastMidnight) msg += QStringLiteral("\r\n00:00 AM - ") + Hm(At(date, prev.toTime));
        msg += QStringLiteral("\r\n") + Hm(start) + QStringLiteral(" - ") + Hm(end);
        qv::ui().ShowMsg(msg, qv::vbExclamation, QString(), 0);
    }
    return false;
}

int GetExpectedDuration(long mealPeriod, int covers)
{
    // Parties above 12 share the row for 12, so 15 covers look up 12.
    const int lookup = covers > 12 ? 12 : covers;
    const qv::Value d = bas_common::GetSingleValue(
        QStringLiteral("SELECT ExpectedDuration FROM P_MealPeriodDuration WHERE service_item_id=? AND Covers=? ORDER BY id"),
        {qv::Value(mealPeriod), qv::Value(lookup)}, kModule, QStringLiteral("GetExpectedDuration"));
    if (!d.isNothing()) return static_cast<int>(d.toInt());
    // The period's general duration is asked for only when no value is found for this number of
    // covers.
    const qv::Value def =
        bas_common::GetSingleValue(QStringLiteral("SELECT duration FROM P_MealPeriodItem WHERE service_item_id=?"),
                                   {qv::Value(mealPeriod)}, kModule, QStringLiteral("GetExpectedDuration"));
    const long long minutes = def.isNothing() ? 0 : def.toInt();
    // None set: 0, so each caller falls back to the site's DINEIN_DEFAULT_DURATION instead of a
    // figure of its own.
    return minutes < 1 ? 0 : static_cast<int>(minutes);
}

} // namespace modMealPeriod

namespace modMealPeriod {

// The C locale keeps the AM and PM markers the same on every machine, so ReadAmPmText can read
// back what this writes.
QString AmPmText(const QTime& time) { return QLocale::c().toString(time, QStringLiteral("hh:mm AP")); }

// Upper-casing lets "07:30 pm" match; text that does not fit the pattern gives an invalid QTime.
QTime ReadAmPmText(const QString& text) { return QLocale::c().toTime(text.trimmed().toUpper(), QStringLiteral("hh:mm AP")); }

std::vector<TimeStep> TimeSteps(const QTime& start, const QTime& end, const TimeStepRules& rules)
{
    using EndDay = TimeStepRules::EndDay;
    constexpr int kDay = 24 * 60;
    std::vector<TimeStep> steps;
    const int step = rules.stepMinutes;
    if (!start.isValid() || !end.isValid() || step < 1) return steps;
    // Minutes from the midnight that begins the start's day.
    const int first = start.hour() * 60 + start.minute();
    const int e = end.hour() * 60 + end.minute();
    int last; // the latest minute a step may fall on
    if (e == 0 && rules.midnightEndsDay) {
        // A midnight end stops at minute 1439, so quarter-hour steps from 06:00 PM finish at 11:45
        // PM and 12:00 AM is not listed.
        last = kDay - 1;
    } else {
        const bool nextDay = rules.endDay == EndDay::kNextDay || (rules.endDay == EndDay::kNextDayIfNotAfterStart && e <= first);
        // From 06:00 PM (1080) to 02:00 AM (120) on the next day, the last minute is 120 + 1440 =
        // 1560, or 1559 when the end itself is left out.
        last = (nextDay ? e + kDay : e) - (rules.endIncluded ? 0 : 1);
        // Keeps the list under 24 hours, so equal start and end times do not list the start twice:
        // 10:00 AM to 10:00 AM allows up to 2039, and quarter-hour steps end at 09:45 AM.
        if (rules.endDay == EndDay::kNextDayIfNotAfterStart) last = std::min(last, first + kDay - 1);
    }
    if (rules.endDay == EndDay::kSameDay) last = std::min(last, kDay - 1);
    // The max keeps an end before the start from turning into a huge unsigned size.
    steps.reserve(static_cast<size_t>(std::max(0, last - first) / step + 1));
    // The start is listed even when it lies after the last minute, so valid input never gives an
    // empty list. Minute 1500 becomes 01:00 and is marked as the next day.
    for (int m = first; m == first || m <= last; m += step) steps.push_back({QTime((m / 60) % 24, m % 60), m >= kDay});
    return steps;
}

// 06:00 PM to 02:00 AM gives 33 entries with both ends included; an invalid start or end gives an
// empty list.
QStringList QuarterHourTimes(const QTime& start, const QTime& end)
{
    QStringList list;
    // A day that ends at or before its start runs past midnight; midnight itself closes the day.
    for (const TimeStep& s : TimeSteps(start, end, {15, TimeStepRules::EndDay::kNextDayIfNotAfterStart, true, true}))
        list << AmPmText(s.time);
    return list;
}

} // namespace modMealPeriod
