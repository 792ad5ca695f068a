#pragma once
// Bookings and future waiting entries: the record the booking screens fill, the writers
// that create, rewrite, cancel and remove them, the duplicate-booking question, and the
// name look-ups shown with a booking.
//
// Stored forms: calendar_date is the date at 00:00:00, schedule_time the time of day on
// 1899-12-30. The screens' "AM/PM hh:mm" (or "hh:mm AM/PM") text is read at the writer's
// edge and made again by ScheduleTimeText. Card numbers are stored sealed with the site key.
#include "core/Currency.h"
#include "core/Value.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace qv::rules {

// Writer results.
enum BookingResult { kBookingDone = 0, kBookingFailed = -1, kBookingDeclined = -2 };

// Customer types of a booking or ticket.
enum ReserveCustomerType { kCustMember = 0, kCustNonMember = 1, kCustWalkIn = 2, kCustWalkInAlt = 3 };

// The shared anonymous guest every walk-in points at.
constexpr long kAnonymousGuestId = 1;

struct ReservationRecord {
    long bookingId = 0;
    QDate calendarDate;
    QString scheduleTime;  // as the screen gives it: "PM 07:30", "07:30 PM" or stored form
    QDateTime arrivalTime; // invalid or before 1900: none
    long customerId = 0;   // member cust_id (type 0) or non-member id (type 1); 0 none
    long mealPeriod = 0;
    long duration = 0;
    int covers = 0;
    QString preference;
    long venueId = 0; // 0: looked up when needed
    bool isBooking = true;
    long customerType = kCustMember;
    std::array<long, 5> tables{}; // table ids, 0 = empty slot
    QString nmName, nmLastName, nmTitle, nmPhone1, nmPhone2, nmEmail;
    long nmReferralSourceId = 0;
    QString nmReferralDesc;
    QString nmNotes;
    QString handleStatus; // empty: decided by the writer
    Currency deposit;
    bool ccGuarantee = false;
    QString ccName;
    QString ccNumber; // in clear (or already sealed); stored sealed
    long ccTypeId = 0;
    QString ccExpiry;
    QString phone1, phone2, email;
    QString specialInstruction;
    long specialDateId = 0;
    bool birthday = false;
    int adults = 0, children = 0, infants = 0;
    QString roomNo, userField1, userField2;
    long custSpecialDateId = 0;
    long takenBy = 0; // 0: the logged-in employee
    long confirmedBy = 0;
    long cancelledBy = 0;
    bool arrived = false;
    bool smoke = false;
};

// ---- booking times at the edges ----
// The time of day of "PM 07:30", "07:30 PM", "19:30" or the stored form; nullopt otherwise.
std::optional<QTime> ParseScheduleTime(const QString& text);
QString StoredDate(const QDate& date);
QString StoredTimeOfDay(const QTime& time);
// "PM 07:30" of a stored schedule_time; "" when it holds no time.
QString ScheduleTimeText(const Value& stored);
// The booking's moment: its date plus the time of day of its schedule_time.
QDateTime BookingMoment(const Value& calendarDate, const Value& scheduleTime);

// ---- card numbers ----
// The sealed form stored in CCNumber; a value already sealed is kept, empty stays empty.
QString SealCardNumber(const QString& number);
// "************1234": every digit but the last four hidden. Shorter numbers are hidden whole.
QString MaskCardNumber(const QString& number);
// The masked number of a stored CCNumber (sealed, or clear from before sealing).
QString ShownCardNumber(const Value& stored);
// The clear number of a stored CCNumber, for the card screen that must send it on.
QString ReadCardNumber(const Value& stored);

// ---- writers ----
int NewReservation(ReservationRecord& rec, long& bookingId, bool toResWaiting, bool noTableNames, bool confirmDuplicates);
// Both ask about a duplicate booking of the guest first; a caller that asked already (before
// its own transaction, so nothing stays locked while the user answers) passes false.
int UpdateReservation(ReservationRecord& rec, long ignored, bool rewriteTables, bool confirmDuplicates = true);
int UpdateResWaiting(ReservationRecord& rec, bool confirmDuplicates = true);
// Makes the booking's table rows those of `tables` (0 entries skipped): rows of tables that
// stay keep their status and take the covers, rows of tables that left go, new tables get a
// row. Runs inside the caller's transaction; false when a write failed.
bool RewriteTableRows(long bookingId, const std::vector<long>& tables, int covers, const QString& module, const QString& proc);
int RemoveResWaiting(long bookingId);
int RemoveReservation(long bookingId);
// False when a write failed (reported, nothing written).
bool CancelReservation(long bookingId, bool undo, bool isResWaiting);

// Meal-period name of another entry of the customer on the same date and meal period; "".
QString DuplicateReservation(ReservationRecord& rec, bool inResWaiting);
// True when the record may be written (asks about duplicates).
bool ConfirmDuplicateResv(ReservationRecord& rec);
// Sets the member's last reservation date from the member's latest booking of any status.
Value UpdateMbrLastResvDate(long custId);

// ---- look-ups ----
// Names of the tables of a comma-separated id list joined by ", "; warns on an empty list.
QString getTableName(const Value& tableIds);
QString GetVenueName(long venueId);

} // namespace qv::rules
