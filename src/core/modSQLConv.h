#pragma once
// Engine-specific pieces of SQL text. Callers place them into their statements instead of
// writing the engine's syntax themselves. Arguments are SQL expressions the program built.
#include <QString>

namespace modSQLConv {

// A date literal from a date text ("yyyy/mm/dd", "yyyy-mm-dd", with or without a time);
// NULL when the text is not a date, so nothing but a normalised date reaches the statement.
QString SQLDate(const QString& dateText);
QString SQLFalse();
QString SQLTrue();
QString SQLIif(const QString& cond, const QString& whenTrue, const QString& whenFalse);
QString SQLNow();
QString SQLFormatAmount(const QString& expr);
QString SQLFormatDate(const QString& expr);
QString SQLDateKey(const QString& expr);
QString SQLNvl(const QString& expr, const QString& replacement);
// 0 year, 1 quarter, 2 month, 3 day of year, 4 day, 5 weekday, 6 week, 7 minute, 8 second;
// any other number gives an empty code ('').
QString SQLDatePartCode(int interval);
QString SQLDateTime(const QString& dateExpr, const QString& timeExpr);
QString SQLTimeValue(const QString& expr);
QString SQLWeekday(const QString& expr);
QString SQLDayName(const QString& expr);
// The engine's date functions around an interval code of SQLDatePartCode.
QString SQLDatePart(const QString& code, const QString& expr);
QString SQLDateDiff(const QString& code, const QString& from, const QString& to);
QString SQLDateAdd(const QString& code, const QString& number, const QString& expr);
QString SQLDateValue(const QString& expr);
// The number a text starts with, 0 when there is none: the sort key of names like "2" and "10".
QString SQLVal(const QString& expr);
// Round half to even, as the original engine's round.
QString SQLRound(const QString& expr, int decimals);

} // namespace modSQLConv
