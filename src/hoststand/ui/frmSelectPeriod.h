#pragma once
// The meal-period picker: one large button per active meal period, optionally All first (key
// 0), sixteen to a page. Protocol: set AllButton where wanted, exec(), read CancelForm() and,
// when it is false, MealPeriodIdSelected() and MealPeriodNameSelected(). Exit and the close
// box cancel; the results then keep what they held. Callers: the host stand's period button,
// the manual meal-period close, the table information and the waiting list.
#include "core/ui/TouchUi.h"
#include "hoststand/SelectPeriodLogic.h"

#include <array>

class QLabel;
class QPushButton;

class frmSelectPeriod : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectPeriod(QWidget* parent = nullptr);
    void SetAllButton(bool on) { allButton_ = on; }
    long MealPeriodIdSelected() const { return idSelected_; }
    QString MealPeriodNameSelected() const { return nameSelected_; }

protected:
    void Load() override;

private:
    void ShowPage();

    bool allButton_ = false;
    long idSelected_ = 0;
    QString nameSelected_;
    qv::hoststand::SelectPeriodLogic logic_;
    QLabel* lbpPrompt_;
    std::array<QPushButton*, qv::hoststand::SelectPeriodLogic::kSlots> cmdMealPeriod_{};
    QPushButton* cmdPrevPage_;
    QPushButton* cmdNextPage_;
    QPushButton* cmdExit_;
};
