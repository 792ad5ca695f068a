/*
 * Turns the typed filter into one bound query over bookings and waiting entries, keeps the result
 * as rows in memory, and derives cell texts, marks, headings, widths and sort order from those
 * rows. Refresh fills the rows and resets the sort and the text caches; a changed filter shows
 * after the next Refresh. The actions take a shown row and test the stored one against it as they
 * write, because another workstation may have changed it since the list was read. Remove and
 * AssignTable ask their questions before the transaction and report what stopped the write after
 * it.
 */
#include "reservations/ManageReserveLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Screens.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "floorplan/Chooser.h"
#include "floorplan/FloorPlanHooks.h"
#include "menu/CommonRoutines.h"
#include "reservations/BookingRead.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/TablesTaken.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"
#include "rules/TableParties.h"

#include <algorithm>
#include <vector>

namespace qv::reservations {

namespace {

const QString kModule = QStringLiteral("frmManageReserve");

// Text shown when a booking changed at another workstation since the list was read.
constexpr long kTextChangedElsewhere = 12001;
// Erasing, or cancelling, a booking that still has an open check.
constexpr long kTextOpenCheck = 26001;
// Remove picks between these two by its mode: this one when cancelling, the one above when
// erasing.
constexpr long kTextOpenCheckCancel = 36001;
// Remove without a row chosen.
constexpr long kTextSelectBooking = 3152;
// A table chosen was booked at another workstation while the floor plan was open.
constexpr long kTextTableTaken = 25008;

// Links a column number, as Cell and Headings count it, to the name its display setting is stored
// under.
struct WidthRow {
    int column;
    const char* name;
    // 0 keeps the column hidden whatever the settings say, as for date_indicator, whose text Marks
    // still reads through Cell.
    int width;
};
// The configurable columns: their name in bk_disp_cols and their width in twips.
const WidthRow kConfigurable[] = {
    {0, "booking_id", 500},
    {19, "book_date", 1900},
    {10, "zip", 500},
    {6, "date_indicator", 0},
    {16, "last_notification_send_date", 1800},
    {15, "last_reminder_send_date", 1800},
    {7, "meal_period", 2000},
    {4, "membership_no", 1000},
    {11, "ReservedCovers", 600},
    {12, "ReservedTables", 600},
    {14, "venue_name", 1200},
    {17, "preference", 1800},
    {8, "contact_phone1", 1200},
    {9, "contact_phone2", 1200},
    {18, "TakenBy", 1200},
    {13, "duration", 800},
    {20, "cancel_date", 1900},
    {21, "CancelBy", 2000},
};

// 5 March 2024 gives "2024-03-05 00:00:00", so a >= comparison takes in that whole day from its
// midnight.
QString StoredDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

// The day and the time of day of a stored value. Reading a local date-time costs a time-zone
// look-up, and the list reads two of these per row.
QDate DayOf(const Value& v)
{
    // The plain wall-clock reading comes first; a value it does not take goes through the slower
    // conversion below.
    if (const WallTime t = ReadWallTime(v); t.IsValid()) return t.date;
    return v.toDateTime().date();
}

// Seconds are dropped, so 19:30:45 gives 19:30, and a value without a readable time gives nullopt.
// AssignTable compares a freshly read time with the row's; both must come through here, or
// leftover seconds would look like a change.
std::optional<QTime> StoredTimeOfDay(const Value& v)
{
    if (const WallTime t = ReadWallTime(v); t.IsValid()) return QTime(t.time.hour(), t.time.minute());
    if (const auto t = vb::ParseDate(v.toString()); t) return QTime(t->time().hour(), t->time().minute());
    return std::nullopt;
}

// The whole text must read as a number: "12" does, while "12a" and an empty text do not, and out
// is then 0.
bool IsNumber(const QString& s, double& out)
{
    bool ok = false;
    out = s.toDouble(&ok);
    return ok && !s.isEmpty();
}

} // namespace

// The customer caption starts as the "all" text because the filter starts with custId 0;
// ChooseCustomer and AllCustomers keep the two in step afterwards.
ManageReserveLogic::ManageReserveLogic(NowFunction now) : now_(std::move(now)) { custCaption_ = AllCaption(); }

// ---- filter lists ----

QString ManageReserveLogic::AllCaption() const
{
    // One wording for "no restriction", shared by both filter lists and the customer caption.
    return QStringLiteral(" ---") + bas_common::GetLangText(163) + QStringLiteral("---");
}

// The first entry has id 0, which Condition takes as no meal period filter, so a real period needs
// an id above 0 to have an effect.
std::vector<ListEntry> ManageReserveLogic::MealPeriodList() const
{
    std::vector<ListEntry> out{{0, AllCaption()}};
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id, MealPeriodDesc FROM qryMealPeriod ORDER BY MealPeriodDesc"), {}, kModule,
        QStringLiteral("InitFilter"));
    for (; !rs.eof(); rs.MoveNext()) out.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString()});
    return out;
}

// Tables whose rec_status is not 'A' are not offered. As with the meal periods, entry 0 means no
// table filter.
std::vector<ListEntry> ManageReserveLogic::TableList() const
{
    std::vector<ListEntry> out{{0, AllCaption()}};
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id, TableName FROM P_Tables WHERE rec_status='A' ORDER BY id"), {},
                                  kModule, QStringLiteral("InitFilter"));
    for (; !rs.eof(); rs.MoveNext()) out.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString()});
    return out;
}

// ---- the query ----

