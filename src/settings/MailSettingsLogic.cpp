/*
 * Checks the mail tab's entries, from the addresses to whether the password and the store can be
 * kept, without saving anything itself.
 */
#include "settings/MailSettingsLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"

namespace qv::syssettings {

MailSettingsLogic::Box MailSettingsLogic::ValidMail(const QString& from, const QString& bcc) const
{
    auto refuse = [](Box box) {
        ui().ShowMsg(bas_common::GetLangText(2084), vbExclamation, bas_common::GetLangText(2074), 0);
        return box;
    };
    // An empty sender passes, and a bad sender is reported before the blind-copy list is looked
    // at.
    if (!from.isEmpty() && !comms::IsMailAddress(from)) return refuse(From);
    if (bcc.isEmpty()) return None;
    for (const QString& piece : bcc.split(u','))
        if (!comms::IsMailAddress(piece)) return refuse(Bcc);
    return None;
}

bool MailSettingsLogic::PasswordKeepable(const QString& password)
{
    // Seal signals failure by an empty result, so an empty password is let through first.
    return password.isEmpty() || !secrets::Seal(password).isEmpty();
}

bool MailSettingsLogic::StoreKeepable(const comms::MailSettings& shown, const comms::MailSettings& loaded)
{
    // A field added to the account has to be compared here too, or a change to it would skip the
    // store check.
    const bool same = shown.smtpHost == loaded.smtpHost && shown.smtpPort == loaded.smtpPort && shown.tls == loaded.tls &&
                      shown.popHost == loaded.popHost && shown.from == loaded.from && shown.fromName == loaded.fromName &&
                      shown.bcc == loaded.bcc && shown.receipt == loaded.receipt && shown.smtpLogin == loaded.smtpLogin &&
                      shown.popLogin == loaded.popLogin && shown.user == loaded.user && shown.password == loaded.password &&
                      shown.caFile == loaded.caFile;
    return same || registry::Writable(g().gExeName);
}

} // namespace qv::syssettings
