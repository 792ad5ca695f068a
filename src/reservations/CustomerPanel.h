#pragma once
// The customer part of the booking form: the chosen guest's details, booking counts, special
// date and birthday on the booking date, and the write-back of a member's card or a guest's
// contact details.
#include "core/Value.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv::reservations {

// A member's card as stored on the member (the number sealed, never shown in clear).
struct MemberCard {
    Value number;
    QString expiry, name;
    long typeId = 0;
};

struct CustomerDetails {
    long custId = 0;
    bool isMember = false;
    QString custName, lastName, title, phone1, phone2, email;
    QString membershipNo; // members only
    QString notes;        // the member's remark or the non-member's notes
    MemberCard card;      // members only
};
std::optional<CustomerDetails> ReadCustomer(long custId, bool isMember);

struct BookingCounts {
    long upcoming = 0, served = 0, noShow = 0, cancelled = 0;
    long Total() const { return upcoming + served + noShow + cancelled; }
};
// All 0 when the guest has no booking.
BookingCounts ReadBookingCounts(long custId, bool isMember);

// A member's special date and birthday falling on a booking date.
struct SpecialDateMatch {
    long custSpecialDateId = 0; // the member's special-date row; 0 none
    QString description;        // its kind
    bool birthday = false;
    QString label; // "Anniversary, Birthday", " Birthday", "" ...
};
SpecialDateMatch FindSpecialDate(long custId, const QDate& bookingDate);
// The special-date and birthday messages of a match (one each); none when nothing matched.
void TellSpecialDate(const SpecialDateMatch& match, const QDate& bookingDate);

// The member's card written back to the member, sealed. Asks the right to change customers,
// refuses a number that cannot be sealed; tells the user the outcome only on success.
// `number` is the clear number or the stored (sealed) form; typeId 0 writes no card type.
bool UpdateMemberCard(long custId, const QString& custName, const QString& number, const QString& name, long typeId,
                      const QString& expiry);
// The contact details written back to the member or non-member; asks before writing two
// empty phones. True when a row was written.
bool UpdateContact(long custId, bool isMember, const QString& custName, const QString& phone1, const QString& phone2,
                   const QString& email);

} // namespace qv::reservations
