/*
 * Builds the request that opens the order screen on a check, reading its meal period first because
 * the menu lookup depends on it.
 */
#include "orders/DineInCheck.h"

#include "core/bas_common.h"
#include "rules/OrderMenus.h"

namespace qv::orders {

OrderScreenRequest DineInCheckRequest(long checkId)
{
    OrderScreenRequest r;
    r.mode = kModeTable;
    r.checkId = checkId;
    r.tableId = 0;
    const Value period = bas_common::GetSingleValue(QStringLiteral("SELECT service_item_id FROM P_Check WHERE id=?"), {checkId},
                                                    QStringLiteral("DineInCheck"), QStringLiteral("DineInCheckRequest"));
    r.serviceItemId = period.isNothing() ? 0 : static_cast<long>(period.toInt());
    QString menus;
    long menuId = r.serviceItemId > 0 ? rules::GetMenuId(r.serviceItemId, menus) : -1;
    // Reached with -1 when the check has no period, or when its period yields no menu.
    if (menuId < 1) menuId = rules::GetMenuId(-1, menus);
    r.menuId = menuId < 1 ? 0 : menuId;
    return r;
}

} // namespace qv::orders
