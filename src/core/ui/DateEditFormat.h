#pragma once
// The settings keep the date format in VB's notation ("yyyy/mm/dd", months in lower case, letters
// in either case); a date editor wants Qt's, where lower-case m is minutes and Y, D mean nothing.
#include <QString>

namespace qvui {

inline QString DateEditFormat(QString vbFormat)
{
    if (vbFormat.trimmed().isEmpty()) return QStringLiteral("yyyy/MM/dd");
    vbFormat.replace(u'm', u'M');
    vbFormat.replace(u'Y', u'y');
    vbFormat.replace(u'D', u'd');
    return vbFormat;
}

} // namespace qvui
