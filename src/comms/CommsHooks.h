#pragma once
// What the mail screens open of the screens above them: the customer search and the system
// settings on a tab. The mail forms library installs them at start-up from their owners; until
// then each says "not available" (text 9701) and counts as cancelled.
#include "core/Hook.h"

namespace qv::comms {

struct CommsHooks {
    CommsHooks();
    // The customer search over members and non-members; false when cancelled.
    Hook<bool(long& custId, bool& isMember)> SearchCust;
    // The system settings at a tab (3: the mail account); true when closed with OK.
    Hook<bool(int initTab)> ShowSystemSettings;
};

CommsHooks& hooks();

} // namespace qv::comms
