/*
 * Gives both hooks a default that reports "not available" and returns false, and keeps the one
 * shared set.
 */
#include "comms/CommsHooks.h"

#include "core/Screens.h"

namespace qv::comms {

CommsHooks::CommsHooks()
    : SearchCust([](long&, bool&) {
          NotAvailable();
          return false;
      }),
      ShowSystemSettings([](int) {
          NotAvailable();
          return false;
      })
{
}

CommsHooks& hooks()
{
    static CommsHooks h;
    return h;
}

} // namespace qv::comms
