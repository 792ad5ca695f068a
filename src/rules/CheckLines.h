#pragma once
// Check lines: writing, quantity changes, deletion and the order-item status with its
// instruction line. Each keeps the restricted-quantity counters in step in its transaction.
#include "rules/RulesTypes.h"

#include <QString>

namespace qv::rules {

// The new line's id; 0 when it was not written (nothing was counted then).
long NewCheckDtl(const CheckDtlRecord& line);
// Adds addQty (may be negative) to the line's quantity and to its item's sold count.
bool UpdateCheckQty(long lineId, long itemId, double addQty);
// Deletes one line (its child lines stay) and gives its quantity back.
bool DeleteCheckDtls(long lineId);
// Actions: 0 hold, 1 "R", 2 void, 3 "P", 4 served, 5 reminded. True when the status was set.
bool setOrderStatus(int action, long lineId, float holdMinutes);
// Whether the line carries the instruction of `action` already: for actions 1 to 4
// setOrderStatus then changes nothing.
bool HasOrderStatus(int action, long lineId);
// The quantity typed on the number pad, or -1 when cancelled or 0.
double AskQuantity(const QString& itemName);

} // namespace qv::rules
