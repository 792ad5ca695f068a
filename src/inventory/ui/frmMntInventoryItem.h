#pragma once
// The stock items on the grid-and-detail frame: names, pack and recipe unit, group, vendor
// and location, reorder levels, stock and costs. The rules live in MntInventoryItemLogic.
#include "core/ui/MaintenanceFrame.h"
#include "core/ui/TouchUi.h"
#include "inventory/MntInventoryItemLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmMntInventoryItem : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntInventoryItem(QWidget* parent = nullptr);
    inventory::MntInventoryItemLogic& Logic() { return logic_; }
    qvui::MaintenanceFrame* Frame() const { return frame_; }

protected:
    void Load() override;
    void reject() override;

private:
    void BuildFields();
    QLineEdit* AddText(int row, int col, const QString& label, long text, const QString& field, int maxLength);
    QLineEdit* AddNumber(int row, int col, const QString& label, long text, const QString& field, const QString& format);
    QComboBox* AddList(int row, int col, const QString& label, long text, const QString& field);
    void ShowDetail();
    void ClearDetail();
    void ShowCosts();
    inventory::InventoryItemRecord Detail() const;
    qv::MaintenanceLogic::SaveOutcome SaveDB();

    inventory::MntInventoryItemLogic logic_;
    qvui::MaintenanceFrame* frame_ = nullptr;
    QLabel* lblId_ = nullptr;
    QLineEdit *txtName_ = nullptr, *txtSecondName_ = nullptr, *txtPackDesc_ = nullptr, *txtBarCode_ = nullptr,
              *txtUnitName_ = nullptr;
    QLineEdit *medSequence_ = nullptr, *medReorderPoint_ = nullptr, *medReorderQty_ = nullptr, *medPrice_ = nullptr,
              *medOnHand_ = nullptr, *medCost_ = nullptr, *medPerPack_ = nullptr;
    QComboBox *cboGroup_ = nullptr, *cboVendor_ = nullptr, *cboLocation_ = nullptr, *cboStatus_ = nullptr;
    QPlainTextEdit* txtDescription_ = nullptr;
    QLabel *lblUnitCost_ = nullptr, *lblTotalCost_ = nullptr;
    double totalItemsPerPack_ = 0; // not shown: a new item 0, an edit keeps its value
};

// Menu code INVENTITEM.
void ShowMntInventoryItem(QWidget* parent = nullptr);
