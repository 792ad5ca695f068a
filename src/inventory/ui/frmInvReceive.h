#pragma once
// Receiving: a vendor, one of its purchase orders, the order's lines with what was ordered
// and received, and the quantity received of the current line. The rules live in
// InvReceiveLogic and, for the stock, in the rules' receipt.
#include "core/ui/TouchUi.h"
#include "inventory/InvReceiveLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmInvReceive : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmInvReceive(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void VendorChosen();
    void OrderChosen();
    bool RefreshGrid(long poId);
    void ShowLine();
    void ClearLine();
    void Receive();

    std::vector<inventory::ReceiveLine> lines_;
    QComboBox *cboVendor_ = nullptr, *cboPONumber_ = nullptr;
    QTableWidget* fxgPOLine_ = nullptr;
    QLabel *lblItemName_ = nullptr, *lblPackDesc_ = nullptr, *lblQtyOrdered_ = nullptr;
    QLineEdit* txtQtyReceived_ = nullptr;
    QPushButton* cmdReceive_ = nullptr;
};

// Menu code INVRECEIVE.
void ShowInvReceive(QWidget* parent = nullptr);
