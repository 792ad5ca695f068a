/*
 * Keeps a grid of minutes per meal period and cover count in memory and writes back the cells
 * flagged as modified. Load must come first, since it creates the rows the other methods work on.
 * A reset, the statistics or SetCell then change cells and set their flags, and SaveDB goes by
 * those flags alone. SaveDB leaves the flags as they are; Load starts again with none set.
 */
#include "reservations/SetExpDurationLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"

#include <algorithm>
#include <cmath>

namespace qv::reservations {

namespace {
const QString kModule = QStringLiteral("frmSetExpDuration");
} // namespace

// Rows and unsaved changes are dropped before the first query. If only the second query fails, the
// result is false but the rows remain, filled with the defaults.
bool SetExpDurationLogic::Load()
{
    rows.clear();
    edited = false;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT service_item_id, MealPeriodDesc, duration FROM qryMealPeriod "
                                                            "WHERE rec_status='A' ORDER BY MealPeriodDesc"),
                                             {}, kModule, QStringLiteral("RefreshGrid"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        DurationRow r;
        r.serviceItemId = static_cast<long>(rs[0].toInt());
        r.desc = rs[1].toString();
        r.defaultMinutes = rs[2].toInt();
        // Sizes without a saved row keep the default: with a default of 90 and one saved row of
        // 120 for 4 covers, index 3 holds 120 and the other eleven 90.
        r.minutes.fill(r.defaultMinutes);
        rows.push_back(std::move(r));
    }
    Recordset saved = bas_common::OpenRecordset(
        QStringLiteral(
            "SELECT service_item_id, Covers, ExpectedDuration FROM P_MealPeriodDuration ORDER BY service_item_id, Covers"),
        {}, kModule, QStringLiteral("RefreshGrid"));
    if (!saved.IsOpen()) return false;
    for (; !saved.eof(); saved.MoveNext()) {
        const int row = FindServiceRow(static_cast<long>(saved[0].toInt()));
        const int covers = saved[1].toInt();
        // A period no longer active, or a size outside the classes, has no cell.
        if (row < 0 || covers < 1 || covers > 12) continue;
        // Saved minutes are taken as stored, without rounding or limits, and are not flagged, so
        // loading alone gives SaveDB nothing to write.
        rows[static_cast<size_t>(row)].minutes[static_cast<size_t>(covers - 1)] = saved[2].toInt();
    }
    return true;
}

void SetExpDurationLogic::ResetToPeriodDefault()
{
    for (DurationRow& r : rows)
        for (size_t i = 0; i < r.minutes.size(); ++i) {
            // The comparison has to come before the overwrite, or no cell would ever differ. A
            // cell at 120 with a default of 90 becomes 90 and is flagged.
            r.modified[i] = r.minutes[i] != r.defaultMinutes;
            r.minutes[i] = r.defaultMinutes;
        }
}

int SetExpDurationLogic::FindServiceRow(long serviceItemId) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].serviceItemId == serviceItemId) return static_cast<int>(i);
    return -1;
}

// An average of 100 gives 6 whole steps, so 90; 14.9 gives 0 steps and no value; 2000 gives 1995,
// cut to 1440.
std::optional<int> SetExpDurationLogic::StatMinutes(double average)
{
    const int m = static_cast<int>(std::floor(average / kStep)) * kStep;
    if (m < kMin) return std::nullopt;
    return std::min(m, kMax);
}

// Starts with Load, so cell changes not yet saved are lost. Cells without a usable average keep
// their saved or default minutes and stay unflagged.
bool SetExpDurationLogic::CalWithStatistics()
{
    const bool keepEdited = edited;
    if (!Load()) return false;
    // Load has cleared the mark; it is put back so that an earlier edit by hand is still asked
    // about on Cancel.
    edited = keepEdited;
    const QString diff =
        modSQLConv::SQLDateDiff(modSQLConv::SQLDatePartCode(7), QStringLiteral("arrival_time"), QStringLiteral("departure_time"));
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT service_item_id, ReservedCovers, ") +
                                                 modSQLConv::SQLRound(QStringLiteral("AVG(") + diff + u')', 0) +
                                                 QStringLiteral(" AS AvgDuration FROM P_Reservation WHERE departure_time IS NOT "
                                                                "NULL AND arrival_time IS NOT NULL GROUP BY service_item_id, "
                                                                "ReservedCovers ORDER BY service_item_id, ReservedCovers"),
                                             {}, kModule, QStringLiteral("CalWithStatistics"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        // No grid row, no average or no cover: nothing to say about a cell.
        const int row = FindServiceRow(static_cast<long>(rs[0].toInt()));
        const int covers = rs[1].toInt();
        if (row < 0 || covers < 1 || rs[2].isNull()) continue;
        const auto minutes = StatMinutes(rs[2].toDouble());
        if (!minutes) continue;
        const size_t col = static_cast<size_t>(std::min(covers, 12) - 1);
        DurationRow& r = rows[static_cast<size_t>(row)];
        r.minutes[col] = *minutes;
        // Flagged even when the average equals the saved minutes, so SaveDB writes this cell too.
        r.modified[col] = true;
    }
    return true;
}

// A row or cover count outside the grid is ignored. Minutes are held between 15 and 1440 but not
// rounded to a step, so a caller has to pass multiples of 15.
void SetExpDurationLogic::SetCell(int row, int covers, int minutes)
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || covers < 1 || covers > 12) return;
    DurationRow& r = rows[static_cast<size_t>(row)];
    r.minutes[static_cast<size_t>(covers - 1)] = std::clamp(minutes, kMin, kMax);
    r.modified[static_cast<size_t>(covers - 1)] = true;
    edited = true;
}

// Each flagged cell is tried as an update first and inserted only when no row was there to change.
// Returning false from the lambda gives up the whole save, including cells already written.
bool SetExpDurationLogic::SaveDB() const
{
    return bas_common::RunInTransaction(kModule, QStringLiteral("SaveDB"), [this] {
        for (const DurationRow& r : rows) {
            for (int c = 1; c <= 12; ++c) {
                if (!r.modified[static_cast<size_t>(c - 1)]) continue;
                const int value = r.minutes[static_cast<size_t>(c - 1)];
                QString sql =
                    QStringLiteral("UPDATE P_MealPeriodDuration SET ExpectedDuration=?,&s1 WHERE service_item_id=? AND Covers=?");
                auto res = modDBRtn::SaveRecord(sql, {value, r.serviceItemId, c}, kModule, QStringLiteral("SaveDB"));
                if (!res.ok()) return false;
                // A changed row means the cell was already stored; inserting as well would give
                // the same period and size a second row.
                if (res.rows > 0) continue;
                const long id = modDBRtn::GetPk(QStringLiteral("P_MealPeriodDuration"));
                // A key of 0 counts as failure, so no row is inserted under it.
                if (id == 0) return false;
                QString ins = QStringLiteral("INSERT INTO P_MealPeriodDuration (id,service_item_id,Covers,ExpectedDuration,&s1) "
                                             "VALUES (?,?,?,?,&s2)");
                if (!modDBRtn::SaveRecord(ins, {id, r.serviceItemId, c, value}, kModule, QStringLiteral("SaveDB")).ok())
                    return false;
            }
        }
        return true;
    });
}

} // namespace qv::reservations
