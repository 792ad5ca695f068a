/*
 * Shows a floor plan as a graphics scene measured in twips, with one item per table over an
 * optional background picture, and turns mouse input into signals that carry a table's slot. A
 * table's slot is its index in items_; Set gives an item its geometry and look, from which it
 * places its marks and then paints itself. The view's transform alone turns twips into pixels,
 * including the zoom that fits the plan to the pane. After tables or the picture have changed,
 * UpdateSceneRect has to be called, since the setters here leave the scroll area and the zoom as
 * they were.
 */
#include "floorplan/ui/FloorView.h"

#include "floorplan/ui/FloorIcons.h"

#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace floorplan_ui {

using qv::floorplan::ShapeKind;
using qv::floorplan::TableGeometry;

namespace {

// Measured in screen pixels, so the reach around a table stays the same for a finger at any zoom.
constexpr int kTouchReachPixels = 24;
// Text heights in twips: about 10 and 8 points.
constexpr int kCaptionTwips = 200;
constexpr int kSmallTwips = 165;

// The pixel size is given in twips because the scene's unit is the twip; the view's transform
// shrinks the letters. At 96 dpi and zoom 1, 200 twips come out as 200 / 15, about 13 pixels.
QFont SceneFont(int twips, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(twips);
    f.setBold(bold);
    return f;
}

// Twips of the table's colour around a caption's letters.
constexpr double kPlateMargin = 30;
// Twips between a tag's frame and its text.
constexpr double kTagPadding = 20;

// Weighs the channels by how bright the eye sees them. Pure red gives 0.299 and gets white
// letters, pure green gives 0.587 and gets black ones.
QColor CaptionColour(const QColor& fill)
{
    const double luma = 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF();
    return luma < 0.45 ? QColor(Qt::white) : QColor(Qt::black);
}

// An empty name or rectangle draws nothing, so callers may pass an unset icon as it is. A mark 300
// twips wide asks for a picture of 300 / 15 × 2 = 40 pixels, and the smallest request is 16.
void DrawIcon(QPainter* p, const QString& name, const QRectF& r)
{
    if (name.isEmpty() || r.isEmpty()) return;
    // Twice the pixels the icon takes at 96 dpi, so it stays sharp on denser screens.
    const int pixels = std::max(16, static_cast<int>(std::lround(std::max(r.width(), r.height()) / 15.0 * 2)));
    const QPixmap pm = FloorIcon(name, pixels);
    if (!pm.isNull()) p->drawPixmap(r, pm, QRectF(pm.rect()));
}

// Zero inside the rectangle, else the straight way to its nearest edge or corner: a point 3 to the
// right of and 4 below the corner is 5 away.
double Distance(const QPointF& p, const QRectF& r)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

// ---- TableItem ----

TableItem::TableItem(int slot) : slot_(slot) { setAcceptedMouseButtons(Qt::NoButton); }

void TableItem::Set(const TableGeometry& geometry, ShapeKind kind, const TableLook& look)
{
    const bool moved = geometry.Bounds() != geometry_.Bounds() || geometry.label != geometry_.label ||
                       geometry.shape != geometry_.shape || kind != kind_;
    // A refresh that brings the same data ends here, without measuring text or repainting.
    if (!moved && look == look_) return;
    if (moved) prepareGeometryChange();
    geometry_ = geometry;
    kind_ = kind;
    look_ = look;
    // PlaceMarks reads geometry_, kind_ and look_, so it runs after they are stored, and bounds_
    // in turn needs its result. The margin of 60 twips leaves room for the outer half of the
    // thickest border, 45 / 2 = 22.5.
    marks_ = PlaceMarks();
    bounds_ = (geometry_.label | geometry_.shape | marks_.Bounds()).adjusted(-60, -60, 60, 60);
    update();
}

// Measures the texts with the same fonts that paint uses and lets PlaceTableMarks find room for
// the marks around them. If a font, margin or padding changes in only one of the two methods,
// marks and text can overlap.
qv::floorplan::MarkPlaces TableItem::PlaceMarks() const
{
    using qv::floorplan::TableMark;
    qv::floorplan::MarkRequest q;
    q.box = geometry_.shape;
    q.kind = kind_;
    const QFontMetricsF caption(SceneFont(kCaptionTwips, true));
    q.text = caption.boundingRect(geometry_.label, Qt::AlignCenter | Qt::TextWordWrap, look_.caption)
                 .adjusted(-kPlateMargin, 0, kPlateMargin, 0);
    const auto show = [&q](TableMark m, bool on) { q.shown[static_cast<size_t>(m)] = on; };
    show(TableMark::Reserved, !look_.reservedIcon.isEmpty());
    show(TableMark::SpecialDate, look_.specialDate);
    show(TableMark::Flag, !look_.flagIcon.isEmpty());
    show(TableMark::Smoke, look_.smoke);
    show(TableMark::TabStatus, look_.tabStatus);
    show(TableMark::MemberOnly, look_.memberOnly);
    show(TableMark::TableFull, look_.tableFull);
    show(TableMark::BlockDate, look_.blockDate);
    const QFontMetricsF small(SceneFont(kSmallTwips, false));
    // An empty tag leaves the badge size at its default. The tag has padding on both sides because
    // paint frames it: a text 300 wide gets a badge of 340.
    if (!look_.reserveTag.isEmpty())
        q.badge = QSizeF(small.horizontalAdvance(look_.reserveTag) + 2 * kTagPadding, geometry_.reserveTag.height());
    if (!look_.diningTime.isEmpty())
        q.diningTime = QSizeF(small.horizontalAdvance(look_.diningTime) + kTagPadding, geometry_.diningTime.height());
    qv::floorplan::MarkPlaces places = qv::floorplan::PlaceTableMarks(q);
    // These two marks then take the places given by the geometry, replacing whatever
    // PlaceTableMarks chose; a mark that is off gets an empty rectangle.
    if (look_.marksOnFigure) {
        places.marks[static_cast<size_t>(TableMark::Smoke)] = look_.smoke ? geometry_.smoke : QRectF();
        places.marks[static_cast<size_t>(TableMark::MemberOnly)] = look_.memberOnly ? geometry_.memberOnly : QRectF();
    }
    return places;
}

// The area that counts as the table itself. The tag, the dining time and the marks other than
// TabStatus add nothing to it where they stand outside the label and shape.
QRectF TableItem::TouchRect() const
{
    return geometry_.label | geometry_.shape | marks_.Mark(qv::floorplan::TableMark::TabStatus);
}

QRectF TableItem::boundingRect() const { return bounds_; }

// A plain rectangle even for round tables, so a touch in the corner beside a circle still hits it.
QPainterPath TableItem::shape() const
{
    QPainterPath p;
    p.addRect(TouchRect());
    return p;
}

// Paints from back to front: figure, marks, small texts and last the caption, which therefore
// stays readable over whatever it crosses.
void TableItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    const TableGeometry& g = geometry_;
    p->setRenderHint(QPainter::Antialiasing);
    // The outline in the state's colour; the selected table has a thick blue border.
    const QRectF outline = qv::floorplan::ShapeOutline(kind_, g.shape);
    // At 96 dpi and zoom 1 the widths 45 and 15 come out as 3 pixels and 1 pixel.
    p->setPen(look_.selected ? QPen(QColor(0, 0, 255), 45) : QPen(Qt::black, 15));
    p->setBrush(look_.fill);
    switch (kind_) {
    case ShapeKind::Oval:
    case ShapeKind::Circle: p->drawEllipse(outline); break;
    case ShapeKind::RoundedRectangle:
    case ShapeKind::RoundedSquare: {
        const double r = std::min(outline.width(), outline.height()) / 5;
        p->drawRoundedRect(outline, r, r);
        break;
    }
    default: p->drawRect(outline); break;
    }
    // Each mark on its corner, clear of the name and covers.
    using qv::floorplan::TableMark;
    const auto& m = marks_;
    if (look_.blockDate) DrawIcon(p, QStringLiteral("CROSS3"), m.Mark(TableMark::BlockDate));
    if (look_.tabStatus) DrawIcon(p, QStringLiteral("TABSTATUS"), m.Mark(TableMark::TabStatus));
    if (look_.smoke) DrawIcon(p, QStringLiteral("SMOKE"), m.Mark(TableMark::Smoke));
    if (look_.memberOnly) DrawIcon(p, QStringLiteral("MEMBERONLY"), m.Mark(TableMark::MemberOnly));
    if (look_.tableFull) DrawIcon(p, QStringLiteral("FULL"), m.Mark(TableMark::TableFull));
    // The flag and reserved icons need no condition of their own, as their names are empty when
    // there is nothing to show.
    DrawIcon(p, look_.flagIcon, m.Mark(TableMark::Flag));
    DrawIcon(p, look_.reservedIcon, m.Mark(TableMark::Reserved));
    if (look_.specialDate) DrawIcon(p, QStringLiteral("SPECIALDATE"), m.Mark(TableMark::SpecialDate));

