#include "floorsetup/ui/RegisterScreens.h"

#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "floorplan/FloorPlanHooks.h"
#include "floorsetup/ui/frmAssignFloorPlan.h"
#include "floorsetup/ui/frmMntFloorPlan.h"
#include "floorsetup/ui/frmMntTables.h"
#include "menu/CommonRoutines.h"
#include "menu/PreChecks.h"

#include <QApplication>

namespace floorsetup_ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }

// Plans are linked to meal periods only once both exist and a table stands on a plan.
void OpenAssignFloorPlan()
{
    if (!SysFunction::MealPeriodExist() || !SysFunction::FloorTablesExist()) {
        qv::ui().ShowMsg(bas_common::GetLangText(4517), qv::vbExclamation, QString(), 0);
        return;
    }
    ShowAssignFloorPlan(Owner());
}
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("MNTTABLE"), [] { ShowMntTables(Owner()); });
    registry.Register(QStringLiteral("MNTFLPLAN"), [] {
        if (SysFunction::VenueExist()) ShowMntFloorPlan(Owner());
    });
    registry.Register(QStringLiteral("LNKPERIOD"), [] { OpenAssignFloorPlan(); });
    // The floor plan's question when its venue has no plan in the meal period: the same right
    // as from the menu.
    qv::floorplan::hooks().LinkPeriodFloorPlan.Install([] {
        if (CommonRoutines::MenuAuthOk(QStringLiteral("LNKPERIOD"), true, true)) OpenAssignFloorPlan();
    });
}

} // namespace floorsetup_ui
