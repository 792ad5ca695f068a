/*
 * Reads a guest's details, booking counts and special dates, and writes changed card or contact
 * data back. Members and non-members live in different tables with different keys, so an id means
 * nothing without its isMember flag, and both must be passed on together. The functions keep no
 * state between calls. The two updates check the user's right before anything else and return true
 * only after a row was matched and the success message shown.
 */
#include "reservations/CustomerPanel.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "menu/CommonRoutines.h"
#include "rules/Bookings.h"

namespace qv::reservations {

namespace {

const QString kModule = QStringLiteral("frmMakeReservation");

// Looks the column up directly, without a test for a missing one, so each name passed here has to
// be in the SELECT list of its query.
QString Text(const Recordset& rs, const char* name) { return bas_common::NVL(rs[name], Value(QString())).toString(); }

QString DateText(const QDate& d) { return vb::Format(QDateTime(d, QTime(0, 0)), g().gDateFormat); }

// No guest chosen yet, and a guest whose record is gone: said, never a silent no.
constexpr long kTextNoGuest = 36002;
constexpr long kTextGuestGone = 36003;
void Say(long textId) { ui().ShowMsg(bas_common::GetLangText(textId), vbExclamation, QString(), 0); }

} // namespace

// Gives nullopt when the id has no row in the table chosen by isMember. The notes come from remark
// for a member and from notes for a non-member.
std::optional<CustomerDetails> ReadCustomer(long custId, bool isMember)
{
    const QString sql = isMember
                            ? QStringLiteral("SELECT cust_name, cust_lastname, contact_phone1, contact_phone2, email, title, "
                                             "membership_no, remark, CCTypeId, CCName, CCExpiry, CCNumber FROM P_Customer "
                                             "WHERE cust_id=?")
                            : QStringLiteral("SELECT cust_name, cust_lastname, contact_phone1, contact_phone2, email, title, "
                                             "notes FROM P_NonMbrCustomer WHERE id=?");
    Recordset rs = bas_common::OpenRecordset(sql, {custId}, kModule, QStringLiteral("GetMemberCustDetails"));
    if (rs.eof()) return std::nullopt;
    CustomerDetails c;
    c.custId = custId;
    c.isMember = isMember;
    c.custName = Text(rs, "cust_name");
    c.lastName = Text(rs, "cust_lastname");
    c.title = Text(rs, "title");
    c.phone1 = Text(rs, "contact_phone1");
    c.phone2 = Text(rs, "contact_phone2");
    c.email = Text(rs, "email");
    // The card columns and the membership number are selected only by the member query, so they
    // may be read only in this branch. For a non-member those fields keep their defaults.
    if (isMember) {
        c.membershipNo = Text(rs, "membership_no");
        c.notes = Text(rs, "remark");
        // The card number is passed on as stored, without being opened or turned into text here.
        c.card.number = rs["CCNumber"];
        c.card.expiry = Text(rs, "CCExpiry");
        c.card.name = Text(rs, "CCName");
        c.card.typeId = static_cast<long>(rs["CCTypeId"].toInt());
    } else {
        c.notes = Text(rs, "notes");
    }
    return c;
}

BookingCounts ReadBookingCounts(long custId, bool isMember)
{
    const QString sql =
        isMember ? QStringLiteral("SELECT upcoming, served, noshow, cancelled FROM qryCustReserveCount WHERE cust_id=?")
                 : QStringLiteral("SELECT upcoming, served, noshow, cancelled FROM qryNonMbrReserveCount "
                                  "WHERE nonmember_id=?");
    Recordset rs = bas_common::OpenRecordset(sql, {custId}, kModule, QStringLiteral("ShowHandleStatus"));
    BookingCounts c;
    // A guest without a row in the count view is not an error: the counts come back as
    // constructed.
    if (rs.eof()) return c;
    c.upcoming = static_cast<long>(rs["upcoming"].toInt());
    c.served = static_cast<long>(rs["served"].toInt());
    c.noShow = static_cast<long>(rs["noshow"].toInt());
    c.cancelled = static_cast<long>(rs["cancelled"].toInt());
    return c;
}

// Makes two independent checks, the guest's listed special dates and the date of birth, so one
// result can carry both.
SpecialDateMatch FindSpecialDate(long custId, const QDate& bookingDate)
{
    SpecialDateMatch m;
    // An invalid date has no month or day to match, so the empty match is returned before any
    // query.
    if (!bookingDate.isValid()) return m;
    const int month = bookingDate.month(), day = bookingDate.day();
    // Only month and day are compared, so an entry matches in every year. When several fall on the
    // same day, the one with the lowest id is taken.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT cs.id, cs.SpecialDateId, sd.SpecialDateDesc FROM P_CustomerSpecialDate cs "
                       "JOIN P_SpecialDate sd ON sd.id = cs.SpecialDateId "
                       "WHERE cs.cust_id=? AND cs.SpecialMM=? AND cs.SpecialDD=? ORDER BY cs.id"),
        {custId, month, day}, kModule, QStringLiteral("CheckSpecialDate"));
    if (!rs.eof()) {
        m.custSpecialDateId = static_cast<long>(rs["id"].toInt());
        m.description = Text(rs, "SpecialDateDesc");
        m.label = m.description;
    }
    // The birth year plays no part: a dob of 14 May 1980 matches a booking on 14 May 2024. The two
    // expressions are spliced into the SQL, while the values stay bound in the order customer,
    // month, day.
    const QString monthOf = modSQLConv::SQLDatePart(modSQLConv::SQLDatePartCode(2), QStringLiteral("dob"));
    const QString dayOf = modSQLConv::SQLDatePart(modSQLConv::SQLDatePartCode(4), QStringLiteral("dob"));
    m.birthday = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Customer WHERE cust_id=? AND ") + monthOf +
                                          QStringLiteral("=? AND ") + dayOf + QStringLiteral("=?"),
                                      {custId, month, day}, kModule, QStringLiteral("CheckSpecialDate"));
    // Only the label gets the birthday text, with a comma when a description comes before it. The
    // description stays as read, because TellSpecialDate puts it in its own message.
    if (m.birthday) m.label += (m.label.isEmpty() ? QString() : QStringLiteral(",")) + u' ' + bas_common::GetLangText(4611);
    return m;
}

