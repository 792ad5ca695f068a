#pragma once
// The dialogs the kitchen screens' logic asks for and the kitchen forms library answers.
#include "core/Hook.h"

namespace qv::kitchen {

struct KitchenHooks {
    // The hold time in minutes (frmSelectHoldTime): 0 when the user left without a choice,
    // -1 for "until notice". Not installed: "not available", 0.
    Hook<double()> AskHoldTime;
    KitchenHooks();
};
KitchenHooks& hooks();

} // namespace qv::kitchen
