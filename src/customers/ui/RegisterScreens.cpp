/*
 * Makes the customer screens reachable from the menu registry and from the hooks of reservations,
 * tables, orders and the waiting list. RegisterScreens installs small callbacks, and each one
 * opens its dialog when it is invoked. Results travel back through reference arguments and a bool,
 * so an abandoned search leaves the caller's choice as it was.
 */
#include "customers/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "customers/ui/frmGetCustInfo.h"
#include "customers/ui/frmListCust.h"
#include "customers/ui/frmListNonMbr.h"
#include "customers/ui/frmMntCust.h"
#include "customers/ui/frmMntNonMbr.h"
#include "customers/ui/frmSearchCust.h"
#include "customers/ui/frmSelectTitle.h"
#include "customers/ui/frmUserDefineField.h"
#include "menu/CommonRoutines.h"
#include "orders/DesignHooks.h"
#include "orders/FunctionHooks.h"
#include "reservations/ReservationsHooks.h"
#include "tables/TablesHooks.h"
#include "waitinglist/WalkinHooks.h"

#include <QApplication>

namespace customers_ui {

namespace {
// Looked up at the moment a dialog opens, because the window active at registration may be gone by
// then.
QWidget* Owner() { return QApplication::activeWindow(); }

// A customer opened from a booking or a table: view-only, and only with the customer right.
void ShowCustomerDetail(long custId, bool isMember)
{
    // An id of 0 or less names no customer, so it ends here before the right is checked.
    if (custId <= 0) return;
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MNTCUST"), true, true)) return;
    if (isMember)
        ShowMntCust(custId, false, false, Owner());
    else
        ShowMntNonMbr(custId, 1, false, Owner());
}
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("CUSTOMER"), [] { ShowListCust(Owner()); });
    registry.Register(QStringLiteral("NONMBR"), [] { ShowListNonMbr(Owner()); });
    registry.Register(QStringLiteral("UDF"), [] { ShowUserDefineField(Owner()); });
    qv::reservations::hooks().SearchCust.Install([](bool isMember, qv::reservations::CustomerChoice& choice) {
        // The search works on local copies, and choice is written after SearchCust has returned
        // true.
        bool member = isMember;
        long id = 0;
        if (!SearchCust(member, id, Owner())) return false;
        choice.custId = id;
        choice.isMember = member;
        return true;
    });
    qv::reservations::hooks().ShowCustomerDetail.Install(ShowCustomerDetail);
    qv::tables::hooks().ShowCustomerDetail.Install(ShowCustomerDetail);
    qv::orders::functionHooks().GetCustInfo.Install([](long checkId) { GetCustInfo(checkId, Owner()); });
    qv::orders::designHooks().GetCustInfo.Install([](long checkId) { GetCustInfo(checkId, Owner()); });
    qv::waitinglist::walkinHooks().SelectTitle.Install([](QString& salutation) { return SelectTitle(salutation, Owner()); });
}

} // namespace customers_ui
