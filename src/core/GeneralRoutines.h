#pragma once
// Small routines many screens share: time and duration texts, weekday names, the text
// scrambler of the web service, e-mail checks, padding, random digit codes, the printer
// list and database compaction.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace bas_common {

// A text that was meant to be a time or a date and is not.
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// hhmm of a time text; "" gives 0, midnight 2400. Throws ConversionError for a text that is not a time.
int16_t TimeToHHMM(const QString& timeText);
// Name of the weekday in the current language (texts 559 Sunday .. 565 Saturday).
QString GetWeekDayName(const QDate& date);
// Copies the source database, compacted, into the target file. On failure the error is shown
// and the program ends.
bool CompactDB(const QString& sourcePath, const QString& targetPath);
// Comma-separated codes of each character exclusive-or the key, the key repeating.
QString XorString(const QString& text, const QString& key);
bool IsValidEmail(const QString& address);
// The text padded with blanks to the width, or the width in "*" when it does not fit.
QString PadRight(const QString& value, float width);
QString GetRandomDigits(int16_t count);
// "45m", "60m", "1h1m", "2h", "-1h30m".
QString FormatMinutes(long minutes);
// The list of a printer picker: an empty first item and the device names, names[i] being
// the device of item i; "(No Printer Installed)" alone without printers. False on an error.
// The names come from CoreHooks::PrinterNames.
bool FillPrinterList(QStringList& items, std::vector<QString>& names);

} // namespace bas_common

namespace GeneralRoutines {

// "yyyy/mm/dd hh:mm:ss am/pm".
QString FormatSQLDateTime(const QDateTime& value);

} // namespace GeneralRoutines
