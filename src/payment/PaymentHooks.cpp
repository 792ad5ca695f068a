#include "payment/PaymentHooks.h"

#include "core/Screens.h"
#include "menu/CashRegisterBinding.h"

namespace qv::payment {

PaymentHooks::PaymentHooks()
    : GetCashRegHistId([](long cashRegisterId) { return CommonRoutines::GetCashRegHistId(cashRegisterId); }),
      // The registers a payment can go into are the signed-in ones: the chooser's sign-in
      // direction would offer only those that cannot take it.
      SelectCashRegister([] { return CommonRoutines::SelectCashRegister(0); }), AmountPad([](Currency&) {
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
