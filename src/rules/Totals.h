#pragma once
// Check totals and the lines whose price depends on other lines.
#include "core/Currency.h"
#include "rules/RulesTypes.h"

#include <QStringView>
#include <optional>

namespace qv::rules {

// What one line adds to its check, as the sums count it: an item line (B, F, C, P) quantity x
// unit price rounded as a line, an item discount its price, any other charge its price at one
// decimal; an instruction nothing. Lists that show a line's amount show this.
Currency LineCharge(const QString& type, double quantity, Currency unitPrice);
// A check's lines summed by their shares, each counted as CountedAmount counts it (Money.h),
// and the totals those sums make: the one sum of a check's money, for the check's own lines and
// for lines not written yet.
struct LineSums {
    Currency items, itemDiscounts, checkDiscounts, surcharges, extras;
    // A line that is not void, its ItemType in upper case.
    void Add(QStringView itemType, double quantity, Currency unitPrice);
    CheckTotals Totals() const;
};
// The sums of the check's live lines. False when the lines could not be read.
bool getTotals(CheckTotals& totals, long checkId);
// The amount an item discount of the line takes off: the line and the lines under it (its
// sub-items, modifiers and set contents), void ones and those left to an item discount of
// their own excepted, each at quantity x (price + adjustment) rounded as a line.
Currency ItemDiscountBase(long lineId);
// The price of an item-discount line from its formula over that base: never above 0.
Currency ItemDiscountPrice(const QString& formula, Currency base, long checkId);
// Re-prices the first item discount under the line over ItemDiscountBase. True when done or
// when the line has no discount; false when the line is gone or a write failed.
bool RefreshItemDiscount(long lineId);
// The four total columns of P_Check as they are stored. ExtraTotal holds the extras AND the
// surcharges, SurchargeTotal the surcharges alone (a share of ExtraTotal, shown apart), so that
// ItemSubTotal + DiscountTotal + ExtraTotal is what the guest pays; databases written before
// keep reading right.
struct StoredTotals {
    Currency ItemSubTotal;
    Currency DiscountTotal;
    Currency SurchargeTotal;
    Currency ExtraTotal;
    bool operator==(const StoredTotals&) const = default;
};
StoredTotals ToStored(const CheckTotals& totals);
// The check's amount due from its stored columns: the one definition every reader uses. The
// surcharge is inside ExtraTotal: adding SurchargeTotal again would count it twice.
Currency AmountDue(const StoredTotals& stored);
// The view that SQL readers join for a check's amount due: one row per check, columns CheckId
// and AmountDue, the same sum as AmountDue above, and Extras, the extras without the surcharges
// (for a list that shows the surcharges apart). Join it, never add the columns in place.
inline constexpr const char* kAmountDueView = "qryCheckAmountDue";
// The amount due of the check as stored now. False when the check is gone or unreadable.
bool ReadAmountDue(long checkId, Currency& due);

// The one owner of a check's stored totals: on an open check re-prices the lines priced from
// other lines (surcharges and check discounts over the item total after item discounts,
// formula extras of the meal period), then writes the four total columns from the live lines.
// Every writer of lines calls it in its own transaction (it joins the caller's). mealPeriodId
// 0 takes the check's own meal period. A closed or void check's lines are final: only its sums
// are written, nothing re-priced. False when the check is gone or a read or write failed.
bool WriteCheckTotals(long checkId, long mealPeriodId = 0);

// A change of an open check's guests, through the same owner: the new count is written and
// the formula extras re-priced for it (whatever SHOW_EXTRA says: a charge per guest must follow
// the guests), then the totals, in the caller's transaction. `shownGuests`, when given, is the
// count the screen showed: another workstation's change since refuses the write.
enum class GuestsWrite { Done, ChangedElsewhere, NotOpen, Failed };
GuestsWrite WriteCheckGuests(long checkId, double guests, long mealPeriodId = 0, std::optional<double> shownGuests = {});

} // namespace qv::rules
