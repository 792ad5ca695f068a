#include "reservations/MakeReservationLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/LeadingNumber.h"
#include "core/MealPeriod.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "floorplan/Chooser.h"
#include "menu/CommonRoutines.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace qv::reservations {

namespace {

const QString kModule = QStringLiteral("frmMakeReservation");
const QString kRight = QStringLiteral("MGTMBRRES");

void Warn(long textId, const QString& title = QString())
{
    ui().ShowMsg(bas_common::GetLangText(textId), vbExclamation, title, 0);
}

QString MinuteKey(const QDate& d, const QTime& t)
{
    return d.toString(QStringLiteral("yyyyMMdd")) + u' ' + QTime(t.hour(), t.minute()).toString(QStringLiteral("hh:mm"));
}

bool AnyTable(const std::array<long, 5>& ids)
{
    for (long id : ids)
        if (id > 0) return true;
    return false;
}

// The right of the booking functions, held while the write it guards runs: a user without it
// may have another person authorise this one action.
std::unique_ptr<CommonRoutines::AuthorisedAction> AskRight()
{
    auto right =
        std::make_unique<CommonRoutines::AuthorisedAction>(CommonRoutines::AuthorisedAction::Kind::Menu, kRight, true, true);
    if (!right->Allowed()) return nullptr;
    return right;
}

} // namespace

QString LeadingNumberText(const QString& text)
{
    const QString lead = LeadingNumber(text);
    if (lead.isEmpty()) return QStringLiteral("0");
    if (const auto c = Currency::parse(lead)) return c->toString();
    return QString::number(lead.toDouble());
}

int CountOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).left(9).toInt() : 0;
}

MakeReservationLogic::MakeReservationLogic(NowFunction now) : now_(std::move(now)) {}

const BookingLists& MakeReservationLogic::Lists()
{
    if (lists_) return *lists_;
    lists_ = ReadBookingLists();
    // The lists hold the entries in use. An opened booking keeps one since taken out of use:
    // without it in its list the form would show the list's first entry (or none), and a save
    // would write that in its place unseen, moving the booking to another meal period or
    // dropping its occasion, its card type or its guest's referral source.
    if (props.actionMode != 1) return *lists_;
    const QString proc = QStringLiteral("InitCombo");
    const QString table = props.isResWaiting ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT b.service_item_id, b.SpecialDateId, b.CCTypeID, CASE WHEN b.reserveCustomerType = 1 THEN "
                       "n.referral_source_id END FROM ") +
            table + QStringLiteral(" b LEFT JOIN P_NonMbrCustomer n ON n.id = b.nonmember_id WHERE b.booking_id=?"),
        {props.bookingId}, kModule, proc);
    if (!rs.IsOpen() || rs.eof()) return *lists_;
    auto keep = [&](std::vector<ListEntry>& list, const Value& key, const QString& descSql) {
        const long id = static_cast<long>(key.toInt());
        if (id <= 0 || std::any_of(list.begin(), list.end(), [id](const ListEntry& e) { return e.id == id; })) return;
        const QString desc = bas_common::GetSingleValue(descSql, {id}, kModule, proc).toString();
        if (!desc.isEmpty()) list.push_back({id, desc});
    };
    keep(lists_->mealPeriods, rs[0], QStringLiteral("SELECT MealPeriodDesc FROM qryMealPeriod WHERE service_item_id=?"));
    keep(lists_->specialDates, rs[1], QStringLiteral("SELECT SpecialDateDesc FROM P_SpecialDate WHERE id=?"));
    keep(lists_->cardTypes, rs[2], QStringLiteral("SELECT PaymentMethod FROM P_PaymentMethod WHERE id=?"));
    keep(lists_->referrals, rs[3], QStringLiteral("SELECT SourceName FROM P_ReferralSource WHERE id=?"));
    return *lists_;
}

bool MakeReservationLogic::CanOpen()
{
    if (props.actionMode != 0 || !Lists().mealPeriods.empty()) return true;
    Warn(25002);
    return false;
}

