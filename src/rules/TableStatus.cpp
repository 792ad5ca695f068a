#include "rules/TableStatus.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/Bookings.h"

#include <QStringList>
#include <optional>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("SysFunction");

QString DateKey(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The table's status from its open checks. With none left, a table its checks held (ORDERED or
// REQCHECK) is billed when a check of the seating was paid; after a deletion (deletedCreated:
// the deleted check's creation time) a check paid before that seating began is another party's,
// and the table is free.
bool SyncStatus(long tableId, const std::optional<QString>& deletedCreated)
{
    const QString proc = QStringLiteral("SyncTableStatus");
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT SUM(") +
            modSQLConv::SQLIif(QStringLiteral("a.RequestCheck <> 0"), QStringLiteral("1"), QStringLiteral("0")) +
            QStringLiteral(") AS RequestCheckCount, COUNT(*) AS OpenCount FROM P_Check a "
                           "JOIN P_ResTableCheck b ON a.id = b.CheckId WHERE b.table_id=? AND a.CheckStatus='O'"),
        {tableId}, kModule, proc);
    if (!rs.IsOpen() || rs.eof()) return false;
    const int64_t open = rs["OpenCount"].toInt();
    const int64_t requested = rs["RequestCheckCount"].toInt();
    QString sql;
    Params p;
    if (open > 0) {
        sql = QStringLiteral("UPDATE P_Tables SET TableStatus=?,&s1 WHERE id=?");
        p = {QString::fromLatin1(requested == open ? kTableReqCheck : kTableOrdered), tableId};
    } else {
        bool billed = true;
        if (deletedCreated && deletedCreated->isEmpty()) {
            billed = false; // undated: no paid check can be shown to be of its seating
        } else if (deletedCreated) {
            Recordset paid = bas_common::OpenRecordset(
                QStringLiteral("SELECT 1 FROM P_ResTableCheck b JOIN P_Check a ON a.id = b.CheckId WHERE b.table_id=? "
                               "AND a.CheckStatus='C' AND a.CloseCheckTime >= ? LIMIT 1"),
                {tableId, *deletedCreated}, kModule, proc);
            if (!paid.IsOpen()) return false;
            billed = !paid.eof();
        }
        // Only a table that had checks changes; a free or seated table keeps its state.
        sql = QStringLiteral("UPDATE P_Tables SET TableStatus=?,&s1 WHERE id=? AND TableStatus IN (?,?)");
        p = {billed ? Value(QString::fromLatin1(kTableBilled)) : Value::null(), tableId, QString::fromLatin1(kTableOrdered),
             QString::fromLatin1(kTableReqCheck)};
    }
    return modDBRtn::SaveRecord(sql, p, kModule, proc).ok();
}

} // namespace

bool SyncTableStatus(long tableId) { return SyncStatus(tableId, std::nullopt); }

bool SyncTableStatusAfterDelete(long tableId, const QString& deletedCreated) { return SyncStatus(tableId, deletedCreated); }

