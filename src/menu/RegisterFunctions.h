#pragma once
// The main menu's functions around cash registers: change of register, sign-in, sign-out,
// pay-out, revert of a sign-in or sign-out, status, history, log-off of a register, and the
// status print-out the count screens show. The screens come through menu::hooks().
namespace SysFunction {

// Menu code CHANGECR: binds the register chosen to the login session. False when the choice
// was cancelled; true after a choice, also when the register is held elsewhere (refused).
bool ChangeCashRegister();
// Menu codes CASHIERIN and CASHIEROUT: the register gate, then the count screen.
void CashierSignIn();
void CashierSignOut();
// Menu code PAYOUT: pay-out entry on the register's open session.
void PayOutEntry();
// Menu codes RVCASHIN (mode 0) and RVCASHOUT (mode 1). A sign-in is reverted only while it is
// the register's last session, open, completed and without payments or pay-outs; a sign-out
// only while the last session is closed.
void RevertCashInOut(int mode);
void RevertCashIn();
void RevertCashOut();
// Menu code CRSTATUS: the status of a chosen register's newest session.
void ShowRegisterStatus();
// Frees a register the user chooses (the connection manager). This workstation's register
// (gCashRegisterId) is let go only when it is the one freed.
void LogOffRegister();
// The register status print-out in the preview: kind 1 the session id, any other kind the
// register's newest session.
void PreviewPrnList(long id, long kind);

} // namespace SysFunction
