/*
 * Reads the tables of a floor plan and works out what each one shows: display state, tags,
 * captions and kitchen mark. ReadTables fills tables and design; after it ResetStates and the four
 * status readers run in the order of their declaration, finding their records through
 * FindTableSlot. That order matters because a later reader tests or overwrites the DisplayState an
 * earlier one left. BuildReservedTablesSql writes the query for ReadReservedStatus, whose rows
 * also stay in reservedRows for the time grid. The free functions at the end look up bookings and
 * check serials on their own.
 */
#include "floorplan/TableReaders.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

#include <QHash>
#include <algorithm>

namespace qv::floorplan {

namespace {

const QString kModule = QStringLiteral("frmTableLayout");

QString Db(const QDateTime& t) { return qv::ToDbDateTime(t); }
// Midnight of the day in the database's form, so a range of whole days reads as at or after the
// first day and before the day that follows the last.
QString DayText(const QDate& d) { return qv::ToDbDateTime(QDateTime(d, QTime(0, 0))); }

// Covers written as a number without trailing zeros.
QString Number(double v) { return QString::number(v, 'g', 12); }

} // namespace

// Only the clock times of DayStart and DayEnd count; the shown date replaces their own dates. A
// missing start becomes 00:00 and a missing end 23:59:59. For 5 March with 10:00 to 02:00 and
// PeriodNextDay set, the window runs from 5 March 10:00 to 6 March 02:00.
void GetShownDayWindow(const QDate& date, const PeriodWindow& w, QDateTime& start, QDateTime& end)
{
    start = QDateTime(date, w.DayStart.isValid() ? w.DayStart.time() : QTime(0, 0));
    end = QDateTime(w.PeriodNextDay ? date.addDays(1) : date, w.DayEnd.isValid() ? w.DayEnd.time() : QTime(23, 59, 59));
}

// Takes the same start as GetShownDayWindow, and the two must keep agreeing: the day's query gets
// its window from one and its decision to read checks from the other. The start itself counts as
// begun.
bool ShownDayBegun(const QDate& date, const PeriodWindow& w, const QDateTime& now)
{
    return QDateTime(date, w.DayStart.isValid() ? w.DayStart.time() : QTime(0, 0)) <= now;
}

// Where this is true, BuildReservedTablesSql also leaves out checks that belong to a booking, so a
// party is not read once through its booking and again through its check.
bool PlanReadsOrderedParties() { return g().gSystemType != enDineIn; }

// Both vectors are filled in step, so one index serves tables and design. Clearing comes before
// the query, so a failure leaves an empty plan and not the tables of the one shown before.
bool FloorPlanModel::ReadTables(long venueId, long floorPlanId)
{
    tables.clear();
    design.clear();
    datedBlocks.clear();
    reservedRows.clear();
    noDatedBlocks = true;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Table_id, venueid, tablename, smoke, MemberOnly, isFull, notes, covers, xpos, ypos, shape, "
                       "shapeWidth, shapeHeight FROM qryTables WHERE venueid=? AND FloorPlanid=? ORDER BY id"),
        {venueId, floorPlanId}, kModule, QStringLiteral("ReadTables"));
    if (!rs.IsOpen()) return false;
    tables.reserve(rs.RecordCount());
    design.reserve(rs.RecordCount());
    for (; !rs.eof(); rs.MoveNext()) {
        TableStateRecord t;
        t.TableId = static_cast<long>(rs["Table_id"].toInt());
        t.TableName = rs["tablename"].isNull() ? QStringLiteral("No name") : rs["tablename"].toString();
        t.Notes = rs["notes"].toString();
        t.Covers = rs["covers"].isNothing() ? 2.0f : static_cast<float>(rs["covers"].toDouble());
        t.Shape = static_cast<long>(rs["shape"].toInt());
        t.Smoke = rs["smoke"].toBool();
        t.MemberOnly = rs["MemberOnly"].toBool();
        t.IsFull = rs["isFull"].toBool();
        DesignGeometry d;
        d.left = static_cast<long>(rs["xpos"].toInt());
        d.top = static_cast<long>(rs["ypos"].toInt());
        // A stored size of 0 counts as one step, so that the shape keeps an extent.
        d.widthSteps = rs["shapeWidth"].toInt() == 0 ? 1 : static_cast<long>(rs["shapeWidth"].toInt());
        d.heightSteps = rs["shapeHeight"].toInt() == 0 ? 1 : static_cast<long>(rs["shapeHeight"].toInt());
        t.PosLeft = d.left;
        t.PosTop = d.top;
        // design keeps the stored size, while the record's copy is held between 0 and
        // kMaxShapeSteps, which also makes it fit an int16_t: 200 steps stay 200 in design and
        // become 162 here.
        t.ShapeWidth = static_cast<int16_t>(std::clamp<long>(d.widthSteps, 0, kMaxShapeSteps));
        t.ShapeHeight = static_cast<int16_t>(std::clamp<long>(d.heightSteps, 0, kMaxShapeSteps));
        t.FlagNo = 0;
        tables.push_back(std::move(t));
        design.push_back(d);
    }
    return true;
}

