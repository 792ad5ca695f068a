#pragma once
// Names this computer as a workstation of the site: the name goes to the registry and to the
// shared workstation table, where no other workstation may carry it.
#include "core/ui/TouchUi.h"
#include "menu/DbLocationLogic.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmEnterWorkstation : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmEnterWorkstation(QWidget* parent = nullptr);
    QLineEdit* txtWorkstationName() const { return txtWorkstationName_; }

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOk();

    CommonRoutines::WorkstationRecord record_;
    QLabel* lbpPrompt_;
    QLineEdit* txtWorkstationName_;
    QPushButton* cancel_;
};

// Shows the dialog modally (menu code ENTERWSTAT and the start-up when no name is set). The
// result is in gWorkstationName; the caller refreshes the main menu's workstation label.
void RunEnterWorkstation(QWidget* parent = nullptr);
