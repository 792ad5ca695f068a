/*
 * Writes bookings and waiting-list entries and converts their times, card numbers and table names.
 * The three writers of a ReservationRecord share one path: ask about duplicates, convert the time
 * and seal the card, then write all rows through WriteInTransaction. Questions and conversions
 * come first, so a refusal there leaves the database untouched. P_Reservation has its side rows in
 * P_TableReserved, and P_ResWaiting has them in P_WaitingList. Removing marks the booking row as
 * deleted and deletes the side rows, while cancelling changes the status in both places.
 */
#include "rules/Bookings.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/BookingSql.h"
#include "rules/TableStatus.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("Reservation");

// Years before 1900 count as no arrival. A bare time of day, which VB dates place in 1899, is
// therefore stored as Null.
Value ArrivalValue(const QDateTime& t)
{
    if (!t.isValid() || t.date().year() < 1900) return Value::null();
    return Value(ToDbDateTime(t));
}

// Keeps the positive ids in their order, so unused slots holding 0 never reach the table name
// query.
std::vector<long> SlotTables(const ReservationRecord& rec)
{
    std::vector<long> ids;
    for (long id : rec.tables)
        if (id > 0) ids.push_back(id);
    return ids;
}

// Ids 3 and 7 become "3,7", the form that getTableName splits again.
QString JoinIds(const std::vector<long>& ids)
{
    QStringList parts;
    for (long id : ids) parts << QString::number(id);
    return parts.join(u',');
}

// The names column of a booking: the tables' names, or Null.
Value ReservedTablesValue(const ReservationRecord& rec, bool withNames)
{
    // Testing for an empty list here keeps getTableName from showing its message for a booking
    // that simply has no tables.
    const auto ids = SlotTables(rec);
    if (!withNames || ids.empty()) return Value::null();
    return Value(getTableName(Value(JoinIds(ids))));
}

// The schedule time of the record in its stored form. False when the text is not a time.
bool ScheduleValue(const ReservationRecord& rec, Value& out)
{
    // A blank time is allowed and stored as Null. Only text that cannot be parsed gives false, and
    // the writers then fail before they open a transaction.
    if (rec.scheduleTime.trimmed().isEmpty()) {
        out = Value::null();
        return true;
    }
    const auto t = ParseScheduleTime(rec.scheduleTime);
    if (!t) return false;
    out = Value(StoredTimeOfDay(*t));
    return true;
}

// An invalid date is stored as Null rather than as an empty text.
Value DateValue(const QDate& d) { return d.isValid() ? Value(StoredDate(d)) : Value::null(); }

// An id of 0 means nobody was named, so the logged-in employee is recorded instead.
long CurrentEmployeeIf0(long id) { return id != 0 ? id : g().gLoginEmployeeId; }

// The columns the member and non-member bookings share.
// The record's card number in its stored (sealed) form. False when a number was given but
// cannot be sealed (no site key): the booking must not be written without it.
bool SealedCard(const ReservationRecord& rec, const QString& proc, Value& out)
{
    // An empty number comes back empty and passes, so bookings without a card do not depend on the
    // site key. Only a number that went in and came back empty is a failure, and out is then left
    // unset.
    const QString sealed = SealCardNumber(rec.ccNumber);
    if (!rec.ccNumber.isEmpty() && sealed.isEmpty()) {
        bas_common::ErrLog(0, QStringLiteral("The card number could not be sealed: the site key is not available."), kModule,
                           proc, QString());
        return false;
    }
    out = Value(sealed);
    return true;
}

// Must agree with AddBookingColumns, which writes CCNumber for the types that are not walk-ins. If
// a further type wrote a card without being listed here, its number would never be sealed into the
// card value.
bool WritesCard(const ReservationRecord& rec) { return rec.customerType == kCustMember || rec.customerType == kCustNonMember; }

// Two type codes mean a walk-in, so test with this function rather than against one constant.
bool IsWalkIn(const ReservationRecord& rec) { return rec.customerType == kCustWalkIn || rec.customerType == kCustWalkInAlt; }

