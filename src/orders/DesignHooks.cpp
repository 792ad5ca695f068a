/*
 * Keeps one shared set of hooks, built on the first call, whose starting handlers only report the
 * dialog as not available.
 */
#include "orders/DesignHooks.h"

#include "core/Screens.h"

namespace qv::orders {

DesignHooks::DesignHooks()
    : SelectCheck([](long) {
          NotAvailable();
          return 0L;
      }),
      GetCustInfo([](long) { NotAvailable(); }), MntFoodItem([](long, long) { NotAvailable(); })
{}

DesignHooks& designHooks()
{
    static DesignHooks h;
    return h;
}

} // namespace qv::orders
