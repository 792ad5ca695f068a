#pragma once
// What the booking form and the booking history open of the screens above them or not built
// yet: the floor plan as a table chooser, the customer search and customer forms, a booking's
// checks, the optional-field settings and the column chooser. Each owner's forms library
// installs its part at start-up; until then a screen says "not available" and counts as
// cancelled.
#include "core/Hook.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

namespace qv::reservations {

// The floor plan opened to choose the tables of a booking.
struct TableChoiceRequest {
    bool isWalkin = false;
    bool showEstimateWait = false;
    int coversRequired = 0;
    QDate calendarDate;           // the business date the booking falls in
    QDateTime reservationTime;    // the booking's date and time
    int duration = 0;             // minutes
    long serviceItemId = 0;       // meal period
    long customerType = 0;        // 0 member, 1 non-member, 2 walk-in
    std::array<long, 5> tables{}; // chosen so far, 0 = empty slot
    long actionMode = 0;          // 0 new booking, 1 existing booking
    int appMode = 2;              // choose tables for a booking
    long bookingId = 0;
};

// The tables chosen: their names as shown to the user and their ids (at most five).
struct TableChoice {
    QString selectedTableName;
    std::array<long, 5> tables{};
};

// The customer chosen in the customer search.
struct CustomerChoice {
    long custId = 0;
    bool isMember = false;
};

struct ReservationsHooks {
    ReservationsHooks();

    // The floor plan as table chooser; false when the choice was cancelled.
    Hook<bool(const TableChoiceRequest& request, TableChoice& choice)> ChooseTables;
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
