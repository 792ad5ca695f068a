/*
 * Ties screen codes to the functions that open the menu-item screens, and installs the food item
 * screen as a hook for order entry. The callbacks run later, when a screen is asked for.
 */
#include "menuitems/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "menuitems/ui/frmListFoodItems.h"
#include "menuitems/ui/frmListService.h"
#include "menuitems/ui/frmMntFoodItem.h"
#include "menuitems/ui/frmMntModGroup.h"
#include "menuitems/ui/frmMntModifier.h"
#include "orders/DesignHooks.h"

#include <QApplication>

namespace menuitems_ui {

namespace {
// Called inside each callback, so the parent is the window active at opening time; it is null when
// the application has none.
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("MNTFOODITM"), [] { ShowListFoodItems(Owner()); });
    registry.Register(QStringLiteral("PERIOD"), [] { ShowListService(Owner()); });
    registry.Register(QStringLiteral("MNTMODIF"), [] { ShowMntModifier(Owner()); });
    registry.Register(QStringLiteral("MNTMODGRP"), [] { ShowMntModGroup(Owner()); });
    qv::orders::designHooks().MntFoodItem.Install([](long mode, long id) { ShowMntFoodItem(mode, id, Owner()); });
}

} // namespace menuitems_ui
