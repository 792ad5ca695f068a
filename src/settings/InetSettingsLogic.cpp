#include "settings/InetSettingsLogic.h"

#include "core/AppState.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

namespace qv::syssettings {

namespace {

const char* const kNames[] = {"LOGIN_ID",   "PASSWORD",    "CONNECT_TIMEOUT", "ENCRYPT_PASSWORD",
                              "GET_INETMSG", "SERVICE_URL", "FTP_USER",        "FTP_PASSWORD"};

QString Name(int key) { return QString::fromLatin1(kNames[key]); }
QString TextOf(const Value& v) { return v.isNothing() ? QString() : v.toString(); }

// A length of 1 to 32767 seconds (the program keeps it as a 16-bit number); 0 otherwise.
int Seconds(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 32767 ? n : 0;
}

} // namespace

QStringList InetSettingsLogic::TimeoutEntries()
{
    return {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("180")};
}

QString InetSettingsLogic::FtpPassword() { return secrets::Reveal(inet::InetRows::Read().Text(Name(kFtpPassword))); }

bool InetSettingsLogic::Load()
{
    const inet::InetRows stored = inet::InetRows::Read();
    const bool read = stored.IsRead();
    unread_ = !read;
    for (int k = 0; k < KeyCount; ++k) rows_[k] = {stored.Has(Name(k)), stored.Get(Name(k))};
    auto text = [this](Key k) { return TextOf(rows_[k].loaded); };
    InetAccount a;
    a.loginId = text(kLoginId).trimmed();
    a.password = secrets::Reveal(text(kPassword));
    a.passwordUnreadable = secrets::Unreadable(text(kPassword));
    const int seconds = Seconds(text(kTimeout));
    a.timeout = QString::number(seconds ? seconds : kDefaultTimeout);
    a.encrypt = text(kEncrypt) == QLatin1String("Y");
    a.getInetMsg = text(kGetInetMsg) == QLatin1String("Y");
    a.serviceUrl = text(kServiceUrl).trimmed();
    a.ftpUser = text(kFtpUser);
    a.ftpPassword = secrets::Reveal(text(kFtpPassword));
    a.ftpPasswordUnreadable = secrets::Unreadable(text(kFtpPassword));
    account_ = a;
    loadedAccount_ = a;
    return read;
}

QStringList InetSettingsLogic::TimeoutList() const
{
    QStringList list = TimeoutEntries();
    if (!list.contains(loadedAccount_.timeout)) list << loadedAccount_.timeout;
    return list;
}

InetSettingsLogic::Box InetSettingsLogic::Check() const
{
    auto refuse = [](long text, Box box) {
        ui().ShowMsg(bas_common::GetLangText(text), vbExclamation, bas_common::GetLangText(2039), 0);
        return box;
    };
    const QString login = account_.loginId.trimmed();
    if (!login.isEmpty() && !inet::LoginIdAcceptable(login)) return refuse(47500, Box::LoginId);
    if (!Seconds(account_.timeout)) return refuse(47501, Box::Timeout);
    if (!account_.serviceUrl.trimmed().isEmpty() && inet::ServiceBase(account_.serviceUrl).isEmpty())
        return refuse(47502, Box::ServiceUrl);
    return Box::None;
}

std::optional<QString> InetSettingsLogic::Stored(Key key) const
{
    auto sealed = [this, key](const QString& plain, const QString& loadedPlain) -> std::optional<QString> {
        const QString stored = TextOf(rows_[key].loaded);
        // An unchanged password that is sealed already stays as it is, also one this workstation
        // could not open (it then shows empty): the row is shared by every workstation.
        if (plain == loadedPlain && secrets::IsSealed(stored)) return stored;
        if (plain.isEmpty()) return QString();
        const QString box = secrets::Seal(plain);
        if (!box.isEmpty()) return box;
        // A value stored in clear before (the delivered default) and left as it was may stay so
        // until a key can be had; a password typed now is never stored in clear.
        if (plain == loadedPlain && stored == plain) return stored;
        return std::nullopt;
    };
    const InetAccount& a = account_;
    switch (key) {
    case kLoginId: return a.loginId.trimmed();
    case kPassword: return sealed(a.password, loadedAccount_.password);
    case kTimeout: return QString::number(Seconds(a.timeout));
    case kEncrypt: return a.encrypt ? QStringLiteral("Y") : QStringLiteral("N");
    case kGetInetMsg: return a.getInetMsg ? QStringLiteral("Y") : QStringLiteral("N");
    case kServiceUrl: return a.serviceUrl.trimmed();
    case kFtpUser: return a.ftpUser.trimmed();
    case kFtpPassword: return sealed(a.ftpPassword, loadedAccount_.ftpPassword);
    case KeyCount: break;
    }
    return QString();
}

bool InetSettingsLogic::Save(SaveOutcome& outcome) const
{
    // Rows that could not be read are rows not known to exist: a change would be dropped
    // unwritten while the dialog said it was kept.
    const InetAccount& a = account_;
    const InetAccount& was = loadedAccount_;
    if (unread_ && (a.loginId != was.loginId || a.password != was.password || a.timeout != was.timeout ||
                    a.encrypt != was.encrypt || a.getInetMsg != was.getInetMsg || a.serviceUrl != was.serviceUrl ||
                    a.ftpUser != was.ftpUser || a.ftpPassword != was.ftpPassword)) {
        outcome.failed = true;
        return false;
    }
    for (int k = 0; k < KeyCount; ++k) {
        written_[k] = TextOf(rows_[k].loaded);
        // A row the database does not hold is not made here: its value lives in the program.
        if (!rows_[k].present) continue;
        const std::optional<QString> value = Stored(static_cast<Key>(k));
        if (!value) {
            outcome.failed = true;
            return false;
        }
        // An unchanged row is left alone (a password still in clear is not: it gets sealed).
        if (!rows_[k].loaded.isNull() && *value == written_[k]) continue;
        if (!WriteSetting(QStringLiteral("sysinfo"), QStringLiteral("INET"), Name(k), *value, rows_[k].loaded, outcome))
            return false;
        written_[k] = *value;
    }
    return true;
}

void InetSettingsLogic::AfterCommit()
{
    // Unread, the tab held only defaults, and nothing of them was saved.
    if (unread_) return;
    auto& s = g();
    s.gInetLoginId = account_.loginId.trimmed();
    s.gInetPassword = rows_[kPassword].present ? written_[kPassword] : secrets::Seal(account_.password);
    s.gInetConnectTimeout = Seconds(account_.timeout);
    s.gEncryptPassword = account_.encrypt;
    s.gGetInetMsg = account_.getInetMsg;
    for (int k = 0; k < KeyCount; ++k)
        if (rows_[k].present) rows_[k].loaded = Value(written_[k]);
    account_.loginId = account_.loginId.trimmed();
    loadedAccount_ = account_;
}

} // namespace qv::syssettings
