/*
 * Moves open checks from one table to another, first in memory and then in the database. Load sets
 * the source, PickSource and PickTarget read the two lists, and Move shifts rows between them.
 * Nothing is written until Confirm, which runs SaveDB in one transaction. A moved row keeps the id
 * of the table it came from, and SaveDB uses that to tell moved checks from those the target
 * already had. moved_ locks both tables after the first move, until Load or Reread clears it.
 */
#include "tables/ChangeTableLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/TableStatus.h"
#include "tables/SelectTableLogic.h"
#include "tables/TableMoves.h"
#include "tables/TableTexts.h"

#include <algorithm>
#include <map>
#include <set>

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("frmChangeTable");
constexpr long kChangedText = 90901;

QString Labelled(long text, const QString& value) { return bas_common::GetLangText(text) + QStringLiteral(": ") + value; }

QString TableName(long tableId) { return rules::getTableName(Value(tableId)); }

bool TableExists(long tableId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Tables WHERE id=?"), {tableId}, kModule,
                                QStringLiteral("TableExists"));
}
} // namespace

// Builds the text shown for one check, one item per line. A member's name comes before a
// non-member's, and a name of blanks counts as missing; with neither, a fixed text stands in for
// the customer.
QString ChangeTableLogic::Describe(const CheckInfo& info)
{
    QString customer;
    if (!info.memberName.trimmed().isEmpty())
        customer = info.memberName + u'(' + bas_common::GetLangText(3484) + u')';
    else if (!info.nonMemberName.trimmed().isEmpty())
        customer = info.nonMemberName;
    else
        customer = bas_common::GetLangText(3441);
    // The time has a line of its own, indented by nine spaces instead of a label.
    const QStringList lines{
        Labelled(3204, info.serial),
        Labelled(3897, ShowDate(info.created)),
        QString(9, u' ') + ShowTimeSeconds(info.created),
        Labelled(3835, info.guests),
        Labelled(3216, AmountText(info.total)),
        Labelled(3534, info.server),
        Labelled(3201, customer),
        Labelled(3898, info.duration + bas_common::GetLangText(3299)),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// Reads the checks with status 'O' at one table, in id order. It fills both lists and also serves
// SaveDB as a fresh look at the target.
std::vector<ChangeTableLogic::CheckRow> ChangeTableLogic::OpenChecks(long tableId)
{
    std::vector<CheckRow> rows;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, CheckSerial, CheckCreationTime, NumberOfGuest, TotalPrice, ServerName, MemberCustomer, "
                       "NonMemberCustomer, ExpectedDuration, booking_id, table_id FROM qryTableCheckStatus "
                       "WHERE table_id=? AND CheckStatus='O' ORDER BY id"),
        {tableId}, kModule, QStringLiteral("SetGrid"));
    for (; !rs.eof(); rs.MoveNext()) {
        CheckInfo info;
        info.serial = rs["CheckSerial"].toString();
        info.created = FromDbDateTime(rs["CheckCreationTime"].toString());
        info.guests = rs["NumberOfGuest"].toString();
        info.total = rs["TotalPrice"].toCurrency();
        info.server = rs["ServerName"].toString();
        info.memberName = rs["MemberCustomer"].toString();
        info.nonMemberName = rs["NonMemberCustomer"].toString();
        info.duration = rs["ExpectedDuration"].toString();
        CheckRow row;
        row.checkId = static_cast<long>(rs["id"].toInt());
        row.description = Describe(info);
        // A check without a booking has NULL here, which becomes 0.
        row.bookingId = static_cast<long>(bas_common::NVL(rs["booking_id"], 0).toInt());
        row.tableId = static_cast<long>(rs["table_id"].toInt());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Starts over with the table and venue the caller has set, so FromTableId and VenueID must be
// filled in before the call.
void ChangeTableLogic::Load()
{
    moved_ = false;
    cancelForm_ = false;
    sourceTable_ = FromTableId;
    sourceVenue_ = VenueID;
    sourceVenueName_ = rules::GetVenueName(VenueID);
    sourceTableName_ = TableName(FromTableId);
    // 0 stands for "no target yet"; Move refuses to work until one is picked.
    targetTable_ = targetVenue_ = 0;
    targetTableName_.clear();
    targetVenueName_.clear();
    target_.clear();
    source_ = OpenChecks(sourceTable_);
}

// The tables that may not be offered as target. SaveDB asks for the same list again, as it can
// change in between.
QString ChangeTableLogic::TargetExclusions() const { return rules::GetUnavailTableList(ServiceItemId, CalendarDate); }

bool ChangeTableLogic::PickSource(long tableId, long venueId)
{
    // After a move the source is fixed: nothing is written yet, so reading a list again could show
    // a moved check at its old table.
    if (moved_ || tableId <= 0) return false;
    // With the target as source too, its checks would be listed on both sides and a "move"
    // between them would close the dialog having moved nothing.
    if (tableId == targetTable_) {
        ui().ShowMsg(bas_common::GetLangText(3282), vbExclamation, QString(), 0);
        return false;
    }
    sourceTable_ = tableId;
    sourceVenue_ = venueId;
    sourceTableName_ = TableName(tableId);
    sourceVenueName_ = rules::GetVenueName(venueId);
    source_ = OpenChecks(tableId);
    return true;
}

// The counterpart of PickSource. Picking again after a move is refused because the new list would
// replace target_ and lose the moved rows in it.
bool ChangeTableLogic::PickTarget(long tableId, long venueId)
{
    if (moved_ || tableId <= 0) return false;
    if (tableId == sourceTable_) {
        ui().ShowMsg(bas_common::GetLangText(3282), vbExclamation, QString(), 0);
        return false;
    }
    targetTable_ = tableId;
    targetVenue_ = venueId;
    targetTableName_ = TableName(tableId);
    targetVenueName_ = rules::GetVenueName(venueId);
    target_ = OpenChecks(tableId);
    return true;
}

// Moves one check between the lists in memory. Without a target the user gets a message; a row
// outside the list is ignored silently.
bool ChangeTableLogic::Move(int row)
{
    if (targetTable_ == 0) {
        ui().ShowMsg(bas_common::GetLangText(4354), vbExclamation, QString(), 0);
        return false;
    }
    if (row < 0 || row >= static_cast<int>(source_.size())) return false;
    moved_ = true;
    // Copied before the erase, which shifts the later rows. The copy's tableId stays that of the
    // source table.
    target_.push_back(source_[static_cast<size_t>(row)]);
    source_.erase(source_.begin() + row);
    return true;
}

// Saves the moves; with none made it returns at once and leaves the database alone.
ChangeTableLogic::SaveResult ChangeTableLogic::Confirm()
{
    cancelForm_ = false;
    if (!moved_) return SaveResult::NothingMoved;
    return SaveDB();
}

ChangeTableLogic::SaveResult ChangeTableLogic::SaveDB()
{
    // The transaction gives false both for an error and for data that others have changed; this
    // flag tells the two apart afterwards.
    bool changed = false;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("SaveDB"), [&] {
        // A target deleted from the set-up since it was picked would take the checks off every
        // plan with it.
        if (!TableExists(targetTable_)) {
            changed = true;
            return false;
        }
        // The target was offered as free; another workstation may have seated a party at it
        // or blocked it since.
        const auto unavailable = ParseTableIdList(rules::GetUnavailTableList(ServiceItemId, CalendarDate));
        if (unavailable && unavailable->count(targetTable_)) {
            changed = true;
            return false;
        }
        // Nor may a check have been opened on it since its list was read: a walk-in given the
        // table meanwhile would find another party's checks moved in beside it.
        std::set<long> listed;
        // Just the checks the target had when it was read count as listed. If target 7 had check
        // 40 and check 41 was moved in from table 3, `listed` is {40}; finding 40 and 52 open
        // there now means 52 is new, and the save is refused.
        for (const CheckRow& row : target_)
            if (row.tableId == targetTable_) listed.insert(row.checkId);
        for (const CheckRow& row : OpenChecks(targetTable_))
            if (!listed.count(row.checkId)) {
                changed = true;
                return false;
            }
        std::map<long, long> left; // a table moves leave, and the first check moved off it
        for (const CheckRow& row : target_) {
            if (row.tableId == targetTable_) continue;
            // The table the check was listed at goes along with it. Changed is handled like the
            // refusals above, while Failed leaves the flag unset.
            switch (MoveListedCheck(row.checkId, row.tableId, targetTable_)) {
            case MoveResult::Moved: break;
            case MoveResult::Changed: changed = true; return false;
            case MoveResult::Failed: return false;
            }
            // Keys are drawn in order, so the smallest is the check opened first.
            const auto [at, added] = left.emplace(row.tableId, row.checkId);
            // If checks 41 and then 38 leave table 3, the entry starts as 41 and ends as 38.
            if (!added) at->second = std::min(at->second, row.checkId);
        }
        // Waits until the moves are done, so that a table losing two checks is not judged after
        // the first.
        for (const auto& [table, firstCheck] : left)
            if (!FreeTableWithoutOpenCheck(table, firstCheck)) return false;
        return true;
    });
    if (ok) return SaveResult::Saved;
    // The lists and moved_ are left as they are, so the same moves can be confirmed again.
    if (!changed) return SaveResult::Failed;
    // The message comes after the transaction, which is thus not held open while the user reads
    // it.
    ui().ShowMsg(bas_common::GetLangText(kChangedText), vbExclamation, QString(), 0);
    Reread();
    return SaveResult::Changed;
}

// Drops the pending moves and shows what the database holds now. Clearing moved_ also lets the
// user pick tables again.
void ChangeTableLogic::Reread()
{
    moved_ = false;
    source_ = OpenChecks(sourceTable_);
    // A target that is gone is picked again, not offered for the same refusal.
    if (targetTable_ > 0 && !TableExists(targetTable_)) {
        targetTable_ = targetVenue_ = 0;
        targetTableName_.clear();
        targetVenueName_.clear();
    }
    target_ = targetTable_ > 0 ? OpenChecks(targetTable_) : std::vector<CheckRow>{};
}

} // namespace qv::tables
