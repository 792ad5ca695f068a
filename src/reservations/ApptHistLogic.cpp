/*
 * Searches the booking history by a set of criteria and hands the result to a grid page by page,
 * as cell texts, headings and column widths. The criteria lists offer the choices, CriteriaClause
 * turns the chosen criteria into a condition with bound values, and the count and the page query
 * both build on that same condition. Run has to come first, since it sets the total that SortBy
 * checks; Fetch then reads pages in the current order. The other methods act on one fetched row:
 * which buttons apply, opening the booking or its customer, and deleting it in a transaction.
 */
#include "reservations/ApptHistLogic.h"

#include "core/NaturalOrder.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "reservations/ReservationsHooks.h"
#include "rules/Bookings.h"
#include "rules/TableColors.h"
#include "rules/TableParties.h"

#include <vector>

namespace qv::reservations {

namespace {

const QString kModule = QStringLiteral("frmApptHist");

// Each layout row: the column, its key in bk_disp_cols, its width in twips.
struct LayoutRow {
    int column;
    const char* key;
    int width;
};
// ColumnWidth gives 0 to a column without a row here, so leaving one out keeps it hidden even when
// all columns are shown.
const LayoutRow kLayout[] = {
    {ApptHistLogic::kColId, "booking_id", 500},
    {ApptHistLogic::kColInternet, "ibmark", 300},
    {ApptHistLogic::kColStatus, "handle_status", 1000},
    {ApptHistLogic::kColMemberNo, "membership_no", 1000},
    {ApptHistLogic::kColCustName, "cust_name", 1800},
    {ApptHistLogic::kColDate, "schedule_date", 900},
    {ApptHistLogic::kColTime, "schedule_time", 800},
    {ApptHistLogic::kColDateIndicator, "date_indicator", 650},
    {ApptHistLogic::kColMealPeriod, "meal_period", 2000},
    {ApptHistLogic::kColCovers, "ReservedCovers", 700},
    {ApptHistLogic::kColTables, "ReservedTables", 1200},
    {ApptHistLogic::kColBookDate, "book_date", 1700},
    {ApptHistLogic::kColSpecialDate, "SpecialDate", 1200},
    {ApptHistLogic::kColReferral, "ReferralSource", 1200},
    {ApptHistLogic::kColReminder, "last_reminder_send_date", 1000},
    {ApptHistLogic::kColNotification, "last_notification_send_date", 1000},
    {ApptHistLogic::kColIsReservation, "", 1000},
    {ApptHistLogic::kColConfirmed, "isConfirmed", 600},
};

// The lists of the criteria start with the entry that stands for all (key 0).
std::vector<ListEntry> WithAllRow(const QString& all, const QString& sql, const QString& proc, const Params& params = {})
{
    // Put in ahead of the query's rows, so the SQL order cannot move it and the list has this
    // entry even when the query finds nothing. CriteriaClause adds a condition only for a key
    // above 0 or the birthday key, so key 0 restricts nothing.
    std::vector<ListEntry> out{{0, all}};
    Recordset rs = bas_common::OpenRecordset(sql, params, kModule, proc);
    for (; !rs.eof(); rs.MoveNext()) out.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString()});
    return out;
}

// The text form that the date criteria are compared in. The time picks the end of the day: 5 March
// 2024 with "23:59:59" gives "2024-03-05 23:59:59".
QString StoredDay(const QDate& d, const char* time)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + QString::fromLatin1(time);
}

// The leading space matters, as the result is appended straight to a column expression.
QString Dir(bool ascending) { return ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"); }

} // namespace

ApptHistLogic::ApptHistLogic(NowFunction now) : now_(std::move(now))
{
    // Both texts are read once, here. Cell uses the birthday mark for row after row without
    // looking it up again, and the customer caption stays until ChooseCustomer or AllCustomers
    // replaces it.
    custCaption_ = AllCaption();
    birthdayMark_ = bas_common::GetLangText(25004);
}

// ---- criteria lists ----