ManageReserveLogic::Query ManageReserveLogic::Condition() const
{
    const ManageFilter& f = filter;
    Query q;
    // Adds a clause together with its values, since the parameters are positional: the third ?
    // takes the third value. It must not run before q.sql is assigned below, which would drop the
    // clause and leave its value behind, shifting the ones that follow.
    auto add = [&q](const QString& clause, std::initializer_list<Value> values) {
        q.sql += QStringLiteral(" AND ") + clause;
        for (const Value& v : values) q.params.push_back(v);
    };
    // Without a start day the list starts from today by the injected clock, so the query has a day
    // bound in either case.
    const QDate from = f.fromDate.isValid() ? f.fromDate : now_().date();
    // The first clause carries no AND, because add puts one in front of each clause it appends.
    q.sql = f.oneDayOnly ? QStringLiteral("calendar_date = ?") : QStringLiteral("calendar_date >= ?");
    q.params.emplace_back(StoredDay(from));
    // Walk-ins never appear.
    if (f.memberOnly)
        add(QStringLiteral("ReserveCustomerType = 0"), {});
    else
        add(QStringLiteral("ReserveCustomerType IN (0,1)"), {});
    // This drops cancelled rows on request; deleted ones are excluded at the end whatever the
    // filter says.
    if (!f.showCancel) add(QStringLiteral("handle_status <> 'CANCEL'"), {});
    if (f.venueId > 0) add(QStringLiteral("VenueId = ?"), {f.venueId});
    // A member and a non-member may share a number: the type goes with the id.
    if (f.custId > 0) {
        if (f.custIsMember)
            add(QStringLiteral("ReserveCustomerType = 0 AND cust_id = ?"), {f.custId});
        else
            add(QStringLiteral("ReserveCustomerType <> 0 AND nonmember_id = ?"), {f.custId});
    }
    if (f.mealPeriodId > 0) add(QStringLiteral("service_item_id = ?"), {f.mealPeriodId});
    // Any of the booking's tables, not only the first.
    if (f.tableId > 0)
        add(QStringLiteral("ResType = 0 AND EXISTS (SELECT 1 FROM P_TableReserved ft WHERE ft.booking_id = "
                           "qryResResWaiting.booking_id AND ft.table_id = ?)"),
            {f.tableId});
    // The chosen day itself counts: for 5 March, a booking made at 00:00 that day is listed.
    if (f.bookedAfter) add(QStringLiteral("book_date >= ?"), {StoredDay(*f.bookedAfter)});
    if (f.markOnly) add(QStringLiteral("MarkFlag > 0"), {});
    // The two table choices split the list without overlap: a booking with a table falls under 1,
    // while a booking without one and a waiting entry fall under 2.
    if (f.tableAssigned == 1) add(QStringLiteral("ReservedTableID IS NOT NULL AND ResType = 0"), {});
    if (f.tableAssigned == 2) add(QStringLiteral("(ReservedTableID IS NULL OR ResType = 1)"), {});
    if (f.confirmed == 1) add(QStringLiteral("ibook_status = 'C'"), {});
    // In SQL a NULL status satisfies neither = nor <>, so a row without one appears only when this
    // filter is 0.
    if (f.confirmed == 2) add(QStringLiteral("ibook_status <> 'C'"), {});
    // Added whatever the filter holds, so no choice on the screen can bring back deleted rows or
    // walk-ins.
    add(QStringLiteral("handle_status <> 'DELETED' AND isWalkin = 0"), {});
    return q;
}

// Refresh reads these columns by position. A column added, removed or moved here needs the same
// change there, or the later fields take their neighbours' values. Ordering by booking_id last
// settles rows with the same day and time.
ManageReserveLogic::Query ManageReserveLogic::ListQuery() const
{
    const Query c = Condition();
    return {QStringLiteral("SELECT ResType, booking_id, book_type, handle_status, ReserveCustomerType, cust_id, VenueId, "
                           "service_item_id, ReservedTableID, title, membership_no, cust_name, cust_lastname, zip, "
                           "calendar_date, schedule_time, book_date, reservedcovers, reservedtables, TableName, venuename, "
                           "MealPeriodDesc, duration, preference, special_instruction, smoke, MarkFlag, FlagDate, isConfirmed, "
                           "ConfirmByEmpId, ConfirmByName, ConfirmDate, CancelByEmpId, CancelByName, Cancel_date, "
                           "EmployeeName, ibook_status, LastUploadDateTime, last_reminder_send_date, "
                           "last_notification_send_date, contact_phone1, contact_phone2, CustSpecialDateId, SpecialDateId, "
                           "isBirthday FROM qryResResWaiting WHERE ") +
                c.sql + QStringLiteral(" ORDER BY calendar_date, schedule_time, booking_id"),
            c.params};
}

// Returns false when the query cannot be opened; the list is then empty, as the old rows are
// dropped before the read.
bool ManageReserveLogic::Refresh()
{
    // Ends the life of the pointers RowOf has handed out: a row must be looked up again by its id
    // and type after this.
    rows_.clear();
    // The rows come back in the query's order, so the heading must lose its sort mark too.
    sortMark_ = sortKey_ = -1;
    // Dropping the cached texts lets a refresh pick up a changed time display; DayText also
    // watches its own format between refreshes.
    dayTexts_.clear();
    timeTexts_.clear();
    // A null text, unlike an empty one, means the caption has not been looked up yet; Cell tests
    // for that.
    nobodyText_ = QString();
    const Query q = ListQuery();
    Recordset rs = bas_common::OpenRecordset(q.sql, q.params, kModule, QStringLiteral("RefreshFxg"));
    if (!rs.IsOpen()) return false;
    // The count may be negative, and cast to size_t it would ask for an enormous reserve, hence
    // the floor of 0.
    rows_.reserve(static_cast<size_t>(std::max<int64_t>(rs.RecordCount(), 0)));
    for (; !rs.eof(); rs.MoveNext()) {
        ManageRow r;
        // Walks the select list of ListQuery in step with the assignments below, so their order
        // must not be changed on its own.
        int i = 0;
        r.resType = rs[i++].toInt();
        r.bookingId = static_cast<long>(rs[i++].toInt());
        r.bookType = rs[i++].toString();
        r.status = rs[i++].toString();
        r.customerType = static_cast<long>(rs[i++].toInt());
        r.custId = static_cast<long>(rs[i++].toInt());
        r.venueId = static_cast<long>(rs[i++].toInt());
        r.serviceItemId = static_cast<long>(rs[i++].toInt());
        r.tableId = static_cast<long>(rs[i++].toInt());
        r.title = rs[i++].toString();
        r.membershipNo = rs[i++].toString();
        r.custName = rs[i++].toString();
        r.custLastName = rs[i++].toString();
        r.zip = rs[i++].toString();
        r.calendarDate = DayOf(rs[i++]);
        r.time = StoredTimeOfDay(rs[i++]);
        r.bookDate = rs[i++].toDateTime();
        r.covers = static_cast<long>(rs[i++].toInt());
        r.reservedTables = rs[i++].toString();
        r.tableName = rs[i++].toString();
        r.venueName = rs[i++].toString();
        r.mealPeriod = rs[i++].toString();
        r.duration = static_cast<long>(rs[i++].toInt());
        r.preference = rs[i++].toString();
        r.specialInstruction = rs[i++].toString();
        r.smoke = rs[i++].toBool();
        r.markFlag = static_cast<float>(rs[i++].toDouble());
        r.flagDate = rs[i++].toDateTime();
        r.confirmed = rs[i++].toBool();
        r.confirmByEmpId = rs[i++].toString();
        r.confirmByName = rs[i++].toString();
        r.confirmDate = rs[i++].toDateTime();
        r.cancelByEmpId = rs[i++].toString();
        r.cancelByName = rs[i++].toString();
        r.cancelDate = rs[i++].toDateTime();
        r.takenBy = rs[i++].toString();
        r.ibookStatus = rs[i++].toString();
        r.lastUpload = rs[i++].toDateTime();
        r.reminderSent = rs[i++].toDateTime();
        r.notificationSent = rs[i++].toDateTime();
        r.phone1 = rs[i++].toString();
        r.phone2 = rs[i++].toString();
        const long custSpecial = static_cast<long>(rs[i++].toInt());
        const long special = static_cast<long>(rs[i++].toInt());
        // When either id is set, the || stops early and isBirthday is not read, so i is not
        // advanced either. That does no harm while isBirthday is the last column; a column added
        // after it would be misread.
        r.specialDate = custSpecial > 0 || special > 0 || rs[i++].toBool();
        rows_.push_back(std::move(r));
    }
    return true;
}

