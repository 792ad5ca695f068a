// Printing and sending from the order screen: which print-out is made when, through the
// printer or the preview, and what the screen records about it.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "orders/OrderFunctions.h"
#include "orders/OrderItemsLogic.h"
#include "printing/PrintRoutines.h"

namespace qv::orders {

namespace {
const QString kModule = QStringLiteral("frmOrderItems");
bool Done(PrintOutcome o) { return o == PrintOutcome::Printed || o == PrintOutcome::SwitchedOff; }
} // namespace

PrintDecision DecidePrint(long mode, int printKind)
{
    const auto& s = g();
    const bool qs = mode == kModeQuickService;
    PrintDecision d;
    switch (printKind) {
    case PrintRoutines::kOrderList:
        d.switchedOff = qs ? s.gQsDisablePrintOrderList : s.gDineDisablePrintOrderList;
        d.preview = qs ? s.gQsPrintPreviewOrderList : s.gDinePrintPreviewOrderList;
        break;
    case PrintRoutines::kAllKitchenTickets:
        d.switchedOff = qs ? s.gQsDisablePrintKitchenTicket : s.gDineDisablePrintKitchenTicket;
        d.preview = qs ? s.gQsPrintPreviewKitchenTicket : s.gDinePrintPreviewKitchenTicket;
        break;
    case PrintRoutines::kInvoice:
        // The invoice from the order screen follows the receipt settings.
        d.switchedOff = qs ? s.gQsDisablePrintReceipt : s.gDineDisablePrintReceipt;
        d.preview = qs ? s.gQsPrintPreviewReceipt : s.gDinePrintPreviewReceipt;
        break;
    default: d.switchedOff = true; break;
    }
    return d;
}

PrintOutcome OrderFunctions::PrintOut(int kind)
{
    const PrintDecision d = DecidePrint(l_.Mode(), kind);
    if (d.switchedOff) return PrintOutcome::SwitchedOff;
    if (kind == PrintRoutines::kAllKitchenTickets &&
        !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F')"
                                             " AND OrderItemStatus<>'V'"),
                              {l_.CheckId()}, kModule, QStringLiteral("SendKitchenTickets"))) {
        ui().ShowMsg(bas_common::GetLangText(3322), vbExclamation, QString(), 0);
        return PrintOutcome::NothingToSend;
    }
    PrintRoutines::PreviewRequest r;
    r.printName = kind;
    r.checkId = l_.CheckId();
    r.showPrint = true;
    const PrintRoutines::PrintResult result = PrintRoutines::PrintOrPreview(r, d.preview);
    return result.reachedPrinter ? PrintOutcome::Printed : PrintOutcome::NotPrinted;
}

PrintOutcome OrderFunctions::SendOrderList()
{
    const PrintOutcome o = PrintOut(PrintRoutines::kOrderList);
    if (o == PrintOutcome::Printed) l_.RefreshOrderedItems(false);
    return o;
}

PrintOutcome OrderFunctions::SendKitchenTickets()
{
    const PrintOutcome o = PrintOut(PrintRoutines::kAllKitchenTickets);
    // The lines that reached the kitchen show as sent.
    if (o == PrintOutcome::Printed) l_.RefreshOrderedItems(false);
    return o;
}

PrintOutcome OrderFunctions::PrintOrderInvoice() { return PrintOut(PrintRoutines::kInvoice); }

void OrderFunctions::SendOrder()
{
    // The order counts as sent only when the order list and the kitchen tickets each reached
    // the printer or are not made at this workstation: a preview closed without printing or
    // a failed job leaves the lines unsent. A check with no live food or drink left has
    // nothing for the kitchen: kept unsent, it could never be left (every line cancelled in
    // the kitchen, and one ordered and deleted again).
    const PrintOutcome list = SendOrderList();
    const PrintOutcome kitchen = SendKitchenTickets();
    if (Done(list) && (Done(kitchen) || kitchen == PrintOutcome::NothingToSend)) l_.unsent_ = false;
}

void OrderFunctions::PrintAndSend()
{
    PrintOrderInvoice();
    SendOrder();
    l_.ResetEntry();
}

} // namespace qv::orders
