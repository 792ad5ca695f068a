#pragma once
// Check request and settlement tests: whether a check may be requested or settled, the
// request flag with the table status, the register readiness of the logged-in cashier, and
// the choice of receipt print-out after settlement.
#include <QString>

namespace qv::rules {

// True when every orderable line (B, F, C) is served or void; otherwise tells the user.
bool AllServed(long checkId);
// Sets (request) or withdraws the check's bill request and brings its tables' status in
// step. False when refused or when the request could not be written.
bool RequestCheckProc(long checkId, bool request);
// True when the check may be settled now; offers the register choice while the register is
// not signed in by this cashier.
bool ValidSettleCheck(long checkId);
// Register readiness: 0 ready, -1 not signed in (or not signed out), -2 signed in by
// another employee, -3 the wrong way round. mode != 0: sign-in test; 0: sign-out test.
int ValidCashierIn(int mode);

enum class ReceiptAction { None, Preview, Print };
// What the receipt of a check of this type gets under the workstation's settings.
ReceiptAction ReceiptActionFor(const QString& checkType);
void PrintReceipt(long checkId);

} // namespace qv::rules
