#pragma once
// Set-up rows that live data still needs (the kitchen an item cooks in, the payment method of
// an open check's payment, a signed-in register, the meal period of open checks) are not
// deleted from under it: the delete is refused with a message naming what uses the row, and
// where the row has an active flag the user may make it inactive instead. The screens of those
// rows describe their uses as a table of LiveUse and ask here.
#include "core/Value.h"

#include <QString>
#include <vector>

namespace qv {

struct LiveUse {
    // Takes the row's key as "?1" (as often as it likes); its first column names the first user
    // found (a check's serial, an item's name); no row: nothing of this kind uses the row.
    QString sql;
    // What the refusal says, "%s1" standing for that name.
    long text = 0;
    // Whether an inactive row still serves this use, so making it inactive is offered. A meal
    // period in service is not: the automatic change of meal period passes over inactive ones.
    bool inactiveServes = true;
    // Further values the statement takes after the key, as "?2", "?3", ...
    Params values = {};
};

struct FoundUse {
    QString message; // empty: nothing found
    bool inactiveServes = false;
    bool failed = false; // a use could not be read (said by the data layer): taken as in use
    bool Found() const { return failed || !message.isEmpty(); }
};

// The first use of `uses`, in their order, that has a row for the key.
FoundUse FirstLiveUse(const std::vector<LiveUse>& uses, long key, const QString& moduleName, const QString& procName);

// Tells the refusal: when `mayMakeInactive` and the use allows it, the message with the offer
// to make the row inactive instead, as a Yes/No question; otherwise the message alone. True when
// the user chose to make it inactive.
bool TellInUse(const FoundUse& use, bool mayMakeInactive, const QString& title);

// The question of TellInUse when the row may be made inactive instead.
constexpr long kTextMakeInactiveInstead = 41050;

} // namespace qv
