#include "reservations/ReservationsHooks.h"

#include "core/Screens.h"

namespace qv::reservations {

ReservationsHooks::ReservationsHooks()
    : SearchCust([](bool, CustomerChoice&) {
          NotAvailable();
          return false;
      }),
      ShowCustomerDetail([](long, bool) { NotAvailable(); }), FuncViewCheckInfo([](long, bool) { NotAvailable(); }),
      OptionShowFieldResv([] {
          NotAvailable();
          return false;
      }),
      DispColBkMgt([](long) {
          NotAvailable();
          return false;
      })
{}

ReservationsHooks& hooks()
{
    static ReservationsHooks h;
    return h;
}

} // namespace qv::reservations