// The columns a booking's insert and a not-yet-arrived booking's update write, for every
// customer type: a walk-in is the anonymous guest and carries no contact or card data.
void AddBookingColumns(Columns& c, const ReservationRecord& rec, const Value& date, const Value& time, const Value& tables,
                       const Value& card)
{
    const bool walkIn = IsWalkIn(rec);
    c.add("calendar_date", date);
    c.add("schedule_time", time);
    c.add("duration", Value(rec.duration));
    c.add("ReservedCovers", Value(rec.covers));
    c.add("reservedtables", tables);
    // Both walk-in codes are stored as kCustWalkIn, so readers of the booking row find a single
    // code.
    c.add("reserveCustomerType", Value(walkIn ? static_cast<long>(kCustWalkIn) : rec.customerType));
    c.add("service_item_id", Value(rec.mealPeriod));
    c.add("preference", Value(rec.preference));
    c.add("Smoke", Value(rec.smoke));
    c.add("TakenBy", Value(rec.takenBy));
    // A known customer who came without booking is marked as a walk-in too, although the customer
    // type stays member or non-member.
    c.add("isWalkin", Value(walkIn || !rec.isBooking));
    // Columns added below this return do not exist for walk-ins. An insert then leaves them to the
    // column defaults, and an update leaves their stored values as they are.
    if (walkIn) return;
    c.add("DepositAmt", Value(rec.deposit));
    c.add("isCCGuarantee", Value(rec.ccGuarantee));
    c.add("CCName", Value(rec.ccName));
    c.add("CCNumber", card);
    // An id of 0 means nothing was chosen, and NullIf0 stores that as Null instead of pointing at
    // a row 0.
    c.add("CCTypeID", NullIf0(rec.ccTypeId));
    c.add("CCExpiry", Value(rec.ccExpiry));
    c.add("Contact_Phone1", Value(rec.phone1));
    c.add("Contact_Phone2", Value(rec.phone2));
    c.add("eMail", Value(rec.email));
    c.add("Special_Instruction", Value(rec.specialInstruction));
    c.add("SpecialDateId", NullIf0(rec.specialDateId));
    c.add("AdultNo", NullIf0(rec.adults));
    c.add("ChildrenNo", NullIf0(rec.children));
    c.add("InfantNo", NullIf0(rec.infants));
    c.add("RoomNo", Value(rec.roomNo));
    c.add("User_Field1", Value(rec.userField1));
    c.add("User_Field2", Value(rec.userField2));
}

void AddNonMemberColumns(Columns& c, const ReservationRecord& rec)
{
    // Used where a guest row is inserted, by NewReservation and GuestOfUpdate. The updates of
    // existing guests list their columns themselves, so a new guest field has to be added in
    // UpdateReservation and UpdateResWaiting as well.
    c.add("cust_name", Value(rec.nmName));
    c.add("cust_lastname", Value(rec.nmLastName));
    c.add("title", Value(rec.nmTitle));
    c.add("contact_phone1", Value(rec.nmPhone1));
    c.add("contact_phone2", Value(rec.nmPhone2));
    c.add("email", Value(rec.nmEmail));
    c.add("referral_source_id", NullIf0(rec.nmReferralSourceId));
    c.add("referraldesc", Value(rec.nmReferralDesc));
    c.add("notes", Value(rec.nmNotes));
}

bool InsertTableRow(long bookingId, long tableId, int covers, const QString* status, bool arrived, const char* proc)
{
    // GetPk answers 0 when it has no key to give, and a row must not be written under that id.
    const long id = modDBRtn::GetPk(QStringLiteral("P_TableReserved"));
    if (id == 0) return false;
    Columns c;
    c.add("id", Value(id));
    c.add("booking_id", Value(bookingId));
    c.add("table_id", Value(tableId));
    c.add("covers", Value(covers));
    // A null status leaves the column out, so the database default applies; RewriteTableRows
    // relies on this for newly added tables.
    if (status) c.add("ReserveStatus", Value(*status));
    // The arrival time is an SQL expression, so the database's clock sets it and no parameter is
    // bound.
    if (arrived) c.addExpr("ArrivalTime", modSQLConv::SQLNow());
    return Save(c.insertSql(QStringLiteral("P_TableReserved")), c.values, kModule, proc);
}

} // namespace

// ---- booking times at the edges ----

std::optional<QTime> ParseScheduleTime(const QString& text)
{
    // Only the time part is kept; a date typed along with it is dropped.
    const auto d = vb::ParseDate(text.trimmed());
    if (!d) return std::nullopt;
    return d->time();
}

// Dates are stored with the time 00:00, and StoredTimeOfDay below stores times on the fixed day
// zero. BookingMoment joins the two halves again.
QString StoredDate(const QDate& date) { return vb::ToDbText(QDateTime(date, QTime(0, 0))); }

QString StoredTimeOfDay(const QTime& time)
{
    // Rebuilding the time from hour, minute and second drops milliseconds, so equal times give
    // equal texts.
    return vb::ToDbText(QDateTime(vb::DayZero(), QTime(time.hour(), time.minute(), time.second())));
}

QString ScheduleTimeText(const Value& stored)
{
    // A stored value that is empty or unreadable gives an empty text, so the screen shows no time
    // rather than a wrong one.
    const auto d = vb::ParseDate(stored.toString().trimmed());
    if (!d) return QString();
    return vb::Format(*d, QStringLiteral("AM/PM hh:mm"));
}

QDateTime BookingMoment(const Value& calendarDate, const Value& scheduleTime)
{
    // The date decides: without one the result is an invalid QDateTime, which callers must test. A
    // missing or unreadable time counts as midnight, so a booking with a date alone still has a
    // moment.
    const auto d = vb::ParseDate(calendarDate.toString().trimmed());
    if (!d) return QDateTime();
    const auto t = vb::ParseDate(scheduleTime.toString().trimmed());
    return QDateTime(d->date(), t ? t->time() : QTime(0, 0));
}

// ---- card numbers ----

