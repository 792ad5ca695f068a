/*
 * Decides whether a party may take a table, refusing some cases outright and leaving others to the
 * user's answer. CheckTableAvailable looks only at the table record, while ValidReservation also
 * queries open checks and bookings before it tests the dated block. The two overlap functions are
 * pure comparisons that ValidReservation uses on the party's window.
 */
#include "floorplan/Chooser.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"

namespace qv::floorplan {

namespace {

const QString kModule = QStringLiteral("frmTableLayout");

QString Day(const QDate& d) { return ToDbDateTime(QDateTime(d, QTime(0, 0))); }

// Returns false in every case, so a caller can show the message and refuse in one statement.
bool Warn(long textId)
{
    ui().ShowMsg(bas_common::GetLangText(textId), vbExclamation, QString(), 0);
    return false;
}

bool Ask(long textId) { return ui().ShowMsg(bas_common::ExpandTextMarks(textId), vbYesNo | vbQuestion, QString(), 0) == vbYes; }

} // namespace

bool BookingOverlaps(const QDateTime& start, const QDateTime& end, const QDateTime& r, const QDateTime& e)
{
    // The window starts inside the booking, ends inside it, or covers it. For a booking from 18:00
    // to 20:00, a window from 19:00 to 21:00 overlaps and one from 20:00 to 21:00 does not.
    return (start < r && r < end) || (start < e && e < end) || (r <= start && e >= end);
}

bool BlockOverlaps(const TableStateRecord& t, const QDateTime& r, const QDateTime& e)
{
    if (!t.DatedBlock) return false;
    if (t.BlockByPeriod == 0) return true;
    // A block limited to a period but without usable times counts as no overlap.
    if (!t.BlockTimeKnown || !t.BlockFrom.isValid() || !t.BlockTo.isValid()) return false;
    const QDateTime& bf = t.BlockFrom;
    const QDateTime& bt = t.BlockTo;
    // The block's end is inclusive, unlike a booking's: a block from 12:00 to 14:00 overlaps a
    // window from 14:00 to 16:00, but not one from 10:00 to 12:00.
    return (bf < e && e <= bt) || (bf < r && r <= bt) || (r <= bf && e >= bt);
}

bool CheckTableAvailable(const TableStateRecord* table, bool walkin)
{
    // Must come first, since the tests below dereference the pointer.
    if (!table) return Warn(3058);
    if (walkin && !g().gAllowTableSharing && table->DisplayState != kStateAvailable) return Warn(4032);
    if (walkin && table->IsFull) return Warn(4377);
    return true;
}

bool ValidReservation(const TableStateRecord& table, const Party& party)
{
    const auto& s = g();
    if (s.gSystemType == enDineIn &&
        bas_common::RecFound(QStringLiteral("SELECT 1 FROM qryCheckTable2 WHERE CheckStatus='O' AND table_id=?"), {table.TableId},
                             kModule, QStringLiteral("validReservation")) &&
        party.walkin && !s.gAllowTableSharing)
        return Warn(4032);
    // A walk-in that may share skips both the booking and the dated-block questions.
    if (party.walkin && s.gAllowTableSharing) return true;

    bool ok = true;
    const QDate date = party.calendarDate;
    // The range runs up to, but not including, midnight two days on, so a window that passes
    // midnight also meets the next day's bookings.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT calendar_date, schedule_time, duration FROM qryReservedTables "
                       "WHERE calendar_date >= ? AND calendar_date < ? AND service_item_id=? AND table_id=? "
                       "AND ReserveStatus IN ('SET','ORDERED','ARRIVED','KEEP','SEATED') AND booking_id <> ? "
                       "ORDER BY calendar_date, schedule_time, booking_id"),
        {Day(date), Day(date.addDays(2)), party.mealPeriod, table.TableId, party.bookingId}, kModule,
        QStringLiteral("ValidReservation"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QDateTime start = rules::BookingMoment(rs["calendar_date"], rs["schedule_time"]);
        if (!start.isValid()) continue;
        // The duration is in minutes and addSecs takes seconds: 90 becomes 5400.
        const QDateTime end = start.addSecs(static_cast<qint64>(rs["duration"].toDouble() * 60));
        if (!BookingOverlaps(start, end, party.start, party.end)) continue;
        // No ends the test at once. Yes stands for all overlapping bookings, so the loop stops and
        // the dated block is tested next.
        if (!Ask(3044)) return false;
        break;
    }
    if (BlockOverlaps(table, party.start, party.end)) return Ask(4303);
    return ok;
}

} // namespace qv::floorplan
