#pragma once
// Where a table's marks go on the plan. The name and covers are what a host reads across the
// room, so no mark may lie on them: each mark sits on a corner of the shape (half on it, half
// off), the booking's tag above the table and the dining time below it, and a mark that would
// still touch the text (a long name on a small table) moves out of its way. Lengths are twips.
#include "floorplan/LayoutCalc.h"

#include <QRectF>
#include <QSizeF>
#include <array>

namespace qv::floorplan {

// The marks a table can carry. Each corner holds two, the first one nearest the corner:
// top left the booking clock and the special date, top right the flag and the smoking sign,
// bottom right the kitchen mark and the member sign, bottom left the full mark and the block.
enum class TableMark { Reserved, SpecialDate, Flag, Smoke, TabStatus, MemberOnly, TableFull, BlockDate };
constexpr int kTableMarkCount = 8;

struct MarkRequest {
    QRectF box; // the shape's box
    ShapeKind kind = ShapeKind::Rectangle;
    QRectF text; // the name and covers as drawn
    std::array<bool, kTableMarkCount> shown{};
    QSizeF badge;      // the booking's "(4)20:30"; empty: none
    QSizeF diningTime; // "1h5m"; empty: none
};

struct MarkPlaces {
    std::array<QRectF, kTableMarkCount> marks; // empty for a mark not shown
    QRectF badge;
    QRectF diningTime;
    const QRectF& Mark(TableMark m) const { return marks[static_cast<size_t>(m)]; }
    // Everything placed, for the item's bounds.
    QRectF Bounds() const;
};

// The side of a mark's square on a table of that outline: a third of its smaller side, kept
// between 15 and 24 pixels.
double MarkSide(const QRectF& outline);

MarkPlaces PlaceTableMarks(const MarkRequest& request);

} // namespace qv::floorplan