const std::optional<LoadedBooking>& MakeReservationLogic::ReadOpened()
{
    opened_.reset();
    if (props.actionMode != 1) return opened_;
    opened_ = ReadBooking(props.bookingId, props.customerType, props.isResWaiting);
    // The row's own customer type rules: a guest moved to the members since the caller read it
    // makes a member's booking, which the saves must write as one, for that member.
    if (opened_ && opened_->customerType != props.customerType &&
        (opened_->customerType == rules::kCustMember || opened_->customerType == rules::kCustNonMember)) {
        props.customerType = opened_->customerType;
        if (!props.isResWaiting) opened_ = ReadBooking(props.bookingId, props.customerType, false);
    }
    selectedTableIds = {};
    tablesChosen = false;
    if (!opened_) return opened_;
    recordCustId_ = opened_->guestId;
    guestStampId_ = opened_->customerType == rules::kCustNonMember ? opened_->guestId : 0;
    guestStamp_ = guestStampId_ > 0 ? GuestStamp(guestStampId_) : QString();
    SetStoredCard(opened_->ccNumberStored);
    tablesCheckedAt_.reset();
    choiceShown_.reset();
    if (!props.isResWaiting && opened_->scheduleTime)
        tablesCheckedAt_ = TablesMoment{opened_->calendarDate, *opened_->scheduleTime, opened_->duration, opened_->serviceItemId};
    // The form has five table slots; a booking holding more keeps its other rows (see SaveBooking).
    for (size_t i = 0; i < opened_->tableIds.size() && i < selectedTableIds.size(); ++i)
        selectedTableIds[i] = opened_->tableIds[i];
    // A member's special date and birthday are those of the booking's date, as the form shows them.
    special_ = opened_->customerType == rules::kCustMember ? FindSpecialDate(opened_->guestId, opened_->calendarDate)
                                                           : SpecialDateMatch{};
    return opened_;
}

int MakeReservationLogic::ProposedCovers() const { return props.covers <= 0 ? 2 : static_cast<int>(props.covers); }

int MakeReservationLogic::ProposedDuration(long mealPeriodId, int covers) const
{
    const int d = modMealPeriod::GetExpectedDuration(mealPeriodId, covers);
    return d > 0 ? d : g().gDineInDefaultDuration;
}

const TimeList& MakeReservationLogic::BuildTimes(long mealPeriodId, const QDate& date)
{
    times_ = BuildTimeList(mealPeriodId, date);
    return times_;
}

void MakeReservationLogic::ForgetGuest()
{
    props.custId = 0;
    recordCustId_ = 0;
}

void MakeReservationLogic::SetGuest(long custId)
{
    props.custId = custId;
    recordCustId_ = custId;
}

long MakeReservationLogic::SaveCustId() const
{
    // An opened booking stays with its own guest: leaving the name box (which forgets the
    // guest on a new booking) must not point it at no guest at all.
    if (opened_) return opened_->guestId;
    return recordCustId_ != 0 ? recordCustId_ : props.custId;
}

// ---- checks ----

bool MakeReservationLogic::ValidCustName(const BookingFields& f)
{
    if (!f.custName.isEmpty() || !f.lastName.isEmpty()) return true;
    Warn(4362);
    return false;
}

