/*
 * Moves parties from one table to another, first in two lists in memory and then in the database
 * on confirmation. Open fills the source side, ChooseTable may replace either side until the first
 * move, Move carries a row across, and Confirm runs Save in one transaction. A carried row keeps
 * the table id it was read with, and Save relies on this to tell moved parties from those already
 * at the target. If the stored parties no longer match the lists, Save raises a flag, and Confirm
 * reads both sides again.
 */
#include "hoststand/ChangeResvTableLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "hoststand/HoststandHooks.h"
#include "rules/Bookings.h"
#include "rules/TableParties.h"
#include "rules/TableStatus.h"

#include <QStringList>
#include <algorithm>

namespace qv::hoststand {

namespace {

const QString kModule = QStringLiteral("frmChangeResvTable");
const QString kSave = QStringLiteral("SaveDB");
constexpr long kTextChangedElsewhere = 12001;

QString Text(long n) { return bas_common::GetLangText(n); }
QString Str(const Value& v) { return bas_common::NVL(v, QString()).toString(); }
QString TableName(long id) { return rules::getTableName(Value(QString::number(id))); }

} // namespace

ChangeResvTableLogic::ChangeResvTableLogic(std::function<QDateTime()> now) : now_(std::move(now)) {}

QDateTime ChangeResvTableLogic::Now() const { return now_ ? now_() : g().gCurrentTime; }

void ChangeResvTableLogic::Open(long venueId, long mealPeriodId, const QDate& date, long fromTableId)
{
    venueId_ = venueId;
    mealPeriodId_ = mealPeriodId;
    date_ = date;
    moved_ = false;
    sourceTable_ = fromTableId;
    sourceVenue_ = venueId;
    sourceName_ = TableName(fromTableId);
    sourceVenueName_ = rules::GetVenueName(venueId);
    // Table id 0 means that no target is chosen, which is what Move and Confirm test before they
    // go on.
    targetTable_ = targetVenue_ = 0;
    targetPlan_ = -1;
    targetName_ = Text(4156);
    targetVenueName_.clear();
    target_.clear();
    source_ = ReadRows(fromTableId);
}

QString ChangeResvTableLogic::Describe(long bookingId, int customerType, const QString& member, const QString& memberTitle,
                                       const QString& nonMember, const QString& nonMemberTitle, const QString& membershipNo,
                                       const QDateTime& arrival, int covers) const
{
    QString name;
    if (customerType == rules::kCustWalkIn || customerType == rules::kCustWalkInAlt)
        name = g().gLangCap3441;
    else if (!member.isEmpty())
        name = (memberTitle + u' ' + member).trimmed() + u'(' + Text(3484) + u')';
    else if (!nonMember.isEmpty())
        name = (nonMemberTitle + u' ' + nonMember).trimmed();
    else
        name = g().gLangCap3441;
    QStringList lines;
    lines << Text(12006) + QStringLiteral(" : ") + QString::number(bookingId);
    lines << Text(3201) + QStringLiteral(": ") + name;
    if (!member.isEmpty()) lines << Text(240) + QStringLiteral(": ") + membershipNo;
    lines << Text(3200) + QStringLiteral(": ") + ShowTime(arrival);
    lines << Text(3835) + QStringLiteral(": ") + QString::number(covers);
    // An arrival at 18:10 read at 18:45 shows 35; without a valid arrival time the line shows 0.
    const qint64 minutes = arrival.isValid() ? vb::DateDiff(QStringLiteral("n"), arrival, Now()).value_or(0) : 0;
    lines << Text(12005) + QStringLiteral(": ") + QString::number(minutes) + u' ' + Text(12002);
    return lines.join(QStringLiteral("\n"));
}

std::vector<ChangeResvTableLogic::Entry> ChangeResvTableLogic::ReadRows(long tableId) const
{
    std::vector<Entry> out;
    // The two statuses here must stay the same as in the check at the start of Save. If they
    // differed, the stored ids would not match the listed ones and an untouched table would be
    // reported as changed.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT TableReservedid, booking_id, cust_name AS Member, title AS MemberTitle, "
                       "nonmbrcustname AS NonMember, nonmbrtitle AS NonMemberTitle, membership_no, ArrivalTime, table_id, "
                       "TableReservedcovers, ReserveCustomerType FROM qryReserveCustomer WHERE table_id=? AND ReserveStatus IN "
                       "('ARRIVED','SEATED') "
                       "ORDER BY TableReservedid"),
        {tableId}, kModule, QStringLiteral("SetGrid"));
    for (; !rs.eof(); rs.MoveNext()) {
        Entry e;
        e.tableReservedId = static_cast<long>(rs["TableReservedid"].toInt());
        e.bookingId = static_cast<long>(rs["booking_id"].toInt());
        e.tableId = static_cast<long>(rs["table_id"].toInt());
        e.covers = static_cast<int>(rs["TableReservedcovers"].toInt());
        e.description = Describe(e.bookingId, static_cast<int>(rs["ReserveCustomerType"].toInt()), Str(rs["Member"]),
                                 Str(rs["MemberTitle"]), Str(rs["NonMember"]), Str(rs["NonMemberTitle"]),
                                 Str(rs["membership_no"]), rs["ArrivalTime"].toDateTime(), e.covers);
        out.push_back(std::move(e));
    }
    return out;
}

