/*
 * Fills a table-layout request and hands it to the hook that shows the screen, after a pre-check
 * that can end the call with nothing opened. Fields a function does not set keep the defaults of
 * the request type. The waiting list has its own check and its own hook.
 */
#include "menu/DineInFunctions.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "menu/MenuHooks.h"
#include "menu/PreChecks.h"

namespace SysFunction {

void OpenDineIn(bool seating)
{
    if (!DineIn()) return;
    const auto& s = qv::g();
    menu::TableLayoutRequest r;
    r.IsWalkin = true;
    r.ActionMode = 3;
    // Date and time are both taken from gCurrentTime, so the two fields cannot name different
    // days.
    r.CalendarDate = s.gCurrentTime.date();
    r.ReservationTime = s.gCurrentTime;
    r.ServiceItemId = 0;
    r.VenueID = s.gDefaultVenueId;
    r.AppMode = seating ? 1 : 5;
    menu::hooks().ShowTableLayout(r);
}

void ShowTableStatus(const QDate& calendarDate, long venueId, long mealPeriodId, long initTableId, bool alternateMode,
                     bool showEstimateWait)
{
    if (!DineIn()) return;
    menu::TableLayoutRequest r;
    r.ShowEstimateWait = showEstimateWait;
    r.AppMode = alternateMode ? 4 : 3;
    r.CalendarDate = calendarDate;
    r.VenueID = venueId;
    r.InitTableID = initTableId < 1 ? 0 : initTableId;
    r.ServiceItemId = mealPeriodId;
    menu::hooks().ShowTableLayout(r);
}

void ShowWaitingList()
{
    if (!CurrentMealPeriodExist()) return;
    menu::hooks().ShowWaitingList(0, qv::g().gCurrentPeriodId, bas_common::GetAccountDate(), 0);
}

} // namespace SysFunction
