#pragma once
// The floor plans of a venue: the active venues, the active plans of the chosen one, and the
// delete of a plan with its placements, blocks and meal-period assignments in one
// transaction, its picture copy removed only after the commit.
#include "floorsetup/FloorSetupRecords.h"

namespace qv::floorsetup {

struct PlanEntry {
    long id = 0;
    QString name;
    bool isDefault = false;
    QString pictureFile;
};

class MntFloorPlanLogic {
public:
    bool LoadVenues();
    const std::vector<VenueEntry>& Venues() const { return venues_; }
    // Chooses the venue and reads its plans; false when the read failed.
    bool ChooseVenue(long venueId);
    long VenueId() const { return venueId_; }
    bool ReadPlans();
    const std::vector<PlanEntry>& Plans() const { return plans_; }

    enum class DeleteOutcome { Deleted, NoPlan, Cancelled, Failed };
    // The typed confirmation (4387), then the plan and what belongs to it.
    DeleteOutcome DeletePlan(int row);

private:
    std::vector<VenueEntry> venues_;
    std::vector<PlanEntry> plans_;
    long venueId_ = 0;
};

} // namespace qv::floorsetup
