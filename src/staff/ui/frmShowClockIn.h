#pragma once
// Who is clocked in now: one line per time card without a clock-out. Read once when the
// form opens; it writes nothing.
#include "core/ui/TouchUi.h"

class QTreeWidget;
class QPushButton;

class frmShowClockIn : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmShowClockIn(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void RefreshList();

    QTreeWidget* lvClockIn_;
    QPushButton* cmdExit_;
};

namespace staff_ui {
// Menu code CURCLKIN: the clocked-in list, shown modally.
void ShowCurrentClockIn();
} // namespace staff_ui
