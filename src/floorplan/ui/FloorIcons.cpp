#include "floorplan/ui/FloorIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace floorplan_ui {

namespace {

// Each painter draws on a 32 × 32 square.
using Painter = std::function<void(QPainter&)>;

void Flag(QPainter& p, const QColor& cloth)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(8, 4), QPointF(8, 29));
    QPainterPath path(QPointF(9, 5));
    path.cubicTo(QPointF(15, 2), QPointF(19, 10), QPointF(27, 6));
    path.lineTo(QPointF(27, 17));
    path.cubicTo(QPointF(19, 21), QPointF(15, 13), QPointF(9, 16));
    path.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(cloth);
    p.drawPath(path);
}

void Bookmark(QPainter& p, bool confirmed)
{
    // A booking card with a clock; a confirmed booking carries a tick.
    p.setPen(QPen(QColor(90, 60, 20), 1.5));
    p.setBrush(QColor(255, 236, 160));
    p.drawRoundedRect(QRectF(4, 6, 24, 21), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(9, 10, 13, 13));
    p.drawLine(QPointF(15.5, 16.5), QPointF(15.5, 12));
    p.drawLine(QPointF(15.5, 16.5), QPointF(19, 16.5));
    if (confirmed) {
        p.setPen(QPen(QColor(0, 150, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(17, 22), QPointF(21, 27), QPointF(30, 14)}));
    }
}

void Line(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3));
    p.drawLine(QPointF(0, 16), QPointF(32, 16));
}

const QHash<QString, Painter>& Painters()
{
    static const QHash<QString, Painter> painters = [] {
        QHash<QString, Painter> h;
        const struct {
            const char* name;
            QColor colour;
        } flags[] = {
            {"FLAGRED", QColor(220, 30, 30)},    {"FLAGGREEN", QColor(60, 200, 60)},  {"FLAGBLUE", QColor(40, 80, 220)},
            {"FLAGCYAN", QColor(0, 200, 220)},   {"FLAGDGREEN", QColor(0, 110, 40)},  {"FLAGGREY", QColor(150, 150, 150)},
            {"FLAGPINK", QColor(250, 140, 200)}, {"FLAGYELLOW", QColor(250, 220, 0)}, {"FLAGWHITE", QColor(255, 255, 255)}};
        for (const auto& f : flags) {
            const QColor c = f.colour;
            h.insert(QString::fromLatin1(f.name), [c](QPainter& p) { Flag(p, c); });
        }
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
        h.insert(QStringLiteral("SMOKE"), [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 240, 240));
            p.drawRect(QRectF(3, 18, 20, 6));
            p.setBrush(QColor(230, 110, 40));
            p.drawRect(QRectF(23, 18, 5, 6));
            p.setPen(QPen(QColor(120, 120, 120), 1.5));
            p.setBrush(Qt::NoBrush);
            QPainterPath smoke(QPointF(25, 16));
            smoke.cubicTo(QPointF(21, 12), QPointF(29, 9), QPointF(24, 4));
            p.drawPath(smoke);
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
        h.insert(QStringLiteral("MEMBERONLY"), [](QPainter& p) {
            p.setPen(QPen(QColor(120, 80, 0), 1.5));
            p.setBrush(QColor(255, 200, 40));
            QPolygonF star;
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
        h.insert(QStringLiteral("TABSTATUS"), [](QPainter& p) {
            // A covered dish: items still to serve.
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            p.setBrush(QColor(200, 200, 210));
            QPainterPath dome(QPointF(5, 22));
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

bool HasFloorIcon(const QString& name) { return Painters().contains(name); }

QPixmap FloorIcon(const QString& name, int pixels)
{
    static QHash<QString, QPixmap> cache;
    const QString key = name + u'@' + QString::number(pixels);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    const auto painter = Painters().constFind(name);
    if (painter == Painters().constEnd() || pixels <= 0) return QPixmap();
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / 32.0, pixels / 32.0);
    (*painter)(p);
    p.end();
    cache.insert(key, pm);
    return pm;
}

} // namespace floorplan_ui
