#include "tables/TableTexts.h"

#include "core/AppState.h"
#include "core/VbFunctions.h"

namespace qv::tables {

QString DateText(const QDateTime& value) { return value.isValid() ? vb::Format(value, g().gDateFormat) : QString(); }

QString DateTimeText(const QDateTime& value)
{
    return value.isValid() ? vb::Format(value, g().gDateFormat + QStringLiteral(" hh:mm am/pm")) : QString();
}

QString DateTimeText(const Value& stored)
{
    if (stored.isNothing()) return QString();
    return DateTimeText(FromDbDateTime(stored.toString()));
}

QString AmountText(Currency amount) { return vb::FormatNumber(amount.toDouble(), QStringLiteral("$#,##0.0;($#,##0.0)")); }

} // namespace qv::tables