// The id alone does not identify a row: bookings and waiting entries live in two tables and may
// share a number, so the type is compared too. The index holds until the next Refresh or SortBy;
// -1 means not listed.
int ManageReserveLogic::IndexOf(long bookingId, int resType) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].bookingId == bookingId && rows_[i].resType == resType) return static_cast<int>(i);
    return -1;
}

// The pointer leads into rows_: after SortBy it may show another booking, and after Refresh it
// must not be used. Null when the row is not listed.
const ManageRow* ManageReserveLogic::RowOf(long bookingId, int resType) const
{
    const int i = IndexOf(bookingId, resType);
    return i < 0 ? nullptr : &rows_[static_cast<size_t>(i)];
}

// ---- cells, marks, sort ----

QString ManageReserveLogic::DayText(const QDate& day) const
{
    // The cached texts belong to one date format; when the setting changes they are all made
    // again, without waiting for a refresh.
    if (dayFormat_ != g().gDateFormat) {
        dayTexts_.clear();
        dayFormat_ = g().gDateFormat;
    }
    auto it = dayTexts_.constFind(day);
    if (it == dayTexts_.cend()) it = dayTexts_.insert(day, vb::Format(QDateTime(day, QTime(0, 0)), dayFormat_));
    return *it;
}

// Keyed by milliseconds since midnight. Row times are cut to whole minutes, so the cache holds at
// most 1440 texts for them. A text once made stays until Refresh clears it.
QString ManageReserveLogic::TimeText(const QTime& time) const
{
    const int key = time.msecsSinceStartOfDay();
    auto it = timeTexts_.constFind(key);
    if (it == timeTexts_.cend()) it = timeTexts_.insert(key, ShowTime(time));
    return *it;
}

// A list repaints its cells often: a cell is made of the row's values, the display texts of
// its distinct days and times (kept per refresh), and no look-up.
QString ManageReserveLogic::Cell(const ManageRow& r, int column) const
{
    // The column numbers are shared with Headings, ColumnWidth, SortBy and the width table, so
    // renumbering one case means changing them all. Besides shown text, some columns carry plain
    // keys and codes, such as 22 and 23 for sorting.
    const auto& s = g();
    switch (column) {
    case 0: return QString::number(r.bookingId);
    case 1: return r.NoTableStar() ? QStringLiteral("*") : QString();
    case 2: return QString();
    case 3: return rules::FormatCustName(r.title, r.custName, r.custLastName);
    case 4: return r.membershipNo;
    case 5: return DayText(r.calendarDate) + u' ' + (r.time && r.calendarDate.isValid() ? TimeText(*r.time) : QString());
    case 6: {
        // The day has begun: its midnight lies before now.
        const QDateTime now = now_();
        // At exactly 00:00:00 a booking for today does not count as begun yet. With the clock at
        // 18:00 on 5 March, a booking on 4 March gets caption 303, one on 5 March caption 304, and
        // one on 6 March nothing.
        const bool begun = r.calendarDate < now.date() || (r.calendarDate == now.date() && now.time() > QTime(0, 0));
        if (!begun) return QString();
        return r.calendarDate == now.date() ? s.gLangCap304 : s.gLangCap303;
    }
    case 7: return r.mealPeriod;
    case 8: return r.phone1;
    case 9: return r.phone2;
    case 10: return r.zip;
    case 11: return QString::number(r.covers);
    case 12: return r.tableName;
    case 13: return QString::number(r.duration);
    case 14: return r.venueName;
    case 15: return ShowDateTime(r.reminderSent);
    case 16: return ShowDateTime(r.notificationSent);
    case 17: return r.preference;
    case 18: return r.takenBy;
    case 19: return ShowDateTime(r.bookDate);
    case 20:
        // One column serves two events. The cancellation is tested first, so a booking confirmed
        // earlier and then cancelled shows its cancel date; the next column pairs the name in the
        // same way.
        if (r.status == QLatin1String("CANCEL")) return ShowDateTime(r.cancelDate);
        return r.confirmed ? ShowDateTime(r.confirmDate) : QString();
    case 21:
        if (r.status == QLatin1String("CANCEL")) {
            if (!r.cancelByName.isEmpty()) return r.cancelByEmpId + u'(' + r.cancelByName + u')';
            // Looked up once and kept until the next refresh, so repainting many cancelled rows
            // does not repeat the look-up.
            if (nobodyText_.isNull()) nobodyText_ = bas_common::GetLangText(3201);
            return nobodyText_;
        }
        return r.confirmed ? r.confirmByEmpId + u'(' + r.confirmByName + u')' : QString();
    case 22:
        // A fixed-width key behind the date column: 5 March 2024 at 19:30 gives "20240305193000".
        // SortBy compares it as a number, and 14 digits fit a double exactly. A booking without a
        // time sorts as midnight, ahead of the others on its day.
        if (!r.calendarDate.isValid()) return QString();
        return r.calendarDate.toString(QStringLiteral("yyyyMMdd")) +
               r.time.value_or(QTime(0, 0)).toString(QStringLiteral("HHmmss"));
    // The same kind of key for the booking date, down to the second; a row without one gives an
    // empty text.
    case 23: return r.bookDate.isValid() ? r.bookDate.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    case 24: return r.specialInstruction;
    case 25: return ShowDateTime(r.lastUpload);
    case 26: return QString::number(r.custId);
    case 27: return QString::number(r.venueId);
    case 28: return QString::number(r.serviceItemId);
    case 29: return QString::number(r.customerType);
    case 30: return r.ibookStatus;
    case 31: return r.NoTableStar() ? QString() : rules::GetResvStatusName(r.status);
    case 32: return r.status;
    case 33:
        // A fixed layout, independent of the date format the shown columns follow.
        return r.calendarDate.toString(QStringLiteral("yyyy/MM/dd ")) +
               (r.time ? r.time->toString(QStringLiteral("HH:mm")) : QString());
    case 34: return r.flagDate.isValid() ? vb::Format(r.flagDate, s.gDateFormat) : QString();
    case 35: return QString::number(static_cast<double>(r.markFlag));
    case 36: return QString::number(r.resType);
    case 37: return r.confirmed ? QStringLiteral("Y") : QStringLiteral("N");
    case 38: return r.bookType;
    default: return QString();
    }
}

