#pragma once
// What the check operations share: the amount and status texts of the lists, the stored status
// of a check read again before an action, and the removal of a check that a move or a combine
// left without lines.
#include "core/AmountText.h"
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace qv::checkops {

// The language text of a stored status: 'O' 3342, 'C' 3343, 'V' 3341; other codes as stored.
QString StatusText(const QString& status);

// The check's stored status ("O", "C", "V"); empty when the check does not exist.
QString StoredStatus(long checkId);
// True when the check has any payment row, whatever its status.
bool HasPayments(long checkId);
// True when the check holds no live line other than formula extras, priced or not: a free
// item, a set's content or an adjustment keeps it, so a move never deletes the guest's order.
bool IsCheckEmpty(long checkId);
// The tables the check is linked to.
std::vector<long> TablesOf(long checkId);
// Inside the caller's transaction: deletes the check with its lines and links and brings the
// status of its tables up to date. A check with payment rows is never deleted (false), nor one
// that is no longer open.
bool DeleteEmptyCheck(long checkId);
// Inside the caller's transaction: one surcharge or check discount of each formula stays on the
// check. A check that gets another check's charge (combined with it, or the line moved to it)
// would otherwise be charged it twice, both lines priced again over its own total. A line
// without a formula, or with a fixed amount for one (no tag), keeps its price and stays.
bool DropDuplicateCharges(long checkId, const QString& proc);
// After a change of the check's lines: the extras re-priced for the meal period, then the
// stored totals. False when a write failed.
bool RefreshTotals(long mealPeriodId, long checkId);

// Text ids the operations show besides those of the screens.
inline constexpr long kTextCheckGone = 9720;
inline constexpr long kTextNotOpen = 9721;
inline constexpr long kTextHasPayments = 9722;
inline constexpr long kTextChangedElsewhere = 9723;
inline constexpr long kTextNotSaved = 9724;
inline constexpr long kTextNoMealPeriod = 9725;
inline constexpr long kTextNotVoid = 9726;
inline constexpr long kTextNotClosed = 9727;

// Shows a refusal or failure (exclamation style); nothing for 0.
void Say(long textId);

} // namespace qv::checkops
