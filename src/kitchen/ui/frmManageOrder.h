#pragma once
// Order tracking of one table: every line of its open checks with the kitchen's progress, and
// the actions a waiter takes on a line, each sent to the kitchen by the print pass, which then
// closes the screen. Protocol: SetTableId; exec(). Exit refuses while a change waits.
#include "core/ui/TouchUi.h"
#include "kitchen/ManageOrderLogic.h"

#include <QStringList>

#include <array>

class QLabel;
class QTableWidget;

class frmManageOrder : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmManageOrder(QWidget* parent = nullptr);
    void SetTableId(long tableId) { logic_.SetTableId(tableId); }
    qv::kitchen::ManageOrderLogic& Logic() { return logic_; }

protected:
    void Load() override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshList();
    void ShowSelectedLine();
    void SetFunctionButtons();
    void FunctionClick(int index);
    void Nav(int step);
    void SendPrint();
    void FitColumns();

    qv::kitchen::ManageOrderLogic logic_;
    bool busy_ = false;
    QStringList headings_; // one line each, as the language text gives them
    QTableWidget* fxgList_;
    std::array<QPushButton*, qv::kitchen::kFunctionCount> cmdFunction_{};
    std::array<QPushButton*, 2> cmdNav_{};
    QPushButton* cmdSendPrint_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdClose_;
    QLabel* lbpKitchenStatus_;
    QLabel* lblKitchenStatus_;
    std::array<QLabel*, 3> shpStatusLegend_{};
};

namespace kitchen_ui {
// Opens order tracking for the table modally.
void ShowManageOrder(long tableId, QWidget* parent = nullptr);
} // namespace kitchen_ui
