#include "payment/QuickCash.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "payment/PaymentHooks.h"
#include "rules/Settlement.h"

namespace qv::payment {

namespace {
const QString kModule = QStringLiteral("frmBill");
} // namespace

SettleResult QuickCashSettle(long checkId, long cashRegHistId, Currency due, Currency tendered)
{
    // Cash is never paid out through a settlement.
    if (due < Currency() || tendered < due) return SettleResult::Failed;
    SettleResult result = SettleResult::Failed;
    HeldMessages held;
    const bool done = bas_common::RunInTransaction(kModule, QStringLiteral("SavePayment"), [&] {
        result = CheckBeforeSettle(checkId, cashRegHistId, due);
        if (result != SettleResult::Ok) return false;
        result = SettleResult::Failed;
        PaymentRow row;
        // The drawer keeps the amount due; the change goes back to the guest.
        row.amount = due;
        row.tendered = tendered;
        if (!InsertPayment(checkId, cashRegHistId, row, kModule)) return false;
        result = CloseCheck(checkId, Currency(), QStringLiteral("O"), DepleteAtClose(), kModule);
        if (result != SettleResult::Ok) return false;
        if (!RecalcSessions({cashRegHistId})) {
            result = SettleResult::Failed;
            return false;
        }
        return true;
    });
    held.Release();
    if (done) return SettleResult::Ok;
    return result == SettleResult::Ok ? SettleResult::Failed : result;
}

void ReportSettleFailure(SettleResult result, long& cashRegHistId)
{
    switch (result) {
    case SettleResult::Ok: return;
    case SettleResult::CheckChanged: ui().ShowMsg(bas_common::GetLangText(9811), vbExclamation, QString(), 0); return;
    case SettleResult::AmountChanged: ui().ShowMsg(bas_common::GetLangText(35500), vbExclamation, QString(), 0); return;
    case SettleResult::SessionClosed:
        ui().ShowMsg(bas_common::GetLangText(9812), vbExclamation, QString(), 0);
        cashRegHistId = hooks().SelectCashRegister() ? hooks().GetCashRegHistId(g().gCashRegisterId) : 0;
        return;
    case SettleResult::Failed: ui().ShowMsg(bas_common::GetLangText(9813), vbCritical, QString(), 0); return;
    }
}

bool TakeCashPayment(long checkId, Currency amountDue, long& cashRegHistId)
{
    const Currency due = RoundTender(amountDue);
    if (checkId < 1 || due == Currency()) return false;
    if (due < Currency()) {
        // What the guest is owed back is not paid out as a negative cash payment.
        ui().ShowMsg(bas_common::GetLangText(95008), vbExclamation, QString(), 0);
        return false;
    }
    // The settle test before this may have moved the workstation to another register since the
    // list read its session: the cash goes into the drawer of the register in use now, not into
    // the one the list was opened on.
    if (const long current = OpenSessionOf(g().gCashRegisterId); current > 0) cashRegHistId = current;
    Currency tendered = due;
    if (!g().gBlindSettleCashTender) {
        if (!hooks().AmountPad(tendered)) return false;
        tendered = RoundTender(tendered);
        if (tendered < due) {
            ui().ShowMsg(bas_common::GetLangText(4295), vbExclamation, QString(), 0);
            return false;
        }
    }
    const SettleResult result = QuickCashSettle(checkId, cashRegHistId, due, tendered);
    if (result != SettleResult::Ok) {
        ReportSettleFailure(result, cashRegHistId);
        return false;
    }
    PaymentDisplay d;
    d.showChange = !g().gBlindSettleCashTender;
    d.net = due;
    d.paid = tendered;
    d.change = tendered - due;
    hooks().DisplayPayment(d);
    rules::PrintReceipt(checkId);
    return true;
}

} // namespace qv::payment
