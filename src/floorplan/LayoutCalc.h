#pragma once
// The table screen's arithmetic, free of the database and the widgets: the meal-period window
// of the shown date and its time slots, the status counters, the fit of the plan to the view,
// the size and icon places of a table, and the stretch of the time grid. Lengths are twips.
#include "core/MealPeriod.h"
#include "floorplan/TableState.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv::floorplan {

// Round to the nearest whole number, a half to the even neighbour (2.5 gives 2, 3.5 gives 4).
long RoundEven(double value);

// ---- meal-period window and time slots ----
struct PeriodWindow {
    QDateTime DayStart, DayEnd; // the shown day, to the period's end when it runs past midnight
    QDateTime PeriodStart, PeriodEnd;
    bool PeriodNextDay = false;
    bool PeriodClosed = false;   // a rest day: the window is that of the last day shown
    bool PeriodEffective = true; // the date lies within the meal period's effective dates
    QDate PeriodEffectiveFrom, PeriodEffectiveTo;
    QStringList TimeSlotLabels; // "07:30 PM"
    QList<int> TimeSlotKeys;    // hhmm, plus 10000 past midnight of the shown date
};

// The window of the meal period's hours on the date. A rest day keeps the previous window and
// marks it closed (a window never computed is the date's whole day).
void CalcPeriodWindow(PeriodWindow& w, const modMealPeriod::MealPeriodHours& hours, const QDate& date, double gridInterval);

// Slots of gridInterval whole minutes from `from` (on the shown date) up to the last slot before
// `to`; a period past midnight continues on the next day up to its end. Labels as the screens
// show a time (ShowTime).
QStringList BuildTimeSlots(const QDateTime& from, const QDateTime& to, bool periodNextDay, double gridInterval, QList<int>& keys);

// ---- labels of the header ----
// "07:00 PM(2026/05/08) - 10:00 PM (2026/05/08)" as the language shows times; inWindow tells
// whether now lies within the period, both ends included (else the label is red).
QString PeriodStartEndText(const PeriodWindow& w, const QDateTime& now, bool& inWindow);

// ---- counters ----
struct StateCounts {
    int16_t walkIn = 0;
    int16_t reserved = 0;
    int16_t seated = 0;
    int16_t locked = 0;
};
StateCounts CountTableStates(const std::vector<TableStateRecord>& tables);
// The counters line: the template's tags #W #R #S #L #X #T #A replaced in that order, with
// totals[0] the plan's tables and totals[1] the open waiting tickets.
QString FormatCounters(QString counterTemplate, const StateCounts& c, const std::array<int16_t, 2>& totals);

// ---- fit and placement ----
// The fit factor: the smaller of view/picture in width and height (a picture size of 0 gives
// 1 on that axis); 1 without fit.
double LayoutScaleFactor(bool fit, double viewWidth, double viewHeight, long pictureWidth, long pictureHeight);
// The zoom of the shown plan: a plan smaller than its pane grows to fill it, keeping its shape,
// up to `most` times; a larger one keeps its size (the fit shrinks it). 1 for an empty plan.
double PaneZoom(const QSizeF& pane, const QSizeF& plan, double most = 3.0);
// Positions and size steps of every table from its design geometry and the factor, rounded
// half to even; size steps kept within 0..kMaxShapeSteps.
void ApplyLayoutScale(std::vector<TableStateRecord>& tables, const std::vector<DesignGeometry>& design, double scale);

// Shape kinds; a stored code outside them draws a rectangle.
enum class ShapeKind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
ShapeKind ShapeOf(long code);
// The outline inside the shape's box: a square or circle takes the smaller side, centred.
QRectF ShapeOutline(ShapeKind kind, const QRectF& box);

// Sizes of the icons and small labels a table carries (the design's, in twips).
struct IconSizes {
    QSizeF tabStatus{390, 345};
    QSizeF smoke{300, 285};
    QSizeF memberOnly{345, 285};
    QSizeF tableFull{480, 480};
    QSizeF flag{480, 480};
    QSizeF reserved{480, 480};
    QSizeF specialDate{225, 240};
    QSizeF reserveTag{900, 240};
    QSizeF diningTime{900, 240};
};

// Where every part of one table lies.
struct TableGeometry {
    QRectF label; // name and covers; takes the touches
    QRectF shape;
    QRectF diningTime;
    QRectF reserveTag;
    QRectF tabStatus;
    QRectF smoke;
    QRectF memberOnly;
    QRectF tableFull;
    QRectF flag;
    QRectF blockDate;
    QRectF reserved;
    QRectF specialDate;
    QRectF Bounds() const;
};
// The shape (steps + 1) × 200 wide and high, the label as wide and 0.9 as high at (left, top),
// and the icons placed around the label.
TableGeometry SizeTableShape(long left, long top, int widthSteps, int heightSteps, const IconSizes& icons = IconSizes());
// The icons and small labels around a label already sized.
void PlaceTableIcons(TableGeometry& g, const IconSizes& icons = IconSizes());

// ---- time grid ----
struct GridFit {
    std::optional<long> rowHeight; // for every non-fixed row; none: rows keep their height
    long columnWidth = 800;        // for every non-fixed column
};
// Fewer than 20 rows share the grid's height; fewer than 15 columns, or the fit, share its width.
GridFit FitStatusGrid(int rows, int columns, double gridWidth, double gridHeight, bool fit);

} // namespace qv::floorplan
