#pragma once
// How a guest is shown: the name column's caption, the joined display name, the default
// title of a new guest, and the guest's visit history.
#include <QDateTime>
#include <QString>

namespace qv::rules {

QString GetCustNameLabel();
// Title, name and last name as the site writes names (LASTNAME_FIRST).
QString FormatCustName(const QString& title, const QString& name, const QString& lastName);
// The first active salutation; "" when there is none.
QString GetDefaultTitle();
// Arrived bookings of the guest (member or non-member) and the moment of the latest; with
// none, visits is 0 and lastVisit is left as it was.
void GetLastVisitCount(long custId, bool isMember, QDateTime& lastVisit, int& visits);

} // namespace qv::rules
