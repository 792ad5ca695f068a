#pragma once
// What staff do to the selected table from the table screen: open its check and order, bill,
// request the bill, change, clear, flag or mark it full, manage its orders, see its information
// and the waiting list; seat arrived parties and walk-ins, move a booking, let a party depart;
// block a table for a date; find a table. Each action asks through the hooks and qv::ui(),
// writes what it must in one transaction that re-checks what the screen showed, and says which
// redraws the screen runs after it.
#include "floorplan/FloorPlanHooks.h"
#include "floorplan/TableLayoutLogic.h"

#include <QDateTime>
#include <QString>

namespace qv::floorplan {

// The redraws after an action, run in this order.
enum RedrawStep : unsigned {
    kRedrawNone = 0,
    kLoadFloorPlan = 1u << 0, // the plan of the venue anew (its picture, tables, states, grid)
    kReadTables = 1u << 1,    // the plan's tables read again (a full mark or a status changed)
    kRefreshLayout = 1u << 2,
    kSetViewMode = 1u << 3, // the view shown again, as the refresh button does
    kRefreshGrid = 1u << 4,
    kRefreshList = 1u << 5, // the items of the information panel
    kReselect = 1u << 6,    // the selected table selected again, by its id
};

struct ActionResult {
    unsigned redraw = kRedrawNone;
    // A table found: selected as a touch selects it, then its column of the time grid.
    long goToTableId = 0;
    // A dated block or release: it was written (not refused, cancelled or failed).
    bool blockWritten = false;
};

// The window of a block from F to T within a meal period that starts at `periodStart` on the
// shown date: a time earlier than the period's start lies on the next day.
struct BlockWindow {
    QDateTime start, end;
};
BlockWindow BlockWindowOf(const QDate& shownDate, const QDateTime& periodStart, const QTime& from, const QTime& to);

class TableActions {
public:
    // `screen` is handed to the table options, which may block the table or re-read the plan.
    TableActions(TableLayoutLogic& logic, ITableLayoutScreen* screen) : logic_(logic), screen_(screen) {}

    // ---- table-service buttons (cmdTsFunction 0 to 6) ----
    ActionResult TsFunction(int index);
    ActionResult OpenCheck();
    ActionResult ShowBillForTable();
    ActionResult ToggleRequestCheck();
    ActionResult HandleRequestCheck(bool request);
    ActionResult ChangeTable();
    ActionResult ClearTable();
    ActionResult MAnageOrder();
    ActionResult ShowTableInfo(int slot);

    // ---- the buttons beside the plan ----
    ActionResult ViewInfo();
    ActionResult TableDoubleClicked(int slot);
    ActionResult SetFull();
    ActionResult MarkFlag();
    ActionResult ShowWaitingList();

    // ---- booking buttons (cmdResvFunction 0 to 3) ----
    ActionResult ResvFunction(int index);
    ActionResult SeatTable();
    ActionResult NewWalkinAtTable();
    ActionResult ChangeBookingTable();

    // ---- dated blocks ----
    // Blocks (asking the extent) or releases the selected table on the shown date; asks the
    // right LOCKTABLE first, whoever calls it.
    ActionResult BlockTable(bool block);
    // Writes one block (action 1) or release (action 0) of the table on the shown date, in one
    // transaction. A block without times is written only when the table has no whole-day block
    // that date; a release removes the first matching block row by id (a release row only when no
    // block matches), or writes a release row.
    bool UpdateBlockDB(int action, long tableId, const QDateTime& from, const QDateTime& to, bool withTimes);

    // ---- finding a table ----
    ActionResult LocateTableByName(const QString& name);
    // The number pad (whole numbers above 0); the number is looked up as a name.
    ActionResult LocateTableByNumber();
    ActionResult LocateTableFromList();
    ActionResult LocateTableFromPanel();
    // Shows the table's venue when it is another, and goes to the table.
    ActionResult GoToTable(long tableId, long venueId);

private:
    const TableStateRecord* Selected() const;
    // The party's row at the table is one the plan would show now but did not at its last read.
    bool PartyNewSincePlanRead(long bookingId, long tableId) const;
    TableDialogRequest TableRequest(long tableId) const;

    TableLayoutLogic& logic_;
    ITableLayoutScreen* screen_;
};

} // namespace qv::floorplan