QString SealCardNumber(const QString& number)
{
    // A number that is already sealed is returned unchanged, so a record that was read and saved
    // again is not sealed twice.
    if (number.isEmpty() || secrets::IsSealed(number)) return number;
    return secrets::Seal(number);
}

QString MaskCardNumber(const QString& number)
{
    // Spaces and dashes are dropped before masking. A number of 16 digits becomes 12 stars and its
    // last 4 digits, while one of 4 digits or fewer becomes stars only, since the last four would
    // show all of it.
    QString digits;
    for (QChar ch : number)
        if (ch.isDigit()) digits += ch;
    if (digits.isEmpty()) return QString();
    const int shown = digits.size() > 4 ? 4 : 0;
    return QString(digits.size() - shown, u'*') + digits.right(shown);
}

QString ReadCardNumber(const Value& stored)
{
    const QString s = stored.toString();
    if (s.isEmpty()) return QString();
    // A sealed number that cannot be opened reads as empty, so the sealed text itself never
    // reaches the screen. A stored number that is not sealed is returned as it is.
    if (secrets::IsSealed(s)) return secrets::Open(s).value_or(QString());
    return s;
}

QString ShownCardNumber(const Value& stored) { return MaskCardNumber(ReadCardNumber(stored)); }

// ---- look-ups ----

QString getTableName(const Value& tableIds)
{
    // Parts that are not numbers are skipped: "3, x,5" looks up tables 3 and 5.
    std::vector<long> ids;
    for (const QString& part : tableIds.toString().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (ok) ids.push_back(id);
    }
    // Shows a message, so call it with at least one id when the user should not be disturbed.
    if (ids.empty()) {
        ui().ShowMsg(bas_common::GetLangText(3877), vbExclamation, QString(), 0);
        return QString();
    }
    // Builds one question mark per id, so three ids give "?,?,?", and the ids are bound as
    // parameters in the same order.
    QStringList marks;
    Params p;
    for (long id : ids) {
        marks << QStringLiteral("?");
        p.emplace_back(id);
    }
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT TableName FROM P_Tables WHERE id IN (") + marks.join(u',') + u')', p,
                                  kModule, QStringLiteral("getTableName"));
    // The query sets no order, so the names come in the order the database returns them, which
    // need not be that of the ids.
    QStringList names;
    for (; !rs.eof(); rs.MoveNext()) names << rs[0].toString();
    return names.join(QStringLiteral(", "));
}

QString GetVenueName(long venueId)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT VenueName FROM P_Venue WHERE id=?"), {venueId}, kModule,
                                      QStringLiteral("GetVenueName"))
        .toString();
}

// ---- duplicates ----

QString DuplicateReservation(ReservationRecord& rec, bool inResWaiting)
{
    const QString table = inResWaiting ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    // A meal period without a name still makes a duplicate: its number stands in.
    QString sql = QStringLiteral("SELECT COALESCE(q.MealPeriodDesc, CAST(a.service_item_id AS TEXT)) FROM ") + table +
                  QStringLiteral(" a LEFT JOIN qryMealPeriod q ON q.service_item_id = a.service_item_id WHERE ") +
                  modSQLConv::SQLDateKey(QStringLiteral("a.calendar_date")) + QStringLiteral("=? AND a.service_item_id=?");
    // The day is compared as yyyyMMdd text, which must be the form that SQLDateKey gives the
    // column.
    Params p{rec.calendarDate.toString(QStringLiteral("yyyyMMdd")), rec.mealPeriod};
    // Members are found by cust_id and all other guests by nonmember_id. With a customer id of 0
    // no guest condition is added, so any booking of that day and meal period would match;
    // ConfirmDuplicateResv returns before that can happen.
    if (rec.customerId != 0) {
        sql += rec.customerType != kCustMember ? QStringLiteral(" AND a.nonmember_id=?") : QStringLiteral(" AND a.cust_id=?");
        p.emplace_back(rec.customerId);
    }
    // A saved booking must not count as a duplicate of itself; a new one has id 0 and needs no
    // exception.
    if (rec.bookingId != 0) {
        sql += QStringLiteral(" AND a.booking_id<>?");
        p.emplace_back(rec.bookingId);
    }
    sql += QStringLiteral(" LIMIT 1");
    return bas_common::GetSingleValue(sql, p, kModule, QStringLiteral("DuplicateReservation")).toString();
}

bool ConfirmDuplicateResv(ReservationRecord& rec)
{
    // Walk-ins and guests without an id cannot be matched to earlier bookings, so they pass
    // without a question.
    if (rec.customerType == kCustWalkIn || rec.customerType == kCustWalkInAlt || rec.customerId == 0) return true;
    const int style = vbYesNo | vbQuestion;
    // The waiting list is checked before the bookings. No ends the matter at once, while Yes goes
    // on to the second check, so a guest found in both places brings up two questions.
    if (!DuplicateReservation(rec, true).isEmpty()) {
        const QString text = bas_common::ExpandLineMarks(bas_common::GetLangText(4625));
        if (ui().ShowMsg(text, style, QString(), 0) == vbNo) return false;
    }
    // The anonymous guest is shared by all walk-ins, so a match on that id in P_Reservation says
    // nothing about a double booking.
    if (rec.customerId != kAnonymousGuestId && !DuplicateReservation(rec, false).isEmpty()) {
        const QString text = bas_common::ExpandLineMarks(bas_common::GetLangText(4626));
        return ui().ShowMsg(text, style, QString(), 0) == vbYes;
    }
    return true;
}

