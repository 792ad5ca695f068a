/*
 * Gives every hook a default action and hands out the one shared set. Most defaults call
 * NotAvailable and, where a result is expected, return false; the batch number and the two
 * transfers answer 0 or false without a message.
 */
#include "reservations/ReservationsHooks.h"

#include "core/Screens.h"

namespace qv::reservations {

ReservationsHooks::ReservationsHooks()
    : SearchCust([](bool, CustomerChoice&) {
          NotAvailable();
          return false;
      }),
      ShowCustomerDetail([](long, bool) { NotAvailable(); }), FuncViewCheckInfo([](long, bool) { NotAvailable(); }),
      OptionShowFieldResv([] {
          NotAvailable();
          return false;
      }),
      DispColBkMgt([](long) {
          NotAvailable();
          return false;
      }),
      SendMail([](int, const QDate&) { NotAvailable(); }), InetSync([] {
          NotAvailable();
          return false;
      }),
      ListIBLog([] { NotAvailable(); }), SetAutoSyncTime([] { NotAvailable(); }), OpenInetPortal([] { NotAvailable(); }),
      GetSyncBatchNumber([] { return 0L; }),
      // Without the sync routines nothing was sent: a failure, so the automatic sync stops.
      InetUploadResv([](long) { return false; }), InetDownloadResv([](long) { return false; }),
      PrintReserveList([](const ManageFilter&) { NotAvailable(); }), ShowManageCheck([](long) { NotAvailable(); })
{}

// The set is built on the first call and returned by reference, so a hook assigned through it is
// what later callers get.
ReservationsHooks& hooks()
{
    static ReservationsHooks h;
    return h;
}

} // namespace qv::reservations
