#pragma once
// The dialogs of other subsystems that the customer screens open: the customer mail and the
// member import. Their owners' forms libraries install them; until then each says "not
// available" (text 9701) and counts as cancelled.
#include "core/Hook.h"

#include <QString>

namespace qv::customers {

struct CustomersHooks {
    CustomersHooks();
    // The free-text mail to one customer (frmMailCust); false when cancelled.
    Hook<bool(const QString& sendToEmail, const QString& sendToName)> MailCust;
    // The CSV import (frmDataImport) of a data type (0 members); false when cancelled.
    Hook<bool(int importDataType)> DataImport;
};

CustomersHooks& hooks();

} // namespace qv::customers