ChangeResvTableLogic::Choice ChangeResvTableLogic::ChooseTable(int side)
{
    if (moved_) return Choice::Cancelled;
    // Unavailable tables are left out for the target alone, so a party can still be moved away
    // from a table that has become unavailable.
    const QString exclude = side == 1 ? rules::GetUnavailTableList(mealPeriodId_, date_) : QString();
    long table = 0, venue = 0;
    if (!hooks().SelectTable(venueId_, mealPeriodId_, exclude, table, venue)) return Choice::Cancelled;
    // A move needs two different tables.
    if ((side == 1 && table == sourceTable_) || (side == 0 && table == targetTable_)) {
        ui().ShowMsg(Text(3282), vbExclamation, QString(), 0);
        return Choice::SameTable;
    }
    if (side == 0) {
        sourceTable_ = table;
        sourceVenue_ = venue;
        sourceName_ = TableName(table);
        sourceVenueName_ = rules::GetVenueName(venue);
        source_ = ReadRows(table);
    } else {
        targetTable_ = table;
        targetVenue_ = venue;
        // The plan belongs to the venue just picked, which may differ from the venue the screen
        // was opened with. Save needs it for SetTableFull.
        targetPlan_ = rules::GetFloorPlan(venue, mealPeriodId_);
        targetName_ = TableName(table);
        targetVenueName_ = rules::GetVenueName(venue);
        target_ = ReadRows(table);
    }
    return Choice::Chosen;
}

bool ChangeResvTableLogic::Move(int sourceRow)
{
    if (source_.empty()) return false;
    if (targetTable_ == 0) {
        ui().ShowMsg(Text(4354), vbExclamation, QString(), 0);
        return false;
    }
    // The row number is checked before anything changes, so a refused move leaves both tables open
    // to choice.
    if (sourceRow < 0 || sourceRow >= static_cast<int>(source_.size())) return false;
    moved_ = true;
    // The row is copied before the erase removes it. Its tableId still names the source table and
    // must not be updated here, or Save would skip the row as one that was at the target already.
    target_.push_back(source_[static_cast<size_t>(sourceRow)]);
    source_.erase(source_.begin() + sourceRow);
    return true;
}

