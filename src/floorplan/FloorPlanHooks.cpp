#include "floorplan/FloorPlanHooks.h"

#include "core/Screens.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuDispatch.h"

namespace qv::floorplan {

QStringList ChooseTablesResult::TableIdTexts() const
{
    QStringList ids;
    for (long id : tableIds)
        if (id >= 0) ids << QString::number(id);
    return ids;
}

FloorPlanHooks::FloorPlanHooks()
    : ChooseTables([](const menu::TableLayoutRequest&) {
          NotAvailable();
          return ChooseTablesResult();
      }),
      LinkPeriodFloorPlan([] {
          // The plan link is a menu function of its own; reaching it from the table screen
          // needs the same right as from the menu.
          const QString code = QStringLiteral("LNKPERIOD");
          if (CommonRoutines::MenuAuthOk(code, true, true)) CommonRoutines::RunMenuFunction(code);
      })
{}

FloorPlanHooks& hooks()
{
    static FloorPlanHooks h;
    return h;
}

} // namespace qv::floorplan
