/*
 * Gives the replaceable callbacks working defaults, so the rules can call them before a program
 * sets its own.
 */
#include "rules/RulesHooks.h"

#include "core/Screens.h"
#include "rules/TableStatus.h"

namespace qv::rules {

RulesHooks::RulesHooks()
    : SyncTableStatus([](long tableId) { return rules::SyncTableStatus(tableId); }),
      UpdateCashRegHistory([](long) { return true; }), AskOpenTableInfo([](long, int&, int&) {
          NotAvailable();
          return false;
      }),
      ChangeCashRegister([] {
          NotAvailable();
          return false;
      })
{}

RulesHooks& hooks()
{
    // Built on the first call; every caller shares this one object.
    static RulesHooks h;
    return h;
}

} // namespace qv::rules
