#pragma once
// The check finder: one business day's checks of one type by status, server and register;
// Select returns the check of the current row.
#include "checkops/ManageCheckLogic.h"
#include "core/ui/TouchUi.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableWidget;

class frmListCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListCheck(QWidget* parent = nullptr);
    qv::checkops::ListCheckLogic& Logic() { return logic_; }
    long CheckIdSelected() const { return selected_; }

protected:
    void Load() override;

private:
    void Reload();
    qv::checkops::ListCheckLogic logic_;
    bool ready_ = false;
    long selected_ = 0;
    QDateEdit* dtpCheckDate_;
    QCheckBox *ckOpen_, *ckClosed_, *ckVoid_, *ckAll_;
    QPushButton* cmdCashRegister_;
    QLabel *lbpCheckDate_, *lblEmployee_;
    QTableWidget* hfxgCheck_;
};