// A linear scan that returns the first match. Test for -1 before indexing: some of the readers'
// queries are not limited to the plan and return tables that have no slot.
int FloorPlanModel::FindTableSlot(long tableId) const
{
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].TableId == tableId) return static_cast<int>(i);
    return -1;
}

// Must run before ReadBlockedStatus, whose blocks it would wipe. KitchenPending has to be cleared
// here because ReadKitchenStatus only sets it and may return without reading. Captions and block
// fields are left to the readers that fill them.
void FloorPlanModel::ResetStates()
{
    for (auto& t : tables) {
        t.DisplayState = kStateAvailable;
        t.KitchenPending = false;
        t.ChooserFill = -1;
        t.ChosenMark = false;
    }
    // A reader that fails leaves no rows of an earlier refresh for the time grid.
    reservedRows.clear();
}

// Marks the tables blocked on the plan itself, whatever the date. It has to run before
// ReadBlockDatedStatus, because a release there lifts only a state that is already blocked.
bool FloorPlanModel::ReadBlockedStatus(const ShownContext& c)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DISTINCT s.table_id FROM P_Service_Table s JOIN qryTables q ON q.Table_id = s.table_id "
                       "WHERE s.status=1 AND q.Tablevenueid=? AND s.floorplan_id=?"),
        {c.venueId, c.floorPlanId}, kModule, QStringLiteral("ReadBlockedStatus"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        const int i = FindTableSlot(static_cast<long>(rs[0].toInt()));
        if (i >= 0) tables[i].DisplayState = kStateBlocked;
    }
    return true;
}