// The tests run in order and a later one overrides an earlier one: waiting replaces the day's
// colour, and confirmed takes back the seat mark.
RowMarks ManageReserveLogic::Marks(const ManageRow& r) const
{
    RowMarks m;
    if (r.markFlag != 0) m.flagIcon = rules::GetFlagColorKey(r.markFlag);
    m.internet = r.bookType == QLatin1String("I");
    m.notes = !r.specialInstruction.isEmpty();
    m.struck = r.status == QLatin1String("CANCEL");
    // Past and today are told apart by comparing the indicator's caption, so captions 303 and 304
    // must differ in each language, or past days would be marked as today's.
    const QString indicator = Cell(r, kColIndicator);
    if (!indicator.isEmpty() && indicator == g().gLangCap304) {
        m.bold = true;
        // Of today's bookings, those in the current meal period stand out in dark red; the rest
        // are just bold.
        if (r.serviceItemId == g().gCurrentPeriodId) m.colour = RowMarks::Colour::DarkRed;
    } else if (!indicator.isEmpty()) {
        m.bold = true;
        m.colour = RowMarks::Colour::Grey;
    }
    if (r.IsWaiting()) {
        // A waiting entry for today thus ends up bold and dark blue, even in the current meal
        // period.
        m.seat = true;
        m.colour = RowMarks::Colour::DarkBlue;
    }
    m.star = r.NoTableStar();
    if (r.confirmed) {
        m.confirmed = true;
        m.seat = false;
    }
    m.smoke = r.smoke;
    m.exclaim = r.specialDate;
    m.member = r.customerType == 0;
    return m;
}

// Returns kColumnCount entries, empty ones for columns without a caption, so that an index here
// means the same column as in Cell.
QStringList ManageReserveLogic::Headings() const
{
    auto t = [](long n) { return bas_common::GetLangText(n); };
    QStringList h;
    for (int i = 0; i < kColumnCount; ++i) h << QString();
    h[0] = t(3526);
    h[3] = t(252);
    h[4] = t(3807);
    h[5] = t(3862);
    h[6] = t(36100);
    h[7] = t(3034);
    // Both phone columns share one caption and are told apart by the digit.
    h[8] = t(265) + u'1';
    h[9] = t(265) + u'2';
    h[10] = t(273);
    h[11] = t(4305);
    h[12] = t(3066);
    h[13] = t(4307);
    h[14] = t(3009);
    h[15] = t(200);
    h[16] = t(202);
    h[17] = t(3953);
    h[18] = t(4285);
    h[19] = t(540);
    h[20] = t(4589);
    h[21] = t(4590);
    // The mark goes on the column the user picked, not on the hidden key column the rows are
    // really compared by; v is ascending, ^ descending.
    if (sortMark_ >= 0) h[sortMark_] += sortAscending_ ? u'v' : u'^';
    return h;
}

// False means nothing was sorted and the old order and mark stand: the list is empty or the column
// does not exist.
bool ManageReserveLogic::SortBy(int column)
{
    if (rows_.empty() || column < 0 || column >= kColumnCount) return false;
    int key = column;
    // The shown date follows the user's format and would sort by its leading part, so the two date
    // columns are ordered by their hidden keys instead.
    if (column == kColDateTime) key = kColSortDate;
    if (column == kColBookDate) key = kColSortBookDate;
    // Only a repeat on a column sorted ascending turns the order round. Choosing column 3 three
    // times gives ascending, descending, ascending; choosing column 4 next starts ascending again.
    sortAscending_ = !(column == sortMark_ && sortAscending_);
    sortMark_ = column;
    sortKey_ = key;
    // Numbers as numbers when both cells are numeric, else as text; equal keys keep their order.
    auto less = [this, key](const ManageRow& a, const ManageRow& b) {
        const QString x = Cell(a, key), y = Cell(b, key);
        double dx = 0, dy = 0;
        // As numbers, 9 covers come before 10; compared as text, "10" would come first.
        if (IsNumber(x, dx) && IsNumber(y, dy)) return dx < dy;
        return QString::compare(x, y, Qt::CaseInsensitive) < 0;
    };
    // Descending order swaps the arguments instead of reversing the sorted list, so rows with
    // equal keys keep their previous order in both directions.
    if (sortAscending_)
        std::stable_sort(rows_.begin(), rows_.end(), less);
    else
        std::stable_sort(rows_.begin(), rows_.end(), [&less](const ManageRow& a, const ManageRow& b) { return less(b, a); });
    return true;
}

// ---- columns ----

