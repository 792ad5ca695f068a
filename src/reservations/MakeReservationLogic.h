#pragma once
// The rules of the booking form frmMakeReservation: its modes, the checks of a booking, the
// record the saves fill, the saves of a booking, a future waiting entry and the moves between
// the two, the table choice on the floor plan, and the card and customer state the form keeps.
// The form only shows what this class decides and hands it the fields as they stand.
#include "core/Currency.h"
#include "floorplan/FloorPlanHooks.h"
#include "reservations/BookingRead.h"
#include "reservations/CustomerPanel.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/TablesTaken.h"
#include "reservations/TimeList.h"
#include "rules/Bookings.h"
#include "rules/Waiting.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace qv::reservations {

// What the caller sets before it shows the form (every use starts from a new instance).
struct BookingFormProps {
    long actionMode = 0; // 0 new booking; 1 open BookingId; other values: empty fields, nothing loaded
    long bookingId = 0;
    bool isResWaiting = false; // BookingId names a future waiting entry
    long customerType = 0;     // 0 member, 1 non-member
    long custId = 0;           // the caller's customer key
    QDateTime calendarDate;
    long venueId = 0;
    long serviceItemId = 0; // kept, not used: a new booking starts with the first meal period
    float covers = 0;
    long tableId = 0;
    bool isInetResv = false;
    bool isReservePast = false; // book a past booking again
    bool updateAllow = true;
    // The caller's writes that belong to saving the opened booking (actionMode 1): run in the
    // same transaction after it, so both land or neither does.
    std::function<bool()> alsoOnSave;
};

// The fields of the form as they stand when it checks or saves.
struct BookingFields {
    QDate date;
    QString timeText;
    long mealPeriodId = 0; // 0: none chosen
    QString durationText;
    QString coversText;
    QString adultText, childrenText, infantText;
    bool memberOption = false;
    QString custName, lastName, title, phone1, phone2, email, notes;
    long referralId = 0; // 0: the empty entry
    QString referralDesc;
    long specialDateId = 0; // 0: the empty entry
    QString preference;
    bool smoke = false;
    QString roomNo, depositText, userField1, userField2;
    bool ccGuarantee = false;
    QString ccNumberText; // as the card box shows it (masked when not typed again)
    long ccTypeId = 0;    // 0: no entry chosen
    QString ccName, ccExpiry;
    long takenBy = 0, confirmBy = 0;
};

// The control a failed check puts the focus into.
enum class FocusField { None, MealPeriod, Time, Duration, Covers, CustName, Date, Phone1, CCExpiry };

struct CheckResult {
    bool ok = true;
    FocusField focus = FocusField::None;
    explicit operator bool() const { return ok; }
};

enum class SaveOutcome {
    Saved,    // written: the form closes with CancelForm False
    Failed,   // refused or failed, told; the input stays for another try
    Declined, // the user declined a question; nothing said
    Changed,  // the row changed elsewhere since it was opened: told, nothing written, read again
};

class MakeReservationLogic {
public:
    explicit MakeReservationLogic(NowFunction now = DatabaseNow);

    BookingFormProps props;

    // ---- opening ----
    const BookingLists& Lists();
    // A new booking needs an active meal period: false after telling the user there is none.
    bool CanOpen();
    // Reads the opened booking or entry (ActionMode 1); nullopt when there is none. Keeps what
    // the saves compare and keep: the status, date and time, tables, guest and card.
    const std::optional<LoadedBooking>& ReadOpened();
    const std::optional<LoadedBooking>& Opened() const { return opened_; }
    // The covers the form proposes: the caller's, or 2.
    int ProposedCovers() const;
    // The expected stay for that party in the meal period; the default dine-in stay when none.
    int ProposedDuration(long mealPeriodId, int covers) const;
    QDateTime Now() const { return now_(); }

    // ---- time list ----
    // Rebuilds the list for the meal period and date; the previous day's period is kept for
    // the table choice.
    const TimeList& BuildTimes(long mealPeriodId, const QDate& date);
    const TimeList& Times() const { return times_; }

    // ---- checks ----
    // The checks of a booking in their order; the first failure has told the user.
    CheckResult ValidateBooking(const BookingFields& f, bool forceNowCheck);
    // The Save button's refusal of a date moved into the past (only a changed date or time).
    CheckResult CheckPastDate(const BookingFields& f);
    // Both name boxes empty: 4362.
    static bool ValidCustName(const BookingFields& f);

    // ---- the buttons that write ----
    // Save: the right, the checks, then the booking or the waiting entry.
    SaveOutcome Save(const BookingFields& f);
    // The waiting-list button: a new entry, or the opened booking moved to the future waiting list.
    SaveOutcome AddToWaitingList(const BookingFields& f);
    // The table button: the checks, the floor plan, then by mode the save that follows. Nullopt
    // when nothing was chosen or a check failed; otherwise the choice made, with the outcome of
    // the save that followed it (Saved with nothing written for an opened booking, which the
    // Save button writes later).
    struct TableChoiceOutcome {
        floorplan::ChooseTablesResult choice;
        bool wrote = false;
        SaveOutcome outcome = SaveOutcome::Saved;
    };
    std::optional<TableChoiceOutcome> ChooseTables(const BookingFields& f, CheckResult* failedCheck = nullptr);

