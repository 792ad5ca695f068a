#pragma once
// The interval of the reservation manager's automatic internet sync, chosen from a list of
// 30 to 720 minutes. OK keeps it for the program at once and stores it; Cancel keeps nothing.
#include "core/ui/TouchUi.h"

class QComboBox;

class frmSetAutoSyncTime : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSetAutoSyncTime(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void cmdOk_Click();

    QComboBox* cboTimeInterval_;
};
