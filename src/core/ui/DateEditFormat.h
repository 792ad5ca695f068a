#pragma once
// The settings keep the date format in VB's notation ("yyyy/mm/dd", months in lower case, letters
// in either case); a date editor wants Qt's, where lower-case m is minutes and Y, D mean nothing.
#include "core/AppState.h"
#include "core/ShownTimes.h"

#include <QDateTimeEdit>
#include <QLocale>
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

// A date-time or time editor shows its time as the screens do: "09:00 AM" in English, "上午 09:00"
// on the Chinese screens, its day (if any) in the settings' order. The editor's locale carries
// the marks, so a time typed or stepped reads back as shown.
inline void ShowTimesAsScreens(QDateTimeEdit* edit, bool withDate)
{
    const long lang = qv::g().gLangIndex;
    const bool chinese = qv::IsChineseLanguage(lang);
    edit->setLocale(chinese ? QLocale(QLocale::Chinese, lang == 1 ? QLocale::Taiwan : QLocale::China)
                            : QLocale(QLocale::English, QLocale::UnitedStates));
    const QString time = chinese ? QStringLiteral("AP hh:mm") : QStringLiteral("hh:mm AP");
    edit->setDisplayFormat(withDate ? DateEditFormat(qv::g().gDateFormat) + u' ' + time : time);
}

} // namespace qvui
