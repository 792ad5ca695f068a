#pragma once
// What the main menu's routines call of the forms above them: the dialogs they open and the
// labels of the main menu they refresh. The main menu's forms library installs them (the
// dialogs at start-up, the labels while the main menu stands); until then each gives the
// answer written beside it.
#include "core/Hook.h"
#include "core/Value.h"
#include "menu/CommonRoutines.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace menu {

// What a caller sets on the table screen (frmTableLayout) before it shows it: the properties
// of the screen, one field each, with the screen's defaults. The menu functions set the
// dine-in and table-status ones; the choosers (bookings, reservation manager, walk-ins) the
// party's. Add a field here when a caller needs another property.
struct TableLayoutRequest {
    // 1 dine-in operation, 2 table chooser, 3 table status, 4 table status with the change
    // right, 5 change of table status; 0 none.
    long AppMode = 0;
    // Booking action of the caller: 1 an existing booking whose tables are marked as chosen.
    long ActionMode = 0;
    // The chooser may be completed with no table chosen.
    bool AllowNoTables = true;
    int CoversRequired = 0;
    QDateTime ReservationTime; // date and time of the booking or walk-in
    long Duration = 0;         // expected minutes at the table
    long VenueID = 0;          // 0: the workstation's default venue
    long ServiceItemId = 0;    // 0: the current meal period
    QDate CalendarDate;        // the date shown in modes 2, 3 and 4
    long enResCustomerType = 0;
    std::array<long, 5> arrTablesIDSelected{}; // tables already chosen; 0 a free entry
    long BookingId = 0;
    long InitTableID = 0; // table selected when the screen opens (only with VenueID 1 or more)
    bool IsWalkin = false;
    bool ShowEstimateWait = false;
};

// What a caller sets on the register picker (frmSelectRegister) before it shows it.
struct SelectRegisterRequest {
    QString FormCaption;
    // 0 registers to sign out (signed in), 1 registers to sign in (signed out), other: any.
    long CashIOMode = 2;
    // Registers whose open session holds a saved, uncompleted count are not offered.
    bool IgnoreSaved = false;
    // An "all registers" button (register id 0) after the registers.
    bool ShowAllBtn = false;
    // Both set: registers bound to no login session are not offered.
    bool AllEnable = false;
    bool isLogOff = false;
};

// What the fixed-pitch list preview (frmPreviewPrnList) lists.
struct PreviewPrnListRequest {
    long ListName = 1;         // 0 the menu list, 1 the register status list
    long CashRegHistoryId = 0; // the session listed
    long CashRegisterId = 0;   // without a session: the register's newest one
    long MenuId = 0;           // the menu listed; 0 or less: every menu
};

// What the open-check list (frmListCheck) shows when the dine-in checks are listed.
struct ListCheckRequest {
    QString CheckType = QStringLiteral("D");
    bool ShowCR = false;
    bool EnableCloseCheck = true;
    bool EnableOpenCheck = true;
    bool ShowAllServers = false;
    bool ShowClosedChecks = false;
    bool ShowOpenedChecks = true;
    bool ShowVoidedChecks = false;
};

struct MenuHooks {
    MenuHooks();

    // ---- dialogs ----
    // The database-location dialog on a folder, with or without its login. False when it was
    // cancelled; not installed: "not available", false.
    qv::Hook<bool(const QString& folder, bool withLogin)> ShowDBLocation;
    // The venue chooser of the default-venue function: false when closed with its exit
    // button, otherwise venueId holds the venue pressed. Not installed: "not available", false.
    qv::Hook<bool(long& venueId)> PickVenue;
    // The initial-setup checklist, shown modally at start-up while the set-up is incomplete;
    // not installed, the start-up goes on without it.
    qv::Hook<void()> ShowInitialSetupChecklist;
    // The lock screen: stays until tryUnlock (its unlock button) returns true. Not installed,
    // one attempt is made.
    qv::Hook<void(const std::function<bool()>& tryUnlock)> ShowLockScreen;
    // The order screen (frmOrderItems) opened modally on the menu and check for the meal
    // period, in the mode given (3 quick service). Not installed: "not available".
    qv::Hook<void(long menuId, long checkId, long serviceItemId, long mode)> ShowOrderItems;
    // The step that initialises the program on a database just opened: the settings load and
    // the workstation name. SysFunction::InitSystem unless another is installed.
    qv::Hook<bool()> InitSystem;
    // The table screen, shown modally with the request's properties, then closed. Not
    // installed: "not available".
    qv::Hook<void(const TableLayoutRequest& request)> ShowTableLayout;
    // The system settings dialog opened at a tab (0 general, 3 mail, 5 internet connection).
    // True when it was closed with OK. Not installed: "not available", false.
    qv::Hook<bool(int initTab)> ShowSystemSettings;

