#include "rules/RulesServices.h"

#include "core/AppState.h"
#include "core/Settings.h"

namespace qv::rules {

RulesServices& services()
{
    static RulesServices s;
    return s;
}

QDate AccountDate()
{
    if (services().GetAccountDate) return services().GetAccountDate();
    return bas_common::GetAccountDate();
}

} // namespace qv::rules