QString ApptHistLogic::AllCaption() const
{
    return QStringLiteral(" ---") + bas_common::GetLangText(163) + QStringLiteral("---");
}

std::vector<ListEntry> ApptHistLogic::MealPeriodList() const
{
    return WithAllRow(AllCaption(),
                      QStringLiteral("SELECT service_item_id, MealPeriodDesc FROM qryMealPeriod ORDER BY MealPeriodDesc"),
                      QStringLiteral("InitCrit2"));
}

std::vector<ListEntry> ApptHistLogic::SpecialDateList() const
{
    // The birthday entry is no row of P_SpecialDate, so the query adds it with its own key. ORDER
    // BY 2 sorts the joined rows by their text, which places the added entry among the stored
    // ones.
    return WithAllRow(AllCaption(),
                      QStringLiteral("SELECT id, SpecialDateDesc FROM P_SpecialDate UNION ALL SELECT ?, ? ORDER BY 2"),
                      QStringLiteral("InitCrit"), {kBirthdayEntry, QStringLiteral("* ") + bas_common::GetLangText(4611)});
}

std::vector<ListEntry> ApptHistLogic::ReferralList() const
{
    return WithAllRow(AllCaption(), QStringLiteral("SELECT id, SourceName FROM P_ReferralSource ORDER BY SourceName"),
                      QStringLiteral("InitCrit"));
}

std::vector<ListEntry> ApptHistLogic::TableList() const
{
    // The table condition in CriteriaClause needs both the key and the name of a table, so a
    // choice from this list has to fill tableId and tableName together.
    return WithAllRow(AllCaption(), QStringLiteral("SELECT id, TableName FROM P_Tables ORDER BY ") + SQLNaturalOrder(QStringLiteral("TableName")),
                      QStringLiteral("InitCrit"));
}

std::vector<ApptHistLogic::StatusEntry> ApptHistLogic::StatusList() const
{
    std::vector<StatusEntry> out{{AllCaption(), QString()}};
    const auto& s = g();
    // Column 0 of a status row is the caption to show, column 1 the code that goes into the status
    // criterion. The entry for all has an empty code, for which CriteriaClause adds no condition.
    for (int row : {0, 1, 3, 7}) out.push_back({s.gResvStatus[row][0], s.gResvStatus[row][1]});
    return out;
}

QStringList ApptHistLogic::ConfirmedList() const
{
    // The entries stand in the order of the numbers that CriteriaClause tests in confirmed: 0 adds
    // no condition, 1 asks for the flag set, 2 for it clear. Reordering them would break that
    // match.
    return {QStringLiteral("--") + bas_common::GetLangText(3458) + QStringLiteral("--"), bas_common::GetLangText(341),
            bas_common::GetLangText(342)};
}

bool ApptHistLogic::ChooseCustomer()
{
    CustomerChoice choice;
    // A cancelled search leaves the criteria and the caption as they were.
    if (!hooks().SearchCust(false, choice)) return false;
    criteria.custId = choice.custId;
    criteria.custIsMember = choice.isMember;
    // The key alone does not tell which table holds the name; the customer type does. It is stored
    // in the criteria for the same reason, and the two must be set together.
    const QString sql = choice.isMember ? QStringLiteral("SELECT cust_name FROM P_Customer WHERE cust_id=?")
                                        : QStringLiteral("SELECT cust_name FROM P_NonMbrCustomer WHERE id=?");
    custCaption_ = bas_common::GetSingleValue(sql, {choice.custId}, kModule, QStringLiteral("cmdListCustomerClick")).toString();
    return true;
}

void ApptHistLogic::AllCustomers()
{
    // Key 0 drops the customer condition. The caption is reset with it, so that it does not go on
    // naming the earlier customer.
    criteria.custId = 0;
    criteria.custIsMember = false;
    custCaption_ = AllCaption();
}

QString ApptHistLogic::CustomerCaption() const { return custCaption_; }

// ---- the query ----

QString ApptHistLogic::From() const
{
    // The view goes by the booking table's name, so the shared status expression reads it.
    return QStringLiteral(" FROM qryReservationAll AS P_Reservation "
                          "JOIN qryMealPeriod m ON m.service_item_id = P_Reservation.service_item_id ");
}