Value UpdateMbrLastResvDate(long custId)
{
    // Reads the member's latest booking from the table instead of taking the one being saved,
    // because an earlier date may have been booked last.
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT calendar_date, schedule_time FROM P_Reservation WHERE cust_id=? "
                                                 "ORDER BY calendar_date DESC, schedule_time DESC LIMIT 1"),
                                  {custId}, kModule, QStringLiteral("UpdateMbrLastResvDate"));
    // With no booking, or none with a readable date, the customer row is left unchanged and Null
    // is returned.
    if (rs.eof()) return Value::null();
    QDateTime moment = BookingMoment(rs["calendar_date"], rs["schedule_time"]);
    if (!moment.isValid()) return Value::null();
    // Seconds are cut off, so 18:30:45 is stored as 18:30:00.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute()));
    const Value v(ToDbDateTime(moment));
    QString sql = QStringLiteral("UPDATE P_Customer SET last_reservation_date=?,&s1 WHERE cust_id=?");
    modDBRtn::SaveRecord(sql, {v, custId}, kModule, QStringLiteral("udMbrLastResvDate1"));
    return v;
}

// ---- writers ----

namespace {

// The booking writers answer with a code. A write lock that cannot be had, or a commit that
// fails, is reported and answered as a failure like any refused statement: thrown, it would
// end the program from the screen that asked.
int WriteInTransaction(const QString& proc, const std::function<bool()>& work)
{
    // Turns the yes or no of the transaction into a result code. kBookingDeclined never comes from
    // here, because the duplicate question is asked before the transaction starts.
    return bas_common::RunInTransaction(kModule, proc, work) ? kBookingDone : kBookingFailed;
}

// The guest a non-member booking's update writes to. A booking whose guest was deleted names
// nobody: the name typed for it then needs a guest row of its own, or the save would succeed
// with the name kept nowhere. False when that row cannot be written.
bool GuestOfUpdate(const ReservationRecord& rec, long& guest, const QString& proc)
{
    // For a member this is the member's id, so callers may use guest as a P_NonMbrCustomer id only
    // for non-members. The record's own customerId is not changed, which lets callers detect a new
    // guest row by comparing the two.
    guest = rec.customerId;
    if (rec.customerType != kCustNonMember || guest != 0) return true;
    // With no name typed there is nobody to create, so guest stays 0.
    if (rec.nmName.trimmed().isEmpty() && rec.nmLastName.trimmed().isEmpty()) return true;
    guest = modDBRtn::GetPk(QStringLiteral("P_NonMbrCustomer"));
    if (guest == 0) return false;
    Columns nm;
    nm.add("id", Value(guest));
    AddNonMemberColumns(nm, rec);
    return Save(nm.insertSql(QStringLiteral("P_NonMbrCustomer")), nm.values, kModule, proc);
}

} // namespace

