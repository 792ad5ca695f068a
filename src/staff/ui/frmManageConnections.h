#pragma once
// The connection manager: the active sessions and the cash registers, with Terminate for
// another user's session and Logoff Register for a register. The rules live in
// staff::ManageConnectionsLogic.
#include "core/ui/TouchUi.h"
#include "staff/ManageConnectionsLogic.h"

class QTreeWidget;
class QPushButton;

class frmManageConnections : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmManageConnections(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void cmdFunction_Click(int index);
    // Draws the lists the logic last read.
    void ShowLists();

    staff::ManageConnectionsLogic logic_;
    QTreeWidget* lvConnections_;
    QTreeWidget* lvCashRegister_;
    QPushButton* cmdFunction0_;
    QPushButton* cmdFunction1_;
    QPushButton* cmdFunction3_;
};

namespace staff_ui {
// Menu code MGTCONN: the connection manager, shown modally.
void ShowManageConnections(QWidget* owner);
} // namespace staff_ui