// Builds the condition and its values side by side. The placeholders are bound by position, so a
// clause must be added together with its values, in the order its question marks stand.
ApptHistLogic::Query ApptHistLogic::CriteriaClause(const HistCriteria& c) const
{
    Query q;
    auto add = [&q](const QString& clause, std::initializer_list<Value> values) {
        q.sql += QStringLiteral(" AND ") + clause;
        for (const Value& v : values) q.params.push_back(v);
    };
    // This first condition is there for any criteria, so the clause starts with WHERE and whatever
    // follows, here or in CountQuery, can be joined on with AND.
    q.sql = QStringLiteral(" WHERE P_Reservation.handle_status <> 'DELETED'");
    // A customer is a member's or a non-member's key: the two share numbers, so the type goes with it.
    if (c.custId > 0) {
        if (c.custIsMember)
            add(QStringLiteral("P_Reservation.ReserveCustomerType = 0 AND P_Reservation.cust_id = ?"), {c.custId});
        else
            add(QStringLiteral("P_Reservation.ReserveCustomerType <> 0 AND P_Reservation.nonmember_id = ?"), {c.custId});
    }
    if (c.mealPeriodId > 0) add(QStringLiteral("P_Reservation.service_item_id = ?"), {c.mealPeriodId});
    // The referral source is the non-member's.
    if (c.referralId > 0)
        add(QStringLiteral("P_Reservation.ReserveCustomerType <> 0 AND EXISTS (SELECT 1 FROM P_NonMbrCustomer rn "
                           "WHERE rn.id = P_Reservation.nonmember_id AND rn.referral_source_id = ?)"),
            {c.referralId});
    // Tested before the general case, because this key stands for the isBirthday flag and would
    // match no special date row.
    if (c.specialDateId == kBirthdayEntry) {
        add(QStringLiteral("P_Reservation.isBirthday <> 0"), {});
    } else if (c.specialDateId > 0) {
        // The booking's occasion, or the kind of the guest's special date the booking fell on.
        add(QStringLiteral("(P_Reservation.SpecialDateId = ? OR EXISTS (SELECT 1 FROM P_CustomerSpecialDate cs "
                           "WHERE cs.id = P_Reservation.CustSpecialDateId AND cs.SpecialDateId = ?))"),
            {c.specialDateId, c.specialDateId});
    }
    // Commas are put around both the list and the name, so only a whole entry matches. "T1, T12"
    // becomes ",T1,T12,", in which ",T1," and ",T12," are found but ",T2," is not; without the
    // commas T2 would be found inside T12.
    if (c.tableId > 0) {
        // The booking holds the table: a row of its tables, or the name as a whole entry of its
        // names (rows of a released no-show are gone; its names stay, marked "(released)").
        add(QStringLiteral("(EXISTS (SELECT 1 FROM P_TableReserved tr WHERE tr.booking_id = P_Reservation.booking_id "
                           "AND tr.table_id = ?) OR instr(',' || replace(replace(COALESCE(P_Reservation.reservedtables, ''), "
                           "'(released)', ''), ', ', ',') || ',', ',' || ? || ',') > 0)"),
            {c.tableId, c.tableName});
    }
    if (c.bookedAfter) add(QStringLiteral("P_Reservation.book_date >= ?"), {StoredDay(*c.bookedAfter, "00:00:00")});
    if (c.reservedFrom) add(QStringLiteral("P_Reservation.calendar_date >= ?"), {StoredDay(*c.reservedFrom, "00:00:00")});
    // The last day counts in full: its bound is 23:59:59, while the first day starts at 00:00:00.
    // The same day at both ends therefore finds the bookings of that one day.
    if (c.reservedTo) add(QStringLiteral("P_Reservation.calendar_date <= ?"), {StoredDay(*c.reservedTo, "23:59:59")});
    // 0 keeps the walk-ins and 1 the reservations; with another value neither condition is added
    // and both kinds stay in.
    if (c.reservationType == 0) add(QStringLiteral("P_Reservation.isWalkin <> 0"), {});
    if (c.reservationType == 1) add(QStringLiteral("P_Reservation.isWalkin = 0"), {});
    if (c.membersOnly) add(QStringLiteral("P_Reservation.ReserveCustomerType = 0"), {});
    // Walk-ins are left out of a search by status, since Cell shows the walk-in caption for them
    // whatever status they hold.
    if (!c.status.isEmpty()) add(QStringLiteral("P_Reservation.isWalkin = 0 AND P_Reservation.handle_status = ?"), {c.status});
    if (c.internetOnly) add(QStringLiteral("P_Reservation.book_type = 'I'"), {});
    if (c.confirmed == 1) add(QStringLiteral("P_Reservation.isConfirmed <> 0"), {});
    if (c.confirmed == 2) add(QStringLiteral("P_Reservation.isConfirmed = 0"), {});
    return q;
}

