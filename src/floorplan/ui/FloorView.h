#pragma once
// The floor view of the table screen: a scene in twips (the view turns twips into pixels by the
// screen's logical dots per inch) holding the plan's picture and one item per table. The items
// are kept and updated in place from refresh to refresh; a plan with fewer tables hides the
// rest. A press takes the table under it, else the nearest one within 24 pixels.
#include "floorplan/LayoutCalc.h"
#include "floorplan/TableMarks.h"

#include <QColor>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPixmap>
#include <vector>

class QGraphicsPixmapItem;
class QGraphicsScene;

namespace floorplan_ui {

// What a table shows; the screen fills it from the table's state.
struct TableLook {
    QColor fill = Qt::white;
    bool selected = false; // a thick blue border
    QString caption;       // name, a line break, (covers)
    QString diningTime;    // shown when not empty
    QString reserveTag;    // shown when not empty
    QString reservedIcon;  // "RESERVEFLAG", "RESERVEFLAGCONF" or none
    QString flagIcon;      // "FLAG…" or none
    bool tabStatus = false;
    bool smoke = false;
    bool memberOnly = false;
    bool tableFull = false;
    bool blockDate = false;
    bool specialDate = false;
    // The set-up's canvas: the smoking and members-only marks stand where the figure's geometry
    // puts them, as the plan is designed; the floor plan moves them clear of the name instead.
    bool marksOnFigure = false;
    bool operator==(const TableLook&) const = default;
};

class TableItem : public QGraphicsItem {
public:
    explicit TableItem(int slot);
    int Slot() const { return slot_; }
    // Places and paints the table; only what changed is redrawn.
    void Set(const qv::floorplan::TableGeometry& geometry, qv::floorplan::ShapeKind kind, const TableLook& look);
    const TableLook& Look() const { return look_; }
    const qv::floorplan::TableGeometry& Geometry() const { return geometry_; }
    qv::floorplan::ShapeKind Kind() const { return kind_; }
    // The part that takes touches: the label, the shape and the kitchen icon.
    QRectF TouchRect() const;
    // Where the marks were put, clear of the name and covers.
    const qv::floorplan::MarkPlaces& Marks() const { return marks_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    qv::floorplan::MarkPlaces PlaceMarks() const;

    int slot_;
    qv::floorplan::TableGeometry geometry_;
    qv::floorplan::ShapeKind kind_ = qv::floorplan::ShapeKind::Rectangle;
    TableLook look_;
    qv::floorplan::MarkPlaces marks_;
    QRectF bounds_;
};

class FloorPlanView : public QGraphicsView {
    Q_OBJECT
public:
    explicit FloorPlanView(QWidget* parent = nullptr);

    // The plan's picture (null: none) at its place in twips, scaled by the fit factor. The
    // picture is rescaled only when the picture, its place or the factor changes.
    void SetPicture(const QPixmap& picture, const QRect& placeTwips, double scale);
    // Items for `count` tables (made on first need, never deleted); the others are hidden. An
    // item already within the count keeps the visibility it has; one that comes into it shows.
    void SetTableCount(int count);
    int TableCount() const { return count_; }
    TableItem* Item(int slot) const;
    // After the items moved: the scene holds every table and the picture, so each can be
    // scrolled to.
    void UpdateSceneRect();
    // The shown plan grows to fill the pane (keeping its shape) when smaller than it; the
    // set-up keeps its plan at its true size.
    void SetZoomToPane(bool on);
    double Zoom() const { return zoom_; }
    // The viewport's inner size in twips, at the plan's true size.
    QSizeF InnerSizeTwips() const;
    // The table a press at that viewport point takes; -1 for none.
    int TableAt(const QPoint& viewPoint) const;
    // Brings the table into sight.
    void ShowTable(int slot);

    // ---- set-up ----
    // In move mode a press on a table drags it: the release on the canvas reports the drop
    // point in twips (tableDropped), unless it lands on another table; no table is pressed.
    void SetMoveMode(bool on) { moveMode_ = on; }
    bool MoveMode() const { return moveMode_; }
    // A press on the picture (not on a table) drags it: each move reports its offset in twips.
    void SetPictureDraggable(bool on) { pictureDraggable_ = on; }
    // The picture's place and size in twips on the scene; empty without a picture.
    QRectF PictureRect() const;

Q_SIGNALS:
    void tablePressed(int slot);
    void tableDoubleClicked(int slot);
    // The viewport changed size (a fitted plan follows it).
    void viewResized();
    void tableDropped(int slot, QPointF scenePoint);
    void pictureDragged(QPointF offsetTwips);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double TwipsPerPixel() const;
    void ApplyZoom();

    QGraphicsScene* scene_;
    QGraphicsPixmapItem* picture_;
    QPixmap source_;
    QRect place_;
    double pictureScale_ = -1;
    std::vector<TableItem*> items_;
    int count_ = 0;
    bool moveMode_ = false;
    bool pictureDraggable_ = false;
    bool zoomToPane_ = false;
    double zoom_ = 1.0;
    int dragSlot_ = -1;
    bool draggingPicture_ = false;
    QPointF grab_;
};

} // namespace floorplan_ui
