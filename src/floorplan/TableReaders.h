#pragma once
// The tables of the shown plan and the readers that give each its state, tags and captions
// from plan blocks, dated blocks, bookings, checks and the kitchen. A refresh runs the readers
// in a fixed order, a later one overriding an earlier one; each reads with one query. A reader
// whose query fails returns false (the failure has been reported) and the refresh stops there.
#include "core/Value.h"
#include "floorplan/LayoutCalc.h"
#include "floorplan/TableState.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::floorplan {

// What the readers are asked about: the plan, venue, meal period and date shown, and who asks.
struct ShownContext {
    long venueId = 0;
    long floorPlanId = -1;
    long mealPeriod = 0; // the meal period shown
    QDate date;          // the date shown
    long appMode = 0;
    bool isWalkin = false;
    QDateTime now; // the database clock
};

// The shown day's window: from the date at the day window's start to the date (the next day
// when the period runs past midnight) at its end.
void GetShownDayWindow(const QDate& date, const PeriodWindow& w, QDateTime& start, QDateTime& end);
// True when the shown day has begun (the date at the day's start is not later than now).
bool ShownDayBegun(const QDate& date, const PeriodWindow& w, const QDateTime& now);
// Where tables are booked, a booked party's check shows through its booking: the plan reads a
// party that ordered at its table as one at it, beside the arrived and the seated.
bool PlanReadsOrderedParties();

class FloorPlanModel {
public:
    // The tables placed on the plan of the venue, in placement order; every state cleared.
    bool ReadTables(long venueId, long floorPlanId);
    // The slot of the table; -1 when it is not on the plan.
    int FindTableSlot(long tableId) const;
    int TableCount() const { return static_cast<int>(tables.size()); }

    // The steps of a refresh, in their order.
    void ResetStates();
    bool ReadBlockedStatus(const ShownContext& c);
    bool ReadBlockDatedStatus(const ShownContext& c);
    bool ReadReservedStatus(const ShownContext& c, const PeriodWindow& w);
    bool ReadKitchenStatus(const ShownContext& c, const PeriodWindow& w);

    std::vector<TableStateRecord> tables;
    std::vector<DesignGeometry> design;
    // Status-1 dated blocks of the shown date on tables of the plan, in table order.
    std::vector<DatedBlockEntry> datedBlocks;
    bool noDatedBlocks = true;
    // The day's booking and check rows, as the last refresh read them; the time grid draws
    // from them without a query of its own.
    std::vector<ReservedRow> reservedRows;
};

// The day's query: booking table rows of the shown day (and parties still at their tables),
// and, once the meal period has begun, the open checks and the checks billed within the day
// (in a system that books tables, only those without a booking). Values bind to the "?" in `params`.
QString BuildReservedTablesSql(const ShownContext& c, const PeriodWindow& w, qv::Params& params);

// The booking on the table in one of the statuses that arrived last up to the date (inclusive);
// -1 when none. rowCount receives the number of such bookings (left alone when none).
long TableBookingid(long tableId, const QDate& date, const QStringList& statuses, int16_t& rowCount);
// The serials of the booking's checks joined by ","; "" when none.
QString GetCheckSerial(long bookingId);

} // namespace qv::floorplan
