#include "tables/TableMoves.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/TableStatus.h"

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("TableMoves");
}

bool CheckOpenOnTable(long checkId, long tableId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check c JOIN P_ResTableCheck r ON r.CheckId = c.id "
                                               "WHERE c.id=? AND c.CheckStatus='O' AND r.table_id=?"),
                                {checkId, tableId}, kModule, QStringLiteral("CheckOpenOnTable"));
}

MoveResult MoveListedCheck(long checkId, long fromTableId, long toTableId)
{
    if (!CheckOpenOnTable(checkId, fromTableId)) return MoveResult::Changed;
    return rules::MoveCheckProc(checkId, toTableId, fromTableId) ? MoveResult::Moved : MoveResult::Failed;
}

bool FreeTableWithoutOpenCheck(long tableId, long movedCheckId)
{
    // Only the states the checks gave the table are undone; the status recomputation of the
    // move has just turned an emptied table into BILLED. A check paid there since the moved
    // check was opened is the same party's: its guests may still sit there, so the table stays
    // billed, as the delete of an emptied check leaves it.
    QString sql = QStringLiteral(
        "UPDATE P_Tables SET TableStatus=NULL,&s1 WHERE id=? AND TableStatus IN ('ORDERED','REQCHECK','BILLED') AND "
        "NOT EXISTS (SELECT 1 FROM P_ResTableCheck r JOIN P_Check c ON c.id = r.CheckId WHERE r.table_id = P_Tables.id "
        "AND (c.CheckStatus='O' OR (c.CheckStatus='C' AND c.CloseCheckTime >= (SELECT CheckCreationTime FROM P_Check "
        "WHERE id=?))))");
    return modDBRtn::SaveRecord(sql, {tableId, movedCheckId}, kModule, QStringLiteral("FreeTableWithoutOpenCheck")).ok();
}

} // namespace qv::tables
