/*
 * Connects the waiting-list dialogs to the rest of the program: two screen codes go into the
 * registry, and the floor plan, the menu and the host stand get functions to call through their
 * hooks. A call builds the dialog on the stack, sets its inputs, runs exec() and returns the
 * answer, so the inputs must be set before exec(). The board is the exception: it is shown without
 * waiting for it to close.
 */
#include "waitinglist/ui/RegisterScreens.h"

#include "floorplan/FloorPlanHooks.h"
#include "hoststand/HoststandHooks.h"
#include "menu/MenuHooks.h"
#include "waitinglist/ui/frmListWaitingList.h"
#include "waitinglist/ui/frmWaitingList.h"
#include "waitinglist/ui/frmWaitingListBoard.h"
#include "waitinglist/ui/frmWaitingQueue.h"
#include "waitinglist/ui/frmWalkin.h"

#include <QApplication>

namespace waitinglist_ui {

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* Owner() { return QApplication::activeWindow(); }

void ShowWaitingList(long venueId, long mealPeriodId, const QDate& date, long mode)
{
    frmWaitingList form(Owner());
    form.SetVenueID(venueId);
    form.SetServiceItemId(mealPeriodId);
    form.SetCalendarDate(date);
    form.SetMode(mode);
    form.exec();
}

bool ShowWalkin(const qv::hoststand::WalkinRequest& r)
{
    frmWalkin form(Owner());
    auto& p = form.Properties();
    p.VenueID = r.venueId;
    p.ServiceItemId = r.mealPeriodId;
    p.ActionMode = r.actionMode;
    p.Covers = r.covers;
    p.CustId = r.custId;
    p.CustomerType = r.customerType;
    p.BookingId = r.bookingId;
    p.IsReservation = r.isReservation;
    p.IsInetResv = r.isInetResv;
    p.IsReservePast = r.isReservePast;
    p.TableId = r.tableId;
    p.AlsoOnSave = r.alsoOnSave;
    form.exec();
    // True means the walk-in dialog was left without a cancel.
    return !form.CancelForm();
}

} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("MNTQUEUE"), [] {
        frmWaitingQueue form(Owner());
        form.exec();
    });
    // The board stands beside the program on a screen of its own; the menu goes on.
    registry.Register(QStringLiteral("DSWAITLIST"), [] { frmWaitingListBoard::ShowBoard(); });
    qv::floorplan::hooks().ListWaitingList.Install([](const qv::floorplan::WaitingListRequest& r) {
        frmListWaitingList form(Owner());
        form.SetCalendarDate(r.CalendarDate);
        form.SetServiceItemId(r.ServiceItemId);
        form.exec();
        // The list offers no choice, so the answer is the same however it was closed.
        return qv::floorplan::DialogResult{false};
    });
    menu::hooks().ShowWaitingList.Install(&ShowWaitingList);
    qv::hoststand::hooks().ShowWalkin.Install(&ShowWalkin);
    // This hook carries no mode, so the dialog gets 0.
    qv::hoststand::hooks().ShowWaitingList.Install(
        [](long venueId, long mealPeriodId, const QDate& date) { ShowWaitingList(venueId, mealPeriodId, date, 0); });
}

} // namespace waitinglist_ui