void ManageReserveLogic::LoadDispCols()
{
    // Form id 2 is the set that ChooseColumns has the user edit, so the two numbers must stay the
    // same.
    dispCols_.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT column_name, disp_yn FROM bk_disp_cols WHERE formid=2 ORDER BY sort_order"), {}, kModule,
        QStringLiteral("LoadDispCols"));
    for (; !rs.eof(); rs.MoveNext()) dispCols_.emplace_back(rs[0].toString(), rs[1].toBool());
}

// A name missing from the settings counts as hidden, so with no settings read, the configurable
// columns stay hidden until showAllCols is set. If a name occurs twice, the first in sort order
// decides.
bool ManageReserveLogic::IsColDisplayed(const QString& name) const
{
    for (const auto& [n, shown] : dispCols_)
        if (n == name) return shown; // names compare exactly
    return false;
}

// A width of 0 hides a column. The columns in the switch have a fixed width and ignore both the
// settings and showAllCols.
int ManageReserveLogic::ColumnWidth(int column) const
{
    switch (column) {
    case 1: return 420;
    case 2: return 350;
    case 3: return 1700;
    case 5: return 2000;
    case kColStatusCaption: return 1200;
    default: break;
    }
    for (const WidthRow& w : kConfigurable) {
        if (w.column != column) continue;
        // Bypasses the user's settings, yet a column with width 0 in the table stays hidden.
        if (showAllCols) return w.width;
        return w.width != 0 && IsColDisplayed(QString::fromLatin1(w.name)) ? w.width : 0;
    }
    return 0; // the keys and codes beside the shown columns
}

// ---- buttons ----

ManageReserveLogic::Buttons ManageReserveLogic::ButtonsFor(const ManageRow* row) const
{
    // With no row chosen, edit and resAction keep the defaults of Buttons.
    Buttons b;
    if (row) {
        b.edit = !(row->NoTableStar() && row->status == QLatin1String("CANCEL"));
        // Matches what Confirm accepts: it refuses a waiting entry, and its write requires the
        // stored status to be the one shown.
        b.resAction = row->status == QLatin1String("SET") && !row->IsWaiting();
    }
    if (deleteMode == kCancelRestore) {
        const bool cancelled = row && row->status == QLatin1String("CANCEL");
        // Outside this mode the caption and icon keep their defaults. Here the row's status
        // chooses them, by the same test with which Remove decides between cancelling and
        // restoring, so the button names what will happen. No row counts as not cancelled.
        b.removeCaption = cancelled ? 4317 : 3827;
        b.removeIcon = cancelled ? QStringLiteral("UNDOCANCEL") : QStringLiteral("CANCELREC");
    }
    return b;
}

// ---- actions ----

BookingFormProps ManageReserveLogic::NewBookingProps() const
{
    BookingFormProps p;
    p.isResWaiting = false;
    p.isInetResv = false;
    p.covers = 0;
    p.isReservePast = false;
    p.serviceItemId = 0;
    // The present moment, not the day the list is filtered on.
    p.calendarDate = now_();
    p.actionMode = 0;
    // Must be set, because the default of the struct is 0, a member.
    p.customerType = 1;
    return p;
}

BookingFormProps ManageReserveLogic::EditProps(const ManageRow& row) const
{
    BookingFormProps p;
    // A party that has arrived can be opened but not changed through the form.
    if (row.status == QLatin1String("ARRIVED")) p.updateAllow = false;
    p.isReservePast = false;
    p.isInetResv = row.bookType == QLatin1String("I");
    // Decides, together with bookingId, which record is meant, as an entry and a booking may share
    // a number.
    p.isResWaiting = row.IsWaiting();
    p.venueId = row.venueId;
    p.custId = row.custId;
    p.serviceItemId = row.serviceItemId;
    // This is the list's start day, which may lie before the row's own day when the list runs over
    // several days.
    p.calendarDate = QDateTime(filter.fromDate.isValid() ? filter.fromDate : now_().date(), QTime(0, 0));
    p.actionMode = 1;
    p.bookingId = row.bookingId;
    p.customerType = row.customerType;
    return p;
}

void ManageReserveLogic::ChangedElsewhere() const
{
    ui().ShowMsg(bas_common::GetLangText(kTextChangedElsewhere), vbExclamation, QString(), 0);
}

// Compares the status alone, ignoring case; a row that no longer exists counts as changed. Remove
// calls it inside its transaction, so that the answer still holds when the write follows.
bool ManageReserveLogic::StillAsShown(const ManageRow& row) const
{
    const QString table = row.IsWaiting() ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT handle_status FROM ") + table + QStringLiteral(" WHERE booking_id=?"),
                                  {row.bookingId}, kModule, QStringLiteral("cmdFunction_Click"));
    return !rs.eof() && rs[0].toString().compare(row.status, Qt::CaseInsensitive) == 0;
}

// Returns false when the user must not get the restore, that is, when a table did not pass. An
// empty shown with a true result means there was no moment to test, and Remove then skips its
// second look at the tables.
bool ManageReserveLogic::RestoredTablesFree(long bookingId, std::optional<ChoiceSnapshot>& shown) const
{
    shown.reset();
    // While the booking was cancelled its tables were free for others: the ones booked since
    // for an overlapping time are asked about, as the table chooser asks, before the restore
    // gives them back to this party too.
    const QString proc = QStringLiteral("cmdFunction_Click");
    Recordset b = bas_common::OpenRecordset(
        QStringLiteral("SELECT calendar_date, schedule_time, duration, service_item_id FROM P_Reservation WHERE booking_id=?"),
        {bookingId}, kModule, proc);
    if (!b.IsOpen() || b.eof()) return true; // gone: the write's own re-check tells
    const QDate day = DayOf(b[0]);
    const std::optional<QTime> time = StoredTimeOfDay(b[1]);
    // Without a day and a time there is no stretch of time another booking could overlap.
    if (!day.isValid() || !time) return true;
    floorplan::Party party;
    party.walkin = false;
    party.bookingId = bookingId;
    party.mealPeriod = static_cast<long>(b[3].toInt());
    party.calendarDate = ChooserDate(party.mealPeriod, day, *time);
    party.start = QDateTime(day, *time);
    // The duration is in minutes: a start at 19:30 with 90 gives 5400 seconds and an end at 21:00.
    party.end = party.start.addSecs(static_cast<qint64>(b[2].toInt()) * 60);
    // Taken before the questions start, so a booking made elsewhere while one stands open shows up
    // as a difference when Remove checks under the write.
    shown = SnapshotChoice(party, {});
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DISTINCT table_id FROM P_TableReserved WHERE booking_id=? ORDER BY table_id"), {bookingId},
        kModule, proc);
    for (; !rs.eof(); rs.MoveNext()) {
        floorplan::TableStateRecord table;
        table.TableId = static_cast<long>(rs[0].toInt());
        if (table.TableId > 0 && !floorplan::ValidReservation(table, party)) return false;
    }
    return true;
}

