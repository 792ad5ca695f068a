#pragma once
// The frame the two plan screens share: a title, a list grid on the left (venues or meal
// periods), and on the right a group with the chosen entry's name, the plan grid and a row of
// buttons ending with Exit.
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
namespace qvui {
class TouchDialog;
}

namespace floorsetup_ui {

struct PlanScreen {
    QTableWidget* chooser;
    QLabel* chosen;
    QTableWidget* plans;
    QHBoxLayout* buttons; // the screen's buttons go here, before the stretch and Exit
    QPushButton* exit;
};

PlanScreen BuildPlanScreen(qvui::TouchDialog* form, long title, const QString& chooserName, const QString& chosenName);

} // namespace floorsetup_ui
