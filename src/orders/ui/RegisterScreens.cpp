#include "orders/ui/RegisterScreens.h"

#include "floorplan/FloorPlanHooks.h"
#include "hoststand/ui/frmSelectHoldTime.h"
#include "menu/CashRegisterBinding.h"
#include "menu/MenuHooks.h"
#include "menu/ui/frmShowMessage.h"
#include "orders/DineInCheck.h"
#include "orders/FunctionHooks.h"
#include "orders/OrdersHooks.h"
#include "orders/ui/frmFoodAva.h"
#include "orders/ui/frmListOrderMenu.h"
#include "orders/ui/frmOrderItems.h"
#include "orders/ui/frmOrderProcOption.h"

#include <QApplication>

namespace orders_ui {

qv::orders::OrderScreenResult ShowOrderScreen(const qv::orders::OrderScreenRequest& request)
{
    // A fresh screen for every opening: nothing of an earlier one carries over.
    frmOrderItems form(QApplication::activeWindow());
    form.SetRequest(request);
    form.exec();
    qv::orders::OrderScreenResult result;
    result.noItem = form.NoItem();
    return result;
}

void RegisterScreens(qv::ScreenRegistry& registry)
{
    // The order-menu list in its set-up presentation.
    registry.Register(QStringLiteral("ORDERMENU"), [] {
        frmListOrderMenu list(QApplication::activeWindow());
        list.SetIsMenuSetup(true);
        list.SetIsPrintOnly(false);
        list.exec();
    });
    registry.Register(QStringLiteral("FOODAVA"), [] {
        frmFoodAva form(QApplication::activeWindow());
        form.exec();
    });
    // The floor plan's table options.
    qv::floorplan::hooks().OrderProcOption.Install([](const qv::floorplan::OrderProcOptionRequest& request) {
        frmOrderProcOption options(QApplication::activeWindow());
        qv::floorplan::ITableLayoutScreen* screen = request.screen;
        options.SetTable(
            request.TableId, request.TableStatus, request.IsBlockDate,
            [screen](bool block) { return screen && screen->BlockTable(block); },
            [screen] {
                if (screen) screen->ReQueryRefreshLayout();
            });
        options.exec();
        return qv::floorplan::DialogResult{false};
    });
    qv::orders::hooks().ShowOrderScreen.Install([](const qv::orders::OrderScreenRequest& r) { return ShowOrderScreen(r); });
    menu::hooks().ShowOrderItems.Install([](long menuId, long checkId, long serviceItemId, long mode) {
        qv::orders::OrderScreenRequest r;
        r.menuId = menuId;
        r.checkId = checkId;
        r.serviceItemId = serviceItemId;
        r.mode = mode;
        ShowOrderScreen(r);
    });
    // A dine-in check picked from the open-check list.
    menu::hooks().ShowDineInCheck.Install([](long checkId) { ShowOrderScreen(qv::orders::DineInCheckRequest(checkId)); });
    // The table screen's order action, on the table's check in table-order mode.
    qv::floorplan::hooks().OrderItems.Install([](const qv::floorplan::OrderItemsRequest& request) {
        qv::orders::OrderScreenRequest r;
        r.menuId = request.MenuId;
        r.mode = request.mode;
        r.tableId = request.TableId;
        r.checkId = request.CheckId;
        r.serviceItemId = request.ServiceItemId;
        ShowOrderScreen(r);
        qv::floorplan::DialogResult result;
        result.cancelled = false;
        return result;
    });
    // The hold-time picker and the broadcast message of the function bar.
    auto& functions = qv::orders::functionHooks();
    functions.SelectHoldTime.Install([] {
        frmSelectHoldTime picker(QApplication::activeWindow());
        picker.exec();
        return picker.HoldTime();
    });
    functions.ShowBroadcastMessage.Install(
        [](const QString& caption) { ShowBroadcastMessage(caption, QApplication::activeWindow()); });
    // The register session lives with the register binding below order entry; the menu's
    // forms library cannot see this hook, so order entry installs it on its own.
    qv::orders::hooks().GetCashRegHistId.Install(
        [](long cashRegisterId) { return CommonRoutines::GetCashRegHistId(cashRegisterId); });
}

} // namespace orders_ui