CheckResult MakeReservationLogic::ValidateBooking(const BookingFields& f, bool forceNowCheck)
{
    // The fields every write reads: a meal period, a readable time, a duration.
    if (f.mealPeriodId <= 0) {
        Warn(25002);
        return {false, FocusField::MealPeriod};
    }
    const auto time = ReadTypedTime(f.timeText);
    if (!time) {
        Warn(3494);
        return {false, FocusField::Time};
    }
    if (CountOf(f.durationText) < 1) {
        Warn(25005);
        return {false, FocusField::Duration};
    }
    // A party size typed as no number ("four", blank, "-2") would be stored as a booking for
    // nobody, which takes any table and no waiting ticket.
    if (CountOf(f.coversText) < 1) {
        Warn(25007);
        return {false, FocusField::Covers};
    }
    if (!modMealPeriod::ValidResvServiceTime(f.mealPeriodId, QDateTime(vb::DayZero(), *time), f.date, true))
        return {false, FocusField::Time};
    if (!ValidCustName(f)) return {false, FocusField::CustName};
    if (props.actionMode == 0 || forceNowCheck) {
        const QDateTime now = now_();
        if (MinuteKey(f.date, *time) < MinuteKey(now.date(), now.time())) {
            Warn(4199);
            return {false, FocusField::Time};
        }
    }
    if (g().gPhoneNoNewResvMandatory && f.phone1.isEmpty() && f.phone2.isEmpty()) {
        ui().ShowMsg(bas_common::GetLangText(265) + u' ' + bas_common::GetLangText(340), vbExclamation, QString(), 0);
        return {false, FocusField::Phone1};
    }
    if (!f.ccExpiry.trimmed().isEmpty()) {
        const QString e = f.ccExpiry;
        if (e.size() != 4) {
            Warn(4664);
            return {false, FocusField::CCExpiry};
        }
        bool monthOk = false, yearOk = false;
        const int month = e.left(2).trimmed().toInt(&monthOk);
        e.right(2).trimmed().toInt(&yearOk);
        if (!monthOk || !yearOk) {
            Warn(4596, bas_common::GetLangText(305));
            return {false, FocusField::CCExpiry};
        }
        if (month < 1 || month > 12) {
            Warn(25003, bas_common::GetLangText(305));
            return {false, FocusField::CCExpiry};
        }
    }
    return {};
}

CheckResult MakeReservationLogic::CheckPastDate(const BookingFields& f)
{
    const auto time = ReadTypedTime(f.timeText);
    // The values compare, not their texts: an opened 07:30 PM is the list's 07:30 pm.
    if (opened_ && f.date == opened_->calendarDate && time && opened_->scheduleTime &&
        QTime(time->hour(), time->minute()) == *opened_->scheduleTime)
        return {};
    if (f.date < now_().date()) {
        Warn(4554);
        return {false, FocusField::Date};
    }
    return {};
}

// ---- records ----

rules::ReservationRecord MakeReservationLogic::FillBookingRecord(const BookingFields& f, bool forWaitingList) const
{
    rules::ReservationRecord r;
    r.bookingId = props.actionMode == 1 ? props.bookingId : 0;
    r.calendarDate = f.date;
    const auto time = ReadTypedTime(f.timeText);
    r.scheduleTime = time ? vb::Format(QDateTime(vb::DayZero(), *time), QStringLiteral("AM/PM hh:mm")) : f.timeText;
    r.customerId = SaveCustId();
    r.mealPeriod = f.mealPeriodId;
    r.duration = CountOf(f.durationText);
    r.covers = CountOf(f.coversText);
    r.preference = f.preference;
    r.venueId = props.venueId;
    r.isBooking = true;
    r.customerType = props.customerType;
    r.tables = selectedTableIds;
    if (props.customerType == rules::kCustNonMember) {
        r.nmName = f.custName;
        r.nmLastName = f.lastName;
        r.nmTitle = f.title;
        r.nmPhone1 = f.phone1;
        r.nmPhone2 = f.phone2;
        r.nmEmail = f.email;
        r.nmReferralSourceId = f.referralId;
        r.nmReferralDesc = f.referralDesc; // bound as typed: a quote is stored once
        r.nmNotes = f.notes;
    }
    if (opened_ && opened_->handleStatus == QLatin1String("NOSHOW")) r.handleStatus = QStringLiteral("SET");
    r.deposit = Currency::parse(LeadingNumberText(f.depositText)).value_or(Currency());
    r.ccGuarantee = f.ccGuarantee;
    r.ccName = f.ccName;
    r.ccNumber = EffectiveCardNumber(f.ccNumberText);
    // A card type means something only with a card: none is written without one.
    r.ccTypeId = (r.ccGuarantee || !r.ccNumber.isEmpty()) ? f.ccTypeId : 0;
    r.ccExpiry = f.ccExpiry;
    r.phone1 = f.phone1;
    r.phone2 = f.phone2;
    r.email = f.email;
    // Columns the form does not show keep what the row holds.
    r.specialInstruction = opened_ ? opened_->specialInstruction : QString();
    r.specialDateId = f.specialDateId;
    r.birthday = special_.birthday;
    r.adults = CountOf(f.adultText);
    r.children = CountOf(f.childrenText);
    r.infants = CountOf(f.infantText);
    r.roomNo = f.roomNo;
    r.userField1 = f.userField1;
    r.userField2 = f.userField2;
    r.custSpecialDateId = special_.custSpecialDateId;
    r.takenBy = f.takenBy;
    const bool cancelled = opened_ && opened_->handleStatus == QLatin1String("CANCEL");
    const long keptConfirmBy = opened_ ? opened_->confirmBy : 0;
    if (forWaitingList) {
        r.confirmedBy = keptConfirmBy;
        r.cancelledBy = opened_ ? opened_->cancelBy : 0;
    } else if (cancelled) {
        // The list shows who cancelled the booking.
        r.cancelledBy = f.confirmBy;
        r.confirmedBy = keptConfirmBy;
    } else {
        // An opened booking not confirmed hides the list: what it holds then names nobody.
        r.confirmedBy = opened_ && !opened_->confirmed ? keptConfirmBy : f.confirmBy;
        r.cancelledBy = 0;
    }
    r.arrived = false;
    r.smoke = f.smoke;
    return r;
}

