#pragma once
// The status of one register session: who signed in and out and when, the float, what came in
// by tender, the pay-outs, what the drawer and the slips should hold and, once signed out,
// what was counted and the discrepancies; the pay-outs, the payments by method and the
// payments not verified in three lists. It only reads.
#include "core/ui/TouchUi.h"
#include "register/CashRegStatus.h"

#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

class frmStatusCR : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmStatusCR(QWidget* parent = nullptr);
    long CashRegisterId = 0;
    long CashRegHistoryId = 0; // 0: the register's newest session

protected:
    void Load() override;

private:
    void ClearValues();
    void SetValues();
    QLabel* Value(const QString& name);

    qv::cashreg::CashRegStatus status_;
    QLabel* lblCashRegisterName_ = nullptr;
    QLabel* lblCurrentStatus_ = nullptr;
    QLabel* lblCurrentCashier_ = nullptr;
    QLabel* lblSignInTime_ = nullptr;
    QLabel* lblCashInCashier_ = nullptr;
    QLabel* lblSignOutTime_ = nullptr;
    QLabel* lblCashOutCashier_ = nullptr;
    QLabel* lblCashInAmount_ = nullptr;
    QLabel* lblCashPaymentTotal_ = nullptr;
    QLabel* lblPaymentTotal_ = nullptr;
    QLabel* lblPayOutTotal_ = nullptr;
    QLabel* lblNoVerifyTotal_ = nullptr;
    std::array<QLabel*, 3> lblTotalCash_{};
    std::array<QLabel*, 3> lblTotalSlipAmt_{};
    std::array<QLabel*, 3> lblTotalSlips_{};
    std::array<QLabel*, 3> lblTotalCCAmt_{};
    std::array<QLabel*, 3> lblTotalCC_{};
    std::array<QLabel*, 3> lblTotalAmount_{};
    QTableWidget* fxgPayOut_ = nullptr;
    QTableWidget* fxgPayment_ = nullptr;
    QTableWidget* fxgNonVerifyPayment_ = nullptr;
    QPushButton* cmdListCheck_ = nullptr;
};
