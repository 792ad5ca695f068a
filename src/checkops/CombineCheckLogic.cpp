/*
 * Lists the open dine-in checks of a meal period and merges the chosen ones into one new check.
 * The pickers give the period and venue that filter the list, and the chosen ids come back with
 * the same period. Since the list may be out of date by then, the merge tests each check again in
 * the transaction that creates the new check, moves links and lines over, deletes the old checks
 * and prices the result. A step that fails ends the transaction with false, and the user is told
 * why.
 */
#include "checkops/CombineCheckLogic.h"

#include "checkops/CheckOps.h"
#include "core/NaturalOrder.h"
#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Checks.h"
#include "rules/Formulas.h"
#include "rules/RulesHooks.h"
#include "rules/Totals.h"

#include <algorithm>
#include <set>

namespace qv::checkops {

namespace {
const QString kModule = QStringLiteral("frmCombineCheck");

// Columns are read by position: the query must select the id first and the text second.
std::vector<std::pair<long, QString>> Pairs(const QString& sql)
{
    std::vector<std::pair<long, QString>> out;
    Recordset rs = bas_common::OpenRecordset(sql, {}, kModule, QStringLiteral("Form_Load"));
    for (; !rs.eof(); rs.MoveNext()) out.emplace_back(static_cast<long>(rs[0].toInt()), rs[1].toString());
    return out;
}
} // namespace

std::vector<std::pair<long, QString>> CombineCheckLogic::Venues()
{
    return Pairs(QStringLiteral("SELECT id, VenueName FROM P_Venue WHERE rec_status='A' ORDER BY VenueName"));
}

std::vector<std::pair<long, QString>> CombineCheckLogic::MealPeriods()
{
    return Pairs(QStringLiteral("SELECT Service_Item_Id, MealPeriodDesc FROM qryServiceDtls WHERE rec_status='A' AND "
                                "Service_Item_Id IS NOT NULL ORDER BY MealPeriodDesc"));
}

// Returns an index into the list, not a period id: with ids 4, 7, 9 and 7 running it gives 1. It
// is 0 when the running period is not listed, and also for an empty list, so test for that before
// indexing.
int CombineCheckLogic::OpeningPeriod(const std::vector<std::pair<long, QString>>& periods)
{
    // The checks a manager combines are those of the tables seated now: a list opening on the
    // first period by name (Breakfast at dinner time) showed none of them.
    const long running = g().gCurrentPeriodId;
    for (size_t i = 0; i < periods.size(); ++i)
        if (periods[i].first == running) return static_cast<int>(i);
    return 0;
}

// Checks with payments are listed too; Combine is what refuses them. A venue id of 0 or less lists
// all venues.
std::vector<CombineRow> CombineCheckLogic::Available(long mealPeriodId, long venueId)
{
    std::vector<CombineRow> rows;
    QString sql = QStringLiteral("SELECT h.ID, h.CheckSerial, h.TableName, d.AmountDue AS TotalPrice "
                                 "FROM qryCheckHdr h JOIN qryCheckAmountDue d ON d.CheckId=h.ID WHERE h.CheckStatus='O' AND "
                                 "h.CheckType='D' AND h.isCombinedCheck=0 AND h.service_item_id=?");
    // Values bind by position, so the venue must follow the meal period as its condition does in
    // the SQL.
    Params p{mealPeriodId};
    if (venueId > 0) {
        sql += QStringLiteral(" AND h.VenueId=?");
        p.push_back(venueId);
    }
    // Within a table the serial sorts as a number, 9 before 10.
    sql += QStringLiteral(" ORDER BY ") + SQLNaturalOrder(QStringLiteral("h.TableName")) +
           QStringLiteral(", CAST(h.CheckSerial AS INTEGER)");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("RefreshAvaGrid"));
    for (; !rs.eof(); rs.MoveNext()) {
        CombineRow r;
        r.id = static_cast<long>(rs["ID"].toInt());
        r.serial = rs["CheckSerial"].toString();
        r.tableName = rs["TableName"].toString();
        r.total = rs["TotalPrice"].toCurrency();
        r.totalText = FormatAmount(r.total);
        rows.push_back(r);
    }
    return rows;
}

