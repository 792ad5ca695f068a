#pragma once
// The dialogs of other subsystems that the order screen's function buttons open. Each owner's
// forms library installs its part at start-up; until then a dialog says "not available" (text
// 9701) and counts as cancelled.
#include "core/Currency.h"
#include "core/Hook.h"
#include "core/Value.h"
#include "menu/MenuHooks.h"

#include <QString>

namespace qv::orders {

// The surcharge pad's answer.
struct SurchargeEntry {
    QString SurchName;
    long SurchMethod = -1; // 0 percent, 1 amount; -1 cancelled
    Value SurchValue;
    QString SurchFormula;
};

// What the check-management screen shows.
struct ManageCheckRequest {
    bool ShowCRStatusOnly = false;
    long CashRegisterId = 0;
    bool ShowAllServers = false;
    bool ShowClosedCheck = false;
    bool ShowOpenCheck = true;
    bool OpenCheckEnabled = true;
};

struct FunctionHooks {
    FunctionHooks();

    // The surcharge pad (frmMenuSurcharge) under `caption`: false when cancelled, otherwise
    // SurchName, SurchMethod and SurchValue hold the choice.
    Hook<bool(const QString& caption, SurchargeEntry& entry)> MenuSurcharge;
    // The billing screen on one check (frmCashier with CheckId and NetPrice): true when the
    // check was settled, false when it was left.
    Hook<bool(long checkId, Currency netPrice)> Cashier;
    // The hold-time picker (frmSelectHoldTime): minutes, -1 until notice, 0 no choice.
    Hook<double()> SelectHoldTime;
    // The check list (frmListCheck) with a register (0: every register): false when
    // cancelled, otherwise checkId holds the chosen check. Without one installed the dine-in
    // list goes to the menu's check list.
    Hook<bool(const menu::ListCheckRequest& request, long cashRegisterId, long& checkId)> ListCheck;
    // The check-management screen (frmManageCheck), modal.
    Hook<void(const ManageCheckRequest& request)> ManageCheck;
    // The customer of the check (frmGetCustInfo), modal.
    Hook<void(long checkId)> GetCustInfo;
    // The broadcast message viewer under `caption`.
    Hook<void(const QString& caption)> ShowBroadcastMessage;
};

FunctionHooks& functionHooks();

} // namespace qv::orders
