/*
 * Connects the main menu and the rules to the register dialogs. Each callback builds its dialog
 * when called, hands over the request's values, runs it modally and passes back any result, so no
 * dialog outlives its call. Sign-in and sign-out then go on to the print list if they were
 * completed.
 */
#include "register/ui/RegisterScreens.h"

#include "core/AppState.h"
#include "menu/MenuHooks.h"
#include "menu/RegisterFunctions.h"
#include "register/ui/frmCashIn.h"
#include "register/ui/frmCashOut.h"
#include "register/ui/frmGetCloseDate.h"
#include "register/ui/frmMntCashUnit.h"
#include "register/ui/frmMntPayOut.h"
#include "register/ui/frmPayOut.h"
#include "register/ui/frmPreviewPrnList.h"
#include "register/ui/frmSelectRegister.h"
#include "register/ui/frmStatusCR.h"
#include "register/ui/frmStatusCRHistory.h"
#include "rules/RulesHooks.h"

#include <QApplication>

namespace register_ui {

namespace {
// Looked up at each call, so a dialog belongs to the window in front at that moment; it is null,
// giving no parent, when no window of the program is active.
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void ShowMntCashUnit(QWidget* parent)
{
    frmMntCashUnit f(parent ? parent : Owner());
    f.exec();
}

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("MNTPAYOUT"), [] {
        frmMntPayOut f(Owner());
        f.exec();
    });
    registry.Register(QStringLiteral("CRHISTORY"), [] {
        frmStatusCRHistory f(Owner());
        f.exec();
    });
    auto& m = menu::hooks();
    m.ShowStatusCR.Install([](long cashRegisterId, long cashRegHistoryId) {
        frmStatusCR f(Owner());
        // The fields must be set before exec, which returns only when the dialog is closed.
        f.CashRegisterId = cashRegisterId;
        f.CashRegHistoryId = cashRegHistoryId;
        f.exec();
    });
    m.ShowPreviewPrnList.Install([](const menu::PreviewPrnListRequest& r) {
        frmPreviewPrnList f(Owner());
        f.ListName = r.ListName;
        f.CashRegHistoryId = r.CashRegHistoryId;
        f.CashRegisterId = r.CashRegisterId;
        f.MenuId = r.MenuId;
        f.exec();
    });
    m.SelectRegister.Install([](const menu::SelectRegisterRequest& r, long& id) {
        frmSelectRegister f(Owner());
        f.FormCaption = r.FormCaption;
        f.CashIOMode = r.CashIOMode;
        f.IgnoreSaved = r.IgnoreSaved;
        f.ShowAllBtn = r.ShowAllBtn;
        f.AllEnable = r.AllEnable;
        f.isLogOff = r.isLogOff;
        f.exec();
        // After a cancel `id` is left as the caller passed it; only a true result means that a
        // register was chosen.
        if (f.CancelForm()) return false;
        id = f.CashRegisterIdSelected();
        return true;
    });
    m.ShowCashIn.Install([] {
        // The result is carried out of the inner block, whose end destroys the dialog. The print
        // list then opens with the sign-in screen already gone and cannot become its child.
        bool done = false;
        {
            frmCashIn f(Owner());
            f.exec();
            done = f.SignedIn();
        }
        if (done) SysFunction::PreviewPrnList(qv::g().gCashRegisterId, 0);
    });
    m.ShowCashOut.Install([] {
        bool done = false;
        {
            frmCashOut f(Owner());
            // The window state is set first; exec then runs the dialog as already shown.
            f.showMaximized();
            f.exec();
            done = f.SignedOut();
        }
        if (done) SysFunction::PreviewPrnList(qv::g().gCashRegisterId, 0);
    });
    m.ShowPayOut.Install([](long cashRegHistId) {
        frmPayOut f(Owner());
        f.CashRegHistId = cashRegHistId;
        f.exec();
    });
    m.GetCloseDate.Install([](const QString& caption, long action, QDate& date) {
        frmGetCloseDate f(Owner());
        f.FormCaption = caption;
        f.DayCloseAction = action;
        // `date` goes both ways: it is the date first offered, and it is overwritten only if the
        // dialog was not cancelled.
        f.AccountDate = date;
        f.exec();
        if (f.CancelForm()) return false;
        date = f.AccountDate;
        return true;
    });
    // The rules get the menu's own function for changing the register, not a dialog opened from
    // here.
    qv::rules::hooks().ChangeCashRegister.Install([] { return SysFunction::ChangeCashRegister(); });
}

} // namespace register_ui
