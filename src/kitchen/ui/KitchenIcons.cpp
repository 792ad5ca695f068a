/*
 * Paints small icons with vector shapes and keeps them for reuse. A request comes in through
 * KitchenIcon, which looks in its cache and calls DrawIcon only on a miss. DrawIcon picks a
 * drawing by exact, case-sensitive name and works in fractions of one inset square, so the shapes
 * scale with the requested size. Cross, Bubble and Pause are shared between drawings, and each
 * sets its own pen and, where it fills, its brush, so the painter's state afterwards is whatever
 * the last helper left.
 */
#include "kitchen/ui/KitchenIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kitchen_ui {

namespace {

// The stroke is a seventh of the rectangle's width, and its round caps reach half of that beyond
// the corners, so the caller's rectangle needs some space around it.
void Cross(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, r.width() / 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// The body fills the upper three quarters of the rectangle, and the tail hangs from its lower edge
// down to the bottom left.
void Bubble(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 90, 160), r.width() / 14));
    p.setBrush(QColor(220, 235, 255));
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0, 0, 0, -r.height() / 4), r.width() / 6, r.width() / 6);
    path.moveTo(r.left() + r.width() * 0.25, r.bottom() - r.height() / 4);
    path.lineTo(r.left() + r.width() * 0.2, r.bottom());
    path.lineTo(r.left() + r.width() * 0.45, r.bottom() - r.height() / 4);
    // Merging body and tail into one outline keeps the pen from drawing the body's lower edge
    // across the mouth of the tail.
    p.drawPath(path.simplified());
    p.setPen(QPen(QColor(40, 90, 160), r.width() / 16));
    for (int i = 1; i <= 2; ++i) {
        // The two text lines fall at 22% and 44% of the height, both inside the body, which ends
        // at 75%.
        const double y = r.top() + r.height() * (0.22 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
    }
}

// Each bar is 28% of the width and sits 12% in from its side, which leaves a gap of 20% in the
// middle. The corner radius is in pixels and does not scale.
void Pause(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double w = r.width() * 0.28;
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.12, r.top(), w, r.height()), 3, 3);
    p.drawRoundedRect(QRectF(r.right() - r.width() * 0.12 - w, r.top(), w, r.height()), 3, 3);
}

} // namespace

