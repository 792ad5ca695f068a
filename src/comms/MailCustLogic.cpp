/*
 * Checks a free-text mail to one customer and builds the message to be sent. Check stops at the
 * first fault, shows its warning and returns the number of the box; Message checks nothing itself,
 * so it belongs after a Check that returned -1.
 */
#include "comms/MailCustLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

namespace qv::comms {

int MailCustLogic::Check(const QString& subject, const QString& body, const QString& bcc, const QString& subjectLabel) const
{
    if (!bas_common::CheckRequired(subjectLabel, subject)) return 0;
    if (!bas_common::CheckRequired(bas_common::GetLangText(314), body)) return 1;
    auto invalid = [](const QString& address) {
        ui().ShowMsg(bas_common::GetLangText(3667) + u'\n' + address, vbExclamation, bas_common::GetLangText(2074), 0);
    };
    for (const QString& a : SplitAddresses(bcc))
        if (!IsMailAddress(a)) {
            invalid(a);
            return 2;
        }
    // Trimmed here because Message trims it too: the address tested is the address used.
    if (!IsMailAddress(SendToEmail.trimmed())) {
        invalid(SendToEmail);
        return 3;
    }
    return -1;
}

QString MailCustLogic::ComposeBody(const QString& body)
{
    return body + QStringLiteral("\r\n\r\n") + QString(85, u'-') + QStringLiteral("\r\n") + g().gCompanyName;
}

MailMessage MailCustLogic::Message(const QString& subject, const QString& body, const QString& bcc) const
{
    return MailMessage{SendToEmail.trimmed(), SendToName, subject, ComposeBody(body), SplitAddresses(bcc)};
}

} // namespace qv::comms
