#pragma once
// The cashier's sign-out: the drawer counted, the card and slip payments ticked, and the
// expected, actual and discrepancy figures; saved for later or completed.
#include "core/ui/TouchUi.h"
#include "register/CashOutLogic.h"

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
namespace register_ui {
class CashCountPanel;
}

class frmCashOut : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmCashOut(QWidget* parent = nullptr);
    bool SignedOut() const { return signedOut_; }

protected:
    void Load() override;

private:
    QListWidget* MakeList(const char* name);
    // Shows the session as the logic read it (ok: as Load returns).
    void ShowSession(bool ok);
    void FillLists();
    void ShowFigures();
    void Save(bool done);
    void Nav(QListWidget* list, int step);

    qv::cashreg::CashOutLogic logic_;
    register_ui::CashCountPanel* panel_ = nullptr;
    QLabel* lblCashInDateTime_ = nullptr;
    QLabel* lblCashInAmount_ = nullptr;
    QLabel* lblCashPaymentTotal_ = nullptr;
    QLabel* lblCashPayoutTotal_ = nullptr;
    std::array<QLabel*, 3> lblTotalCash_{}, lblTotalCC_{}, lblTotalCCAmt_{}, lblTotalSlips_{}, lblTotalSlipAmt_{},
        lblTotalAmount_{};
    QListWidget* lvCreditCard_ = nullptr;
    QListWidget* lvSlips_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    bool filling_ = false;
    bool signedOut_ = false;
};
