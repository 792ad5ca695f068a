#pragma once
// The floor plans of a venue: choose a venue, then New or Modify a plan in the layout editor,
// or Delete it with what belongs to it.
#include "core/ui/TouchUi.h"
#include "floorsetup/MntFloorPlanLogic.h"
#include "floorsetup/ui/frmSetupLayout.h"

#include <functional>

class QLabel;
class QTableWidget;

class frmMntFloorPlan : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntFloorPlan(QWidget* parent = nullptr);
    qv::floorsetup::MntFloorPlanLogic& Logic() { return logic_; }
    // Opens the layout editor modally (tests replace it).
    std::function<void(const LayoutRequest&)> openEditor;

protected:
    void Load() override;

private:
    void VenueChosen();
    void FillPlans();
    int PlanRow() const;
    void Edit(bool isNew);
    void Delete();

    qv::floorsetup::MntFloorPlanLogic logic_;
    QTableWidget* fxgVenue_;
    QTableWidget* fxgFloorPlan_;
    QLabel* lblVenue_;
};

// Menu code MNTFLPLAN.
void ShowMntFloorPlan(QWidget* parent = nullptr);
