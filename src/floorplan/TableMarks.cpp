#include "floorplan/TableMarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::floorplan {

namespace {

// Twips kept clear between a mark and the text, and between two marks.
constexpr double kGap = 20;
constexpr double kHalfRoot2 = 0.70710678;

struct Corner {
    int sx, sy; // -1 left/top, +1 right/bottom
    TableMark first, second;
};
constexpr Corner kCorners[] = {{-1, -1, TableMark::Reserved, TableMark::SpecialDate},
                               {+1, -1, TableMark::Flag, TableMark::Smoke},
                               {+1, +1, TableMark::TabStatus, TableMark::MemberOnly},
                               {-1, +1, TableMark::TableFull, TableMark::BlockDate}};

// The corner point a mark is centred on: the box's corner, on a round shape the point of its
// rim at 45 degrees, on a rounded box the middle of the rounding.
QPointF Anchor(ShapeKind kind, const QRectF& o, int sx, int sy)
{
    const QPointF c = o.center();
    if (kind == ShapeKind::Oval || kind == ShapeKind::Circle)
        return {c.x() + sx * o.width() / 2 * kHalfRoot2, c.y() + sy * o.height() / 2 * kHalfRoot2};
    double inset = 0;
    if (kind == ShapeKind::RoundedRectangle || kind == ShapeKind::RoundedSquare)
        inset = std::min(o.width(), o.height()) / 5 * (1 - kHalfRoot2);
    return {(sx < 0 ? o.left() : o.right()) - sx * inset, (sy < 0 ? o.top() : o.bottom()) - sy * inset};
}

// Moves the mark out of the text the shorter way: sideways or up/down, always away from the
// table's middle, so it stays on its own corner.
QRectF ClearOf(QRectF r, const QRectF& text, int sx, int sy)
{
    const QRectF t = text.adjusted(-kGap, -kGap, kGap, kGap);
    if (!r.intersects(t)) return r;
    const double dx = sx < 0 ? t.left() - r.right() : t.right() - r.left();
    const double dy = sy < 0 ? t.top() - r.bottom() : t.bottom() - r.top();
    return std::abs(dx) <= std::abs(dy) ? r.translated(dx, 0) : r.translated(0, dy);
}

// A label of that size centred over (or under) the table, moved on outward until it meets
// nothing already placed.
QRectF Beside(const QSizeF& size, const QRectF& outline, int sy, const std::vector<QRectF>& taken)
{
    if (size.isEmpty()) return {};
    const double y = sy < 0 ? outline.top() - kGap - size.height() : outline.bottom() + kGap;
    QRectF r(outline.center().x() - size.width() / 2, y, size.width(), size.height());
    for (size_t pass = 0; pass <= taken.size(); ++pass) {
        bool moved = false;
        for (const QRectF& t : taken) {
            if (t.isEmpty() || !r.intersects(t.adjusted(-kGap, -kGap, kGap, kGap))) continue;
            r.moveTop(sy < 0 ? t.top() - kGap - r.height() : t.bottom() + kGap);
            moved = true;
        }
        if (!moved) break;
    }
    return r;
}

} // namespace

double MarkSide(const QRectF& outline)
{
    return std::clamp(std::round(std::min(outline.width(), outline.height()) / 3), 225.0, 360.0);
}

QRectF MarkPlaces::Bounds() const
{
    QRectF r = badge | diningTime;
    for (const QRectF& m : marks) r |= m;
    return r;
}

MarkPlaces PlaceTableMarks(const MarkRequest& q)
{
    MarkPlaces p;
    const QRectF o = ShapeOutline(q.kind, q.box);
    const QPointF c = o.center();
    const double s = MarkSide(o);
    for (const Corner& k : kCorners) {
        const QPointF a = Anchor(q.kind, o, k.sx, k.sy);
        QRectF r(a.x() - s / 2, a.y() - s / 2, s, s);
        // A mark keeps to its quarter of the table, so the marks of two corners never meet.
        if (k.sx < 0) r.moveRight(std::min(r.right(), c.x() - kGap / 2));
        else r.moveLeft(std::max(r.left(), c.x() + kGap / 2));
        if (k.sy < 0) r.moveBottom(std::min(r.bottom(), c.y() - kGap / 2));
        else r.moveTop(std::max(r.top(), c.y() + kGap / 2));
        bool first = true;
        for (TableMark m : {k.first, k.second}) {
            if (!q.shown[static_cast<size_t>(m)]) continue;
            if (!first) r.translate(k.sx * (s + kGap), 0);
            r = ClearOf(r, q.text, k.sx, k.sy);
            p.marks[static_cast<size_t>(m)] = r;
            first = false;
        }
    }
    std::vector<QRectF> taken(p.marks.begin(), p.marks.end());
    taken.push_back(q.text);
    p.badge = Beside(q.badge, o, -1, taken);
    p.diningTime = Beside(q.diningTime, o, +1, taken);
    return p;
}

} // namespace qv::floorplan
