#pragma once
// The mail screens: the template editor (REMAILTMPL); the booking manager's notification and
// reminder mails and the customer screens' free-text mail; and what the mail screens open of
// others (the customer search, the system settings).
namespace qv {
class ScreenRegistry;
}

namespace comms_ui {
void RegisterScreens(qv::ScreenRegistry& registry);
}
