/*
 * Builds and runs the updates that move check lines between their printing states and close a
 * finished quick-service order. The SQL text and its parameter list grow side by side, and the
 * placeholders are bound by position, so a piece of text and its values must be added in the same
 * order. The save result goes back to the caller, who has to look at it.
 */
#include "rules/KitchenProgress.h"

#include "core/bas_common.h"
#include "core/modSQLConv.h"
#include "rules/OrderTickets.h"

namespace qv::rules {

QString StatusNoteTypesSql() { return QStringLiteral("('H','R','P','S','V','M')"); }

QString LineWithDependantsWhere() { return QStringLiteral("(id=? OR ParentId=? OR SubParentId=?)"); }

Params LineWithDependantsParams(long lineId) { return {lineId, lineId, lineId}; }

modDBRtn::SaveResult MarkChanged(const ChangeMark& mark, const QString& moduleName, const QString& procName)
{
    QString sql = QStringLiteral("UPDATE P_CheckDtls SET StatusChanged=") + modSQLConv::SQLTrue() + QStringLiteral(",Printed=") +
                  modSQLConv::SQLFalse() + QStringLiteral(",RequestAction=?");
    Params p{static_cast<int>(mark.action)};
    if (!mark.extraSets.trimmed().isEmpty()) sql += u',' + mark.extraSets;
    // The caller's values go between the action and the row condition, because extraSets stands
    // between those two in the text.
    p.insert(p.end(), mark.extraParams.begin(), mark.extraParams.end());
    sql += QStringLiteral(",&s1 WHERE ");
    if (mark.scope == ChangeMark::Scope::WholeCheck) {
        sql += QStringLiteral("CheckId=? AND ItemType<>'X'");
        p.emplace_back(mark.id);
    } else {
        sql += LineWithDependantsWhere();
        const Params rows = LineWithDependantsParams(mark.id);
        p.insert(p.end(), rows.begin(), rows.end());
    }
    if (!mark.includeVoid) sql += QStringLiteral(" AND OrderItemStatus<>'V'");
    if (mark.onlyUnchanged) sql += QStringLiteral(" AND StatusChanged=0");
    return modDBRtn::SaveRecord(sql, p, moduleName, procName);
}

modDBRtn::SaveResult MarkLinesPrinted(long checkId, const std::vector<long>& itemLines, bool skipVoid, const QString& moduleName,
                                      const QString& procName)
{
    modDBRtn::SaveResult none;
    none.status = 0;
    // With no lines drawn no statement is run, and the result carries status 0.
    if (itemLines.empty()) return none;
    QStringList marks;
    Params ids;
    for (long id : itemLines) {
        marks << QStringLiteral("?");
        ids.emplace_back(id);
    }
    const QString in = u'(' + marks.join(u',') + u')';
    // The sets of the lines drawn, then the modifiers under a line or under one of those sets.
    const QString sets = QStringLiteral("(SELECT ParentId FROM P_CheckDtls WHERE ParentId IS NOT NULL AND id IN ") + in + u')';
    QString sql = QStringLiteral("UPDATE P_CheckDtls SET Printed=") + modSQLConv::SQLTrue() +
                  QStringLiteral(",&s1 WHERE CheckId=? AND Printed=0 AND (id IN ") + in +
                  QStringLiteral(" OR (ItemType='C' AND id IN ") + sets + QStringLiteral(") OR (ItemType='P' AND (ParentId IN ") +
                  in + QStringLiteral(" OR SubParentId IN ") + in + QStringLiteral(" OR ParentId IN ") + sets +
                  QStringLiteral(" OR SubParentId IN ") + sets + QStringLiteral(")))");
    // The OR group above is closed in its own parentheses, so this condition covers the sets and
    // modifiers as well as the item lines.
    if (skipVoid) sql += QStringLiteral(" AND OrderItemStatus<>'V'");
    Params p{checkId};
    for (int i = 0; i < 6; ++i) p.insert(p.end(), ids.begin(), ids.end()); // the six lists above
    return modDBRtn::SaveRecord(sql, p, moduleName, procName);
}

modDBRtn::SaveResult MarkOrderProcessed(long checkId, const QString& moduleName, const QString& procName)
{
    // A line with 1 of 2 ready keeps the order on the display. An order already at R matches no
    // row, so a repeated call writes nothing, and COALESCE lets a Null status count as not yet
    // processed.
    const QString sql = QStringLiteral(
        "UPDATE P_Check SET OrderProcStatus='R',&s1 WHERE id=? AND CheckType='S' AND COALESCE(OrderProcStatus,'')<>'R'"
        " AND NOT EXISTS (SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F')"
        " AND OrderItemStatus NOT IN ('V','S') AND TotalReadyQuantity<Quantity)");
    return modDBRtn::SaveRecord(sql, {checkId, checkId}, moduleName, procName);
}

} // namespace qv::rules
