/*
 * Turns database rows into the plain records the booking form works from. ReadBooking picks one of
 * three views, copies its columns by name through small helpers that accept a missing column, then
 * adds the updater's name and the table ids with further queries. DescribeStatus takes the
 * finished record and derives the captions, icons and times from it, so it must run after the
 * read. The combo lists are read separately and do not depend on a booking.
 */
#include "reservations/BookingRead.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "reservations/TimeList.h"
#include "rules/TableColors.h"

namespace qv::reservations {

namespace {

const QString kModule = QStringLiteral("frmMakeReservation");

// Reads by position, not by name: the query must select the id first and the text second. The
// entries keep the order of the query.
std::vector<ListEntry> ReadList(const QString& sql, const QString& proc)
{
    std::vector<ListEntry> out;
    Recordset rs = bas_common::OpenRecordset(sql, {}, kModule, proc);
    for (; !rs.eof(); rs.MoveNext()) out.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString()});
    return out;
}

// A column the view does not have gives an empty text instead of an error. That lets ReadBooking
// use one list of assignments for three views, although some columns, such as remark and
// custnotes, are wanted only for one kind of guest.
QString Text(const Recordset& rs, const char* name)
{
    const int i = rs.FieldIndex(QString::fromLatin1(name));
    return i < 0 ? QString() : bas_common::NVL(rs[i], Value(QString())).toString();
}

long Number(const Recordset& rs, const char* name)
{
    const int i = rs.FieldIndex(QString::fromLatin1(name));
    return i < 0 ? 0 : static_cast<long>(rs[i].toInt());
}

// Returns the value unconverted, with null for a missing column, so the caller chooses the
// conversion or keeps the value as stored.
Value Raw(const Recordset& rs, const char* name)
{
    const int i = rs.FieldIndex(QString::fromLatin1(name));
    return i < 0 ? Value::null() : rs[i];
}

QDateTime Moment(const Recordset& rs, const char* name) { return Raw(rs, name).toDateTime(); }

// A count column: its number as text, "" when there is none.
QString CountText(const Recordset& rs, const char* name)
{
    const Value v = Raw(rs, name);
    // A stored 0 becomes "0" and an absent value becomes "", so a count that was never entered
    // stays distinct from zero.
    return v.isNothing() ? QString() : QString::number(v.toInt());
}

} // namespace

BookingLists ReadBookingLists()
{
    BookingLists l;
    l.mealPeriods = ReadList(QStringLiteral("SELECT service_item_id, MealPeriodDesc FROM qryMealPeriod WHERE rec_status='A' "
                                            "ORDER BY MealPeriodDesc"),
                             QStringLiteral("InitCombo"));
    l.specialDates =
        ReadList(QStringLiteral("SELECT id, SpecialDateDesc FROM P_SpecialDate WHERE rec_status='A' ORDER BY SpecialDateDesc"),
                 QStringLiteral("InitCombo"));
    l.referrals = ReadList(QStringLiteral("SELECT id, SourceName FROM P_ReferralSource WHERE rec_status='A' ORDER BY SourceName"),
                           QStringLiteral("InitCombo"));
    l.cardTypes =
        ReadList(QStringLiteral("SELECT id, PaymentMethod FROM P_PaymentMethod WHERE rec_status='A' ORDER BY PaymentMethod"),
                 QStringLiteral("InitCombo"));
    Recordset titles = bas_common::OpenRecordset(QStringLiteral("SELECT salutation FROM P_Salutation ORDER BY id"), {}, kModule,
                                                 QStringLiteral("InitForm"));
    for (; !titles.eof(); titles.MoveNext()) l.titles << titles[0].toString();
    Recordset emp =
        bas_common::OpenRecordset(QStringLiteral("SELECT EmployeeId, EmpId, EmployeeName FROM P_Employee ORDER BY EmployeeName"),
                                  {}, kModule, QStringLiteral("InitForm"));
    // EmployeeId becomes the entry's id, while EmpId appears only in the text: id 12, EmpId A7 and
    // name Lee give entry 12 with "A7 - Lee".
    for (; !emp.eof(); emp.MoveNext())
        l.employees.push_back({static_cast<long>(emp[0].toInt()), emp[1].toString() + QStringLiteral(" - ") + emp[2].toString()});
    return l;
}

std::vector<long> ReadBookingTables(long bookingId)
{
    std::vector<long> ids;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT table_id FROM P_TableReserved WHERE booking_id=? ORDER BY id"),
                                  {bookingId}, kModule, QStringLiteral("AssignFieldValue"));
    for (; !rs.eof(); rs.MoveNext()) ids.push_back(static_cast<long>(rs[0].toInt()));
    return ids;
}

