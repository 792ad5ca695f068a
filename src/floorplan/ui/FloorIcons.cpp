/*
 * Draws the table screen's icons with QPainter and hands them out by name. The painters sit in one
 * hash that is built on first use and not changed afterwards. A request goes first to the shared
 * pictures of qvui and only then to this hash; a name known to neither gives a null pixmap. A new
 * icon needs an entry in the hash and a painter that keeps to the 32 × 32 square.
 */
#include "floorplan/ui/FloorIcons.h"

#include "core/ui/Pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace floorplan_ui {

namespace {

// Each painter draws on a 32 × 32 square.
using Painter = std::function<void(QPainter&)>;

void Bookmark(QPainter& p, bool confirmed)
{
    // A booking card with a clock; a confirmed booking carries a tick.
    p.setPen(QPen(QColor(90, 60, 20), 1.5));
    p.setBrush(QColor(255, 236, 160));
    p.drawRoundedRect(QRectF(4, 6, 24, 21), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 10, 13, 13));
    // Both hands start at (15.5, 16.5), the centre of the dial's box: 9 + 6.5 and 10 + 6.5.
    p.drawLine(QPointF(15.5, 16.5), QPointF(15.5, 12));
    p.drawLine(QPointF(15.5, 16.5), QPointF(19, 16.5));
    if (confirmed) {
        // The tick's right end at x 30 plus half the pen, 1.75, comes to 31.75, just inside the
        // square; a thicker pen or a longer stroke would be cut off.
        p.setPen(QPen(QColor(0, 150, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(17, 22), QPointF(21, 27), QPointF(30, 14)}));
    }
}

// The stroke runs from edge to edge at mid height, so pictures set side by side join into one
// line.
void Line(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3));
    p.drawLine(QPointF(0, 16), QPointF(32, 16));
}

const QHash<QString, Painter>& Painters()
{
    static const QHash<QString, Painter> painters = [] {
        QHash<QString, Painter> h;
        h.insert(QStringLiteral("RESERVEFLAG"), [](QPainter& p) { Bookmark(p, false); });
        h.insert(QStringLiteral("RESERVEFLAGCONF"), [](QPainter& p) { Bookmark(p, true); });
        h.insert(QStringLiteral("OPTION"), [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 70, 70));
            for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(5, 7 + i * 8, 22, 4), 2, 2);
        });
        h.insert(QStringLiteral("PENDING"), [](QPainter& p) {
            p.setPen(QPen(QColor(160, 90, 0), 2));
            p.setBrush(QColor(255, 200, 80));
            p.drawEllipse(QRectF(4, 4, 24, 24));
            p.drawLine(QPointF(16, 16), QPointF(16, 8));
            p.drawLine(QPointF(16, 16), QPointF(22, 19));
        });
        h.insert(QStringLiteral("FULL"), [](QPainter& p) {
            p.setPen(QPen(QColor(150, 0, 0), 2));
            p.setBrush(QColor(230, 40, 40));
            p.drawEllipse(QRectF(3, 3, 26, 26));
            p.setPen(QPen(Qt::white, 4));
            p.drawLine(QPointF(9, 16), QPointF(23, 16));
        });
        h.insert(QStringLiteral("LINE"), [](QPainter& p) { Line(p, QColor(230, 0, 0)); });
        h.insert(QStringLiteral("LINE2"), [](QPainter& p) { Line(p, QColor(0, 0, 230)); });
        h.insert(QStringLiteral("LINE3"), [](QPainter& p) { Line(p, QColor(0, 170, 0)); });
        h.insert(QStringLiteral("CROSS3"), [](QPainter& p) {
            p.setPen(QPen(QColor(200, 0, 0, 170), 3));
            p.drawLine(QPointF(2, 2), QPointF(30, 30));
            p.drawLine(QPointF(30, 2), QPointF(2, 30));
        });
        h.insert(QStringLiteral("TABSTATUS"), [](QPainter& p) {
            // A covered dish: items still to serve.
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            p.setBrush(QColor(200, 200, 210));
            QPainterPath dome(QPointF(5, 22));
            // The curve does not reach its control points: with its ends at y 22 and the controls
            // at y 8 it tops out at 22 - 0.75 × 14 = 11.5, right under the knob, which spans y 7
            // to 11.
            dome.cubicTo(QPointF(5, 8), QPointF(27, 8), QPointF(27, 22));
            dome.closeSubpath();
            p.drawPath(dome);
            p.drawRect(QRectF(3, 22, 26, 3));
            p.drawEllipse(QRectF(14, 7, 4, 4));
        });
        return h;
    }();
    return painters;
}

} // namespace

bool HasFloorIcon(const QString& name) { return Painters().contains(name) || qvui::HasPicture(name); }

QPixmap FloorIcon(const QString& name, int pixels)
{
    // The pictures other screens show too are drawn in one place.
    if (qvui::HasPicture(name)) return qvui::Picture(name, pixels);
    // Both calls of Painters() return the same static hash, so the iterator may be compared with
    // constEnd() and dereferenced below.
    const auto painter = Painters().constFind(name);
    if (painter == Painters().constEnd()) return QPixmap();
    return qvui::DrawnPicture(QStringLiteral("floorplan/") + name, pixels, *painter);
}

} // namespace floorplan_ui
