#pragma once
// Waiting tickets: numbering per queue band, the ticket row, the estimated wait for a table,
// and the choice of print-out for a ticket or a booking's table ticket.
#include <QDateTime>
#include <QString>

#include "core/Value.h"

namespace qv::rules {

struct WaitingListRecord {
    long ticketId = 0;   // not used by the writer
    int queueNumber = 0; // out: the ticket number given
    long venueId = 0;
    long mealPeriod = 0;
    long customerId = 0; // member (type 0) or non-member id; 0 none
    QString name, lastName, title, phone1, phone2, email, preference, notes;
    long customerType = 0;
    int covers = 0;
    long duration = 0;
    long estimatedWait = 0;
    long calculatedWait = 0;
    bool walkIn = true;
    bool smoke = false;
    bool tableShare = false;
    long waitTableId = 0;  // below 1: no estimate was made
    QDate ticketDate;      // a ticket for a chosen date
    QDateTime arrivalTime; // time of day (set for walk-ins)
    long bookingId = 0;    // the future waiting entry; 0 none
};

// No queue band holds the party; the insert failed.
enum WaitingTicketResult { kNoQueueBand = 0, kTicketFailed = -1 };

// The ticket number given (1 and up), kNoQueueBand when no band holds the party size, or
// kTicketFailed when the ticket could not be written (nothing is written then).
int NewWaitingList(WaitingListRecord& rec);

// Minutes until the first suitable occupied table of the queue is expected to come free
// (negative when it has overstayed); kNoTableToWaitFor with tableId 0 when there is none.
constexpr long kNoTableToWaitFor = -999999;
long GetCalEstimateWait(bool smoke, long queueId, long mealPeriod, long venueId, const Value& excludedTableIds, long& tableId);

void PrintWaitingTicket(int queueNumber, long mealPeriod);
void PrintResvTableTicket(long bookingId);

} // namespace qv::rules
