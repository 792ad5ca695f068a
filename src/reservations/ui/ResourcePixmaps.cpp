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
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    if (name == QLatin1String("CANCELREC")) {
        p.setPen(QPen(QColor(200, 0, 0), s / 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
    } else if (name == QLatin1String("WAITINGLIST")) {
        p.setPen(QPen(QColor(0, 90, 170), s / 12));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.22));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.7, s * 0.6));
    } else if (name == QLatin1String("RESERVEFLAGCONF")) {
        p.setPen(QPen(QColor(0, 150, 0), s / 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(s * 0.15, s * 0.55), QPointF(s * 0.4, s * 0.8), QPointF(s * 0.85, s * 0.2)}));
    } else if (name == QLatin1String("IRESV")) {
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
