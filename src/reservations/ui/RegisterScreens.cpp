/*
 * Connects the booking screens to the rest of the program by putting functions that open them into
 * the screen registry and the hook tables. Each of these builds its dialog on the stack and runs
 * it modally, so a form lives only for the one call and starts afresh the next time. Printing
 * takes the manager's filter, turns it into a bound condition and hands that to the report
 * library.
 */
#include "reservations/ui/RegisterScreens.h"

#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
#include "menu/SysFunction.h"
#include "reservations/ManageReserveLogic.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/ui/frmApptHist.h"
#include "reservations/ui/frmDispColBkMgt.h"
#include "reservations/ui/frmManageReserve.h"
#include "reservations/ui/frmOptionShowFieldResv.h"
#include "reservations/ui/frmReservationInfo.h"
#include "reservations/ui/frmSetExpDuration.h"

#include <QApplication>

namespace reservations_ui {

namespace {
// Looked up when a screen opens, not when it is registered. It is null when no window of the
// program is active, and the dialog then has no parent.
QWidget* Owner() { return QApplication::activeWindow(); }
// The printed reservation list's number in the report library.
constexpr long kReserveListReport = 33;
} // namespace

void PrintReserveList(const qv::reservations::ManageFilter& filter)
{
    // A separate logic object, used just to build the condition from the filter.
    qv::reservations::ManageReserveLogic logic;
    logic.filter = filter;
    qv::reservations::ManageReserveLogic::Query condition = logic.Condition();
    // The printed list's view holds every column of the manager's; only the name that the
    // table test's subquery gives its outer row changes.
    condition.sql.replace(QStringLiteral("qryResResWaiting."), QStringLiteral("qlisReservation."));
    // Only a name inside the SQL text was replaced, so the bound parameters still match it in
    // number and order.
    SysFunction::RunReport(kReserveListReport, {condition.sql}, condition.params);
}

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("RESVLIST"), [] {
        frmApptHist history(Owner());
        history.exec();
    });
    registry.Register(QStringLiteral("SETDEFDUR"), [] {
        frmSetExpDuration durations(Owner());
        durations.exec();
    });
    menu::hooks().ShowManageReserve.Install([] {
        frmManageReserve manager(Owner());
        manager.exec();
    });
    menu::hooks().ShowReservationInfo.Install([](long bookingId, long checkId) {
        frmReservationInfo info(Owner());
        // Both ids must be set before exec, which does not return until the form is closed.
        info.SetBookingId(bookingId);
        info.SetCheckId(checkId);
        info.exec();
    });
    auto& h = qv::reservations::hooks();
    h.PrintReserveList.Install([](const qv::reservations::ManageFilter& filter) { PrintReserveList(filter); });
    h.FuncViewCheckInfo.Install([](long id, bool byCheck) { SysFunction::FuncViewCheckInfo(id, byCheck); });
    h.OptionShowFieldResv.Install([] {
        frmOptionShowFieldResv options(Owner());
        options.exec();
        // Read after exec, while the form still exists. True tells the caller that the user did
        // not cancel.
        return !options.CancelForm();
    });
    h.DispColBkMgt.Install([](long formId) {
        frmDispColBkMgt chooser(Owner());
        chooser.SetFormId(formId);
        chooser.exec();
        return !chooser.CancelForm();
    });
}

} // namespace reservations_ui
