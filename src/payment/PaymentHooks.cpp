#include "payment/PaymentHooks.h"

#include "core/Screens.h"

namespace qv::payment {

PaymentHooks::PaymentHooks()
    : GetCashRegHistId([](long) {
          NotAvailable();
          return 0L;
      }),
      SelectCashRegister([] {
          NotAvailable();
          return false;
      }),
      AmountPad([](Currency&) {
          NotAvailable();
          return false;
      }),
      DisplayPayment([](const PaymentDisplay&) {}), CheckProcOptions([](long, const QString&) { NotAvailable(); })
{}

PaymentHooks& hooks()
{
    static PaymentHooks h;
    return h;
}

} // namespace qv::payment
