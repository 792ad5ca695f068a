#pragma once
// The discount definitions on the grid-and-detail frame: the name, the method with its three
// amounts, the kind of discount and the pad button's colour. The rules live in
// reffiles::DiscountLogic.
#include "reffiles/DiscountLogic.h"
#include "reffiles/ui/ChargeScreen.h"

#include <array>

class QRadioButton;

class frmMntDiscnt : public reffiles_ui::ChargeScreen {
    Q_OBJECT
public:
    explicit frmMntDiscnt(QWidget* parent = nullptr);
    reffiles::DiscountLogic& Logic() { return logic_; }

private:
    void ShowDetail();
    void ClearDetail();
    qv::MaintenanceLogic::SaveOutcome SaveDB();
    void MethodChosen(int method);
    void EnableMethodField(int method);
    reffiles::DiscountRecord Detail() const;

    reffiles::DiscountLogic logic_;
    std::array<AmountRow, 3> amounts_{};
    std::array<QRadioButton*, 3> types_{};
};

// Menu code DISCOUNT.
void ShowMntDiscnt(QWidget* parent = nullptr);
