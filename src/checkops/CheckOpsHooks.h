#pragma once
// The dialogs the check operations open from their logic: the operations' own forms (the menu
// opens split, move, combine, transfer and manage), the pickers and pads, and the cashier screen
// of billing for a change of payments. The check operations' forms library installs them at
// start-up; until then each says "not available" and counts as cancelled.
#include "core/Currency.h"
#include "core/Hook.h"

#include <QString>

namespace qv::checkops {

// What the check management screen (frmManageCheck) is opened with.
struct ManageCheckRequest {
    // False: the general screen; true: the register check summary of one session.
    bool ShowCRStatusOnly = false;
    long CashRegisterId = 0;   // 0 or less: all registers
    long CashRegHistoryId = 0; // above 0: only checks paid in that session
    // The general screen's first filters, which a caller may set: the quick-service order
    // screen lists the closed checks of every server, without the open ones.
    bool ShowOpenCheck = true;
    bool ShowClosedCheck = false;
    bool ShowAllServers = false;
    bool OpenCheckEnabled = true;
};

struct CheckOpsHooks {
    CheckOpsHooks();
    // ---- the operations' forms ----
    Hook<void(long checkId)> ShowSplitCheck;
    Hook<void(long checkId)> ShowMoveCheck;
    Hook<void()> ShowCombineCheck;
    Hook<void()> ShowTransferCheck;
    Hook<void(const ManageCheckRequest& request)> ShowManageCheck;
    // ---- pickers and pads ----
    // The open-check picker of one check type without the excluded check: false when cancelled.
    Hook<bool(const QString& checkType, long excludeCheckId, long& checkId)> PickOpenCheck;
    // The employee picker without the excluded one (0: nobody left out): 0 when cancelled.
    Hook<long(long excludeServerId)> PickServer;
    // The amount pad, preset with `amount`: false when cancelled.
    Hook<bool(Currency& amount, bool allowNegative)> AmountPad;
    // ---- other subsystems' screens ----
    // The cashier screen of a closed check in change-of-payment mode.
    Hook<void(long checkId, Currency netPrice)> ChangePayment;
};

CheckOpsHooks& hooks();

} // namespace qv::checkops
