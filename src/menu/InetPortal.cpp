#include "menu/InetPortal.h"

#include "core/AppState.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/MenuHooks.h"

namespace menu {

InetHooks::InetHooks()
    : OpenUrl([](const QUrl&) {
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

void Add(QUrlQuery& q, const char* key, const QString& value)
{
    q.addQueryItem(QString::fromLatin1(key), QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

void Warn(long text)
{
    qv::ui().ShowMsg(bas_common::GetLangText(text), qv::vbExclamation, bas_common::GetLangText(2039), 0);
}

} // namespace

void GetInetLoginId(QString& loginId)
{
    bas_common::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='LOGIN_ID' AND paratype='INET'"), {},
        QStringLiteral("CommonRoutines"), QStringLiteral("GetInetLoginId"));
    if (!rs.IsOpen() || rs.eof()) return;
    loginId = rs[0].isNothing() ? QString() : rs[0].toString().trimmed();
}

QUrlQuery GetPortalQueryItems()
{
    const auto& s = qv::g();
    QUrlQuery q;
    Add(q, "lang", QString::number(s.gLangIndex));
    Add(q, "ver", s.gVersionText);
    Add(q, "pwd", bas_common::GetInetSendPassword());
    Add(q, "encrypt", s.gEncryptPassword ? QStringLiteral("Y") : QStringLiteral("N"));
    Add(q, "ekey", s.gBuildNo);
    return q;
}

QString GetPortalQuery() { return GetPortalQueryItems().toString(QUrl::FullyEncoded); }

QUrl PortalAddress(const QString& loginId)
{
    QUrl url = qv::inet::ServiceBase(qv::inet::StoredServiceUrl());
    if (url.isEmpty() || !qv::inet::LoginIdAcceptable(loginId)) return QUrl();
    url.setPath(kLoginPage);
    QUrlQuery q;
    Add(q, "id", loginId);
    for (const auto& [key, value] : GetPortalQueryItems().queryItems(QUrl::FullyEncoded)) q.addQueryItem(key, value);
    url.setQuery(q);
    return url;
}

PortalResult OpenInetPortal(bool /*modal*/)
{
    QString loginId;
    GetInetLoginId(loginId);
    if (loginId.isEmpty()) {
        Warn(306);
        menu::hooks().ShowSystemSettings(5);
        return PortalResult::NoLoginId;
    }
    if (!qv::inet::LoginIdAcceptable(loginId)) {
        Warn(47500);
        return PortalResult::BadLoginId;
    }
    const QUrl url = PortalAddress(loginId);
    if (url.isEmpty()) {
        Warn(47507);
        menu::hooks().ShowSystemSettings(5);
        return PortalResult::NoService;
    }
    // The address carries the password: it goes to the browser only, never to a log or a message.
    auto& open = menu::inetHooks().OpenUrl;
    if (!open(url)) {
        if (open.Installed()) Warn(47510);
        return PortalResult::NotOpened;
    }
    return PortalResult::Opened;
}

} // namespace CommonRoutines
