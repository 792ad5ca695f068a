/*
 * Loads, edits and saves the booking record of a party being seated, or moves the party to the
 * waiting list instead. Load fills the fields by ActionMode, 0 for a new party and 1 for an
 * existing booking; the customer and table methods change them, and SaveWalkin copies them into
 * rec and writes it. For an existing booking rec also carries values the screen doesn't show, so
 * the load has to come before the save. The load keeps the booking's status, tables and update
 * stamp too, which SaveWalkin and AddWaitinglist compare inside their transactions before they
 * rewrite or remove it.
 */
#include "waitinglist/WalkinLogic.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"
#include "rules/Waiting.h"
#include "waitinglist/WaitingListLogic.h"

#include <algorithm>
#include <vector>

namespace qv::waitinglist {

namespace {
const QString kModule = QStringLiteral("frmWalkin");

long L(const Value& v) { return static_cast<long>(v.toInt()); }
// NVL swaps a null column for an empty string, so the later isEmpty and NoName tests treat null
// and blank alike.
QString T(const Value& v) { return bas_common::NVL(v, Value(QString())).toString(); }

// The booking's own data the screen neither shows nor edits: its save writes the whole record,
// and left empty here it wiped the deposit, the card guarantee, the guest's instructions and
// who took the booking, of a party only given another table or seated late.
void KeepUnshownFields(long bookingId, long customerType, rules::ReservationRecord& rec)
{
    const QString proc = QStringLiteral("AssignFieldValue");
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT DepositAmt, isCCGuarantee, CCName, CCNumber, CCTypeID, CCExpiry, Contact_Phone1, Contact_Phone2, "
                       "eMail, Special_Instruction, SpecialDateId, AdultNo, ChildrenNo, InfantNo, RoomNo, User_Field1, "
                       "User_Field2, TakenBy, ConfirmBy, CancelBy FROM P_Reservation WHERE booking_id=?"),
        {bookingId}, kModule, proc);
    // With no row rec keeps its current values; BookingStillAsLoaded refuses a booking that is
    // gone before it could be written.
    if (!rs.IsOpen() || rs.eof()) return;
    rec.deposit = rs["DepositAmt"].isNothing() ? Currency() : rs["DepositAmt"].toCurrency();
    rec.ccGuarantee = rs["isCCGuarantee"].toBool();
    rec.ccName = T(rs["CCName"]);
    rec.ccNumber = T(rs["CCNumber"]);
    rec.ccTypeId = L(rs["CCTypeID"]);
    rec.ccExpiry = T(rs["CCExpiry"]);
    rec.phone1 = T(rs["Contact_Phone1"]);
    rec.phone2 = T(rs["Contact_Phone2"]);
    rec.email = T(rs["eMail"]);
    rec.specialInstruction = T(rs["Special_Instruction"]);
    // For a member's reservation AssignFieldValue has already set this from the member view; the
    // other types get it here.
    rec.specialDateId = L(rs["SpecialDateId"]);
    rec.adults = static_cast<int>(rs["AdultNo"].toInt());
    rec.children = static_cast<int>(rs["ChildrenNo"].toInt());
    rec.infants = static_cast<int>(rs["InfantNo"].toInt());
    rec.roomNo = T(rs["RoomNo"]);
    rec.userField1 = T(rs["User_Field1"]);
    rec.userField2 = T(rs["User_Field2"]);
    rec.takenBy = L(rs["TakenBy"]);
    rec.confirmedBy = L(rs["ConfirmBy"]);
    rec.cancelledBy = L(rs["CancelBy"]);
    if (customerType != rules::kCustNonMember) {
        // An arrived party's save writes its phones from the guest fields, which only a
        // non-member's screen fills.
        rec.nmPhone1 = rec.phone1;
        rec.nmPhone2 = rec.phone2;
        return;
    }
    Recordset nm =
        bas_common::OpenRecordset(QStringLiteral("SELECT referral_source_id, ReferralDesc FROM P_NonMbrCustomer WHERE id=?"),
                                  {rec.customerId}, kModule, proc);
    if (!nm.IsOpen() || nm.eof()) return;
    // SaveWalkin refills the guest's name, title, phones, email and notes from cust, but not the
    // referral, so it has to come from the guest row.
    rec.nmReferralSourceId = L(nm["referral_source_id"]);
    rec.nmReferralDesc = T(nm["ReferralDesc"]);
}
// The tables of a booking, in one order whatever order their rows have.
std::vector<long> BookingTables(long bookingId, const QString& proc)
{
    std::vector<long> ids;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT table_id FROM P_TableReserved WHERE booking_id=?"),
                                             {bookingId}, kModule, proc);
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) ids.push_back(L(rs[0]));
    // BookingStillAsLoaded compares two such lists as whole vectors: rows read as 7, 3 and later
    // as 3, 7 both become 3, 7 and count as unchanged.
    std::sort(ids.begin(), ids.end());
    return ids;
}
} // namespace

