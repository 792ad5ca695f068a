#pragma once
// Settlement of a check by one cash tender: the billing screen's quick cash and the order
// screen's quick payment.
#include "core/Currency.h"
#include "payment/PaymentWrites.h"

namespace qv::payment {

// Writes one cash payment of `due` into the session, noting `tendered`, and closes the check
// with the tender form's close step, all in one transaction: the check closes only when the
// payment was written, and nothing is written unless the check is still open and the session
// still takes payments. Prints nothing.
SettleResult QuickCashSettle(long checkId, long cashRegHistId, Currency due, Currency tendered);

// The billing screen's quick cash for one check: the amount pad (none with blind cash tender),
// the settlement, the payment display and the receipt. True when the check was closed.
// `cashRegHistId` becomes the open session of the workstation's register when it has one (the
// register may have been changed since), or the chosen register's after a session closed.
bool TakeCashPayment(long checkId, Currency amountDue, long& cashRegHistId);

// Tells the user why a settlement did not happen (the check changed, the session closed, a
// write failed); after a closed session offers the register choice and returns the chosen
// register's open session in `cashRegHistId` (0 when none).
void ReportSettleFailure(SettleResult result, long& cashRegHistId);

} // namespace qv::payment
