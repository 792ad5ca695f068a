/*
 * Works out positions, sizes and scroll ranges for the layout editor as pure functions on twips.
 * Figures take their geometry from the floor plan's own SizeTableShape and ShapeOutline, so both
 * screens share one calculation.
 */
#include "floorsetup/LayoutCanvasCalc.h"

#include "core/MaintenanceLogic.h"
#include "floorplan/TableState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::floorsetup::canvas {

using qv::floorplan::RoundEven;

qv::floorplan::TableGeometry FigureGeometry(long left, long top, int widthSteps, int heightSteps)
{
    qv::floorplan::IconSizes marks;
    // Fixed mark sizes, so the geometry does not depend on loaded icons.
    marks.memberOnly = marks.smoke = QSizeF(300, 285);
    return qv::floorplan::SizeTableShape(left, top, widthSteps, heightSteps, marks);
}

Figure FigureAt(long left, long top, int widthSteps, int heightSteps)
{
    const qv::floorplan::TableGeometry g = FigureGeometry(left, top, widthSteps, heightSteps);
    return {g.label, g.shape, g.smoke, g.memberOnly};
}

QRectF Outline(long shape, const QRectF& box) { return qv::floorplan::ShapeOutline(qv::floorplan::ShapeOf(shape), box); }

QString FigureCaption(const QString& name, double covers)
{
    return name + QStringLiteral("\r\n(") + QString::number(covers, 'g', 10) + u')';
}

QPoint NewTablePosition(const std::vector<QPoint>& earlierLabels)
{
    // Earlier labels at (100, 100) and (200, 100) push the new one to (300, 100).
    QPoint p(100, 100);
    for (const QPoint& q : earlierLabels)
        if (q == p) p.setX(q.x() + 100);
    return p;
}

QPoint DropPosition(double x, double y, double labelWidth, double labelHeight)
{
    return QPoint(static_cast<int>(RoundEven(x - labelWidth / 2)), static_cast<int>(RoundEven(y - labelHeight / 2)));
}

long ShapeOfListIndex(int index)
{
    switch (index) {
    case 0: return 3;
    case 2: return 2;
    // Index 1 and anything unexpected, -1 included, become a rectangle.
    default: return 0;
    }
}

int ListIndexOfShape(long shape)
{
    switch (shape) {
    case 0: return 1;
    case 2: return 2;
    case 3: return 0;
    default: return -1;
    }
}

// Reverses (steps + 1) × 200: 1000 twips are 4 steps.
double StepsOfSize(double twips) { return (twips - 200) / 200; }

int StoredSteps(const Value& stored)
{
    const long v = stored.isNothing() ? 0 : static_cast<long>(stored.toInt());
    return v == 0 ? 1 : static_cast<int>(std::clamp<long>(v, 0, qv::floorplan::kMaxShapeSteps));
}

long PictureStep(long value, int button, bool up)
{
    const long step = button == 0 || button == 2 ? 1000 : 50;
    // Capped before the step is added, so the sum cannot overflow: 2147483000 plus 1000 stops at
    // 2147483647.
    if (up) return std::min(value, kMostPictureTwips - step) + step;
    // At exactly one step the value stays, as it would otherwise reach 0.
    return value > step ? value - step : value;
}

long BoxTwips(const QString& text)
{
    // Bounded before the rounding: a typed "1e30" has no whole number to round to.
    return RoundEven(std::clamp(MaintenanceLogic::FieldNumber(text), 0.0, static_cast<double>(kMostPictureTwips)));
}

Viewport ViewportFor(double innerWidth, double innerHeight)
{
    // A window of 10500 by 8100 gives a viewport of 10000 by 6000 and a canvas of 20000 by 12000.
    const QSizeF view(std::max(0.0, innerWidth - 500), std::max(0.0, innerHeight - 2100));
    return {view, view * 2};
}

ScrollRange ScrollFor(double canvas, double viewport)
{
    ScrollRange r;
    r.maximum = RoundEven(std::abs(canvas - viewport));
    // Steps are a tenth and a hundredth of the range, but at least 1, so a tiny range still
    // scrolls.
    r.largeStep = std::max<long>(1, RoundEven(r.maximum / 10.0));
    r.smallStep = std::max<long>(1, RoundEven(r.maximum / 100.0));
    return r;
}

} // namespace qv::floorsetup::canvas
