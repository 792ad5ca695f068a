/*
 * Reads a meal period's open tickets, free tables and occupied tables, pairs them into a proposed
 * table and wait per ticket, and turns a ticket into a seated party. Open comes first: it sets the
 * venue, meal period, queue slots and floor plan that the later reads filter on. Refresh and
 * RefreshAll pass the three lists to RefreshWaitTime and store what changed through
 * WriteProposals. Seating goes from AssignTableToTicket through ChosenTables to SeatParty, which
 * checks the tables again inside its transaction. Hosts work on the same tickets at once, so each
 * ticket update requires isAssigned=0 and RecStatus='SET'.
 */
#include "waitinglist/WaitingListLogic.h"

#include "core/NaturalOrder.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"
#include "rules/TableStatus.h"
#include "rules/Waiting.h"

#include <QSet>

namespace qv::waitinglist {

namespace {
// Handed to the database helpers and the error log as the place a statement came from, also by the
// functions outside the class.
const QString kModule = QStringLiteral("frmWaitingList");

// Where an absent value must not be taken for a number, the callers test isNothing() before
// converting.
long L(const Value& v) { return static_cast<long>(v.toInt()); }

// Gives one mark per value: 3 gives "?,?,?". For 0 the text is empty and "IN ()" is not valid SQL,
// so callers must have at least one value before they build the list.
QString Placeholders(std::size_t n)
{
    QStringList marks;
    for (std::size_t i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(u',');
}

// A table may take the party: placed on a plan of the meal period, active, without a state,
// not unavailable in the coming span, and without a party at it (with sharing: not full).
// emptyOnly: with sharing, also no party at it (a party that does not share and was not asked).
bool TableStillFree(long tableId, long mealPeriod, const QSet<long>& unavailable, bool emptyOnly = false)
{
    // Answered from the set alone, so a table blocked for the coming span costs no query.
    if (unavailable.contains(tableId)) return false;
    QString sql = QStringLiteral("SELECT 1 FROM P_Tables t WHERE t.id=? AND t.rec_status='A' AND t.TableStatus IS NULL AND "
                                 "EXISTS (SELECT 1 FROM P_FloorTables ft JOIN P_MealPeriodFloorPlan m ON "
                                 "m.FloorPlanId = ft.FloorPlanId WHERE ft.Table_Id = t.id AND m.service_item_id=?)");
    // With sharing, a table with a party at it still passes as long as it is not marked full.
    if (g().gAllowTableSharing)
        sql += QStringLiteral(" AND t.isFull = 0");
    // The test for a seated party applies without sharing, and with sharing just when emptyOnly
    // asks for it.
    if (!g().gAllowTableSharing || emptyOnly)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM P_TableReserved tr WHERE tr.table_id = t.id AND "
                              "tr.ReserveStatus IN ('ARRIVED','SEATED','ORDERED'))");
    return bas_common::RecFound(sql, {tableId, mealPeriod}, kModule, QStringLiteral("AssignTableToTicket"));
}

// Parts that are empty or not a number are dropped: "12, 15,,x" gives the set of 12 and 15. An
// empty text gives an empty set.
QSet<long> IdSet(const QString& list)
{
    QSet<long> ids;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (ok) ids.insert(id);
    }
    return ids;
}
} // namespace

// Passes no unavailable tables and leaves emptyOnly off: a table blocked for the coming span still
// counts as free here, and with sharing so does a partly filled one.
bool TableFreeNow(long tableId, long mealPeriod) { return TableStillFree(tableId, mealPeriod, {}); }

// A failed read is logged and comes back as a recordset that is not open, without a message to the
// user. Callers must test IsOpen() before reading rows, or a failure would look like an empty
// list.
Recordset RefreshRead(const QString& sql, const Params& params, const QString& moduleName, const QString& procName)
{
    try {
        IConnection* conn = g().gConn.get();
        // Thrown rather than returned, so a missing connection is logged by the same handler as a
        // failed query.
        if (!conn || !conn->IsOpen()) throw DbError(3709, QStringLiteral("The connection is not open."));
        return conn->Query(sql, params);
    } catch (const DbError& e) {
        bas_common::ErrLog(e.code(), e.message(), moduleName, procName, sql);
        return Recordset();
    }
}

// The smoking mark stands before the member mark: table 12 with both becomes "*+12".
QString MarkedTableName(const QString& name, bool smoke, bool memberOnly)
{
    return (smoke ? QStringLiteral("*") : QString()) + (memberOnly ? QStringLiteral("+") : QString()) + name;
}

// The range is half open: a period from Friday 18:00 to Saturday 02:00 gives Friday and Sunday,
// one on a single day gives that day and the next. Without a valid period start the current date
// takes its place.
void RunningPeriodDates(QDate& from, QDate& toExclusive)
{
    const auto& s = g();
    from = s.gPeriodStart.isValid() ? s.gPeriodStart.date() : s.gCurrentTime.date();
    QDate to = s.gPeriodEnd.isValid() ? s.gPeriodEnd.date() : from;
    // An end before the start is pulled up to it, so the range holds at least one day.
    if (to < from) to = from;
    toExclusive = to.addDays(1);
}

// Returns a condition for the WHERE clause and appends its values to params in the order of its
// marks. The caller must already have added the values of the marks that stand before it in the
// statement.
QString ServiceTickets(const QString& alias, const QDate& from, const QDateTime& end, Params& params)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    QDate last = end.isValid() ? end.date() : from;
    // An invalid end, or one before the first day, narrows the range to that one day.
    if (last < from) last = from;
    // Comparing with the day after the last one also catches an AccountDate that carries a time of
    // day.
    QString sql = a + QStringLiteral("AccountDate >= ? AND ") + a + QStringLiteral("AccountDate < ?");
    params.emplace_back(rules::StoredDate(from));
    params.emplace_back(rules::StoredDate(last.addDays(1)));
    // When the service runs past midnight, the first day counts whole and the following day just
    // up to the closing time. For Friday to Saturday 02:00, a ticket dated Saturday with arrival
    // 01:15 belongs to it, one dated Saturday with arrival 19:00 does not.
    if (last > from) {
        sql += QStringLiteral(" AND (") + a + QStringLiteral("AccountDate < ? OR ") + a + QStringLiteral("ArrivalTime <= ?)");
        params.emplace_back(rules::StoredDate(from.addDays(1)));
        params.emplace_back(rules::StoredTimeOfDay(end.time()));
    }
    return sql;
}

