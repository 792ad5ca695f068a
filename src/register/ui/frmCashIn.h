#pragma once
// The cashier's sign-in: the opening float counted by denomination.
#include "core/ui/TouchUi.h"
#include "register/CashInLogic.h"

class QLabel;
class QPushButton;
namespace register_ui {
class CashCountPanel;
}

class frmCashIn : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmCashIn(QWidget* parent = nullptr);
    // Set by Done after the sign-in was written; the caller then shows the status print-out.
    bool SignedIn() const { return signedIn_; }

protected:
    void Load() override;

private:
    void ShowTotal();
    void ShowLoaded(bool ok);
    void Save(bool done);

    qv::cashreg::CashInLogic logic_;
    register_ui::CashCountPanel* panel_ = nullptr;
    QLabel* lblTotalCash_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    bool signedIn_ = false;
};
