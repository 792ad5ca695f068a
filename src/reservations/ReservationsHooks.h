#pragma once
// What the booking form and the booking history open of the screens above them or not built
// yet: the customer search and customer forms, a booking's checks, the optional-field settings
// and the column chooser. Each owner's forms library installs its part at start-up; until then
// a screen says "not available" and counts as cancelled. The table chooser is the floor plan's
// (qv::floorplan::hooks().ChooseTables).
#include "core/Hook.h"
#include "reservations/ManageFilter.h"

#include <QDate>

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

    // ---- what the reservation manager opens of other subsystems ----
    // The reminder (0) or notification (1) mails of the bookings of a date.
    Hook<void(int sendMailType, const QDate& apptDate)> SendMail;
    // The internet sync dialog; false when cancelled.
    Hook<bool()> InetSync;
    // The internet sync log list.
    Hook<void()> ListIBLog;
    // The automatic sync interval dialog.
    Hook<void()> SetAutoSyncTime;
    // The reservation web site in the program's web window.
    Hook<void()> OpenInetPortal;
    // The next sync batch number, and the upload of changed bookings and the download of
    // internet bookings under it; each false when it failed.
    Hook<long()> GetSyncBatchNumber;
    Hook<bool(long batch)> InetUploadResv;
    Hook<bool(long batch)> InetDownloadResv;
    // The printed reservation list (report 33) of the manager's filters.
    Hook<void(const ManageFilter& filter)> PrintReserveList;
    // The check management screen (register 0: the checks of every register).
    Hook<void(long cashRegisterId)> ShowManageCheck;
};

ReservationsHooks& hooks();

} // namespace qv::reservations