// Appends the values its expression needs to params, so it must be called when the values of the
// condition are already in. Most orders end with the booking number: rows with equal keys then
// keep a fixed order, and paging by offset neither repeats nor skips one.
QString ApptHistLogic::OrderBy(Params& params) const
{
    const QString d = Dir(sortAscending_);
    QString key;
    switch (sortColumn_) {
    case kColId: return QStringLiteral(" ORDER BY P_Reservation.booking_id") + d;
    case kColInternet: key = QStringLiteral("COALESCE(P_Reservation.book_type, '')"); break;
    case kColStatus: {
        // By the caption the cell shows, which the program makes: the captions are bound. The
        // code is the one the cell reads, so an internet booking left unanswered past its time
        // sorts among the expired ones, not among the new ones.
        const QString code = QStringLiteral("(") + rules::GetResvStatusSqlExpr() + QStringLiteral(")");
        // Walk-ins come first in the CASE, as in Cell, where the walk-in caption wins over the
        // status.
        QString e = QStringLiteral("CASE WHEN P_Reservation.isWalkin <> 0 THEN ?");
        params.emplace_back(g().gLangCap3441);
        // The expired code is put in by itself. Should gResvStatus hold it too, the second WHEN
        // does no harm, because CASE takes the first match.
        QStringList codes{QString::fromLatin1(rules::kResvStatusExpired)};
        for (const auto& row : g().gResvStatus)
            if (!row[1].isEmpty()) codes << row[1];
        // Each code adds two placeholders and two values, in the same order. With the walk-in
        // caption in front, three codes make 1 + 3 * 2 = 7 values.
        for (const QString& c : codes) {
            e += QStringLiteral(" WHEN ") + code + QStringLiteral(" = ? THEN ?");
            params.emplace_back(c);
            params.emplace_back(rules::GetResvStatusCaption(c));
        }
        key = e + QStringLiteral(" ELSE '' END");
        break;
    }
    case kColMemberNo: key = QStringLiteral("COALESCE(P_Reservation.membership_no, '')"); break;
    case kColCustName: key = QStringLiteral("COALESCE(P_Reservation.cust_name, '')"); break;
    // The direction applies to the day only. Within a day the bookings run from early to late,
    // also when the latest day comes first.
    case kColDate:
    case kColDateIndicator:
    case kColSortDate:
        return QStringLiteral(" ORDER BY P_Reservation.calendar_date") + d +
               QStringLiteral(", P_Reservation.schedule_time, P_Reservation.booking_id");
    case kColTime: key = QStringLiteral("P_Reservation.schedule_time"); break;
    case kColMealPeriod: key = QStringLiteral("m.MealPeriodDesc"); break;
    case kColCovers: key = QStringLiteral("P_Reservation.ReservedCovers"); break;
    case kColTables: key = QStringLiteral("COALESCE(P_Reservation.reservedtables, '')"); break;
    case kColBookDate:
    case kColSortBookDate: key = QStringLiteral("P_Reservation.book_date"); break;
    case kColSpecialDate: key = QStringLiteral("COALESCE(sd.SpecialDateDesc, sd1.SpecialDateDesc, '')"); break;
    case kColReferral: key = QStringLiteral("COALESCE(rs.SourceName, '')"); break;
    case kColReminder: key = QStringLiteral("P_Reservation.last_reminder_send_date"); break;
    case kColNotification: key = QStringLiteral("P_Reservation.last_notification_send_date"); break;
    case kColCustId: key = QStringLiteral("P_Reservation.cust_id"); break;
    // The comparison gives 1 or 0, so ascending order puts walk-ins and customer type 2 ahead of
    // the reservations.
    case kColIsReservation:
        key = QStringLiteral("(P_Reservation.isWalkin = 0 AND P_Reservation.ReserveCustomerType <> 2)");
        break;
    case kColConfirmed: key = QStringLiteral("(P_Reservation.isConfirmed <> 0)"); break;
    case kColCustType: key = QStringLiteral("P_Reservation.ReserveCustomerType"); break;
    default: key = QStringLiteral("P_Reservation.calendar_date"); break;
    }
    return QStringLiteral(" ORDER BY ") + key + d + QStringLiteral(", P_Reservation.booking_id");
}