    p->setFont(SceneFont(kSmallTwips, false));
    p->setPen(Qt::black);
    if (!look_.diningTime.isEmpty()) p->drawText(m.diningTime, Qt::AlignCenter, look_.diningTime);
    if (!look_.reserveTag.isEmpty()) {
        p->setPen(QPen(QColor(120, 80, 0), 8));
        p->setBrush(QColor(255, 250, 205));
        p->drawRect(m.badge);
        p->setPen(Qt::black);
        p->drawText(m.badge, Qt::AlignCenter, look_.reserveTag);
    }
    p->setFont(SceneFont(kCaptionTwips, true));
    // The name and covers stand on a plate of the table's colour, so a name wider than a small
    // table stays readable across its outline; on a dark colour they are written in white.
    const QRectF name = p->boundingRect(g.label, Qt::AlignCenter | Qt::TextWordWrap, look_.caption);
    p->setPen(Qt::NoPen);
    p->setBrush(look_.fill);
    p->drawRoundedRect(name.adjusted(-kPlateMargin, 0, kPlateMargin, 0), kPlateMargin, kPlateMargin);
    p->setPen(CaptionColour(look_.fill));
    p->drawText(g.label, Qt::AlignCenter | Qt::TextWordWrap, look_.caption);
}

// ---- FloorPlanView ----

