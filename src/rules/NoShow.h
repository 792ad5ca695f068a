#pragma once
// The sweep over held booking tables: a booked table whose moment has passed becomes PAST,
// and a PAST (or KEEP) table held beyond the allowed minutes is released as a no-show.
#include <QDate>
#include <QString>

namespace qv::rules {

// One sweep over the held tables of bookings dated today or earlier. Lateness is counted
// from the booking's date and time, so a booking of last night is late this morning.
void SetNoShowReservation();
// Releases one table of a late booking and marks the booking NOSHOW (AUTO_NOSHOW_MGT only).
void ReleaseReserve(long bookingId, long tableId);
// Called after every automatic status change of a booking; tells hooks().ResvStatusChanged.
void ResvStatusChanged(long bookingId);
// False when a table of the booking is taken ("ARRIVED") by another booking of the same date
// and meal period; busyTables then names those tables, joined by ",".
bool TableCleared(QString& busyTables, const QDate& date, long bookingId, long mealPeriod);

} // namespace qv::rules
