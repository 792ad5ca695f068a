/*
 * Connects three entry points to their dialogs: the kitchen screen, order tracking for a table,
 * and the hold time question. Each callback builds its form on the stack, blocks in exec and reads
 * any answer before the form is destroyed.
 */
#include "kitchen/ui/RegisterScreens.h"

#include "core/AppState.h"
#include "floorplan/FloorPlanHooks.h"
#include "hoststand/ui/frmSelectHoldTime.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/ui/frmKitchen.h"
#include "kitchen/ui/frmKitchenDS.h"
#include "kitchen/ui/frmManageOrder.h"

#include <QApplication>

namespace kitchen_ui {

namespace {
// Called inside the callbacks, so the parent is the window active at opening, or null when none
// is.
QWidget* Owner() { return QApplication::activeWindow(); }
constexpr long kQuickService = 1;
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("KITCHEN"), [] {
        // Tested at each opening, not once at registration.
        if (qv::g().gSystemType == kQuickService) {
            frmKitchenDS form(Owner());
            form.exec();
        } else {
            frmKitchen form(Owner());
            form.exec();
        }
    });
    qv::floorplan::hooks().ManageOrder.Install([](long tableId) {
        frmManageOrder form(Owner());
        form.SetTableId(tableId);
        form.exec();
        qv::floorplan::DialogResult r;
        r.cancelled = form.CancelForm();
        return r;
    });
    qv::kitchen::hooks().AskHoldTime.Install([] {
        frmSelectHoldTime form(Owner());
        form.exec();
        return form.HoldTime();
    });
}

} // namespace kitchen_ui