// Works in two modes: cancel or restore, and erase. True tells the caller to read the list again,
// which includes the case where nothing was written because the row had changed.
bool ManageReserveLogic::Remove(const ManageRow* row)
{
    if (!row || row->bookingId <= 0) {
        ui().ShowMsg(bas_common::GetLangText(kTextSelectBooking), vbExclamation, QString(), 0);
        return false;
    }
    const long id = row->bookingId;
    const QString proc = QStringLiteral("cmdFunction_Click");
    const bool cancelMode = deleteMode == kCancelRestore;
    // The row's status decides: a cancelled booking is restored without a question.
    const bool undo = cancelMode && row->status == QLatin1String("CANCEL");
    if (cancelMode) {
        if (!undo && ui().ShowMsg(bas_common::GetLangText(4330), vbYesNo | vbQuestion, QString(), 0) != vbYes) return false;
    } else if (!ui().SafeConfirm(bas_common::GetLangText(302))) {
        return false;
    }
    std::optional<ChoiceSnapshot> shown;
    // Waiting entries skip the table check, as does a plain cancel or erase; shown stays empty for
    // them and the check under the write is passed over.
    if (undo && !row->IsWaiting() && !RestoredTablesFree(id, shown)) return false;
    // What stopped the write is told after the rollback, so no box waits while the database is
    // locked; a busy database is reported by the transaction and the program runs on.
    long held = 0;
    bool taken = false;
    const bool done = bas_common::RunInTransaction(kModule, proc, [&] {
        // Repeated here because the user may have left the question open for a while; the first
        // look at the row was just the list.
        if (!StillAsShown(*row)) {
            held = kTextChangedElsewhere;
            return false;
        }
        if (shown && TakenSince(*shown, ReadBookingTables(id))) {
            taken = true;
            return false;
        }
        // A party with an open check sits at its table: neither cancelled (its table would look
        // free under it) nor erased (its checks would lose their booking).
        if (!undo && !row->IsWaiting() &&
            bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_ResTableCheck rc JOIN P_Check c ON "
                                                      "c.id = rc.CheckId WHERE rc.booking_id=? AND c.CheckStatus='O'"),
                                       {id}, kModule, proc)
                    .toInt() > 0) {
            // The party is the same obstacle in both modes; the text names the action that was
            // refused.
            held = cancelMode ? kTextOpenCheckCancel : kTextOpenCheck;
            return false;
        }
        // Settled before the table handling below, which concerns bookings only.
        if (row->IsWaiting()) {
            if (cancelMode) return rules::CancelReservation(id, undo, true);
            return rules::RemoveResWaiting(id) == rules::kBookingDone;
        }
        if (undo) return rules::CancelReservation(id, true, false);
        // A party seated without a check leaves its tables with the booking: read before the
        // rows change, or the tables would stay seated with nobody at them.
        std::vector<long> tables;
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT DISTINCT table_id FROM P_TableReserved WHERE booking_id=?"), {id}, kModule, proc);
        // A failed read must stop the removal: taken for an empty list, it would leave the tables
        // seated without a party.
        if (!rs.IsOpen()) return false;
        for (; !rs.eof(); rs.MoveNext()) tables.push_back(static_cast<long>(rs[0].toInt()));
        // The two calls report differently, one with a bool and one with a code, so the code is
        // brought to a bool here.
        const bool written =
            cancelMode ? rules::CancelReservation(id, false, false) : rules::RemoveReservation(id) == rules::kBookingDone;
        if (!written) return false;
        for (const long table : tables)
            if (!rules::FollowPartiesAt(table, row->serviceItemId, kModule, proc)) return false;
        return true;
    });
    // A table booked elsewhere while the questions stood open: every table is asked about again,
    // as the floor plan asks.
    if (taken) return Remove(row);
    // held is still 0 when a rule or the transaction itself failed, and then nothing is told here.
    if (held != 0) ui().ShowMsg(bas_common::GetLangText(held), vbExclamation, QString(), 0);
    // Written, or changed elsewhere: the list is read again. An open check leaves it as it is.
    return done || held == kTextChangedElsewhere;
}

// Works as a switch: a confirmed booking becomes unconfirmed and the other way round. True means
// that a write was tried, not that it took effect.
bool ManageReserveLogic::Confirm(const ManageRow& row)
{
    if (row.bookingId <= 0 || row.IsWaiting()) return false;
    // The shown state decides the new one, and the write holds only while it still stands. The
    // status too: a booking cancelled or seated elsewhere since must not be confirmed (and queued
    // for upload as confirmed) by a button that is offered only for one still set.
    const bool shown = row.confirmed;
    QString sql = QStringLiteral("UPDATE P_Reservation SET ChangeUploaded=") + modSQLConv::SQLFalse() +
                  QStringLiteral(", isNewInetResv=") + modSQLConv::SQLFalse() +
                  QStringLiteral(", isConfirmed=?, ConfirmBy=?, ConfirmDate=") + modSQLConv::SQLNow() +
                  QStringLiteral(",&s1 WHERE booking_id=? AND (isConfirmed <> 0) = ? AND handle_status=?");
    // Confirmed is written as -1, while the condition reduces the stored value to 0 or 1, so it
    // matches whichever non-zero number is stored. For a row shown as confirmed this writes 0 and
    // requires 1. The employee and date are written in both directions; Cell shows them just for
    // confirmed rows.
    const auto res = modDBRtn::SaveRecord(sql, {shown ? 0 : -1, g().gLoginEmployeeId, row.bookingId, shown ? 1 : 0, row.status},
                                          kModule, QStringLiteral("cmdResActionClick"));
    // A write that succeeds on no rows means the condition failed: the booking is gone, or its
    // status or confirmation differs from the list.
    if (res.ok() && res.rows == 0) ChangedElsewhere();
    return true;
}

