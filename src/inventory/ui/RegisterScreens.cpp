#include "inventory/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "inventory/ui/frmFoodItemRecipes.h"
#include "inventory/ui/frmInvReceive.h"
#include "inventory/ui/frmMntInventoryItem.h"
#include "inventory/ui/frmMntPO.h"

#include <QApplication>

namespace inventory_ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("INVENTITEM"), [] { ShowMntInventoryItem(Owner()); });
    registry.Register(QStringLiteral("PURORDER"), [] { ShowMntPO(Owner()); });
    registry.Register(QStringLiteral("INVRECEIVE"), [] { ShowInvReceive(Owner()); });
    registry.Register(QStringLiteral("FOODINVEN"), [] { ShowFoodItemRecipes(Owner()); });
}

} // namespace inventory_ui