// A dated block goes into the DatedBlock fields and datedBlocks and leaves DisplayState alone;
// only a release row changes the state. The fields are cleared before the query, so a block of the
// date shown earlier does not linger.
bool FloorPlanModel::ReadBlockDatedStatus(const ShownContext& c)
{
    for (auto& t : tables) {
        t.DatedBlock = false;
        t.BlockTimeKnown = false;
        t.BlockByPeriod = 1;
        t.BlockFrom = QDateTime();
        t.BlockTo = QDateTime();
        t.SpecialDateTag = false;
        t.ReservedTag = false;
    }
    datedBlocks.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id, table_id, BlockFromTime, BlockToTime, status FROM P_BlockedServiceTableDate "
                       "WHERE calendar_date >= ? AND calendar_date < ? ORDER BY table_id, service_item_id"),
        {DayText(c.date), DayText(c.date.addDays(1))}, kModule, QStringLiteral("ReadBlockDatedStatus"));
    if (!rs.IsOpen()) return false;
    // Counts releases and tables off the plan too, so false does not promise an entry in
    // datedBlocks.
    noDatedBlocks = rs.RecordCount() == 0;
    // A release lifts only the plan block (and only of its own meal period), so no dated block
    // is lost to a release row that happens to come later, and a whole-day block is not lost
    // to a block of one meal period of the same table.
    for (; !rs.eof(); rs.MoveNext()) {
        const long tableId = static_cast<long>(rs["table_id"].toInt());
        const int i = FindTableSlot(tableId);
        if (i < 0) continue;
        TableStateRecord& t = tables[i];
        const Value period = rs["service_item_id"];
        const long periodId = period.isNothing() ? 0 : static_cast<long>(period.toInt());
        if (rs["status"].toInt() == 1) {
            t.DatedBlock = true;
            const QDateTime from = rs["BlockFromTime"].toDateTime();
            const QDateTime to = rs["BlockToTime"].toDateTime();
            datedBlocks.push_back({tableId, from, to});
            // A missing period reads as 0 and means the whole day, which is enough for
            // ShowsBlockDate. A block of another period still sets DatedBlock and enters
            // datedBlocks, but brings no icon: with period 2 shown, a lone block of period 3
            // leaves BlockTimeKnown false and BlockByPeriod at 1.
            if (periodId == 0) {
                t.BlockByPeriod = 0;
            } else if (periodId == c.mealPeriod) {
                t.BlockFrom = from;
                t.BlockTo = to;
                t.BlockTimeKnown = true;
            }
        } else if (periodId != 0 && periodId == c.mealPeriod && t.DisplayState == kStateBlocked) {
            // A release without a period does not get here and so changes nothing.
            t.DisplayState = kStateAvailable;
        }
    }
    return true;
}