// Saves under three conditions at once: the same id, the same status and the same old note.
bool ManageReserveLogic::SaveNote(const ManageRow& row, const QString& note)
{
    if (row.bookingId <= 0) return false;
    const QString table = row.IsWaiting() ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    // The note was edited from the one the list showed: one written at another workstation
    // since is not overwritten unseen.
    QString sql = QStringLiteral("UPDATE ") + table +
                  QStringLiteral(" SET special_instruction=?,&s1 WHERE booking_id=? AND handle_status=? AND "
                                 "COALESCE(special_instruction, '') = ?");
    // The values follow the order of the ? marks: the new note first, the shown one last. A NULL
    // in the column compares as '', so a first note can be saved on a row that had none.
    const auto res = modDBRtn::SaveRecord(sql, {note, row.bookingId, row.status, row.specialInstruction}, kModule,
                                          QStringLiteral("cmdQuickComments"));
    if (res.ok() && res.rows == 0) ChangedElsewhere();
    return true;
}

// Flag 0 removes the mark and clears its date, while the employee is recorded in both cases.
bool ManageReserveLogic::SaveFlag(const ManageRow& row, float flag)
{
    if (row.bookingId <= 0) return false;
    const QString table = row.IsWaiting() ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MarkFlag=?, FlagDate=") +
                  (flag == 0 ? QStringLiteral("NULL") : modSQLConv::SQLNow()) +
                  QStringLiteral(", FlagBy=?,&s1 WHERE booking_id=? AND handle_status=?");
    const auto res = modDBRtn::SaveRecord(sql, {static_cast<double>(flag), g().gLoginEmployeeId, row.bookingId, row.status},
                                          kModule, QStringLiteral("cmdSetFlagClick"));
    if (res.ok() && res.rows == 0) ChangedElsewhere();
    return true;
}

// A cancelled dialog writes nothing and returns false; otherwise the result is that of SaveFlag.
bool ManageReserveLogic::ChooseFlag(const ManageRow& row)
{
    if (row.bookingId <= 0) return false;
    floorplan::SelectFlagRequest rq;
    rq.InitFlagType = 0; // the reservation manager's flags
    rq.InitFlag = row.markFlag;
    rq.FlagDate = row.flagDate.isValid() ? vb::Format(row.flagDate, g().gDateFormat) : QString();
    const floorplan::SelectFlagResult chosen = floorplan::hooks().SelectFlag(rq);
    if (chosen.cancelled) return false;
    return SaveFlag(row, chosen.SelectedFlag);
}

// Gives the day whose meal period the time belongs to. With a period from 18:00 to 02:00, a
// booking at 01:00 on 6 March belongs to 5 March, and so does one at exactly 02:00; one at 20:00
// stays on 6 March. The hours are read for the day before, since it is that day's period that may
// run on.
QDate ManageReserveLogic::ChooserDate(long mealPeriodId, const QDate& date, const QTime& time)
{
    modMealPeriod::MealPeriodHours hours;
    modMealPeriod::GetMealPeriodInfo(hours, mealPeriodId, date.addDays(-1));
    if (hours.runsPastMidnight && time <= hours.toTime.time()) return date.addDays(-1);
    return date;
}

menu::TableLayoutRequest ManageReserveLogic::AssignRequest(const ManageRow& row) const
{
    menu::TableLayoutRequest rq;
    const QTime time = row.time.value_or(QTime(0, 0));
    rq.IsWalkin = false;
    rq.CoversRequired = static_cast<int>(row.covers);
    // The meal period's day, which can be one earlier than the real day in ReservationTime below:
    // 5 March against 6 March at 01:00.
    rq.CalendarDate = ChooserDate(row.serviceItemId, row.calendarDate, time);
    rq.ReservationTime = QDateTime(row.calendarDate, time);
    rq.Duration = row.duration;
    rq.VenueID = row.venueId;
    rq.ServiceItemId = row.serviceItemId;
    rq.enResCustomerType = row.customerType;
    rq.BookingId = row.bookingId;
    rq.AppMode = 2;
    if (!row.tableName.isEmpty()) {
        rq.ActionMode = 1;
        // A booking holds at most five tables on the plan; more are not offered as chosen.
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT table_id FROM P_TableReserved WHERE booking_id=? ORDER BY id LIMIT 5"), {row.bookingId},
            kModule, QStringLiteral("AssignTable"));
        // Stops at the end of the array as well as of the rows, so a change to the LIMIT alone
        // cannot write past it. Reading by row id keeps the tables in the order they were stored.
        for (size_t i = 0; !rs.eof() && i < rq.arrTablesIDSelected.size(); rs.MoveNext(), ++i)
            rq.arrTablesIDSelected[i] = static_cast<long>(rs[0].toInt());
    }
    return rq;
}