bool MoveCheckProc(long checkId, long newTableId, long fromTableId)
{
    const QString proc = QStringLiteral("MoveCheckProc");
    // The check's table and booking are read under the write lock, so a move made meanwhile
    // at another workstation is seen and its table is the one released.
    return bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT booking_id, table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id LIMIT 1"), {checkId},
            kModule, proc);
        if (!rs.IsOpen() || rs.eof()) return false;
        const long bookingId = rs["booking_id"].isNothing() ? -1 : static_cast<long>(rs["booking_id"].toInt());
        const long oldTableId = static_cast<long>(rs["table_id"].toInt());
        if (fromTableId > 0 && oldTableId != fromTableId) return false;
        bool added = false;
        if (bookingId > 0 &&
            !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE booking_id=? AND table_id=?"),
                                  {bookingId, newTableId}, kModule, proc)) {
            const long id = modDBRtn::GetPk(QStringLiteral("P_TableReserved"));
            if (id == 0) return false;
            // The party keeps its place at the new table: seated (or arrived, or ordering) since
            // its arrival, with its covers. A bare row would read as a booking still to come, and
            // the party at the table as nobody.
            const auto carried = modDBRtn::SaveRecord(
                QStringLiteral("INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime,&s1) "
                               "SELECT ?,booking_id,?,covers,ReserveStatus,ArrivalTime,&s2 FROM P_TableReserved "
                               "WHERE booking_id=? AND table_id=? ORDER BY id LIMIT 1"),
                {id, newTableId, bookingId, oldTableId}, kModule, proc);
            if (!carried.ok()) return false;
            QString ins = QStringLiteral("INSERT INTO P_TableReserved (id,booking_id,table_id,&s1) VALUES (?,?,?,&s2)");
            if (carried.rows == 0 && !modDBRtn::SaveRecord(ins, {id, bookingId, newTableId}, kModule, proc).ok()) return false;
            added = true;
        }
        if (fromTableId > 0) {
            QString upd = QStringLiteral("UPDATE P_ResTableCheck SET table_id=?,&s1 WHERE CheckId=? AND table_id=? AND "
                                         "EXISTS (SELECT 1 FROM P_Check WHERE id=? AND CheckStatus='O')");
            const auto moved = modDBRtn::SaveRecord(upd, {newTableId, checkId, fromTableId, checkId}, kModule, proc);
            if (!moved.ok() || moved.rows == 0) return false;
        } else {
            QString upd = QStringLiteral("UPDATE P_ResTableCheck SET table_id=?,&s1 WHERE CheckId=?");
            if (!modDBRtn::SaveRecord(upd, {newTableId, checkId}, kModule, proc).ok()) return false;
        }
        if (added && modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"),
                                            QStringLiteral("booking_id=? AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck c "
                                                           "WHERE c.table_id = P_TableReserved.table_id "
                                                           "AND c.booking_id = P_TableReserved.booking_id)"),
                                            {bookingId}) != 0)
            return false;
        // A table left showing the check it no longer has (or missing the one it now has)
        // would be a move half made: it is undone and reported like any other failed step.
        return SyncTableStatus(oldTableId) && SyncTableStatus(newTableId);
    });
}