// Applies ServiceTickets to the running meal period, so the ticket reads share one rule for which
// business dates belong to it.
QString RunningPeriodTickets(const QString& alias, Params& params)
{
    QDate from, to;
    RunningPeriodDates(from, to);
    const auto& s = g();
    // A period that ends on its first day is given that day's midnight as end: the range stays one
    // day and no closing time is compared.
    const QDateTime end = s.gPeriodEnd.isValid() && s.gPeriodEnd.date() > from ? s.gPeriodEnd : QDateTime(from, QTime(0, 0));
    return ServiceTickets(alias, from, end, params);
}

// An empty text means the meal period serves today. Otherwise the text gives the reason it does
// not: outside its effective dates, or a rest day.
QString PeriodStatusText(long mealPeriod)
{
    // The running meal period serves the business day it began on: past midnight its dates and
    // rest day are still the evening's, or the list would close under the hosts at 00:00 on a
    // day it rests or after its last day.
    const auto& s = g();
    // Only the running meal period is judged by the date it began on; another one is judged by the
    // current date.
    const bool running = mealPeriod == s.gCurrentPeriodId && s.gPeriodStart.isValid();
    const QDate today = running ? s.gPeriodStart.date() : s.gCurrentTime.date();
    modMealPeriod::MealPeriodHours h;
    modMealPeriod::GetMealPeriodInfo(h, mealPeriod, today);
    // A missing limit becomes a far date, so one comparison covers open-ended periods, and the
    // same far date later tells which limit was not set.
    const QDate openStart(1900, 1, 1), openEnd(2999, 12, 31);
    const QDate from = h.effectiveFrom.isValid() ? h.effectiveFrom : openStart;
    const QDate to = h.effectiveTo.isValid() ? h.effectiveTo : openEnd;
    auto shown = [](const QDate& d) { return vb::Format(QDateTime(d, QTime(0, 0)), g().gDateFormat); };
    if (today < from || today > to) {
        // Without a last day the period can only be still to come, so the text names its first day
        // alone.
        if (to == openEnd) return bas_common::FillAmpMarks(bas_common::GetLangText(3998), {shown(from)});
        // Without a first day it can only have ended, so the text names its last day alone.
        if (from == openStart) return bas_common::FillAmpMarks(bas_common::GetLangText(3999), {shown(to)});
        return bas_common::FillAmpMarks(bas_common::GetLangText(4000), {shown(from), shown(to)});
    }
    // The rest day matters just within the effective dates; outside them the date text has already
    // been returned.
    return h.restDay ? bas_common::GetLangText(4360) : QString();
}

// Moves five rows down and stops at the last one. Of 12 rows, row 3 goes to 8 and row 7 goes to
// 11. An empty list gives -1, no row.
int PageDownRow(int row, int count)
{
    if (count <= 0) return -1;
    return row < count - 5 ? std::max(0, row) + 5 : count - 1;
}

// Moves five rows up and stops at the first one: row 7 goes to 2, row 4 to 0.
int PageUpRow(int row) { return row > 5 ? row - 5 : 0; }

// kNoWait is a marker, not a number of minutes, so it must be caught before formatting. Negative
// minutes are real values: the table is past its expected end.
QString WaitText(long minutes) { return minutes == kNoWait ? QStringLiteral("--") : rules::FormatSignedMinutes(minutes); }

// ---- proposals ----

std::vector<Proposal> RefreshWaitTime(const std::vector<TicketRow>& tickets, const std::vector<AvailTable>& freeTables,
                                      const std::vector<OccupiedTable>& occupied)
{
    // Each ticket, in list order, gets the first table with its smoking flag that no earlier
    // ticket took, a free one before an occupied one. With table 4 free, table 7 due in 15 minutes
    // and table 9 in 40, three alike tickets get 4 with wait 0, 7 with 15 and 9 with 40. Covers
    // are not compared here: the caller passes the lists of one queue.
    std::vector<Proposal> out;
    out.reserve(tickets.size());
    // Tables already promised in this run. Without it two parties would be shown the same table.
    QSet<long> used;
    for (const TicketRow& t : tickets) {
        Proposal p;
        for (const AvailTable& f : freeTables) {
            // The first match wins, so the order of the free tables decides: as ReadFree sorts
            // them without sharing, that is the largest table of the first venue.
            if (used.contains(f.tableId) || f.smoke != t.smoke) continue;
            p.tableId = f.tableId;
            p.wait = 0;
            break;
        }
        // No free table matched; table id 0 stands for "none yet".
        if (p.tableId == 0) {
            // The occupied tables come in the order they free up.
            for (const OccupiedTable& o : occupied) {
                // Without an arrival there is no expected end, so the table's remaining minutes
                // say nothing and it is passed over.
                if (!o.hasArrival || used.contains(o.tableId) || o.smoke != t.smoke) continue;
                p.tableId = o.tableId;
                // Can be negative when the party sits longer than its duration.
                p.wait = o.leftMinutes;
                break;
            }
        }
        if (p.tableId > 0) used.insert(p.tableId);
        // A stored wait that is Null counts as different, even from a proposed 0, so a new ticket
        // gets its first wait written.
        const bool sameWait = !t.calculatedWait.isNothing() && L(t.calculatedWait) == p.wait;
        p.changed = !sameWait || t.waitTableId != p.tableId;
        // One proposal is added per ticket, with or without a table: WriteProposals pairs the two
        // lists by position.
        out.push_back(p);
    }
    return out;
}

// tickets and proposals must run in step, the proposal at an index belonging to the ticket at the
// same index. Returns true without opening a transaction when nothing changed, which keeps a
// repeated refresh from writing.
bool WriteProposals(const std::vector<TicketRow>& tickets, const std::vector<Proposal>& proposals)
{
    bool any = false;
    for (const Proposal& p : proposals) any = any || p.changed;
    if (!any) return true;
    return bas_common::RunInTransaction(kModule, QStringLiteral("RefreshWaitTime"), [&] {
        for (std::size_t i = 0; i < tickets.size() && i < proposals.size(); ++i) {
            const Proposal& p = proposals[i];
            if (!p.changed) continue;
            modDBRtn::Columns c;
            c.add("CalculatedWait", Value(p.wait));
            // No table is stored as Null, not as 0.
            c.add("WaitTableId", p.tableId > 0 ? Value(p.tableId) : Value::null());
            Params v = c.values;
            v.emplace_back(tickets[i].id);
            // A ticket seated or deleted since it was read matches no row. That is not treated as
            // a failure, so the remaining proposals are still written.
            const auto r = modDBRtn::SaveRecord(
                c.updateSql(QStringLiteral("P_WaitingList"), QStringLiteral("id=? AND isAssigned=0 AND RecStatus='SET'")), v,
                kModule, QStringLiteral("RefreshWaitTime"));
            if (!r.ok()) return false;
        }
        return true;
    });
}

