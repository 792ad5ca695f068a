#include "settings/MailSettingsLogic.h"

#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"

namespace qv::syssettings {

MailSettingsLogic::Box MailSettingsLogic::ValidMail(const QString& from, const QString& bcc) const
{
    auto refuse = [](Box box) {
        ui().ShowMsg(bas_common::GetLangText(2084), vbExclamation, bas_common::GetLangText(2074), 0);
        return box;
    };
    if (!from.isEmpty() && !comms::IsMailAddress(from)) return refuse(From);
    if (bcc.isEmpty()) return None;
    for (const QString& piece : bcc.split(u','))
        if (!comms::IsMailAddress(piece)) return refuse(Bcc);
    return None;
}

bool MailSettingsLogic::PasswordKeepable(const QString& password)
{
    return password.isEmpty() || !secrets::Seal(password).isEmpty();
}

} // namespace qv::syssettings