bool SetTableFull(long floorPlanId, long tableId, bool markFull, bool markNotFull)
{
    const QString proc = QStringLiteral("SetTableFull");
    if (!g().gAllowTableSharing) return true;
    bool full = false;
    if (markFull || markNotFull) {
        full = markFull;
    } else {
        const auto seated = static_cast<int16_t>(
            bas_common::GetSingleValue(QStringLiteral("SELECT SumCovers FROM qryTableResArriveCount WHERE table_id=?"), {tableId},
                                       kModule, proc)
                .toInt());
        if (seated >= 1) {
            const int64_t covers =
                bas_common::GetSingleValue(QStringLiteral("SELECT Covers FROM P_FloorTables WHERE FloorPlanId=? AND Table_Id=?"),
                                           {floorPlanId, tableId}, kModule, proc)
                    .toInt();
            full = !(covers > seated);
        }
    }
    QString sql = QStringLiteral("UPDATE P_Tables SET isFull=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {full, tableId}, kModule, proc).ok();
}

QString SetTableShareCaption(QString& caption)
{
    if (g().gAllowTableSharing) caption = bas_common::GetLangText(4359) + u'-' + caption;
    return caption;
}

QString UnavailTablesSql(long mealPeriod, const QDate& date, int duration, Params& p)
{
    const QString now = modSQLConv::SQLNow();
    const QString later = modSQLConv::SQLDateAdd(modSQLConv::SQLDatePartCode(7), QStringLiteral("?"), now);
    const QString key = DateKey(date);

    QString sql;
    // Bookings whose window holds now or now plus the meal period's duration. A window starts
    // on its booking's date, so one that lasts a day at most belongs to a booking dated from
    // two days ago up to then: those are read by their date, and the rare longer bookings
    // wherever they stand, so a year of bookings is never read for the few of the moment. The
    // status is tested as an expression ("+") so that the dates, not the month of bookings
    // still to come, lead the search. The bookings still to be seated are gathered first
    // (MATERIALIZED): tested together with the dates, the window's times would be worked out
    // for every booking of those days, seated, gone or cancelled.
    // The meal period is tested as an expression too: its own index would otherwise lead, and
    // every booking of the period, a year of them, would be read to find the days in question.
    // A booking cancelled or deleted by its status alone (the internet download leaves its
    // table rows as they were) holds no table: the floor plan already shows that table free.
    const QString pending = QStringLiteral(
        " AND +ReserveStatus IN ('SET','KEEP') AND +service_item_id=? AND NOT EXISTS (SELECT 1 FROM P_Reservation x "
        "WHERE x.booking_id = qryReservedTablesDuration.booking_id AND x.handle_status IN ('CANCEL','DELETED'))");
    sql = QStringLiteral("WITH pending AS MATERIALIZED (SELECT table_id, reservestarttime, ExpectedEndTime FROM "
                         "qryReservedTablesDuration WHERE calendar_date > ") +
          modSQLConv::SQLDateAdd(modSQLConv::SQLDatePartCode(4), QStringLiteral("-2"), now) +
          QStringLiteral(" AND calendar_date <= ") + later + pending +
          QStringLiteral(" UNION ALL SELECT table_id, reservestarttime, ExpectedEndTime FROM qryReservedTablesDuration"
                         " WHERE duration > 1440") +
          pending + QStringLiteral(") ");
    p.emplace_back(static_cast<long>(duration));
    p.emplace_back(mealPeriod);
    p.emplace_back(mealPeriod);
    if (!g().gAllowTableSharing) {
        // Every table id is above 0; saying so lets the planner take the small index of the
        // parties at the tables even where the statistics of the status index say a status
        // is a quarter of a year's rows.
        sql += QStringLiteral("SELECT tr.table_id FROM P_TableReserved tr JOIN P_Reservation r ON r.booking_id = tr.booking_id "
                              "WHERE tr.ReserveStatus IN ('ARRIVED','ORDERED','SEATED') AND tr.table_id > 0 UNION ");
    }
    sql += QStringLiteral("SELECT table_id FROM pending WHERE (") + now +
           QStringLiteral(" BETWEEN reservestarttime AND ExpectedEndTime) OR (") + later +
           QStringLiteral(" BETWEEN reservestarttime AND ExpectedEndTime)");
    p.emplace_back(static_cast<long>(duration));
    // Dated blocks: all day when no meal period is named, else within the block's window.
    sql += QStringLiteral(" UNION SELECT table_id FROM P_BlockedServiceTableDate WHERE Status=1 AND ") +
           modSQLConv::SQLDateKey(QStringLiteral("calendar_date")) +
           QStringLiteral("=? AND (service_item_id IS NULL OR (service_item_id=? AND (") + now +
           QStringLiteral(" BETWEEN BlockFromTime AND BlockToTime OR ") + later +
           QStringLiteral(" BETWEEN BlockFromTime AND BlockToTime)))");
    p.emplace_back(key);
    p.emplace_back(mealPeriod);
    p.emplace_back(static_cast<long>(duration));
    // Standing plan blocks, unless a release row of this meal period lifts them for the date.
    sql += QStringLiteral(" UNION SELECT s.table_id FROM P_Service_Table s "
                          "JOIN P_MealPeriodFloorPlan m ON s.floorplan_id = m.FloorPlanId "
                          "WHERE m.service_item_id=? AND s.status=1 AND s.table_id NOT IN "
                          "(SELECT table_id FROM P_BlockedServiceTableDate WHERE service_item_id=? AND ") +
           modSQLConv::SQLDateKey(QStringLiteral("calendar_date")) + QStringLiteral("=? AND Status=0)");
    p.emplace_back(mealPeriod);
    p.emplace_back(mealPeriod);
    p.emplace_back(key);
    return sql;
}

QString GetUnavailTableList(long mealPeriod, const QDate& date)
{
    const QString proc = QStringLiteral("GetUnavailTableList");
    if (mealPeriod < 0) return QString();
    const auto duration = static_cast<int16_t>(
        bas_common::GetSingleValue(QStringLiteral("SELECT duration FROM P_MealPeriodItem WHERE Service_Item_Id=?"), {mealPeriod},
                                   kModule, proc)
            .toInt());
    if (duration <= 0) return QString();
    Params p;
    const QString sql = UnavailTablesSql(mealPeriod, date, duration, p);
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, proc);
    QStringList ids;
    for (; !rs.eof(); rs.MoveNext()) ids << QString::number(rs[0].toInt());
    return ids.join(u',');
}

