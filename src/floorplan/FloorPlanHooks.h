#pragma once
// What the screens of other subsystems ask of the table screen, and what the table screen asks
// of subsystems above it. The floor plan's forms library installs ChooseTables at start-up.
#include "core/Hook.h"
#include "menu/MenuHooks.h"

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
    // Block (true) or unblock the selected table.
    virtual void BlockTable(bool block) = 0;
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
};

FloorPlanHooks& hooks();

} // namespace qv::floorplan
