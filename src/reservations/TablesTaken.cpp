/*
 * Finds bookings that came to overlap a party's tables after the chooser opened. SnapshotChoice
 * records the overlapping row ids at that moment, and TakenSince runs the same query again for the
 * newly chosen tables and looks for an id not recorded. Both use OverlappingTableRows, so a change
 * to its filter affects both sides alike.
 */
#include "reservations/TablesTaken.h"

#include "core/Db.h"
#include "core/Value.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"

#include <QStringList>
#include <algorithm>

namespace qv::reservations {

namespace {

const QString kModule = QStringLiteral("TablesTaken");

QString Day(const QDate& d) { return ToDbDateTime(QDateTime(d, QTime(0, 0))); }

} // namespace

std::optional<std::set<long>> OverlappingTableRows(const floorplan::Party& party, const std::vector<long>& tables)
{
    std::set<long> out;
    QString sql = QStringLiteral("SELECT id, calendar_date, schedule_time, duration FROM qryReservedTables "
                                 "WHERE calendar_date >= ? AND calendar_date < ? AND service_item_id=? "
                                 "AND ReserveStatus IN ('SET','ORDERED','ARRIVED','KEEP','SEATED') AND booking_id <> ?");
    // The values follow the order of the question marks, with table ids appended last. The end
    // date is exclusive: adding 2 days covers the chooser date and the next.
    Params p{Day(party.calendarDate), Day(party.calendarDate.addDays(2)), party.mealPeriod, party.bookingId};
    if (!tables.empty()) {
        QStringList marks;
        for (long id : tables) {
            marks << QStringLiteral("?");
            p.emplace_back(id);
        }
        sql += QStringLiteral(" AND table_id IN (") + marks.join(u',') + u')';
    }
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("OverlappingTableRows"));
    if (!rs.IsOpen()) return std::nullopt;
    for (; !rs.eof(); rs.MoveNext()) {
        const QDateTime start = rules::BookingMoment(rs["calendar_date"], rs["schedule_time"]);
        if (!start.isValid()) continue;
        // The duration is in minutes: 90 becomes 5400 seconds.
        const QDateTime end = start.addSecs(static_cast<qint64>(rs["duration"].toDouble() * 60));
        if (floorplan::BookingOverlaps(start, end, party.start, party.end)) out.insert(static_cast<long>(rs["id"].toInt()));
    }
    return out;
}

ChoiceSnapshot SnapshotChoice(const floorplan::Party& party, const std::vector<long>& held)
{
    return {party, OverlappingTableRows(party), held};
}

bool TakenSince(const ChoiceSnapshot& shown, const std::vector<long>& chosen)
{
    std::vector<long> fresh;
    for (long id : chosen)
        if (id > 0 && std::find(shown.held.begin(), shown.held.end(), id) == shown.held.end()) fresh.push_back(id);
    // An empty list must not reach the query, where it would mean every table.
    if (fresh.empty() || !shown.rows) return false;
    const auto now = OverlappingTableRows(shown.party, fresh);
    if (!now) throw DbError(-1, QStringLiteral("The bookings of the tables could not be read."));
    // With table 3 held and 3 and 5 chosen, only 5 is queried. If row 40 was recorded and rows 40
    // and 52 come back, 52 is new and the answer is true.
    for (long row : *now)
        if (!shown.rows->count(row)) return true;
    return false;
}

} // namespace qv::reservations