// ---- the screen's reads ----

void WaitingListLogic::Open(long venueId, long mealPeriod, const QDate& calendarDate)
{
    // Must run before the reads below, which take their filters from these members.
    venueId_ = venueId;
    mealPeriod_ = mealPeriod;
    calendarDate_ = calendarDate;
    // With sharing there are no queues and the slots stay at their defaults, so code must ask
    // TableSharing() before it relies on a slot.
    slots_ = TableSharing() ? QueueSlots{} : LoadQueueSlots(false);
    // Worked out last, since it depends on the venue and the meal period set above.
    floorPlanId_ = rules::GetFloorPlan(venueId_, mealPeriod_);
}

void WaitingListLogic::SetVenue(long venueId)
{
    // The floor plan belongs to the pair of venue and meal period. Left at its old value, the
    // reads would ask for the new venue on the former venue's plan and find no matching tables.
    venueId_ = venueId;
    floorPlanId_ = rules::GetFloorPlan(venueId_, mealPeriod_);
}

void WaitingListLogic::SetMealPeriod(long mealPeriod)
{
    // The floor plan is looked up again for the same reason as in SetVenue; the queue slots and
    // the calendar date stay as Open set them.
    mealPeriod_ = mealPeriod;
    floorPlanId_ = rules::GetFloorPlan(venueId_, mealPeriod_);
}

// Decides between the two ways the list works: one list of all parties sharing tables, without
// proposals, or a list per queue with proposals.
bool WaitingListLogic::TableSharing() const { return g().gAllowTableSharing; }

bool WaitingListLogic::TabShown(int tab) const
{
    // The range is checked before the slot is indexed; the reads rely on this test for their own
    // indexing.
    if (tab < 0 || tab > LastTab()) return false;
    return TableSharing() || slots_[static_cast<std::size_t>(tab)].enabled;
}

QString WaitingListLogic::TabCaption(int tab) const
{
    // Without sharing the tab indexes the slots unchecked, so the caller must pass a valid tab.
    if (TableSharing()) return bas_common::GetLangText(4373);
    return QueueCaption(slots_[static_cast<std::size_t>(tab)]);
}

// Depends on the meal period and calendar date set last. The result is a comma-separated text,
// which IdSet turns into ids.
QString WaitingListLogic::UnavailableTables() { return rules::GetUnavailTableList(mealPeriod_, calendarDate_); }

std::vector<TicketRow> WaitingListLogic::Tickets(int tab, bool* ok) const
{
    // ok may be null. It is set to true first, because a hidden tab or a missing meal period gives
    // an empty list that is no failure.
    if (ok) *ok = true;
    if (!TabShown(tab) || mealPeriod_ < 1) return {};
    // A null band means no limit on covers: with sharing the one list holds parties of every size.
    return ReadTickets(TableSharing() ? nullptr : &slots_[static_cast<std::size_t>(tab)], ok);
}

