// The payment of the shown check from the order screen: quick cash in one touch, or the
// billing screen with its tenders, and the close that follows.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuFunctions.h"
#include "orders/OrderFunctions.h"
#include "orders/OrderItemsLogic.h"
#include "orders/OrdersHooks.h"
#include "payment/PaymentHooks.h"
#include "payment/QuickCash.h"
#include "printing/PrintRoutines.h"
#include "rules/Checks.h"
#include "rules/Settlement.h"
#include "rules/Totals.h"

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

void Tell(long textId, int style) { ui().ShowMsg(bas_common::GetLangText(textId), style, QString(), 0); }

// The register of this workstation is signed in by this employee. Cash never goes into a
// drawer another cashier signed in: that register is refused as the cashier's list refuses it,
// with the register chooser, whose exit gives up the payment.
bool RegisterReady(long checkId)
{
    const int r = rules::ValidCashierIn(1);
    if (r == 0) return true;
    if (r == -2) return rules::ValidSettleCheck(checkId);
    Tell(3141, vbExclamation);
    return false;
}

} // namespace

bool OrderFunctions::StillOpen()
{
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE id=? AND CheckStatus='O'"), {l_.CheckId()}, kModule,
                             QStringLiteral("StillOpen")))
        return true;
    l_.CheckNoLongerOpen();
    return false;
}

bool OrderFunctions::QuickCashPayment()
{
    // The receipt, the invoice and the order: one action for the printer.
    const PrintRoutines::PrintAction printAction;
    const long checkId = l_.CheckId();
    if (checkId < 1 || !l_.EntryEnabled()) return false;
    // A check with nothing on it but the extra charges every new check starts with is empty,
    // as leaving the screen takes it: a fixed charge made it due, and one touch too many on
    // the payment key (blind, without even the pad) took cash for it and closed the check.
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND ItemType<>'X'"), {checkId}, kModule,
                              QStringLiteral("QuickCashPayment")))
        return false;
    Currency due;
    if (!rules::ReadAmountDue(checkId, due)) return false;
    due = payment::RoundTender(due);
    if (due == Currency()) return false;
    if (due < Currency()) {
        // Cash is never paid out through the payment button.
        Tell(95008, vbExclamation);
        return false;
    }
    // The cash taken is the amount the screen shows: one changed at another workstation since
    // (a line added there) is shown first, and never taken unseen with a blind tender.
    if (due != payment::RoundTender(l_.Grid().Totals().Total)) {
        Tell(35500, vbExclamation);
        l_.RecalcCheck();
        return false;
    }
    if (!Right("ACCEPTPAY") || !RegisterReady(checkId)) return false;
    if (!StillOpen()) return false;
    SysFunction::NoSale();
    // The session is read again now: it may have been signed out since the screen opened.
    const long session = hooks().GetCashRegHistId(g().gCashRegisterId);
    if (session < 1) return false;
    l_.registerSessionId_ = session;
    Currency tendered = due;
    const bool blind = g().gBlindSettleCashTender;
    if (!blind) {
        if (!hooks().AmtPad(tendered)) return false;
        tendered = payment::RoundTender(tendered);
        if (tendered < due) {
            Tell(4295, vbExclamation);
            return false;
        }
    }
    const payment::SettleResult result = payment::QuickCashSettle(checkId, session, due, tendered);
    if (result != payment::SettleResult::Ok) {
        long chosen = session;
        payment::ReportSettleFailure(result, chosen);
        if (chosen > 0) l_.registerSessionId_ = chosen;
        if (result == payment::SettleResult::CheckChanged)
            l_.ShowHomeCheck();
        else
            l_.RefreshOrderedItems(false);
        return false;
    }
    payment::PaymentDisplay d;
    d.showChange = !blind;
    d.net = due;
    d.paid = tendered;
    d.change = tendered - due;
    payment::hooks().DisplayPayment(d);
    PayOk();
    return true;
}

bool OrderFunctions::SettleWithTenders()
{
    if (!Right("ACCEPTPAY") || !RegisterReady(l_.CheckId()) || !StillOpen()) return false;
    const long checkId = l_.CheckId();
    rules::SetCheckCashier(g().gLoginEmployeeId, checkId);
    Currency due;
    if (!rules::ReadAmountDue(checkId, due)) return false;
    if (!functionHooks().Cashier(checkId, due)) {
        l_.RefreshOrderedItems(false);
        return true;
    }
    PayOk();
    return true;
}

void OrderFunctions::PayOk()
{
    // The settlement has closed the check in its own transaction; what follows prints and
    // moves on.
    PrintAndSend();
    l_.settled_ = true;
    if (l_.Mode() == kModeQuickService) {
        if (l_.Browsing()) {
            ShowHomeCheck();
            ResetFunctionButtons(true);
            l_.browsing_ = false;
            l_.settled_ = false;
        } else {
            if (l_.OpenNewQSCheck()) {
                EnableFunctionButtons(true, true, true);
                ResetFunctionButtons(true);
            } else {
                NoNewCheck();
            }
        }
    } else {
        l_.ShowDineCheckInfo(l_.CheckId());
    }
    l_.RefreshOrderedItems(false);
}

} // namespace qv::orders
