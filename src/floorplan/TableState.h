#pragma once
// The table screen's state of one table and the lists the readers fill: what every part of the
// screen draws on or next to a table, and what every table action reads.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace qv::floorplan {

// Display states of a table on the plan; the colour of each comes from the table colour scheme.
enum DisplayState : long {
    kStateAvailable = 0,
    kStateBlocked = 1,
    kStateArrived = 4,
    kStateOrdered = 5,
    kStateAssigned = 6,
    kStateBillRequest = 7,
    kStateBilled = 8,
    kStateSeated = 10,
};

// Size steps beyond which a drawn table would leave the range the set-up stores.
constexpr int kMaxShapeSteps = 162;

struct TableStateRecord {
    long TableId = 0;
    QString TableName;
    float Covers = 2;
    bool Smoke = false;
    bool MemberOnly = false;
    long PosLeft = 0; // twips, after the fit
    long PosTop = 0;
    long Shape = 0;
    int16_t ShapeWidth = 1; // size steps, after the fit
    int16_t ShapeHeight = 1;
    QString Notes;
    long DisplayState = kStateAvailable;
    bool ReservedTag = false;
    bool ConfirmedTag = false;
    bool SpecialDateTag = false;
    bool IsFull = false;
    bool DatedBlock = false;
    long BlockByPeriod = 1; // 0: a dated block of the whole day
    bool BlockTimeKnown = false;
    QDateTime BlockFrom;
    QDateTime BlockTo;
    float FlagNo = 0;
    // Captions and the kitchen mark the readers write for the table's labels and icon.
    QString ReserveTagCaption; // "(4)19:30"
    QString DiningTimeCaption; // "1h5m"
    bool KitchenPending = false;
    // The chooser's marks until the next refresh: the fill of a table chosen (assigned) or given
    // back (available), -1 for the state's own; and the booking mark of a chosen table.
    long ChooserFill = -1;
    bool ChosenMark = false;

    // The block-date icon instead of the dining time: a whole-day block or one of the shown
    // meal period with its times.
    bool ShowsBlockDate() const { return DatedBlock && (BlockTimeKnown || BlockByPeriod == 0); }
};

// The table's place and size as the plan stores them, before the fit.
struct DesignGeometry {
    long left = 0;
    long top = 0;
    long widthSteps = 1;
    long heightSteps = 1;
};

// A dated block of the shown date (status 1) of a table on the plan.
struct DatedBlockEntry {
    long tableId = 0;
    QDateTime blockFrom;
    QDateTime blockTo;
};

// One row of the day's query: a booking's table row, or an open or just billed check on a
// table (booking id 0). The time grid draws from the same rows.
struct ReservedRow {
    long bookingId = 0;
    long customerType = 0;
    QDateTime arrivalTime; // invalid when none
    long mealPeriod = 0;
    QDate calendarDate;
    QDateTime scheduleTime; // the booked moment, or the check's creation
    long duration = 0;
    long tableId = 0;
    double covers = 0;
    QString reserveStatus; // empty for a check
    QString tableStatus;
    float markFlag = 0;
    bool confirmed = false;
    long custSpecialDateId = 0;
    long specialDateId = 0;
    bool birthday = false;
    QString checkSerial; // a check row's own check number; empty for a booking
};

} // namespace qv::floorplan