bool IsTableReleasedOn(long tableId, const QDate& date, long mealPeriod)
{
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_BlockedServiceTableDate WHERE table_id=? AND Status=0 AND service_item_id=? AND ") +
            modSQLConv::SQLDateKey(QStringLiteral("calendar_date")) + QStringLiteral("=?"),
        {tableId, mealPeriod, DateKey(date)}, kModule, QStringLiteral("IsTableReleasedOn"));
}

void getTableStatusTotal(long floorPlanId, long venueId, long mealPeriod, const QDate& date, std::array<int16_t, 2>& totals)
{
    QString sql;
    Params p;
    if (venueId < 1) {
        sql =
            QStringLiteral("SELECT 'T', COUNT(*) FROM qryTables t JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = t.FloorPlanid "
                           "JOIN P_Venue v ON t.venueid = v.id WHERE m.service_item_id=? AND v.rec_status='A'");
        p.emplace_back(mealPeriod);
    } else {
        sql = QStringLiteral("SELECT 'T', COUNT(*) FROM qryTables WHERE venueid=? AND FloorPlanid=?");
        p.emplace_back(venueId);
        p.emplace_back(floorPlanId);
    }
    sql += QStringLiteral(" UNION SELECT 'W', COUNT(*) FROM P_WaitingList WHERE isAssigned = 0 "
                          "AND RecStatus NOT IN ('DELETED','CANCEL') AND (") +
           modSQLConv::SQLDateKey(QStringLiteral("AccountDate")) + QStringLiteral("=?");
    p.emplace_back(DateKey(date));
    // A meal period past midnight: a party that came after it is dated the next day unless the
    // day is closed by hand, and waits as much as the evening's. Of that day only the tickets up
    // to the period's end count, as a ticket booked ahead for the next evening is dated it too.
    modMealPeriod::MealPeriodHours hours;
    modMealPeriod::GetMealPeriodInfo(hours, mealPeriod, date);
    if (hours.runsPastMidnight && hours.toTime.isValid()) {
        sql += QStringLiteral(" OR (") + modSQLConv::SQLDateKey(QStringLiteral("AccountDate")) +
               QStringLiteral("=? AND ArrivalTime <= ?)");
        p.emplace_back(DateKey(date.addDays(1)));
        p.emplace_back(StoredTimeOfDay(hours.toTime.time()));
    }
    sql += QStringLiteral(") AND service_item_id=?");
    p.emplace_back(mealPeriod);
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("getTableStatusTotal"));
    for (; !rs.eof(); rs.MoveNext()) {
        const auto n = static_cast<int16_t>(rs[1].toInt());
        if (rs[0].toString() == QLatin1String("T"))
            totals[0] = n;
        else if (rs[0].toString() == QLatin1String("W"))
            totals[1] = n;
    }
}

long GetFloorPlan(long venueId, long mealPeriod)
{
    const Value v = bas_common::GetSingleValue(
        QStringLiteral("SELECT f.Id FROM P_FloorPlan f JOIN P_MealPeriodFloorPlan m ON f.Id = m.FloorPlanId "
                       "WHERE f.VenueId=? AND m.service_item_id=? ORDER BY f.Id LIMIT 1"),
        {venueId, mealPeriod}, QStringLiteral("CommonRoutines"), QStringLiteral("GetFloorPlan"));
    return v.isNothing() ? -1 : static_cast<long>(v.toInt());
}

} // namespace qv::rules