// Builds the query for one page. Fetch reads the columns by position, 0 to 20, so a column added
// or moved in the SELECT list has to be changed there as well.
ApptHistLogic::Query ApptHistLogic::PageQuery(int offset, int limit) const
{
    // The criteria are read afresh for each page. If they change between Run and Fetch, the pages
    // no longer fit the total.
    Query where = CriteriaClause(criteria);
    Query q;
    q.sql = QStringLiteral("SELECT P_Reservation.booking_id, P_Reservation.book_type, P_Reservation.isWalkin, ") +
            rules::GetResvStatusSqlExpr() +
            QStringLiteral(" AS status_code, P_Reservation.membership_no, P_Reservation.cust_name, P_Reservation.calendar_date, "
                           "P_Reservation.schedule_time, m.MealPeriodDesc, P_Reservation.ReservedCovers, "
                           "P_Reservation.reservedtables, P_Reservation.book_date, "
                           "COALESCE(sd.SpecialDateDesc, sd1.SpecialDateDesc) AS special_desc, P_Reservation.isBirthday, "
                           "rs.SourceName, P_Reservation.last_reminder_send_date, P_Reservation.last_notification_send_date, "
                           "P_Reservation.cust_id, P_Reservation.nonmember_id, P_Reservation.ReserveCustomerType, "
                           "P_Reservation.isConfirmed") +
            From() +
            // The guest's special date is a row of the guest's dates; its kind names it.
            QStringLiteral("LEFT JOIN P_CustomerSpecialDate cs ON cs.id = P_Reservation.CustSpecialDateId "
                           "LEFT JOIN P_SpecialDate sd ON sd.id = cs.SpecialDateId "
                           "LEFT JOIN P_SpecialDate sd1 ON sd1.id = P_Reservation.SpecialDateId "
                           "LEFT JOIN P_ReferralSource rs ON rs.id = P_Reservation.referral_source_id") +
            where.sql;
    // The values must go in as the question marks stand in the text: condition, order, limit,
    // offset.
    q.params = where.params;
    q.sql += OrderBy(q.params);
    q.sql += QStringLiteral(" LIMIT ? OFFSET ?");
    q.params.emplace_back(limit);
    q.params.emplace_back(offset);
    return q;
}

ApptHistLogic::Query ApptHistLogic::CountQuery() const
{
    // The criteria read only the booking's own columns, so the count needs no guest: the
    // bookings of a meal period that exists, as the list joins them.
    Query where = CriteriaClause(criteria);
    // The IN condition does here what the join with qryMealPeriod does in the list, so that
    // bookings whose meal period is gone are missing from both.
    return {QStringLiteral("SELECT COUNT(*) FROM P_Reservation") + where.sql +
                QStringLiteral(" AND P_Reservation.service_item_id IN (SELECT service_item_id FROM qryMealPeriod)"),
            where.params};
}

