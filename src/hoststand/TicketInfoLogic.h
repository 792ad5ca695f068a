#pragma once
// The waiting-ticket details (frmTicketInfo) without its screen: the values of one ticket as
// the dialog shows them.
#include <QString>

namespace qv::hoststand {

struct TicketInfo {
    bool found = false;
    QString ticketNumber, mealPeriod, covers, createDate, preference, customerType, smoke, shareTable, venueName, estimateWait;
    // Empty for a walk-in's ticket, whatever the row holds.
    QString membershipNo, custName, phone1, phone2;
    bool showShareTable = false; // table sharing is on
};

// The ticket of that id; `found` false when there is none or its meal period is missing (the
// values are then empty). A failed query is reported.
TicketInfo ReadTicketInfo(long waitingListId);

} // namespace qv::hoststand
