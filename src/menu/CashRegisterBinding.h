#pragma once
// The binding of cash registers to login sessions, the payment figures of a register session,
// recomputed from its payments whenever a check's payments are taken, changed or voided, and
// the register's current session and cashier.
#include "core/Currency.h"
#include "core/Value.h"

#include <QString>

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

// The tender class of a payment: no method (Null or 0) is cash, a card method a card, any
// other method a slip. Every figure of a session, stored or shown, is classed by this.
enum class Tender { Cash, Card, Slip };
Tender TenderOf(const qv::Value& payMethodId, const qv::Value& isCreditCard);

// Sums the session's valid (not void) payments by tender class; verified card and slip
// payments also count in the verified figures. False (figures all 0) when the payments could
// not be read: the zeros are then no figures of the session.
bool CalcCashRegPayments(long cashRegHistId, CashRegPayments& figures);
// Writes the figures into the session's row; the counted cash (CashOutAmount) stays. False,
// with nothing written, when the payments could not be read or the write failed.
bool UpdateCashRegHistory(long cashRegHistId);

// Binds the register to the login session: one statement that takes it only while it is free
// or already this session's, then frees any other register of the session, in one
// transaction. A register held by another session: text 3657 and false.
bool MyRegister(long cashRegisterId, long sessionId);
// Lets the user pick the workstation's register (gCashRegisterId) in the picker's direction
// (0 sign-out, 1 sign-in); no binding is written. False when nothing was chosen.
bool SelectCashRegister(long cashIOMode);
// The register's open session; 0 (after text 3212) when it has none.
long GetCashRegHistId(long cashRegisterId);
// The employee of the login session the register is bound to; empty when it is free.
QString CurrentCashier(long cashRegisterId);
// Menu code LOGOFFREG: frees this workstation's register.
void LogOffRegister();

} // namespace CommonRoutines
