#pragma once
// Purchase orders on the grid-and-detail frame: the orders from a chosen day, the header of
// one with its lines and totals, the line actions through the line dialog, and the print-out.
// The rules live in MntPOLogic and MntPOLineLogic.
#include "core/ui/MaintenanceFrame.h"
#include "core/ui/TouchUi.h"
#include "inventory/MntPOLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace qvui {
class OptionalDateEdit;
}

class frmMntPO : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntPO(QWidget* parent = nullptr);
    inventory::MntPOLogic& Logic() { return logic_; }
    qvui::MaintenanceFrame* Frame() const { return frame_; }

protected:
    void Load() override;
    void reject() override;

private:
    void BuildHeader();
    void BuildLines();
    void ShowDetail();
    void ClearDetail();
    void RefreshPOLine();
    void ShowTotal();
    void ApplyStates();
    void LineAction(int index);
    void LeaveDelivery();
    inventory::PORecord Detail() const;
    qv::MaintenanceLogic::SaveOutcome SaveDB();

    inventory::MntPOLogic logic_;
    qvui::MaintenanceFrame* frame_ = nullptr;
    qvui::OptionalDateEdit* dtpPODateFrom_ = nullptr;
    QLabel *lblPOId_ = nullptr, *lblSubTotal_ = nullptr, *lblPOTotal_ = nullptr;
    QLineEdit *txtRefNumber_ = nullptr, *medDeliveryCharge_ = nullptr;
    QComboBox* cboVendorName_ = nullptr;
    qvui::OptionalDateEdit *dtpPODate_ = nullptr, *dtpPaidDate_ = nullptr;
    QCheckBox *ckCreditSales_ = nullptr, *ckPaid_ = nullptr;
    QTableWidget* fxgPOLine_ = nullptr;
    QPushButton* cmdSItem_[3] = {};
    QPushButton* cmdPrintPO_ = nullptr;
    std::vector<inventory::POLineRow> lines_;
    qv::Currency subtotal_;
    bool lineActionTaken_ = false; // lines written at once: only Save ends the edit now
};

// Menu code PURORDER.
void ShowMntPO(QWidget* parent = nullptr);
