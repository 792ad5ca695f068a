/*
 * Gives both hooks their defaults and keeps the one shared instance, built on the first call to
 * hooks().
 */
#include "tables/TablesHooks.h"

#include "core/Screens.h"

namespace qv::tables {

TablesHooks::TablesHooks()
    : SelectPeriod([](bool, long&, QString&) {
          NotAvailable();
          return false;
      }),
      ShowCustomerDetail([](long, bool) { NotAvailable(); })
{}

TablesHooks& hooks()
{
    static TablesHooks h;
    return h;
}

} // namespace qv::tables
