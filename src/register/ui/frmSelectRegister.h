/*
 * Declares the picker; the caller sets the public options before the form loads and reads
 * CashRegisterIdSelected() after it closes.
 */
#pragma once
// The register picker: one large button per active register, eight to a page.
#include "core/ui/TouchUi.h"
#include "register/SelectRegisterLogic.h"

class QGridLayout;
class QLabel;
class QPushButton;

class frmSelectRegister : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectRegister(QWidget* parent = nullptr);

    QString FormCaption;
    long CashIOMode = 2;
    bool IgnoreSaved = false;
    bool ShowAllBtn = false;
    bool AllEnable = false;
    bool isLogOff = false;
    // Stays 0 until an enabled register is touched, so 0 means none was chosen.
    long CashRegisterIdSelected() const { return selected_; }

protected:
    void Load() override;

private:
    void ShowPage(int page);

    qv::cashreg::SelectRegisterLogic logic_;
    QLabel* lbpPrompt_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QPushButton* cmdPrev_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    // Indexed by place on the page, not by register.
    std::vector<QPushButton*> buttons_;
    int page_ = 0;
    long selected_ = 0;
};
