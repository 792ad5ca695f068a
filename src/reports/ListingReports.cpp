/*
 * Turns a stored date or time into display text, passing on unchanged what cannot be read as one.
 */
#include "reports/ListingReports.h"

#include "core/VbFunctions.h"

namespace qv::reports {

QString DefaultDateText(const Value& value)
{
    if (value.isNothing()) return QString();
    const WallTime t = ReadWallTime(value);
    if (!t.IsValid()) return value.toString();
    return WallTimeText(t, QString());
}

} // namespace qv::reports
