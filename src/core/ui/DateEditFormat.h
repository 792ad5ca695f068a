#pragma once
// The settings keep the date format in VB's notation ("yyyy/mm/dd", months in lower case); a
// date editor wants Qt's, where lower-case m is minutes.
#include <QString>

namespace qvui {

inline QString DateEditFormat(QString vbFormat)
{
    if (vbFormat.trimmed().isEmpty()) return QStringLiteral("yyyy/MM/dd");
    return vbFormat.replace(u'm', u'M');
}

} // namespace qvui
