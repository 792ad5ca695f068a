#pragma once
// The payment void: the paid checks of a date range; the payments of the one picked are voided
// and the check is open again. No menu or screen opens it.
#include "core/ui/TouchUi.h"
#include "payment/RevertPaymentLogic.h"

#include <vector>

class QDateEdit;
class QTableWidget;

class frmRevertPayment : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmRevertPayment(QWidget* parent = nullptr);
    QTableWidget* List() const { return lvChecks_; }

protected:
    void Load() override;

private:
    void RefreshList();
    void Void();

    std::vector<qv::payment::PaidCheck> checks_;
    QDateEdit* dtpFromDate_;
    QDateEdit* dtpToDate_;
    QTableWidget* lvChecks_;
};
