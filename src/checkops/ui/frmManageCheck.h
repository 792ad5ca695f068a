#pragma once
// The check management screen: a period's checks by status, server and register, the lines and
// payments of the selected one, and its actions (void or revert, change of payments, reprints);
// also, read-only, a register session's check summary with its figures.
#include "checkops/ManageCheckLogic.h"
#include "core/ui/TouchUi.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTableWidget;

class frmManageCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmManageCheck(QWidget* parent = nullptr);
    void SetRequest(const qv::checkops::ManageCheckRequest& r) { logic_.request = r; }
    qv::checkops::ManageCheckLogic& Logic() { return logic_; }

protected:
    void Load() override;

private:
    void Reload();
    void ShowRow();
    void ShowSummary();
    const qv::checkops::CheckListRow* Current() const;
    void Act(bool (qv::checkops::ManageCheckLogic::*action)(const qv::checkops::CheckListRow&), bool reloads);

    qv::checkops::ManageCheckLogic logic_;
    bool ready_ = false;
    QGroupBox *fraCrit1_, *fraAction_, *fraCRSummary_;
    QCheckBox *ckFromDate_, *ckOpen_, *ckClosed_, *ckVoid_, *ckAll_;
    QDateEdit *dtpFromDate_, *dtpToDate_;
    QLabel *lbpToDate_, *lbpCheckDetails_, *lbpPaymentDetails_, *lblCheckDtlStatus_, *lblPaymentStatus_, *lbpRegName_,
        *lblRegName_;
    QPushButton *cmdRefreshList_, *cmdCashRegister_, *cmdVoidCheck_, *cmdChangePayment_, *cmdPrintInvoice_, *cmdPrintReceipt_,
        *cmdPrintKitchenTicket_, *cmdClose_;
    QTableWidget *hfxgCheck_, *fxgCheckDtls_, *fxgPayment_;
    QLabel *lbpClosed_, *lbpVoided_, *lbpPayment_, *lbpTips_, *lbpChecks_, *lbpCheckCnt_, *lbpCheckTotal_;
    QLabel *lblClosedCnt_, *lblClosedAmt_, *lblVoidedCnt_, *lblVoidedAmt_, *lblPayment_, *lblTips_;
};
