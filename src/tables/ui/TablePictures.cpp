/*
 * Paints three square pictures with QPainter at the pixel size the caller asks for. Each picture
 * starts from the transparent pixmap made by Blank, and its coordinates and pen widths are
 * fractions of the size, so the drawing keeps its proportions at any scale. Nothing is cached: a
 * call paints afresh and returns the pixmap.
 */
#include "tables/ui/TablePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tables_ui {

namespace {
QPixmap Blank(int size)
{
    QPixmap pm(size, size);
    // A new QPixmap has undefined contents, so the fill is what clears the background.
    pm.fill(Qt::transparent);
    return pm;
}
} // namespace

QPixmap SmokePicture(int size)
{
    QPixmap pm = Blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(QPen(QColor(60, 60, 60), s / 24.0));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(s * 0.08, s * 0.62, s * 0.62, s * 0.16));
    p.setBrush(QColor(230, 120, 30));
    p.drawRect(QRectF(s * 0.70, s * 0.62, s * 0.18, s * 0.16));
    QPainterPath smoke;
    smoke.moveTo(s * 0.8, s * 0.56);
    smoke.cubicTo(s * 0.62, s * 0.44, s * 0.94, s * 0.34, s * 0.76, s * 0.16);
    // The orange brush is still set, and drawPath would fill the open curve with it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(130, 130, 130), s / 16.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smoke);
    return pm;
}

QPixmap MemberPicture(int size)
{
    QPixmap pm = Blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size, c = s / 2, outer = s * 0.46, inner = s * 0.19;
    QPolygonF star;
    // Ten points 36 degrees apart alternate between the two radii, giving five tips. With y
    // growing downwards, -90 degrees is the top: at size 100 the first tip is (50, 4).
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? outer : inner;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        star << QPointF(c + r * qCos(a), c + r * qSin(a));
    }
    p.setPen(QPen(QColor(150, 100, 0), s / 24.0));
    p.setBrush(QColor(250, 200, 30));
    p.drawPolygon(star);
    return pm;
}

QPixmap SpecialDatePicture(int size)
{
    QPixmap pm = Blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A wrapped present.
    p.setPen(QPen(QColor(120, 20, 60), s / 24.0));
    p.setBrush(QColor(230, 70, 130));
    p.drawRect(QRectF(s * 0.12, s * 0.4, s * 0.76, s * 0.5));
    p.drawRect(QRectF(s * 0.08, s * 0.28, s * 0.84, s * 0.14));
    p.setBrush(QColor(255, 215, 0));
    // Drawn after box and lid so that the ribbon lies over both.
    p.drawRect(QRectF(s * 0.44, s * 0.28, s * 0.12, s * 0.62));
    p.drawEllipse(QRectF(s * 0.26, s * 0.1, s * 0.22, s * 0.18));
    p.drawEllipse(QRectF(s * 0.52, s * 0.1, s * 0.22, s * 0.18));
    return pm;
}

} // namespace tables_ui
