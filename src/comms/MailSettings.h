#pragma once
// The account the customer mails go out through: kept per workstation user in the settings
// store under the program's name (section "MAIL"), the password sealed with the site key, so
// the store never holds it in clear. Every mail screen sends with what was saved here.
#include <QString>
#include <QStringList>

namespace qv::comms {

enum class TlsMode {
    None = 0,     // plain SMTP: refused whenever a login is ticked
    StartTls = 1, // plain connection upgraded before anything else is said
    Tls = 2,      // TLS from the first byte (smtps://, pop3s://)
};

struct MailSettings {
    QString smtpHost;
    int smtpPort = 0; // 0: the usual port of the TLS mode (25, 587, 465)
    TlsMode tls = TlsMode::StartTls;
    QString popHost;
    QString from;
    QString fromName;
    QString bcc; // blind-copy addresses, separated by ","
    bool receipt = false;
    bool smtpLogin = false;
    bool popLogin = false;
    QString user;
    QString password; // in clear while in memory; sealed in the store
    // The stored password does not open with this site's key: the tab says so, and keeps it.
    bool passwordUnreadable = false;
    // A certificate file to trust besides the system's (a site's own mail server); empty: the
    // system's store alone.
    QString caFile;

    int EffectivePort() const;
    QString SmtpUrl() const;
    QString PopUrl() const;

    // What was saved, or the defaults.
    static MailSettings Load();
    // `keepStoredPassword`: the stored password stays as it is, whatever `password` holds.
    void Save(bool keepStoredPassword = false) const;
};

// The pieces of an address list split at ",", blanks trimmed, empty pieces left out.
QStringList SplitAddresses(const QString& list);
// An address fit for an envelope and a header: IsValidEmail, and no control character.
bool IsMailAddress(const QString& address);

} // namespace qv::comms