// A last name settles it at once; otherwise the trimmed name must be empty or exactly text 3441.
// With no last name, a name of two blanks gives true and "Lee" gives false. ShownCustomerType
// picks the customer type by this answer and ValidCustomerInfo its refusal.
bool WalkinCustomer::NoName() const
{
    // A walk-in opened again shows that word in the name field: taken for a name, it made the
    // party a non-member and wrote its phone into the guest row every walk-in shares.
    if (!lastName.trimmed().isEmpty()) return false;
    const QString n = name.trimmed();
    return n.isEmpty() || n == bas_common::GetLangText(3441);
}

// ---- load ----

void WalkinLogic::Load()
{
    const auto& s = g();
    // Date and time start as now; for an existing booking AssignFieldValue replaces them from the
    // row it finds.
    walkinDate = s.gCurrentTime.date();
    walkinTime = s.gCurrentTime.time();
    tableSelectedText.clear();
    lastVisitText.clear();
    preference.clear();
    statusText.clear();
    // Has to be emptied here because AssignFieldValue appends to it: a second load of a booking
    // with a special date but no birthday would show the description twice.
    specialDateDesc.clear();
    specialDate = false;
    serviceDesc = bas_common::GetSingleValue(QStringLiteral("SELECT MealPeriodDesc FROM qryMealPeriod WHERE service_item_id=?"),
                                             {ServiceItemId}, kModule, QStringLiteral("Form_Load"))
                      .toString();
    visits = 0;
    if (ActionMode == 0) {
        addWaitingVisible = true;
        addWaitingEnabled = true;
        cust.title = rules::GetDefaultTitle();
        slots = {};
        bookingIdVisible = false;
        typeEnabled = true;
        // Two covers is the default of a new party; a positive Covers from the caller replaces it
        // below.
        covers = 2;
        selectedTables.clear();
        if (TableId != 0) {
            tableSelectedText = bas_common::GetLangText(4156) + QStringLiteral(" : ") + rules::getTableName(Value(TableId));
            // The preset table takes the first slot, the one DropPreselectedTable empties again.
            slots[0] = TableId;
            saveVisible = true;
        } else {
            // Without a table the party is seated through the chooser or goes to the list.
            saveVisible = false;
        }
        if (Covers > 0) covers = static_cast<int>(Covers);
        // Comes after covers is settled, since the duration is looked up by it.
        ShowExpectedDuration();
        member = false;
    } else if (ActionMode == 1) {
        QDateTime lastVisit;
        // The visits are counted for the CustId and CustomerType the caller set, as the booking
        // itself is not read until AssignFieldValue.
        rules::GetLastVisitCount(CustId, CustomerType == rules::kCustMember, lastVisit, visits);
        lastVisitText = visits >= 1 && lastVisit.isValid() ? vb::Format(lastVisit, s.gDateFormat) : QString();
        bookingIdVisible = true;
        typeEnabled = false;
        member = CustomerType == rules::kCustMember;
        // Must run before the late-party branch, which replaces the duration, date and time just
        // read from the booking.
        AssignFieldValue();
        if (IsReservePast) {
            // A late party is seated now for the time its covers take. Now is today's date too:
            // a party booked for 23:30 and seated at 00:10 kept the booking's date, stored 24
            // hours early, so the chooser judged the tables at the wrong hour and the host
            // stand's window, which reads 00:10 on the next date, lost the party.
            ShowExpectedDuration();
            walkinDate = s.gCurrentTime.date();
            // Seconds are dropped: 19:42:37 becomes 19:42.
            walkinTime = QTime(s.gCurrentTime.time().hour(), s.gCurrentTime.time().minute());
            saveEnabled = false;
        } else {
            saveEnabled = true;
        }
    }
}

