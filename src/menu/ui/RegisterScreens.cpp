/*
 * Ties menu codes and hooks to the dialogs that serve them, so that menu and rules code can open a
 * window without knowing its form. It has to run before one of these codes or hooks is used. Most
 * windows take the active window as their parent.
 */
#include "menu/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "core/ui/PanelPickers.h"
#include "menu/CashRegisterBinding.h"
#include "menu/InetPortal.h"
#include "menu/MenuHooks.h"
#include "menu/ui/DbLocation.h"
#include "menu/ui/frmAbout.h"
#include "menu/ui/frmEnterWorkstation.h"
#include "menu/ui/frmHomePage.h"
#include "menu/ui/frmInitialSetup.h"
#include "menu/ui/frmLockScreen.h"
#include "menu/ui/frmMntMessage.h"
#include "rules/RulesHooks.h"

#include <QApplication>
#include <QDesktopServices>

namespace menu_ui {

namespace {
// Called when a screen opens, not at registration, because the active window changes. It is null
// when no window of the program is active, and the dialog then has no parent.
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("ENTERWSTAT"), [] { RunEnterWorkstation(Owner()); });
    registry.Register(QStringLiteral("SETMESSAGE"), [] { ShowMntMessage(Owner()); });
    registry.Register(QStringLiteral("INETMGR"), [] { CommonRoutines::OpenInetPortal(true); });

    auto& h = menu::hooks();
    h.ShowDBLocation.Install([](const QString& folder, bool withLogin) { return ShowDBLocation(folder, withLogin, Owner()); });
    h.PickVenue.Install([](long& venueId) {
        frmSelectVenue picker(Owner());
        picker.SetAllButton(false);
        picker.exec();
        // On Cancel the caller's venueId is left as it was.
        if (picker.CancelForm()) return false;
        venueId = picker.VenueIdSelected();
        return true;
    });
    h.ShowLockScreen.Install([](const std::function<bool()>& tryUnlock) {
        frmLockScreen lock(Owner());
        // Must be set before exec, which blocks until the form closes.
        lock.SetTryUnlock(tryUnlock);
        lock.exec();
    });
    h.ShowInitialSetupChecklist.Install([] { ShowInitialSetup(Owner()); });
    // Web addresses open in the desktop's browser; nothing but http and https is handed to it.
    menu::inetHooks().OpenUrl.Install([](const QUrl& url) {
        // A file or mailto address, for example, returns false and is not opened.
        const QString scheme = url.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
        return QDesktopServices::openUrl(url);
    });
    // The account's portal opens in the program's own window, which keeps its password in.
    menu::inetHooks().ShowPortal.Install([](const QUrl& url, bool modal) { return ShowPortal(url, modal, Owner()); });
    // Here the parent comes from the caller, not from Owner().
    frmAbout::SetInitialSetup([](QWidget* parent) { ShowInitialSetup(parent); });

    // A check void recomputes the register sessions of its payments.
    qv::rules::hooks().UpdateCashRegHistory.Install([](long histId) { return CommonRoutines::UpdateCashRegHistory(histId); });
}

} // namespace menu_ui
