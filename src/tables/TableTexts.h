#pragma once
// How the table dialogs write stored moments and amounts: moments as every screen shows them
// (core/ShownTimes.h), amounts to one decimal.
#include "core/Currency.h"
#include "core/Value.h"

#include <QDateTime>
#include <QString>

namespace qv::tables {

// A stored date or date-time (or a text in one of the forms the data layer reads) as the
// screens show a moment, or only its time of day; "" when it is empty or not a date.
QString DateTimeText(const Value& stored);
QString TimeText(const Value& stored);
// In the site's amount format, as every screen shows money.
QString AmountText(Currency amount);

} // namespace qv::tables
