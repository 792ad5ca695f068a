/*
 * Keeps the one RulesServices instance that callers share, built on first use.
 */
#include "rules/RulesServices.h"

namespace qv::rules {

RulesServices& services()
{
    static RulesServices s;
    return s;
}

} // namespace qv::rules