int NewReservation(ReservationRecord& rec, long& bookingId, bool toResWaiting, bool noTableNames, bool confirmDuplicates)
{
    const QString proc = QStringLiteral("NewReservation");
    // Asked before the transaction, so no write lock is held while the user thinks about the
    // answer.
    if (confirmDuplicates && !ConfirmDuplicateResv(rec)) return kBookingDeclined;
    auto* conn = g().gConn.get();
    if (!conn || !conn->IsOpen()) return kBookingFailed;

    const QString table = toResWaiting ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    Value time;
    if (!ScheduleValue(rec, time)) return kBookingFailed;
    const Value date = DateValue(rec.calendarDate);
    // Waiting-list entries have no tables yet, so their names column is Null, as it is when the
    // caller asks for no names.
    const Value tables = ReservedTablesValue(rec, !toResWaiting && !noTableNames);
    // A status given by the caller wins. Otherwise an arrived party starts as ARRIVED and any
    // other as SET, and the same text goes into the booking row and each table row.
    const QString status = !rec.handleStatus.isEmpty() ? rec.handleStatus
                           : rec.arrived               ? QStringLiteral("ARRIVED")
                                                       : QStringLiteral("SET");
    Value card;
    if (WritesCard(rec) && !SealedCard(rec, proc, card)) return kBookingFailed;

    return WriteInTransaction(proc, [&] {
        // The key column has to be named because both booking tables use booking_id. The number is
        // handed back to the caller through the reference and also links the table rows below.
        bookingId = modDBRtn::GetPk(table, QStringLiteral("booking_id"));
        if (bookingId == 0) return false;
        // The employee is written back into rec, so the caller's record matches the saved row.
        rec.takenBy = CurrentEmployeeIf0(rec.takenBy);

        Columns c;
        c.add("booking_id", Value(bookingId));
        switch (rec.customerType) {
        case kCustMember:
        case kCustNonMember:
        case kCustWalkIn:
        case kCustWalkInAlt: {
            // Walk-ins point at the shared anonymous guest. A non-member with an id keeps it, and
            // one without gets a new guest row below, before the booking row that refers to it.
            // For members this value is not used.
            long nonMemberId = IsWalkIn(rec) ? kAnonymousGuestId : rec.customerId;
            if (rec.customerType == kCustNonMember && rec.customerId == 0) {
                // The booking must not point at a guest row that was never written.
                nonMemberId = modDBRtn::GetPk(QStringLiteral("P_NonMbrCustomer"));
                if (nonMemberId == 0) return false;
                Columns nm;
                nm.add("id", Value(nonMemberId));
                AddNonMemberColumns(nm, rec);
                if (!Save(nm.insertSql(QStringLiteral("P_NonMbrCustomer")), nm.values, kModule, proc)) return false;
            }
            AddBookingColumns(c, rec, date, time, tables, card);
            c.add("arrival_time", ArrivalValue(rec.arrivalTime));
            c.add("handle_status", Value(status));
            // A booking names its guest in one of two columns: cust_id for members, nonmember_id
            // for the others. The insert leaves the unused one out.
            if (rec.customerType == kCustMember) {
                c.add("cust_id", Value(rec.customerId));
                c.add("CustSpecialDateId", NullIf0(rec.custSpecialDateId));
                c.add("isBirthday", Value(rec.birthday));
            } else {
                c.add("nonmember_id", Value(nonMemberId));
                if (rec.customerType == kCustNonMember) c.add("isBirthday", Value(rec.birthday));
            }
            if (!Save(c.insertSql(table), c.values, kModule, proc)) return false;
            // Must follow the insert, because UpdateMbrLastResvDate reads the bookings back and
            // has to see the new one.
            if (rec.customerType == kCustMember) UpdateMbrLastResvDate(rec.customerId);
            break;
        }
        default: break;
        }

        // Only real bookings hold tables; a waiting-list entry ends with its own row.
        if (!toResWaiting) {
            const bool arrived = rec.arrived;
            for (long tableId : rec.tables) {
                if (tableId == 0) continue;
                // A single failed table row fails the whole booking, so it is never saved with
                // part of its tables.
                if (!InsertTableRow(bookingId, tableId, rec.covers, &status, arrived, "NewReservation-InsertReserved"))
                    return false;
                // Only a party already seated affects how full a shared table is. When the record
                // names no venue, it is looked up from the first such table and kept in rec for
                // the tables after it and for the caller.
                if (arrived && g().gAllowTableSharing) {
                    if (rec.venueId == 0)
                        rec.venueId = bas_common::GetSingleValue(QStringLiteral("SELECT VenueId FROM P_Tables WHERE id=?"),
                                                                 {tableId}, kModule, proc)
                                          .toInt();
                    SetTableFull(GetFloorPlan(rec.venueId, rec.mealPeriod), tableId, false, false);
                }
            }
        }
        return true;
    });
}

bool RewriteTableRows(long bookingId, const std::vector<long>& tables, int covers, const QString& module, const QString& proc)
{
    // Tables that stay keep their rows (status, arrival, keeps); only the tables that left go
    // and only the new ones are added, with the column defaults.
    std::map<long, int> wanted;
    // Counts how often each table is wanted, so a table listed twice can keep or get two rows.
    for (long id : tables)
        if (id != 0) ++wanted[id];
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, table_id FROM P_TableReserved WHERE booking_id=? ORDER BY id"), {bookingId}, module, proc);
    // A failed read must not pass for a booking without rows, or every table would be inserted a
    // second time.
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        const long rowId = rs["id"].toInt();
        const long tableId = rs["table_id"].toInt();
        auto it = wanted.find(tableId);
        // Each row found uses up one wanted entry, and a row with none left is deleted. With rows
        // for tables 4 and 5 and a wish for 5 and 7, row 4 goes, row 5 stays and 7 is left for the
        // loop below.
        if (it != wanted.end() && it->second > 0) {
            --it->second;
            // Late ('PAST') is read from the booking's old moment, which the edit may have moved:
            // a row left late is no clash for the table chooser, so another party could take the
            // table at the new time. The no-show sweep marks it late again if it still is.
            QString sql = QStringLiteral("UPDATE P_TableReserved SET covers=?, ReserveStatus=CASE WHEN ReserveStatus='PAST' "
                                         "THEN 'SET' ELSE ReserveStatus END,&s1 WHERE id=?");
            if (!modDBRtn::SaveRecord(sql, {covers, rowId}, module, proc).ok()) return false;
        } else if (modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"), QStringLiteral("id=?"), {rowId}) != 0) {
            return false;
        }
    }
    // Inserts what is still wanted after the first loop. For tables 5 and 5 with one existing row,
    // one entry is left: the first pass inserts it, and the second finds the count at 0 and skips.
    for (long id : tables) {
        if (id == 0) continue;
        auto it = wanted.find(id);
        if (it == wanted.end() || it->second == 0) continue;
        --it->second;
        // Changes already made are not undone here, so call this inside a transaction, as
        // UpdateReservation does.
        if (!InsertTableRow(bookingId, id, covers, nullptr, false, "UpdateReservation")) return false;
    }
    return true;
}

