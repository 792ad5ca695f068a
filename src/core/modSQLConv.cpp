/*
 * Builds engine-specific SQL fragments as text by handing each request to the current connection's
 * dialect; nothing here runs a statement, and expressions are passed on unquoted and unchecked.
 */
#include "core/modSQLConv.h"

#include "core/AppState.h"
#include "core/SqliteConnection.h"
#include "core/VbFunctions.h"

namespace modSQLConv {

namespace {
const qv::ISqlDialect& D()
{
    // Stands in while gConn is null, so fragments can be built before a connection exists.
    static const qv::SqliteDialect fallback;
    const auto& conn = qv::g().gConn;
    return conn ? conn->Dialect() : fallback;
}
} // namespace

QString SQLDate(const QString& dateText)
{
    // A failed parse passes on an invalid QDateTime instead of the caller's text.
    auto d = qv::vb::ParseDate(dateText.trimmed());
    return D().DateLiteral(d ? *d : QDateTime());
}

QString SQLFalse() { return D().FalseValue(); }
QString SQLTrue() { return D().TrueValue(); }
QString SQLIif(const QString& c, const QString& a, const QString& b) { return D().Iif(c, a, b); }
QString SQLNow() { return D().Now(); }
QString SQLFormatAmount(const QString& expr) { return D().Format(expr, qv::g().gAmountFormat); }
QString SQLFormatDate(const QString& expr) { return D().Format(expr, qv::g().gDateFormat); }
// Fixed pattern, independent of gDateFormat: year first, so 5 March 2024 gives 20240305 and text
// order is date order.
QString SQLDateKey(const QString& expr) { return D().Format(expr, QStringLiteral("yyyymmdd")); }
QString SQLNvl(const QString& expr, const QString& replacement) { return D().Nvl(expr, replacement); }

QString SQLDatePartCode(int interval)
{
    static const char* const codes[] = {"yyyy", "q", "m", "y", "d", "w", "ww", "n", "s"};
    // Keeps the index inside the nine-entry table; -1 and 9 both end here.
    if (interval < 0 || interval > 8) return QStringLiteral("''");
    // The quotes are part of the result: 2 gives 'm' for month, 7 gives 'n' for minute.
    return u'\'' + QString::fromLatin1(codes[interval]) + u'\'';
}

QString SQLDateTime(const QString& dateExpr, const QString& timeExpr) { return D().DateTime(dateExpr, timeExpr); }
QString SQLTimeValue(const QString& expr) { return D().TimeValue(expr); }
QString SQLWeekday(const QString& expr) { return D().Weekday(expr); }
QString SQLDayName(const QString& expr) { return D().Format(expr, QStringLiteral("ddd")); }
QString SQLDatePart(const QString& code, const QString& expr) { return D().DatePart(code, expr); }
QString SQLDateDiff(const QString& code, const QString& from, const QString& to) { return D().DateDiff(code, from, to); }
QString SQLDateAdd(const QString& code, const QString& number, const QString& expr) { return D().DateAdd(code, number, expr); }
QString SQLDateValue(const QString& expr) { return D().DateValue(expr); }
QString SQLVal(const QString& expr) { return D().Val(expr); }
// The dialect takes the digit count as SQL text, hence the conversion.
QString SQLRound(const QString& expr, int decimals) { return D().Round(expr, QString::number(decimals)); }

} // namespace modSQLConv