    // ---- state the form keeps ----
    std::array<long, 5> selectedTableIds{};
    // The booking is saved without its table names (the new-booking Save); a table choice ends it.
    bool noTables = false;
    // Set once a table choice was confirmed on this form.
    bool tablesChosen = false;
    bool cancelForm = true;
    // Leaving the name box forgets the chosen guest (a new guest is typed).
    void ForgetGuest();
    // A guest chosen in the customer search or loaded with the booking.
    void SetGuest(long custId);
    long RecordCustId() const { return recordCustId_; }

    // ---- customer ----
    // The member's or non-member's details, counts and, for a member, the special date on the
    // date; the member's card is kept for the copy button.
    std::optional<CustomerDetails> LoadCustomer(long custId, bool isMember);
    // The special date and birthday of the member on the date; told when `tell`.
    SpecialDateMatch CheckSpecialDate(long custId, const QDate& date, bool tell);
    const SpecialDateMatch& SpecialDate() const { return special_; }
    // The customer option: 0 member, 1 non-member. A non-member carries no member's special
    // date or birthday.
    void SetCustomerType(long type);

    // ---- card ----
    // The card number as the box shows it: masked to its last four digits.
    QString ShownCard() const { return cardShown_; }
    // The card taken is sealed with a key this database's folder does not hold: the box says
    // so while it stands empty, and a save that leaves it empty keeps the card.
    bool CardUnreadable() const;
    // Takes the stored card of a loaded booking or of the member.
    void SetStoredCard(const Value& stored);
    // The number a save writes: the stored one while the box still shows it masked, else the
    // digits typed.
    QString EffectiveCardNumber(const QString& boxText) const;
    // The member's stored card copied into the card fields (the box shows it masked).
    struct CardCopy {
        QString shown, expiry, name;
        long typeId = 0;
    };
    std::optional<CardCopy> CopyMemberCard();
    bool UpdateMemberCard(const BookingFields& f);
    bool UpdateContact(const BookingFields& f);

    // ---- records ----
    rules::ReservationRecord FillBookingRecord(const BookingFields& f, bool forWaitingList) const;
    rules::WaitingListRecord FillWaitingTicket(const BookingFields& f, long entryId, long guestId) const;

private:
    // The guest the saves write for: the opened booking keeps its own; else the chosen one.
    long SaveCustId() const;
    // withGuest: the write also rewrites the opened entry's non-member guest, so a change made
    // to that guest elsewhere counts too.
    bool OpenedChanged(const QString& table, bool withGuest) const;
    // The stamp of the non-member guest row, "" when it has none or is gone.
    QString GuestStamp(long guestId) const;
    SaveOutcome SaveBooking(const BookingFields& f);
    SaveOutcome SaveFutureWaitingList(const BookingFields& f);
    SaveOutcome MoveBookingToWaitingList(const BookingFields& f);
    SaveOutcome NewWaitingEntry(const BookingFields& f, bool removeOpenedBooking);
    // Runs the writes in one transaction, first checking (when a table is named) that the opened
    // row is still as it was read; a failure is told with failText, a change made elsewhere
    // with its own message.
    SaveOutcome WriteOpened(const QString& openedTable, long failText, const std::function<bool()>& writes,
                            bool withGuest = false);
    void TellChanged();
    // The moment the tables in the slots were last tested or held for: the opened booking's own,
    // or the one the chooser was shown. Empty for a new booking.
    struct TablesMoment {
        QDate date;
        QTime time;
        int duration = 0;
        long mealPeriod = 0;
        bool operator==(const TablesMoment&) const = default;
    };
    std::optional<TablesMoment> tablesCheckedAt_;
    // Tables kept for another moment than they were held or chosen for are tested against the
    // other bookings, as the chooser tests them: false when the user declined a clash.
    bool TablesFreeAt(const BookingFields& f);
    // The party the chooser tests the tables for at the form's moment.
    floorplan::Party ChooserParty(const BookingFields& f, const QTime& time) const;
    // What the chooser, or the questions of TablesFreeAt, last showed for the tables in the
    // slots; none for tables held as the booking was opened.
    std::optional<ChoiceSnapshot> choiceShown_;
    // Under the write: a table in the slots was booked elsewhere since it was shown. Sets
    // tablesTaken_, which WriteOpened tells after the rollback.
    bool TablesTakenMeanwhile();
    bool tablesTaken_ = false;

    NowFunction now_;
    std::optional<BookingLists> lists_;
    std::optional<LoadedBooking> opened_;
    TimeList times_;
    long recordCustId_ = 0;
    SpecialDateMatch special_;
    std::optional<MemberCard> memberCard_;
    QString cardStored_; // stored form (sealed) of the number the box shows masked
    QString cardShown_;
    // The opened entry's non-member guest as it was read: whose, and its stamp.
    long guestStampId_ = 0;
    QString guestStamp_;
};

// The number read from the start of a text ("12.50abc" gives 12.5, no number gives 0), as the
// deposit box keeps it.
QString LeadingNumberText(const QString& text);
// The whole number of a count box; blank or no number gives 0.
int CountOf(const QString& text);

} // namespace qv::reservations
