#pragma once
// The labels of the twelve user-defined fields (eight of the member, two of the meal-period
// item, two of the booking): settings rows of type "UDF". An empty label hides its field.
#include <QString>

namespace qv::customers {

struct UdfLabels {
    QString cust[8];
    QString svri[2];
    QString resv[2];
};

// As this workstation holds them (loaded at start-up, updated by a save).
UdfLabels CurrentUdfLabels();
// Writes all twelve labels, trimmed, in one transaction; this workstation's copies follow
// only once it committed. False when a write failed (reported; nothing changed).
bool SaveUdfLabels(const UdfLabels& labels);

} // namespace qv::customers
