/*
 * Saves a check line and the check's recomputed totals as one unit, the line first so that the
 * totals can count it.
 */
#include "rules/ItemPress.h"

#include "core/bas_common.h"
#include "rules/CheckLines.h"
#include "rules/Totals.h"

namespace qv::rules {

namespace {
const QString kModule = QStringLiteral("modCheckDtl");
}

long AddCheckLine(const CheckDtlRecord& line, long mealPeriodId)
{
    long id = 0;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("AddCheckLine"), [&] {
        id = NewCheckDtl(line);
        return id > 0 && WriteCheckTotals(line.CheckId, mealPeriodId);
    });
    // The id may already be set when the totals fail, so the transaction's result decides.
    return ok ? id : 0;
}

} // namespace qv::rules
