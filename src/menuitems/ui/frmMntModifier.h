#pragma once
// The modifiers on the list-and-record frame: the two names, the default price, the status and
// the button colour. The rules live in menuitems::ModifierLogic.
#include "menuitems/Modifiers.h"
#include "menuitems/ui/RecordScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;

class frmMntModifier : public menuitems_ui::RecordScreen {
    Q_OBJECT
public:
    explicit frmMntModifier(QWidget* parent = nullptr);

private:
    void ShowDetail();
    void ClearEntry();
    qv::MaintenanceLogic::SaveOutcome SaveDB();

    menuitems::ModifierLogic logic_;
    QLineEdit* name1_;
    QLineEdit* name2_;
    QLineEdit* price_;
    QComboBox* status_;
    QString shownColour_; // the stored colour text of the record shown
    long shownBgr_ = 0xE0E0E0;
};

// Menu code MNTMODIF.
void ShowMntModifier(QWidget* parent = nullptr);
