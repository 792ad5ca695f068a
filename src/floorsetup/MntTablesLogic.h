#pragma once
// The restaurant's tables (P_Tables) on the grid-and-detail frame: venue, name, default covers,
// notes and status. A name is unique over every venue and status, whatever its letter case,
// and is stored as typed. A table that was ever booked or ever had a check is kept; deleting
// one takes its placements on floor plans and its blocks with it.
#include "core/MaintenanceLogic.h"
#include "floorsetup/FloorSetupRecords.h"

namespace qv::floorsetup {

struct TableRecord {
    long venueId = 0;
    QString name;
    int covers = 1; // 1 to 99
    QString notes;
    bool active = true;
};

class MntTablesLogic {
public:
    using Outcome = MaintenanceLogic::SaveOutcome;
    static constexpr int kMaxCovers = 99;

    MntTablesLogic();
    MaintenanceLogic& List() { return list_; }
    const MaintenanceLogic& List() const { return list_; }

    // The venues (every one, by name); false when there is none, after "Please setup Venue first.".
    bool LoadVenues();
    const std::vector<VenueEntry>& Venues() const { return venues_; }
    // The messages and the venues; false without a venue.
    bool Prepare();
    // Prepare, then the list (only with a venue).
    bool Load();

    // The current row's values (covers 1 when empty or outside 1 to 99).
    TableRecord Current() const;
    // The covers the list shows: 0 when empty.
    static long ListedCovers(const Value& covers);

    // Name (required, unique), then the record, in one transaction. A venue deleted at another
    // workstation since the venues were read: said, nothing written (Failed), the venues read again.
    Outcome Save(const TableRecord& r);
    // Refused (4259, 4269) for a table with any booking or any check; otherwise the typed YES,
    // then the table, its placements and its blocks in one transaction, where the two tests
    // are made again.
    MaintenanceLogic::DeleteOutcome Delete();
    // The two tests, each refusal said; true when the table may go.
    static bool DeleteOk(long tableId);

private:
    MaintenanceLogic list_;
    std::vector<VenueEntry> venues_;
};

} // namespace qv::floorsetup
