/*
 * Opens the check screens modally and plugs them into the hooks through which the logic and other
 * modules reach them. Each Show function builds its form on the stack, hands over the inputs, runs
 * it and, for the pickers, reads the choice before the form is destroyed. RegisterScreens ties
 * these functions to registry codes and hooks, so it has to run before any of those hooks is
 * expected to open a screen.
 */
#include "checkops/ui/RegisterScreens.h"

#include "checkops/CheckOpsHooks.h"
#include "checkops/ui/frmCheckProcOptions.h"
#include "checkops/ui/frmCombineCheck.h"
#include "checkops/ui/frmListCheck.h"
#include "checkops/ui/frmListCheck2.h"
#include "checkops/ui/frmManageCheck.h"
#include "checkops/ui/frmMoveCheck.h"
#include "checkops/ui/frmSplitCheck.h"
#include "checkops/ui/frmTransferCheck.h"
#include "menu/MenuHooks.h"
#include "payment/PaymentHooks.h"
#include "payment/ui/frmAmtPad.h"
#include "payment/ui/frmCashier.h"
#include "register/RegisterHooks.h"
#include "staff/ui/frmListServer.h"

#include <QApplication>

namespace checkops_ui {

namespace {
// Hook callers pass no parent, so the active window becomes the owner; this can still be null when
// the application has no active window.
QWidget* Owner(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }
} // namespace

void ShowCheckProcOptions(long checkId, const QString& checkSerial, QWidget* parent)
{
    frmCheckProcOptions f(Owner(parent));
    f.SetCheckId(checkId);
    f.SetCheckSerial(checkSerial);
    f.exec();
}

void ShowSplitCheck(long checkId, QWidget* parent)
{
    frmSplitCheck f(Owner(parent));
    f.SetCheckId(checkId);
    f.exec();
}

void ShowCombineCheck(QWidget* parent)
{
    frmCombineCheck f(Owner(parent));
    f.exec();
}

void ShowTransferCheck(QWidget* parent)
{
    frmTransferCheck f(Owner(parent));
    f.exec();
}

void ShowManageCheck(const qv::checkops::ManageCheckRequest& request, QWidget* parent)
{
    frmManageCheck f(Owner(parent));
    f.SetRequest(request);
    f.exec();
}

// Shorthand for callers that have just a register id; the other request fields keep their
// defaults.
void ShowManageCheck(long cashRegisterId, QWidget* parent)
{
    qv::checkops::ManageCheckRequest r;
    r.CashRegisterId = cashRegisterId;
    ShowManageCheck(r, parent);
}

void ShowSessionChecks(long cashRegisterId, long cashRegHistoryId, QWidget* parent)
{
    qv::checkops::ManageCheckRequest r;
    r.ShowCRStatusOnly = true;
    r.CashRegisterId = cashRegisterId;
    r.CashRegHistoryId = cashRegHistoryId;
    ShowManageCheck(r, parent);
}

// Returns false on cancel and leaves checkId as the caller had it, so the return value must be
// tested before checkId is used. Opening and closing checks are both enabled here whatever the
// caller shows.
bool ShowListCheck(const QString& checkType, bool showCR, long cashRegisterId, bool showAllServers, bool showOpened,
                   bool showClosed, long& checkId, QWidget* parent)
{
    frmListCheck f(Owner(parent));
    // A reference to the form's own logic object, so these settings have to be made before exec
    // runs the form.
    auto& l = f.Logic();
    l.CheckType = checkType;
    l.ShowCR = showCR;
    l.CashRegisterId = cashRegisterId;
    l.EnableOpenCheck = true;
    l.EnableCloseCheck = true;
    l.ShowAllServers = showAllServers;
    l.ShowOpenedChecks = showOpened;
    l.ShowClosedChecks = showClosed;
    f.exec();
    if (f.CancelForm()) return false;
    checkId = f.CheckIdSelected();
    return true;
}

// Same contract as ShowListCheck: checkId is written only when the user did not cancel. The
// excluded id is passed to the form before it runs.
bool ShowListCheck2(const QString& checkType, long excludeCheckId, long& checkId, QWidget* parent)
{
    frmListCheck2 f(Owner(parent));
    f.SetCheckType(checkType);
    f.SetExcludeCheckId(excludeCheckId);
    f.exec();
    if (f.CancelForm()) return false;
    checkId = f.CheckIdSelected();
    return true;
}

// The leading :: is essential: it reaches the global function of the same name. Without it this
// wrapper would call itself without end.
bool ShowMoveCheck(long checkId, QWidget* parent) { return ::ShowMoveCheck(checkId, Owner(parent)); }

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("TRANSCHECK"), [] { ShowTransferCheck(); });
    // Both codes open the same screen, with register id 0.
    registry.Register(QStringLiteral("MGTCHECK"), [] { ShowManageCheck(0); });
    registry.Register(QStringLiteral("SHOWCHECKS"), [] { ShowManageCheck(0); });

    auto& h = qv::checkops::hooks();
    // These lambdas leave out the parent, so Owner picks the active window at the moment of the
    // call, not at registration.
    h.ShowSplitCheck.Install([](long id) { ShowSplitCheck(id); });
    h.ShowMoveCheck.Install([](long id) { ShowMoveCheck(id); });
    h.ShowCombineCheck.Install([] { ShowCombineCheck(); });
    h.ShowTransferCheck.Install([] { ShowTransferCheck(); });
    h.ShowManageCheck.Install([](const qv::checkops::ManageCheckRequest& r) { ShowManageCheck(r); });
    h.PickOpenCheck.Install([](const QString& type, long exclude, long& id) { return ShowListCheck2(type, exclude, id); });
    // Cancel is reported as 0, which TransferCheckLogic::TransferTicked takes as the signal to
    // stop without changing anything.
    h.PickServer.Install([](long exclude) {
        frmListServer f(Owner(nullptr));
        f.SetExcludeServerId(exclude);
        f.exec();
        return f.CancelForm() ? 0L : f.SelectedServerId();
    });
    // The amount goes both ways: it fills the pad at the start and is overwritten only on
    // acceptance. After a cancel the caller still holds its old amount, for example 12.50 stays
    // 12.50 whatever was typed.
    h.AmountPad.Install([](qv::Currency& amount, bool allowNegative) {
        frmAmtPad f(Owner(nullptr));
        f.SetAmountEntered(amount);
        f.SetAllowNegative(allowNegative);
        f.exec();
        if (f.CancelForm()) return false;
        amount = f.AmountEntered();
        return true;
    });
    // Nothing is returned, so a caller that needs the outcome has to read the check again
    // afterwards.
    h.ChangePayment.Install([](long checkId, qv::Currency netPrice) {
        frmCashier f(Owner(nullptr));
        f.SetMntMode(1);
        f.SetCheckId(checkId);
        f.SetNetPrice(netPrice);
        f.exec();
    });

    // The remaining hooks belong to the payment, register and menu modules, which open these
    // screens through them.
    qv::payment::hooks().CheckProcOptions.Install(
        [](long checkId, const QString& serial) { ShowCheckProcOptions(checkId, serial); });
    qv::cashreg::hooks().ListSessionChecks.Install([](long reg, long hist) { ShowSessionChecks(reg, hist); });
    menu::hooks().ShowManageCheck.Install([](long reg) { ShowManageCheck(reg); });
    // Fills the form directly instead of calling ShowListCheck, which would force both enable
    // flags to true and has no parameter for voided checks. A setting added to ShowListCheck
    // therefore has to be added here too.
    menu::hooks().ListCheck.Install([](const menu::ListCheckRequest& r, long& checkId) {
        frmListCheck f(Owner(nullptr));
        auto& l = f.Logic();
        l.CheckType = r.CheckType;
        l.ShowCR = r.ShowCR;
        l.EnableOpenCheck = r.EnableOpenCheck;
        l.EnableCloseCheck = r.EnableCloseCheck;
        l.ShowAllServers = r.ShowAllServers;
        l.ShowOpenedChecks = r.ShowOpenedChecks;
        l.ShowClosedChecks = r.ShowClosedChecks;
        l.ShowVoidedChecks = r.ShowVoidedChecks;
        f.exec();
        // As in ShowListCheck, a cancel leaves the caller's checkId untouched.
        if (f.CancelForm()) return false;
        checkId = f.CheckIdSelected();
        return true;
    });
}

} // namespace checkops_ui
