#pragma once
// The mail account of the settings' mail tab: shown from the kept mail settings, checked, and
// handed back on OK. Nothing of it lives in the database.
#include "comms/MailSettings.h"

namespace qv::syssettings {

class MailSettingsLogic {
public:
    enum Box { None = -1, From = 0, Bcc = 1 };

    // The kept settings.
    comms::MailSettings InitMail() const { return comms::MailSettings::Load(); }
    // The sender and each piece of the blind-copy list split at "," (untrimmed: a blank after a
    // comma is an error, as is an empty last piece) must be addresses. None when all pass;
    // otherwise text 2084 was shown and the box at fault is returned.
    Box ValidMail(const QString& from, const QString& bcc) const;
    // False when a password is typed that cannot be sealed here (no site key can be had): it
    // would be kept as no password at all.
    static bool PasswordKeepable(const QString& password);
    // False when the tab changed the account and this user's settings store cannot be written
    // here: the account is kept there only after the dialog's rows commit, and was lost while
    // the dialog closed as saved. An untouched tab is always keepable.
    static bool StoreKeepable(const comms::MailSettings& shown, const comms::MailSettings& loaded);
    // Keeps the settings for every mail screen; the password sealed.
    void SaveMail(const comms::MailSettings& settings) const { settings.Save(); }
    // The same from the tab: a password left as it was shown keeps its stored form. On a
    // workstation that could not read the site key it showed empty, and saving that wiped the
    // password every mail screen sends with.
    void SaveMail(const comms::MailSettings& settings, const QString& shownPassword) const
    {
        settings.Save(settings.password == shownPassword);
    }

    // The login frame shows while either login is ticked; the POP3 server while POP login is.
    static bool LoginFrameVisible(bool login, bool popLogin) { return login || popLogin; }
};

} // namespace qv::syssettings