// Joins up to four SELECTs: parties at their tables, bookings of the window, open checks and
// billed checks. Each must yield the same 17 columns in the same order, because ReadReservedStatus
// reads them by position, and values must enter params in the order their "?" appears in the text.
QString BuildReservedTablesSql(const ShownContext& c, const PeriodWindow& w, qv::Params& params)
{
    params.clear();
    QDateTime s, e;
    GetShownDayWindow(c.date, w, s, e);
    // Parties at their tables are read once the window has begun; a walk-in in mode 2 reads them
    // for a later day too.
    const bool arrivedCount = (c.appMode == 2 && c.isWalkin) || s < c.now;
    const QString moment = modSQLConv::SQLDateTime(QStringLiteral("calendar_date"), QStringLiteral("schedule_time"));
    const QString bookingColumns =
        QStringLiteral("SELECT booking_id, ReserveCustomerType, ArrivalTime, service_item_id, calendar_date, ") + moment +
        QStringLiteral(" AS schedule_time, duration, table_id, reservedcovers, ReserveStatus, TableStatus, MarkFlag, "
                       "isConfirmed, CustSpecialDateId, SpecialDateId, isBirthday, NULL AS CheckSerial FROM qryReservedTables ");
    const QString live = QStringLiteral(" AND handle_status NOT IN ('CANCEL','DELETED')");

    QString sql;
    if (arrivedCount) {
        // A party that opened its check stands ORDERED until it departs: left out where its check
        // is read through its booking (see the checks below), its table would show free while the
        // party eats, and then after it paid.
        const QString atTable =
            PlanReadsOrderedParties() ? QStringLiteral("('ARRIVED','SEATED','ORDERED')") : QStringLiteral("('ARRIVED','SEATED')");
        // ArrivalTime has an upper bound only, so a party that arrived on an earlier day and still
        // has one of these statuses keeps its table.
        sql += bookingColumns + QStringLiteral("WHERE ReserveStatus IN ") + atTable + QStringLiteral(" AND ArrivalTime <= ?") +
               live + QStringLiteral(" UNION ALL ");
        params.emplace_back(Db(e));
    }
    // The booked moment lies in the window; the date bound lets the booking index find the day.
    // The unary plus keeps the planner from reading every booked table row of the year by its
    // status instead.
    sql += bookingColumns +
           QStringLiteral("WHERE +ReserveStatus IN ('SET','KEEP','PAST') AND calendar_date >= ? AND "
                          "calendar_date < ? AND ") +
           moment + QStringLiteral(" BETWEEN ? AND ?") + live;
    // For a window from 5 March 10:00 to 6 March 02:00 the dates run from 5 March up to but not
    // including 7 March; the BETWEEN on the booked moment then cuts off the hours outside the
    // window.
    params.emplace_back(DayText(s.date()));
    params.emplace_back(DayText(e.date().addDays(1)));
    params.emplace_back(Db(s));
    params.emplace_back(Db(e));

    const auto& st = g();
    // An open check holds its table now, whatever period the plan shows: a check opened before
    // the shown period began (or before any began, or in an earlier one on a site that resets
    // the tables' states by period) left its table shown free, with its order out of reach.
    // Only the billed tables are those of the shown period.
    const bool periodBegun = QDateTime(c.date, w.PeriodStart.time()) <= c.now;
    if (ShownDayBegun(c.date, w, c.now)) {
        // Zeros, empty text and false fill the columns a check has no value for. The empty
        // ReserveStatus makes check rows sort first, and booking id 0 tells the time grid to use
        // the row's own serial.
        const QString checkColumns = QStringLiteral(" UNION ALL SELECT 0, 0, CheckCreationTime, service_item_id, ") +
                                     modSQLConv::SQLDateValue(QStringLiteral("CheckDate")) +
                                     QStringLiteral(", CheckCreationTime, ExpectedDuration, Table_id, NumberOfGuest, '', "
                                                    "TableStatus, 0, ") +
                                     modSQLConv::SQLFalse() + QStringLiteral(", 0, 0, ") + modSQLConv::SQLFalse() +
                                     QStringLiteral(", CheckSerial FROM qryCheckFloorTables ");
        const bool byPeriod = st.gResTableStatResetByPeriod;
        // Checks are found by their status (and closing time), never by the plan, whose tables
        // carry a year of closed checks: the unary plus keeps the plan out of the index choice.
        // Where tables are booked, a booked party shows through its booking; a walk-in given a
        // table without one has only its check to show the table taken.
        const QString tail = (st.gSystemType == enDineIn ? QString() : QStringLiteral(" AND booking_id IS NULL")) +
                             QStringLiteral(" AND +FloorPlanId=? AND CheckDate <= ?");
        const QString ofPeriod = byPeriod ? QStringLiteral(" AND service_item_id=?") : QString();
        // Binds in the order of tail and then ofPeriod. The meal period is added only where
        // ofPeriod was appended; otherwise the values would no longer match the "?" marks.
        auto addTail = [&](bool period) {
            params.emplace_back(c.floorPlanId);
            params.emplace_back(Db(e));
            if (period && byPeriod) params.emplace_back(c.mealPeriod);
        };
        sql += checkColumns +
               QStringLiteral("WHERE checkstatus='O' AND CheckCreationTime < ? AND "
                              "(TableStatus IN ('ORDERED','REQCHECK') OR TableStatus IS NULL)") +
               tail;
        params.emplace_back(Db(e));
        addTail(false);
        // Billed checks must have closed within the day's window; the meal period narrows them
        // further only when gResTableStatResetByPeriod is set.
        if (periodBegun) {
            sql += checkColumns +
                   QStringLiteral("WHERE checkstatus='C' AND TableStatus='BILLED' AND CloseCheckTime BETWEEN ? AND ?") + tail +
                   ofPeriod;
            params.emplace_back(Db(s));
            params.emplace_back(Db(e));
            addTail(true);
        }
    }
    return sql;
}

