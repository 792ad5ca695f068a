#pragma once
// The split of a check: the check's lines on the left, a second check's on the right; lines
// move between them, are cut into equal parts, and take price adjustments. Every button writes
// at once; the window only shows.
#include "checkops/SplitCheckLogic.h"
#include "core/ui/TouchUi.h"

class QTableWidget;

class frmSplitCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSplitCheck(QWidget* parent = nullptr);
    void SetCheckId(long id) { logic_.CheckId = id; }
    qv::checkops::SplitCheckLogic& Logic() { return logic_; }

protected:
    void Load() override;

private:
    void ShowSide(bool toSide);
    void ShowBoth();
    qv::checkops::SplitCheckLogic::Row CurrentRow(bool toSide) const;
    bool ShowsLines(bool toSide) const;
    void Move(int index);
    void SetDelEnabled(bool toSide);
    void CloseIfGone();

    qv::checkops::SplitCheckLogic logic_;
    std::vector<qv::checkops::SplitLine> lines_[2];
    QTableWidget* grid_[2];
    QLabel *lbpTableName_, *lblTableName_, *lblCheckSerial_, *lblToCheckSerial_, *lbpMoveTo_;
    QLabel *lbpCheckSerial_[2], *lbpNoGuest_[2], *lblNoGuest_[2], *lbpTotalPrice_[2], *lblTotalPrice_[2];
    QPushButton *cmdMove_[3], *cmdAdjustPrice_[2], *cmdDelAdjustPrice_[2];
    QPushButton *cmdExistingCheck_, *cmdNextCheck_, *cmdSplitItems_, *cmdXWaySplitCheck_, *cmdExit_;
};
