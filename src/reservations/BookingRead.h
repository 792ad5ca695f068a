#pragma once
// The lists of the booking form and the reading of an opened booking or future waiting entry
// into a plain record, with the captions, icons and audit texts its status shows.
#include "core/Currency.h"
#include "core/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qv::reservations {

struct ListEntry {
    long id = 0;
    QString text;
};

// The lists of the booking form, read once when it opens.
struct BookingLists {
    std::vector<ListEntry> mealPeriods;  // active, by description
    std::vector<ListEntry> specialDates; // active, by description (no empty entry)
    std::vector<ListEntry> referrals;    // active, by name (no empty entry)
    std::vector<ListEntry> cardTypes;    // active payment methods, by name
    std::vector<ListEntry> employees;    // "EMP - Name", by name
    QStringList titles;                  // salutations in id order
};
BookingLists ReadBookingLists();

// One booking or future waiting entry as the booking form shows it.
struct LoadedBooking {
    long bookingId = 0;
    bool isResWaiting = false;
    QDate calendarDate;
    std::optional<QTime> scheduleTime;
    QString handleStatus;
    int covers = 0;
    int duration = 0;
    QString reservedTables;
    long customerType = 0;
    long guestId = 0;     // the member's cust_id (type 0), else the booking's nonmember_id
    long nonMemberId = 0; // the booking's own nonmember_id column
    QString membershipNo, custName, lastName, title, phone1, phone2, email;
    QString notes; // the member's remark or the non-member's notes
    QString preference;
    bool smoke = false;
    bool confirmed = false;
    long referralId = 0;
    QString referralDesc;
    Currency deposit;
    bool ccGuarantee = false;
    QString ccName;
    Value ccNumberStored; // as stored: sealed, never shown
    long ccTypeId = 0;
    QString ccExpiry;
    long specialDateId = 0;
    QString adults, children, infants; // "" when none
    QString roomNo, userField1, userField2;
    QString specialInstruction; // not on the form: kept by its saves
    long cancelBy = 0, takenBy = 0, confirmBy = 0;
    QString cancelByName, flagByName, lastUpdatedByName;
    QDateTime bookDate, cancelDate, confirmDate, reminderSent, notificationSent, flagDate;
    float markFlag = 0;
    long custSpecialDateId = 0;
    long serviceItemId = 0;
    // What a save compares with the row before it writes.
    Value lastUpdated;
    Value lastUpdatedBy;
    // The booking's tables in the order of their rows (all of them: there may be more than five).
    std::vector<long> tableIds;
};

// Reads the booking (type 0 member, 1 non-member) or the waiting entry; nullopt when there is
// no such row or the customer type is neither 0 nor 1 for a booking.
std::optional<LoadedBooking> ReadBooking(long bookingId, long customerType, bool isResWaiting);
// The table rows of a booking, in row order.
std::vector<long> ReadBookingTables(long bookingId);

// A date-time as the form's audit labels show it: the date setting and " hh:mm am/pm"; "" for none.
QString FormatStamp(const QDateTime& value);
// "hh:mm AM/PM" of the booking's time, as the time box shows an opened booking.
QString OpenedTimeText(const std::optional<QTime>& time);

// What the status part of the form shows for an opened booking or entry.
struct StatusView {
    QString windowCaption; // empty: the form's own caption
    QString statusText;
    QString statusIcon; // "CANCELREC", "WAITINGLIST" or ""
    bool confirmedIcon = false;
    bool confirmByShown = false;
    long confirmByCaption = 4587; // text of the confirm-by caption (4421 for a cancelled booking)
    long confirmByEmployee = 0;   // 0: the list keeps its choice
    QString confirmTime;
    bool mailCaptionsShown = true;
    QString flagIcon; // "" hides the flag
    QString flagBy, flagTime;
    QString takenTime, notificationTime, reminderTime, lastUpdateTime, lastUpdateBy;
};
StatusView DescribeStatus(const LoadedBooking& b);

// The table and waiting-list buttons of an opened booking: usable for a past booking being
// booked again and for bookings still set or not shown up.
bool TableButtonsEnabled(const QString& loadedStatus, bool isReservePast);

} // namespace qv::reservations
