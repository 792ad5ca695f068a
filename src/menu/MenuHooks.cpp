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
          qv::NotAvailable();
          return false;
      }),
      ShowLockScreen([](const std::function<bool()>& tryUnlock) { tryUnlock(); }),
      ShowOrderItems([](long, long, long, long) { qv::NotAvailable(); }), InitSystem([] { return SysFunction::InitSystem(); }),
      ShowTableLayout([](const TableLayoutRequest&) { qv::NotAvailable(); })
{}

MenuHooks& hooks()
{
    static MenuHooks h;
    return h;
}

} // namespace menu
