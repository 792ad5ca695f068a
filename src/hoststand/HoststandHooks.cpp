#include "hoststand/HoststandHooks.h"

#include "core/Screens.h"

namespace qv::hoststand {

HoststandHooks::HoststandHooks()
    : ShowWalkin([](const WalkinRequest&) {
          NotAvailable();
          return false;
      }),
      ShowWaitingList([](long, long, const QDate&) { NotAvailable(); }), ShowMakeReservation([](const MakeReservationRequest&) {
          NotAvailable();
          return false;
      }),
      SelectFlag([](int, double, const QString&, double&) {
          NotAvailable();
          return false;
      }),
      SelectTable([](long, long, const QString&, long&, long&) {
          NotAvailable();
          return false;
      })
{}

HoststandHooks& hooks()
{
    // Built on the first call, so the defaults exist before any hook is replaced.
    static HoststandHooks h;
    return h;
}

} // namespace qv::hoststand
