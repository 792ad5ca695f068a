/*
 * Turns the settings rows into the account of one sync run, builds the page, download and FTP
 * addresses from it, and takes addresses' queries and the account's passwords out of text meant
 * for messages.
 */
#include "comms/InetAccount.h"

#include "comms/MailSender.h"
#include "core/InetService.h"
#include "core/Secrets.h"
#include "core/bas_common.h"

#include <QDate>

namespace qv::comms {

InetAccount InetAccount::Load()
{
    InetAccount a;
    const inet::InetRows rows = inet::InetRows::Read();
    auto text = [&rows](const char* name) { return rows.Text(QString::fromLatin1(name)).trimmed(); };
    a.service = inet::ServiceBase(text("SERVICE_URL"));
    a.loginId = text("LOGIN_ID");
    a.ftpUser = text("FTP_USER");
    a.ftpPassword = secrets::Reveal(text("FTP_PASSWORD"));
    bool ok = false;
    const int timeout = text("CONNECT_TIMEOUT").toInt(&ok);
    // Text that is no number, zero and negative values all become 60, so a loaded account does not
    // reach InetClient with 0, which there means no limit.
    a.timeoutSec = ok && timeout > 0 ? timeout : 60;
    return a;
}

bool InetAccount::IsSetUp() const { return !inet::ServiceBase(service.toString()).isEmpty() && !loginId.isEmpty(); }

QUrl InetAccount::PageUrl(const QString& path) const
{
    return inet::ServicePage(service, path, {{QStringLiteral("id"), loginId}});
}

QUrl InetAccount::DownloadUrl(const std::optional<QDate>& fromDate) const
{
    inet::QueryPairs tail;
    // 5 March 2024 goes out as cdate=20240305, ahead of id; without a date the pair is left out
    // altogether.
    if (fromDate) tail.append({QStringLiteral("cdate"), fromDate->toString(QStringLiteral("yyyyMMdd"))});
    tail.append({QStringLiteral("id"), loginId});
    return inet::ServicePage(service, QStringLiteral("/crm/asp/vxl/pcinterface/genstream.asp"), {}, tail);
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
    // Kept in a variable because it is removed in two forms: a password "a b" is looked for as it
    // stands and as "a%20b".
    const QString sent = bas_common::GetInetSendPassword();
    text = WithoutSecret(text, sent);
    // The page addresses carry the password percent-encoded, and a reply that echoes its
    // address back holds it in that form.
    return WithoutSecret(text, QString::fromLatin1(QUrl::toPercentEncoding(sent)));
}

} // namespace qv::comms
