/*
 * Reads a table's open checks into TableCheck snapshots and sets or withdraws the bill request of
 * one of them. ChangeRequest judges by the snapshot's flag and does not update it, so the list
 * must be read again after a change.
 */
#include "payment/RequestCheckLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "rules/Settlement.h"
#include "rules/TableStatus.h"

namespace qv::payment {

std::vector<TableCheck> ReadTableChecks(long tableId)
{
    std::vector<TableCheck> out;
    // Ordering by id as well keeps checks with the same serial in a fixed order.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DISTINCT id,CheckSerial,NumberOfGuest,RequestCheck FROM qryCheckHdr2 WHERE table_id=? AND "
                       "CheckStatus='O' ORDER BY CheckSerial,id"),
        {tableId}, QStringLiteral("frmRequestCheck"), QStringLiteral("FormLoad"));
    // A query that did not open gives an empty list, the same as a table without open checks.
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) {
        TableCheck c;
        c.id = static_cast<long>(rs["id"].toInt());
        c.checkSerial = rs["CheckSerial"].toString();
        c.guests = rs["NumberOfGuest"].toString();
        c.requested = rs["RequestCheck"].toBool();
        c.requestText = bas_common::GetLangText(c.requested ? 341 : 342);
        out.push_back(c);
    }
    return out;
}

bool ChangeRequest(const TableCheck& check, bool request)
{
    if (check.id < 1) return false;
    if (check.requested == request) {
        ui().ShowMsg(bas_common::GetLangText(request ? 3680 : 3681), vbExclamation, QString(), 0);
        return false;
    }
    if (!rules::RequestCheckProc(check.id, request)) return false;
    ui().ShowMsg(bas_common::GetLangText(request ? 3837 : 3838).replace(QStringLiteral("&s"), check.checkSerial), vbInformation,
                 QString(), 0);
    return true;
}

// Without a table there is nothing to synchronise, which counts as success.
bool CloseRequest(long tableId) { return tableId < 1 || rules::SyncTableStatus(tableId); }

} // namespace qv::payment
