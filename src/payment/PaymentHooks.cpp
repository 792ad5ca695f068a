#include "payment/PaymentHooks.h"

#include "core/Screens.h"
#include "menu/CashRegisterBinding.h"

namespace qv::payment {

PaymentHooks::PaymentHooks()
    : GetCashRegHistId([](long cashRegisterId) { return CommonRoutines::GetCashRegHistId(cashRegisterId); }),
      SelectCashRegister([] { return CommonRoutines::SelectCashRegister(1); }), AmountPad([](Currency&) {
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
