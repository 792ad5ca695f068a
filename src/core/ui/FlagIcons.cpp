/*
 * Draws the flag pictures with QPainter instead of loading image files. FlagIcon wraps FlagPixmap,
 * which takes its colour from FlagColour and keeps each finished picture in a static table for
 * later calls.
 */
#include "core/ui/FlagIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace qvui {

QColor FlagColour(const QString& iconName)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("FLAGRED"), QColor(220, 30, 30)},     {QStringLiteral("FLAGGREEN"), QColor(40, 200, 60)},
        {QStringLiteral("FLAGBLUE"), QColor(30, 80, 220)},    {QStringLiteral("FLAGCYAN"), QColor(0, 200, 210)},
        {QStringLiteral("FLAGDGREEN"), QColor(0, 110, 40)},   {QStringLiteral("FLAGGREY"), QColor(140, 140, 140)},
        {QStringLiteral("FLAGPINK"), QColor(250, 120, 190)},  {QStringLiteral("FLAGYELLOW"), QColor(250, 215, 0)},
        {QStringLiteral("FLAGWHITE"), QColor(255, 255, 255)},
    };
    // A name outside the table gives a default QColor, which is invalid; FlagPixmap tests for
    // exactly that.
    return colours.value(iconName.trimmed().toUpper());
}

QPixmap FlagPixmap(const QString& iconName, int size)
{
    const QColor colour = FlagColour(iconName);
    if (!colour.isValid() || size < 8) return QPixmap();
    static QHash<QString, QPixmap> drawn;
    // The same normalising as in FlagColour, plus the size: " flagred " at 32 is kept under
    // "FLAGRED/32".
    const QString key = iconName.trimmed().toUpper() + u'/' + QString::number(size);
    if (auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;

    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure is a share of the side: at 32 the pole stands at x = 6.4.
    const qreal s = size;
    // The pole.
    p.setPen(QPen(QColor(60, 60, 60), s / 14.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.2, s * 0.08), QPointF(s * 0.2, s * 0.94));
    // The cloth, waving, outlined so that the white flag shows on a white screen.
    QPainterPath cloth;
    cloth.moveTo(s * 0.22, s * 0.1);
    cloth.cubicTo(s * 0.45, s * 0.02, s * 0.6, s * 0.2, s * 0.88, s * 0.12);
    cloth.lineTo(s * 0.88, s * 0.52);
    // The top curve run backwards, 0.4 of the side lower, so the cloth keeps its height along the
    // wave.
    cloth.cubicTo(s * 0.6, s * 0.6, s * 0.45, s * 0.42, s * 0.22, s * 0.5);
    cloth.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), s / 28.0));
    p.setBrush(colour);
    p.drawPath(cloth);
    // Painting ends before the pixmap is copied, so the table and the caller share one finished
    // picture.
    p.end();
    drawn.insert(key, pm);
    return pm;
}

QIcon FlagIcon(const QString& iconName, int size)
{
    const QPixmap pm = FlagPixmap(iconName, size);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

} // namespace qvui