// Asks for tables on the floor plan and writes the choice in one transaction. False leaves the
// list as it is: refused, cancelled, or the write failed without a known cause.
bool ManageReserveLogic::AssignTable(const ManageRow& row)
{
    if (row.bookingId <= 0 || row.IsWaiting()) return false;
    const QTime time = row.time.value_or(QTime(0, 0));
    if (!modMealPeriod::ValidResvServiceTime(row.serviceItemId, QDateTime(vb::DayZero(), time), row.calendarDate, true))
        return false;
    const menu::TableLayoutRequest request = AssignRequest(row);
    floorplan::Party party;
    party.walkin = false;
    party.bookingId = row.bookingId;
    party.mealPeriod = row.serviceItemId;
    // Taken from the request, so that the snapshot covers the very day and start the floor plan is
    // given.
    party.calendarDate = request.CalendarDate;
    party.start = request.ReservationTime;
    party.end = party.start.addSecs(static_cast<qint64>(row.duration) * 60);
    // The floor plan asks about another party's booking only as a table is clicked: one made
    // elsewhere while it stays open must not be written over unasked.
    const ChoiceSnapshot shown =
        SnapshotChoice(party, std::vector<long>(request.arrTablesIDSelected.begin(), request.arrTablesIDSelected.end()));
    const floorplan::ChooseTablesResult chosen = floorplan::hooks().ChooseTables(request);
    if (chosen.cancelled) return false;
    // Read the booking again under the write: a booking no longer waiting for its tables
    // keeps the ones it has, and so does one given other tables at another workstation since
    // the list showed them (the choice started from those). One moved to another day, time,
    // meal period or length of stay, or to another party size, is refused too: the chooser
    // tested the tables for the moment and party the list showed, so at the new time they may
    // be another party's without anyone having been asked. Told after the rollback; a busy
    // database is reported by the transaction and the program runs on.
    bool changed = false;
    bool taken = false;
    const QString proc = QStringLiteral("AssignTable");
    const bool done = bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset now = bas_common::OpenRecordset(
            QStringLiteral("SELECT handle_status, reservedtables, calendar_date, schedule_time, duration, ReservedCovers, "
                           "service_item_id FROM P_Reservation WHERE booking_id=?"),
            {row.bookingId}, kModule, proc);
        if (!now.IsOpen()) return false;
        // The missing-row test comes first, because the || then stops before a column is read.
        // Each further comparison uses the same conversion as Refresh, so an untouched booking
        // compares equal.
        if (now.eof() || now[0].toString().compare(QLatin1String("SET"), Qt::CaseInsensitive) != 0 ||
            now[1].toString() != row.reservedTables || DayOf(now[2]) != row.calendarDate || StoredTimeOfDay(now[3]) != row.time ||
            static_cast<long>(now[4].toInt()) != row.duration || static_cast<long>(now[5].toInt()) != row.covers ||
            static_cast<long>(now[6].toInt()) != row.serviceItemId) {
            changed = true;
            return false;
        }
        // Unused slots of the choice hold 0 and are left out before the tables are checked and
        // written.
        std::vector<long> tables;
        for (long id : chosen.tableIds)
            if (id != 0) tables.push_back(id);
        if (TakenSince(shown, tables)) {
            taken = true;
            return false;
        }
        // The table rows and the names on the booking are written in the same transaction, so they
        // cannot come apart if one of the two writes fails.
        if (!rules::RewriteTableRows(row.bookingId, tables, static_cast<int>(row.covers), kModule, proc)) return false;
        QString sql = QStringLiteral("UPDATE P_Reservation SET ReservedTables=?,&s1 WHERE booking_id=? AND handle_status='SET'");
        const Value names = chosen.tableNames.isEmpty() ? Value::null() : Value(chosen.tableNames);
        const auto res = modDBRtn::SaveRecord(sql, {names, row.bookingId}, kModule, proc);
        // Requires exactly one updated row: with none, returning false also rolls back the table
        // rows just rewritten.
        return res.ok() && res.rows == 1;
    });
    if (changed) ChangedElsewhere();
    if (taken) ui().ShowMsg(bas_common::GetLangText(kTextTableTaken), vbExclamation, QString(), 0);
    // True also when the write was refused for a change elsewhere, since the rows on the screen
    // are then out of date.
    return done || changed || taken;
}

void ManageReserveLogic::SendMail(int type) const
{
    // The right is checked before the hook is reached, so without it no mail is started.
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("NOTREMMAIL"), true, true)) return;
    hooks().SendMail(type, filter.fromDate.isValid() ? filter.fromDate : now_().date());
}

bool ManageReserveLogic::ManualSync() const
{
    // The log is shown after a successful synchronisation; a failed one ends here with false.
    if (!hooks().InetSync()) return false;
    hooks().ListIBLog();
    return true;
}

void ManageReserveLogic::ShowCustomer(const ManageRow& row) const
{
    if (row.bookingId <= 0) return;
    // The member flag goes along because a member and a non-member may have the same number.
    hooks().ShowCustomerDetail(row.custId, row.customerType == 0);
}

// Hands over the filter and not the rows, so a sort order chosen on the screen does not reach the
// printed list.
void ManageReserveLogic::Print() const { hooks().PrintReserveList(filter); }

QDate ManageReserveLogic::CheckFromDate(const QDate& picked, const QDate& shownBefore) const
{
    const QDate today = now_().date();
    const QDate longPast = today.addDays(-3);
    // Once a day that far back is on show, moving to another one does not ask again. With today 10
    // March the limit is 7 March: going from 10 to 7 March asks, from 7 to 5 March does not, and 8
    // March needs no question.
    const bool alreadyAccepted = shownBefore.isValid() && shownBefore <= longPast;
    if (picked <= longPast && !alreadyAccepted &&
        ui().ShowMsg(bas_common::GetLangText(4397), vbYesNo | vbQuestion, QString(), 0) != vbYes)
        return today;
    return picked;
}

// Leaving the search without a choice keeps the filter and caption as they were. The id and member
// flag are set together, since Condition uses the flag to decide which key column the id is
// compared with.
bool ManageReserveLogic::ChooseCustomer()
{
    CustomerChoice choice;
    if (!hooks().SearchCust(false, choice)) return false;
    filter.custId = choice.custId;
    filter.custIsMember = choice.isMember;
    // The two kinds of customer have their own tables and key columns, so a name looked up in the
    // wrong one would be another person's.
    const QString sql = choice.isMember ? QStringLiteral("SELECT cust_name FROM P_Customer WHERE cust_id=?")
                                        : QStringLiteral("SELECT cust_name FROM P_NonMbrCustomer WHERE id=?");
    custCaption_ = bas_common::GetSingleValue(sql, {choice.custId}, kModule, QStringLiteral("cmdListCustomerClick")).toString();
    return true;
}

// Resets the caption along with the filter, so the screen does not go on naming a customer who no
// longer restricts the list.
void ManageReserveLogic::AllCustomers()
{
    filter.custId = 0;
    filter.custIsMember = false;
    custCaption_ = AllCaption();
}

bool ManageReserveLogic::ChooseColumns()
{
    if (!hooks().DispColBkMgt(2)) return false;
    LoadDispCols();
    // Showing all columns would hide the effect of the new choice, so it is switched off once the
    // settings are read again.
    showAllCols = false;
    return true;
}

} // namespace qv::reservations
