/*
 * Paints small square marks in code from a name and a side length in pixels: a person, a warning
 * triangle, or a flag whose cloth colour is looked up by name. IconPixmap is the way in: it turns
 * away an empty name or a size below 1, then looks in a cache that lives as long as the program
 * and has no lock. On a miss Draw paints the picture. Shapes are placed as fractions of the side,
 * so one set of numbers serves each size.
 */
#include "hoststand/ui/HostStandIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace hoststand_ui {

namespace {

// A name that is not in the table gives a default QColor, which is invalid; Draw tells unknown
// names by that.
QColor FlagColour(const QString& name)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("FLAGRED"), QColor(220, 30, 30)},        {QStringLiteral("FLAGGREEN"), QColor(40, 190, 40)},
        {QStringLiteral("FLAGBLUE"), QColor(30, 80, 220)},       {QStringLiteral("FLAGCYAN"), QColor(0, 190, 210)},
        {QStringLiteral("FLAGDGREEN"), QColor(0, 110, 40)},      {QStringLiteral("FLAGGREY"), QColor(130, 130, 130)},
        {QStringLiteral("FLAGPINK"), QColor(240, 120, 190)},     {QStringLiteral("FLAGYELLOW"), QColor(240, 210, 0)},
        {QStringLiteral("FLAGWHITE"), QColor(255, 255, 255)},    {QStringLiteral("RESERVEFLAG"), QColor(200, 200, 200)},
        {QStringLiteral("RESERVEFLAGCONF"), QColor(40, 170, 70)}};
    return colours.value(name);
}

void DrawFlag(QPainter& p, int s, const QColor& fill)
{
    // The division is in whole numbers: 24 / 12 gives a pen of 2, but 11 / 12 gives 0, so the
    // width is held at 1 or more.
    p.setPen(QPen(Qt::black, std::max(1, s / 12)));
    p.drawLine(QPointF(s * 0.2, s * 0.1), QPointF(s * 0.2, s * 0.95));
    QPainterPath cloth;
    cloth.moveTo(s * 0.22, s * 0.12);
    cloth.lineTo(s * 0.9, s * 0.3);
    cloth.lineTo(s * 0.22, s * 0.55);
    cloth.closeSubpath();
    p.setBrush(fill);
    p.drawPath(cloth);
}

QPixmap Draw(const QString& name, int s)
{
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("MEMBER")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 200));
        p.drawEllipse(QRectF(s * 0.32, s * 0.08, s * 0.36, s * 0.36));
        // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. Its box runs past the bottom edge, but the half drawn ends at 0.5 + 0.45 = 0.95
        // of the side.
        p.drawPie(QRectF(s * 0.12, s * 0.5, s * 0.76, s * 0.9), 0, 180 * 16);
    } else if (name == QLatin1String("EXCLAIM")) {
        QPainterPath tri;
        tri.moveTo(s * 0.5, s * 0.05);
        tri.lineTo(s * 0.95, s * 0.92);
        tri.lineTo(s * 0.05, s * 0.92);
        tri.closeSubpath();
        p.setPen(QPen(QColor(160, 90, 0), std::max(1, s / 16)));
        p.setBrush(QColor(255, 180, 0));
        p.drawPath(tri);
        p.setPen(QPen(Qt::black, std::max(2, s / 8), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.5, s * 0.35), QPointF(s * 0.5, s * 0.62));
        p.drawPoint(QPointF(s * 0.5, s * 0.78));
    } else {
        const QColor c = FlagColour(name);
        if (!c.isValid()) return QPixmap();
        DrawFlag(p, s, c);
        if (name == QLatin1String("RESERVEFLAGCONF")) {
            p.setPen(QPen(QColor(0, 100, 0), std::max(2, s / 8), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.45, s * 0.75), QPointF(s * 0.6, s * 0.9));
            p.drawLine(QPointF(s * 0.6, s * 0.9), QPointF(s * 0.95, s * 0.6));
        }
    }
    return pm;
}

} // namespace

QPixmap IconPixmap(const QString& name, int size)
{
    if (name.isEmpty() || size <= 0) return QPixmap();
    static QHash<QString, QPixmap> cache;
    // Both parts are needed, as the same name is drawn anew for each size: "FLAGRED/24" and
    // "FLAGRED/32" are two entries.
    const QString key = name + u'/' + QString::number(size);
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    const QPixmap pm = Draw(name, size);
    // The null pixmap of an unknown name is stored too, so asking for it again costs only a
    // lookup.
    cache.insert(key, pm);
    return pm;
}

} // namespace hoststand_ui
