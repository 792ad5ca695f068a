#include "rules/RulesServices.h"

#include "core/AppState.h"
#include "core/bas_common.h"

namespace qv::rules {

RulesServices& services()
{
    static RulesServices s;
    return s;
}

QDate AccountDate()
{
    if (services().GetAccountDate) return services().GetAccountDate();
    const auto& s = qv::g();
    if (s.gManualDayClose) {
        const QString sql = QStringLiteral(
            "SELECT paravalue FROM l_sysinfo WHERE paratype='SYS' AND paraname='CURRENT_ACCOUNT_DATE'");
        Recordset rs = bas_common::OpenRecordset(sql, {}, QStringLiteral("modCheck"), QStringLiteral("GetAccountDate"));
        if (!rs.IsOpen() || rs.eof()) return QDate(1899, 12, 30);
        const Value v = rs[0];
        if (v.isNothing() || v.toString().trimmed().isEmpty()) {
            const QDateTime now = s.gCurrentTime.isValid() ? s.gCurrentTime : bas_common::GetCurrentTime();
            return now.date();
        }
        return v.toDateTime().date();
    }
    const QDate today = bas_common::GetCurrentTime().date();
    return s.gAccountDatePrevDay ? today.addDays(-1) : today;
}

} // namespace qv::rules
