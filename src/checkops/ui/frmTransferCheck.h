#pragma once
// The transfer of open checks to another server: tick checks, choose the server, transfer.
#include "checkops/TransferCheckLogic.h"
#include "core/ui/TouchUi.h"

class QCheckBox;
class QTreeWidget;

class frmTransferCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmTransferCheck(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void RefreshList();
    std::vector<qv::checkops::TransferRow> rows_;
    QTreeWidget* lvChecks_;
    QCheckBox* ckShowAllServers_;
    QPushButton *cmdSelect_, *cmdSelectAll_, *cmdTransfer_, *cmdRefreshList_, *cmdClose_;
    bool allTicked_ = false;
};
