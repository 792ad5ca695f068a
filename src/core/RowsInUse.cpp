/*
 * Runs the queries in list order until one fails or returns a row, then shows that result as a
 * refusal or an offer to make the row inactive.
 */
#include "core/RowsInUse.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

namespace qv {

FoundUse FirstLiveUse(const std::vector<LiveUse>& uses, long key, const QString& moduleName, const QString& procName)
{
    FoundUse found;
    for (const LiveUse& use : uses) {
        // The key goes in first so that it binds as ?1; the use's own values follow from ?2.
        Params params{static_cast<long long>(key)};
        params.insert(params.end(), use.values.begin(), use.values.end());
        Recordset rs = bas_common::OpenRecordset(use.sql, params, moduleName, procName);
        if (!rs.IsOpen()) {
            // Ending the search here keeps an unreadable use from passing as no use.
            found.failed = true;
            return found;
        }
        if (rs.eof()) continue;
        found.message = bas_common::GetLangText(use.text).replace(QStringLiteral("%s1"), rs[0].toString().trimmed());
        found.inactiveServes = use.inactiveServes;
        return found;
    }
    return found;
}

// False covers a refusal, a No and a failed read alike, so it does not mean the row is free;
// Found() tells that.
bool TellInUse(const FoundUse& use, bool mayMakeInactive, const QString& title)
{
    // A read that failed has been reported already.
    if (use.message.isEmpty()) return false;
    if (mayMakeInactive && use.inactiveServes) {
        const QString question = use.message + QStringLiteral("\n\n") + bas_common::GetLangText(kTextMakeInactiveInstead);
        return ui().ShowMsg(question, vbYesNo | vbQuestion, title, 0) == vbYes;
    }
    ui().ShowMsg(use.message, vbExclamation, title, 0);
    return false;
}

} // namespace qv
