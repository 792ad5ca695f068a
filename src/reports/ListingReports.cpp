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

QString WallTimeText(const WallTime& t, const QString& pattern)
{
    // The formatter reads the day and the time alone: a UTC value carries them unchanged.
    return t.IsValid() ? vb::Format(QDateTime(t.date, t.time, Qt::UTC), pattern) : QString();
}

} // namespace qv::reports