// Reads the booking through one of three queries, chosen by IsReservation and CustomerType;
// without IsReservation it is the walk-in one whatever the type. It fills the fields, rec and
// slots, and keeps what BookingStillAsLoaded compares later. The result tells whether the row was
// found; the tables and the stamp are read either way.
bool WalkinLogic::AssignFieldValue()
{
    const bool isMember = IsReservation && CustomerType == rules::kCustMember;
    const bool isNonMember = IsReservation && CustomerType == rules::kCustNonMember;
    QString sql;
    // The aliases reservedCovers and reservedTables give the queries common names, so the shared
    // reads below need no case of their own. The member query joins P_Reservation for isBirthday
    // alone.
    if (isMember)
        sql = QStringLiteral("SELECT m.calendar_date, m.schedule_time, m.handle_status, m.ReservedCovers AS reservedCovers, "
                             "m.duration, m.reservedtables AS reservedTables, m.membership_no, m.cust_id, m.cust_name, "
                             "m.cust_lastname, m.title, m.contact_phone1, m.contact_phone2, m.email, m.remark, m.preference, "
                             "m.smoke, m.SpecialDateId, m.CustSpecialDateId, r.isBirthday "
                             "FROM qryReservationMbr m JOIN P_Reservation r ON r.booking_id = m.booking_id "
                             "WHERE m.booking_id=?");
    else if (isNonMember)
        sql = QStringLiteral("SELECT calendar_date, schedule_time, handle_status, ReservedCovers AS reservedCovers, duration, "
                             "reservedtables AS reservedTables, nonmember_id, cust_name, cust_lastname, title, contact_phone1, "
                             "contact_phone2, email, custnotes, preference, smoke FROM qryReservationNonMbr WHERE booking_id=?");
    else
        sql = QStringLiteral("SELECT handle_status, reservedCovers, duration, reservedTables, preference, membership_no, "
                             "cust_id, cust_name, cust_lastname, title, contact_phone1, contact_phone2, email, custnotes, "
                             "smoke, arrival_time FROM qryReservationWalkin WHERE booking_id=?");
    Recordset rs = bas_common::OpenRecordset(sql, {BookingId}, kModule, QStringLiteral("AssignFieldValue"));
    const bool found = rs.IsOpen() && !rs.eof();
    if (found) {
        // Kept as stored, because the UPDATE in BookingStillAsLoaded matches on it and SaveWalkin
        // derives its rewrite flag from it.
        statusAtLoad = T(rs["handle_status"]);
        covers = static_cast<int>(rs["reservedCovers"].toInt());
        if (isMember || isNonMember) {
            walkinDate = rs["calendar_date"].toDateTime().date();
            const QDateTime booked = rules::BookingMoment(rs["calendar_date"], rs["schedule_time"]);
            // An invalid moment leaves the time Load set, which is now.
            if (booked.isValid()) walkinTime = booked.time();
            member = isMember;
        } else {
            // A walk-in has no booked time to show, so its date and time both come from the
            // arrival.
            const QDateTime arrival = rs["arrival_time"].toDateTime();
            walkinDate = arrival.date();
            walkinTime = arrival.time();
        }
        durationMinutes = L(rs["duration"]);
        durationText = bas_common::FormatMinutes(durationMinutes);
        selectedTables = T(rs["reservedTables"]);
        // The walk-in query sets no id in rec; SaveWalkin falls back on CustId while this is 0.
        if (isMember) rec.customerId = L(rs["cust_id"]);
        if (isNonMember) rec.customerId = L(rs["nonmember_id"]);
        preference = T(rs["preference"]);
        // The non-member query selects no membership_no, so the column must not be read for it.
        if (!isNonMember) cust.membershipNo = T(rs["membership_no"]);
        cust.name = T(rs["cust_name"]);
        cust.lastName = T(rs["cust_lastname"]);
        // An unnamed walk-in shows text 3441 instead of a blank field; NoName still reads that as
        // no name, so the word doesn't turn the party into a non-member.
        if (!isMember && !isNonMember && cust.NoName()) cust.name = bas_common::GetLangText(3441);
        cust.title = T(rs["title"]);
        cust.phone1 = T(rs["contact_phone1"]);
        cust.phone2 = T(rs["contact_phone2"]);
        cust.email = T(rs["email"]);
        // The notes column is called remark in the member query and custnotes in the other two.
        cust.notes = isMember ? T(rs["remark"]) : T(rs["custnotes"]);
        smoke = rs["smoke"].toBool();
        if (isMember) {
            rec.custSpecialDateId = L(rs["CustSpecialDateId"]);
            rec.specialDateId = L(rs["SpecialDateId"]);
            rec.birthday = rs["isBirthday"].toBool();
            // One of the three marks is enough: the birthday, the booking's special date or the
            // customer's own.
            specialDate = rec.birthday || rec.specialDateId > 0 || rec.custSpecialDateId > 0;
            if (rec.birthday) specialDateDesc = bas_common::GetLangText(4611);
            if (rec.custSpecialDateId > 0 || rec.specialDateId > 0) {
                // One description is fetched even when both ids are set, that of the lower id:
                // with 4 and 9 it is the one of 4.
                const QString desc =
                    bas_common::GetSingleValue(
                        QStringLiteral("SELECT SpecialDateDesc FROM P_SpecialDate WHERE id IN (?, ?) ORDER BY id LIMIT 1"),
                        {rec.custSpecialDateId, rec.specialDateId}, kModule, QStringLiteral("AssignFieldValue"))
                        .toString();
                // After a birthday text a comma joins the two; without one the description stands
                // alone.
                specialDateDesc += (specialDateDesc.isEmpty() ? QString() : QStringLiteral(",")) + desc;
            }
        }
    }
    if (found) {
        long type = CustomerType;
        if (isMember) type = rules::kCustMember;
        if (isNonMember) type = rules::kCustNonMember;
        // Has to follow the customerId assignments above, because its non-member part looks the
        // guest up by rec.customerId.
        KeepUnshownFields(BookingId, type, rec);
    }
    statusText = rules::GetResvStatusName(statusAtLoad);
    // Tables and waiting list stay open to a reservation or a late party until its status is
    // ARRIVED, in whatever letter case.
    const bool open =
        statusAtLoad.compare(QStringLiteral("ARRIVED"), Qt::CaseInsensitive) != 0 && (IsReservePast || IsReservation);
    selectTableEnabled = open;
    addWaitingEnabled = open;
    slots = {};
    Recordset tables =
        bas_common::OpenRecordset(QStringLiteral("SELECT table_id FROM P_TableReserved WHERE booking_id=? ORDER BY id"),
                                  {BookingId}, kModule, QStringLiteral("AssignFieldValue"));
    // Slots beyond the booking's tables keep the 0 set above; the loop ends at the last slot if
    // there are more rows.
    for (std::size_t i = 0; !tables.eof() && i < slots.size(); tables.MoveNext(), ++i) slots[i] = L(tables[0]);
    rec.tables = slots;
    // Read apart from slots, sorted and without their limit of five, because it serves the
    // comparison and not the display.
    tablesAtLoad_ = BookingTables(BookingId, QStringLiteral("AssignFieldValue"));
    Recordset stamp =
        bas_common::OpenRecordset(QStringLiteral("SELECT LastUpdated, LastUpdatedBy FROM P_Reservation WHERE booking_id=?"),
                                  {BookingId}, kModule, QStringLiteral("AssignFieldValue"));
    if (stamp.IsOpen() && !stamp.eof()) {
        // The stamp is kept as read, without conversion, so the later comparison sets like against
        // like.
        updatedAtLoad_ = stamp["LastUpdated"];
        updatedByAtLoad_ = stamp["LastUpdatedBy"];
    }
    return found;
}