rules::WaitingListRecord MakeReservationLogic::FillWaitingTicket(const BookingFields& f, long entryId, long guestId) const
{
    rules::WaitingListRecord w;
    w.walkIn = false;
    w.ticketDate = f.date;
    if (const auto t = ReadTypedTime(f.timeText)) w.arrivalTime = QDateTime(vb::DayZero(), *t);
    w.mealPeriod = f.mealPeriodId;
    w.covers = CountOf(f.coversText);
    w.duration = static_cast<long>(bas_common::GetSingleValue(QStringLiteral("SELECT duration FROM P_MealPeriodItem "
                                                                             "WHERE service_item_id=?"),
                                                              {f.mealPeriodId}, kModule, QStringLiteral("SaveFutureWaitingList"))
                                       .toInt());
    w.smoke = f.smoke;
    w.preference = f.preference;
    w.customerType = f.memberOption ? rules::kCustMember : rules::kCustNonMember;
    w.phone1 = f.phone1;
    w.title = f.title;
    w.name = f.custName;
    w.lastName = f.lastName;
    w.customerId = guestId;
    w.bookingId = entryId;
    return w;
}

// ---- card ----

void MakeReservationLogic::SetStoredCard(const Value& stored)
{
    cardStored_ = stored.isNothing() ? QString() : stored.toString();
    cardShown_ = rules::ShownCardNumber(stored);
}

QString MakeReservationLogic::EffectiveCardNumber(const QString& boxText) const
{
    const QString t = boxText.trimmed();
    // The masked number was not typed again: the stored one stays, as stored.
    if (!cardShown_.isEmpty() && t == cardShown_) return cardStored_;
    if (t.contains(u'*')) return cardStored_;
    // A stored number that this workstation cannot open shows nothing; it is kept all the same.
    if (t.isEmpty() && cardShown_.isEmpty()) return cardStored_;
    QString digits;
    for (QChar c : t)
        if (c.isDigit()) digits += c;
    return digits;
}

bool MakeReservationLogic::CardUnreadable() const { return secrets::Unreadable(cardStored_); }

std::optional<MakeReservationLogic::CardCopy> MakeReservationLogic::CopyMemberCard()
{
    if (!memberCard_) return std::nullopt;
    SetStoredCard(memberCard_->number);
    return CardCopy{cardShown_, memberCard_->expiry, memberCard_->name, memberCard_->typeId};
}

bool MakeReservationLogic::UpdateMemberCard(const BookingFields& f)
{
    return reservations::UpdateMemberCard(SaveCustId(), f.custName, EffectiveCardNumber(f.ccNumberText), f.ccName, f.ccTypeId,
                                          f.ccExpiry);
}

bool MakeReservationLogic::UpdateContact(const BookingFields& f)
{
    const long guest = SaveCustId();
    if (!reservations::UpdateContact(guest, f.memberOption, f.custName, f.phone1, f.phone2, f.email)) return false;
    // This form's own write is no change made elsewhere.
    if (!f.memberOption && guestStampId_ > 0 && guest == guestStampId_) guestStamp_ = GuestStamp(guest);
    return true;
}

// ---- customer ----

