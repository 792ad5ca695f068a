#pragma once
// Food availability: the orderable items with their maximum, remaining count and pending
// mark; the highlighted row is edited in the area beside the list. FoodAvaLogic decides.
#include "core/ui/TouchUi.h"
#include "orders/FoodAvaLogic.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QTableWidget;

class frmFoodAva : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmFoodAva(QWidget* parent = nullptr);
    qv::orders::FoodAvaLogic& Logic() { return logic_; }
    QTableWidget* fxgFoodItem() const { return fxgFoodItem_; }

protected:
    void Load() override;

private:
    void Render();
    void TakeBoxes();

    qv::orders::FoodAvaLogic logic_;
    bool loadedFlag_ = false;
    bool rendering_ = false;
    QTableWidget* fxgFoodItem_;
    QCheckBox *ckSetRestrictQty_, *ckPending_, *ckFilter_;
    QLabel *lbpMaxQty_, *lbpOrderedQty_, *lbpRemainQty_, *lblRemainQty_;
    QLineEdit *txtMaxQuantity_, *txtOrderedQty_;
    std::array<QPushButton*, 4> cmdUD_{};
    std::array<QPushButton*, 4> cmdNav_{};
    QPushButton *cmdResetZero_, *cmdOk_, *cmdCancel_;
};
