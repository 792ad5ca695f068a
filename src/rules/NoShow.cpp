/*
 * Ages the held tables of bookings against the current time, frees those held too long, and tells
 * whether another party still sits at a booking's tables. The sweep reads the held rows once and
 * takes at most one step for a row: SET becomes PAST, while PAST or KEEP beyond its limit goes to
 * ReleaseReserve. That routine tests the status again in the database, since the sweep's rows may
 * be out of date by then. TableCleared is separate from the sweep and only reads.
 */
#include "rules/NoShow.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/Bookings.h"
#include "rules/RulesHooks.h"

#include <QStringList>

namespace qv::rules {

namespace {
const QString kModule = QStringLiteral("Reservation");
}

void ResvStatusChanged(long bookingId) { hooks().ResvStatusChanged(bookingId); }

void SetNoShowReservation()
{
    const QString proc = QStringLiteral("SetNoShowReservation");
    auto& s = g();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT b.booking_id, b.table_id, b.ReserveStatus, a.calendar_date, a.schedule_time, b.curKeepCount "
                       "FROM P_Reservation a JOIN P_TableReserved b ON a.booking_id = b.booking_id "
                       "WHERE b.ReserveStatus IN ('SET','PAST','KEEP') AND ") +
            modSQLConv::SQLDateKey(QStringLiteral("a.calendar_date")) + QStringLiteral(" <= ") +
            modSQLConv::SQLDateKey(modSQLConv::SQLNow()) + QStringLiteral(" ORDER BY b.id"),
        {}, kModule, proc);
    if (!rs.IsOpen()) return;
    const QDateTime now = bas_common::GetCurrentTime();
    // One instant serves the whole sweep. It is stored in the shared state too, where GetMenuId,
    // for one, takes its date from.
    s.gCurrentTime = now;
    for (; !rs.eof(); rs.MoveNext()) {
        const long bookingId = static_cast<long>(rs["booking_id"].toInt());
        const long tableId = static_cast<long>(rs["table_id"].toInt());
        const QString status = rs["ReserveStatus"].toString();
        const QDateTime booked = BookingMoment(rs["calendar_date"], rs["schedule_time"]);
        // Without a valid moment lateness cannot be counted, so the row keeps its status.
        if (!booked.isValid()) continue;
        // Lateness in minutes, negative before the booked moment; when no difference can be had it
        // counts as 0, which is not late for a SET table.
        const qint64 late = vb::DateDiff(QStringLiteral("n"), booked, now).value_or(0);
        // Codes compare exactly, as they are written.
        if (status == QLatin1String("SET")) {
            // However late it is, a SET table only becomes PAST here; its release comes with a
            // later sweep at the earliest. The status is repeated in the condition so that a
            // change made since the read is not overwritten.
            if (late > 0) {
                QString sql = QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='PAST',&s1 "
                                             "WHERE booking_id=? AND table_id=? AND ReserveStatus='SET'");
                modDBRtn::SaveRecord(sql, {bookingId, tableId}, kModule, proc);
                ResvStatusChanged(bookingId);
            }
        } else if (status == QLatin1String("PAST")) {
            if (late > s.gPastMaxMin) ReleaseReserve(bookingId, tableId);
        } else if (status == QLatin1String("KEEP")) {
            const qint64 keeps = rs["curKeepCount"].toInt();
            // Each keep adds gKeepMaxMin to the allowance. With gPastMaxMin 15, gKeepMaxMin 10 and
            // two keeps the limit is 35, so the table goes at minute 36.
            if (late > s.gPastMaxMin + static_cast<qint64>(s.gKeepMaxMin) * keeps) ReleaseReserve(bookingId, tableId);
        }
    }
}

void ReleaseReserve(long bookingId, long tableId)
{
    // With the setting off nothing is released: late tables stay PAST or KEEP, and the next sweep
    // meets them again.
    if (!g().gAutoNoShowMgt) return;
    const QString proc = QStringLiteral("ReleaseReserve");
    bool released = false;
    bas_common::RunInTransaction(kModule, proc, [&] {
        // The sweep read the table's status a moment ago; a host may have marked the party
        // arrived since. Only a table still late (PAST or KEEP) is released. A party that came
        // and sits at another of its tables (a check opened there) loses only the unused table:
        // marked a no-show, it would lose the visit it made. A booking cancelled or deleted by
        // its status alone (from the web) has its table freed and stays as the guest left it.
        QString sql = QStringLiteral("UPDATE P_Reservation SET handle_status=CASE WHEN handle_status IN "
                                     "('ARRIVED','CANCEL','DELETED') THEN handle_status ELSE 'NOSHOW' END, "
                                     "reservedtables=reservedtables || '(released)',&s1 WHERE booking_id=? AND EXISTS "
                                     "(SELECT 1 FROM P_TableReserved t WHERE t.booking_id=? AND t.table_id=? "
                                     "AND t.ReserveStatus IN ('PAST','KEEP'))");
        const auto saved = modDBRtn::SaveRecord(sql, {bookingId, bookingId, tableId}, kModule, proc);
        // No row updated means that the table is no longer PAST or KEEP, so neither the delete nor
        // the notice follows.
        if (!saved.ok() || saved.rows == 0) return false;
        // The delete has to come after the update, whose EXISTS looks for this very row. A failure
        // returns false, so that the booking is not marked while its table stays held.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"),
                                   QStringLiteral("booking_id=? AND table_id=? AND ReserveStatus IN ('PAST','KEEP')"),
                                   {bookingId, tableId}) != 0)
            return false;
        released = true;
        return true;
    });
    // Called after the transaction block, and only when both writes went through.
    if (released) ResvStatusChanged(bookingId);
}

bool TableCleared(QString& busyTables, const QDate& date, long bookingId, long mealPeriod)
{
    const QString proc = QStringLiteral("TableCleared");
    // Without a booking there is nothing to compare. Here and at the other early return busyTables
    // keeps the value it came with.
    if (bookingId <= 0) return true;
    Recordset ids = bas_common::OpenRecordset(QStringLiteral("SELECT table_id FROM qryReservedTables WHERE booking_id=?"),
                                              {bookingId}, kModule, proc);
    QStringList marks;
    // These three values match the first placeholders of the second query; the table ids are
    // appended behind them for its IN list. The booking's own id is bound to leave out its own
    // arrived tables.
    Params p{mealPeriod, date.toString(QStringLiteral("yyyyMMdd")), bookingId};
    for (; !ids.eof(); ids.MoveNext()) {
        marks << QStringLiteral("?");
        p.push_back(ids[0]);
    }
    if (marks.isEmpty()) return true;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT tablename FROM qryReservedTables WHERE service_item_id=? AND ") +
            modSQLConv::SQLDateKey(QStringLiteral("calendar_date")) +
            QStringLiteral("=? AND ReserveStatus='ARRIVED' AND booking_id<>? AND table_id IN (") + marks.join(u',') + u')',
        p, kModule, proc);
    bool cleared = true;
    QString busy;
    for (; !rs.eof(); rs.MoveNext()) {
        busy += u',' + rs[0].toString();
        cleared = false;
    }
    // Each name was added with a comma before it, so the first character is dropped: ",T1,T2"
    // becomes "T1,T2", and an empty text stays empty.
    busyTables = busy.mid(1);
    return cleared;
}

} // namespace qv::rules
