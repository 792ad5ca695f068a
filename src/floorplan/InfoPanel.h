#pragma once
// The information panel beside the plan and the meal-period message: the items limited in
// quantity or pending (dine-in operation), the tables of each size expected to free up first
// (the estimated-wait display), and the message shown in place of the plan when the meal period
// does not run on the shown date.
#include "floorplan/LayoutCalc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qv::floorplan {

// A grid's heading line and column alignments written as one text: columns separated by "|",
// each heading optionally led by "<" (left), "^" (centre) or ">" (right); a ";" ends the
// column headings (what follows heads the rows, which these grids do not use).
struct GridFormat {
    enum Align { General, Left, Centre, Right };
    QStringList headings;
    std::vector<Align> alignments;
};
GridFormat ParseFormatString(const QString& format);

// ---- items limited or pending ----
struct ItemStatusRow {
    long id = 0;
    QString code;        // FoodCode, empty when none
    QString description; // DescriptionLang1
    QString maximum;     // RestrictedQtyMax when above 0, else empty
    QString left;        // maximum less sold, when the maximum is above 0
    bool pending = false;
};
// Sets, food and beverages that are limited or pending, by code then description. False when
// the query failed (reported).
bool ReadItemStatus(std::vector<ItemStatusRow>& rows);
// The column widths of the item grid for its width (ids and the pending column hidden).
std::array<long, 6> ItemStatusWidths(double gridWidth);

// ---- estimated waits ----
struct WaitRow {
    double covers = 0;            // a size of the plan's tables
    std::array<QString, 3> cells; // the first three to free up: wait, line break, <*name>
};
// One row per table size of the plan, ascending; each with up to three tables in the order they
// are expected to be free. A size with a table free now (freeSizes) quotes no wait: a host told
// "45m" for four while a table of four stands empty sends the party away. False when a query
// failed (reported).
bool ReadEstimateWaits(long floorPlanId, std::vector<WaitRow>& rows, const std::vector<double>& freeSizes = {});
// The sizes of the tables shown free and not held: available, not tagged for a booking, not
// marked full, not blocked for the day.
std::vector<double> FreeTableSizes(const std::vector<TableStateRecord>& tables);
// The wait cell: FormatMinutes of the wait, a line break, "<", "*" for a smoking table, the
// name and ">".
QString WaitCell(long minutes, bool smoke, const QString& tableName);
// Column widths: w = width / 3.5 rounded; the size column w / 3, the table columns w.
std::array<long, 4> EstimateWaitWidths(double gridWidth);

// ---- the meal-period message ----
// Empty when the meal period runs on the shown date; otherwise the text shown in place of the
// plan: the date message when the date lies outside the effective dates (even on a rest day),
// else the rest-day message.
QString PeriodMessage(const PeriodWindow& w);

} // namespace qv::floorplan
