/*
 * Reads the floor plans, the meal periods and the links between them from the database, and writes
 * a link when a row is set. BuildFloorPlanGrid fills the rows unmarked; ChooseMealPeriod stores
 * the period and has RefreshMarks flag the rows linked to it, so the plans must be read before the
 * period is chosen. Set acts on the row's flag as last read, writes inside one transaction and
 * then reads the flags again. Row numbers are positions in the plan list and hold only until it is
 * rebuilt.
 */
#include "floorsetup/AssignFloorPlanLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <set>

namespace qv::floorsetup {

namespace {
const QString kModule = QStringLiteral("frmAssignFloorPlan");
}

bool AssignFloorPlanLogic::BuildFloorPlanGrid()
{
    // Emptied before the query, so a failed read leaves no rows rather than old ones.
    plans_.clear();
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT P_FloorPlan.Id,P_FloorPlan.VenueId,VenueName,FloorPlanName,isDefault "
                                                 "FROM P_FloorPlan JOIN P_Venue ON P_FloorPlan.VenueId=P_Venue.Id "
                                                 "WHERE P_FloorPlan.rec_status='A' AND P_Venue.rec_status='A' "
                                                 "ORDER BY VenueName, CASE WHEN isDefault<>0 THEN 0 ELSE 1 END, FloorPlanName"),
                                  {}, kModule, QStringLiteral("BuildFloorPlanGrid"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext())
        plans_.push_back({static_cast<long>(rs[0].toInt()), static_cast<long>(rs[1].toInt()), rs[2].toString(), rs[3].toString(),
                          rs[4].toInt() != 0, false});
    return true;
}

// Leaves the chosen meal period as it was; only the list of choices is read again.
bool AssignFloorPlanLogic::RefreshMealPeriodGrid()
{
    periods_.clear();
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT service_item_id,MealPeriodDesc FROM qryMealPeriod"), {},
                                             kModule, QStringLiteral("RefreshMealPeriodGrid"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) periods_.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString()});
    return true;
}

bool AssignFloorPlanLogic::ChooseMealPeriod(long serviceItemId)
{
    // Kept even when reading the marks fails, so a false result speaks of the marks and not of the
    // choice.
    mealPeriod_ = serviceItemId;
    return RefreshMarks();
}

bool AssignFloorPlanLogic::RefreshMarks()
{
    // Cleared before the read: if it fails, no row still shows the mark of the period chosen
    // earlier.
    for (AssignPlanRow& r : plans_) r.assigned = false;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT FloorPlanId FROM P_MealPeriodFloorPlan WHERE service_item_id=?"),
                                  {static_cast<long long>(mealPeriod_)}, kModule, QStringLiteral("RefreshFloorPlanGrid"));
    if (!rs.IsOpen()) return false;
    std::set<long> assigned;
    for (; !rs.eof(); rs.MoveNext()) assigned.insert(static_cast<long>(rs[0].toInt()));
    for (AssignPlanRow& r : plans_) r.assigned = assigned.count(r.planId) > 0;
    return true;
}

AssignFloorPlanLogic::SetAction AssignFloorPlanLogic::ActionFor(int row) const
{
    // A row outside the list, such as -1 for no selection, gives None, which Set turns into false
    // before it touches the database.
    if (row < 0 || row >= static_cast<int>(plans_.size())) return SetAction::None;
    return plans_[static_cast<size_t>(row)].assigned ? SetAction::Withdraw : SetAction::Assign;
}

bool AssignFloorPlanLogic::Set(int row)
{
    const SetAction action = ActionFor(row);
    if (action == SetAction::None || mealPeriod_ <= 0) return false;
    const AssignPlanRow plan = plans_[static_cast<size_t>(row)];
    const auto period = static_cast<long long>(mealPeriod_);
    bool gone = false;
    // Each failed step returns false from the lambda. For example, with plans 4 and 7 in one venue
    // and plan 4 linked to period 2, Set on plan 7 deletes the link (2, 4) and inserts (2, 7).
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdSetClick"), [&] {
        if (action == SetAction::Withdraw)
            return modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriodFloorPlan"),
                                          QStringLiteral("FloorPlanId=? AND service_item_id=?"),
                                          {static_cast<long long>(plan.planId), period}) == 0;
        // A plan deleted or retired at another workstation since the list was read would leave
        // the venue's meal period pointing at no plan, its present one withdrawn for nothing.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FloorPlan JOIN P_Venue ON P_FloorPlan.VenueId=P_Venue.Id "
                                                 "WHERE P_FloorPlan.Id=? AND P_FloorPlan.VenueId=? "
                                                 "AND P_FloorPlan.rec_status='A' AND P_Venue.rec_status='A'"),
                                  {static_cast<long long>(plan.planId), static_cast<long long>(plan.venueId)}, kModule,
                                  QStringLiteral("cmdSetClick"))) {
            // Only noted here; the message waits until the transaction has ended, so it is not
            // held open while the user reads.
            gone = true;
            return false;
        }
        // Every plan of the venue in this meal period goes, so a venue never keeps two.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriodFloorPlan"),
                                   QStringLiteral("service_item_id=? AND FloorPlanId IN "
                                                  "(SELECT Id FROM P_FloorPlan WHERE VenueId=?)"),
                                   {period, static_cast<long long>(plan.venueId)}) != 0)
            return false;
        const long id = modDBRtn::GetPk(QStringLiteral("P_MealPeriodFloorPlan"), QStringLiteral("Id"));
        // A key of 0 or less counts as a failure, so no link is inserted under it.
        if (id <= 0) return false;
        modDBRtn::Columns c;
        c.add("Id", static_cast<long long>(id));
        c.add("service_item_id", period);
        c.add("FloorPlanId", static_cast<long long>(plan.planId));
        return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_MealPeriodFloorPlan")), c.values, kModule,
                                    QStringLiteral("cmdSetClick"))
            .ok();
    });
    // Said, so the plan left unassigned in the list is not taken for a save that went through.
    if (gone) ui().ShowMsg(bas_common::GetLangText(9121), vbExclamation, QString(), 0);
    // Done after a failure too, so the marks follow the stored links. The plans themselves are not
    // read again, and the result still tells only whether the write went through.
    RefreshMarks();
    return ok;
}

} // namespace qv::floorsetup
