#pragma once
// The stored table status (P_Tables.TableStatus, isFull), kept in step with the open checks,
// and the small table queries the floor plan, host stand and waiting list share.
#include "core/Value.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace qv::rules {

// Stored table status codes; a free table holds Null.
inline constexpr const char* kTableSeated = "SEATED";
inline constexpr const char* kTableOrdered = "ORDERED";
inline constexpr const char* kTableReqCheck = "REQCHECK";
inline constexpr const char* kTableBilled = "BILLED";
inline constexpr const char* kTableArrived = "ARRIVED";

// Recomputes TableStatus from the table's open checks: REQCHECK when every open check has
// asked for the bill, ORDERED while any other is open. With no open check left only an
// ORDERED or REQCHECK table becomes BILLED; a free or just seated table stays as it is.
// True when the write went through.
bool SyncTableStatus(long tableId);
// The same after an unpaid check of the table was deleted (deletedCreated: its stored creation
// time): with no open check left, the table is free, unless a check of the same seating (one
// closed since the deleted one was created) was paid, which leaves it BILLED as a payment does.
bool SyncTableStatusAfterDelete(long tableId, const QString& deletedCreated);
// Moves a dine-in check to another table. False when the check has no table link. With
// fromTableId above 0 the move is made only while the check is open and still linked to that
// table, as a screen showed it (another workstation may have closed, combined or moved it
// since); otherwise it is false and nothing is written.
bool MoveCheckProc(long checkId, long newTableId, long fromTableId = 0);
// With table sharing on: marks the table full (markFull), not full (markNotFull), or, with
// neither, full when the parties at it fill the plan's seats. Nothing without sharing.
// False when the write failed (reported).
bool SetTableFull(long floorPlanId, long tableId, bool markFull, bool markNotFull);
// The caption prefixed with the shared-table text when table sharing is on.
QString SetTableShareCaption(QString& caption);
// Comma-separated ids of the tables that cannot be offered now in the meal period on the date.
QString GetUnavailTableList(long mealPeriod, const QDate& date);
// Its statement, for a meal period whose stay is `duration` minutes; `p` receives the values.
QString UnavailTablesSql(long mealPeriod, const QDate& date, int duration, Params& p);
// totals[0]: tables of the plan (of every active venue's plans with venue 0); totals[1]:
// unassigned open waiting tickets of the meal period on the date.
void getTableStatusTotal(long floorPlanId, long venueId, long mealPeriod, const QDate& date, std::array<int16_t, 2>& totals);
// The floor plan the venue uses in the meal period; -1 when none.
long GetFloorPlan(long venueId, long mealPeriod);
// True when a dated release row lifts the table's standing plan block on the date for this
// meal period. A release belongs to its own meal period only.
bool IsTableReleasedOn(long tableId, const QDate& date, long mealPeriod);

} // namespace qv::rules
