#pragma once
// The order-menu item picker: the items that may go on the level being designed, several at a
// time; and the price of one menu button (frmDefineMenuPrice).
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "orders/SelectListFoodItemsLogic.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

class frmSelectListFoodItems : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectListFoodItems(QWidget* parent = nullptr);
    void SetRequest(const qv::orders::SelectItemsRequest& request) { request_ = request; }
    QString SelectedId() const { return selectedId_; }
    QTableWidget* flex() const { return flex_; }

protected:
    void Load() override;
    void done(int r) override;

private:
    void FillGrid();
    void ShowSubItems();
    void Ok();
    // Find by name: the first name in the order shown that holds the text typed (4059 none).
    void LocateFood();
    long IdOfRow(int row) const;

    qv::orders::SelectItemsRequest request_;
    std::vector<qv::orders::PickItemRow> rows_;
    QString selectedId_;
    bool loadedFlag_ = false;
    qvui::HeaderSortState sort_;
    QLabel *lbpPrompt_, *lbpFoodCategory_, *lbpAutoAssign_;
    QComboBox* cboFoodCategory_;
    QCheckBox* ckExcludeSelected_;
    QPushButton *cmdLocateFood_, *cmdAddItem_, *OKButton_, *CancelButton_;
    QTableWidget *flex_, *lvAssignedItems_;
};

class frmDefineMenuPrice : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmDefineMenuPrice(QWidget* parent = nullptr);
    void SetRequest(const qv::orders::MenuPriceRequest& request) { request_ = request; }
    QLineEdit* medPrice() const { return medPrice_; }
    QLineEdit* medAdjustment() const { return medAdjustment_; }
    QRadioButton* optPriceMethod(int i) const { return i == 0 ? opt0_ : opt1_; }

protected:
    void Load() override;

private:
    void MethodChanged();
    void ShowPrice();
    qv::orders::MenuPriceRequest request_;
    std::unique_ptr<qv::orders::DefineMenuPriceLogic> logic_;
    QLabel *lbpItemName_, *lbpDefaultPrice_, *lblDefaultPrice_, *lbpPriceMode_, *lblShowPriceMode_;
    QRadioButton *opt0_, *opt1_;
    QLineEdit *medPrice_, *medAdjustment_;
    QPushButton *cmdOk_, *cmdCancel_;
};
