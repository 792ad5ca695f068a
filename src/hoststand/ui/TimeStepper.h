#pragma once
// The time shown large between its hour and minute buttons, as the hold-time picker and the
// time pad lay it out: the label "lbpUtilTime", the locked time "txtUntilTime", the buttons
// "cmdHour_0"/"cmdMinute_0" (later) and "cmdHour_1"/"cmdMinute_1" (earlier).
#include <array>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace hoststand_ui {

struct TimeStepper {
    QLabel* label = nullptr;
    QLineEdit* time = nullptr;
    std::array<QPushButton*, 2> hour{};
    std::array<QPushButton*, 2> minute{};
};

// The label goes in row `row`, the stepper in the two rows below it, columns 0 to 2. Each
// press runs step with the hours and minutes to add (+1 or -1 and 0).
TimeStepper AddTimeStepper(QWidget* parent, QGridLayout* grid, int row, const std::function<void(int hours, int minutes)>& step);

} // namespace hoststand_ui