void MakeReservationLogic::SetCustomerType(long type)
{
    // A member's key names another person among the non-members (and the other way round): a
    // guest chosen under the other type would take the booking, and the name typed since
    // would be lost. The search sets its guest again after choosing the type.
    if (type != props.customerType && !opened_) ForgetGuest();
    props.customerType = type;
    if (type != rules::kCustMember) special_ = SpecialDateMatch{};
}

std::optional<CustomerDetails> MakeReservationLogic::LoadCustomer(long custId, bool isMember)
{
    auto c = ReadCustomer(custId, isMember);
    if (!c) return c;
    recordCustId_ = custId;
    if (isMember) memberCard_ = c->card;
    return c;
}

SpecialDateMatch MakeReservationLogic::CheckSpecialDate(long custId, const QDate& date, bool tell)
{
    special_ = FindSpecialDate(custId, date);
    if (tell) TellSpecialDate(special_, date);
    return special_;
}

// ---- saves ----

QString MakeReservationLogic::GuestStamp(long guestId) const
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT COALESCE(LastUpdated, '') FROM P_NonMbrCustomer WHERE id=?"),
                                      {guestId}, kModule, QStringLiteral("GuestStamp"))
        .toString();
}

bool MakeReservationLogic::OpenedChanged(const QString& table, bool withGuest) const
{
    if (!opened_) return true;
    // The save writes every field of the guest back as this form read it: a phone or name
    // changed for that guest at another workstation meanwhile would be put back to the old one.
    if (withGuest && guestStampId_ > 0 && props.customerType == rules::kCustNonMember && GuestStamp(guestStampId_) != guestStamp_)
        return true;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT handle_status, LastUpdated, LastUpdatedBy, reserveCustomerType, cust_id, nonmember_id FROM ") +
            table + QStringLiteral(" WHERE booking_id=?"),
        {opened_->bookingId}, kModule, QStringLiteral("OpenedChanged"));
    if (!rs.IsOpen()) throw DbError(-1, QStringLiteral("The booking could not be read again."));
    if (rs.eof()) return true;
    if (rs["handle_status"].toString() != opened_->handleStatus || !(rs["LastUpdated"] == opened_->lastUpdated) ||
        rs["LastUpdatedBy"].toInt() != opened_->lastUpdatedBy.toInt())
        return true;
    // A guest moved to the members (or removed) at another workstation repoints its bookings
    // without a stamp: the save would point the booking back at the guest read at opening.
    const long type = rs["reserveCustomerType"].toInt();
    const long guest = type == rules::kCustMember ? rs["cust_id"].toInt() : rs["nonmember_id"].toInt();
    if (type != opened_->customerType || guest != opened_->guestId) return true;
    if (table != QLatin1String("P_Reservation")) return false;
    // Moving an arrived party to another table changes only its table row: the save would put
    // the tables read at opening back, taking the party off the table it now sits at.
    std::vector<long> now = ReadBookingTables(opened_->bookingId);
    std::vector<long> read = opened_->tableIds;
    std::sort(now.begin(), now.end());
    std::sort(read.begin(), read.end());
    return now != read;
}

void MakeReservationLogic::TellChanged()
{
    const QString table = props.isResWaiting ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
    const bool gone = !bas_common::RecFound(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE booking_id=?"),
                                            {props.bookingId}, kModule, QStringLiteral("TellChanged"));
    Warn(gone ? 25006 : 25001);
}

bool MakeReservationLogic::TablesFreeAt(const BookingFields& f)
{
    const auto typed = ReadTypedTime(f.timeText);
    if (!typed || !AnyTable(selectedTableIds)) return true;
    const QTime time(typed->hour(), typed->minute());
    const TablesMoment moment{f.date, time, CountOf(f.durationText), f.mealPeriodId};
    if (tablesCheckedAt_ && *tablesCheckedAt_ == moment) return true;
    floorplan::Party party = ChooserParty(f, time);
    // A waiting entry's key may be another party's booking number, as in the chooser.
    party.bookingId = props.actionMode == 1 && !props.isResWaiting ? props.bookingId : 0;
    // The bookings known before the questions: one made elsewhere while a question stands open,
    // on a table tested already, is found under the write.
    ChoiceSnapshot shown = SnapshotChoice(party, {});
    for (long id : selectedTableIds) {
        if (id <= 0) continue;
        floorplan::TableStateRecord table;
        table.TableId = id;
        if (!floorplan::ValidReservation(table, party)) return false;
    }
    tablesCheckedAt_ = moment;
    choiceShown_ = std::move(shown);
    return true;
}