namespace {

// Size is the side of the square in pixels and has to be positive for there to be anything to
// paint on.
QIcon DrawIcon(const QString& name, int size)
{
    QPixmap pm(size, size);
    // A new pixmap's content is undefined, so it is cleared before the painter opens on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin leaves room for pens, which straddle the edge they draw, and for round caps. At
    // size 48 it is 5.76, so the drawing square is 36.48 wide.
    const double m = size * 0.12;
    const QRectF r(m, m, size - 2 * m, size - 2 * m);
    if (name == QLatin1String("BELL")) {
        // The divisor is a floating-point number so that small sizes keep a fractional pen width:
        // size 36 gives 1.5, where integer division would give 1.
        p.setPen(QPen(QColor(120, 90, 0), size / 24.0));
        p.setBrush(QColor(250, 200, 40));
        QPainterPath bell;
        bell.moveTo(r.left(), r.bottom() - r.height() * 0.2);
        bell.cubicTo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.3, r.left() + r.width() * 0.2, r.top(), r.center().x(),
                     r.top());
        bell.cubicTo(r.right() - r.width() * 0.2, r.top(), r.right() - r.width() * 0.15, r.top() + r.height() * 0.3, r.right(),
                     r.bottom() - r.height() * 0.2);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.1), r.width() * 0.1, r.width() * 0.1);
    } else if (name == QLatin1String("RUSHORDER")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 40, 30));
        QPolygonF bolt;
        bolt << QPointF(r.left() + r.width() * 0.6, r.top())
             << QPointF(r.left() + r.width() * 0.2, r.center().y() + r.height() * 0.05)
             << QPointF(r.center().x(), r.center().y() + r.height() * 0.05) << QPointF(r.left() + r.width() * 0.4, r.bottom())
             << QPointF(r.right() - r.width() * 0.15, r.center().y() - r.height() * 0.1)
             << QPointF(r.center().x() + r.width() * 0.05, r.center().y() - r.height() * 0.1);
        p.drawPolygon(bolt);
    } else if (name == QLatin1String("REMINDORDER")) {
        p.setPen(QPen(QColor(30, 60, 140), size / 16.0));
        p.setBrush(QColor(235, 240, 255));
        p.drawEllipse(r);
        // Both hands start at the centre, the upright one 30% of the height long and the one to
        // the right 25% of the width.
        p.drawLine(r.center(), QPointF(r.center().x(), r.top() + r.height() * 0.2));
        p.drawLine(r.center(), QPointF(r.right() - r.width() * 0.25, r.center().y()));
    } else if (name == QLatin1String("CANCELITEM")) {
        Cross(p, r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1), QColor(200, 30, 30));
    } else if (name == QLatin1String("CANCELORDER")) {
        p.setPen(QPen(QColor(90, 90, 90), size / 20.0));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(r.width() * 0.15, 0, -r.width() * 0.15, 0));
        Cross(p, r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2), QColor(200, 30, 30));
    } else if (name == QLatin1String("HOLDITEM")) {
        Pause(p, r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1), QColor(230, 140, 20));
    } else if (name == QLatin1String("HOLDORDER")) {
        p.setPen(QPen(QColor(90, 90, 90), size / 20.0));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(r.width() * 0.1, 0, -r.width() * 0.1, 0));
        Pause(p, r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25), QColor(230, 140, 20));
    } else if (name == QLatin1String("COMMENTS")) {
        Bubble(p, r);
    } else if (name == QLatin1String("CANCELCOMMENTS")) {
        Bubble(p, r);
        // The cross takes only the lower right quarter and is drawn last, so it lies over the
        // bubble while the tail at the lower left stays visible.
        Cross(p, QRectF(r.center(), r.bottomRight()), QColor(200, 30, 30));
    } else if (name == QLatin1String("CHANGEQTY")) {
        // The green plus goes at the upper left and the red minus at the lower right; the margin m
        // serves again as the gap on either side of the centre.
        p.setPen(QPen(QColor(30, 120, 60), size / 9.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.25), QPointF(r.center().x() - m, r.top() + r.height() * 0.25));
        p.drawLine(QPointF(r.left() + r.width() * 0.22, r.top()),
                   QPointF(r.left() + r.width() * 0.22, r.top() + r.height() * 0.5));
        p.setPen(QPen(QColor(200, 30, 30), size / 9.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.center().x() + m, r.bottom() - r.height() * 0.25),
                   QPointF(r.right(), r.bottom() - r.height() * 0.25));
    } else if (name == QLatin1String("DINEIN")) {
        p.setPen(QPen(QColor(90, 90, 90), size / 20.0));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2));
    } else if (name == QLatin1String("UP") || name == QLatin1String("DOWN")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 160));
        QPolygonF tri;
        if (name == QLatin1String("UP"))
            tri << QPointF(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight();
        else
            tri << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom());
        p.drawPolygon(tri);
    } else if (name == QLatin1String("PRINT")) {
        p.setPen(QPen(QColor(60, 60, 60), size / 20.0));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.4));
        p.setBrush(Qt::white);
        // Both sheets are painted after the grey body. The lower one starts at 65% of the height
        // while the body ends at 75%, so it covers the body's edge and seems to come out of it.
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.35));
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.65, r.width() * 0.6, r.height() * 0.35));
    } else {
        // Leaving early with the painter still open is fine because p is declared after pm and is
        // therefore destroyed first.
        return QIcon();
    }
    // Painting is finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}

} // namespace

QIcon KitchenIcon(const QString& name, int size)
{
    // Drawn once per name and size: the lists put one on every row at every reload.
    static QHash<QString, QIcon> drawn;
    // The slash and size make the key, for example BELL/48, so one name at two sizes gives two
    // entries. Entries are not removed, so the cache grows with each new combination.
    const QString key = name + u'/' + QString::number(size);
    auto it = drawn.constFind(key);
    // The null icon of an unknown name is stored as well, so asking again does not repeat the
    // comparisons.
    if (it == drawn.cend()) it = drawn.insert(key, DrawIcon(name, size));
    return *it;
}

} // namespace kitchen_ui
