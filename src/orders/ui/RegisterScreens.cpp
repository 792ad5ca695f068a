#include "orders/ui/RegisterScreens.h"

#include "menu/MenuHooks.h"
#include "orders/OrdersHooks.h"
#include "orders/ui/frmOrderItems.h"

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

void RegisterScreens(qv::ScreenRegistry&)
{
    qv::orders::hooks().ShowOrderScreen.Install([](const qv::orders::OrderScreenRequest& r) { return ShowOrderScreen(r); });
    menu::hooks().ShowOrderItems.Install([](long menuId, long checkId, long serviceItemId, long mode) {
        qv::orders::OrderScreenRequest r;
        r.menuId = menuId;
        r.checkId = checkId;
        r.serviceItemId = serviceItemId;
        r.mode = mode;
        ShowOrderScreen(r);
    });
}

} // namespace orders_ui
