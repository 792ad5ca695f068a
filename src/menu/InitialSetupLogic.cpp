/*
 * Works through a table of set-up items, each with the system types that show it and a query that
 * finds a row once the item is done. Check first tests the shown items one by one, then applies
 * the dependencies between them, and last sums up. That order matters, because a dependency can
 * take back a mark that the item's own query gave.
 */
#include "menu/InitialSetupLogic.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/bas_common.h"

namespace menu {

namespace {

using L = InitialSetupLogic;

// The rows stand in the order of the Item enum, since the enum value is the index into the table.
// An item added or moved in one must be added or moved in the other.
struct ItemRow {
    const char* label;
    // System types that show it: bit 0 dine-in, bit 1 quick service, bit 2 reservation.
    int types;
    // The test: a row of this query means done; none for the workstation (registry) and General.
    const char* query;
};

// Single bits, so one row can serve several types: kDineIn | kReservation is 5, and for quick
// service 5 & 2 is 0, which hides the item. TypeBit maps system type 1 to quick service, 2 to
// reservation and any other value to dine-in.
constexpr int kDineIn = 1, kQuick = 2, kReservation = 4;

// clang-format off
const ItemRow kItems[L::kItemCount] = {
    {"lblWsName", kDineIn | kQuick | kReservation, nullptr},
    {"lblBusInfo", kDineIn | kQuick | kReservation, "SELECT 1 FROM P_Company WHERE CompanyName <> '' LIMIT 1"},
    {"lblMealPeriod", kDineIn | kQuick | kReservation, "SELECT 1 FROM P_MealPeriodItem LIMIT 1"},
    {"lblVenue", kDineIn | kReservation, "SELECT 1 FROM P_Venue WHERE rec_status='A' LIMIT 1"},
    {"lblTable", kDineIn | kReservation, "SELECT 1 FROM P_Tables WHERE rec_status='A' LIMIT 1"},
    {"lblFloorplan", kDineIn | kReservation, "SELECT 1 FROM P_FloorTables LIMIT 1"},
    {"lblAssignFloorplan", kDineIn | kReservation, "SELECT 1 FROM P_MealPeriodFloorPlan LIMIT 1"},
    {"lblPrinter", kDineIn | kQuick, "SELECT 1 FROM P_Printer LIMIT 1"},
    {"lblKitchen", kDineIn | kQuick, "SELECT 1 FROM P_Kitchen WHERE rec_status='A' LIMIT 1"},
    {"lblFoodCategory", kDineIn | kQuick, "SELECT 1 FROM P_FoodCategory WHERE rec_status='A' LIMIT 1"},
    {"lblOrderMenu", kDineIn | kQuick, "SELECT 1 FROM P_OrderMenu WHERE MenuStatus='A' LIMIT 1"},
    {"lblCashRegister", kDineIn | kQuick, "SELECT 1 FROM P_CashRegister WHERE rec_status='A' LIMIT 1"},
    {"lblCustomer", kDineIn | kReservation, "SELECT 1 FROM P_Customer LIMIT 1"},
    {"lblFoodItem", kDineIn | kQuick, "SELECT 1 FROM P_FoodItem LIMIT 1"},
    {"lblGeneral", kDineIn | kQuick, nullptr},
};
// clang-format on

int TypeBit(long systemType) { return systemType == 1 ? kQuick : systemType == 2 ? kReservation : kDineIn; }

bool Found(const char* query)
{
    return bas_common::RecFound(QString::fromLatin1(query), {}, QStringLiteral("frmInitialSetup"),
                                QStringLiteral("CheckSetupStatus"));
}

} // namespace

QString InitialSetupLogic::LabelName(Item item) { return QString::fromLatin1(kItems[item].label); }

bool InitialSetupLogic::Shown(Item item, long systemType) { return (kItems[item].types & TypeBit(systemType)) != 0; }

InitialSetupLogic::Result InitialSetupLogic::Check(long systemType)
{
    Result r;
    for (int i = 0; i < kItemCount; ++i) {
        auto& st = r.items[static_cast<size_t>(i)];
        st.shown = Shown(static_cast<Item>(i), systemType);
        // A skipped item stays unexamined, so it cannot hold back allDone; General is shown but
        // has no query to run.
        if (!st.shown || i == General) continue;
        st.examined = true;
        st.done = i == WsName ? !sysPara::GetWorkstationName().isEmpty() : Found(kItems[i].query);
    }
    auto& items = r.items;
    // Floor plans need an active table; their assignment needs a table placed on a plan.
    items[Floorplan].enabled = items[Table].done;
    items[AssignFloorplan].enabled = items[Table].done && items[Floorplan].done;
    // The floor-plan query does not look at the table's status, so it can find rows while no table
    // is active. Floorplan then goes from done back to not done, and the next line does the same
    // to AssignFloorplan.
    if (!items[Table].done) items[Floorplan].done = false;
    if (!items[Floorplan].enabled || !items[Floorplan].done) items[AssignFloorplan].done = false;
    // Food items and order menus need a printer, an active kitchen and an active category.
    const bool ordering = items[Printer].done && items[Kitchen].done && items[FoodCategory].done;
    // Only the enabling changes here; a done mark from the item's own query stays.
    items[FoodItem].enabled = ordering;
    items[OrderMenu].enabled = ordering;
    // Summed up after the marks are corrected. On a quick-service site the venue, table and
    // floor-plan items are not examined and so do not count.
    r.allDone = true;
    for (const auto& st : items)
        if (st.examined && !st.done) r.allDone = false;
    return r;
}

bool InitialSetupLogic::MayOpen() { return qv::g().gIsSuperUser; }

// Takes the flag as given and runs no test of its own, so it must come from a Check made just
// before.
void InitialSetupLogic::SaveStatus(bool allDone)
{
    QString type = QStringLiteral("SETUP"), name = QStringLiteral("STATUS");
    bas_common::SaveSysInfo(type, name, allDone ? QStringLiteral("OK") : QString());
}

} // namespace menu
