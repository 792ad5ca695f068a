#pragma once
// The surcharge definitions on the grid-and-detail frame: the name, the method with its two
// amounts and the pad button's colour. The rules live in reffiles::SurchargeLogic.
#include "reffiles/SurchargeLogic.h"
#include "reffiles/ui/ChargeScreen.h"

#include <array>

class frmMntSurCharge : public reffiles_ui::ChargeScreen {
    Q_OBJECT
public:
    explicit frmMntSurCharge(QWidget* parent = nullptr);
    reffiles::SurchargeLogic& Logic() { return logic_; }

private:
    void ShowDetail();
    void ClearDetail();
    qv::MaintenanceLogic::SaveOutcome SaveDB();
    void MethodChosen(int method);
    void EnableMethodField(int method);
    reffiles::SurchargeRecord Detail() const;

    reffiles::SurchargeLogic logic_;
    std::array<AmountRow, 2> amounts_{};
};

// Menu code SURCHARGE (offered by the main menu while SHOW_SURCHARGE is on).
void ShowMntSurCharge(QWidget* parent = nullptr);
