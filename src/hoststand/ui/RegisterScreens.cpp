#include "hoststand/ui/RegisterScreens.h"

#include "hoststand/HoststandHooks.h"
#include "hoststand/ui/frmGreeting.h"
#include "reservations/ui/frmMakeReservation.h"

#include <QApplication>

namespace hoststand_ui {

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("GREETING"), [] {
        frmGreeting form(QApplication::activeWindow());
        form.exec();
    });
    // A no-show booked again opens the booking form on the booking.
    qv::hoststand::hooks().ShowMakeReservation.Install([](const qv::hoststand::MakeReservationRequest& r) {
        qv::reservations::BookingFormProps p;
        p.actionMode = r.actionMode;
        p.bookingId = r.bookingId;
        p.isResWaiting = r.isResWaiting;
        p.customerType = r.customerType;
        p.custId = r.custId;
        p.calendarDate = QDateTime(r.calendarDate, QTime(0, 0));
        p.venueId = r.venueId;
        p.serviceItemId = r.mealPeriodId;
        p.isInetResv = r.isInetResv;
        p.isReservePast = r.isReservePast;
        return reservations_ui::ShowMakeReservation(p, QApplication::activeWindow());
    });
}

} // namespace hoststand_ui