// Only counts; the rows are left to Fetch, so a large result is not read at once. The return value
// tells whether the query opened, not whether it found anything.
bool ApptHistLogic::Run()
{
    const Query q = CountQuery();
    Recordset rs = bas_common::OpenRecordset(q.sql, q.params, kModule, QStringLiteral("cmdGo_Click"));
    total_ = rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
    return rs.IsOpen();
}

std::vector<HistRow> ApptHistLogic::Fetch(int offset, int limit) const
{
    std::vector<HistRow> rows;
    const Query q = PageQuery(offset, limit);
    Recordset rs = bas_common::OpenRecordset(q.sql, q.params, kModule, QStringLiteral("RefreshGrid"));
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    for (; !rs.eof(); rs.MoveNext()) {
        HistRow r;
        r.bookingId = static_cast<long>(rs[0].toInt());
        r.internet = rs[1].toString() == QLatin1String("I");
        r.walkIn = rs[2].toBool();
        r.statusCode = rs[3].toString();
        r.membershipNo = rs[4].toString();
        r.custName = rs[5].toString();
        r.calendarDate = rs[6].toDateTime().date();
        // Keeps hours and minutes and drops the seconds, so 18:30:45 becomes 18:30. A time that
        // cannot be read stays unset, and Cell shows it blank.
        if (const auto t = vb::ParseDate(rs[7].toString()); t) r.time = QTime(t->time().hour(), t->time().minute());
        r.mealPeriod = rs[8].toString();
        r.covers = static_cast<long>(rs[9].toInt());
        r.tables = rs[10].toString();
        r.bookDate = rs[11].toDateTime();
        r.specialDate = rs[12].toString();
        r.birthday = rs[13].toBool();
        r.referral = rs[14].toString();
        r.reminderSent = rs[15].toDateTime();
        r.notificationSent = rs[16].toDateTime();
        r.custId = static_cast<long>(rs[17].toInt());
        r.customerType = static_cast<long>(rs[19].toInt());
        r.confirmed = rs[20].toBool();
        // The anonymous guest of walk-ins shows as a walk-in, whatever its stored placeholder.
        const bool anonymous = r.customerType != 0 && rs[18].toInt() == rules::kAnonymousGuestId;
        // The name is replaced in the fetched row, after the database has sorted. Sorting by the
        // customer name still goes by the stored cust_name.
        if (anonymous || r.custName == QLatin1String("Walkin") || r.custName == g().gLangCap3441) r.custName = g().gLangCap3441;
        rows.push_back(std::move(r));
    }
    return rows;
}

// ---- cells and headings ----

QString ApptHistLogic::Cell(const HistRow& row, int column) const
{
    const auto& s = g();
    switch (column) {
    case kColId: return QString::number(row.bookingId);
    case kColInternet: return row.internet ? QStringLiteral("*") : QString();
    case kColStatus: return row.walkIn ? s.gLangCap3441 : rules::GetResvStatusCaption(row.statusCode);
    case kColMemberNo: return row.membershipNo;
    case kColCustName: return row.custName;
    case kColDate: return ShowDate(row.calendarDate);
    case kColTime: return row.time ? ShowTime(*row.time) : QString();
    case kColDateIndicator: {
        // Read once, so that both tests below use the same moment.
        const QDateTime now = now_();
        // A day that has not begun gets no mark. With the clock at 14:00 on 5 March, 4 March shows
        // gLangCap303, 5 March gLangCap304 and 6 March nothing.
        if (!(QDateTime(row.calendarDate, QTime(0, 0)) < now)) return QString();
        return row.calendarDate == now.date() ? s.gLangCap304 : s.gLangCap303;
    }
    case kColMealPeriod: return row.mealPeriod;
    case kColCovers: return QString::number(row.covers);
    case kColTables: return row.tables;
    case kColBookDate: return row.bookDate.isValid() ? ShowDate(row.bookDate) + u' ' + ShowTimeSeconds(row.bookDate) : QString();
    case kColSpecialDate: return row.specialDate + (row.birthday ? birthdayMark_ : QString());
    case kColReferral: return row.referral;
    case kColReminder: return FormatStamp(row.reminderSent);
    case kColNotification: return FormatStamp(row.notificationSent);
    // Year first and with fixed width, so that comparing the texts compares the dates: 5 March
    // 2024 gives "20240305000000". The zeros bring it to the 14 digits of the booking date's key.
    case kColSortDate: return row.calendarDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000");
    case kColSortBookDate: return row.bookDate.isValid() ? row.bookDate.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    case kColCustId: return QString::number(row.custId);
    case kColIsReservation: return row.IsReservation() ? QStringLiteral("Y") : QStringLiteral("N");
    case kColConfirmed: return row.confirmed ? QStringLiteral("Y") : QStringLiteral("N");
    case kColCustType: return QString::number(row.customerType);
    default: return QString();
    }
}

