#pragma once
// The tender form: several tenders of one check into the register's open session, then the
// settlement (mode 0), or a change of a closed check's payments (mode 1).
#include "core/Currency.h"
#include "core/ui/TouchUi.h"
#include "payment/CashierLogic.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class frmCashier : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmCashier(QWidget* parent = nullptr);

    void SetCheckId(long id) { checkId_ = id; }
    void SetNetPrice(qv::Currency amount) { netPrice_ = amount; }
    void SetMntMode(int mode) { mntMode_ = mode; }
    // True once the check was settled with this form.
    bool Settled() const { return settled_; }
    const qv::payment::CashierLogic* Logic() const { return logic_.get(); }

protected:
    void Load() override;

private:
    void InitPaymentButtons();
    void RefreshPaymentList();
    void TakePayment(int button); // -1: cash
    void Settle();
    void Nav(int step);

    long checkId_ = 0;
    qv::Currency netPrice_;
    int mntMode_ = 0;
    int page_ = 0;
    bool settled_ = false;
    std::unique_ptr<qv::payment::CashierLogic> logic_;

    QTableWidget* lvPayment_;
    QLabel* lblNet_;
    QLabel* lblPaid_;
    QLabel* lblChange_;
    QLabel* lbpChange_ = nullptr;
    QPushButton* cmdPrint_;
    QPushButton* cmdMore_;
    std::vector<QPushButton*> cmdPayType_;
};
