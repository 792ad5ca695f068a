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
// The register gate on the newest session of gCashRegisterId.
// mode != 0, the sign-out test (also the settlement's "is the register mine and open"): 0 ready,
// -1 no session signed in, -2 signed in by another employee, -3 a sign-out saved to continue.
// mode 0, the sign-in test: 0 allowed (no session, or the last one closed), -1 a session is
// still open, -3 a sign-in saved to continue.
int ValidCashierIn(int mode);

enum class ReceiptAction { None, Preview, Print };
// What the receipt of a check of this type gets under the workstation's settings.
ReceiptAction ReceiptActionFor(const QString& checkType);
void PrintReceipt(long checkId);

} // namespace qv::rules
