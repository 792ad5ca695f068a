#pragma once
// The read-only view of one booking's mail: recipient, blind copies, subject and body with the
// tags filled by the same rule the sender uses.
#include "comms/MailTemplates.h"

namespace qv::comms {

struct MailView {
    long captionText = 0; // window caption (language text), 0 for a type outside 5 to 9
    QString to, bcc, subject, body;
    QString problem;      // why there is nothing to show; empty when filled
};

// The view of the mail type (5 to 9) for the booking, with the stored blind copies given.
MailView FillMailView(int mailType, long bookingId, const QString& storedBcc);

} // namespace qv::comms