void WalkinLogic::ShowExpectedDuration()
{
    const int minutes = modMealPeriod::GetExpectedDuration(ServiceItemId, covers);
    // A lookup of 0 or less counts as no duration for these covers, and the general default
    // applies: 0 with a default of 90 gives 90 minutes.
    durationMinutes = minutes > 0 ? minutes : g().gDineInDefaultDuration;
    durationText = bas_common::FormatMinutes(durationMinutes);
}

// A count of 0 or less keeps the former covers. The duration is worked out again in both cases,
// which replaces one given through SetDuration.
void WalkinLogic::SetCovers(int n)
{
    if (n > 0) covers = n;
    ShowExpectedDuration();
}

void WalkinLogic::SetDuration(long minutes, const QString& text)
{
    // The text is taken as given and not derived from the minutes, so the caller must pass a
    // matching pair; the chooser and the save use the minutes.
    durationMinutes = minutes;
    durationText = text;
}

void WalkinLogic::SetPreference(const QString& text) { preference = text; }

// ---- customer ----

bool WalkinLogic::GetMemberCustDetails(long custId, bool isMember)
{
    // Members and non-members live in separate tables with ids of their own, so isMember must
    // belong to custId, or another person's details come up.
    Recordset rs =
        isMember
            ? bas_common::OpenRecordset(QStringLiteral("SELECT cust_name, cust_lastname, contact_phone1, contact_phone2, "
                                                       "email, title, membership_no, remark FROM P_Customer WHERE cust_id=?"),
                                        {custId}, kModule, QStringLiteral("GetMemberCustDetails"))
            : bas_common::OpenRecordset(QStringLiteral("SELECT cust_name, cust_lastname, contact_phone1, contact_phone2, "
                                                       "email, title, notes FROM P_NonMbrCustomer WHERE id=?"),
                                        {custId}, kModule, QStringLiteral("GetMemberCustDetails"));
    // Nothing has been changed at this point, so the former customer stays whole when the new one
    // can't be read.
    if (!rs.IsOpen() || rs.eof()) return false;
    rec.customerId = custId;
    cust.name = T(rs["cust_name"]);
    cust.lastName = T(rs["cust_lastname"]);
    cust.title = T(rs["title"]);
    cust.phone1 = T(rs["contact_phone1"]);
    cust.phone2 = T(rs["contact_phone2"]);
    cust.email = T(rs["email"]);
    // Emptied for a non-member, so the number of a member shown before doesn't linger.
    cust.membershipNo = isMember ? T(rs["membership_no"]) : QString();
    cust.notes = isMember ? T(rs["remark"]) : T(rs["notes"]);
    // The option follows the customer found, and ShownCustomerType reads it at the save.
    member = isMember;
    return true;
}

