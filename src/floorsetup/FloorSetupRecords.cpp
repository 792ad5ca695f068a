/*
 * Answers small questions about venues, plan pictures and a table's bookings and checks for the
 * set-up screens. Each function runs a single query or works on a path, and no state is kept
 * between calls. The caller's module name is passed on to the database helpers.
 */
#include "floorsetup/FloorSetupRecords.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "floorplan/TableLayoutLogic.h"

#include <QFileInfo>

namespace qv::floorsetup {

std::vector<VenueEntry> ReadVenues(bool activeOnly, const QString& moduleName)
{
    const QString sql = activeOnly ? QStringLiteral("SELECT Id,VenueName FROM P_Venue WHERE rec_status='A' ORDER BY Id")
                                   : QStringLiteral("SELECT id,VenueName FROM P_Venue ORDER BY VenueName");
    std::vector<VenueEntry> venues;
    // A query that does not open ends the loop at once, so callers get the same empty list as when
    // there are no venues.
    for (Recordset rs = bas_common::OpenRecordset(sql, {}, moduleName, QStringLiteral("ReadVenues")); rs.IsOpen() && !rs.eof();
         rs.MoveNext())
        venues.emplace_back(static_cast<long>(rs[0].toInt()), rs[1].toString());
    return venues;
}

QString VenueNameOf(long venueId, const QString& moduleName)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT VenueName FROM P_Venue WHERE id=?"),
                                      {static_cast<long long>(venueId)}, moduleName, QStringLiteral("VenueName"))
        .toString();
}

QString PictureCopyPath(long planId, const QString& fileName)
{
    return qv::floorplan::PlanPicturePath(g().gDbFolder, planId, fileName);
}

QString PictureBaseName(const QString& path)
{
    QString p = path.trimmed();
    // Backslashes become slashes first, so one split serves both path styles: "C:\plans\hall.png"
    // gives "hall.png", and a path ending in a slash gives an empty name.
    p.replace(u'\\', u'/');
    return p.section(u'/', -1);
}

bool TableHasBookings(long tableId, bool setOnly, const QString& moduleName)
{
    const QString sql = setOnly ? QStringLiteral("SELECT 1 FROM P_TableReserved WHERE ReserveStatus='SET' AND table_id=?")
                                : QStringLiteral("SELECT 1 FROM P_TableReserved WHERE table_id=?");
    return bas_common::RecFound(sql, {static_cast<long long>(tableId)}, moduleName, QStringLiteral("DeleteOk"));
}

bool TableHasChecks(long tableId, bool openOnly, const QString& moduleName)
{
    // Checks carry their tables through P_ResTableCheck, so a check without a row there is not
    // found.
    QString sql = QStringLiteral("SELECT 1 FROM P_Check JOIN P_ResTableCheck ON P_Check.id=P_ResTableCheck.Checkid "
                                 "WHERE P_ResTableCheck.table_id=?");
    if (openOnly) sql += QStringLiteral(" AND P_Check.CheckStatus='O'");
    return bas_common::RecFound(sql, {static_cast<long long>(tableId)}, moduleName, QStringLiteral("DeleteOk"));
}

} // namespace qv::floorsetup
