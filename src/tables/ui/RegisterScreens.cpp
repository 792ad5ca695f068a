/*
 * Connects the table dialogs to the screens that open them, by installing functions in the hooks
 * of the floor plan, the host stand and the rules. RegisterScreens does all of it in one call.
 * Each installed function builds its form on the stack, sets the inputs, runs it, and copies the
 * choice out before the form is destroyed. The hooks that the table dialogs call themselves, in
 * TablesHooks, are not installed here.
 */
#include "tables/ui/RegisterScreens.h"

#include "floorplan/FloorPlanHooks.h"
#include "hoststand/HoststandHooks.h"
#include "rules/RulesHooks.h"
#include "tables/ui/frmChangeTable.h"
#include "tables/ui/frmGetOpenTableInfo.h"
#include "tables/ui/frmListTables.h"
#include "tables/ui/frmSelectFlag.h"
#include "tables/ui/frmSelectTable.h"
#include "tables/ui/frmViewTableInfo.h"

#include <QApplication>

namespace tables_ui {

namespace {

// Asked each time a dialog opens, not at installation, so the dialog belongs to the window in use
// at that moment. With no active window it is null and the dialog has no parent.
QWidget* Owner() { return QApplication::activeWindow(); }

// Opens a table dialog on the plan's venue, meal period and date; its table is set by the caller.
template <class Form>
qv::floorplan::DialogResult ExecOnPlan(Form& form, const qv::floorplan::TableDialogRequest& r)
{
    // The inputs must be set before exec, which returns only once the dialog is closed; CancelForm
    // is read after that.
    form.SetVenueID(r.VenueID);
    form.SetServiceItemId(r.ServiceItemId);
    form.SetCalendarDate(r.CalendarDate);
    form.exec();
    qv::floorplan::DialogResult result;
    result.cancelled = form.CancelForm();
    return result;
}

// The table screen's dialogs: each opened on the plan's table, venue, meal period and date.
void InstallFloorPlanDialogs()
{
    using namespace qv::floorplan;
    auto& h = hooks();
    h.ChangeTable.Install([](const TableDialogRequest& r) {
        frmChangeTable form(Owner());
        // Set before ExecOnPlan, because that call already runs the dialog.
        form.SetFromTableId(r.TableId);
        return ExecOnPlan(form, r);
    });
    h.ViewTableInfo.Install([](const TableDialogRequest& r) {
        frmViewTableInfo form(Owner());
        form.SetTableId(r.TableId);
        return ExecOnPlan(form, r);
    });
    h.SelectFlag.Install([](const SelectFlagRequest& r) {
        frmSelectFlag form(Owner());
        form.SetInitFlagType(r.InitFlagType);
        form.SetInitFlag(r.InitFlag);
        form.SetFlagDate(r.FlagDate);
        form.exec();
        SelectFlagResult result;
        result.cancelled = form.CancelForm();
        // The flag is copied only after a real choice; a cancelled result keeps its default.
        if (!result.cancelled) result.SelectedFlag = form.SelectedFlag();
        return result;
    });
    h.ListTables.Install([](const TableDialogRequest& r) {
        frmListTables form(Owner());
        form.SetVenueID(r.VenueID);
        form.SetServiceItemId(r.ServiceItemId);
        form.SetIsSetup(r.IsSetup);
        form.exec();
        TablePickResult result;
        result.cancelled = form.CancelForm();
        if (!result.cancelled) {
            result.TableId = form.TableId();
            // The venue is read back from the form along with the table, so that the two returned
            // values belong together.
            result.VenueID = form.VenueID();
        }
        return result;
    });
    h.SelectTable.Install([](const TableDialogRequest& r) {
        frmSelectTable form(Owner());
        form.SetVenueID(r.VenueID);
        form.SetServiceItemId(r.ServiceItemId);
        form.exec();
        TablePickResult result;
        result.cancelled = form.CancelForm();
        if (!result.cancelled) {
            result.TableId = form.TableIdSelected();
            result.VenueID = form.VenueID();
        }
        return result;
    });
}

// The host stand's flag and table pickers.
void InstallHoststandDialogs()
{
    auto& h = qv::hoststand::hooks();
    h.SelectFlag.Install([](int flagType, double initFlag, const QString& flagDate, double& selected) {
        frmSelectFlag form(Owner());
        form.SetInitFlagType(flagType);
        // The host stand holds flags as double while the form takes a float, hence the explicit
        // narrowing.
        form.SetInitFlag(static_cast<float>(initFlag));
        form.SetFlagDate(flagDate);
        form.exec();
        // On cancel the caller's variable is left untouched, and false tells it so.
        if (form.CancelForm()) return false;
        selected = form.SelectedFlag();
        return true;
    });
    h.SelectTable.Install([](long venueId, long mealPeriodId, const QString& excludeTables, long& tableId, long& tableVenueId) {
        frmSelectTable form(Owner());
        form.SetVenueID(venueId);
        form.SetServiceItemId(mealPeriodId);
        // A list that cannot be read offers no table at all (the picker's own guard).
        form.SetExcludeTableList(excludeTables);
        form.exec();
        if (form.CancelForm()) return false;
        tableId = form.TableIdSelected();
        tableVenueId = form.VenueID();
        return true;
    });
}

} // namespace

void RegisterScreens(qv::ScreenRegistry&)
{
    qv::rules::hooks().AskOpenTableInfo.Install([](long mealPeriodId, int& covers, int& duration) {
        // This calls the dialog function of this namespace, not the hook again; its answer and the
        // two reference arguments go straight back to the caller.
        return AskOpenTableInfo(mealPeriodId, covers, duration, QApplication::activeWindow());
    });
    InstallFloorPlanDialogs();
    InstallHoststandDialogs();
}

} // namespace tables_ui
