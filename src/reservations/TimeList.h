#pragma once
// The bookable times of a meal period on a date, in quarter hours, and the reading of a time
// typed by hand. Pure functions over the hours, so every edge (a period past midnight, one
// ending at 23:45) can be checked without a screen.
#include "core/MealPeriod.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qv::reservations {

// "Now" of the booking screens: the database clock as the main menu last read it, or the
// program's clock before it first did. The logic classes take it as a function, so tests pin it.
using NowFunction = std::function<QDateTime()>;
QDateTime DatabaseNow();

// One entry of the time list: "07:30 PM" (下午 07:30) and 1930 (00:00 is 0, so the list stays in
// order).
struct TimeSlot {
    QString text;
    int hhmm = 0;
    QTime time;
};

struct TimeList {
    std::vector<TimeSlot> slots;
    // The period of the day before runs past midnight, and ends at this time of day.
    bool prevDayPastMidnight = false;
    QTime prevDayPeriodEnd;
};

// A time of the list as the language shows it: "07:30 PM", 下午 07:30.
QString SlotText(const QTime& time);

// The times of the day's period, preceded by the after-midnight times of the previous day's
// period when that one runs past midnight. A time already listed is not listed twice.
TimeList BuildTimeList(const modMealPeriod::MealPeriodHours& previousDay, const modMealPeriod::MealPeriodHours& day);
// The same for a meal period on a date, its hours read from the database.
TimeList BuildTimeList(long mealPeriod, const QDate& date);

// The meal period's effective dates after the prefix ("Effective 2024/01/01-2024/12/31"); "" when
// the period has no limit (the years 1900 and 2999 stand for none).
QString EffectiveDateCaption(const QString& prefix, const modMealPeriod::MealPeriodHours& day);

// A time as typed in the time box: "7:40 pm", "07:40PM", "7:40p", "19:40", "1940", "740pm", or as
// the list shows it ("下午 07:40").
std::optional<QTime> ReadTypedTime(const QString& text);

// The entry the typed time falls in: the last whose time does not exceed it; -1 when it lies
// before the first entry; nullopt when the text is empty or no time (the choice then stays).
std::optional<int> ScanTypedTime(const std::vector<TimeSlot>& slots, const QString& text);

// The keys the time box lets through (digits, ":", "a", "m", "p"), and those of the duration
// box (digits). Editing keys (backspace, delete) are not characters and always pass.
bool TimeCharAllowed(QChar c);
bool DurationCharAllowed(QChar c);

// The time box as it is left: blank, no time, or a time rewritten as the list shows it.
struct TypedTimeCheck {
    enum Kind { Ok, Blank, Invalid } kind = Blank;
    QString text; // Ok: the rewritten text
};
TypedTimeCheck CheckTypedTime(const QString& text);

} // namespace qv::reservations