// The waiting flag is tested first, so customerType does not matter for a waiting entry. For a
// booking it selects the view, and a type other than 0 or 1 returns before the booking query is
// run.
std::optional<LoadedBooking> ReadBooking(long bookingId, long customerType, bool isResWaiting)
{
    QString view, proc;
    if (isResWaiting) {
        view = QStringLiteral("qryResWaitingDtls");
        proc = QStringLiteral("AssignFieldValue");
    } else if (customerType == 0) {
        view = QStringLiteral("qryReservationMbr");
        proc = QStringLiteral("AssignFieldValue-member");
    } else if (customerType == 1) {
        view = QStringLiteral("qryReservationNonMbr");
        proc = QStringLiteral("AssignFieldValue-Nonmember");
    } else {
        return std::nullopt;
    }
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM ") + view + QStringLiteral(" WHERE booking_id=?"),
                                             {bookingId}, kModule, proc);
    if (rs.eof()) return std::nullopt;

    LoadedBooking b;
    b.bookingId = bookingId;
    b.isResWaiting = isResWaiting;
    b.calendarDate = Moment(rs, "calendar_date").date();
    // Seconds are dropped, so 19:30:45 is kept as 19:30. A text that does not parse leaves
    // scheduleTime without a value rather than at midnight.
    if (const auto t = vb::ParseDate(Text(rs, "schedule_time")); t) b.scheduleTime = QTime(t->time().hour(), t->time().minute());
    b.handleStatus = Text(rs, "handle_status");
    b.covers = static_cast<int>(Number(rs, "ReservedCovers"));
    b.duration = static_cast<int>(Number(rs, "duration"));
    b.reservedTables = isResWaiting ? QString() : Text(rs, "reservedtables");
    // Taken from the row, not from the parameter. The guest id, membership number and notes below
    // all follow this stored type, so it has to be read before them.
    b.customerType = Number(rs, "reserveCustomerType");
    b.nonMemberId = Number(rs, "nonmember_id");
    // For a waiting entry the row's own id replaces nonmember_id. This must happen before guestId
    // is set on the next line, because a guest of a type other than 0 takes guestId from here.
    if (isResWaiting) b.nonMemberId = Number(rs, "id");
    b.guestId = b.customerType == 0 ? Number(rs, "cust_id") : b.nonMemberId;
    b.membershipNo = b.customerType == 0 ? Text(rs, "membership_no") : QString();
    b.custName = Text(rs, "cust_name");
    b.lastName = Text(rs, "cust_lastname");
    b.title = Text(rs, "title");
    b.phone1 = Text(rs, "contact_phone1");
    b.phone2 = Text(rs, "contact_phone2");
    b.email = Text(rs, "email");
    b.notes = b.customerType == 0 ? Text(rs, "remark") : Text(rs, "custnotes");
    b.preference = Text(rs, "preference");
    b.smoke = Raw(rs, "smoke").toBool();
    b.confirmed = Raw(rs, "isConfirmed").toBool();
    b.referralId = Number(rs, "referral_source_id");
    b.referralDesc = Text(rs, "ReferralDesc");
    b.deposit = Raw(rs, "DepositAmt").toCurrency();
    b.ccGuarantee = Raw(rs, "isCCGuarantee").toBool();
    b.ccName = Text(rs, "CCName");
    b.ccNumberStored = Raw(rs, "CCNumber");
    b.ccTypeId = Number(rs, "CCTypeId");
    b.ccExpiry = Text(rs, "CCExpiry");
    b.specialDateId = Number(rs, "SpecialDateId");
    b.adults = CountText(rs, "AdultNo");
    b.children = CountText(rs, "ChildrenNo");
    b.infants = CountText(rs, "InfantNo");
    b.roomNo = Text(rs, "RoomNo");
    b.userField1 = Text(rs, "user_field1");
    b.userField2 = Text(rs, "user_field2");
    b.specialInstruction = Text(rs, "Special_Instruction");
    b.cancelBy = Number(rs, "CancelBy");
    b.takenBy = Number(rs, "TakenBy");
    b.confirmBy = Number(rs, "ConfirmBy");
    b.cancelByName = Text(rs, "CancelByName");
    b.flagByName = Text(rs, "FlagByName");
    b.bookDate = Moment(rs, "Book_date");
    b.cancelDate = Moment(rs, "cancel_date");
    b.confirmDate = Moment(rs, "ConfirmDate");
    b.reminderSent = Moment(rs, "last_reminder_send_date");
    b.notificationSent = Moment(rs, "last_notification_send_date");
    b.flagDate = Moment(rs, "FlagDate");
    b.markFlag = static_cast<float>(Raw(rs, "MarkFlag").toDouble());
    b.custSpecialDateId = Number(rs, "CustSpecialDateId");
    b.serviceItemId = Number(rs, "service_item_id");
    // Both audit columns stay raw values, so a later comparison works on what was read and not on
    // a converted copy.
    b.lastUpdated = Raw(rs, "LastUpdated");
    b.lastUpdatedBy = Raw(rs, "LastUpdatedBy");
    // The name lookup is skipped when the updater is null or blank, and lastUpdatedByName then
    // stays empty.
    if (!b.lastUpdatedBy.isNothing() && !b.lastUpdatedBy.toString().trimmed().isEmpty())
        b.lastUpdatedByName = bas_common::GetSingleValue(QStringLiteral("SELECT EmployeeName FROM P_Employee WHERE EmployeeId=?"),
                                                         {b.lastUpdatedBy}, kModule, QStringLiteral("setField"))
                                  .toString();
    // Waiting entries hold no tables: tableIds stays empty here, just as reservedTables was left
    // empty above.
    if (!isResWaiting) b.tableIds = ReadBookingTables(bookingId);
    return b;
}

