/*
 * Ties menu codes to the functions that open the staff screens and answers the login-group
 * question with a modal chooser. Registering opens nothing: each lambda runs when its code or the
 * question comes up.
 */
#include "staff/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "staff/StaffHooks.h"
#include "staff/ui/frmManageConnections.h"
#include "staff/ui/frmMntEmployee.h"
#include "staff/ui/frmMntLoginGroup.h"
#include "staff/ui/frmMntTimeCard.h"
#include "staff/ui/frmSelectLoginGroup.h"
#include "staff/ui/frmShowClockIn.h"

#include <QApplication>

namespace staff_ui {

namespace {
// Asked at each opening rather than at registration, so a form belongs to the window active at
// that moment; null when there is none.
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("MNTEMP"), [] { ShowMntEmployee(Owner()); });
    registry.Register(QStringLiteral("MNTLOGINGP"), [] { ShowMntLoginGroup(Owner()); });
    registry.Register(QStringLiteral("MGTCONN"), [] { ShowManageConnections(Owner()); });
    registry.Register(QStringLiteral("EDTIMECARD"), [] { ShowMntTimeCard(Owner()); });
    registry.Register(QStringLiteral("CURCLKIN"), [] { ShowCurrentClockIn(); });
    staff::hooks().PickLoginGroup.Install([](const std::vector<std::pair<long, QString>>& groups) -> long {
        frmSelectLoginGroup chooser(Owner());
        chooser.SetGroups(groups);
        chooser.exec();
        return chooser.IdSelected();
    });
}

} // namespace staff_ui
