/*
 * Builds the text of one booking's mail for display: the type picks a template, the booking fills
 * its tags, and the first lookup that finds nothing ends the work with a reason in problem.
 */
#include "comms/EditMailLogic.h"

#include "core/LangText.h"

namespace qv::comms {

MailView FillMailView(int mailType, long bookingId, const QString& storedBcc)
{
    static const long captions[] = {4174, 4176, 4177, 4175, 4173}; // types 5 to 9
    MailView v;
    const QString type = TemplateTypeOf(mailType);
    if (type.isEmpty()) {
        v.problem = bas_common::GetLangText(48010);
        return v;
    }
    // Relies on TemplateTypeOf giving an empty type outside 5 to 9, as the index must stay within
    // 0 to 4. Type 7 reads captions[2], which is 4177.
    v.captionText = captions[mailType - 5];
    const auto templates = LoadTemplates();
    const auto it = templates ? templates->find(type) : std::map<QString, MailText>::const_iterator();
    if (!templates || it == templates->end()) {
        v.problem = bas_common::GetLangText(48010);
        return v;
    }
    const auto booking = ReadBookingMail(bookingId);
    if (!booking) {
        v.problem = bas_common::GetLangText(48011);
        return v;
    }
    v.to = booking->email;
    v.bcc = BlindCopyText(storedBcc, booking->emailCc);
    v.subject = FillTags(it->second.subject, *booking);
    v.body = FillTags(it->second.body, *booking);
    return v;
}

} // namespace qv::comms