QString FormatStamp(const QDateTime& value)
{
    // Years up to 1900 count as no date. This catches the zero date of VB and OLE, 30 December
    // 1899, which is a valid QDateTime and would otherwise be shown.
    if (!value.isValid() || value.date().year() <= 1900) return QString();
    return ShowDateTime(value);
}

QString OpenedTimeText(const std::optional<QTime>& time) { return time ? SlotText(*time) : QString(); }

// The branches are ordered by precedence: waiting entry, cancelled, confirmed, then any other
// status. Only the cancelled and confirmed branches show the confirm-by part; the others leave it
// at its defaults.
StatusView DescribeStatus(const LoadedBooking& b)
{
    StatusView v;
    if (b.isResWaiting) {
        v.windowCaption = bas_common::GetLangText(3447);
        v.statusText = v.windowCaption;
        v.statusIcon = QStringLiteral("WAITINGLIST");
        v.mailCaptionsShown = false;
    } else if (b.handleStatus == QLatin1String("CANCEL")) {
        // Tested before the confirmed flag, so a booking that was confirmed and later cancelled
        // shows who cancelled it and when. The confirm-by fields are reused for this under another
        // caption.
        v.statusText = rules::GetResvStatusName(b.handleStatus);
        v.statusIcon = QStringLiteral("CANCELREC");
        v.confirmByCaption = 4421;
        v.confirmByShown = true;
        v.confirmByEmployee = b.cancelBy;
        v.confirmTime = FormatStamp(b.cancelDate);
    } else if (b.confirmed) {
        v.statusText = bas_common::GetLangText(520);
        v.confirmByShown = true;
        v.confirmByEmployee = b.confirmBy;
        v.confirmTime = FormatStamp(b.confirmDate);
    } else {
        v.statusText = rules::GetResvStatusName(b.handleStatus);
    }
    // Set outside the branches, so a cancelled booking that had been confirmed still carries the
    // confirmed icon.
    v.confirmedIcon = b.confirmed;
    // The icon is set only when the flag value belongs to group 0; otherwise it stays empty and
    // the flag is hidden. The flag's employee and time are filled in either case.
    if (rules::FlagInGroup(0, b.markFlag)) v.flagIcon = rules::GetFlagColorKey(b.markFlag);
    v.flagBy = b.flagByName;
    v.flagTime = FormatStamp(b.flagDate);
    v.takenTime = FormatStamp(b.bookDate);
    v.notificationTime = FormatStamp(b.notificationSent);
    v.reminderTime = FormatStamp(b.reminderSent);
    v.lastUpdateTime = FormatStamp(b.lastUpdated.toDateTime());
    v.lastUpdateBy = b.lastUpdatedByName;
    return v;
}

bool TableButtonsEnabled(const QString& loadedStatus, bool isReservePast)
{
    // The past-booking flag overrides the status: ARRIVED gives false on its own but true with
    // isReservePast set.
    return isReservePast || loadedStatus == QLatin1String("NOSHOW") || loadedStatus == QLatin1String("SET");
}

} // namespace qv::reservations
