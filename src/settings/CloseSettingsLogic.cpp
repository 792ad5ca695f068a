/*
 * Reads the active meal periods, lets their ticks be changed in memory and writes back the rows
 * whose tick differs from the loaded one. Save leaves the baselines as they are; AfterCommit moves
 * them, so it is to be called once Save's writes are committed.
 */
#include "settings/CloseSettingsLogic.h"

#include "core/bas_common.h"

namespace qv::syssettings {

bool CloseSettingsLogic::Load()
{
    periods_.clear();
    bas_common::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id, MealPeriodDesc, isAutoChange FROM qryMealPeriod WHERE rec_status='A' "
                       "ORDER BY MealPeriodDesc"),
        {}, QStringLiteral("frmSystemSettings"), QStringLiteral("MealPeriodDesc"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        // Null counts as unticked here, but rs[2] itself is kept beside it for Save to match
        // against.
        const bool on = !rs[2].isNothing() && rs[2].toBool();
        periods_.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString(), rs[2], on, on});
    }
    return true;
}

void CloseSettingsLogic::SetAutoChange(int row, bool on)
{
    if (row >= 0 && row < static_cast<int>(periods_.size())) periods_[static_cast<size_t>(row)].autoChange = on;
}

bool CloseSettingsLogic::Save(SaveOutcome& outcome) const
{
    for (const Period& p : periods_) {
        if (p.autoChange == p.initial) continue;
        // The WHERE clause compares with IS, which matches a Null where = would not.
        const Value old = p.loaded.isEmpty() ? Value::null() : p.loaded;
        if (!WriteOneRow(
                QStringLiteral("UPDATE P_MealPeriodItem SET isAutoChange=?,&s1 WHERE Service_Item_Id=? AND isAutoChange IS ?"),
                {Value(p.autoChange), Value(p.id), old}, outcome))
            return false;
    }
    return true;
}

void CloseSettingsLogic::AfterCommit()
{
    for (Period& p : periods_) {
        if (p.autoChange == p.initial) continue;
        p.loaded = Value(p.autoChange);
        p.initial = p.autoChange;
    }
}

} // namespace qv::syssettings