floorplan::Party MakeReservationLogic::ChooserParty(const BookingFields& f, const QTime& time) const
{
    floorplan::Party party;
    party.walkin = false;
    party.mealPeriod = f.mealPeriodId;
    // A time after midnight that still belongs to the previous day's period is that day's plan.
    party.calendarDate = times_.prevDayPastMidnight && time <= times_.prevDayPeriodEnd ? f.date.addDays(-1) : f.date;
    party.start = QDateTime(f.date, time);
    party.end = party.start.addSecs(static_cast<qint64>(CountOf(f.durationText)) * 60);
    return party;
}

bool MakeReservationLogic::TablesTakenMeanwhile()
{
    if (!choiceShown_) return false;
    if (!TakenSince(*choiceShown_, std::vector<long>(selectedTableIds.begin(), selectedTableIds.end()))) return false;
    tablesTaken_ = true;
    return true;
}

SaveOutcome MakeReservationLogic::SaveBooking(const BookingFields& f)
{
    if (!TablesFreeAt(f)) return SaveOutcome::Declined;
    if (props.actionMode == 0) {
        rules::ReservationRecord rec = FillBookingRecord(f, false);
        return WriteOpened(QString(), 3496, [&] {
            if (TablesTakenMeanwhile()) return false;
            long id = 0;
            return rules::NewReservation(rec, id, false, noTables, false) == rules::kBookingDone;
        });
    }
    if (props.actionMode != 1) return SaveOutcome::Saved;

    rules::ReservationRecord rec = FillBookingRecord(f, false);
    rec.bookingId = props.bookingId;
    // The duplicate question is asked before the write begins: nothing stays locked meanwhile.
    if (!rules::ConfirmDuplicateResv(rec)) return SaveOutcome::Declined;
    // A booking holding more tables than the form's five keeps its rows until tables are chosen anew.
    const bool keepTableRows = opened_ && opened_->tableIds.size() > selectedTableIds.size() && !tablesChosen;
    return WriteOpened(
        QStringLiteral("P_Reservation"), 3497,
        [&] {
            if (TablesTakenMeanwhile()) return false;
            if (rules::UpdateReservation(rec, 0, !keepTableRows, false) != rules::kBookingDone) return false;
            if (keepTableRows &&
                !modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Reservation SET reservedtables=? WHERE booking_id=?"),
                                      {opened_->reservedTables, props.bookingId}, kModule, QStringLiteral("SaveBooking"))
                     .ok())
                return false;
            return !props.alsoOnSave || props.alsoOnSave();
        },
        true);
}

SaveOutcome MakeReservationLogic::WriteOpened(const QString& openedTable, long failText, const std::function<bool()>& writes,
                                              bool withGuest)
{
    bool changed = false;
    tablesTaken_ = false;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("Save"), [&] {
        if (!openedTable.isEmpty() && OpenedChanged(openedTable, withGuest)) {
            changed = true;
            return false;
        }
        return writes();
    });
    if (ok) return SaveOutcome::Saved;
    if (changed) {
        TellChanged();
        return SaveOutcome::Changed;
    }
    if (tablesTaken_) {
        // The next save asks about the tables again, as the chooser would.
        tablesCheckedAt_.reset();
        choiceShown_.reset();
        Warn(25008);
        return SaveOutcome::Failed;
    }
    Warn(failText);
    return SaveOutcome::Failed;
}

