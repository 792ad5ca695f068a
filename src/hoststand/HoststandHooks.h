#pragma once
// The screens of other subsystems the host stand opens: the walk-in form, the waiting list,
// the booking form (installed by the host stand's own forms library) and the flag and table
// pickers. (The floor plan it opens through the main
// menu's SysFunction::ShowTableStatus.) Their forms libraries
// install them at start-up; until then each says "not available" (text 9701) and counts as
// cancelled, so the host stand writes nothing after it.
#include "core/Hook.h"

#include <QDate>
#include <QString>
#include <functional>

namespace qv::hoststand {

// What the walk-in and arrival form is opened with (frmWalkin).
struct WalkinRequest {
    long venueId = 0;
    long mealPeriodId = 0;
    int actionMode = 0; // 0 a new walk-in, 1 the booking bookingId
    int covers = 0;
    long custId = 0;
    int customerType = 2; // 0 member, 1 non-member, 2 walk-in
    long bookingId = 0;
    bool isReservation = false;
    bool isInetResv = false;
    bool isReservePast = false; // the booking's time has passed (the no-show list)
    long tableId = 0;           // a table to preselect; 0 none
    // Writes of the caller that belong to the save of the booking (actionMode 1): run in the
    // form's own transaction after it, so both land or neither does.
    std::function<bool()> alsoOnSave;
};

// What the booking form is opened with to book a no-show again (frmMakeReservation).
struct MakeReservationRequest {
    long bookingId = 0;
    bool isResWaiting = false;
    bool isInetResv = false;
    int customerType = 0;
    long custId = 0;
    int actionMode = 1;
    bool isReservePast = true;
    long venueId = 0;
    long mealPeriodId = 0;
    QDate calendarDate;
    // As WalkinRequest::alsoOnSave, in the booking form's save.
    std::function<bool()> alsoOnSave;
};

struct HoststandHooks {
    HoststandHooks();

    // frmWalkin; true when the form was saved.
    Hook<bool(const WalkinRequest& request)> ShowWalkin;
    // frmWaitingList in its normal mode for the venue, meal period and date.
    Hook<void(long venueId, long mealPeriodId, const QDate& date)> ShowWaitingList;
    // frmMakeReservation; true when the booking was saved.
    Hook<bool(const MakeReservationRequest& request)> ShowMakeReservation;
    // frmSelectFlag of a flag type with the flag and flag date shown now; true with the chosen
    // flag (0 for none) in `selected`, false when cancelled.
    Hook<bool(int flagType, double initFlag, const QString& flagDate, double& selected)> SelectFlag;
    // frmSelectTable opened on a venue for a meal period, leaving out the comma-separated table
    // ids; true with the chosen table and its venue, false when cancelled.
    Hook<bool(long venueId, long mealPeriodId, const QString& excludeTables, long& tableId, long& tableVenueId)> SelectTable;
};

HoststandHooks& hooks();

} // namespace qv::hoststand