void WalkinLogic::ShowVisitInfo(long custId, bool isMember)
{
    QDateTime lastVisit;
    rules::GetLastVisitCount(custId, isMember, lastVisit, visits);
    // Without a visit the text is left empty instead of formatting a date that stands for nothing.
    lastVisitText = visits < 1 ? QString() : ShowDateTime(lastVisit);
}

void WalkinLogic::FoundCustomer(long custId, bool isMember)
{
    if (!GetMemberCustDetails(custId, isMember)) return;
    // Set once the row has been read, so CustId and rec.customerId name the same customer.
    CustId = custId;
    // The search may bring a customer of the other kind than the option showed: the visits are
    // that customer's, not those of the other kind's guest with the same number.
    ShowVisitInfo(custId, isMember);
}

void WalkinLogic::ChangeCustomerType(bool toMember)
{
    // A new party starts again with an empty customer and keeps just the title; under ActionMode 1
    // the booking's customer stays.
    if (ActionMode != 1) {
        const QString title = cust.title;
        cust = WalkinCustomer();
        cust.title = title;
        visits = 0;
        lastVisitText.clear();
        // The former customer's id must not go into a booking of the other type.
        rec.customerId = 0;
        // Cleared along with rec.customerId, because SaveWalkin takes CustId when the other is 0
        // and would bring the former customer back.
        CustId = 0;
    }
    member = toMember;
    CustomerType = toMember ? rules::kCustMember : rules::kCustNonMember;
}