std::vector<TicketRow> WaitingListLogic::ReadTickets(const QueueSlot* band, bool* ok) const
{
    // The values go into p in the order in which their marks appear in the statement: meal period,
    // business dates, band, closing time. A condition added in between must add its value at the
    // same point.
    if (ok) *ok = true;
    std::vector<TicketRow> rows;
    QDate from, to;
    RunningPeriodDates(from, to);
    // The outer joins keep a ticket without a venue or a proposed table. For such a ticket the
    // venue's status is Null, which the condition has to accept or the ticket would vanish from
    // the list.
    QString sql = QStringLiteral(
        "SELECT w.id, w.QueueSequence, w.Covers, w.Title, w.Cust_Name, w.Cust_LastName, w.isSmoke, w.isTableShare, "
        "v.VenueName, w.VenueId, w.ArrivalTime, w.RecCreationDate, w.EstimateWait, w.CalculatedWait, w.WaitTableId, "
        "t.TableName, w.Preference, w.ReserveCustomerType, w.Cust_id, w.nonmember_id, w.Contact_Phone1, w.MarkFlag, "
        "w.FlagDate, w.Booking_Id "
        "FROM P_WaitingList w LEFT JOIN P_Venue v ON v.id = w.VenueId LEFT JOIN P_Tables t ON t.id = w.WaitTableId "
        "WHERE w.service_item_id=? AND w.isAssigned = 0 AND w.RecStatus = 'SET' AND "
        "(v.rec_status = 'A' OR v.rec_status IS NULL) AND ");
    Params p{mealPeriod_};
    sql += RunningPeriodTickets(QStringLiteral("w"), p);
    if (band) {
        sql += QStringLiteral(" AND w.Covers BETWEEN ? AND ?");
        p.emplace_back(band->minCovers);
        p.emplace_back(band->maxCovers);
    }
    // The arrival is a time of day alone: in a meal period past midnight a party that came at
    // 00:10 would head the list, and be promised the free table, before one waiting since
    // 23:50. A time up to the period's end is after midnight, whatever business date it has.
    sql += QStringLiteral(" ORDER BY w.AccountDate, ");
    // to is the day after the last one, so this holds just when the period ends on a later date
    // than it began. With an end at 02:00, an arrival at 23:50 sorts under 0 and one at 00:10
    // under 1, after it.
    if (to > from.addDays(1)) {
        sql += QStringLiteral("CASE WHEN w.ArrivalTime <= ? THEN 1 ELSE 0 END, ");
        p.emplace_back(rules::StoredTimeOfDay(g().gPeriodEnd.time()));
    }
    // The queue sequence settles the order of tickets with the same arrival time.
    sql += QStringLiteral("w.ArrivalTime, w.QueueSequence");
    Recordset rs = RefreshRead(sql, p, kModule, QStringLiteral("RefreshWaitingList"));
    // The read failed and is already logged. The empty list alone would look like a queue with
    // nobody waiting, so ok carries the difference.
    if (!rs.IsOpen()) {
        if (ok) *ok = false;
        return rows;
    }
    rows.reserve(static_cast<std::size_t>(rs.RecordCount()));
    for (; !rs.eof(); rs.MoveNext()) {
        TicketRow r;
        r.id = L(rs["id"]);
        r.queueSequence = static_cast<int>(rs["QueueSequence"].toInt());
        r.covers = static_cast<int>(rs["Covers"].toInt());
        r.title = rs["Title"].toString();
        r.name = rs["Cust_Name"].toString();
        r.lastName = rs["Cust_LastName"].toString();
        r.custName = rules::FormatCustName(r.title, r.name, r.lastName);
        r.smoke = rs["isSmoke"].toBool();
        r.tableShare = rs["isTableShare"].toBool();
        r.venueName = rs["VenueName"].toString();
        r.venueId = L(rs["VenueId"]);
        r.arrivalTime = rs["ArrivalTime"].toDateTime();
        r.created = rs["RecCreationDate"].toDateTime();
        // Both waits are kept as Value, so a wait never set stays distinct from a wait of 0.
        r.estimateWait = rs["EstimateWait"];
        r.calculatedWait = rs["CalculatedWait"];
        r.waitTableId = L(rs["WaitTableId"]);
        r.waitTableName = rs["TableName"].toString();
        r.preference = rs["Preference"].toString();
        r.custType = static_cast<int>(rs["ReserveCustomerType"].toInt());
        // One field holds either id, so custId has a meaning only together with custType.
        r.custId = r.custType == rules::kCustMember ? L(rs["Cust_id"]) : L(rs["nonmember_id"]);
        r.phone1 = rs["Contact_Phone1"].toString();
        r.markFlag = rs["MarkFlag"].toDouble();
        r.flagDate = rs["FlagDate"].toDateTime();
        r.bookingId = L(rs["Booking_Id"]);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Reads the unavailable tables anew at each call, as they depend on the meal period and calendar
// date.
std::vector<AvailTable> WaitingListLogic::AvailTableRs(int tab, bool* ok)
{
    if (ok) *ok = true;
    if (!TabShown(tab) || mealPeriod_ < 1) return {};
    return ReadFree(TableSharing() ? nullptr : &slots_[static_cast<std::size_t>(tab)], IdSet(UnavailableTables()), ok);
}

std::vector<AvailTable> WaitingListLogic::ReadFree(const QueueSlot* band, const QSet<long>& unavailable, bool* ok) const
{
    if (ok) *ok = true;
    std::vector<AvailTable> rows;
    QString sql = QStringLiteral("SELECT Table_id, smoke, MemberOnly, venuename, tablename, covers, VenueId, ") +
                  modSQLConv::SQLNvl(QStringLiteral("Seated"), QStringLiteral("0")) +
                  QStringLiteral(" AS Seated, notes FROM qryTableInfo WHERE tablestatus IS NULL AND rec_status='A' AND "
                                 "service_item_id=?");
    Params p{mealPeriod_};
    // Without a chosen venue the tables of all venues on the meal period's plans are listed.
    if (venueId_ >= 1) {
        sql += QStringLiteral(" AND FloorPlanId=? AND VenueId=?");
        p.emplace_back(floorPlanId_);
        p.emplace_back(venueId_);
    }
    // With sharing a table stays in the list until it is full, and the band is not applied. The
    // most free seats come first: a table for six with one guest (5 free) stands before an empty
    // table for four.
    if (TableSharing()) {
        sql += QStringLiteral(" AND isfull=0");
    } else {
        // A party that arrived from the host stand or this list leaves the table's own state
        // as it was: the party itself makes the table taken.
        sql += QStringLiteral(" AND qryTableInfo.Seated IS NULL");
        // The band is compared with the table's own size, the same limits that ReadTickets applies
        // to the party. With a null band RefreshAll gets the tables of all sizes and splits them
        // itself.
        if (band) {
            sql += QStringLiteral(" AND covers BETWEEN ? AND ?");
            p.emplace_back(band->minCovers);
            p.emplace_back(band->maxCovers);
        }
    }
    // Left out when no table is unavailable, since an empty list after NOT IN is not valid SQL.
    if (!unavailable.isEmpty()) {
        sql += QStringLiteral(" AND Table_id NOT IN (") + Placeholders(static_cast<std::size_t>(unavailable.size())) + u')';
        for (long id : unavailable) p.emplace_back(id);
    }
    // The view's Seated, not the column of that name above: it is Null at an empty table, and
    // covers minus Null put the tables with every seat free after the nearly full ones.
    sql += TableSharing()
               ? QStringLiteral(" ORDER BY covers - ") +
                     modSQLConv::SQLNvl(QStringLiteral("qryTableInfo.Seated"), QStringLiteral("0")) + QStringLiteral(" DESC")
               : QStringLiteral(" ORDER BY venuename ASC, covers DESC, ") + SQLNaturalOrder(QStringLiteral("tablename"));
    Recordset rs = RefreshRead(sql, p, kModule, QStringLiteral("AvailTableRs"));
    // As in ReadTickets, a recordset that is not open is a failed read, not an absence of free
    // tables.
    if (!rs.IsOpen()) {
        if (ok) *ok = false;
        return rows;
    }
    for (; !rs.eof(); rs.MoveNext()) {
        AvailTable t;
        t.tableId = L(rs["Table_id"]);
        t.smoke = rs["smoke"].toBool();
        t.memberOnly = rs["MemberOnly"].toBool();
        t.venueName = rs["venuename"].toString();
        t.tableName = rs["tablename"].toString();
        t.covers = static_cast<int>(rs["covers"].toInt());
        t.venueId = L(rs["VenueId"]);
        t.seated = static_cast<int>(rs["Seated"].toInt());
        t.notes = rs["notes"].toString();
        rows.push_back(std::move(t));
    }
    return rows;
}

std::vector<OccupiedTable> WaitingListLogic::TableStatusRS(int tab, bool* ok) const
{
    if (ok) *ok = true;
    if (!TabShown(tab) || mealPeriod_ < 1) return {};
    // Stays empty with sharing, where ReadOccupied does not look at queues.
    std::vector<long> queues;
    if (!TableSharing()) queues.push_back(slots_[static_cast<std::size_t>(tab)].id);
    return ReadOccupied(queues, ok);
}

// Without sharing, queueIds must hold at least one id, as it becomes an IN list. With sharing it
// is ignored.
std::vector<OccupiedTable> WaitingListLogic::ReadOccupied(const std::vector<long>& queueIds, bool* ok) const
{
    if (ok) *ok = true;
    std::vector<OccupiedTable> rows;
    using namespace modSQLConv;
    const QString minute = SQLDatePartCode(7);
    // A missing duration counts as 0 minutes, which puts the expected end at the arrival itself.
    const QString end = SQLDateAdd(minute, QStringLiteral("COALESCE(q.duration,0)"), QStringLiteral("q.ArrivalTime"));
    // The times are worked out by the database against its own clock. A party that came at 19:00
    // for 90 minutes has, at 20:10, a dining time of 70, an expected end of 20:30 and 20 minutes
    // left; at 20:40 it would have -10 left.
    QString sql = QStringLiteral("SELECT q.Table_Id, q.Tablename, q.MemberOnly, q.seated, q.Tablecovers, q.TableSmoke, "
                                 "v.VenueName, v.id AS VenueId, q.ArrivalTime, ") +
                  (TableSharing() ? QStringLiteral("0 AS QueueId, ") : QStringLiteral("q.QueueId, ")) +
                  SQLDateDiff(minute, QStringLiteral("q.ArrivalTime"), SQLNow()) + QStringLiteral(" AS DiningTime, ") + end +
                  QStringLiteral(" AS ExpectedEndTime, ") + SQLDateDiff(minute, SQLNow(), end) +
                  QStringLiteral(" AS LeftTime FROM ") +
                  (TableSharing() ? QStringLiteral("qryReservedTableStatus") : QStringLiteral("qryQueueTableStatus")) +
                  QStringLiteral(" q JOIN P_Venue v ON v.id = q.VenueId JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = "
                                 "q.FloorPlanId WHERE v.rec_status='A' AND m.service_item_id=? AND q.ReserveStatus IN "
                                 "('ARRIVED','ORDERED')");
    Params p{mealPeriod_};
    if (!TableSharing()) {
        sql += QStringLiteral(" AND q.QueueId IN (") + Placeholders(queueIds.size()) + u')';
        for (long id : queueIds) p.emplace_back(id);
    }
    if (venueId_ > 0) {
        sql += QStringLiteral(" AND m.FloorPlanId=?");
        p.emplace_back(floorPlanId_);
    }
    // RefreshWaitTime takes the first table that suits and relies on this order: the earliest
    // expected end gives the shortest wait.
    sql += QStringLiteral(" ORDER BY ExpectedEndTime");
    Recordset rs = RefreshRead(sql, p, kModule, QStringLiteral("TableStatusRS"));
    if (!rs.IsOpen()) {
        if (ok) *ok = false;
        return rows;
    }
    for (; !rs.eof(); rs.MoveNext()) {
        OccupiedTable t;
        t.tableId = L(rs["Table_Id"]);
        t.tableName = rs["Tablename"].toString();
        t.memberOnly = rs["MemberOnly"].toBool();
        t.seated = static_cast<int>(rs["seated"].toInt());
        t.tableCovers = static_cast<int>(rs["Tablecovers"].toInt());
        t.smoke = rs["TableSmoke"].toBool();
        t.venueName = rs["VenueName"].toString();
        t.venueId = L(rs["VenueId"]);
        // Kept as a flag because the minutes below are plain numbers, which cannot show that no
        // time was known.
        t.hasArrival = !rs["ArrivalTime"].isNothing();
        t.diningMinutes = L(rs["DiningTime"]);
        t.expectedEnd = rs["ExpectedEndTime"].toDateTime();
        t.leftMinutes = L(rs["LeftTime"]);
        t.queueId = L(rs["QueueId"]);
        rows.push_back(std::move(t));
    }
    return rows;
}

TabData WaitingListLogic::Refresh(int tab, bool withFree)
{
    TabData d;
    bool ok1 = true, ok2 = true, ok3 = true;
    // The free tables are skipped only with sharing and when the caller does not want them.
    // Without sharing the proposals need them, whatever withFree says.
    if (withFree || !TableSharing()) d.freeTables = AvailTableRs(tab, &ok1);
    d.occupied = TableStatusRS(tab, &ok2);
    d.tickets = Tickets(tab, &ok3);
    d.ok = ok1 && ok2 && ok3;
    // Proposals need all three reads. After a failed one its list is empty, and writing the
    // outcome would take the promised tables away from the waiting tickets.
    if (!TableSharing() && d.ok && TabShown(tab)) {
        d.proposals = RefreshWaitTime(d.tickets, d.freeTables, d.occupied);
        // d.ok speaks of the reads alone, so the lists are shown whether or not this write
        // succeeds.
        WriteProposals(d.tickets, d.proposals);
    }
    return d;
}

std::array<TabData, 3> WaitingListLogic::RefreshAll(bool withFree)
{
    // The index is the tab. Hidden tabs keep an empty TabData, and with sharing just the first
    // entry is filled.
    std::array<TabData, 3> out;
    if (TableSharing()) {
        out[0] = Refresh(0, withFree);
        return out;
    }
    // Without sharing, each kind of row is read once for all queues and split in memory below,
    // instead of three reads per tab.
    std::vector<long> queueIds;
    for (int tab = 0; tab <= LastTab(); ++tab)
        if (TabShown(tab)) queueIds.push_back(slots_[static_cast<std::size_t>(tab)].id);
    // Also keeps an empty queue list away from ReadOccupied, which could not build its IN list
    // from it.
    if (queueIds.empty() || mealPeriod_ < 1) return out;
    bool okTickets = true, okFree = true, okOccupied = true;
    // Read without a band, in arrival order. The split below keeps that order within each tab, and
    // the proposals depend on it.
    const std::vector<TicketRow> tickets = ReadTickets(nullptr, &okTickets);
    // The proposals need the free tables even when the lists keep theirs.
    const std::vector<AvailTable> freeTables = ReadFree(nullptr, IdSet(UnavailableTables()), &okFree);
    const std::vector<OccupiedTable> occupied = ReadOccupied(queueIds, &okOccupied);
    const bool ok = okTickets && okFree && okOccupied;
    std::vector<TicketRow> allTickets;
    std::vector<Proposal> allProposals;
    for (int tab = 0; tab <= LastTab(); ++tab) {
        if (!TabShown(tab)) continue;
        const QueueSlot& q = slots_[static_cast<std::size_t>(tab)];
        TabData& d = out[static_cast<std::size_t>(tab)];
        // The reads are shared, so one failure marks each shown tab.
        d.ok = ok;
        // Both limits belong to the band, as with BETWEEN in the single-tab reads. A queue from 3
        // to 4 takes covers 3 and 4, not 5.
        auto inBand = [&q](int covers) { return covers >= q.minCovers && covers <= q.maxCovers; };
        for (const TicketRow& t : tickets)
            if (inBand(t.covers)) d.tickets.push_back(t);
        for (const AvailTable& t : freeTables)
            if (inBand(t.covers)) d.freeTables.push_back(t);
        // Occupied tables go by the queue they were read with, not by their size.
        for (const OccupiedTable& t : occupied)
            if (t.queueId == q.id) d.occupied.push_back(t);
        // The lists that were read are still handed over, but no proposals are made from an
        // incomplete picture.
        if (!ok) continue;
        d.proposals = RefreshWaitTime(d.tickets, d.freeTables, d.occupied);
        // Tickets and proposals are appended together, so that positions still match when
        // WriteProposals pairs them.
        allTickets.insert(allTickets.end(), d.tickets.begin(), d.tickets.end());
        allProposals.insert(allProposals.end(), d.proposals.begin(), d.proposals.end());
    }
    // A single call writes the proposals of all shown tabs in one transaction.
    if (ok) WriteProposals(allTickets, allProposals);
    return out;
}

// ---- seating ----

AssignResult WaitingListLogic::AssignTableToTicket(long ticketId, const std::vector<long>& tableIds, long* bookingIdOut)
{
    const QString proc = QStringLiteral("AssignTableToTicket");
    auto& s = g();
    // A party can be seated only in the running meal period, because the booking below is made
    // with the present time as its arrival.
    if (mealPeriod_ != s.gCurrentPeriodId) {
        ui().ShowMsg(bas_common::GetLangText(4799), vbExclamation, QString(), 0);
        return AssignResult::NotCurrentPeriod;
    }
    std::vector<long> tables;
    if (ticketId <= 0) {
        ui().ShowMsg(bas_common::GetLangText(3474), vbInformation, QString(), 0);
        return AssignResult::NothingChosen;
    }
    // ChosenTables has already told the user what is wrong, so its result is passed on without
    // another message.
    if (const AssignResult chosen = ChosenTables(tableIds, tables); chosen != AssignResult::Done) return chosen;
    // The ticket is read anew rather than taken from the list, which may be older than another
    // host's change.
    Recordset t = bas_common::OpenRecordset(
        QStringLiteral("SELECT * FROM P_WaitingList WHERE id=? AND isAssigned=0 AND RecStatus='SET'"), {ticketId}, kModule, proc);
    if (!t.IsOpen()) return AssignResult::Failed;
    // The ticket was seated or removed since the list was shown.
    if (t.eof()) {
        ui().ShowMsg(bas_common::GetLangText(4800), vbInformation, QString(), 0);
        return AssignResult::TicketGone;
    }
    const bool shares = t["isTableShare"].toBool();
    // A party that does not share sits with another only when the host agreed to it.
    bool agreedToShare = false;
    if (s.gAllowTableSharing && !shares) {
        // Counts the guests already at the chosen tables taken together; one occupied table among
        // several is enough to raise the question.
        const Value seated = bas_common::GetSingleValue(
            QStringLiteral("SELECT COALESCE(SUM(SumCovers),0) FROM qryTableResArriveCount WHERE table_id IN (") +
                Placeholders(tables.size()) + u')',
            Params(tables.begin(), tables.end()), kModule, proc);
        if (seated.toInt() > 0) {
            if (ui().ShowMsg(bas_common::GetLangText(4372), vbYesNo | vbQuestion, QString(), 0) != vbYes)
                return AssignResult::Declined;
            // Remembered because it lifts the demand for empty tables in the call of SeatParty
            // below.
            agreedToShare = true;
        }
    }

    rules::ReservationRecord rec;
    rec.arrived = true;
    rec.handleStatus = QStringLiteral("ARRIVED");
    // The party sits down now. The screen's date is the business day's: after midnight in a
    // meal period that runs past it, a booking on that date at 00:10 lay a day before the party
    // came, outside the night's window of the host stand.
    rec.calendarDate = s.gCurrentTime.date();
    rec.arrivalTime = s.gCurrentTime;
    rec.scheduleTime = rules::StoredTimeOfDay(s.gCurrentTime.time());
    rec.covers = static_cast<int>(t["Covers"].toInt());
    // A ticket of a meal period without a duration carries 0: seated for no time at all, the
    // table would read as free again at once and be promised to the next party.
    const long duration = t["duration"].isNothing() ? 0 : L(t["duration"]);
    rec.duration = duration > 0 ? duration : s.gDineInDefaultDuration;
    rec.mealPeriod = L(t["service_item_id"]);
    rec.customerType = L(t["ReserveCustomerType"]);
    rec.smoke = t["isSmoke"].toBool();
    // The venue of the chosen tables; the writer reads it from the first table.
    rec.venueId = 0;
    // A member is recorded by id alone. For a non-member the name and contact data are copied too,
    // and another kind of customer gets neither.
    if (rec.customerType == rules::kCustMember) {
        rec.customerId = L(t["Cust_id"]);
    } else if (rec.customerType == rules::kCustNonMember) {
        rec.customerId = L(t["nonmember_id"]);
        rec.nmName = t["Cust_Name"].toString();
        rec.nmLastName = t["Cust_LastName"].toString();
        rec.nmTitle = t["Title"].toString();
        rec.nmPhone1 = t["Contact_Phone1"].toString();
        rec.nmPhone2 = t["Contact_Phone2"].toString();
        rec.nmEmail = t["email"].toString();
        rec.nmNotes = t["Notes"].toString();
    }
    // Stays within the array because ChosenTables has limited the number of tables.
    for (std::size_t i = 0; i < tables.size(); ++i) rec.tables[i] = tables[i];
    // A ticket that came from a future entry carries that entry's booking id. It skips the
    // question about a duplicate reservation and has its entry closed along with the seating.
    const long futureEntry = L(t["Booking_Id"]);
    const bool fromBooking = futureEntry != 0;
    // Asked before the transaction, so nothing stays locked while the user answers.
    if (!fromBooking && !rules::ConfirmDuplicateResv(rec)) return AssignResult::Declined;

    long bookingId = 0;
    // A party that does not share gets its tables marked full. If nobody sat there when asked
    // above, the last argument also demands that they are still empty, so a party seated meanwhile
    // is not joined without the host's consent.
    const AssignResult result = SeatParty(
        rec, tables, IdSet(UnavailableTables()), s.gAllowTableSharing && !shares,
        [&] {
            // Marking the ticket is the first step and decides between two hosts seating it at
            // once: the second one matches no row and ends with TicketGone before a booking is
            // made.
            const auto marked = modDBRtn::SaveRecord(
                QStringLiteral("UPDATE P_WaitingList SET isAssigned=?, AssignTime=?, &s1 WHERE id=? AND isAssigned=0 AND "
                               "RecStatus='SET'"),
                {Value(true), Value(s.gCurrentTime), ticketId}, kModule, QStringLiteral("SaveDB"));
            if (!marked.ok()) return AssignResult::Failed;
            if (marked.rows != 1) return AssignResult::TicketGone;
            // The future entry the ticket came from is seated now: left SET it would be
            // brought to the list and seated a second time.
            if (fromBooking &&
                !modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ResWaiting SET handle_status='DELETED',&s1 WHERE booking_id=? "
                                                     "AND handle_status<>'DELETED'"),
                                      {futureEntry}, kModule, QStringLiteral("SaveDB"))
                     .ok())
                return AssignResult::Failed;
            return AssignResult::Done;
        },
        bookingId, s.gAllowTableSharing && !shares && !agreedToShare);
    // The caller's variable is written only on success and otherwise keeps its value.
    if (result == AssignResult::Done && bookingIdOut) *bookingIdOut = bookingId;
    return result;
}

