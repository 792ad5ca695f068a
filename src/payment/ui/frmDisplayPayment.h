#pragma once
// The payment display: the amount due and, after a keyed tender, the amount paid and the
// change, in large type.
#include "core/ui/TouchUi.h"
#include "payment/PaymentHooks.h"

class QLabel;

class frmDisplayPayment : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmDisplayPayment(QWidget* parent = nullptr);
    void SetPayment(const qv::payment::PaymentDisplay& display) { display_ = display; }

protected:
    void Load() override;

private:
    qv::payment::PaymentDisplay display_;
    QLabel* lbpNet_;
    QLabel* lblNet_;
    QLabel* lbpPaid_;
    QLabel* lblPaid_;
    QLabel* lbpChange_;
    QLabel* lblChange_;
};