ChangeResvTableLogic::Saved ChangeResvTableLogic::Confirm()
{
    if (targetTable_ == 0) {
        ui().ShowMsg(Text(4354), vbExclamation, QString(), 0);
        return Saved::NoTarget;
    }
    if (!moved_) return Saved::Done;
    bool changed = false;
    // A false result can mean a database failure or a list out of date. The flag, set by Save
    // through the reference, tells the two apart.
    if (bas_common::RunInTransaction(kModule, kSave, [&] { return Save(changed); })) return Saved::Done;
    if (!changed) return Saved::Failed;
    ui().ShowMsg(Text(kTextChangedElsewhere), vbExclamation, QString(), 0);
    // The moves are dropped: both lists show the tables as they are now.
    moved_ = false;
    source_ = ReadRows(sourceTable_);
    target_ = ReadRows(targetTable_);
    return Saved::Changed;
}

bool ChangeResvTableLogic::Save(bool& changed)
{
    auto* conn = g().gConn.get();
    const auto ok = [](const QString& sql, const Params& p) { return modDBRtn::SaveRecord(sql, p, kModule, kSave).ok(); };
    // The target must hold the parties the host saw there: a party seated at it meanwhile at
    // another workstation would find the moved party put at its table without anyone asked.
    std::vector<long> shown, now;
    for (const Entry& e : target_)
        if (e.tableId == targetTable_) shown.push_back(e.tableReservedId);
    std::sort(shown.begin(), shown.end());
    // This has to run before the first update, because a party moved by the loop below would
    // otherwise be counted among those now at the target. If rows 31 and 40 were shown and 31, 40
    // and 55 are stored, the vectors differ and nothing is written.
    for (Recordset rs = conn->Query(QStringLiteral("SELECT TableReservedid FROM qryReserveCustomer WHERE table_id=? AND "
                                                   "ReserveStatus IN ('ARRIVED','SEATED') ORDER BY TableReservedid"),
                                    {targetTable_});
         !rs.eof(); rs.MoveNext())
        now.push_back(static_cast<long>(rs[0].toInt()));
    if (now != shown) {
        changed = true;
        return false;
    }
    for (const Entry& e : target_) {
        if (e.tableId == targetTable_) continue; // was on the target table already
        // The party must still be at the source table.
        if (conn->Query(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE id=? AND table_id=? "
                                       "AND ReserveStatus IN ('ARRIVED','SEATED')"),
                        {e.tableReservedId, e.tableId})
                .eof()) {
            changed = true;
            return false;
        }
        // The status of the row found does not matter, and a row moved earlier in this loop counts
        // too. Two source rows of one booking therefore end as a single row at the target.
        const bool holdsTarget = !conn->Query(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE booking_id=? AND table_id=?"),
                                              {e.bookingId, targetTable_})
                                      .eof();
        // Folding a row of 2 covers into a target row of 4 leaves one row of 6; a target row
        // without covers counts as 0. Otherwise the row simply changes its table.
        if (holdsTarget) {
            if (modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"), QStringLiteral("id=?"), {e.tableReservedId}) != 0)
                return false;
            if (!ok(QStringLiteral(
                        "UPDATE P_TableReserved SET covers=COALESCE(covers,0)+?,&s1 WHERE booking_id=? AND table_id=?"),
                    {e.covers, e.bookingId, targetTable_}))
                return false;
        } else if (!ok(QStringLiteral("UPDATE P_TableReserved SET table_id=?,&s1 WHERE id=?"),
                       {targetTable_, e.tableReservedId})) {
            return false;
        }
        // The target is seated unless a check already stands on it.
        if (!ok(QStringLiteral("UPDATE P_Tables SET TableStatus='SEATED',&s1 WHERE id=? "
                               "AND (TableStatus IS NULL OR TableStatus IN ('','ARRIVED','SEATED'))"),
                {targetTable_}))
            return false;
        if (!rules::SetTableFull(targetPlan_, targetTable_, false, false)) return false;
    }
    // The source is free only when no party and no open check remain on it.
    return rules::FollowPartiesAt(sourceTable_, mealPeriodId_, kModule, kSave);
}

} // namespace qv::hoststand
