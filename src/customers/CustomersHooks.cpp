/*
 * Builds one shared set of dialog hooks on first use, each answering false until another handler
 * replaces it.
 */
#include "customers/CustomersHooks.h"

#include "core/Screens.h"

namespace qv::customers {

CustomersHooks::CustomersHooks()
    : MailCust([](const QString&, const QString&) {
          NotAvailable();
          return false;
      }),
      DataImport([](int) {
          NotAvailable();
          return false;
      })
{}

CustomersHooks& hooks()
{
    static CustomersHooks h;
    return h;
}

} // namespace qv::customers
