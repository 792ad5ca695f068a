#pragma once
// Dialogs of other subsystems that the reference files open. The formula editor
// (frmMntFormula) is installed by its forms library; until then it says "not available"
// (text 9701) and counts as cancelled.
#include "core/Hook.h"

namespace reffiles {

struct RefFilesHooks {
    RefFilesHooks();
    // The formula editor: actionMode 0 a new set, 1 the set `id`. True when it saved the set
    // (its CancelForm False).
    qv::Hook<bool(long actionMode, long id)> ShowMntFormula;
};

RefFilesHooks& hooks();

} // namespace reffiles