int UpdateReservation(ReservationRecord& rec, long /*ignored*/, bool rewriteTables, bool confirmDuplicates)
{
    const QString proc = QStringLiteral("UpdateReservation");
    if (confirmDuplicates && !ConfirmDuplicateResv(rec)) return kBookingDeclined;
    auto* conn = g().gConn.get();
    if (!conn || !conn->IsOpen()) return kBookingFailed;
    Value time;
    if (!ScheduleValue(rec, time)) return kBookingFailed;
    const Value date = DateValue(rec.calendarDate);
    const Value tables = ReservedTablesValue(rec, true);
    const QString where = QStringLiteral("booking_id=?");
    Value card;
    // An arrived booking's update writes no card column, so a missing site key must not block it.
    if (!rec.arrived && WritesCard(rec) && !SealedCard(rec, proc, card)) return kBookingFailed;

    return WriteInTransaction(proc, [&] {
        long guest = 0;
        if (!GuestOfUpdate(rec, guest, proc)) return false;
        Columns c;
        // After arrival only the seating details, the phones and the non-member's data are
        // corrected; date, time, meal period and customer type stay as they were booked.
        if (rec.arrived) {
            // The two differ only when GuestOfUpdate has just written a new guest row, and the
            // booking must then be pointed at it.
            if (guest != rec.customerId) c.add("nonmember_id", Value(guest));
            if (rec.customerType == kCustNonMember) {
                // A guest-row correction that fails leaves the booking's own correction standing.
                Columns nm;
                nm.add("cust_name", Value(rec.nmName));
                nm.add("cust_lastname", Value(rec.nmLastName));
                nm.add("contact_phone1", Value(rec.nmPhone1));
                nm.add("contact_phone2", Value(rec.nmPhone2));
                nm.add("email", Value(rec.nmEmail));
                nm.add("notes", Value(rec.nmNotes));
                nm.add("title", Value(rec.nmTitle));
                Params p = nm.values;
                p.emplace_back(guest);
                Save(nm.updateSql(QStringLiteral("P_NonMbrCustomer"), QStringLiteral("id=?")), p, kModule, proc);
            }
            c.add("duration", Value(rec.duration));
            c.add("Smoke", Value(rec.smoke));
            c.add("contact_phone1", Value(rec.nmPhone1));
            c.add("contact_phone2", Value(rec.nmPhone2));
            c.add("preference", Value(rec.preference));
            c.add("ReservedTables", tables);
            c.add("ReservedCovers", Value(rec.covers));
        } else {
            rec.takenBy = CurrentEmployeeIf0(rec.takenBy);
            switch (rec.customerType) {
            case kCustMember:
            case kCustNonMember:
            case kCustWalkIn:
            case kCustWalkInAlt:
                AddBookingColumns(c, rec, date, time, tables, card);
                c.add("ConfirmBy", NullIf0(rec.confirmedBy));
                c.add("CancelBy", NullIf0(rec.cancelledBy));
                if (rec.customerType == kCustMember) {
                    c.add("cust_id", Value(rec.customerId));
                    // The customer type may have changed since the last save, so the other guest
                    // column is cleared; otherwise the booking would name two guests.
                    c.add("nonmember_id", Value::null());
                    c.add("CustSpecialDateId", NullIf0(rec.custSpecialDateId));
                    c.add("isBirthday", Value(rec.birthday));
                } else {
                    c.add("cust_id", Value::null());
                    // A walk-in is the anonymous guest, whoever the booking named before.
                    c.add("nonmember_id", IsWalkIn(rec) ? Value(kAnonymousGuestId) : NullIf0(guest));
                }
                break;
            default: break;
            }
        }
        // The list is empty only for a booking that has not arrived and whose customer type
        // matches no case above. An UPDATE without columns would not be valid SQL, so it is left
        // out.
        if (!c.names.isEmpty()) {
            // An empty status leaves the stored one untouched.
            if (!rec.handleStatus.isEmpty()) c.add("handle_status", Value(rec.handleStatus));
            Params p = c.values;
            // The id goes last because the WHERE clause's question mark follows those of the
            // columns.
            p.emplace_back(rec.bookingId);
            if (!Save(c.updateSql(QStringLiteral("P_Reservation"), where), p, kModule, proc)) return false;
            // Unlike the correction of an arrived guest above, a failure here fails the whole
            // update.
            if (!rec.arrived && rec.customerType == kCustNonMember) {
                Columns nm;
                nm.add("cust_name", Value(rec.nmName));
                nm.add("cust_lastname", Value(rec.nmLastName));
                nm.add("contact_phone1", Value(rec.nmPhone1));
                nm.add("contact_phone2", Value(rec.nmPhone2));
                nm.add("ReferralDesc", Value(rec.nmReferralDesc));
                nm.add("email", Value(rec.nmEmail));
                nm.add("notes", Value(rec.nmNotes));
                nm.add("title", Value(rec.nmTitle));
                nm.add("referral_source_id", NullIf0(rec.nmReferralSourceId));
                Params np = nm.values;
                np.emplace_back(guest);
                if (!Save(nm.updateSql(QStringLiteral("P_NonMbrCustomer"), QStringLiteral("id=?")), np, kModule, proc))
                    return false;
            }
        }

        // Runs after the booking row is updated but in the same transaction, so booking and table
        // rows change together or not at all.
        if (rewriteTables &&
            !RewriteTableRows(rec.bookingId, std::vector<long>(rec.tables.begin(), rec.tables.end()), rec.covers, kModule, proc))
            return false;
        return true;
    });
}

