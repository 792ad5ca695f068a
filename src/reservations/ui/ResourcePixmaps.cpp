#include "reservations/ui/ResourcePixmaps.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace reservations_ui {

namespace {

QColor FlagColour(const QString& name)
{
    static const struct {
        const char* name;
        QColor colour;
    } flags[] = {
        {"FLAGRED", QColor(220, 30, 30)},    {"FLAGGREEN", QColor(30, 170, 60)},  {"FLAGBLUE", QColor(40, 80, 220)},
        {"FLAGCYAN", QColor(0, 190, 210)},   {"FLAGDGREEN", QColor(0, 100, 40)},  {"FLAGGREY", QColor(140, 140, 140)},
        {"FLAGPINK", QColor(240, 120, 180)}, {"FLAGYELLOW", QColor(240, 210, 0)}, {"FLAGWHITE", QColor(250, 250, 250)},
    };
    for (const auto& f : flags)
        if (name == QLatin1String(f.name)) return f.colour;
    return QColor();
}

} // namespace

QPixmap ResourcePixmap(const QString& name, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    if (const QColor c = FlagColour(name); c.isValid()) {
        p.setPen(QPen(Qt::black, s / 14));
        p.drawLine(QPointF(s * 0.2, s * 0.1), QPointF(s * 0.2, s * 0.95));
        QPainterPath flag;
        flag.moveTo(s * 0.22, s * 0.12);
        flag.lineTo(s * 0.9, s * 0.3);
        flag.lineTo(s * 0.22, s * 0.5);
        flag.closeSubpath();
        p.fillPath(flag, c);
        p.drawPath(flag);
        return pm;
    }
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
    } else if (name == QLatin1String("SPECIALDATE")) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 ? 0.2 : 0.45) * s;
            const qreal a = 3.14159265 / 5 * i - 3.14159265 / 2;
            const QPointF pt(s / 2 + r * std::cos(a), s / 2 + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(180, 120, 0), s / 20));
        p.fillPath(star, QColor(255, 200, 0));
        p.drawPath(star);
    } else {
        return QPixmap();
    }
    return pm;
}

} // namespace reservations_ui
