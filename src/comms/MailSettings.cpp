/*
 * Reads and writes the mail account in the settings store and turns it into the URLs a connection
 * is opened with. Load and Save share one section and must agree on each key name, since a key
 * renamed in one alone would read back as its default. The password goes through Seal and Open;
 * the other fields are stored as text.
 */
#include "comms/MailSettings.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/Registry.h"
#include "core/Secrets.h"

namespace qv::comms {

namespace {

const QString kSection = QStringLiteral("MAIL");

QString Get(const char* key, const QString& def = QString())
{
    return registry::GetSetting(g().gExeName, kSection, QString::fromLatin1(key), def);
}
void Put(const char* key, const QString& value) { registry::SaveSetting(g().gExeName, kSection, QString::fromLatin1(key), value); }
bool GetFlag(const char* key) { return Get(key, QStringLiteral("0")) == QStringLiteral("1"); }
void PutFlag(const char* key, bool on) { Put(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

} // namespace

int MailSettings::EffectivePort() const
{
    // A port that was set wins over the mode: 2525 stays 2525 under any of them, while 0 with
    // StartTls gives 587.
    if (smtpPort > 0) return smtpPort;
    switch (tls) {
    case TlsMode::None: return 25;
    case TlsMode::StartTls: return 587;
    case TlsMode::Tls: return 465;
    }
    return 25;
}

QString MailSettings::SmtpUrl() const
{
    // StartTls shares the plain smtp scheme, because that upgrade happens after the connection
    // opens; the URL alone does not ask for it.
    const QString scheme = tls == TlsMode::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return QStringLiteral("%1://%2:%3").arg(scheme, smtpHost.trimmed()).arg(EffectivePort());
}

QString MailSettings::PopUrl() const
{
    const QString scheme = tls == TlsMode::Tls ? QStringLiteral("pop3s") : QStringLiteral("pop3");
    // No port is written, so libcurl takes the scheme's own: 110 for pop3, 995 for pop3s.
    return QStringLiteral("%1://%2/").arg(scheme, popHost.trimmed());
}

MailSettings MailSettings::Load()
{
    MailSettings s;
    s.smtpHost = Get("SmtpHost");
    s.smtpPort = Get("SmtpPort", QStringLiteral("0")).toInt();
    const int mode = Get("TlsMode", QStringLiteral("1")).toInt();
    s.tls = mode == 0 ? TlsMode::None : mode == 2 ? TlsMode::Tls : TlsMode::StartTls;
    s.popHost = Get("PopHost");
    s.from = Get("From");
    s.fromName = Get("FromName");
    s.bcc = Get("Bcc");
    s.receipt = GetFlag("Receipt");
    s.smtpLogin = GetFlag("SmtpLogin");
    s.popLogin = GetFlag("PopLogin");
    s.user = Get("User");
    s.caFile = Get("CaFile");
    // A value that does not open with this site's key (a store copied from another site) is
    // no password at all: the user types it again.
    const QString stored = Get("Password");
    s.password = secrets::Open(stored).value_or(QString());
    s.passwordUnreadable = secrets::Unreadable(stored);
    return s;
}

void MailSettings::Save(bool keepStoredPassword) const
{
    Put("SmtpHost", smtpHost);
    Put("SmtpPort", QString::number(smtpPort));
    Put("TlsMode", QString::number(static_cast<int>(tls)));
    Put("PopHost", popHost);
    Put("From", from);
    Put("FromName", fromName);
    Put("Bcc", bcc);
    PutFlag("Receipt", receipt);
    PutFlag("SmtpLogin", smtpLogin);
    PutFlag("PopLogin", popLogin);
    Put("User", user);
    Put("CaFile", caFile);
    // After a Load that could not open the password, the field is empty; saving without the flag
    // would then seal that empty text over the stored value.
    if (!keepStoredPassword) Put("Password", secrets::Seal(password));
}

QStringList SplitAddresses(const QString& list)
{
    QStringList out;
    for (const QString& piece : list.split(u','))
        if (!piece.trimmed().isEmpty()) out << piece.trimmed();
    return out;
}

bool IsMailAddress(const QString& address)
{
    // A CR or LF inside an address could end a header line or an SMTP command early, so control
    // characters are refused before the format check.
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return bas_common::IsValidEmail(address);
}

} // namespace qv::comms
