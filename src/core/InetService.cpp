#include "core/InetService.h"

#include "core/bas_common.h"

namespace qv::inet {

QUrl ServiceBase(const QString& serviceUrl)
{
    const QString text = serviceUrl.trimmed();
    if (text.isEmpty()) return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return QUrl();
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) return QUrl();
    if (!url.path().isEmpty() && url.path() != QLatin1String("/")) return QUrl();
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    if (url.port() > 0) base.setPort(url.port());
    return base;
}

QString StoredServiceUrl()
{
    const Value v = bas_common::GetSingleValue(
        QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname='SERVICE_URL'"), {},
        QStringLiteral("InetService"), QStringLiteral("StoredServiceUrl"));
    return v.isNothing() ? QString() : v.toString().trimmed();
}

bool LoginIdAcceptable(const QString& loginId)
{
    if (loginId.isEmpty() || loginId.contains(u'\\') || loginId.contains(u'/') || loginId.contains(QLatin1String("..")))
        return false;
    for (const QChar c : loginId)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    return true;
}

} // namespace qv::inet