AssignResult ChosenTables(const std::vector<long>& tableIds, std::vector<long>& tables)
{
    // Ids of 0 or less and repeated ids are dropped and the order is kept: 5, 0, 5, 8 becomes 5,
    // 8. The order matters, as the booking takes its venue from the first table.
    tables.clear();
    for (long id : tableIds)
        if (id > 0 && std::find(tables.begin(), tables.end(), id) == tables.end()) tables.push_back(id);
    if (tables.empty()) {
        ui().ShowMsg(bas_common::GetLangText(3474), vbInformation, QString(), 0);
        return AssignResult::NothingChosen;
    }
    // Checked after repeats are dropped, so choosing the same table twice does not use up the
    // limit.
    if (tables.size() > static_cast<std::size_t>(kMaxTables)) {
        ui().ShowMsg(bas_common::GetLangText(3070).replace(QStringLiteral("%s1"), QString::number(kMaxTables)), vbInformation,
                     QString(), 0);
        return AssignResult::TooManyTables;
    }
    return AssignResult::Done;
}

AssignResult SeatParty(rules::ReservationRecord& rec, const std::vector<long>& tables, const QSet<long>& unavailable,
                       bool markFull, const std::function<AssignResult()>& first, long& bookingId, bool emptyOnly)
{
    const QString proc = QStringLiteral("AssignTableToTicket");
    // The record's tables are replaced by the given list; leftover entries from the caller would
    // otherwise be booked as well.
    std::fill(rec.tables.begin(), rec.tables.end(), 0);
    for (std::size_t i = 0; i < tables.size() && i < rec.tables.size(); ++i) rec.tables[i] = tables[i];
    // Failed is the starting value, so a step below that returns false without naming a reason
    // counts as a failure.
    AssignResult result = AssignResult::Failed;
    bookingId = 0;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        // The caller's own step runs inside the transaction and before the table checks. If it
        // refuses, its result is returned and no booking is made.
        if (first) {
            result = first();
            if (result != AssignResult::Done) return false;
            // Set back because the step left Done in it, which would hide a failure further down.
            result = AssignResult::Failed;
        }
        // Checked again inside the transaction, since a table may have been taken after the user
        // chose it. One taken table stops the whole seating.
        for (long id : tables) {
            if (!TableStillFree(id, rec.mealPeriod, unavailable, emptyOnly)) {
                result = AssignResult::TableTaken;
                return false;
            }
        }
        if (rules::NewReservation(rec, bookingId, false, false, false) != rules::kBookingDone) return false;
        if (markFull) {
            for (long id : tables) {
                // Looked up per table: the chosen tables need not lie in the same venue, and the
                // floor plan follows from the venue.
                const long venue =
                    L(bas_common::GetSingleValue(QStringLiteral("SELECT VenueId FROM P_Tables WHERE id=?"), {id}, kModule, proc));
                if (!rules::SetTableFull(rules::GetFloorPlan(venue, rec.mealPeriod), id, true, false)) return false;
            }
        }
        result = AssignResult::Done;
        return true;
    });
    // The messages come after the transaction has ended, so no lock is held while the user reads
    // them.
    if (!written) {
        bookingId = 0;
        if (result == AssignResult::TicketGone) ui().ShowMsg(bas_common::GetLangText(4800), vbInformation, QString(), 0);
        if (result == AssignResult::TableTaken) ui().ShowMsg(bas_common::GetLangText(4801), vbInformation, QString(), 0);
        // Done here means that the steps all ran but the transaction was not written, so the
        // caller must not see it as a success.
        if (result == AssignResult::Done) result = AssignResult::Failed;
        return result;
    }
    return AssignResult::Done;
}

