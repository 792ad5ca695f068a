#pragma once
// What the main menu's routines call of the forms above them: the dialogs they open and the
// labels of the main menu they refresh. The main menu's forms library installs them (the
// dialogs at start-up, the labels while the main menu stands); until then each gives the
// answer written beside it.
#include "core/Hook.h"
#include "menu/CommonRoutines.h"

#include <QDateTime>
#include <QString>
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

    // ---- labels of the main menu ----
    qv::Hook<void(const CommonRoutines::LoginInfo& info)> ShowLoginInfo;
    qv::Hook<void(const QString& venueName)> ShowDefaultVenueName;
    qv::Hook<void(const QString& message)> ShowBroadcast;
    // After the database-location dialog: the caption when `switched`, the meal-period line.
    qv::Hook<void(bool switched)> AfterDbLocation;
};

MenuHooks& hooks();

} // namespace menu
