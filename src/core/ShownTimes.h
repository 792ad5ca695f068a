#pragma once
// How the screens show dates and times: the date in the settings' date format, a time of day in
// the one time format of the program ("07:30 PM"), and on the Chinese screens the morning and
// afternoon marks in Chinese ("下午 07:30"). Only what is shown goes through here: texts that are
// stored, printed or parsed back (meal-period hours, the storage form, a ticket) keep the plain
// marks.
#include <QDateTime>
#include <QString>

namespace qv {

// The one time-of-day format of the screens, in the notation of vb::Format.
QString ShownTimeFormat();

// A time of day, "07:30 PM" (English) or "下午 07:30" (Chinese); "" for an invalid time.
QString ShowTime(const QTime& time);
QString ShowTime(const QDateTime& value);
// The same with the seconds, "07:30:15 PM", for the few screens that tell moments apart by them.
QString ShowTimeSeconds(const QDateTime& value);
// A date in the settings' date format; "" for an invalid date.
QString ShowDate(const QDateTime& value);
QString ShowDate(const QDate& value);
// The settings' date format without its year ("yyyy/mm/dd" gives "03/05", "dd/mm/yyyy" gives
// "05/03"), where a moment near today needs its day only.
QString ShowDayMonth(const QDate& value);
// The date pattern without its year: "yyyy/mm/dd" gives "mm/dd".
QString DateFormatWithoutYear(const QString& pattern);
// Whether the interface language (gLangIndex) shows its times the Chinese way: 上午/下午 first.
bool IsChineseLanguage(long langIndex);
// Date and time, one blank between them.
QString ShowDateTime(const QDateTime& value);
// A period's window as the host stand and the floor plan head their screens:
// "06:00 PM(2026/03/04) - 02:00 AM (2026/03/05)".
QString ShowWindow(const QDateTime& start, const QDateTime& end);
// The clock line of the screens' status bars: " 07:30 PM (2026/03/04)".
QString ShowClock(const QDateTime& now);

// A text that already holds times with AM/PM marks ("07:30 pm", "PM 07:30", "09:00:00 am"),
// as the language shows them: English gets the marks in capitals after the time, Chinese
// 上午/下午 before it. Marks that are not beside a time, and words that merely hold the
// letters, stay as they are.
QString LocalAmPm(const QString& text, long langIndex);
// The same in the current interface language.
QString LocalAmPm(const QString& text);
// Back from what a screen showed to the plain marks a time reader takes: "下午 07:30" becomes
// "07:30 pm"; a text without Chinese marks is returned as it is.
QString PlainAmPm(const QString& text);

} // namespace qv