SaveOutcome MakeReservationLogic::NewWaitingEntry(const BookingFields& f, bool removeOpenedBooking)
{
    rules::ReservationRecord rec = FillBookingRecord(f, true);
    rec.bookingId = 0;
    rec.tables = {};
    // The new row first, the old one last, all in one transaction: a failure anywhere leaves the
    // booking as it was and no entry or ticket half-written.
    const SaveOutcome o = WriteOpened(removeOpenedBooking ? QStringLiteral("P_Reservation") : QString(), 3496, [&] {
        long entryId = 0;
        if (rules::NewReservation(rec, entryId, true, false, false) != rules::kBookingDone) return false;
        const long guest =
            static_cast<long>(bas_common::GetSingleValue(
                                  QStringLiteral("SELECT COALESCE(cust_id, nonmember_id) FROM P_ResWaiting WHERE booking_id=?"),
                                  {entryId}, kModule, QStringLiteral("SaveFutureWaitingList"))
                                  .toInt());
        rules::WaitingListRecord ticket = FillWaitingTicket(f, entryId, guest);
        // A party no queue band holds gets no ticket; the entry stands on the future list all the same.
        if (rules::NewWaitingList(ticket) == rules::kTicketFailed) return false;
        return !removeOpenedBooking || rules::RemoveReservation(props.bookingId) == rules::kBookingDone;
    });
    if (o == SaveOutcome::Saved && removeOpenedBooking) props.actionMode = 0;
    return o;
}

SaveOutcome MakeReservationLogic::SaveFutureWaitingList(const BookingFields& f)
{
    if (props.actionMode == 0) return NewWaitingEntry(f, false);
    if (props.actionMode != 1) return SaveOutcome::Saved;

    if (!AnyTable(selectedTableIds)) {
        rules::ReservationRecord rec = FillBookingRecord(f, true);
        rec.bookingId = props.bookingId;
        if (!rules::ConfirmDuplicateResv(rec)) return SaveOutcome::Declined;
        return WriteOpened(
            QStringLiteral("P_ResWaiting"), 3497, [&] { return rules::UpdateResWaiting(rec, false) == rules::kBookingDone; },
            true);
    }

    // Tables chosen: the entry becomes a booking. Tables kept after a choice that could not be
    // saved, or for another moment, are asked about as the chooser asks. The booking is
    // written first, then the entry removed, in one transaction.
    if (!TablesFreeAt(f)) return SaveOutcome::Declined;
    rules::ReservationRecord rec = FillBookingRecord(f, true);
    rec.bookingId = 0;
    return WriteOpened(QStringLiteral("P_ResWaiting"), 3496, [&] {
        if (TablesTakenMeanwhile()) return false;
        long newId = 0;
        if (rules::NewReservation(rec, newId, false, false, false) != rules::kBookingDone) return false;
        return rules::RemoveResWaiting(props.bookingId) == rules::kBookingDone;
    });
}

SaveOutcome MakeReservationLogic::MoveBookingToWaitingList(const BookingFields& f) { return NewWaitingEntry(f, true); }

SaveOutcome MakeReservationLogic::Save(const BookingFields& f)
{
    const auto right = AskRight();
    if (!right) return SaveOutcome::Failed;
    if (!ValidateBooking(f, false)) return SaveOutcome::Failed;
    if (!CheckPastDate(f)) return SaveOutcome::Failed;
    const SaveOutcome o = props.isResWaiting ? SaveFutureWaitingList(f) : SaveBooking(f);
    if (o == SaveOutcome::Saved) cancelForm = false;
    return o;
}

SaveOutcome MakeReservationLogic::AddToWaitingList(const BookingFields& f)
{
    const auto right = AskRight();
    if (!right) return SaveOutcome::Failed;
    SaveOutcome o = SaveOutcome::Declined;
    if (props.actionMode != 1) {
        if (!ValidateBooking(f, false)) return SaveOutcome::Failed;
        if (props.actionMode != 0) return SaveOutcome::Declined; // nothing to write in this mode
        o = SaveFutureWaitingList(f);
    } else {
        // Moving a booking asks none of the booking checks, but its fields must be readable.
        if (f.mealPeriodId <= 0 || !ReadTypedTime(f.timeText) || CountOf(f.durationText) < 1 || CountOf(f.coversText) < 1) {
            if (!ValidateBooking(f, false)) return SaveOutcome::Failed;
        }
        o = MoveBookingToWaitingList(f);
    }
    if (o == SaveOutcome::Saved) cancelForm = false;
    return o;
}

