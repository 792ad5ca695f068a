/*
 * Gives the menu routines one shared set of hooks, with fallbacks for dialogs whose forms library
 * has not installed them. A fallback that must answer returns false after NotAvailable, which
 * callers treat like a cancelled dialog. Two fallbacks do real work: InitSystem runs the normal
 * initialisation, and ShowLockScreen makes one unlock attempt.
 */
#include "menu/MenuHooks.h"

#include "core/Screens.h"
#include "menu/MenuFunctions.h"

namespace menu {

MenuHooks::MenuHooks()
    : ShowDBLocation([](const QString&, bool) {
          qv::NotAvailable();
          return false;
      }),
      PickVenue([](long&) {
          // The venue id is left untouched and false is returned, so SetDefaultVenue stops before
          // saving; returning true would store its initial 0 as the default venue.
          qv::NotAvailable();
          return false;
      }),
      ShowLockScreen([](const std::function<bool()>& tryUnlock) { tryUnlock(); }),
      ShowOrderItems([](long, long, long, long) { qv::NotAvailable(); }), InitSystem([] { return SysFunction::InitSystem(); }),
      ShowTableLayout([](const TableLayoutRequest&) { qv::NotAvailable(); }),
      ShowSystemSettings([](int) {
          qv::NotAvailable();
          return false;
      }),
      SelectRegister([](const SelectRegisterRequest&, long&) {
          qv::NotAvailable();
          return false;
      }),
      ShowCashIn([] { qv::NotAvailable(); }), ShowCashOut([] { qv::NotAvailable(); }),
      ShowPayOut([](long) { qv::NotAvailable(); }), ShowStatusCR([](long, long) { qv::NotAvailable(); }),
      ShowPreviewPrnList([](const PreviewPrnListRequest&) { qv::NotAvailable(); }),
      GetCloseDate([](const QString&, long, QDate&) {
          qv::NotAvailable();
          return false;
      }),
      SelectPeriod([](long&) {
          qv::NotAvailable();
          return false;
      }),
      ListCheck([](const ListCheckRequest&, long&) {
          qv::NotAvailable();
          return false;
      }),
      ShowDineInCheck([](long) { qv::NotAvailable(); }), ShowManageCheck([](long) { qv::NotAvailable(); }),
      ShowManageReserve([] { qv::NotAvailable(); }),
      ShowReservationInfo([](long, long) { qv::NotAvailable(); }),
      ShowWaitingList([](long, long, const QDate&, long) { qv::NotAvailable(); }),
      ShowMntRefFiles([](int) { qv::NotAvailable(); }),
      OpenReportPicker([] { qv::NotAvailable(); }),
      RunReport([](long, const QStringList&, const qv::Params&) { qv::NotAvailable(); })
{}

MenuHooks& hooks()
{
    // Built on the first call, so the fallbacks are in place even when another source file asks
    // for the hooks during static initialisation.
    static MenuHooks h;
    return h;
}

} // namespace menu