// Refuses contact details or notes that belong to no name: a phone beside the walk-in word shows
// text 4362 and returns false, while a nameless party with none of them passes. SaveWalkin doesn't
// run this check itself.
bool WalkinLogic::ValidCustomerInfo() const
{
    const bool contact = !cust.phone1.isEmpty() || !cust.phone2.isEmpty() || !cust.email.isEmpty() || !cust.notes.isEmpty();
    if (cust.NoName() && contact) {
        ui().ShowMsg(bas_common::GetLangText(4362), vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

// ---- seating and saving ----

void WalkinLogic::DropPreselectedTable()
{
    // Without a preset table the first slot may hold one picked in the chooser, so nothing is
    // cleared.
    if (TableId <= 0) return;
    slots[0] = 0;
    tableSelectedText.clear();
}

menu::TableLayoutRequest WalkinLogic::ChooserRequest() const
{
    menu::TableLayoutRequest r;
    // A late party sits down now, so the chooser treats it as a walk-in although it was booked.
    r.IsWalkin = IsReservePast ? true : !IsReservation;
    r.ShowEstimateWait = true;
    r.CoversRequired = covers;
    r.CalendarDate = walkinDate;
    r.ReservationTime = QDateTime(walkinDate, walkinTime);
    r.Duration = durationMinutes;
    r.VenueID = VenueID;
    r.ServiceItemId = ServiceItemId;
    r.enResCustomerType = CustomerType;
    r.arrTablesIDSelected = slots;
    r.AllowNoTables = false;
    r.ActionMode = ActionMode;
    r.AppMode = 2;
    r.BookingId = BookingId;
    return r;
}

// Replaces venue, names and the whole slot array together, so no table of an earlier choice or
// preset is left behind in a slot.
void WalkinLogic::TakeChosenTables(const std::array<long, 5>& tableIds, const QString& names, long venueId)
{
    VenueID = venueId;
    selectedTables = names;
    slots = tableIds;
}

long WalkinLogic::ShownCustomerType() const
{
    // The member option outranks the name. Without it the name decides: "Lee" makes a non-member,
    // a blank or the walk-in word a walk-in.
    if (member) return rules::kCustMember;
    return cust.NoName() ? rules::kCustWalkIn : rules::kCustNonMember;
}

// Call it once, inside the transaction and ahead of the booking's own write: it stamps the row, so
// a later call would compare the new stamp with the loaded one.
bool WalkinLogic::BookingStillAsLoaded(const QString& proc) const
{
    // The save writes the whole booking as the screen read it: a change of its time, covers or
    // notes in the booking form, or a move to another table at the host stand, made meanwhile
    // with its status left as it was, would be put back without a word. Read under the
    // transaction's write lock, before the touch below stamps the row itself.
    Recordset now = bas_common::OpenRecordset(
        QStringLiteral("SELECT LastUpdated, LastUpdatedBy FROM P_Reservation WHERE booking_id=?"), {BookingId}, kModule, proc);
    // A booking deleted meanwhile counts as changed.
    if (!now.IsOpen() || now.eof()) return false;
    if (!(now["LastUpdated"] == updatedAtLoad_) || !(now["LastUpdatedBy"] == updatedByAtLoad_)) return false;
    if (BookingTables(BookingId, proc) != tablesAtLoad_) return false;
    // Touching the row takes the write lock and proves the booking is as the screen read it.
    const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Reservation SET &s1 WHERE booking_id=? AND handle_status=?"),
                                        {BookingId, statusAtLoad}, kModule, proc);
    // If the status has moved on from statusAtLoad, the UPDATE matches no row, rows is 0 and the
    // caller gives up its write.
    return r.ok() && r.rows == 1;
}

// Copies the screen into rec, on top of the unshown values the load put there, then seats a new
// party or updates the booking. An ActionMode other than 0 and 1 writes nothing and returns true.
bool WalkinLogic::SaveWalkin()
{
    const auto& s = g();
    const QString proc = QStringLiteral("SaveWalkin");
    rec.calendarDate = walkinDate;
    rec.scheduleTime = rules::StoredTimeOfDay(walkinTime);
    rec.duration = durationMinutes;
    rec.covers = covers;
    rec.venueId = VenueID;
    rec.mealPeriod = ServiceItemId;
    rec.isBooking = IsReservation;
    // The exact opposite of isBooking: a party that isn't a reservation counts as arrived. The
    // arrival time is filled in both cases.
    rec.arrived = !IsReservation;
    rec.arrivalTime = s.gCurrentTime;
    if (rec.customerId == 0) rec.customerId = CustId;
    rec.smoke = smoke;
    rec.preference = preference;
    // Judged from the fields as they stand now, so a walk-in given a name becomes a non-member
    // here. It must come before the guest fields, which are copied for that type alone.
    CustomerType = ShownCustomerType();
    rec.customerType = CustomerType;
    if (CustomerType == rules::kCustNonMember) {
        rec.nmName = cust.name;
        rec.nmLastName = cust.lastName;
        rec.nmTitle = cust.title;
        rec.nmPhone1 = cust.phone1;
        rec.nmPhone2 = cust.phone2;
        rec.nmEmail = cust.email;
        rec.nmNotes = cust.notes;
    }
    rec.tables = slots;

    if (ActionMode == 0) {
        std::vector<long> tables;
        // The slots are turned into a table list first; a result other than Done ends the save
        // before the user is asked about duplicates.
        if (ChosenTables(std::vector<long>(slots.begin(), slots.end()), tables) != AssignResult::Done) return false;
        // Asked before the transaction, so nothing stays locked while the user answers.
        if (!rules::ConfirmDuplicateResv(rec)) return false;
        long bookingId = 0;
        // The same seating as a ticket's: the tables are re-checked free in the transaction.
        const AssignResult r = SeatParty(rec, tables, {}, false, nullptr, bookingId);
        if (r != AssignResult::Done) {
            if (r == AssignResult::Failed) ui().ShowMsg(bas_common::GetLangText(3496), vbExclamation, QString(), 0);
            return false;
        }
        newBookingId = bookingId;
        // Printed once the seating is done, so a refused one leaves no ticket.
        rules::PrintResvTableTicket(bookingId);
        return true;
    }
    if (ActionMode == 1) {
        rec.bookingId = BookingId;
        // Set just for a booking loaded as NOSHOW or SET, in whatever letter case, and handed to
        // UpdateReservation.
        const bool rewrite = statusAtLoad.compare(QStringLiteral("NOSHOW"), Qt::CaseInsensitive) == 0 ||
                             statusAtLoad.compare(QStringLiteral("SET"), Qt::CaseInsensitive) == 0;
        if (!rules::ConfirmDuplicateResv(rec)) return false;
        // Starts as Failed, so a false from UpdateReservation or AlsoOnSave needs no reason of its
        // own and ends in text 3497.
        enum class Why { Failed, Changed, TableTaken } why = Why::Failed;
        const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
            // Comes first, because after UpdateReservation the row would show this save's own
            // changes instead of someone else's.
            if (!BookingStillAsLoaded(proc)) {
                why = Why::Changed;
                return false;
            }
            if (IsReservePast) {
                // A late party sits down now: its tables must be free.
                for (long id : slots)
                    if (id > 0 && !TableFreeNow(id, ServiceItemId)) {
                        why = Why::TableTaken;
                        return false;
                    }
            }
            if (rules::UpdateReservation(rec, 0, rewrite, false) != rules::kBookingDone) return false;
            // The caller's optional extra work runs last in the same transaction; a false from it
            // makes the whole save count as not written.
            return !AlsoOnSave || AlsoOnSave();
        });
        if (!written) {
            // The message waits until the transaction has ended, so no lock is held while it is
            // read. A changed booking gives 4834, a taken table 4801.
            const long text = why == Why::Changed ? 4834 : why == Why::TableTaken ? 4801 : 3497;
            ui().ShowMsg(bas_common::GetLangText(text), vbExclamation, QString(), 0);
            return false;
        }
        return true;
    }
    return true;
}

