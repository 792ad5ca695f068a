#include "inventory/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "inventory/InventoryHooks.h"
#include "inventory/ui/frmFoodItemRecipes.h"
#include "inventory/ui/frmInvReceive.h"
#include "inventory/ui/frmMntInventoryItem.h"
#include "inventory/ui/frmMntPO.h"
#include "menu/SysFunction.h"

#include <QApplication>

namespace inventory_ui {

namespace {
// The report number of the purchase-order print-out.
constexpr long kPurchaseOrderReport = 39;

QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("INVENTITEM"), [] { ShowMntInventoryItem(Owner()); });
    registry.Register(QStringLiteral("PURORDER"), [] { ShowMntPO(Owner()); });
    registry.Register(QStringLiteral("INVRECEIVE"), [] { ShowInvReceive(Owner()); });
    registry.Register(QStringLiteral("FOODINVEN"), [] { ShowFoodItemRecipes(Owner()); });
    // An order prints as the purchase-order report of that one order, previewed first; the
    // report library checks the login's right to it.
    inventory::hooks().PrintPurchaseOrder.Install([](long poId) {
        SysFunction::RunReport(kPurchaseOrderReport, {QStringLiteral("P_PO.id = ?")}, {static_cast<long long>(poId)});
    });
}

} // namespace inventory_ui