std::optional<MakeReservationLogic::TableChoiceOutcome> MakeReservationLogic::ChooseTables(const BookingFields& f,
                                                                                           CheckResult* failedCheck)
{
    if (props.tableId > 0) selectedTableIds[0] = 0;
    const CheckResult check = ValidateBooking(f, true);
    if (!check) {
        if (failedCheck) *failedCheck = check;
        return std::nullopt;
    }
    enum class Then { SaveEntry, Nothing, SaveBooking };
    const Then then = props.isResWaiting                                ? Then::SaveEntry
                      : (props.actionMode != 0 && !props.isReservePast) ? Then::Nothing
                                                                        : Then::SaveBooking;
    // A choice that saves needs the booking right, held until the save is done.
    std::unique_ptr<CommonRoutines::AuthorisedAction> right;
    if (then != Then::Nothing) {
        right = AskRight();
        if (!right) return std::nullopt;
    }

    const QTime time = *ReadTypedTime(f.timeText);
    menu::TableLayoutRequest req;
    req.AppMode = 2;
    req.IsWalkin = false;
    req.ShowEstimateWait = false;
    req.CoversRequired = CountOf(f.coversText);
    // A time after midnight that still belongs to the previous day's period books that day's plan.
    req.CalendarDate =
        times_.prevDayPastMidnight && QTime(time.hour(), time.minute()) <= times_.prevDayPeriodEnd ? f.date.addDays(-1) : f.date;
    req.ReservationTime = QDateTime(f.date, QTime(time.hour(), time.minute()));
    req.Duration = CountOf(f.durationText);
    req.ServiceItemId = f.mealPeriodId;
    req.enResCustomerType = props.customerType;
    req.arrTablesIDSelected = selectedTableIds;
    req.ActionMode = props.actionMode;
    // The chooser passes over the tables of this booking as its own. A waiting entry's key
    // counts apart from the bookings' and may be another party's booking number, whose
    // overlapping tables would then be taken again without a word.
    req.BookingId = props.isResWaiting ? 0 : props.bookingId;
    floorplan::Party party = ChooserParty(f, QTime(time.hour(), time.minute()));
    party.bookingId = req.BookingId;
    // The chooser asks about another party's booking as a table is clicked; one made elsewhere
    // while it is open, or before the save, is found under the write. The tables the opened
    // booking holds at its own moment were asked about by whoever booked over them.
    std::vector<long> held;
    if (opened_ && !props.isResWaiting && opened_->scheduleTime && opened_->calendarDate == f.date &&
        *opened_->scheduleTime == QTime(time.hour(), time.minute()) && opened_->duration == req.Duration &&
        opened_->serviceItemId == f.mealPeriodId)
        held = opened_->tableIds;
    ChoiceSnapshot shown = SnapshotChoice(party, held);
    TableChoiceOutcome out;
    out.choice = floorplan::hooks().ChooseTables(req);
    if (out.choice.cancelled) return std::nullopt;
    choiceShown_ = std::move(shown);

    const TablesMoment moment{f.date, QTime(time.hour(), time.minute()), req.Duration, f.mealPeriodId};
    // The plan asks about another party's booking only as a table is clicked: a table it was
    // handed and left chosen was tested for this moment only if it had been before. Else the
    // save asks about every table.
    bool untested = false;
    if (!(tablesCheckedAt_ && *tablesCheckedAt_ == moment))
        for (long id : out.choice.tableIds)
            if (id > 0 &&
                std::find(req.arrTablesIDSelected.begin(), req.arrTablesIDSelected.end(), id) != req.arrTablesIDSelected.end())
                untested = true;
    selectedTableIds = out.choice.tableIds;
    tablesChosen = true;
    if (untested)
        tablesCheckedAt_.reset();
    else
        tablesCheckedAt_ = moment;
    noTables = false;
    switch (then) {
    case Then::SaveEntry:
        out.wrote = true;
        out.outcome = SaveFutureWaitingList(f);
        break;
    case Then::SaveBooking:
        out.wrote = true;
        out.outcome = SaveBooking(f);
        break;
    case Then::Nothing: break;
    }
    if (out.wrote && out.outcome == SaveOutcome::Saved) cancelForm = false;
    return out;
}

} // namespace qv::reservations
