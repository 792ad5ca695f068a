#pragma once
// The member record's own rules, shared by every writer of P_Customer: the membership number
// (its entry mask, the proposal from the counter, the fixed-length test, the uniqueness test
// and the counter itself), the card expiry, the picture copies and the delete.
#include "core/Value.h"

#include <QString>

namespace qv::customers {

// ---- membership number ----
// The stored format ("AAAAAA", "999999", "AA-999"; a leading ">" is ignored) as a Qt input
// mask: upper case, every position optional so an empty number stays possible, "_" shown for
// an empty position. "A" a letter or digit, "?" a letter, "9" a digit, anything else literal.
QString MembershipInputMask(const QString& format);
// The number of characters a number of that format has ("AA-999": 6).
int MembershipMaskLength(const QString& format);
// The number proposed from a counter: zero-padded to a numeric format's length under fixed
// length (42 under "999999" is "000042"), else the counter as text.
QString ProposeMembershipNo(const QString& format, bool fixLength, const Value& counter);
// The proposal of this workstation's settings; empty while auto-generation is off.
QString ProposedMembershipNo();
// Fixed length is on and the number is neither empty nor as long as the format.
bool MembershipNoWrongLength(const QString& number);
// Another member (not `custId`) holds exactly this number; an empty number never clashes.
bool MembershipNoTaken(const QString& number, long custId);
// Inside the caller's transaction: reads the stored counter, writes it back advanced by one
// and returns the number it stood at (formatted as a proposal); the program state follows.
// Empty with nothing changed when the write failed (already reported).
QString TakeMembershipNo();
// The stored counter formatted as the proposal would show it now.
QString StoredMembershipProposal();

// ---- card ----
enum class ExpiryFault { None, WrongLength, BadMonth, NotNumeric };
// "mmyy": empty, or four characters, all digits, month 01 to 12.
ExpiryFault CheckCardExpiry(const QString& text);

// ---- pictures ----
// The stored copy of a member's picture: "cu_<key>_<name>" in the database's folder. The name
// is reduced to its base name; empty when nothing is left of it.
QString PicturePath(long custId, const QString& fileName);

// ---- delete ----
enum class DeleteOutcome { Deleted, HasBookings, Failed };
// Refused (text 3901) while any booking names the member. Otherwise the member and its special
// dates go in one transaction and, once committed, its two picture copies.
DeleteOutcome DeleteMember(long custId);

} // namespace qv::customers
