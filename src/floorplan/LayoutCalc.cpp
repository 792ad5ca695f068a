/*
 * Turns meal-period hours, table states and design geometry into the values a table screen draws.
 * The functions keep no state between calls: results are returned or written into the caller's
 * arguments. A window is computed first, its day bounds then feed the slot builder, and the
 * start/end text reads the finished window. Counting tables comes before filling the counter
 * template. Scaled positions and size steps are written to the table records, in the units from
 * which a table's rectangles are built.
 */
#include "floorplan/LayoutCalc.h"

#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "rules/TableColors.h"

#include <algorithm>
#include <cmath>

namespace qv::floorplan {

long RoundEven(double value) { return static_cast<long>(vb::RoundHalfEven(value, 0)); }

void CalcPeriodWindow(PeriodWindow& w, const modMealPeriod::MealPeriodHours& hours, const QDate& date, double gridInterval)
{
    if (!hours.restDay) {
        w.DayStart = QDateTime(date, QTime(0, 0));
        w.DayEnd = QDateTime(date, QTime(23, 59, 59));
        w.PeriodStart = QDateTime(date, hours.fromTime.time());
        if (hours.runsPastMidnight) {
            w.PeriodEnd = QDateTime(date.addDays(1), hours.toTime.time());
            // The day is stretched to the period's end so that the slots run on past midnight:
            // 18:00 to 02:00 gives a DayEnd of 02:00 on the next day, not 23:59:59.
            w.DayEnd = w.PeriodEnd;
        } else {
            w.PeriodEnd = QDateTime(date, hours.toTime.time());
        }
        w.PeriodNextDay = hours.runsPastMidnight;
        w.PeriodClosed = false;
    } else {
        w.PeriodClosed = true;
        // DayStart is invalid only while no window was computed. PeriodStart and PeriodEnd stay
        // untouched here, so after a first rest day they are still invalid.
        if (!w.DayStart.isValid()) {
            w.DayStart = QDateTime(date, QTime(0, 0));
            w.DayEnd = QDateTime(date, QTime(23, 59, 59));
        }
    }
    // The effective dates are the shown date's on a rest day too: its message tells a date
    // outside them before the rest day, which a window kept from another day could not.
    w.PeriodEffectiveFrom = hours.effectiveFrom;
    w.PeriodEffectiveTo = hours.effectiveTo;
    // A missing date leaves that side open, and both end dates count as effective.
    w.PeriodEffective = (!hours.effectiveFrom.isValid() || hours.effectiveFrom <= date) &&
                        (!hours.effectiveTo.isValid() || date <= hours.effectiveTo);
    // Rebuilt on a rest day too, from the kept day bounds, so labels and keys follow the current
    // grid interval.
    w.TimeSlotLabels = BuildTimeSlots(w.DayStart, w.DayEnd, w.PeriodNextDay, gridInterval, w.TimeSlotKeys);
}

QStringList BuildTimeSlots(const QDateTime& from, const QDateTime& to, bool periodNextDay, double gridInterval, QList<int>& keys)
{
    QStringList labels;
    keys.clear();
    if (!from.isValid() || !to.isValid()) return labels;
    modMealPeriod::TimeStepRules slots;
    slots.stepMinutes = static_cast<int>(std::lround(gridInterval));
    slots.endDay =
        periodNextDay ? modMealPeriod::TimeStepRules::EndDay::kNextDay : modMealPeriod::TimeStepRules::EndDay::kSameDay;
    slots.endIncluded = false; // the last slot ends at `to`
    for (const auto& s : modMealPeriod::TimeSteps(from.time(), to.time(), slots)) {
        labels << qv::ShowTime(s.time);
        // The 10000 keeps keys ascending across midnight: 19:30 gives 1930, and 00:30 on the next
        // day gives 10030, not 30.
        keys << (s.time.hour() * 100 + s.time.minute() + (s.nextDay ? 10000 : 0));
    }
    return labels;
}

QString PeriodStartEndText(const PeriodWindow& w, const QDateTime& now, bool& inWindow)
{
    // Without a valid start, as after a first rest day, now is never inside the period.
    inWindow = w.PeriodStart.isValid() && w.PeriodStart <= now && now <= w.PeriodEnd;
    return ShowWindow(w.PeriodStart, w.PeriodEnd);
}

StateCounts CountTableStates(const std::vector<TableStateRecord>& tables)
{
    StateCounts c;
    for (const auto& t : tables) {
        if (t.DisplayState == kStateBlocked || t.ShowsBlockDate()) ++c.locked;
        // The tag decides first: a tagged table counts as reserved even when its party is seated,
        // and then adds to neither walkIn nor seated.
        if (t.ReservedTag) {
            ++c.reserved;
        } else if (t.DisplayState == kStateArrived || t.DisplayState == kStateSeated || t.DisplayState == kStateOrdered ||
                   t.DisplayState == kStateBillRequest) {
            ++c.walkIn;
            if (t.DisplayState == kStateSeated) ++c.seated;
        }
    }
    return c;
}

QString FormatCounters(QString t, const StateCounts& c, const std::array<int16_t, 2>& totals)
{
    // Seated tables are already within walkIn, so they are not taken off again: 40 tables with 5
    // reserved, 12 walk-in and 3 locked leave 20.
    const int available = totals[0] - (c.reserved + c.walkIn) - c.locked;
    t.replace(QStringLiteral("#W"), QString::number(c.walkIn));
    t.replace(QStringLiteral("#R"), QString::number(c.reserved));
    t.replace(QStringLiteral("#S"), QString::number(c.seated));
    t.replace(QStringLiteral("#L"), QString::number(c.locked));
    t.replace(QStringLiteral("#X"), QString::number(totals[1]));
    t.replace(QStringLiteral("#T"), QString::number(totals[0]));
    t.replace(QStringLiteral("#A"), QString::number(available));
    return t;
}

double LayoutScaleFactor(bool fit, double viewWidth, double viewHeight, long pictureWidth, long pictureHeight)
{
    if (!fit || viewWidth <= 0 || viewHeight <= 0) return 1.0;
    const double sx = viewWidth / (pictureWidth > 0 ? pictureWidth : viewWidth);
    const double sy = viewHeight / (pictureHeight > 0 ? pictureHeight : viewHeight);
    return sx > sy ? sy : sx;
}

double PaneZoom(const QSizeF& pane, const QSizeF& plan, double most)
{
    if (plan.width() <= 0 || plan.height() <= 0 || pane.width() <= 0 || pane.height() <= 0) return 1.0;
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. A pane
    // of 3000 × 2000 over a plan of 2000 × 1000 gives min(1.5, 2) = 1.5.
    return std::clamp(std::min(pane.width() / plan.width(), pane.height() / plan.height()), 1.0, std::max(1.0, most));
}

namespace {
// Clamped while still a long, so a large value cannot wrap when narrowed to 16 bits.
int16_t Steps(double value) { return static_cast<int16_t>(std::clamp<long>(RoundEven(value), 0, kMaxShapeSteps)); }
} // namespace

void ApplyLayoutScale(std::vector<TableStateRecord>& tables, const std::vector<DesignGeometry>& design, double scale)
{
    // Tables and designs are paired by index, so both lists must be in the same order; entries
    // beyond the shorter list keep their values.
    const size_t n = std::min(tables.size(), design.size());
    for (size_t i = 0; i < n; ++i) {
        const DesignGeometry& d = design[i];
        TableStateRecord& t = tables[i];
        // Computed from the design rather than the current position, so repeated rescaling does
        // not accumulate rounding.
        t.PosLeft = RoundEven(d.left * scale);
        t.PosTop = RoundEven(d.top * scale);
        t.ShapeWidth = Steps(d.widthSteps * scale);
        t.ShapeHeight = Steps(d.heightSteps * scale);
    }
}

ShapeKind ShapeOf(long code)
{
    // The bounds must follow ShapeKind when a kind is added, or its code would draw as a
    // rectangle.
    if (code < 0 || code > 5) return ShapeKind::Rectangle;
    return static_cast<ShapeKind>(code);
}

QRectF ShapeOutline(ShapeKind kind, const QRectF& box)
{
    if (kind != ShapeKind::Square && kind != ShapeKind::Circle && kind != ShapeKind::RoundedSquare) return box;
    const double side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

QRectF TableGeometry::Bounds() const
{
    QRectF r = label | shape;
    for (const QRectF* p :
         {&diningTime, &reserveTag, &tabStatus, &smoke, &memberOnly, &tableFull, &flag, &blockDate, &reserved, &specialDate})
        r |= *p;
    return r;
}

TableGeometry SizeTableShape(long left, long top, int widthSteps, int heightSteps, const IconSizes& icons)
{
    TableGeometry g;
    const double w = widthSteps * 200.0 + 200;
    const double h = heightSteps * 200.0 + 200;
    g.shape.setSize(QSizeF(w, h));
    g.label = QRectF(left, top, w, h * 0.9);
    // Shape and blockDate need their sizes before the placing call, which only moves these two;
    // the other parts get size and place there.
    g.blockDate.setSize(g.label.size());
    PlaceTableIcons(g, icons);
    return g;
}

void PlaceTableIcons(TableGeometry& g, const IconSizes& icons)
{
    const double L = g.label.left(), T = g.label.top(), W = g.label.width(), H = g.label.height();
    // Centred on the label, which is 0.9 as high: a shape 1000 high over a label of 900 reaches 50
    // above and below it.
    g.shape.moveTo(L + (W - g.shape.width()) / 2, T + (H - g.shape.height()) / 2);
    g.diningTime = QRectF(QPointF(L, T + H + 10), icons.diningTime);
    g.tabStatus = QRectF(QPointF(L + W / 2, T + H / 2), icons.tabStatus);
    g.smoke = QRectF(QPointF(L + RoundEven(W / 1.5), T), icons.smoke);
    // Sits under the smoke icon with an overlap of 50: a smoke height of 285 puts it 235 below the
    // label's top.
    g.memberOnly = QRectF(QPointF(L + RoundEven(W / 1.5), T + icons.smoke.height() - 50), icons.memberOnly);
    g.tableFull = QRectF(QPointF(L, T + H / 2), icons.tableFull);
    g.flag = QRectF(QPointF(L + RoundEven(W * 0.1), T + H * 0.4), icons.flag);
    g.blockDate.moveTo(L + 50, T);
    g.reserveTag = QRectF(QPointF(L + W * 0.7, T - icons.reserveTag.height() * 0.5), icons.reserveTag);
    g.reserved = QRectF(QPointF(L + W / 3, T - icons.reserved.height() / 4), icons.reserved);
    g.specialDate = QRectF(QPointF(L, T + icons.specialDate.height() / 2), icons.specialDate);
}

GridFit FitStatusGrid(int rows, int columns, double gridWidth, double gridHeight, bool fit)
{
    GridFit f;
    // With 10 rows in a height of 6000, each gets 600 - 80 = 520. Zero rows are excluded before
    // the division.
    if (rows > 0 && rows < 20) f.rowHeight = RoundEven(gridHeight / rows - 80);
    if (columns > 0 && (columns < 15 || fit))
        f.columnWidth = RoundEven(gridWidth / columns - 20);
    else
        f.columnWidth = 800;
    return f;
}

} // namespace qv::floorplan
