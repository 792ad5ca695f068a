/*
 * Builds the one table of hooks that hooks() hands out. The defaults end a quick cash payment
 * early: AmtPad answers false as if cancelled, and a session of 0 is refused.
 */
#include "orders/OrdersHooks.h"

#include "core/Screens.h"

namespace qv::orders {

OrdersHooks::OrdersHooks()
    : AmtPad([](Currency&) {
          NotAvailable();
          return false;
      }),
      MenuDiscount([](long, const QString&, DiscountEntry&) {
          NotAvailable();
          return false;
      }),
      GetCashRegHistId([](long) { return 0L; }), ShowOrderScreen([](const OrderScreenRequest&) {
          NotAvailable();
          return OrderScreenResult();
      })
{}

OrdersHooks& hooks()
{
    static OrdersHooks h;
    return h;
}

} // namespace qv::orders