// ---- ticket actions ----

bool WaitingListLogic::FlagTicket(long ticketId, double flag, std::optional<double> shownFlag)
{
    // shownFlag is the flag the host saw on screen. With it the update succeeds only if that flag
    // is still the stored one; without it the flag is set regardless.
    const QString proc = QStringLiteral("cmdFlag_Click");
    modDBRtn::Columns c;
    c.add("MarkFlag", Value(flag));
    // A flag of 0 removes the mark and its date, while FlagBy still records who removed it.
    c.add("FlagDate", flag == 0 ? Value::null() : Value(g().gCurrentTime));
    c.add("FlagBy", Value(g().gLoginEmployeeId));
    Params p = c.values;
    p.emplace_back(ticketId);
    QString where = QStringLiteral("id=? AND isAssigned=0 AND RecStatus='SET'");
    // Another host's flag set since the list was read would go unseen under this one.
    if (shownFlag) {
        where += QStringLiteral(" AND ABS(COALESCE(MarkFlag,0) - ?) < 0.0001");
        // Compared within a small tolerance, as the flag is a floating-point number; a Null in the
        // table counts as 0. The value goes last, matching the position of its mark.
        p.emplace_back(*shownFlag);
    }
    const auto r = modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_WaitingList"), where), p, kModule, proc);
    if (r.ok() && r.rows == 1) return true;
    // No row matched although the statement worked. The message is shown only if the ticket is
    // still open, which means that its flag was what differed.
    if (r.ok() && shownFlag && TicketOpen(ticketId)) ui().ShowMsg(bas_common::GetLangText(4844), vbExclamation, QString(), 0);
    return false;
}

