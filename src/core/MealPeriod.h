#pragma once
// Meal-period hours for a date, booking-time tests and expected durations. A meal period is
// a row of P_MealPeriodItem (its service_item_id); its weekly hours come from qryServiceDtls.
#include <QDateTime>
#include <QString>
#include <QStringList>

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
