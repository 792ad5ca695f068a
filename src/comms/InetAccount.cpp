#include "comms/InetAccount.h"

#include "comms/MailSender.h"
#include "core/AppState.h"
#include "core/Secrets.h"
#include "core/bas_common.h"

#include <QDate>
#include <QUrlQuery>

namespace qv::comms {

namespace {

QString InetRow(const Recordset& rs, const char* name)
{
    for (const auto& row : rs.Rows())
        if (row[0].toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return row[1].toString().trimmed();
    return QString();
}

} // namespace

InetAccount InetAccount::Load()
{
    InetAccount a;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='INET' AND paraname "
                                                            "IN ('SERVICE_URL','LOGIN_ID','FTP_USER','FTP_PASSWORD','CONNECT_TIMEOUT')"),
                                             {}, QStringLiteral("InetAccount"), QStringLiteral("Load"));
    const QString url = InetRow(rs, "SERVICE_URL");
    if (!url.isEmpty()) a.service = QUrl(url, QUrl::StrictMode);
    a.loginId = InetRow(rs, "LOGIN_ID");
    a.ftpUser = InetRow(rs, "FTP_USER");
    const QString stored = InetRow(rs, "FTP_PASSWORD");
    a.ftpPassword = secrets::IsSealed(stored) ? secrets::Open(stored).value_or(QString()) : stored;
    bool ok = false;
    const int timeout = InetRow(rs, "CONNECT_TIMEOUT").toInt(&ok);
    a.timeoutSec = ok && timeout > 0 ? timeout : 60;
    return a;
}

bool InetAccount::IsSetUp() const
{
    return service.isValid() && (service.scheme() == u"http" || service.scheme() == u"https") && !service.host().isEmpty() &&
           !loginId.isEmpty();
}

bool InetAccount::IsSafeLoginId(const QString& loginId)
{
    if (loginId.contains(u'\\') || loginId.contains(u'/') || loginId.contains(QStringLiteral(".."))) return false;
    for (QChar c : loginId)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

QString InetAccount::PortalQuery()
{
    const auto& s = g();
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("lang"), QString::number(s.gLangIndex));
    q.addQueryItem(QStringLiteral("ver"), s.gVersionText);
    q.addQueryItem(QStringLiteral("pwd"), bas_common::GetInetSendPassword());
    q.addQueryItem(QStringLiteral("encrypt"), s.gEncryptPassword ? QStringLiteral("Y") : QStringLiteral("N"));
    q.addQueryItem(QStringLiteral("ekey"), s.gBuildNo);
    // Every character that could end a value or start another is encoded.
    return q.query(QUrl::FullyEncoded).replace(u'+', QStringLiteral("%2B"));
}

QUrl InetAccount::PageUrl(const QString& path) const
{
    QUrl u = service;
    u.setPath(path);
    QUrlQuery id;
    id.addQueryItem(QStringLiteral("id"), loginId);
    u.setQuery(id.query(QUrl::FullyEncoded) + u'&' + PortalQuery(), QUrl::StrictMode);
    return u;
}

QUrl InetAccount::DownloadUrl(const std::optional<QDate>& fromDate) const
{
    QUrl u = service;
    u.setPath(QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp"));
    QUrlQuery tail;
    if (fromDate) tail.addQueryItem(QStringLiteral("cdate"), fromDate->toString(QStringLiteral("yyyyMMdd")));
    tail.addQueryItem(QStringLiteral("id"), loginId);
    u.setQuery(PortalQuery() + u'&' + tail.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return u;
}

QString InetAccount::FtpRemoteName(const QString& fileName) const
{
    return u'\\' + ftpUser + u'\\' + loginId + u'\\' + fileName;
}

QUrl InetAccount::FtpFileUrl(const QString& fileName) const
{
    QUrl u;
    u.setScheme(QStringLiteral("ftp"));
    u.setHost(service.host());
    // The FTP account is on the service's host at the FTP port; a port of the service's
    // address is for its pages.
    if (ftpPort > 0) u.setPort(ftpPort);
    u.setPath(u'/' + FtpRemoteName(fileName), QUrl::DecodedMode);
    return u;
}

QString Redacted(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

QString WithoutAccountSecrets(QString text, const InetAccount& account)
{
    text = WithoutSecret(text, account.ftpPassword);
    text = WithoutSecret(text, bas_common::GetInetPassword());
    return WithoutSecret(text, bas_common::GetInetSendPassword());
}

} // namespace qv::comms
