#pragma once
// The account's web portal at the web reservation service (menu code INETMGR and the
// reservation manager's internet menu): the login id from the settings, the query that tells
// the service's pages who is asking, and the portal's login page opened in the program's own
// portal window. The query carries the account's password: it is posted to the page by the
// window, in this process, and never handed to another program or written to a file.
#include "core/Hook.h"

#include <QString>
#include <QUrl>

namespace menu {

struct InetHooks {
    InetHooks();
    // Opens an http or https address in the desktop's web browser; false when it could not.
    // The menu's forms library installs the desktop's opener. Not installed: "not available",
    // false. Never given an address that carries a password.
    qv::Hook<bool(const QUrl& url)> OpenUrl;
    // Shows the portal window on the page of `address`, modal or not; false (the user told
    // why) when it could not. The menu's forms library installs the window. Not installed:
    // "not available", false.
    qv::Hook<bool(const QUrl& address, bool modal)> ShowPortal;
};

InetHooks& inetHooks();

} // namespace menu

namespace CommonRoutines {

// The login id of the settings row ("INET"/"LOGIN_ID"), trimmed (Null reads as empty). Without
// the row the login id stays as the caller passed it.
void GetInetLoginId(QString& loginId);
// The query that tells the service's pages who is asking ("lang=…&ver=…&pwd=…&encrypt=…&ekey=…"),
// as qv::inet::PortalQuery builds it for every page of the service.
QString GetPortalQuery();
// The portal's login page for the login id ("…/vxllogin.asp?id=<login id>"); the portal
// window posts the portal query to it. Empty when the service's address is not set or not fit
// to carry the account, or when the login id is not acceptable.
QUrl PortalAddress(const QString& loginId);

enum class PortalResult { Opened, NoLoginId, BadLoginId, NoService, NotOpened };
// Opens the portal window on the login page, modal when asked (the call then returns once the
// window is closed). Without a login id it says so (text 306) and opens the settings at the
// internet tab; without the service's address likewise (its own text); a login id the
// service's addresses cannot carry is refused with a message.
PortalResult OpenInetPortal(bool modal);

} // namespace CommonRoutines
