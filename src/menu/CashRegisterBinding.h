#pragma once
// The payment figures of a register session, recomputed from its payments whenever a check's
// payments are taken, changed or voided.
#include "core/Currency.h"

namespace CommonRoutines {

struct CashRegPayments {
    qv::Currency cashAmount;
    qv::Currency slipAmount;
    int slipCount = 0;
    qv::Currency cardAmount;
    int cardCount = 0;
    qv::Currency verifiedSlipAmount;
    int verifiedSlipCount = 0;
    qv::Currency verifiedCardAmount;
    int verifiedCardCount = 0;
};

// Sums the session's valid payments: no method is cash, a card method counts as card, any
// other method as a slip; verified ones also count in the verified figures.
void CalcCashRegPayments(long cashRegHistId, CashRegPayments& figures);
// Writes the figures into the session's row; the counted cash (CashOutAmount) stays.
bool UpdateCashRegHistory(long cashRegHistId);

} // namespace CommonRoutines
