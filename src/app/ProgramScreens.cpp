#include "ProgramScreens.h"

#include "core/CoreHooks.h"

#include "checkops/ui/RegisterScreens.h"
#include "comms/ui/RegisterScreens.h"
#include "core/ui/RegisterScreens.h"
#include "customers/CustomersHooks.h"
#include "customers/ui/RegisterScreens.h"
#include "floorplan/ui/RegisterScreens.h"
#include "floorsetup/ui/RegisterScreens.h"
#include "graphs/ui/RegisterScreens.h"
#include "hoststand/ui/RegisterScreens.h"
#include "inventory/ui/RegisterScreens.h"
#include "kitchen/ui/RegisterScreens.h"
#include "menu/CommonRoutines.h"
#include "menu/ui/RegisterScreens.h"
#include "menuitems/ui/RegisterScreens.h"
#include "orders/FunctionHooks.h"
#include "orders/ui/RegisterScreens.h"
#include "payment/ui/RegisterScreens.h"
#include "printing/ui/RegisterScreens.h"
#include "reffiles/ui/RegisterScreens.h"
#include "register/ui/RegisterScreens.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/ui/RegisterScreens.h"
#include "settings/ui/RegisterScreens.h"
#include "staff/ui/RegisterScreens.h"
#include "tables/TablesHooks.h"
#include "tables/ui/RegisterScreens.h"
#include "utilities/ui/frmConvira.h"
#include "waitinglist/ui/RegisterScreens.h"

#include <QApplication>

void RegisterProgramScreens(qv::ScreenRegistry& registry)
{
    qvui::RegisterScreens(registry);
    staff_ui::RegisterScreens(registry);
    menu_ui::RegisterScreens(registry);
    floorplan_ui::RegisterScreens(registry);
    printing_ui::RegisterScreens(registry);
    reservations_ui::RegisterScreens(registry);
    tables_ui::RegisterScreens(registry);
    checkops_ui::RegisterScreens(registry);
    kitchen_ui::RegisterScreens(registry);
    hoststand_ui::RegisterScreens(registry);
    orders_ui::RegisterScreens(registry);
    register_ui::RegisterScreens(registry);
    payment_ui::RegisterScreens(registry);
    waitinglist_ui::RegisterScreens(registry);
    reportlib_ui::RegisterScreens(registry);
    reffiles_ui::RegisterScreens(registry);
    floorsetup_ui::RegisterScreens(registry);
    menuitems_ui::RegisterScreens(registry);
    settings_ui::RegisterScreens(registry);
    customers_ui::RegisterScreens(registry);
    inventory_ui::RegisterScreens(registry);
    comms_ui::RegisterScreens(registry);
    // The customer lists import members and guests through the data maintenance's dialog; the
    // list is read again when it closes, as rows may have been added.
    qv::customers::hooks().DataImport.Install([](int importDataType) {
        settings_ui::ShowDataImport(importDataType, QApplication::activeWindow());
        return true;
    });
    // A main database of an older version is offered the migration at start-up.
    qv::coreHooks().RunDatabaseMigration.Install(
        [](const QString& dbPath) { return utilities_ui::RunDatabaseMigration(dbPath, QApplication::activeWindow()); });
    graphs_ui::RegisterScreens(registry);
    // The table dialogs call up into the host stand, so the host stand's meal-period picker
    // reaches them from here.
    qv::tables::hooks().SelectPeriod.Install([](bool allButton, long& mealPeriodId, QString& mealPeriodName) {
        return hoststand_ui::SelectPeriod(allButton, mealPeriodId, mealPeriodName, QApplication::activeWindow());
    });
    // Order entry and check operations do not know each other; the order screen's check list
    // and check management are the check operations' forms.
    auto& orderHooks = qv::orders::functionHooks();
    orderHooks.ListCheck.Install([](const menu::ListCheckRequest& r, long cashRegisterId, long& checkId) {
        return checkops_ui::ShowListCheck(r.CheckType, r.ShowCR, cashRegisterId, r.ShowAllServers, r.ShowOpenedChecks,
                                          r.ShowClosedChecks, checkId, QApplication::activeWindow());
    });
    // The reservation screen's button reaches check management past the main menu, so the
    // right the menu tests is tested here.
    qv::reservations::hooks().ShowManageCheck.Install([](long cashRegisterId) {
        if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MGTCHECK"), true, true)) return;
        checkops_ui::ShowManageCheck(cashRegisterId, QApplication::activeWindow());
    });
    orderHooks.ManageCheck.Install([](const qv::orders::ManageCheckRequest& r) {
        qv::checkops::ManageCheckRequest request;
        request.ShowCRStatusOnly = r.ShowCRStatusOnly;
        request.CashRegisterId = r.CashRegisterId;
        request.ShowOpenCheck = r.ShowOpenCheck;
        request.ShowClosedCheck = r.ShowClosedCheck;
        request.ShowAllServers = r.ShowAllServers;
        request.OpenCheckEnabled = r.OpenCheckEnabled;
        checkops_ui::ShowManageCheck(request, QApplication::activeWindow());
    });
}