QStringList ApptHistLogic::Headings() const
{
    auto t = [](long n) { return bas_common::GetLangText(n); };
    QStringList h{t(3526),
                  t(36004),
                  t(208),
                  t(3807),
                  t(3492),
                  t(352),
                  t(353),
                  t(123),
                  t(3034),
                  t(3473),
                  t(3066),
                  t(540),
                  t(4579),
                  t(269),
                  t(200),
                  t(202),
                  QStringLiteral("sort_caldate"),
                  QStringLiteral("sort_bookdate"),
                  QStringLiteral("cust_id"),
                  QStringLiteral("isReservation"),
                  t(520),
                  QStringLiteral("ReserveCustomerType")};
    // The sort column serves as an index into the list, so the headings must stand in the order of
    // the column numbers, hidden ones included. The mark is v for ascending and ^ for descending.
    h[sortColumn_] += sortAscending_ ? u'v' : u'^';
    return h;
}

bool ApptHistLogic::SortBy(int column)
{
    // Without a counted result there is nothing to sort, and a number out of range would later
    // index past the headings. The order stays as it was.
    if (total_ <= 0 || column < 0 || column >= kColumnCount) return false;
    // A new column starts ascending and choosing it again reverses it: three choices in a row give
    // ascending, descending, ascending. This must be worked out before sortColumn_ is overwritten.
    sortAscending_ = !(column == sortColumn_ && sortAscending_);
    sortColumn_ = column;
    return true;
}

// ---- columns ----

void ApptHistLogic::LoadDisplayColumns()
{
    // Emptied first, so that loading again replaces the earlier choice instead of adding to it.
    displayColumns_.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT column_name, disp_yn FROM bk_disp_cols WHERE formid=1 ORDER BY sort_order"), {}, kModule,
        QStringLiteral("LoadDisplayColumns"));
    for (; !rs.eof(); rs.MoveNext()) displayColumns_.emplace_back(rs[0].toString(), rs[1].toBool());
}

bool ApptHistLogic::GetColumnShown(const QString& key) const
{
    for (const auto& [name, shown] : displayColumns_)
        if (name == key) return shown; // keys compare exactly
    // A column missing from bk_disp_cols counts as hidden.
    return false;
}

int ApptHistLogic::ColumnWidth(int column) const
{
    for (const LayoutRow& row : kLayout) {
        if (row.column != column) continue;
        // Showing all columns passes over the stored choice; otherwise a column that is not chosen
        // gets width 0, which hides it.
        if (showAllCols_) return row.width;
        return row.width != 0 && GetColumnShown(QString::fromLatin1(row.key)) ? row.width : 0;
    }
    return 0; // the sort keys, the customer key and type are never shown
}

long ApptHistLogic::ToggleAllCols()
{
    // Switched before the caption is made, so the caption returned belongs to the new state.
    showAllCols_ = !showAllCols_;
    return AllColsCaption();
}

bool ApptHistLogic::ChooseColumns()
{
    if (!hooks().DispColBkMgt(1)) return false;
    LoadDisplayColumns();
    // Turned off because ColumnWidth would otherwise ignore the columns just chosen.
    showAllCols_ = false;
    return true;
}

// ---- buttons and actions ----

