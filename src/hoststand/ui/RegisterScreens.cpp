/*
 * Connects the dialogs to the callers that may not name them, by filling a screen registry and the
 * hook tables of three modules. The dialog hooks for the floor plan share one path: build the form
 * on the stack, hand it the request, run exec(), then copy the answer out before the form goes out
 * of scope. The setters must come before exec(), because the forms read those values when they
 * load. RegisterScreens has to run before a hook can answer with these forms.
 */
#include "hoststand/ui/RegisterScreens.h"

#include "floorplan/FloorPlanHooks.h"
#include "hoststand/HoststandHooks.h"
#include "hoststand/ui/frmBlockTimeCriteria.h"
#include "hoststand/ui/frmChangeResvTable.h"
#include "hoststand/ui/frmGreeting.h"
#include "hoststand/ui/frmSelectPeriod.h"
#include "hoststand/ui/frmSelectResvRecord.h"
#include "menu/MenuHooks.h"
#include "reservations/ui/frmMakeReservation.h"

#include <QApplication>

namespace hoststand_ui {

namespace {

// Asked at each call and not at installation, so a dialog opens over the window that is active
// then. Qt gives null when no window of the program is active, and the dialog then has no parent.
QWidget* Owner() { return QApplication::activeWindow(); }

// The table screen's booking dialogs: the booking of a table, the extent of a block and the
// move of a table's parties.
void InstallFloorPlanDialogs()
{
    using namespace qv::floorplan;
    auto& h = hooks();
    h.SelectResvRecord.Install([](const SelectResvRecordRequest& r) {
        frmSelectResvRecord form(Owner());
        form.SetAction(r.Action);
        form.SetTableId(r.TableId);
        form.exec();
        SelectResvRecordResult result;
        result.cancelled = form.CancelForm();
        // After a cancel the BookingId keeps the default of the result type, so callers check
        // cancelled first.
        if (!result.cancelled) result.BookingId = form.BookingId();
        return result;
    });
    h.BlockTimeCriteria.Install([](const BlockTimeCriteriaRequest& r) {
        frmBlockTimeCriteria form(Owner());
        form.SetBlockFromTime(r.BlockFromTime);
        form.SetBlockToTime(r.BlockToTime);
        form.exec();
        BlockTimeCriteriaResult result;
        result.cancelled = form.CancelForm();
        // The times are copied in both modes, though by the form's protocol they count only for a
        // time range.
        if (!result.cancelled) {
            result.BlockMode = form.BlockMode();
            result.BlockFromTime = form.BlockFromTime();
            result.BlockToTime = form.BlockToTime();
        }
        return result;
    });
    h.ChangeResvTable.Install([](const TableDialogRequest& r) {
        frmChangeResvTable form(Owner());
        form.SetFromTableId(r.TableId);
        form.SetVenueID(r.VenueID);
        form.SetServiceItemId(r.ServiceItemId);
        form.SetCalendarDate(r.CalendarDate);
        form.exec();
        DialogResult result;
        // The form saves the moves itself on OK, so the caller learns only whether it was
        // cancelled.
        result.cancelled = form.CancelForm();
        return result;
    });
}

} // namespace

bool SelectPeriod(bool allButton, long& mealPeriodId, QString& mealPeriodName, QWidget* parent)
{
    frmSelectPeriod form(parent);
    form.SetAllButton(allButton);
    form.exec();
    // Leaves before the two references are written, which keeps the promise that a cancel changes
    // neither.
    if (form.CancelForm()) return false;
    mealPeriodId = form.MealPeriodIdSelected();
    mealPeriodName = form.MealPeriodNameSelected();
    return true;
}

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("GREETING"), [] {
        // Each opening builds a new form, so the row, date and list mode of the last visit are not
        // carried over in it.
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
        // The booking form takes a date-time, so the plain date is given midnight as its time.
        p.calendarDate = QDateTime(r.calendarDate, QTime(0, 0));
        p.venueId = r.venueId;
        // The same id goes by two names: the meal period here is the service item in the booking
        // form.
        p.serviceItemId = r.mealPeriodId;
        p.isInetResv = r.isInetResv;
        p.isReservePast = r.isReservePast;
        p.alsoOnSave = r.alsoOnSave;
        return reservations_ui::ShowMakeReservation(p, QApplication::activeWindow());
    });
    InstallFloorPlanDialogs();
    menu::hooks().SelectPeriod.Install([](long& mealPeriodId) {
        QString name;
        // This caller takes only the id, so the name is dropped, and no "all" choice is offered.
        return SelectPeriod(false, mealPeriodId, name, Owner());
    });
}

} // namespace hoststand_ui