int UpdateResWaiting(ReservationRecord& rec, bool confirmDuplicates)
{
    const QString proc = QStringLiteral("UpdateResWaiting");
    if (confirmDuplicates && !ConfirmDuplicateResv(rec)) return kBookingDeclined;
    auto* conn = g().gConn.get();
    if (!conn || !conn->IsOpen()) return kBookingFailed;
    Value time;
    if (!ScheduleValue(rec, time)) return kBookingFailed;
    const Value date = DateValue(rec.calendarDate);
    Value card;
    // Sealed for every customer type, because this update always writes CCNumber, walk-ins
    // included.
    if (!SealedCard(rec, proc, card)) return kBookingFailed;

    return WriteInTransaction(proc, [&] {
        long guest = 0;
        if (!GuestOfUpdate(rec, guest, proc)) return false;
        Columns c;
        c.add("calendar_date", date);
        c.add("schedule_time", time);
        c.add("service_item_id", Value(rec.mealPeriod));
        c.add("duration", Value(rec.duration));
        c.add("ReservedCovers", Value(rec.covers));
        c.add("preference", Value(rec.preference));
        c.add("reserveCustomerType", Value(rec.customerType));
        c.add("DepositAmt", Value(rec.deposit));
        c.add("isCCGuarantee", Value(rec.ccGuarantee));
        c.add("CCName", Value(rec.ccName));
        c.add("CCNumber", card);
        c.add("CCTypeID", NullIf0(rec.ccTypeId));
        c.add("CCExpiry", Value(rec.ccExpiry));
        c.add("Contact_Phone1", Value(rec.phone1));
        c.add("Contact_Phone2", Value(rec.phone2));
        // Members by cust_id; every other guest (walk-ins are the anonymous guest) by nonmember_id.
        if (rec.customerType == kCustMember) {
            c.add("cust_id", NullIf0(rec.customerId));
            c.add("nonmember_id", Value::null());
        } else {
            // A member's id must not land in nonmember_id, so guest is used only for non-members
            // and every other type gets the anonymous guest.
            const long nonMember = rec.customerType == kCustNonMember ? guest : kAnonymousGuestId;
            c.add("cust_id", Value::null());
            c.add("nonmember_id", NullIf0(nonMember));
        }
        c.add("eMail", Value(rec.email));
        c.add("Special_Instruction", Value(rec.specialInstruction));
        c.add("SpecialDateId", NullIf0(rec.specialDateId));
        c.add("AdultNo", NullIf0(rec.adults));
        c.add("ChildrenNo", NullIf0(rec.children));
        c.add("InfantNo", NullIf0(rec.infants));
        c.add("RoomNo", Value(rec.roomNo));
        c.add("User_Field1", Value(rec.userField1));
        c.add("User_Field2", Value(rec.userField2));
        c.add("CustSpecialDateId", NullIf0(rec.custSpecialDateId));
        c.add("isBirthday", Value(rec.birthday));
        // The employee is filled in for the row alone; rec.takenBy itself keeps its 0, unlike in
        // UpdateReservation.
        c.add("TakenBy", Value(CurrentEmployeeIf0(rec.takenBy)));
        c.add("CancelBy", NullIf0(rec.cancelledBy));
        c.add("Smoke", Value(rec.smoke));
        Params p = c.values;
        p.emplace_back(rec.bookingId);
        if (!Save(c.updateSql(QStringLiteral("P_ResWaiting"), QStringLiteral("booking_id=?")), p, kModule, proc)) return false;

        // The guest row is shared master data and is updated as well as the copies of name and
        // phones kept in P_WaitingList below.
        if (rec.customerType == kCustNonMember) {
            Columns nm;
            nm.add("cust_name", Value(rec.nmName));
            nm.add("cust_lastname", Value(rec.nmLastName));
            nm.add("notes", Value(rec.nmNotes));
            nm.add("title", Value(rec.nmTitle));
            nm.add("contact_phone1", Value(rec.nmPhone1));
            nm.add("contact_phone2", Value(rec.nmPhone2));
            nm.add("email", Value(rec.nmEmail));
            nm.add("referral_source_id", NullIf0(rec.nmReferralSourceId));
            nm.add("referraldesc", Value(rec.nmReferralDesc));
            Params np = nm.values;
            np.emplace_back(guest);
            if (!Save(nm.updateSql(QStringLiteral("P_NonMbrCustomer"), QStringLiteral("id=?")), np, kModule, proc)) return false;
        }

        // P_WaitingList repeats some of the entry's data under its own column names, so a change
        // to the entry has to be written here too.
        Columns w;
        w.add("AccountDate", date);
        w.add("duration", Value(rec.duration));
        // Set only when GuestOfUpdate created a guest; otherwise the row keeps the guest it
        // already names.
        if (guest != rec.customerId) w.add("nonmember_id", Value(guest));
        if (rec.customerType == kCustNonMember) {
            w.add("cust_name", Value(rec.nmName));
            w.add("cust_lastname", Value(rec.nmLastName));
            w.add("title", Value(rec.nmTitle));
            w.add("contact_phone1", Value(rec.nmPhone1));
            w.add("contact_phone2", Value(rec.nmPhone2));
            w.add("email", Value(rec.nmEmail));
            w.add("notes", Value(rec.nmNotes));
        }
        // In this table ArrivalTime takes the booked time, not the moment the party came.
        w.add("ArrivalTime", time);
        w.add("service_item_id", Value(rec.mealPeriod));
        w.add("issmoke", Value(rec.smoke));
        Params wp = w.values;
        wp.emplace_back(rec.bookingId);
        if (!Save(w.updateSql(QStringLiteral("P_WaitingList"), QStringLiteral("Booking_Id=?")), wp, kModule, proc)) return false;
        return true;
    });
}

