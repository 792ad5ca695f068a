#pragma once
// The floor plans by meal period: the active plans of the active venues (each venue's default
// plan first), the meal periods, the marks of the plans assigned to the chosen meal period,
// and Set, which assigns or withdraws by the row's mark (never by a caption). A venue has one
// plan per meal period: assigning deletes every row of that venue and meal period first, in
// the same transaction.
#include "core/Db.h"

#include <QString>
#include <vector>

namespace qv::floorsetup {

struct AssignPlanRow {
    long planId = 0;
    long venueId = 0;
    QString venueName;
    QString planName;
    bool isDefault = false;
    bool assigned = false;
};

struct MealPeriodEntry {
    long id = 0;
    QString desc;
};

class AssignFloorPlanLogic {
public:
    bool BuildFloorPlanGrid();
    bool RefreshMealPeriodGrid();
    const std::vector<AssignPlanRow>& Plans() const { return plans_; }
    const std::vector<MealPeriodEntry>& MealPeriods() const { return periods_; }

    // Chooses the meal period and refreshes the marks.
    bool ChooseMealPeriod(long serviceItemId);
    long MealPeriodId() const { return mealPeriod_; }
    bool RefreshMarks();

    // What Set does on the row: withdraw an assigned plan, else assign it.
    enum class SetAction { None, Assign, Withdraw };
    SetAction ActionFor(int row) const;
    // Set on the row; false when nothing was written (no row, no meal period, failed write).
    bool Set(int row);

private:
    std::vector<AssignPlanRow> plans_;
    std::vector<MealPeriodEntry> periods_;
    long mealPeriod_ = 0;
};

} // namespace qv::floorsetup
