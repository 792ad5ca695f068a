/*
 * Creates the process-wide hook set on first use, with a default picker that cancels.
 */
#include "waitinglist/WalkinHooks.h"

#include "core/Screens.h"

namespace qv::waitinglist {

WalkinHooks::WalkinHooks()
    : SelectTitle([](QString&) {
          NotAvailable();
          return false;
      })
{}

WalkinHooks& walkinHooks()
{
    static WalkinHooks h;
    return h;
}

} // namespace qv::waitinglist
