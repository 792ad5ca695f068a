#include "payment/ui/RegisterScreens.h"

#include "payment/PaymentHooks.h"
#include "payment/ui/frmAmtPad.h"
#include "payment/ui/frmBill.h"
#include "payment/ui/frmDisplayPayment.h"

#include <QApplication>

namespace payment_ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    auto& h = qv::payment::hooks();
    h.AmountPad.Install([](qv::Currency& amount) {
        frmAmtPad pad(Owner());
        pad.SetAmountEntered(amount);
        pad.exec();
        if (pad.CancelForm()) return false;
        amount = pad.AmountEntered();
        return true;
    });
    h.DisplayPayment.Install([](const qv::payment::PaymentDisplay& display) {
        frmDisplayPayment shown(Owner());
        shown.SetPayment(display);
        shown.exec();
    });
    registry.Register(QStringLiteral("CASHIER"), [] {
        frmBill bill(Owner());
        bill.exec();
    });
}

} // namespace payment_ui
