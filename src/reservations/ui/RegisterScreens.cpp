#include "reservations/ui/RegisterScreens.h"

#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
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
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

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
        info.SetBookingId(bookingId);
        info.SetCheckId(checkId);
        info.exec();
    });
    auto& h = qv::reservations::hooks();
    h.FuncViewCheckInfo.Install([](long id, bool byCheck) { SysFunction::FuncViewCheckInfo(id, byCheck); });
    h.OptionShowFieldResv.Install([] {
        frmOptionShowFieldResv options(Owner());
        options.exec();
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
