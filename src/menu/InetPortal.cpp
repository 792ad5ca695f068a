/*
 * Opens the account's portal page in steps that each can end the call: read the login id, test it,
 * build the address, show the window. Each early end has its own result, and the user is warned
 * before it is returned. Showing the window is left to a hook, which answers "not available" until
 * one is installed.
 */
#include "menu/InetPortal.h"

#include "core/AppState.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"

namespace menu {

InetHooks::InetHooks()
    : OpenUrl([](const QUrl&) {
          qv::NotAvailable();
          return false;
      }),
      ShowPortal([](const QUrl&, bool) {
          qv::NotAvailable();
          return false;
      })
{}

InetHooks& inetHooks()
{
    static InetHooks h;
    return h;
}

} // namespace menu

namespace CommonRoutines {

namespace {

const QString kLoginPage = QStringLiteral("/crm/asp/vxl/pcinterface/vxllogin.asp");

void Warn(long text)
{
    qv::ui().ShowMsg(bas_common::GetLangText(text), qv::vbExclamation, bas_common::GetLangText(2039), 0);
}

// The account is set up on the settings form, which holds every setting of the site: reached
// from the portal it asks for the same right as from the menu.
void AskInternetSetup()
{
    // The settings open only if this check grants the right; otherwise the caller still returns
    // its result with nothing opened.
    AuthorisedAction auth(AuthorisedAction::Kind::Menu, QStringLiteral("SETTINGS"), true, true);
    if (auth) menu::hooks().ShowSystemSettings(5);
}

} // namespace

void GetInetLoginId(QString& loginId)
{
    const qv::inet::InetRows rows = qv::inet::InetRows::Read();
    if (rows.Has(QStringLiteral("LOGIN_ID"))) loginId = rows.Text(QStringLiteral("LOGIN_ID")).trimmed();
}

QString GetPortalQuery() { return qv::inet::PortalQuery(); }

QUrl PortalAddress(const QString& loginId)
{
    // Tested here as well, because this function can be called without going through
    // OpenInetPortal.
    if (!qv::inet::LoginIdAcceptable(loginId)) return QUrl();
    QUrl url = qv::inet::ServiceBase(qv::inet::StoredServiceUrl());
    if (url.isEmpty()) return url;
    // setPath replaces any path the service base has, so the login page is always looked up from
    // the root of its host.
    url.setPath(kLoginPage);
    url.setQuery(qv::inet::QueryText({{QStringLiteral("id"), loginId}}), QUrl::StrictMode);
    return url;
}

PortalResult OpenInetPortal(bool modal)
{
    QString loginId;
    GetInetLoginId(loginId);
    if (loginId.isEmpty()) {
        Warn(306);
        AskInternetSetup();
        return PortalResult::NoLoginId;
    }
    // Tested before the address is built: PortalAddress gives an empty address for a bad id too,
    // and the user would then be told that the service is at fault.
    if (!qv::inet::LoginIdAcceptable(loginId)) {
        Warn(47500);
        return PortalResult::BadLoginId;
    }
    const QUrl url = PortalAddress(loginId);
    if (url.isEmpty()) {
        Warn(47507);
        AskInternetSetup();
        return PortalResult::NoService;
    }
    if (!menu::inetHooks().ShowPortal(url, modal)) return PortalResult::NotOpened;
    return PortalResult::Opened;
}

} // namespace CommonRoutines