FloorPlanView::FloorPlanView(QWidget* parent) : QGraphicsView(parent), scene_(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("picFrame"));
    setScene(scene_);
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    picture_ = scene_->addPixmap(QPixmap());
    // Below the tables, which would otherwise depend on the order of insertion to stay in front.
    picture_->setZValue(-1);
    picture_->setTransformationMode(Qt::SmoothTransformation);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::Box);
    setBackgroundBrush(Qt::white);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    const double s = 1.0 / TwipsPerPixel();
    setTransform(QTransform::fromScale(s, s));
}

// An inch has 1440 twips, so 96 dpi gives 15 twips per pixel. A resolution that is not positive
// counts as 96, which also rules out a division by zero.
double FloorPlanView::TwipsPerPixel() const
{
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return 1440.0 / dpi;
}

void FloorPlanView::SetPicture(const QPixmap& picture, const QRect& placeTwips, double scale)
{
    if (picture.isNull()) {
        source_ = QPixmap();
        pictureScale_ = -1;
        picture_->setPixmap(QPixmap());
        return;
    }
    // cacheKey tells whether it is the same pixmap without comparing pixels; the same image loaded
    // again has another key and is scaled anew.
    if (picture.cacheKey() == source_.cacheKey() && placeTwips == place_ && scale == pictureScale_) return;
    // Only moved (a picture dragged in the set-up): no new scaling.
    if (picture.cacheKey() == source_.cacheKey() && placeTwips.size() == place_.size() && scale == pictureScale_) {
        place_ = placeTwips;
        picture_->setPos(placeTwips.topLeft());
        return;
    }
    source_ = picture;
    place_ = placeTwips;
    pictureScale_ = scale;
    const double tpp = TwipsPerPixel();
    // The picture is scaled to at most a few screens' worth of pixels each way and stretched
    // beyond: its size boxes take any size, and a plan typed many metres wide would otherwise
    // ask every terminal that shows the venue for gigabytes of image.
    constexpr double kMostPixels = 8192;
    // Example at 96 dpi and scale 1: a place 245760 twips wide needs 16384 pixels, so sx is 2, the
    // pixmap is made 8192 wide and the transform below stretches each of its pixels over 15 × 2 =
    // 30 twips.
    const double wide = placeTwips.width() * scale / tpp, high = placeTwips.height() * scale / tpp;
    const double sx = std::max(1.0, wide / kMostPixels), sy = std::max(1.0, high / kMostPixels);
    const QSize pixels(std::max(1, static_cast<int>(std::lround(wide / sx))),
                       std::max(1, static_cast<int>(std::lround(high / sy))));
    picture_->setPixmap(picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture_->setTransform(QTransform::fromScale(tpp * sx, tpp * sy));
    // The picture's place is not scaled by the fit.
    picture_->setPos(placeTwips.topLeft());
}

// Items are added but not deleted; those past the count are only hidden and serve again when the
// count grows. Going from 5 to 7 shows slots 5 and 6 and leaves 0 to 4 as they are; going to 3
// hides slot 3 and those after it.
void FloorPlanView::SetTableCount(int count)
{
    while (static_cast<int>(items_.size()) < count) {
        auto* item = new TableItem(static_cast<int>(items_.size()));
        scene_->addItem(item);
        items_.push_back(item);
    }
    // Items already counted keep their visibility: the set-up hides a table taken off its plan,
    // and a table added after it must not bring it back.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (i >= count || i >= count_) items_[static_cast<size_t>(i)]->setVisible(i < count);
    count_ = count;
}

// Checks against the items made, not against count_, so a hidden item past the count is returned
// too; any other slot gives null.
TableItem* FloorPlanView::Item(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(items_.size()) ? items_[slot] : nullptr;
}

void FloorPlanView::UpdateSceneRect()
{
    // Starting from a small rectangle keeps the scene from being empty on a plan without tables or
    // picture. Tables hidden within the count still take up room.
    QRectF r(0, 0, 1, 1);
    if (!picture_->pixmap().isNull()) r |= picture_->sceneBoundingRect();
    for (int i = 0; i < count_; ++i) r |= items_[i]->sceneBoundingRect();
    scene_->setSceneRect(r.adjusted(0, 0, 150, 150));
    // The zoom depends on the scene's size, so it is worked out after the new rectangle is set.
    ApplyZoom();
}

void FloorPlanView::SetZoomToPane(bool on)
{
    zoomToPane_ = on;
    ApplyZoom();
}

void FloorPlanView::ApplyZoom()
{
    const double tpp = TwipsPerPixel();
    // A few pixels short of the pane, so a plan filling it never calls up a scroll bar.
    const QSizeF pane(viewport()->width() - 4, viewport()->height() - 4);
    const double zoom = zoomToPane_ ? qv::floorplan::PaneZoom(pane, scene_->sceneRect().size() / tpp) : 1.0;
    // Differences under 0.005 are ignored: a new transform can show or hide a scroll bar, which
    // resizes the viewport and leads back here through resizeEvent.
    if (std::abs(zoom - zoom_) < 0.005 && !transform().isIdentity()) return;
    zoom_ = zoom;
    setTransform(QTransform::fromScale(zoom / tpp, zoom / tpp));
}

// Leaves zoom_ out, so this is the pane's size at zoom 1: 800 pixels at 96 dpi are 12000 twips.
QSizeF FloorPlanView::InnerSizeTwips() const
{
    const double tpp = TwipsPerPixel();
    return QSizeF(viewport()->width() * tpp, viewport()->height() * tpp);
}

// Looks first for a table right under the point, the topmost winning, and then for the nearest one
// within reach. Returns -1 when there is none.
int FloorPlanView::TableAt(const QPoint& viewPoint) const
{
    for (QGraphicsItem* item : items(viewPoint)) {
        auto* t = dynamic_cast<TableItem*>(item);
        if (t && t->isVisible()) return t->Slot();
    }
    int best = -1;
    // The half pixel lets a distance of exactly 24 pass the strict comparison below; of two
    // equally near tables the lower slot wins.
    double bestDistance = kTouchReachPixels + 0.5;
    for (int i = 0; i < count_; ++i) {
        if (!items_[i]->isVisible()) continue; // a table taken off the plan takes no touch
        // The item's rectangle is read as scene coordinates, which holds while items stay at
        // position (0, 0); moving one with setPos would shift its touch area away from its
        // drawing.
        const QRectF r = mapFromScene(items_[i]->TouchRect()).boundingRect();
        const double d = Distance(QPointF(viewPoint), r);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void FloorPlanView::ShowTable(int slot)
{
    if (TableItem* t = Item(slot)) ensureVisible(t->TouchRect(), 20, 20);
}

QRectF FloorPlanView::PictureRect() const { return picture_->pixmap().isNull() ? QRectF() : picture_->sceneBoundingRect(); }

// A table goes before the picture beneath it, and its reach counts too, so the picture cannot be
// grabbed close beside a table. In move mode a press on a table only notes the slot, and the
// release reports it.
void FloorPlanView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int slot = TableAt(event->position().toPoint());
        if (slot >= 0 && moveMode_) {
            dragSlot_ = slot;
            event->accept();
            return;
        }
        const QPointF at = mapToScene(event->position().toPoint());
        if (slot < 0 && pictureDraggable_ && PictureRect().contains(at)) {
            draggingPicture_ = true;
            grab_ = at;
            event->accept();
            return;
        }
        if (slot >= 0) {
            Q_EMIT tablePressed(slot);
            event->accept();
            return;
        }
    }
    QGraphicsView::mousePressEvent(event);
}

void FloorPlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (draggingPicture_) {
        const QPointF at = mapToScene(event->position().toPoint());
        // Sends the step since the last event, not the whole way: from x 100 to 130 and on to 170
        // gives 30 and then 40, and the receiver adds them up.
        Q_EMIT pictureDragged(at - grab_);
        grab_ = at;
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void FloorPlanView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = mapToScene(event->position().toPoint());
    if (draggingPicture_) {
        draggingPicture_ = false;
        // Sends the last step if the pointer moved after the final move event, so the steps add up
        // to the whole drag.
        if (at != grab_) Q_EMIT pictureDragged(at - grab_);
        event->accept();
        return;
    }
    if (dragSlot_ >= 0) {
        const int slot = dragSlot_;
        // Cleared before the early return below, so a refused drop does not leave a drag pending
        // for the next release.
        dragSlot_ = -1;
        // A table dropped on another table stays where it was.
        for (QGraphicsItem* item : items(event->position().toPoint())) {
            auto* t = dynamic_cast<TableItem*>(item);
            if (t && t->isVisible() && t->Slot() != slot) return;
        }
        // A press and release on the same spot also arrives here as a drop. The test above uses
        // exact hits, so dropping close beside another table is allowed.
        Q_EMIT tableDropped(slot, at);
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void FloorPlanView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The zoom is settled before the signal, so receivers already find the new scale.
    ApplyZoom();
    Q_EMIT viewResized();
}

// Qt sends this event in place of the second press, so outside move mode a left double click on a
// table gives one tablePressed and then tableDoubleClicked.
void FloorPlanView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int slot = TableAt(event->position().toPoint());
    if (slot >= 0) {
        Q_EMIT tableDoubleClicked(slot);
        event->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

} // namespace floorplan_ui