// ---- to the waiting list ----

TicketRequest WalkinLogic::WaitingRequestPreset() const
{
    TicketRequest r;
    r.venueId = VenueID;
    // The dialog's pad works on text, so 4 covers go over as "4".
    r.numberEntered = QString::number(covers);
    r.custId = rec.customerId;
    r.serviceItemId = ServiceItemId;
    if (r.custId != 0) {
        // A customer with an id has a stored row, so the details are locked in the dialog. Without
        // an id the party goes over as nobody named and stays editable, and a name already typed
        // is still passed along below.
        r.allowEditCustInfo = false;
        r.customerType = member ? rules::kCustMember : rules::kCustNonMember;
    } else {
        r.customerType = rules::kCustWalkIn;
    }
    r.customerName = cust.name;
    r.lastName = cust.lastName;
    r.contactNumber = cust.phone1;
    r.preference = preference;
    r.title = cust.title;
    r.actionMode = 0;
    return r;
}

int WalkinLogic::AddWaitinglist(const TicketRequest& dialog)
{
    const QString proc = QStringLiteral("AddWaitinglist");
    // A late party or an opened booking has a record to remove; a new party just gets its ticket.
    const bool removeBooking = IsReservePast || ActionMode == 1;
    // The dialog's own type: it names nobody (2) only when no name was typed, so a typed name
    // reaches the ticket and the booking made from it.
    rules::WaitingListRecord ticket = TicketRecord(dialog, ServiceItemId);
    int number = 0;
    bool changed = false;
    // The ticket and the removal share one transaction, so the party doesn't end up both booked
    // and waiting when the second step fails.
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        number = rules::NewWaitingList(ticket);
        if (number <= 0) return false;
        if (!removeBooking) return true;
        if (!BookingStillAsLoaded(proc)) {
            changed = true;
            return false;
        }
        return rules::RemoveReservation(BookingId) == rules::kBookingDone;
    });
    if (!written) {
        // The missing queue is tested first; then changed tells a booking altered meanwhile from
        // other failures.
        const long text = number == rules::kNoQueueBand ? 4831 : changed ? 4834 : 4833;
        ui().ShowMsg(bas_common::GetLangText(text), vbExclamation, QString(), 0);
        // The number can be positive although nothing was kept: ticket 12 is made, then the
        // removal is refused. That number belongs to no ticket, so kTicketFailed is returned; a
        // number of 0 or less goes back as it is.
        return number > 0 ? rules::kTicketFailed : number;
    }
    // Printed after the transaction has succeeded, so no slip goes out for a ticket that was not
    // kept.
    rules::PrintWaitingTicket(number, ServiceItemId);
    return number;
}

} // namespace qv::waitinglist
