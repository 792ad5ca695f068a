#pragma once
// The restaurant's account at the web reservation service as the sync reads it for one run:
// the service address, the login id, the FTP account and the time-out, with the checks made
// before anything is sent. The addresses it builds carry the password in their query, so an
// address never goes into a message or a log: Redacted() gives the form that may.
#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

namespace qv::comms {

struct InetAccount {
    QUrl service;      // scheme, host and port of the service; empty when not set up
    QString loginId;
    QString ftpUser;
    QString ftpPassword;
    int timeoutSec = 60;
    int ftpPort = 0; // 0: the FTP port (21); a test server sets its own

    // Read from the settings rows (type "INET"): SERVICE_URL, LOGIN_ID, FTP_USER, FTP_PASSWORD
    // (opened when sealed) and CONNECT_TIMEOUT (60 when not a positive number).
    static InetAccount Load();

    // The service address is an http or https address with a host, and the login id is set.
    // Whether the login id may go into the addresses is inet::LoginIdAcceptable's to say.
    bool IsSetUp() const;
    // The FTP transfer must use TLS: the service itself is reached over https.
    bool FtpNeedsTls() const { return service.scheme() == u"https"; }

    // A page of the service with "?id=<login id>&<portal query>".
    QUrl PageUrl(const QString& path) const;
    // The booking download page: the portal query, "cdate" when a date is asked for, "id".
    QUrl DownloadUrl(const std::optional<QDate>& fromDate) const;
    // The FTP address of an upload file: the file "\<ftp user>\<login id>\<file>" in the FTP
    // account's home, as the service expects it.
    QUrl FtpFileUrl(const QString& fileName) const;
    QString FtpRemoteName(const QString& fileName) const;
};

// The address without its query and user information, for a message or a log.
QString Redacted(const QUrl& url);
// The text with the account's secrets (password in clear and as sent) taken out.
QString WithoutAccountSecrets(QString text, const InetAccount& account);

} // namespace qv::comms