namespace {

// Shared by both kinds of entry: the caller gives the booking table, its side table and the side
// table's key column. Table and column names go into the SQL as text, so they must stay constants
// from code.
int RemoveEntry(long bookingId, const QString& table, const QString& rowsTable, const QString& rowsKey, const QString& proc)
{
    auto* conn = g().gConn.get();
    if (!conn || !conn->IsOpen()) return kBookingFailed;
    return WriteInTransaction(proc, [&] {
        QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET handle_status='DELETED', ChangeUploaded=") +
                      modSQLConv::SQLFalse() + QStringLiteral(",&s1 WHERE booking_id=?");
        if (!modDBRtn::SaveRecord(sql, {bookingId}, kModule, proc).ok()) return false;
        // The booking row stays, marked DELETED, but its side rows really go, which frees the
        // tables or the waiting-list place. DeleteRecord returns 0 on success, the reverse of the
        // bool results used around it.
        if (modDBRtn::DeleteRecord(rowsTable, rowsKey + QStringLiteral("=?"), {bookingId}) != 0) return false;
        return true;
    });
}

} // namespace

int RemoveResWaiting(long bookingId)
{
    return RemoveEntry(bookingId, QStringLiteral("P_ResWaiting"), QStringLiteral("P_WaitingList"), QStringLiteral("Booking_Id"),
                       QStringLiteral("RemoveResWaiting"));
}

int RemoveReservation(long bookingId)
{
    return RemoveEntry(bookingId, QStringLiteral("P_Reservation"), QStringLiteral("P_TableReserved"),
                       QStringLiteral("booking_id"), QStringLiteral("RemoveReservation"));
}

bool CancelReservation(long bookingId, bool undo, bool isResWaiting)
{
    const QString proc = QStringLiteral("CancelReservation");
    auto* conn = g().gConn.get();
    if (!conn || !conn->IsOpen()) return false;
    const QString table = isResWaiting ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    // Undo always returns to SET; the status held before the cancellation is not remembered.
    const QString status = undo ? QStringLiteral("SET") : QStringLiteral("CANCEL");
    return bas_common::RunInTransaction(kModule, proc, [&] {
        QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET handle_status=?, isNewInetResv=") +
                      modSQLConv::SQLFalse() + QStringLiteral(", ChangeUploaded=") + modSQLConv::SQLFalse() +
                      QStringLiteral(", CancelBy=?, cancel_date=") + (undo ? QStringLiteral("NULL") : modSQLConv::SQLNow()) +
                      QStringLiteral(", LastUploadDateTime=NULL,&s1 WHERE booking_id=?");
        // Undo clears the employee and the cancel date together, so a restored booking keeps no
        // trace of who cancelled it. The three parameters follow the order of the question marks:
        // status, employee, booking.
        const Value by = undo ? Value::null() : Value(g().gLoginEmployeeId);
        if (!modDBRtn::SaveRecord(sql, {status, by, bookingId}, kModule, proc).ok()) return false;
        // The side rows take the same status in the same transaction, so table rows or the
        // waiting-list row cannot disagree with the booking. They are kept rather than deleted,
        // which is what makes an undo possible.
        QString rows = isResWaiting ? QStringLiteral("UPDATE P_WaitingList SET RecStatus=?,&s1 WHERE Booking_Id=?")
                                    : QStringLiteral("UPDATE P_TableReserved SET ReserveStatus=?,&s1 WHERE booking_id=?");
        return modDBRtn::SaveRecord(rows, {status, bookingId}, kModule, proc).ok();
    });
}

} // namespace qv::rules
