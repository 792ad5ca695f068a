/*
 * Gives each dialog hook of the check operations a fallback that calls NotAvailable and, where a
 * result is due, returns false or 0 as a cancelled dialog does.
 */
#include "checkops/CheckOpsHooks.h"

#include "core/Screens.h"

namespace qv::checkops {

CheckOpsHooks::CheckOpsHooks()
    : ShowSplitCheck([](long) { NotAvailable(); }), ShowMoveCheck([](long) { NotAvailable(); }),
      ShowCombineCheck([] { NotAvailable(); }), ShowTransferCheck([] { NotAvailable(); }),
      ShowManageCheck([](const ManageCheckRequest&) { NotAvailable(); }), PickOpenCheck([](const QString&, long, long&) {
          NotAvailable();
          return false;
      }),
      PickServer([](long) {
          NotAvailable();
          return 0L;
      }),
      AmountPad([](Currency&, bool) {
          NotAvailable();
          return false;
      }),
      ChangePayment([](long, Currency) { NotAvailable(); })
{}

CheckOpsHooks& hooks()
{
    // Built on the first call, so the fallbacks stand before a hook is installed or run.
    static CheckOpsHooks h;
    return h;
}

} // namespace qv::checkops
