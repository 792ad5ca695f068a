#include "staff/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "staff/StaffHooks.h"
#include "staff/ui/frmSelectLoginGroup.h"

#include <QApplication>

namespace staff_ui {

void RegisterScreens(qv::ScreenRegistry& /*registry: no staff screen yet*/)
{
    staff::hooks().PickLoginGroup.Install([](const std::vector<std::pair<long, QString>>& groups) -> long {
        frmSelectLoginGroup chooser(QApplication::activeWindow());
        chooser.SetGroups(groups);
        chooser.exec();
        return chooser.IdSelected();
    });
}

} // namespace staff_ui
