#pragma once
// One line of a purchase order: the item of the order's vendor, the quantity and the price of
// a pack, and their total. The caller sets the properties, shows it modally and reads
// CancelForm; OK saves the line (MntPOLineLogic).
#include "core/ui/TouchUi.h"
#include "inventory/MntPOLineLogic.h"

class QLabel;
class QLineEdit;

class frmMntPOLine : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntPOLine(QWidget* parent = nullptr);

    long VendorId = 0;
    long POId = 0;
    long POLineId = 0;
    int ActionMode = 0; // 1 changes the line POLineId, anything else adds one
    long InventoryItemId() const { return line_.itemId; }

protected:
    void Load() override;

private:
    void ChooseItem();
    void LeaveNumber(QLineEdit* box);
    void ShowTotal();
    void Ok();

    inventory::POLineRecord line_;
    QLabel *lblItemName_ = nullptr, *lblPackDesc_ = nullptr, *lblTotal_ = nullptr;
    QLineEdit *txtQty_ = nullptr, *medPrice_ = nullptr;
};
