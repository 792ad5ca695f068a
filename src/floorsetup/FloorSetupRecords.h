#pragma once
// What the set-up screens of tables and floor plans share: the lists of venues, the picture
// copy of a plan, and the reads and refusals about a table's bookings and checks.
#include "core/Db.h"

#include <QString>
#include <utility>
#include <vector>

namespace qv::floorsetup {

// Key and name of a venue, in the order its list gives them.
using VenueEntry = std::pair<long, QString>;

// Every venue, whatever its status, by name (the table screen's list); `activeOnly` the active
// ones in key order (the floor plans' list).
std::vector<VenueEntry> ReadVenues(bool activeOnly, const QString& moduleName);
QString VenueNameOf(long venueId, const QString& moduleName);

// The plan's picture copy in the database folder ("lo_<plan>_<base name>"); "" when the name
// is empty or the copy would not lie inside the folder.
QString PictureCopyPath(long planId, const QString& fileName);
// The picture's base name, whatever folder the chosen file lies in.
QString PictureBaseName(const QString& path);

// Bookings of the table: any at all (`setOnly` false) or only those still set.
bool TableHasBookings(long tableId, bool setOnly, const QString& moduleName);
// Checks of the table: any ever linked (`openOnly` false) or only open ones.
bool TableHasChecks(long tableId, bool openOnly, const QString& moduleName);

} // namespace qv::floorsetup
