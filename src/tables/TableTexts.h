#pragma once
// How the table dialogs write dates, times and amounts: the date display setting, with the
// time of day appended for a moment, and amounts to one decimal.
#include "core/Currency.h"
#include "core/Value.h"

#include <QDateTime>
#include <QString>

namespace qv::tables {

// The date display format (DATE_FORMAT); "" for an invalid date.
QString DateText(const QDateTime& value);
// The date display format followed by " hh:mm am/pm"; "" for an invalid moment.
QString DateTimeText(const QDateTime& value);
// A stored date or date-time (or a text in one of the forms the data layer reads) in the
// date-time display form; "" when it is empty or not a date.
QString DateTimeText(const Value& stored);
// "$1,234.5", negatives in brackets.
QString AmountText(Currency amount);

} // namespace qv::tables
