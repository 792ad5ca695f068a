#pragma once
// Tables taken at another workstation while this one chose them. The table chooser asks about
// the bookings that overlap a table when the table is clicked; a booking made elsewhere between
// that click and the save would otherwise be written over unasked, two parties on one table.
#include "floorplan/Chooser.h"

#include <optional>
#include <set>
#include <vector>

namespace qv::reservations {

// The table rows of other parties' bookings that overlap the party's window, as the chooser
// tests them: the party's meal period, its chooser date and the next, the statuses that hold a
// table. Only the rows on `tables` when that is not empty. Nullopt when they cannot be read.
std::optional<std::set<long>> OverlappingTableRows(const floorplan::Party& party, const std::vector<long>& tables = {});

// What the chooser was shown: the overlapping rows when it opened, and the tables the party
// held already (a clash on those was asked of whoever booked over them). Without the rows the
// chooser's own questions stand.
struct ChoiceSnapshot {
    floorplan::Party party;
    std::optional<std::set<long>> rows;
    std::vector<long> held;
};
ChoiceSnapshot SnapshotChoice(const floorplan::Party& party, const std::vector<long>& held);

// A table newly chosen now overlaps a booking row the chooser did not show: booked, moved,
// restored or given that table elsewhere meanwhile. Read inside the write's transaction: a
// failed read throws, so the write rolls back.
bool TakenSince(const ChoiceSnapshot& shown, const std::vector<long>& chosen);

} // namespace qv::reservations
