/*
 * Turns stored values into the texts of the table dialogs; the two moment functions give an empty
 * text for an empty value before any parsing.
 */
#include "tables/TableTexts.h"

#include "core/AmountText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"

namespace qv::tables {

QString DateTimeText(const Value& stored)
{
    if (stored.isNothing()) return QString();
    return ShowDateTime(FromDbDateTime(stored.toString()));
}

QString TimeText(const Value& stored)
{
    if (stored.isNothing()) return QString();
    return ShowTime(FromDbDateTime(stored.toString()));
}

QString AmountText(Currency amount) { return qv::FormatAmount(amount); }

} // namespace qv::tables
