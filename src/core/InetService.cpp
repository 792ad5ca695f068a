/*
 * Reads the web service's settings from the main database and builds the addresses of its pages.
 * ServiceBase reduces an entered address to scheme, host and port, and ServicePage adds a path and
 * the query made from PortalPairs. An empty QUrl means refused at each stage, and ServicePage
 * passes it on without adding the password. ServicePage does not check the base again, so it
 * should come from ServiceBase.
 */
#include "core/InetService.h"

#include "core/AppState.h"
#include "core/Secrets.h"
#include "core/bas_common.h"

namespace qv::inet {

InetRows InetRows::Read()
{
    InetRows rows;
    bas_common::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='INET'"), {},
                                  QStringLiteral("InetService"), QStringLiteral("InetRows"));
    // Keeps a failed read apart from a table that merely has no INET rows.
    rows.read_ = rs.IsOpen();
    for (; rows.read_ && !rs.eof(); rs.MoveNext()) rows.values_.insert(rs[0].toString().toUpper(), rs[1]);
    return rows;
}

QString InetRows::Text(const QString& name) const
{
    const Value v = Get(name);
    return v.isNothing() ? QString() : v.toString();
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1")) return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != QLatin1String("127")) return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return false;
        for (const QChar c : part)
            if (c < u'0' || c > u'9') return false;
        if (part.toInt() > 255) return false;
    }
    return true;
}

QUrl ServiceBase(const QString& serviceUrl)
{
    const QString text = serviceUrl.trimmed();
    if (text.isEmpty()) return QUrl();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return QUrl();
    // Every address of the service carries the account's password, and the FTP password goes
    // the same way: in the clear only to this computer itself.
    if (scheme == QLatin1String("http") && !IsLoopbackHost(url.host())) return QUrl();
    // Extra parts are refused, not silently dropped. Only a bare "/" is tolerated as a path.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) return QUrl();
    if (!url.path().isEmpty() && url.path() != QLatin1String("/")) return QUrl();
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    // port() is -1 when the address names none, and the scheme's default then applies.
    if (url.port() > 0) base.setPort(url.port());
    return base;
}

QString StoredServiceUrl() { return InetRows::Read().Text(QStringLiteral("SERVICE_URL")).trimmed(); }

bool LoginIdAcceptable(const QString& loginId)
{
    if (loginId.isEmpty() || loginId.contains(u'\\') || loginId.contains(u'/') || loginId.contains(QLatin1String("..")))
        return false;
    // The format category catches invisible characters, such as zero-width ones, that would make
    // two ids look alike.
    for (const QChar c : loginId)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
    return true;
}

QueryPairs PortalPairs()
{
    const auto& s = g();
    return {{QStringLiteral("lang"), QString::number(s.gLangIndex)},
            {QStringLiteral("ver"), s.gVersionText},
            {QStringLiteral("pwd"), bas_common::GetInetSendPassword()},
            {QStringLiteral("encrypt"), s.gEncryptPassword ? QStringLiteral("Y") : QStringLiteral("N")},
            {QStringLiteral("ekey"), s.gBuildNo}};
}

QString QueryText(const QueryPairs& pairs)
{
    QByteArray text;
    for (const auto& [key, value] : pairs) {
        if (!text.isEmpty()) text += '&';
        // Encoding both sides keeps a & or = inside a password from splitting the query: "a&b"
        // becomes "a%26b". The result is pure ASCII, so the Latin-1 conversion loses nothing.
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return QString::fromLatin1(text);
}

QString PortalQuery() { return QueryText(PortalPairs()); }

QUrl ServicePage(const QUrl& base, const QString& path, const QueryPairs& before, const QueryPairs& after)
{
    if (base.isEmpty()) return QUrl();
    QUrl url = base;
    url.setPath(path);
    url.setQuery(QueryText(before + PortalPairs() + after), QUrl::StrictMode);
    return url;
}

} // namespace qv::inet