ApptHistLogic::Buttons ApptHistLogic::ButtonsFor(const HistRow* current) const
{
    Buttons b;
    if (!current) return b; // no row: nothing to act on
    b.del = true;
    b.showCust = true;
    b.details = true;
    // Goes by the same test as ViewProps, which gives nothing for a row that is not a reservation.
    b.view = current->IsReservation();
    return b;
}

std::optional<BookingFormProps> ApptHistLogic::ViewProps(const HistRow& row) const
{
    if (!row.IsReservation()) return std::nullopt;
    BookingFormProps p;
    p.customerType = row.customerType;
    p.updateAllow = false;
    p.actionMode = 1;
    p.bookingId = row.bookingId;
    return p;
}

void ApptHistLogic::ShowCustomer(const HistRow& row) const
{
    if (!row.IsReservation()) {
        ui().ShowMsg(bas_common::GetLangText(3661), vbInformation, QString(), 0);
        return;
    }
    hooks().ShowCustomerDetail(row.custId, row.customerType == 0);
}

void ApptHistLogic::ViewDetails(const HistRow& row) const { hooks().FuncViewCheckInfo(row.bookingId, false); }

bool ApptHistLogic::Delete(const HistRow& row)
{
    // The right is checked before the question is asked, so a user without it is not asked to
    // confirm.
    CommonRoutines::AuthorisedAction right(CommonRoutines::AuthorisedAction::Kind::Menu, QStringLiteral("MGTMBRRES"), true, true);
    if (!right) return false;
    if (ui().ShowMsg(bas_common::GetLangText(2040), vbYesNo | vbQuestion, bas_common::GetLangText(302), 0) != vbYes) return false;
    // The booking's table rows go with it; its checks stay. A party still sitting with an open
    // check keeps its booking: without it the table would look free under the party, and
    // settling the check could no longer clear the table. Told after the rollback.
    const QString proc = QStringLiteral("cmdDel_Click");
    // The transaction also returns false when a database step fails. This flag tells the refusal
    // because of an open check apart from that, so the message appears only for the refusal.
    bool openCheck = false;
    const bool done = bas_common::RunInTransaction(kModule, proc, [&] {
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck rc JOIN P_Check c ON c.id = rc.CheckId "
                                                "WHERE rc.booking_id=? AND c.CheckStatus='O'"),
                                 {row.bookingId}, kModule, proc)) {
            openCheck = true;
            return false;
        }
        // A party still seated without a check leaves its tables with the booking: read before
        // the rows go, or the tables would stay seated with nobody at them.
        const long mealPeriod = static_cast<long>(
            bas_common::GetSingleValue(QStringLiteral("SELECT service_item_id FROM P_Reservation WHERE booking_id=?"),
                                       {row.bookingId}, kModule, proc)
                .toInt());
        // Collected before the deletes, each table once, for the step after them.
        std::vector<long> tables;
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT DISTINCT table_id FROM P_TableReserved WHERE booking_id=?"), {row.bookingId}, kModule, proc);
        // If the tables cannot be read, the deletion stops here; going on would lose track of
        // which tables to bring up to date.
        if (!rs.IsOpen()) return false;
        for (; !rs.eof(); rs.MoveNext()) tables.push_back(static_cast<long>(rs[0].toInt()));
        // The table rows go before the booking they refer to. DeleteRecord returns 0 on success;
        // any other result undoes both deletes.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=?"), {row.bookingId}) != 0 ||
            modDBRtn::DeleteRecord(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=?"), {row.bookingId}) != 0)
            return false;
        // Runs when the booking's rows are gone, so that they no longer count at the table. A
        // failure at one table undoes the whole deletion.
        for (const long table : tables)
            if (!rules::FollowPartiesAt(table, mealPeriod, kModule, proc)) return false;
        return true;
    });
    if (openCheck) ui().ShowMsg(bas_common::GetLangText(26001), vbExclamation, QString(), 0);
    // True only when everything was deleted. The total still counts the booking until Run is
    // called again.
    return done;
}

} // namespace qv::reservations
