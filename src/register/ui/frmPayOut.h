/*
 * Declares the entry dialog, which gathers the choices in entry_ and stores them when OK is
 * touched.
 */
#pragma once
// One pay-out from the drawer of an open register session.
#include "core/ui/TouchUi.h"
#include "register/PayOutLogic.h"

class QLabel;
class QLineEdit;

class frmPayOut : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPayOut(QWidget* parent = nullptr);
    // The caller sets this session id before OK is touched; it is 0 until then.
    long CashRegHistId = 0;

protected:
    void Load() override;

private:
    void OnOk();
    void ReadAmount();

    qv::cashreg::PayOutEntry entry_;
    QLabel* lbpPayOutType_ = nullptr;
    QLabel* lblPayOutType_ = nullptr;
    QLabel* lblEmployeeName_ = nullptr;
    QLineEdit* txtPayTo_ = nullptr;
    QLineEdit* medPayOutAmount_ = nullptr;
    QLineEdit* txtPayDescription_ = nullptr;
};
