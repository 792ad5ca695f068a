#pragma once
// The menu functions that open the table screen: dine-in operation, change of table status
// and the table-status view that the host stand, the waiting list and the reservation manager
// open for their own date, venue, meal period and table. Each makes the DineIn pre-check first
// and opens the screen through menu::hooks().ShowTableLayout.
#include <QDate>

namespace SysFunction {

// Menu codes DINEIN (seating true, mode 1) and CHGTABSTAT (seating false, mode 5), on the
// database clock's date and the workstation's default venue.
void OpenDineIn(bool seating);

// The table status of a date, venue and meal period (0: the default venue, the current meal
// period). alternateMode gives mode 4 (the change-status right), else mode 3; a table id below
// 1 selects none. Menu code TABLESTAT passes the clock's date, 0, 0, 0, false and true.
void ShowTableStatus(const QDate& calendarDate, long venueId, long mealPeriodId, long initTableId, bool alternateMode,
                     bool showEstimateWait);

// Menu code WAITLIST: the waiting list of every venue in the current meal period on the
// business date; without a running meal period it says so (text 4384) and opens nothing.
void ShowWaitingList();

} // namespace SysFunction
