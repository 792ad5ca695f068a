#pragma once
// Helpers the print-out routines share; not for callers outside printing.
#include "core/Currency.h"
#include "core/Db.h"
#include "core/LeftChars.h"
#include "printing/PrintOutput.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace PrintRoutines::detail {

inline const QString kModule = QStringLiteral("PrintRoutines");

// A read the job cannot go on without failed. The data layer has told the user already, so
// the dispatcher only drops the job's documents.
class JobStopped : public qv::printing::PrintError {
public:
    JobStopped() : PrintError(QStringLiteral("a read of the print job failed")) {}
};

// All rows of the statement; throws JobStopped when it failed.
qv::Recordset Open(const QString& sql, const qv::Params& params, const QString& procName);

// A column's text; Null prints empty.
QString Text(const qv::Value& v);
// A number as the program writes it plainly: "2", "1.5"; Null as 0.
QString NumberText(const qv::Value& v);
QString NumberText(double v);
// The quantity when it is above 0, else empty.
QString QuantityText(const qv::Value& v);
// An amount in the amount format (gAmountFormat).
QString Amount(qv::Currency amount);
// "hh:mm AM/PM"; empty for no time.
QString TimeText(const QDateTime& t);
// A date in the workstation's short date form; empty for no date.
QString ShortDate(const QDateTime& t);
// A date in the date format of the settings (gDateFormat).
QString SettingsDate(const QDateTime& t);
// The database clock as the main menu last read it (gCurrentTime), else now.
QDateTime CurrentTime();
using qv::LeftChars;
// The text cut at its end where, drawn from x in the output's font, it would run past `right`
// into the next column of its line; a character is kept whole or left out whole.
QString FitWithin(qv::printing::PrintOutput& output, QString text, double x, double right);
// Moves to the column at x; where the line's text already reaches it, or comes closer than a
// blank, one blank past that text.
void AtColumn(qv::printing::PrintOutput& output, double x);
// Splits a text at its line breaks (CR LF, or a line feed alone).
QStringList SplitLines(const QString& text);
QString LangText(long n);
// Notes that an item line of a ticket was drawn, with the quantity drawn, on the queue the
// printer output draws on now, so that a job refused half-way can tell the lines whose paper
// came out and a line changed since it was drawn is not sent as drawn; nothing on a preview.
void NoteLineDevice(qv::printing::PrintOutput& output, long lineId, const qv::Value& quantity);
// The kitchens with lines for a job of this kind; throws JobStopped when they cannot be read.
std::vector<long> Kitchens(int kind, long checkId, bool printAll);

} // namespace PrintRoutines::detail
