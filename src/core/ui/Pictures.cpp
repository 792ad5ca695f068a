/*
 * Paints small pictures in code and caches the results. Picture normalises a name with Key, finds
 * its painter in Painters() and passes both to DrawnPicture, which scales the 32 × 32 design to
 * the size asked for and stores the pixmap. The flags share one painter fed from FlagColours(), so
 * a colour added there becomes a picture too. The tables are function-local statics, built at
 * first use.
 */
#include "core/ui/Pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace qvui {

namespace {

// Each painter draws on a 32 × 32 square.
using Painter = std::function<void(QPainter&)>;

const QHash<QString, QColor>& FlagColours()
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("FLAGRED"), QColor(220, 30, 30)},    {QStringLiteral("FLAGGREEN"), QColor(60, 200, 60)},
        {QStringLiteral("FLAGBLUE"), QColor(40, 80, 220)},   {QStringLiteral("FLAGCYAN"), QColor(0, 200, 220)},
        {QStringLiteral("FLAGDGREEN"), QColor(0, 110, 40)},  {QStringLiteral("FLAGGREY"), QColor(150, 150, 150)},
        {QStringLiteral("FLAGPINK"), QColor(250, 140, 200)}, {QStringLiteral("FLAGYELLOW"), QColor(250, 220, 0)},
        {QStringLiteral("FLAGWHITE"), QColor(255, 255, 255)}};
    return colours;
}

// The lower edge is the upper curve moved down by 11 and drawn backwards, so the waving cloth has
// the same height all along.
void Flag(QPainter& p, const QColor& cloth)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(8, 4), QPointF(8, 29));
    // Outlined, so that the white flag shows on a white screen.
    QPainterPath path(QPointF(9, 5));
    path.cubicTo(QPointF(15, 2), QPointF(19, 10), QPointF(27, 6));
    path.lineTo(QPointF(27, 17));
    path.cubicTo(QPointF(19, 21), QPointF(15, 13), QPointF(9, 16));
    path.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(cloth);
    p.drawPath(path);
}

const QHash<QString, Painter>& Painters()
{
    static const QHash<QString, Painter> painters = [] {
        QHash<QString, Painter> h;
        for (auto it = FlagColours().cbegin(); it != FlagColours().cend(); ++it) {
            // Copied into the lambda, which outlives this loop.
            const QColor c = it.value();
            h.insert(it.key(), [c](QPainter& p) { Flag(p, c); });
        }
        h.insert(QStringLiteral("SMOKE"), [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 240, 240));
            p.drawRect(QRectF(3, 18, 20, 6));
            p.setBrush(QColor(230, 110, 40));
            p.drawRect(QRectF(23, 18, 5, 6));
            p.setPen(QPen(QColor(120, 120, 120), 1.5));
            // Without this the open curve would be filled with the last brush, as drawPath fills
            // as well as strokes.
            p.setBrush(Qt::NoBrush);
            QPainterPath smoke(QPointF(25, 16));
            smoke.cubicTo(QPointF(21, 12), QPointF(29, 9), QPointF(24, 4));
            p.drawPath(smoke);
        });
        h.insert(QStringLiteral("MEMBERONLY"), [](QPainter& p) {
            p.setPen(QPen(QColor(120, 80, 0), 1.5));
            p.setBrush(QColor(255, 200, 40));
            QPolygonF star;
            // Ten points 36 degrees apart around (16, 17), alternating between radius 14 and 6.
            // Point 0 is the top tip at (16, 3); point 1 is an inner corner near (19.5, 12.1).
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 ? 6 : 14;
                const double a = -M_PI / 2 + i * M_PI / 5;
                star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
            }
            p.drawPolygon(star);
        });
        h.insert(QStringLiteral("SPECIALDATE"), [](QPainter& p) {
            p.setPen(QPen(QColor(150, 0, 80), 1.5));
            p.setBrush(QColor(250, 120, 170));
            p.drawRect(QRectF(6, 14, 20, 14));
            p.setBrush(QColor(255, 230, 120));
            p.drawRect(QRectF(14, 14, 4, 14));
            p.drawEllipse(QRectF(9, 6, 7, 8));
            p.drawEllipse(QRectF(16, 6, 7, 8));
        });
        return h;
    }();
    return painters;
}

QString Key(const QString& name) { return name.trimmed().toUpper(); }

} // namespace

bool HasPicture(const QString& name) { return Painters().contains(Key(name)); }

// The first paint for a key and size wins: a later call with the same pair gets the stored pixmap
// and its own paint is not run. Different drawings therefore need different keys, and case matters
// here because the key is used as given.
QPixmap DrawnPicture(const QString& key, int pixels, const std::function<void(QPainter&)>& paint)
{
    if (pixels <= 0 || !paint) return QPixmap();
    static QHash<QString, QPixmap> drawn;
    // "FLAGRED" at 32 pixels is stored as "FLAGRED@32".
    const QString sized = key + u'@' + QString::number(pixels);
    if (auto it = drawn.constFind(sized); it != drawn.constEnd()) return *it;
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At 64 pixels the factor is 2, so design point (8, 4) lands on (16, 8).
    p.scale(pixels / 32.0, pixels / 32.0);
    paint(p);
    // The painter has to release the pixmap before it is stored and shared.
    p.end();
    drawn.insert(sized, pm);
    return pm;
}

QPixmap Picture(const QString& name, int pixels)
{
    const QString key = Key(name);
    const auto painter = Painters().constFind(key);
    if (painter == Painters().constEnd()) return QPixmap();
    return DrawnPicture(key, pixels, *painter);
}

QIcon PictureIcon(const QString& name, int pixels)
{
    const QPixmap pm = Picture(name, pixels);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

// Looks only among the flags, so "SMOKE" gives an invalid colour although it has a picture.
QColor FlagColour(const QString& name) { return FlagColours().value(Key(name)); }

} // namespace qvui
