#pragma once
// The internet tab of the system settings: the account at the web reservation service (login
// id, password, whether the password is sent scrambled, the time-out of a transfer) and where
// the service is (its address and the FTP account of the uploads). Shown from the rows as they
// are now, so a change another workstation saved is seen; OK writes every row against the value
// it was loaded with, in the dialog's transaction; an unchanged row is not written. Both passwords are stored sealed with the
// site key and are never written in clear.
#include "core/Value.h"
#include "settings/SettingsWrite.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv::syssettings {

struct InetAccount {
    QString loginId;
    QString password; // in clear, as typed
    QString timeout;  // seconds, as the list shows them
    bool encrypt = false;
    bool getInetMsg = false; // kept as loaded: no control shows it
    QString serviceUrl;
    QString ftpUser;
    QString ftpPassword; // in clear, as typed
    // A stored password that does not open with this site's key: the tab says so, and an
    // untouched box keeps it.
    bool passwordUnreadable = false;
    bool ftpPasswordUnreadable = false;
};

class InetSettingsLogic {
public:
    // The lengths the time-out list offers.
    static QStringList TimeoutEntries();
    // A stored time-out that is no whole number of 1 to 32767 seconds shows as this.
    static constexpr int kDefaultTimeout = 60;

    // Reads the rows. False when they could not be read (the tab then shows the defaults).
    bool Load();
    const InetAccount& Account() const { return account_; }
    void Set(const InetAccount& account) { account_ = account; }
    // The entries of the time-out list: the five lengths and, after them, a stored length that
    // is not one of them, so that it is shown and written back as it was.
    QStringList TimeoutList() const;

    enum class Box { None, LoginId, Timeout, ServiceUrl };
    // The box whose text cannot be kept; its message has been shown. None when all may be saved.
    Box Check() const;
    // Inside the dialog's transaction: each changed row that was there when the tab loaded,
    // written against the value loaded. False (outcome marked) on a conflict, a failure, a change
    // after the rows could not be read, or when a password cannot be sealed: a password is never
    // stored in clear.
    bool Save(SaveOutcome& outcome) const;
    // After the commit: the program's variables take the new account.
    void AfterCommit();

    // The FTP password of the uploads in clear (a delivered, not yet sealed value as it is);
    // empty when the sealed value does not open with this site's key.
    static QString FtpPassword();

private:
    enum Key { kLoginId, kPassword, kTimeout, kEncrypt, kGetInetMsg, kServiceUrl, kFtpUser, kFtpPassword, KeyCount };
    struct Row {
        bool present = false;
        Value loaded; // the stored value as read
    };
    // The value each row gets from the tab; nullopt when a password cannot be sealed.
    std::optional<QString> Stored(Key key) const;

    std::array<Row, KeyCount> rows_{};
    InetAccount account_;
    InetAccount loadedAccount_;
    mutable std::array<QString, KeyCount> written_{};
    bool unread_ = false; // the rows could not be read: a change cannot be saved
};

} // namespace qv::syssettings
