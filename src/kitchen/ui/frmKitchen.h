#pragma once
// The kitchen list: one kitchen's outstanding lines in working order; the cooks mark them
// prepared and ready, reprint the kitchen ticket and print the order list. Reloads every 30 s.
// Modal; Exit or the close box closes it.
#include "core/ui/TouchUi.h"
#include "kitchen/KitchenListLogic.h"

#include <array>

class QLabel;
class QTableWidget;
class QTimer;

class frmKitchen : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmKitchen(QWidget* parent = nullptr);
    qv::kitchen::KitchenListLogic& Logic() { return logic_; }
    // Reloads the list now (the timer's and Refresh's step).
    void RefreshKitchenList();

protected:
    void Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ShowTimeLabel();
    void ShowRows();
    void SetListColumns();
    void ChooseKitchen();
    void MoveSelection(int step);
    void Prepare();
    void Ready();
    void OnTimer();

    qv::kitchen::KitchenListLogic logic_;
    bool busy_ = false; // an action or a reload runs: the timer waits for the next tick
    QPushButton* cmdKitchen_;
    QPushButton* cmdRefresh_;
    QLabel* lblTime_;
    QTableWidget* fxgList_;
    std::array<QPushButton*, 2> cmdUD_{};
    QPushButton* cmdPrint_;
    QPushButton* cmdOrderDtl_;
    QPushButton* cmdPrepare_;
    QPushButton* cmdReady_;
    QPushButton* cmdExit_;
    QTimer* Timer1_;
};
