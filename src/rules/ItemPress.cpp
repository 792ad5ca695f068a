#include "rules/ItemPress.h"

#include "core/bas_common.h"
#include "rules/CheckLines.h"
#include "rules/Totals.h"

namespace qv::rules {

long AddCheckLine(const CheckDtlRecord& line, long mealPeriodId)
{
    long id = 0;
    const bool ok = bas_common::RunInTransaction(QStringLiteral("modCheckDtl"), QStringLiteral("AddCheckLine"), [&] {
        id = NewCheckDtl(line);
        return id > 0 && RefreshCheckTotal(mealPeriodId, line.CheckId);
    });
    return ok ? id : 0;
}

} // namespace qv::rules
