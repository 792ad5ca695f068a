#pragma once
// The free-text mail to one customer: what the form checks before it sends and the message it
// hands over. The blind copies typed in the form go with this one mail; the ones kept in the
// settings stay as they are.
#include "comms/MailSender.h"

namespace qv::comms {

class MailCustLogic {
public:
    QString SendToName;
    QString SendToEmail;

    // "name<address>", nothing between them.
    QString SentToLine() const { return SendToName + u'<' + SendToEmail + u'>'; }
    // Subject and body filled (the warning of CheckRequired names the box otherwise); the
    // recipient and every blind copy valid (3667 otherwise). -1 when all is well, else the box
    // at fault: 0 subject, 1 body, 2 blind copies, 3 recipient.
    int Check(const QString& subject, const QString& body, const QString& bcc, const QString& subjectLabel) const;
    // The body as sent: the text, a blank line, 85 hyphens and the company name.
    static QString ComposeBody(const QString& body);
    MailMessage Message(const QString& subject, const QString& body, const QString& bcc) const;
};

} // namespace qv::comms