    // ---- the cash-register screens (installed by the register's forms library) ----
    // The register picker: false when left without a choice, else cashRegisterId holds the
    // register chosen (0 for the all-registers button). Not installed: "not available", false.
    qv::Hook<bool(const SelectRegisterRequest& request, long& cashRegisterId)> SelectRegister;
    // The sign-in and sign-out screens of the workstation's register (gCashRegisterId).
    qv::Hook<void()> ShowCashIn;
    qv::Hook<void()> ShowCashOut;
    // Pay-out entry for an open session.
    qv::Hook<void(long cashRegHistId)> ShowPayOut;
    // The status of a session (cashRegHistoryId), or of the register's newest one.
    qv::Hook<void(long cashRegisterId, long cashRegHistoryId)> ShowStatusCR;
    qv::Hook<void(const PreviewPrnListRequest& request)> ShowPreviewPrnList;
    // The close-date dialog: action 0 proposes the day after accountDate and may step on, any
    // other action the day before. False when cancelled; else accountDate holds the date chosen.
    qv::Hook<bool(const QString& caption, long action, QDate& accountDate)> GetCloseDate;

    // ---- screens of other subsystems ----
    // The meal-period picker (frmSelectPeriod): false when cancelled.
    qv::Hook<bool(long& mealPeriodId)> SelectPeriod;
    // The open-check list (frmListCheck): false when cancelled, else checkId holds the check.
    qv::Hook<bool(const ListCheckRequest& request, long& checkId)> ListCheck;
    // The order screen on a dine-in check (frmOrderItems in mode 2 with its check information).
    qv::Hook<void(long checkId)> ShowDineInCheck;
    // The check management screen (frmManageCheck, general mode) on one register (0: all).
    // Not installed: "not available".
    qv::Hook<void(long cashRegisterId)> ShowManageCheck;
    // The reservation manager (frmManageReserve), modal.
    qv::Hook<void()> ShowManageReserve;
    // The checks of a booking (bookingId above 0) or one check (frmReservationInfo), modal.
    qv::Hook<void(long bookingId, long checkId)> ShowReservationInfo;
    // The waiting-list screen (frmWaitingList) of a venue (0 all), meal period and date, in the
    // mode given (0 menu and host stand, 1 after a walk-in). Not installed: "not available".
    qv::Hook<void(long venueId, long mealPeriodId, const QDate& calendarDate, long mode)> ShowWaitingList;
    // The reference-file editor opened on a page (the set-up checklist: 7 kitchens, 8 food
    // categories, 9 venues, 10 cash registers), shown for that opening even where the system
    // type hides the page. Not installed: "not available".
    qv::Hook<void(int tab)> ShowMntRefFiles;

    // ---- the report library (installed by its forms library) ----
    // The report picker of the session. Not installed: "not available".
    qv::Hook<void()> OpenReportPicker;
    // One report by number, previewed, with a filter on the report's own list: conditions
    // joined by "and", "?" for each bound value. Not installed: "not available".
    qv::Hook<void(long reportNumber, const QStringList& terms, const qv::Params& values)> RunReport;

    // ---- the statistics charts (installed by their forms library) ----
    // One of the seventeen statistics (kinds 0 to 16) under its menu caption. Not installed:
    // "not available".
    qv::Hook<void(int kind, const QString& title)> ShowStatGraph;

    // ---- labels of the main menu ----
    qv::Hook<void(const CommonRoutines::LoginInfo& info)> ShowLoginInfo;
    qv::Hook<void(const QString& venueName)> ShowDefaultVenueName;
    qv::Hook<void(const QString& message)> ShowBroadcast;
    // After the database-location dialog: the caption when `switched`, the meal-period line.
    qv::Hook<void(bool switched)> AfterDbLocation;
    // The meal-period line: the period's name and its start and end.
    qv::Hook<void(const QString& period, const QString& startEnd)> ShowMealPeriodLine;
    qv::Hook<void(const QDate& accountDate)> ShowAccountDate;
    // The clock, the business date and the meal period shown again.
    qv::Hook<void()> DisplayCurrentTime;
};

MenuHooks& hooks();

} // namespace menu
