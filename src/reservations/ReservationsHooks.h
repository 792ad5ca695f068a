#pragma once
// What the booking form and the booking history open of the screens above them or not built
// yet: the customer search and customer forms, a booking's checks, the optional-field settings
// and the column chooser. Each owner's forms library installs its part at start-up; until then
// a screen says "not available" and counts as cancelled. The table chooser is the floor plan's
// (qv::floorplan::hooks().ChooseTables).
#include "core/Hook.h"

namespace qv::reservations {

// The customer chosen in the customer search.
struct CustomerChoice {
    long custId = 0;
    bool isMember = false;
};

struct ReservationsHooks {
    ReservationsHooks();

    // The customer search (frmSearchCust) over members or non-members; false when cancelled.
    Hook<bool(bool isMember, CustomerChoice& choice)> SearchCust;
    // The member's or non-member's own form, read-only (asks its own right).
    Hook<void(long custId, bool isMember)> ShowCustomerDetail;
    // The checks of a booking (FuncViewCheckInfo).
    Hook<void(long bookingId, bool byCheck)> FuncViewCheckInfo;
    // The optional-field settings of the booking form; true when they were saved.
    Hook<bool()> OptionShowFieldResv;
    // The column chooser of a booking list; true when it was closed with OK.
    Hook<bool(long formId)> DispColBkMgt;
};

ReservationsHooks& hooks();

} // namespace qv::reservations
