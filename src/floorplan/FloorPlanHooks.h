#pragma once
// What the screens of other subsystems ask of the table screen, and what the table screen asks
// of subsystems above it. The floor plan's forms library installs ChooseTables at start-up.
#include "core/Hook.h"
#include "menu/MenuHooks.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace qv::floorplan {

// What the table chooser hands back: up to five tables (0 a free entry), their names joined by
// ", ", and the venue shown at the end (the user may have switched venue). Cancelled when the
// chooser was left with its cancel button or closed.
struct ChooseTablesResult {
    bool cancelled = true;
    std::array<long, 5> tableIds{};
    QString tableNames;
    long venueId = 0;
    // The ids as decimal texts, a "0" for each free entry ("12", "7", "0", "0", "0").
    QStringList TableIdTexts() const;
};

// The public operations of an open table screen, handed to the dialogs it opens (the table
// options of order entry and the like) so that they can redraw it or block its table.
class ITableLayoutScreen {
public:
    virtual ~ITableLayoutScreen() = default;
    // Recompute the meal-period window and every table's state and tags, and redraw.
    virtual void RefreshLayout() = 0;
    // Read the plan's tables again, then RefreshLayout.
    virtual void ReQueryRefreshLayout() = 0;
    // Block (true) or unblock the selected table. True when it was written; false when the right
    // was refused, the block's window cancelled or the write failed.
    virtual bool BlockTable(bool block) = 0;
};

// ---- the dialogs of other subsystems the table screen opens ----
// Each takes its request and gives its result; until the dialog's own forms library installs
// it, a call says "not available" and answers cancelled.
struct DialogResult {
    bool cancelled = true;
};

// The table, venue, meal period and date a table dialog works on.
struct TableDialogRequest {
    long TableId = 0; // the table shown or moved from (FromTableId)
    long VenueID = 0;
    long ServiceItemId = 0;
    QDate CalendarDate;
    bool IsSetup = false; // the table list opened from the layout editor: its venue stays fixed
};

// The order screen in table-order mode for a check of a table (check 0: the order screen
// decides, for a booking that already has a check link on the table).
struct OrderItemsRequest {
    long MenuId = 0;
    long mode = 2;
    long TableId = 0;
    long CheckId = 0;
    long ServiceItemId = 0;
};

// The table options of order entry. The dialog may block the table or have the plan read again
// through `screen`.
struct OrderProcOptionRequest {
    long TableId = 0;
    bool IsBlockDate = false;
    long TableStatus = 0; // the table's display state
    ITableLayoutScreen* screen = nullptr;
};

struct RequestCheckRequest {
    bool RequestCheck = true; // false withdraws the request
    long TableId = 0;
};

struct SelectFlagRequest {
    long InitFlagType = 1; // the flags of bookings
    float InitFlag = 0;
    QString FlagDate; // when the flag shown was set, as the caller shows it; empty for none
};
struct SelectFlagResult : DialogResult {
    float SelectedFlag = 0; // 0: no flag
};

// The table list and the touch panel of tables: the table chosen and its venue.
struct TablePickResult : DialogResult {
    long TableId = 0;
    long VenueID = 0;
};

// One booking of a table: Action 0 lists its arrived bookings (seating), 1 its arrived and seated
// ones (departing).
struct SelectResvRecordRequest {
    long Action = 0;
    long TableId = 0;
};
struct SelectResvRecordResult : DialogResult {
    long BookingId = 0;
};

// The extent of a dated block, offered within the meal period's window.
struct BlockTimeCriteriaRequest {
    QDateTime BlockFromTime;
    QDateTime BlockToTime;
};
struct BlockTimeCriteriaResult : DialogResult {
    long BlockMode = 0; // 0 the whole day, 1 from one time to another
    QDateTime BlockFromTime;
    QDateTime BlockToTime;
};

struct WaitingListRequest {
    QDate CalendarDate;
    long ServiceItemId = 0;
};

struct FloorPlanHooks {
    FloorPlanHooks();

    // The table screen as a modal chooser for a party (mode 2, whatever the request says): the
    // booking form, the reservation manager and the walk-in screen set the party's properties
    // (CoversRequired, ReservationTime, Duration, CalendarDate, ServiceItemId, VenueID,
    // enResCustomerType, arrTablesIDSelected, ActionMode, IsWalkin, AllowNoTables, BookingId,
    // ShowEstimateWait). Not installed: "not available", cancelled.
    Hook<ChooseTablesResult(const menu::TableLayoutRequest& request)> ChooseTables;
    // Links a floor plan to the meal period (the main menu's LNKPERIOD), offered when the venue
    // has no plan in the meal period. Unless another is installed: the menu right of LNKPERIOD,
    // then its menu function.
    Hook<void()> LinkPeriodFloorPlan;

    // ---- dialogs ----
    Hook<DialogResult(const OrderItemsRequest&)> OrderItems;           // frmOrderItems
    Hook<DialogResult(const OrderProcOptionRequest&)> OrderProcOption; // frmOrderProcOption
    Hook<DialogResult(long tableId)> Bill;                             // frmBill, the table's open checks
    Hook<DialogResult(const RequestCheckRequest&)> RequestCheck;       // frmRequestCheck
    Hook<DialogResult(long tableId)> ManageOrder;                      // frmManageOrder
    // frmChangeTable: moves the table's open checks; not cancelled when something moved.
    Hook<DialogResult(const TableDialogRequest&)> ChangeTable;
    Hook<DialogResult(const TableDialogRequest&)> ViewTableInfo;                      // frmViewTableInfo
    Hook<SelectFlagResult(const SelectFlagRequest&)> SelectFlag;                      // frmSelectFlag
    Hook<TablePickResult(const TableDialogRequest&)> ListTables;                      // frmListTables
    Hook<TablePickResult(const TableDialogRequest&)> SelectTable;                     // frmSelectTable
    Hook<SelectResvRecordResult(const SelectResvRecordRequest&)> SelectResvRecord;    // frmSelectResvRecord
    Hook<BlockTimeCriteriaResult(const BlockTimeCriteriaRequest&)> BlockTimeCriteria; // frmBlockTimeCriteria
    // frmChangeResvTable: moves the table's booking; not cancelled when it moved.
    Hook<DialogResult(const TableDialogRequest&)> ChangeResvTable;
    Hook<DialogResult(const WaitingListRequest&)> ListWaitingList; // frmListWaitingList
};

FloorPlanHooks& hooks();

} // namespace qv::floorplan
