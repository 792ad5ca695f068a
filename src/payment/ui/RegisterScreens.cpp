/*
 * Connects the dialog hooks of payment, register, orders and floor plan to the real forms, so the
 * calling code needs no knowledge of the widgets. The installed functions share one pattern:
 * create the form on the stack, pass in its inputs, block in exec and read the outcome before the
 * form is destroyed. RegisterScreens has to run before any of these hooks is used.
 */
#include "payment/ui/RegisterScreens.h"

#include "floorplan/FloorPlanHooks.h"
#include "orders/FunctionHooks.h"
#include "orders/DesignHooks.h"
#include "orders/OrdersHooks.h"
#include "payment/PaymentHooks.h"
#include "payment/ui/frmAmtPad.h"
#include "payment/ui/frmBill.h"
#include "payment/ui/frmCashier.h"
#include "payment/ui/frmDisplayPayment.h"
#include "payment/ui/frmMenuDiscount.h"
#include "payment/ui/frmRequestCheck.h"
#include "register/RegisterHooks.h"

#include <QApplication>

namespace payment_ui {

namespace {
// Looked up at each opening, so a dialog belongs to whichever window is active then. With no
// active window it is null and the dialog opens without a parent.
QWidget* Owner() { return QApplication::activeWindow(); }

// The amount goes in as the preset and comes out as the keyed value. On Cancel it is left
// unchanged and false is returned, which the quick cash path takes as giving up the payment.
bool AmountPad(qv::Currency& amount)
{
    frmAmtPad pad(Owner());
    pad.SetAmountEntered(amount);
    pad.exec();
    if (pad.CancelForm()) return false;
    amount = pad.AmountEntered();
    return true;
}
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    auto& h = qv::payment::hooks();
    // The same function serves the payment, register and order hooks, so their pads behave alike.
    h.AmountPad.Install(AmountPad);
    h.DisplayPayment.Install([](const qv::payment::PaymentDisplay& display) {
        frmDisplayPayment shown(Owner());
        shown.SetPayment(display);
        shown.exec();
    });
    qv::cashreg::hooks().AmtPad.Install(AmountPad);
    // The order screen's pads.
    auto& orders = qv::orders::hooks();
    orders.AmtPad.Install(AmountPad);
    orders.MenuDiscount.Install([](long type, const QString& caption, qv::orders::DiscountEntry& entry) {
        frmMenuDiscount pad(Owner());
        pad.SetDiscountType(static_cast<int>(type));
        pad.SetDiscountTypeDesc(caption);
        pad.exec();
        // A negative method means none was chosen and is treated like Cancel. The entry is filled
        // only after this test, so the caller's values survive a cancelled pad.
        if (pad.CancelForm() || pad.DiscountMethod() < 0) return false;
        entry.DiscName = pad.DiscountName();
        entry.DiscMethod = pad.DiscountMethod();
        entry.DiscValue = pad.Discount();
        return true;
    });
    // The order screen's surcharge pad and its tender form on the shown check.
    auto& functions = qv::orders::functionHooks();
    functions.MenuSurcharge.Install([](const QString& caption, qv::orders::SurchargeEntry& entry) {
        frmMenuSurcharge pad(Owner());
        pad.SetSurchargeTypeDesc(caption);
        pad.exec();
        // Same rule as for the discount: without a chosen method the entry stays untouched.
        if (pad.CancelForm() || pad.SurchargeMethod() < 0) return false;
        entry.SurchName = pad.SurchargeName();
        entry.SurchMethod = pad.SurchargeMethod();
        entry.SurchValue = pad.Surcharge();
        return true;
    });
    functions.Cashier.Install([](long checkId, qv::Currency netPrice) {
        frmCashier cashier(Owner());
        cashier.SetCheckId(checkId);
        cashier.SetNetPrice(netPrice);
        cashier.exec();
        // Reports whether the check was settled, not merely that the form was closed.
        return cashier.Settled();
    });
    // The table options' check chooser.
    qv::orders::designHooks().SelectCheck.Install([](long tableId) {
        frmSelectCheck chooser(Owner());
        chooser.SetTableId(tableId);
        chooser.exec();
        // Cancel gives 0, which stands for no check. The L suffix keeps the lambda's result a
        // long.
        return chooser.CancelForm() ? 0L : chooser.IdSelected();
    });
    // The floor plan's bill and request actions on a table.
    auto& floor = qv::floorplan::hooks();
    floor.Bill.Install([](long tableId) {
        frmBill bill(Owner());
        bill.SetTableId(tableId);
        bill.exec();
        // The billing screen reports no cancellation to the floor plan, unlike the request dialog
        // below, which passes its cancel state on.
        return qv::floorplan::DialogResult{false};
    });
    floor.RequestCheck.Install([](const qv::floorplan::RequestCheckRequest& request) {
        frmRequestCheck dialog(Owner());
        dialog.SetTableId(request.TableId);
        dialog.SetRequestCheck(request.RequestCheck);
        dialog.exec();
        return qv::floorplan::DialogResult{dialog.CancelForm()};
    });
    // Opened by name, the billing screen is given no table, while the floor plan's action above
    // sets one.
    registry.Register(QStringLiteral("CASHIER"), [] {
        frmBill bill(Owner());
        bill.exec();
    });
}

} // namespace payment_ui
