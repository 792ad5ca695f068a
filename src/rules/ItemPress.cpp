#include "rules/ItemPress.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/CheckLines.h"
#include "rules/Totals.h"

namespace qv::rules {

namespace {
const QString kModule = QStringLiteral("modCheckDtl");
}

bool StoreCheckTotals(long checkId)
{
    CheckTotals t;
    if (!getTotals(t, checkId)) return false;
    QString sql =
        QStringLiteral("UPDATE P_Check SET ItemSubTotal=?,DiscountTotal=?,SurchargeTotal=?,ExtraTotal=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {t.SubTotal, t.DiscountTotal, t.SurchargeTotal, t.ExtraTotal + t.SurchargeTotal, checkId},
                                kModule, QStringLiteral("StoreCheckTotals"))
        .ok();
}

long AddCheckLine(const CheckDtlRecord& line, long mealPeriodId)
{
    long id = 0;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("AddCheckLine"), [&] {
        id = NewCheckDtl(line);
        return id > 0 && RefreshCheckTotal(mealPeriodId, line.CheckId) && StoreCheckTotals(line.CheckId);
    });
    return ok ? id : 0;
}

} // namespace qv::rules
