/*
 * Gives both hooks defaults that report "not available" and holds the one shared RegisterHooks,
 * built on first use.
 */
#include "register/RegisterHooks.h"

#include "core/Screens.h"

namespace qv::cashreg {

RegisterHooks::RegisterHooks()
    : AmtPad([](qv::Currency&) {
          qv::NotAvailable();
          return false;
      }),
      ListSessionChecks([](long, long) { qv::NotAvailable(); })
{}

RegisterHooks& hooks()
{
    static RegisterHooks h;
    return h;
}

} // namespace qv::cashreg
