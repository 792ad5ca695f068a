#pragma once
// The business date and the current meal period moved on: the day close and its revert by
// hand, the meal-period close by hand and by the clock, and the main menu's period line.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace CommonRoutines {

// No open dine-in check in the current meal period; else text 3994.
bool ValidPeriodClose();
// No open dine-in check at all; else text 4047.
bool ValidDayClose();
// Asks (text 4052) when dine-in checks are dated on or after the date; false on No.
bool ValidRevertDayClose(const QDate& date);
// Deletes the open dine-in checks that no table links to and that carry no payment, with
// their lines. Called inside the day close's transaction.
bool DeleteUnlinkedOpenChecks();
// Menu codes DAYCLOSE and RVDAYCLOSE. The date chosen is written only while the stored account
// date is still the one the dialog started from (another workstation's close in between is
// refused), in one transaction with the day close's deletes. False when refused or failed.
bool DayClose();
bool RevertDayClose();
// The main menu's meal-period line (menu::hooks().ShowMealPeriodLine).
void ShowCurrentMealPeriod();

} // namespace CommonRoutines

namespace SysFunction {

// Menu code PERIODCLOS: the manual close, then the period line.
void ManualPeriodClose();
// The manual meal-period close: the period chosen becomes the current one.
bool PeriodClose();
bool ConfirmClosePeriod(long periodId);
// Records the period as the current one (CURRENT_PERIOD) and runs the change work: the
// no-show sweep, and with RES_TABLESTAT_RESET_BY_PERIOD the reset of the tables without an open
// check and of the arrived tables without a check. False when nothing was written.
bool ClosePeriod(long periodId);

// A meal period found for a moment: the first active, automatically changing period whose
// hours on `date` (its weekday's hours; "next day" ends on the day after) hold the moment, to
// the minute, both ends included. Id 0 when none does.
struct FoundPeriod {
    long id = 0;
    QString name;
    QDateTime start;
    QDateTime end;
    bool nextDay = false;
};
FoundPeriod FindMealPeriod(const QDateTime& now, const QDate& date);

// The clock's meal-period close, run at every tick of the main menu's clock unless periods are
// closed by hand. Each tick decides from the clock alone: a period of the business day with
// that day's hours, else one of the day before with the day before's hours, which moves the
// business date back a day (gAccountDatePrevDay, accountDate). The period found (0 for none)
// is recorded only when it differs from the stored CURRENT_PERIOD, by a compare-and-set, so one
// workstation does the change work and a restart repeats nothing. Without a period the user is
// told (text 4352) at every ninth tick, about every four and a half minutes. False when a
// change was due and failed.
bool AutoClosePeriod(const QDateTime& now, QDate& accountDate);
// Forgets the ticks without a period (a new program run starts at 0).
void ResetAutoClosePeriod();

// Menu code LISTDCHECK: the open dine-in checks; the one chosen opens on the order screen.
void ListDineInChecks();

} // namespace SysFunction
