#pragma once
// What the payment screens call of subsystems above them or not built yet (the register's
// session routines, the order screen, the check-operations menu), and the
// payment's own dialogs that its logic opens (the amount pad, the payment display). The owner's
// forms library installs each at start-up; until then a dialog says "not available" and counts
// as cancelled, and a register routine finds no session.
#include "core/Currency.h"
#include "core/Hook.h"

#include <QString>

namespace qv::payment {

// What the payment display shows after a settlement: the amount due alone (blind cash) or the
// amount due, the amount tendered and the change.
struct PaymentDisplay {
    bool showChange = true;
    Currency net;
    Currency paid;
    Currency change;
};

struct PaymentHooks {
    PaymentHooks();

    // ---- the cash register (the register's own routines) ----
    // The open session of the register; 0 (after telling the user) when it has none.
    Hook<long(long cashRegisterId)> GetCashRegHistId;
    // The register choice; false when none was chosen.
    Hook<bool()> SelectCashRegister;

    // ---- this library's dialogs ----
    // The amount pad preset with `amount`; false when cancelled, else `amount` holds the entry.
    Hook<bool(Currency& amount)> AmountPad;
    Hook<void(const PaymentDisplay& display)> DisplayPayment;

    // ---- other subsystems' dialogs ----
    // The check-operations menu on a check (0 when none is selected).
    Hook<void(long checkId, const QString& checkSerial)> CheckProcOptions;
};

PaymentHooks& hooks();

} // namespace qv::payment
