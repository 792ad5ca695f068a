/*
 * Lists the active tables of one venue in key order, leaving out the ids the caller excludes.
 * VenueID and ExcludedTableIDs must be set before RefreshGrid, which builds its query from them on
 * each call.
 */
#include "floorsetup/ListAllTablesLogic.h"

#include "core/bas_common.h"
#include "floorsetup/FloorSetupRecords.h"

namespace qv::floorsetup {

namespace {
const QString kModule = QStringLiteral("frmListAllTables");
}

QString ListAllTablesLogic::VenueName() const { return VenueNameOf(VenueID, kModule); }

bool ListAllTablesLogic::RefreshGrid()
{
    rows_.clear();
    QString sql = QStringLiteral("SELECT id,TableName,Covers,Notes FROM P_Tables WHERE rec_status='A' AND VenueId=?");
    Params p{static_cast<long long>(VenueID)};
    // With nothing to exclude the clause is left out, since an empty IN list is not standard SQL.
    if (!ExcludedTableIDs.empty()) {
        QStringList marks;
        for (long id : ExcludedTableIDs) {
            // One placeholder per id, with the values added in the same order after the venue's:
            // two ids give "NOT IN (?,?)".
            marks << QStringLiteral("?");
            p.emplace_back(static_cast<long long>(id));
        }
        sql += QStringLiteral(" AND id NOT IN (") + marks.join(u',') + u')';
    }
    sql += QStringLiteral(" ORDER BY id");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("refreshGrid"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext())
        rows_.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString(), static_cast<int>(rs[2].toInt()), rs[3].toString()});
    return true;
}

} // namespace qv::floorsetup