bool WaitingListLogic::TicketOpen(long ticketId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_WaitingList WHERE id=? AND isAssigned=0 AND RecStatus='SET'"),
                                {ticketId}, kModule, QStringLiteral("TicketOpen"));
}

bool WaitingListLogic::DeleteTicket(long ticketId)
{
    const QString proc = QStringLiteral("cmdDeleteTicketclick");
    Recordset t = bas_common::OpenRecordset(
        QStringLiteral("SELECT WaitTableId, VenueId, isSmoke, Covers FROM P_WaitingList WHERE id=? AND isAssigned=0 AND "
                       "RecStatus='SET'"),
        {ticketId}, kModule, proc);
    if (t.eof()) return false;
    // The table promised to this ticket. It passes to the next matching ticket, whose own table
    // passes on in turn.
    long carried = L(t["WaitTableId"]);
    const long venue = L(t["VenueId"]);
    const bool smoke = t["isSmoke"].toBool();
    const int covers = static_cast<int>(t["Covers"].toInt());
    // The later tickets of the same queue, as the list shows them.
    std::vector<TicketRow> later;
    // A negative slot means that no queue takes this party size; the ticket is then deleted
    // without passing its table on.
    const int slot = TableSharing() ? 0 : SlotForCovers(slots_, covers);
    if (slot >= 0) {
        bool ok = false;
        const std::vector<TicketRow> all = Tickets(slot, &ok);
        if (!ok) {
            // The list's own read only logs its failure: said here, or Delete did nothing unseen.
            ui().ShowMsg(bas_common::GetLangText(4804), vbExclamation, QString(), 0);
            return false;
        }
        // The list comes in waiting order, so what follows the ticket is what waits behind it. If
        // it is not in the list, nothing is passed on.
        auto it = std::find_if(all.begin(), all.end(), [&](const TicketRow& r) { return r.id == ticketId; });
        if (it != all.end()) later.assign(it + 1, all.end());
    }
    return bas_common::RunInTransaction(kModule, proc, [&] {
        // Touching the row first takes the write lock and proves the ticket still open, so a
        // ticket seated meanwhile at another workstation is never deleted.
        const auto open =
            modDBRtn::SaveRecord(QStringLiteral("UPDATE P_WaitingList SET &s1 WHERE id=? AND isAssigned=0 AND RecStatus='SET'"),
                                 {ticketId}, kModule, proc);
        if (!open.ok() || open.rows != 1) return false;
        if (modDBRtn::DeleteRecord(QStringLiteral("P_WaitingList"), QStringLiteral("id=?"), {ticketId}) != 0) return false;
        // Without a promised table there is nothing to pass on, and the later tickets keep theirs.
        if (carried <= 0) return true;
        for (const TicketRow& r : later) {
            // A table is passed only within the same venue and smoking wish; other tickets are
            // skipped and keep their own.
            if (r.venueId != venue || r.smoke != smoke) continue;
            const auto up = modDBRtn::SaveRecord(
                QStringLiteral("UPDATE P_WaitingList SET WaitTableId=?, &s1 WHERE id=? AND isAssigned=0 AND RecStatus='SET'"),
                {carried > 0 ? Value(carried) : Value::null(), r.id}, kModule, proc);
            if (!up.ok()) return false;
            // Each ticket takes the table of the one before it. With tables 4, 7 and 9 promised to
            // three alike tickets, deleting the first gives the second 4 and the third 7, and 9 is
            // promised to nobody. A ticket without a table hands on Null.
            carried = r.waitTableId;
        }
        return true;
    });
}

