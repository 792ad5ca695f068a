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

namespace {

// A dialog no forms library has installed yet: said so, and cancelled.
template <class Result, class... Args>
std::function<Result(Args...)> NotYet()
{
    return [](Args...) {
        NotAvailable();
        return Result();
    };
}

} // namespace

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
      }),
      OrderItems(NotYet<DialogResult, const OrderItemsRequest&>()),
      OrderProcOption(NotYet<DialogResult, const OrderProcOptionRequest&>()), Bill(NotYet<DialogResult, long>()),
      RequestCheck(NotYet<DialogResult, const RequestCheckRequest&>()), ManageOrder(NotYet<DialogResult, long>()),
      ChangeTable(NotYet<DialogResult, const TableDialogRequest&>()),
      ViewTableInfo(NotYet<DialogResult, const TableDialogRequest&>()),
      SelectFlag(NotYet<SelectFlagResult, const SelectFlagRequest&>()),
      ListTables(NotYet<TablePickResult, const TableDialogRequest&>()),
      SelectTable(NotYet<TablePickResult, const TableDialogRequest&>()),
      SelectResvRecord(NotYet<SelectResvRecordResult, const SelectResvRecordRequest&>()),
      BlockTimeCriteria(NotYet<BlockTimeCriteriaResult, const BlockTimeCriteriaRequest&>()),
      ChangeResvTable(NotYet<DialogResult, const TableDialogRequest&>()),
      ListWaitingList(NotYet<DialogResult, const WaitingListRequest&>())
{}

FloorPlanHooks& hooks()
{
    static FloorPlanHooks h;
    return h;
}

} // namespace qv::floorplan
