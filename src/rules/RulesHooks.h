#pragma once
// What the business rules call of the subsystems above them: table status, register figures,
// print-outs and the dialogs a rule opens. Each owner's forms library installs its part at
// start-up; until then a print-out prints nothing, a table is resynchronised by this library's
// own SyncTableStatus, and a dialog says "not available" and counts as cancelled.
#include "core/Hook.h"

namespace qv::rules {

struct RulesHooks {
    RulesHooks();

    // ---- other subsystems' routines ----
    // Recomputes a table's stored status from its open checks; false when its write failed.
    Hook<bool(long tableId)> SyncTableStatus;
    // Recomputes the payment figures of one register session; false when its write failed.
    // Without a register subsystem installed there are no figures to keep, and it answers true.
    Hook<bool(long cashRegHistId)> UpdateCashRegHistory;
    // Told after every automatic status change of a booking.
    Hook<void(long bookingId)> ResvStatusChanged;

    // ---- print-outs ----
    // The status-change tickets of a check's lines per kitchen (print-out kind 5).
    Hook<void(long checkId, bool preview)> PrintVoidTickets;
    // The invoice of a requested check; asks PRNINVOICE itself.
    Hook<void(long checkId)> PrintCheckInvoice;
    // The receipt of a settled check (print-out kind 0).
    Hook<void(long checkId, bool preview)> PrintReceipt;
    // The waiting-list ticket (print-out kind 7) and the table ticket of a booking (kind 9).
    Hook<void(long ticketId, bool preview)> PrintWaitingTicket;
    Hook<void(long bookingId, bool preview)> PrintTableTicket;

    // ---- dialogs ----
    // Covers and minutes at the table asked when a table is opened (frmGetOpenTableInfo).
    // False when cancelled; covers and duration are then left as they were.
    Hook<bool(long mealPeriodId, int& covers, int& duration)> AskOpenTableInfo;
    // The cash-register choice: binds the login to a register (gCashRegisterId). False when
    // the choice was cancelled.
    Hook<bool()> ChangeCashRegister;
};

RulesHooks& hooks();

} // namespace qv::rules
