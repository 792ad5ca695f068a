#pragma once
// Meal-period hours for a date, booking-time tests and expected durations. A meal period is
// a row of P_MealPeriodItem (its service_item_id); its weekly hours come from qryServiceDtls.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace modMealPeriod {

struct MealPeriodHours {
    QDateTime fromTime; // time of day (on 1899-12-30)
    QDateTime toTime;   // time of day
    bool runsPastMidnight = false;
    bool restDay = false;
    QDate effectiveFrom;
    QDate effectiveTo;
};

// 0 for an invalid value, 2400 for 00:00, otherwise hours * 100 + minutes.
int TimeToHhmm(const QDateTime& value);

// Fills the hours of the meal period on the weekday of `date`. Missing hours give the
// business-day times; a meal period without a row changes only the two times.
void GetMealPeriodInfo(MealPeriodHours& hours, long mealPeriod, const QDate& date);
// MealPeriodDesc from qryMealPeriod; empty when there is none.
QString GetMealPeriodName(long mealPeriod);

// A table used at `time` on `date`, tested against the window of the current business date.
// `time` comes back as the date plus the time, to the minute.
bool ValidServiceTime(long mealPeriod, QDateTime& time, const QDate& date);
// A booking at `time` (time of day) on `date`; with showMessage the reason for a refusal is shown.
bool ValidResvServiceTime(long mealPeriod, const QDateTime& time, const QDate& date, bool showMessage);
// Expected stay in minutes of a party of `covers` (12 and more look up 12); 0 when neither the
// covers nor the meal period sets one. Covers is taken by value: the caller's count is never
// lowered.
int GetExpectedDuration(long mealPeriod, int covers);

// One time of a stepped list of times: its time of day, and whether it lies past the midnight
// that ends the start's day.
struct TimeStep {
    QTime time;
    bool nextDay = false;
};

// Where a stepped list of times ends. Every list of times of the day (the hours of a meal
// period, the block and booking times, the floor plan's slots) is stepped by TimeSteps under
// these rules; each caller formats and keys the steps itself.
struct TimeStepRules {
    enum class EndDay {
        // The list stops before the midnight after its start; an end before the start lists the
        // start alone.
        kSameDay,
        // An end at or before the start is the next day's (hours past midnight). A time of day is
        // never listed twice: an end equal to the start makes a whole day, the start not repeated.
        kNextDayIfNotAfterStart,
        // The end is the next day's wherever it lies (a day shown on to a late period's end).
        kNextDay,
    };
    int stepMinutes = 15;
    EndDay endDay = EndDay::kSameDay;
    // A step on the end is listed (a list an end is chosen from); a grid of slots leaves it out,
    // its last slot ending there.
    bool endIncluded = true;
    // An end of 00:00 is the midnight that ends the start's day, never listed itself (a day open
    // to midnight). Otherwise it is the start's day's 00:00: the stretch after midnight of a
    // period that closed at midnight is 00:00 alone.
    bool midnightEndsDay = true;
};

// The times from `start` every stepMinutes up to `end` under the rules; the start is always
// listed. Empty when a time is invalid or the step is under a minute. Seconds are ignored.
std::vector<TimeStep> TimeSteps(const QTime& start, const QTime& end, const TimeStepRules& rules);

// The times a meal period's hours are chosen from: quarter hours from the business day's start
// to its end, as "hh:mm AM/PM". A day that ends at or before its start runs past midnight and
// lists on to its end the next day; an end of 00:00 is the end of the day (11:45 PM last).
QStringList QuarterHourTimes(const QTime& start, const QTime& end);
// "hh:mm AM/PM" of a time of day, and back; both in the C locale, whatever the user's.
QString AmPmText(const QTime& time);
QTime ReadAmPmText(const QString& text); // invalid when the text is no such time

// The moment a date and a time of day make together.
QDateTime At(const QDate& date, const QDateTime& timeOfDay);

} // namespace modMealPeriod
