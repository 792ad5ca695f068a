#pragma once
// Dialogs of other subsystems the register screens open; their forms libraries install them.
#include "core/Currency.h"
#include "core/Hook.h"

namespace qv::cashreg {

struct RegisterHooks {
    RegisterHooks();
    // The amount pad (frmAmtPad): false when cancelled, else amount holds the amount entered.
    // Not installed: "not available", cancelled.
    qv::Hook<bool(qv::Currency& amount)> AmtPad;
    // The check list (frmListCheck) of one register session. Not installed: "not available".
    qv::Hook<void(long cashRegisterId, long cashRegHistId)> ListSessionChecks;
};

RegisterHooks& hooks();

} // namespace qv::cashreg
