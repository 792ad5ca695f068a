#include "checkops/CheckOps.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Formulas.h"
#include "rules/TableStatus.h"
#include "rules/Totals.h"

#include <set>

namespace qv::checkops {

namespace {
const QString kModule = QStringLiteral("CheckOps");
}

QString StatusText(const QString& status)
{
    if (status.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0) return bas_common::GetLangText(3342);
    if (status.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) return bas_common::GetLangText(3343);
    if (status.compare(QLatin1String("V"), Qt::CaseInsensitive) == 0) return bas_common::GetLangText(3341);
    return status;
}

QString StoredStatus(long checkId)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT CheckStatus FROM P_Check WHERE id=?"), {checkId}, kModule,
                                      QStringLiteral("StoredStatus"))
        .toString()
        .toUpper();
}

bool HasPayments(long checkId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Payment WHERE CheckID=?"), {checkId}, kModule,
                                QStringLiteral("HasPayments"));
}

bool IsCheckEmpty(long checkId)
{
    // A line without a price is still the guest's order (a free item, a set's content, an
    // instruction): only the formula extras, which a check gets by itself, leave it empty.
    return !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE CheckId=? AND COALESCE(ItemType,'')<>'X' AND "
                                                "COALESCE(OrderItemStatus,'')<>'V' LIMIT 1"),
                                 {checkId}, kModule, QStringLiteral("IsCheckEmpty"));
}

std::vector<long> TablesOf(long checkId)
{
    std::vector<long> tables;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DISTINCT table_id FROM P_ResTableCheck WHERE CheckId=? AND table_id IS NOT NULL"), {checkId},
        kModule, QStringLiteral("TablesOf"));
    for (; !rs.eof(); rs.MoveNext()) tables.push_back(static_cast<long>(rs[0].toInt()));
    return tables;
}

bool DeleteEmptyCheck(long checkId)
{
    if (HasPayments(checkId) || StoredStatus(checkId) != QLatin1String("O")) return false;
    const std::vector<long> tables = TablesOf(checkId);
    const QString created = bas_common::GetSingleValue(QStringLiteral("SELECT CheckCreationTime FROM P_Check WHERE id=?"),
                                                       {checkId}, kModule, QStringLiteral("DeleteEmptyCheck"))
                                .toString();
    if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("CheckId=?"), {checkId}) != 0) return false;
    if (modDBRtn::DeleteRecord(QStringLiteral("P_ResTableCheck"), QStringLiteral("CheckId=?"), {checkId}) != 0) return false;
    if (modDBRtn::DeleteRecord(QStringLiteral("P_Check"), QStringLiteral("id=?"), {checkId}) != 0) return false;
    // Emptied by a move, the check was never paid: its table is free unless its seating paid another.
    for (long t : tables)
        if (!rules::SyncTableStatusAfterDelete(t, created)) return false;
    return true;
}

bool DropDuplicateCharges(long checkId, const QString& proc)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral(
            "SELECT d.id, UPPER(d.ItemType), f.DtlItemFormula FROM P_CheckDtls d JOIN P_CheckDtlFormula f ON "
            "f.CheckDtlId=d.id WHERE d.CheckId=? AND d.ItemType IN ('S','Z') AND d.OrderItemStatus<>'V' ORDER BY d.id"),
        {checkId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    std::set<QString> seen;
    for (; !rs.eof(); rs.MoveNext()) {
        // A formula without a tag is an amount keyed for the check the line was charged on, not
        // a rate of the total: merged, the 1 off of each of two checks combined came off once.
        if (!rs[2].toString().contains(u'<')) continue;
        const QString key = rs[1].toString() + u'\n' + rs[2].toString().simplified();
        if (seen.insert(key).second) continue;
        const long id = static_cast<long>(rs[0].toInt());
        if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtlFormula"), QStringLiteral("CheckDtlId=?"), {id}) != 0 ||
            modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("id=?"), {id}) != 0)
            return false;
    }
    return true;
}

bool RefreshTotals(long mealPeriodId, long checkId)
{
    return rules::WriteCheckTotals(checkId, mealPeriodId);
}

void Say(long textId)
{
    if (textId != 0) ui().ShowMsg(bas_common::GetLangText(textId), vbExclamation, QString(), 0);
}

} // namespace qv::checkops
