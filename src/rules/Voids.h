#pragma once
// Voiding a whole check and reverting the void.
namespace qv::rules {

// Asks for the void reason, then voids the check, its live lines and its valid payments in
// one transaction, gives back restricted quantities of an open check and resynchronises
// every table and register session of the check. A check that is already void is refused;
// with openOnly, so is one that is no longer open (paid at another workstation meanwhile).
// True when the check was voided.
bool VoidCheckProc(long checkId, bool offerPrint, bool openOnly = false);
// Restores exactly what the void changed. True when the check was restored.
bool RevertVoidCheckProc(long checkId);
// Voids the check's valid payments, or (revert) restores those its check void voided; then
// recomputes every register session they belong to. False when the update failed.
bool VoidPayment(long checkId, bool revert);

} // namespace qv::rules