void TellSpecialDate(const SpecialDateMatch& match, const QDate& bookingDate)
{
    // An id of 0 means that no listed date was found. The two tests are separate, so a guest with
    // both a special date and a birthday gets two messages, in this order.
    if (match.custSpecialDateId != 0)
        ui().ShowMsg(bas_common::FillAmpMarks(bas_common::GetLangText(4594), {DateText(bookingDate), match.description}),
                     vbOKOnly, QString(), 0);
    if (match.birthday)
        ui().ShowMsg(bas_common::FillAmpMarks(bas_common::GetLangText(4595), {DateText(bookingDate)}), vbOKOnly, QString(), 0);
}

// The right, the guest and the sealing are checked in that order, and the update runs only when
// all three pass. A type id of 0 or less is stored as null, so no card type is not confused with a
// real id.
bool UpdateMemberCard(long custId, const QString& custName, const QString& number, const QString& name, long typeId,
                      const QString& expiry)
{
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("MNTCUST"), true)) return false;
    if (custId <= 0) {
        Say(kTextNoGuest);
        return false;
    }
    // The test below stops only a number that was entered but came back empty from sealing. An
    // empty number passes it, so the other card fields can be saved without one.
    const QString sealed = rules::SealCardNumber(number);
    if (!number.isEmpty() && sealed.isEmpty()) {
        // No site key: the number must not be written in clear, nor shown or logged.
        bas_common::ErrLog(0, QStringLiteral("The card number could not be sealed: the site key is not available."), kModule,
                           QStringLiteral("UpdateCC"), QString());
        ui().ShowMsg(bas_common::GetLangText(3497), vbExclamation, QString(), 0);
        return false;
    }
    // Written without the audit marker: the member's last-updated columns stay as they are.
    const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Customer SET CCNumber=?, CCName=?, CCTypeId=?, CCExpiry=? "
                                                       "WHERE cust_id=?"),
                                        {sealed, name, typeId > 0 ? Value(typeId) : Value::null(), expiry, custId}, kModule,
                                        QStringLiteral("UpdateCC"));
    if (!r.ok()) return false; // reported
    // The statement ran but matched no row, so the member's record no longer exists. Without this
    // test the success message would appear although nothing was saved.
    if (r.rows == 0) {
        Say(kTextGuestGone);
        return false;
    }
    ui().ShowMsg(bas_common::FillAmpMarks(bas_common::GetLangText(4597), {custName}), vbInformation, QString(), 0);
    return true;
}

bool UpdateContact(long custId, bool isMember, const QString& custName, const QString& phone1, const QString& phone2,
                   const QString& email)
{
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("MNTCUST"), true)) return false;
    // The question comes only when both phones are empty; an empty email is not asked about. An
    // answer other than Yes leaves the record untouched.
    if (phone1.isEmpty() && phone2.isEmpty() &&
        ui().ShowMsg(bas_common::GetLangText(4598), vbYesNo | vbQuestion, QString(), 0) != vbYes)
        return false;
    if (custId <= 0) {
        Say(kTextNoGuest);
        return false;
    }
    // The mark &s1 stands where the last-updated assignments go, and the comma before it belongs
    // to them. The SQL is complete only once the mark is filled, so it has to go through
    // SaveRecord. The bound values follow the question marks, with the id last in both forms.
    const QString sql = isMember ? QStringLiteral("UPDATE P_Customer SET contact_phone1=?, contact_phone2=?, email=?,&s1 "
                                                  "WHERE cust_id=?")
                                 : QStringLiteral("UPDATE P_NonMbrCustomer SET contact_phone1=?, contact_phone2=?, email=?,&s1 "
                                                  "WHERE id=?");
    const auto r = modDBRtn::SaveRecord(sql, {phone1, phone2, email, custId}, kModule, QStringLiteral("UpdateContact"));
    if (!r.ok()) return false; // reported
    if (r.rows == 0) {
        Say(kTextGuestGone);
        return false;
    }
    // The name shown is the one the caller passed, not one read back from the record.
    ui().ShowMsg(bas_common::FillAmpMarks(bas_common::GetLangText(4599), {custName}), vbInformation, QString(), 0);
    return true;
}

} // namespace qv::reservations
