/*
 * Installs two handlers, each of which builds the table screen on the stack and runs it modally
 * until it closes.
 */
#include "floorplan/ui/RegisterScreens.h"

#include "floorplan/FloorPlanHooks.h"
#include "floorplan/ui/frmTableLayout.h"
#include "menu/MenuHooks.h"

#include <QApplication>

namespace floorplan_ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry&)
{
    menu::hooks().ShowTableLayout.Install([](const menu::TableLayoutRequest& request) {
        frmTableLayout form(request, Owner());
        form.exec();
    });
    qv::floorplan::hooks().ChooseTables.Install([](const menu::TableLayoutRequest& request) {
        menu::TableLayoutRequest r = request;
        r.AppMode = qv::floorplan::kModeChooser;
        frmTableLayout form(r, Owner());
        form.exec();
        // Read after exec() returns, while the form that holds the logic still exists.
        return form.Logic().Result();
    });
}

} // namespace floorplan_ui
