#pragma once
// The floor plans by meal period: choose a meal period, then assign or withdraw a plan (Set
// follows the row's mark), or open the plan in the layout editor for that meal period.
#include "core/ui/TouchUi.h"
#include "floorsetup/AssignFloorPlanLogic.h"
#include "floorsetup/ui/frmSetupLayout.h"

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class frmAssignFloorPlan : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmAssignFloorPlan(QWidget* parent = nullptr);
    qv::floorsetup::AssignFloorPlanLogic& Logic() { return logic_; }
    std::function<void(const LayoutRequest&)> openEditor;

protected:
    void Load() override;

private:
    void MealPeriodChosen();
    void ShowMarks();
    void PlanRowChosen();
    void Set();
    void ModifyLayout();

    qv::floorsetup::AssignFloorPlanLogic logic_;
    QTableWidget* fxgMealPeriod_;
    QTableWidget* fxgFloorPlan_;
    QLabel* lblMealPeriod_;
    QPushButton* cmdSet_;
};

// Menu code LNKPERIOD, and the floor plan's link question.
void ShowAssignFloorPlan(QWidget* parent = nullptr);