// One query feeds both the table records and reservedRows. Each row rewrites the tags and the
// flag, but the two captions come from different kinds of row, so a table with a party sitting at
// it and a later booking shows the dining time of the one and the tag of the other.
bool FloorPlanModel::ReadReservedStatus(const ShownContext& c, const PeriodWindow& w)
{
    for (auto& t : tables) {
        t.ReservedTag = false;
        t.SpecialDateTag = false;
        t.FlagNo = 0;
        t.ReserveTagCaption.clear();
        t.DiningTimeCaption.clear();
    }
    reservedRows.clear();
    Params p;
    // Check rows (no booking status) come first, then ARRIVED, KEEP, PAST, SEATED and SET: the
    // last row of a table decides its tags and flag.
    const QString sql = BuildReservedTablesSql(c, w, p) + QStringLiteral(" ORDER BY ReserveStatus, schedule_time, booking_id");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("ReadReservedStatus"));
    if (!rs.IsOpen()) return false;
    const bool begun = ShownDayBegun(c.date, w, c.now);
    reservedRows.reserve(rs.RecordCount());
    for (; !rs.eof(); rs.MoveNext()) {
        ReservedRow r;
        r.bookingId = static_cast<long>(rs[0].toInt());
        r.customerType = static_cast<long>(rs[1].toInt());
        // A blank arrival must become an invalid QDateTime: validity decides below between booking
        // tag and dining time, and in the time grid between arrival and booked moment.
        r.arrivalTime = rs[2].toString().trimmed().isEmpty() ? QDateTime() : rs[2].toDateTime();
        r.mealPeriod = static_cast<long>(rs[3].toInt());
        r.calendarDate = rs[4].toDateTime().date();
        r.scheduleTime = rs[5].toDateTime();
        r.duration = static_cast<long>(rs[6].toInt());
        r.tableId = static_cast<long>(rs[7].toInt());
        r.covers = rs[8].toDouble();
        r.reserveStatus = rs[9].toString();
        r.tableStatus = rs[10].toString();
        r.markFlag = static_cast<float>(rs[11].toDouble());
        r.confirmed = rs[12].toBool();
        r.custSpecialDateId = static_cast<long>(rs[13].toInt());
        r.specialDateId = static_cast<long>(rs[14].toInt());
        r.birthday = rs[15].toBool();
        r.checkSerial = rs[16].toString();

        const int i = FindTableSlot(r.tableId);
        if (i >= 0) {
            TableStateRecord& t = tables[i];
            // Without an arrival the caption is built from covers and booked moment, as in
            // "(4)19:30". With one, the minutes since then count: arrived 18:55 and now 20:00
            // gives 65, and an arrival later than now gives 0. Check rows carry their creation
            // time as arrival.
            if (!r.arrivalTime.isValid()) {
                t.ReserveTagCaption =
                    u'(' + Number(r.covers) + u')' +
                    (r.scheduleTime.isValid() ? vb::Format(r.scheduleTime, QStringLiteral("hh:mm")) : QString());
            } else {
                const auto minutes = vb::DateDiff(QStringLiteral("n"), r.arrivalTime, c.now);
                t.DiningTimeCaption = bas_common::FormatMinutes(minutes && *minutes > 0 ? static_cast<long>(*minutes) : 0);
            }
            t.ReservedTag = false;
            t.SpecialDateTag = false;
            t.FlagNo = r.markFlag;
            // The table status goes before the booking status, so an arrived party that has
            // ordered shows as ordered. A row that matches no case, such as a SET booking without
            // a table status, leaves the state of an earlier row or of the plan block.
            if (begun) {
                const QString ts = r.tableStatus.toUpper();
                if (ts == QLatin1String("ORDERED"))
                    t.DisplayState = kStateOrdered;
                else if (ts == QLatin1String("REQCHECK"))
                    t.DisplayState = kStateBillRequest;
                else if (ts == QLatin1String("BILLED"))
                    t.DisplayState = kStateBilled;
                else if (r.reserveStatus.compare(QLatin1String("ARRIVED"), Qt::CaseInsensitive) == 0)
                    t.DisplayState = kStateArrived;
                else if (ts == QLatin1String("SEATED"))
                    t.DisplayState = kStateSeated;
            } else {
                t.DisplayState = kStateAvailable;
            }
            const QString rsU = r.reserveStatus.toUpper();
            // The tag needs the shown meal period, although the caption above is set for a booking
            // of another period too. ConfirmedTag is not cleared with the other tags, so it counts
            // only while ReservedTag is true.
            if (r.mealPeriod == c.mealPeriod &&
                (rsU == QLatin1String("SET") || rsU == QLatin1String("KEEP") || rsU == QLatin1String("PAST"))) {
                t.ReservedTag = true;
                t.ConfirmedTag = r.confirmed;
            }
            if (r.custSpecialDateId > 0 || r.specialDateId > 0 || r.birthday) t.SpecialDateTag = true;
        }
        // Kept even when the table has no slot, since the booking SELECTs are not limited to the
        // plan; the time grid skips a row for which it finds no column.
        reservedRows.push_back(std::move(r));
    }
    return true;
}

