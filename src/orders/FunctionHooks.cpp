/*
 * Gives the dialog hooks fallbacks that answer as cancelled and keeps the one shared set that
 * callers reach through functionHooks().
 */
#include "orders/FunctionHooks.h"

#include "core/Screens.h"

namespace qv::orders {

FunctionHooks::FunctionHooks()
    : MenuSurcharge([](const QString&, SurchargeEntry&) {
          NotAvailable();
          return false;
      }),
      Cashier([](long, Currency) {
          NotAvailable();
          return false;
      }),
      SelectHoldTime([] {
          NotAvailable();
          return 0.0;
      }),
      ListCheck([](const menu::ListCheckRequest& request, long cashRegisterId, long& checkId) {
          // Register 0 means every register, a list the menu's hook can give; it takes no
          // register, so a particular one has no fallback.
          if (cashRegisterId == 0) return menu::hooks().ListCheck(request, checkId);
          NotAvailable();
          return false;
      }),
      ManageCheck([](const ManageCheckRequest&) { NotAvailable(); }), GetCustInfo([](long) { NotAvailable(); }),
      ShowBroadcastMessage([](const QString&) { NotAvailable(); })
{}

FunctionHooks& functionHooks()
{
    static FunctionHooks h;
    return h;
}

} // namespace qv::orders