// Two stamps are equal when the listed columns hold the same values. EditTicket compares the one
// from the dialog's read with one taken under the lock, so both must come from this function and
// from rows that contain these columns.
QString TicketEditStamp(const Recordset& row)
{
    // WaitTableId and CalculatedWait are left out: a refresh rewrites them by itself, and an open
    // dialog would then seem to be overtaken by another host.
    static const char* const columns[] = {"Cust_id",        "nonmember_id",        "Cust_Name", "Cust_LastName", "Title",
                                          "Contact_Phone1", "ReserveCustomerType", "isSmoke",   "isTableShare",  "Preference",
                                          "VenueId",        "EstimateWait",        "Covers"};
    QStringList parts;
    for (const char* column : columns) {
        const Value v = row[QString::fromLatin1(column)];
        // Null gets a mark of its own, so that a change between Null and an empty text is noticed.
        parts << (v.isNothing() ? QStringLiteral("\x01") : v.toString());
    }
    // The separator keeps neighbouring values apart: "AB" with "" and "A" with "B" would otherwise
    // give the same stamp.
    return parts.join(QChar(0x1f));
}

bool EditTicket(const TicketEdit& e)
{
    const QString proc = QStringLiteral("SpecialRequestClick");
    modDBRtn::Columns c;
    // A ticket of another kind of customer carries no id of the former one.
    c.add("Cust_id", e.custType == rules::kCustMember && e.custId > 0 ? Value(e.custId) : Value::null());
    // At most one of the two customer ids is set; the other is written as Null, even if the ticket
    // had it before.
    c.add("nonmember_id", e.custType == rules::kCustNonMember && e.custId > 0 ? Value(e.custId) : Value::null());
    c.add("Cust_Name", Value(e.name));
    c.add("Cust_LastName", Value(e.lastName));
    c.add("Title", Value(e.title));
    c.add("Contact_Phone1", Value(e.phone1));
    c.add("ReserveCustomerType", Value(e.custType));
    c.add("isSmoke", Value(e.smoke));
    c.add("isTableShare", Value(e.tableShare));
    c.add("Preference", Value(e.preference));
    c.add("VenueId", e.venueId > 0 ? Value(e.venueId) : Value::null());
    c.add("EstimateWait", Value(e.estimateWait));
    // An id of 0 or less means none and is stored as Null, as with the venue above.
    c.add("WaitTableId", e.waitTableId > 0 ? Value(e.waitTableId) : Value::null());
    c.add("Covers", Value(e.covers));
    // The ticket id follows the column values, because its mark stands in the WHERE clause after
    // the SET list.
    Params p = c.values;
    p.emplace_back(e.ticketId);
    // Carries the reason out of the transaction, so the message can wait until the lock is gone.
    bool changed = false;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        // Touching the row first takes the write lock: the ticket read next cannot change
        // before the edit is written.
        const auto open =
            modDBRtn::SaveRecord(QStringLiteral("UPDATE P_WaitingList SET &s1 WHERE id=? AND isAssigned=0 AND RecStatus='SET'"),
                                 {e.ticketId}, kModule, proc);
        if (!open.ok() || open.rows != 1) return false;
        // An empty stamp means the caller wants no comparison, and the edit is written over
        // whatever is stored.
        if (!e.asRead.isEmpty()) {
            // Another host's edit since the dialog read the ticket (the party grew, a name was
            // put to it) would be written back over with what this dialog read.
            Recordset now =
                bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_WaitingList WHERE id=?"), {e.ticketId}, kModule, proc);
            if (!now.IsOpen() || now.eof()) return false;
            if (TicketEditStamp(now) != e.asRead) {
                changed = true;
                return false;
            }
        }
        const auto r = modDBRtn::SaveRecord(
            c.updateSql(QStringLiteral("P_WaitingList"), QStringLiteral("id=? AND isAssigned=0 AND RecStatus='SET'")), p, kModule,
            proc);
        // Exactly one row must have been written for the edit to count.
        return r.ok() && r.rows == 1;
    });
    if (changed) ui().ShowMsg(bas_common::GetLangText(4844), vbExclamation, QString(), 0);
    // False without a message when the ticket is no longer open or a statement failed; only
    // another host's edit is reported here.
    return written;
}

} // namespace qv::waitinglist