// When the system type, the day or the mode rules the mark out, the answer is true without a
// query, because false would stop the refresh. The marks then stay off, as ResetStates left them.
bool FloorPlanModel::ReadKitchenStatus(const ShownContext& c, const PeriodWindow& w)
{
    if (g().gSystemType != enDineIn || !ShownDayBegun(c.date, w, c.now) || c.appMode != 1) return true;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT DISTINCT rtc.table_id FROM P_Check c "
                                                 "JOIN P_CheckDtls d ON d.CheckId = c.id "
                                                 "JOIN P_ResTableCheck rtc ON rtc.CheckId = c.id "
                                                 "JOIN P_Tables t ON t.id = rtc.table_id "
                                                 "WHERE c.CheckStatus='O' AND c.CheckDate <= ? AND d.ToServeQuantity > 0 "
                                                 "AND d.ItemType IN ('B','F','C') AND d.OrderItemStatus <> 'V' AND t.VenueId=?"),
                                  {DayText(c.date), c.venueId}, kModule, QStringLiteral("ReadKitchenStatus"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        const int i = FindTableSlot(static_cast<long>(rs[0].toInt()));
        if (i >= 0) tables[i].KitchenPending = true;
    }
    return true;
}

// Values are bound as table, statuses, date bound, matching the text. An empty list returns early
// because IN () with nothing in it is not valid SQL. The bound is the next midnight, so arrivals
// on the date itself count; a null ArrivalTime fails the comparison, and the higher id wins
// between equal arrivals.
long TableBookingid(long tableId, const QDate& date, const QStringList& statuses, int16_t& rowCount)
{
    if (statuses.isEmpty()) return -1;
    QStringList marks;
    Params p{tableId};
    for (const QString& s : statuses) {
        marks << QStringLiteral("?");
        p.emplace_back(s);
    }
    p.emplace_back(DayText(date.addDays(1)));
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT booking_id FROM P_TableReserved WHERE table_id=? AND "
                                                            "ReserveStatus IN (") +
                                                 marks.join(u',') +
                                                 QStringLiteral(") AND ArrivalTime < ? ORDER BY ArrivalTime DESC, id DESC"),
                                             p, kModule, QStringLiteral("TableBookingid"));
    if (!rs.IsOpen() || rs.eof()) return -1;
    rowCount = static_cast<int16_t>(rs.RecordCount());
    return static_cast<long>(rs["booking_id"].toInt());
}

// Gives one entry for each link row, in the order of r.id: serials A7 and A9 become "A7,A9".
QString GetCheckSerial(long bookingId)
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT c.CheckSerial FROM P_Check c JOIN P_ResTableCheck r ON "
                                                            "c.id = r.CheckId WHERE r.booking_id=? ORDER BY r.id"),
                                             {bookingId}, kModule, QStringLiteral("GetCheckSerial"));
    QStringList serials;
    for (; !rs.eof(); rs.MoveNext()) serials << rs[0].toString();
    return serials.join(u',');
}

} // namespace qv::floorplan
