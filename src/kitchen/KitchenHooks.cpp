/*
 * Keeps one hook set, built on first call, whose default reports not available and answers 0.
 */
#include "kitchen/KitchenHooks.h"

#include "core/Screens.h"

namespace qv::kitchen {

KitchenHooks::KitchenHooks()
    : AskHoldTime([] {
          qv::NotAvailable();
          return 0.0;
      })
{}

KitchenHooks& hooks()
{
    static KitchenHooks h;
    return h;
}

} // namespace qv::kitchen
