#pragma once
// The layout editor's canvas arithmetic in twips, free of widgets: a table figure's parts, the
// place of a new table, a drop, the shape list, the size steps, the picture's step buttons,
// and the viewport, canvas and scroll ranges that follow the window.
#include "core/Value.h"
#include "floorplan/LayoutCalc.h"

#include <QPoint>
#include <QString>
#include <vector>

namespace qv::floorsetup::canvas {

// Largest size step the editor offers; its size boxes take 0 to this.
constexpr int kMaxTypedSteps = 20;

// The parts of a figure: label at (left, top), shape (steps + 1) × 200 around it, the smoking
// mark at two thirds of the width on the label's top and the members-only mark 235 below it.
struct Figure {
    QRectF label, shape, smoke, memberOnly;
};
Figure FigureAt(long left, long top, int widthSteps, int heightSteps);
// The same parts as the canvas draws them, both marks 300 × 285.
qv::floorplan::TableGeometry FigureGeometry(long left, long top, int widthSteps, int heightSteps);
// The outline drawn in the shape's box (a circle takes the smaller side, centred).
QRectF Outline(long shape, const QRectF& box);
// Name, a line break and the covers in parentheses, without decimals when whole.
QString FigureCaption(const QString& name, double covers);

// A new table's label: (100, 100), moved 100 to the right each time an earlier label (in index
// order, removed ones included) stands exactly there.
QPoint NewTablePosition(const std::vector<QPoint>& earlierLabels);

// A label dropped with its centre on the canvas point (x, y).
QPoint DropPosition(double x, double y, double labelWidth, double labelHeight);

// The shape list: index 0 circle (3), 1 rectangle (0), 2 oval (2).
long ShapeOfListIndex(int index);
// -1 for a shape the list does not offer (the list is left as it is).
int ListIndexOfShape(long shape);

// Steps of a size in twips: (size − 200) / 200.
double StepsOfSize(double twips);
// A stored step: 0 or empty is 1, and no more than the floor plan draws.
int StoredSteps(const Value& stored);

// The largest picture side the plan's 32-bit size columns, and the floor plan reading them, hold.
constexpr long kMostPictureTwips = 2147483647;
// The picture's step buttons: 0 and 2 by 1000, 1 and 3 by 50. Down only while the value stays
// above 0 after it; up to kMostPictureTwips.
long PictureStep(long value, int button, bool up);
// The number a picture-size box holds: its leading number as whole twips, 0 when none or below,
// kMostPictureTwips when above.
long BoxTwips(const QString& text);

// The viewport and canvas of a window's inner size: the viewport 500 narrower and 2100 lower
// (never below 0), the canvas twice the viewport.
struct Viewport {
    QSizeF viewport, canvas;
};
Viewport ViewportFor(double innerWidth, double innerHeight);
// A scroll bar over a canvas side and its viewport side.
struct ScrollRange {
    long maximum = 0, largeStep = 1, smallStep = 1;
};
ScrollRange ScrollFor(double canvas, double viewport);

} // namespace qv::floorsetup::canvas
