#pragma once
// The stored state of a table kept in step with the parties at it, shared by the host stand's
// arrival, its undo, removal and the change of table, and the removal of a booking from the
// booking history.
#include <QString>

namespace qv::rules {

// The floor plan the table stands on in the meal period (the host stand may show every venue,
// where no single plan is current); -1 when the table is on none of the period's plans.
long PlanOfTable(long tableId, long mealPeriodId);

// After a party arrived, left or moved: the table's seated status is lifted when no party and no
// open check remain on it, and with table sharing it is full exactly when the parties at it fill
// its seats on the plan. False when a write failed (reported).
bool FollowPartiesAt(long tableId, long mealPeriodId, const QString& module, const QString& proc);

} // namespace qv::rules
