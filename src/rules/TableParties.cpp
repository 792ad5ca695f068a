/*
 * Brings a table's stored row back in line after its parties change: one conditional UPDATE clears
 * the status, then SetTableFull recounts the seats on the plan PlanOfTable finds. Both steps read
 * the stored party rows, so the caller's own change must be written first.
 */
#include "rules/TableParties.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/TableStatus.h"

namespace qv::rules {

long PlanOfTable(long tableId, long mealPeriodId)
{
    // A table on several of the period's plans gives the lowest plan id.
    const Value v = bas_common::GetSingleValue(
        QStringLiteral("SELECT ft.FloorPlanId FROM P_FloorTables ft JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = "
                       "ft.FloorPlanId WHERE ft.Table_Id=? AND m.service_item_id=? ORDER BY ft.FloorPlanId LIMIT 1"),
        {tableId, mealPeriodId}, QStringLiteral("TableParties"), QStringLiteral("PlanOfTable"));
    return v.isNothing() ? -1 : static_cast<long>(v.toInt());
}

bool FollowPartiesAt(long tableId, long mealPeriodId, const QString& module, const QString& proc)
{
    // The conditions sit in the UPDATE itself, so a table still in use simply matches no row,
    // which counts as success. ORDERED, REQCHECK and BILLED are left alone here.
    if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Tables SET TableStatus=NULL,&s1 WHERE id=? AND TableStatus IN "
                                             "('ARRIVED','SEATED') AND NOT EXISTS (SELECT 1 FROM P_TableReserved WHERE "
                                             "table_id=? AND ReserveStatus IN ('ARRIVED','SEATED','ORDERED')) "
                                             "AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck rc JOIN P_Check c ON "
                                             "c.id = rc.CheckId WHERE rc.table_id=? AND c.CheckStatus='O')"),
                              {tableId, tableId, tableId}, module, proc)
             .ok())
        return false;
    // With both flags false the parties are counted: at 4 seats, 3 seated covers leave the table
    // not full, 4 make it full.
    return SetTableFull(PlanOfTable(tableId, mealPeriodId), tableId, false, false);
}

} // namespace qv::rules
