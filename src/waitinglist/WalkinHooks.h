#pragma once
// The dialogs of the customer screens that the ticket dialog and the walk-in screen open and
// no library below them offers yet. The customers' forms library installs them at start-up;
// until then each says "not available" (text 9701) and counts as cancelled. (The customer
// search is the reservations' SearchCust.)
#include "core/Hook.h"

#include <QString>

namespace qv::waitinglist {

struct WalkinHooks {
    WalkinHooks();

    // The salutation picker (frmSelectTitle): true with the chosen salutation, false when
    // cancelled.
    Hook<bool(QString& salutationSelected)> SelectTitle;
};

WalkinHooks& walkinHooks();

} // namespace qv::waitinglist
