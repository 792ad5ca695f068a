/*
 * Lists open checks and hands the ticked ones to another server. List's rows carry the server they
 * were read with, and Transfer uses that as its guard: a check moves only if it is still open
 * under that same server. TransferTicked is the button path, asking for a server through the
 * picker hook before calling Transfer. No state is kept between calls, so the caller must pass
 * back rows as List returned them.
 */
#include "checkops/TransferCheckLogic.h"

#include "checkops/CheckOps.h"
#include "checkops/CheckOpsHooks.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::checkops {

namespace {
const QString kModule = QStringLiteral("frmTransferCheck");
}

std::vector<TransferRow> TransferCheckLogic::List(bool allServers)
{
    std::vector<TransferRow> rows;
    // The inner join drops a check that has no row in qryCheckAmountDue, while the left join keeps
    // one whose server has no employee record.
    QString sql = QStringLiteral("SELECT k.id, k.CheckSerial, k.CheckCreationTime, k.ServerId, "
                                 "d.AmountDue AS TotalPrice, e.EmployeeName FROM P_Check k "
                                 "JOIN qryCheckAmountDue d ON d.CheckId=k.id "
                                 "LEFT JOIN P_Employee e ON e.EmployeeId=k.ServerId WHERE k.CheckStatus='O'");
    Params p;
    if (!allServers) {
        sql += QStringLiteral(" AND k.ServerId=?");
        p.push_back(g().gLoginEmployeeId);
    }
    // Serials are text, so without the cast "10" would sort before "9".
    sql += QStringLiteral(" ORDER BY CAST(k.CheckSerial AS INTEGER), k.CheckCreationTime");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("RefreshList"));
    for (; !rs.eof(); rs.MoveNext()) {
        TransferRow r;
        r.id = static_cast<long>(rs["id"].toInt());
        r.serial = rs["CheckSerial"].toString();
        // As every screen shows a time: 上午/下午 on the Chinese screens, not "am"/"pm".
        r.created = ShowDateTime(rs["CheckCreationTime"].toDateTime());
        r.totalText = FormatAmount(rs["TotalPrice"].toCurrency());
        r.employee = rs["EmployeeName"].toString();
        r.serverId = static_cast<long>(rs["ServerId"].toInt());
        rows.push_back(r);
    }
    return rows;
}

// The result goes to the picker as the id to leave out; 0 stands for leaving nobody out.
long TransferCheckLogic::ExcludedServer() { return g().gIsSuperUser ? 0 : g().gLoginEmployeeId; }

long TransferCheckLogic::Transfer(const std::vector<TransferRow>& ticked, long newServerId)
{
    if (ticked.empty()) {
        Say(3536);
        return 3536;
    }
    long refusal = 0;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdTransfer_Click"), [&]() -> bool {
        for (const TransferRow& r : ticked) {
            // The check as listed: still open, still with the server shown.
            const auto res = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Check SET ServerId=?,&s1 WHERE id=? AND "
                                                                 "CheckStatus='O' AND COALESCE(ServerId,0)=?"),
                                                  {newServerId, r.id, r.serverId}, kModule, QStringLiteral("cmdTransfer_Click"));
            if (!res.ok()) return false;
            // No matching row means the check was closed or given away since the listing.
            // Returning false abandons the whole batch: with three ticked and the second paid
            // elsewhere, the first is not moved either.
            if (res.rows != 1) {
                refusal = kTextChangedElsewhere;
                return false;
            }
        }
        return true;
    });
    if (!ok) {
        // Still 0 here means no guard refused, so the save itself failed.
        if (refusal == 0) refusal = kTextNotSaved;
        Say(refusal);
        return refusal;
    }
    ui().ShowMsg(bas_common::GetLangText(3535), vbInformation, QString(), 0);
    return 0;
}

bool TransferCheckLogic::TransferTicked(const std::vector<TransferRow>& ticked)
{
    // Tested here as well as in Transfer so that the picker does not open for nothing.
    if (ticked.empty()) {
        Say(3536);
        return false;
    }
    const long server = hooks().PickServer(ExcludedServer());
    // Leaving the picker without a choice gives 0 and ends quietly, with no message.
    if (server == 0) return false;
    return Transfer(ticked, server) == 0;
}

} // namespace qv::checkops
