#pragma once
// The figures of a register session and what follows from them: what the drawer and the slips
// should hold (expected), what was counted and ticked (actual) and the difference. The
// sign-out, the status screen and the status print-out all compute them here.
#include "core/Currency.h"

#include <QString>

namespace CommonRoutines {
struct CashRegPayments;
}

namespace qv::cashreg {

struct CashRegFigures {
    Currency CashInAmount;
    Currency PayOut;
    Currency CalCashPaymentReceived;
    Currency CalCCPaymentReceived;
    Currency CalSlipsPaymentReceived;
    int CalSlipsCount = 0;
    int CalCCCount = 0;
    Currency CashOutAmount;
    Currency ActCCPaymentReceived;
    Currency ActSlipsPaymentReceived;
    int ActSlipsCount = 0;
    int ActCCCount = 0;

    // Takes the payment figures summed over the session's valid payments (the float, the
    // pay-outs and the counted cash stay).
    void SetPayments(const CommonRoutines::CashRegPayments& p);
    // Reads the stored figures of a session row; false when there is no such session.
    bool LoadSession(long cashRegHistId);

    Currency ExpectedCash() const { return CashInAmount + CalCashPaymentReceived - PayOut; }
    Currency ExpectedTotal() const { return ExpectedCash() + CalSlipsPaymentReceived + CalCCPaymentReceived; }
    Currency ActualTotal() const { return CashOutAmount + ActSlipsPaymentReceived + ActCCPaymentReceived; }
    Currency CashDiscrepancy() const { return CashOutAmount - ExpectedCash(); }
    Currency CCDiscrepancy() const { return ActCCPaymentReceived - CalCCPaymentReceived; }
    int CCCountDiscrepancy() const { return ActCCCount - CalCCCount; }
    Currency SlipsDiscrepancy() const { return ActSlipsPaymentReceived - CalSlipsPaymentReceived; }
    int SlipsCountDiscrepancy() const { return ActSlipsCount - CalSlipsCount; }
    Currency TotalDiscrepancy() const { return ActualTotal() - ExpectedTotal(); }
};

// An amount in the system's amount format, for display only: the figures are kept as Currency.
QString AmountText(Currency amount);
// A count as the screens show it: "(" the number ")".
QString CountText(int count);

} // namespace qv::cashreg
