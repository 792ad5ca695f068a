#pragma once
// Whether a table may be taken by a party: the availability test for walk-ins and the clash
// test against the table's open checks, other bookings and dated blocks for the party's window.
// Used by the table chooser and by seating a walk-in at once.
#include "floorplan/TableState.h"

#include <QDateTime>

namespace qv::floorplan {

// The party a table is tested for.
struct Party {
    bool walkin = false;
    long bookingId = 0;  // its own booking is never a clash
    long mealPeriod = 0; // the bookings of this meal period are tested
    QDate calendarDate;  // and of this date and the next
    QDateTime start;     // R
    QDateTime end;       // E
};

// Another booking from `start` to `end` overlaps the party's window R..E. Windows that only
// touch do not.
bool BookingOverlaps(const QDateTime& start, const QDateTime& end, const QDateTime& r, const QDateTime& e);
// The table's dated block of the shown date overlaps the window: a whole-day block always; a
// block of the shown meal period by its times (one ending exactly at R does); a block of another
// meal period never.
bool BlockOverlaps(const TableStateRecord& table, const QDateTime& r, const QDateTime& e);

// May the party take the table? No table (nullptr): text 3058. A walk-in without table sharing
// needs a free table (4032) and any walk-in one that is not full (4377).
bool CheckTableAvailable(const TableStateRecord* table, bool walkin);
// The clash test, asking about an overlapping booking (3044) and a dated block (4303); the
// answers decide. In a dine-in system an open check refuses a walk-in without table sharing.
bool ValidReservation(const TableStateRecord& table, const Party& party);

} // namespace qv::floorplan
