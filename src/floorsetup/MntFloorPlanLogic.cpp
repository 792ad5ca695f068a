/*
 * Lists the active floor plans of one venue and deletes a plan together with the rows that refer
 * to it. Control runs from LoadVenues to ChooseVenue, which stores the venue id that ReadPlans
 * queries by. DeletePlan takes a row index into the list ReadPlans last filled and, once its
 * transaction has run, refills that list whether or not it committed, so row numbers held from
 * before no longer apply.
 */
#include "floorsetup/MntFloorPlanLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QFile>

namespace qv::floorsetup {

namespace {
const QString kModule = QStringLiteral("frmMntFloorPlan");
constexpr long kTextConfirm = 4387;
} // namespace

bool MntFloorPlanLogic::LoadVenues()
{
    venues_ = ReadVenues(true, kModule);
    return !venues_.empty();
}

bool MntFloorPlanLogic::ChooseVenue(long venueId)
{
    venueId_ = venueId;
    return ReadPlans();
}

bool MntFloorPlanLogic::ReadPlans()
{
    // Emptied before the query, so a failed read leaves no plans rather than those of the venue
    // chosen before.
    plans_.clear();
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT Id,FloorPlanName,isDefault,LayoutImageFileName FROM P_FloorPlan "
                                                 "WHERE rec_status='A' AND VenueId=? ORDER BY Id"),
                                  {static_cast<long long>(venueId_)}, kModule, QStringLiteral("RefreshVenueGrid"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext())
        plans_.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString(), rs[2].toInt() != 0, rs[3].toString()});
    return true;
}

MntFloorPlanLogic::DeleteOutcome MntFloorPlanLogic::DeletePlan(int row)
{
    if (row < 0 || row >= static_cast<int>(plans_.size())) return DeleteOutcome::NoPlan;
    // A copy, not a reference: ReadPlans clears plans_ further down, and the id and picture name
    // are still needed after that.
    const PlanEntry plan = plans_[static_cast<size_t>(row)];
    if (!ui().SafeConfirm(bas_common::GetLangText(kTextConfirm))) return DeleteOutcome::Cancelled;
    const Params p{static_cast<long long>(plan.id)};
    // Placements, blocks and assignments of a plan that is gone would point the floor plan at
    // nothing; they go with it, or nothing goes.
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdDelete"), [&] {
        // DeleteRecord gives 0 on success. The chain stops at the first delete that fails, and the
        // false result fails the whole transaction.
        return modDBRtn::DeleteRecord(QStringLiteral("P_FloorTables"), QStringLiteral("FloorPlanId=?"), p) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_Service_Table"), QStringLiteral("floorplan_id=?"), p) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriodFloorPlan"), QStringLiteral("FloorPlanId=?"), p) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_FloorPlan"), QStringLiteral("Id=?"), p) == 0;
    });
    ReadPlans();
    if (!ok) return DeleteOutcome::Failed;
    // Only once the row is gone: a refused delete keeps the plan and its picture together.
    const QString copy = PictureCopyPath(plan.id, plan.pictureFile);
    if (!copy.isEmpty()) QFile::remove(copy);
    return DeleteOutcome::Deleted;
}

} // namespace qv::floorsetup
