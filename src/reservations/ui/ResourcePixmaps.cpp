/*
 * Supplies the small pictures of the booking screens by name. A picture from the shared set is
 * taken first; the remaining names are painted here with simple shapes on a transparent square,
 * and an unknown name gives a null pixmap. All coordinates are fractions of the requested size, so
 * one drawing serves every size.
 */
#include "reservations/ui/ResourcePixmaps.h"

#include "core/ui/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace reservations_ui {

QPixmap ResourcePixmap(const QString& name, int size)
{
    // The flags and the special date look the same on every screen.
    if (qvui::HasPicture(name)) return qvui::Picture(name, size);
    QPixmap pm(size, size);
    // A new QPixmap holds undefined pixels, so it has to be cleared before anything is painted on
    // it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At the default size of 28, a coordinate of s * 0.2 is 5.6 pixels and a pen of s / 7 is 4
    // pixels wide.
    const qreal s = size;
    if (name == QLatin1String("CANCELREC") || name == QLatin1String("ERASE")) {
        // ERASE is the same red cross with a grey block behind it; the block is painted first so
        // that the cross lies on top.
        if (name == QLatin1String("ERASE")) p.fillRect(QRectF(s * 0.25, s * 0.3, s * 0.5, s * 0.6), QColor(230, 230, 230));
        p.setPen(QPen(QColor(200, 0, 0), s / 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
    } else if (name == QLatin1String("WAITINGLIST")) {
        p.setPen(QPen(QColor(0, 90, 170), s / 12));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.22));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.7, s * 0.6));
    } else if (name == QLatin1String("UNDOCANCEL")) {
        p.setPen(QPen(QColor(0, 110, 0), s / 9, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc starts at the top, at 90 degrees, and runs 270 degrees round to the right; the short
        // line below begins at that same top point.
        p.drawArc(QRectF(s * 0.2, s * 0.25, s * 0.6, s * 0.55), 90 * 16, 270 * 16);
        p.drawLine(QPointF(s * 0.5, s * 0.25), QPointF(s * 0.35, s * 0.12));
    } else if (name == QLatin1String("NOTES")) {
        p.setPen(QPen(QColor(120, 90, 0), s / 14));
        p.setBrush(QColor(255, 240, 150));
        p.drawRect(QRectF(s * 0.2, s * 0.12, s * 0.6, s * 0.76));
        // The three lines fall at 0.38, 0.54 and 0.70 of the height, inside the sheet that spans
        // 0.12 to 0.88.
        for (int i = 1; i <= 3; ++i) p.drawLine(QPointF(s * 0.3, s * (0.22 + 0.16 * i)), QPointF(s * 0.7, s * (0.22 + 0.16 * i)));
    } else if (name == QLatin1String("SEAT")) {
        p.setPen(QPen(QColor(0, 0, 128), s / 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.3, s * 0.15), QPointF(s * 0.3, s * 0.85));
        p.drawLine(QPointF(s * 0.3, s * 0.55), QPointF(s * 0.75, s * 0.55));
        p.drawLine(QPointF(s * 0.75, s * 0.55), QPointF(s * 0.75, s * 0.85));
    } else if (name == QLatin1String("SMOKE2")) {
        p.fillRect(QRectF(s * 0.1, s * 0.6, s * 0.65, s * 0.15), QColor(240, 240, 240));
        p.fillRect(QRectF(s * 0.75, s * 0.6, s * 0.15, s * 0.15), QColor(220, 80, 0));
    } else if (name == QLatin1String("EXCLAIM")) {
        p.setPen(QPen(QColor(210, 0, 0), s / 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.5, s * 0.15), QPointF(s * 0.5, s * 0.6));
        // The round cap turns this single point into a dot as wide as the pen.
        p.drawPoint(QPointF(s * 0.5, s * 0.82));
    } else if (name == QLatin1String("MEMBERCUST")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 150, 0));
        p.drawEllipse(QRectF(s * 0.35, s * 0.1, s * 0.3, s * 0.3));
        // Only the upper half of the ellipse is painted. Its box ends at 1.15 of the height, below
        // the picture, but the half that is drawn stops at the box's centre, at 0.8.
        p.drawPie(QRectF(s * 0.2, s * 0.45, s * 0.6, s * 0.7), 0, 180 * 16);
    } else if (name == QLatin1String("RESERVEFLAGCONF") || name == QLatin1String("CONFIRMRESV")) {
        p.setPen(QPen(QColor(0, 150, 0), s / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(s * 0.15, s * 0.55), QPointF(s * 0.4, s * 0.8), QPointF(s * 0.85, s * 0.2)}));
    } else if (name == QLatin1String("IRESV") || name == QLatin1String("IB")) {
        p.setPen(QPen(QColor(0, 110, 190), s / 14));
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        p.drawEllipse(QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.8));
        p.drawLine(QPointF(s * 0.1, s * 0.5), QPointF(s * 0.9, s * 0.5));
    } else {
        return QPixmap();
    }
    return pm;
}

} // namespace reservations_ui