CombineCheckLogic::Result CombineCheckLogic::Combine(const std::vector<long>& selected, long mealPeriodId, long& newCheckId)
{
    newCheckId = 0;
    // Zeros and repeats go first, so no check's guests count twice: 5, 0, 5, 8 becomes 5, 8, while
    // 5, 5 leaves one check and is too few.
    std::vector<long> ids;
    for (long id : selected)
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (ids.empty()) return Result::Nothing;
    if (ids.size() < 2) {
        Say(3966);
        return Result::TooFew;
    }
    // Set before a step returns false for a reason the user can be told; left at 0, the failure is
    // reported as not saved.
    long refusal = 0;
    long created = 0;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("CombineCheck"), [&]() -> bool {
        // Each check as it is now: still open, dine-in, uncombined, of the meal period, and
        // without payments, which would otherwise lose their check.
        double guests = 0;
        std::set<long> tables;
        std::vector<std::pair<Value, long>> links;
        for (long id : ids) {
            Recordset rs = bas_common::OpenRecordset(
                QStringLiteral("SELECT NumberOfGuest FROM P_Check WHERE id=? "
                               "AND CheckStatus='O' AND CheckType='D' AND isCombinedCheck=0 AND service_item_id=?"),
                {id, mealPeriodId}, kModule, QStringLiteral("CombineCheck"));
            if (rs.eof()) {
                // The row was not found under all the conditions: no stored status means the check
                // is gone, otherwise it exists but no longer qualifies.
                refusal = StoredStatus(id).isEmpty() ? kTextCheckGone : kTextChangedElsewhere;
                return false;
            }
            if (HasPayments(id)) {
                refusal = kTextHasPayments;
                return false;
            }
            guests += rs["NumberOfGuest"].toDouble();
            Recordset lk = bas_common::OpenRecordset(
                QStringLiteral("SELECT booking_id, table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id"), {id}, kModule,
                QStringLiteral("CombineCheck"));
            for (; !lk.eof(); lk.MoveNext()) {
                const Value booking = lk["booking_id"];
                const long table = static_cast<long>(lk["table_id"].toInt());
                if (booking.isNothing() && table == 0) continue; // an empty link says nothing
                // Two checks on table 4 without a booking give one link; booking 7 on table 4 is a
                // second one, as a null booking matches only another null.
                const bool seen = std::any_of(links.begin(), links.end(), [&](const auto& l) {
                    return l.second == table && l.first.isNothing() == booking.isNothing() &&
                           (booking.isNothing() || l.first.toInt() == booking.toInt());
                });
                if (!seen) links.emplace_back(booking, table);
                if (table != 0) tables.insert(table);
            }
        }
        rules::CheckRecord rec;
        rec.MealPeriodId = mealPeriodId;
        rec.Guests = static_cast<float>(guests);
        // The new check goes to the employee logged in, whoever served the old ones.
        rec.ServerId = g().gLoginEmployeeId;
        rec.CheckType = QStringLiteral("D");
        // Keeps the result out of later combines, which take only checks with this flag at 0.
        rec.IsCombinedCheck = true;
        if (!rules::CreateNewDineInCheck(rec, created) || created == 0) {
            refusal = 3976;
            return false;
        }
        // The new check's own empty link gives way to the links of the checks combined.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_ResTableCheck"),
                                   QStringLiteral("CheckId=? AND booking_id IS NULL AND table_id IS NULL"), {created}) != 0)
            return false;
        for (const auto& [booking, table] : links) {
            const long key = modDBRtn::GetPk(QStringLiteral("P_ResTableCheck"));
            if (key == 0) return false;
            // Table 0 stood for null while the links were compared and is written back as null.
            if (!modDBRtn::SaveRecord(
                     QStringLiteral("INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId,&s1) "
                                    "VALUES (?,?,?,?,&s2)"),
                     {key, booking.isNothing() ? Value::null() : booking, table == 0 ? Value::null() : Value(table), created},
                     kModule, QStringLiteral("CombineCheck"))
                     .ok())
                return false;
        }
        // The old extras (type X) go before the move, or they would join those the new check has
        // of its own. Voided lines move along with the rest. The check row is deleted last, once
        // its lines and links are off it.
        for (long id : ids) {
            if (modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), QStringLiteral("ItemType='X' AND CheckId=?"), {id}) != 0)
                return false;
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET CheckId=?,&s1 WHERE CheckId=?"), {created, id},
                                      kModule, QStringLiteral("CombineCheck"))
                     .ok())
                return false;
            if (modDBRtn::DeleteRecord(QStringLiteral("P_ResTableCheck"), QStringLiteral("CheckId=?"), {id}) != 0) return false;
            if (modDBRtn::DeleteRecord(QStringLiteral("P_Check"), QStringLiteral("id=?"), {id}) != 0) return false;
        }
        // The extras the new check got at its creation priced a check without lines: priced
        // again now that the lines are there.
        if (!DropDuplicateCharges(created, QStringLiteral("CombineCheck")) || !rules::SetExtraPrice(mealPeriodId, created) ||
            !rules::WriteCheckTotals(created, mealPeriodId))
            return false;
        // Runs after the links have changed hands, so each table's status is judged by the new
        // check and not by the deleted ones.
        for (long t : tables)
            if (!rules::hooks().SyncTableStatus(t)) return false;
        return true;
    });
    if (!ok) {
        Say(refusal != 0 ? refusal : kTextNotSaved);
        // 3976 is a refusal text but means the new check could not be created, so it counts as
        // Failed, not Refused.
        return refusal == 3976 ? Result::Failed : refusal != 0 ? Result::Refused : Result::Failed;
    }
    // Handed out only on success; otherwise the caller keeps the 0 set at the start.
    newCheckId = created;
    return Result::Combined;
}

} // namespace qv::checkops
