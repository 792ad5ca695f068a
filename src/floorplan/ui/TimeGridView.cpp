/*
 * Shows the logic's time grid through a model, a delegate and a table view. The model holds no
 * cells of its own: it reads them from a grid it refers to, which must outlive it, and has to be
 * told by Reset or CellsChanged when that grid changes. Grid row 0 and column 0 are headings, so
 * model indexes are one less than grid numbers. The delegate paints from the model's roles, and
 * the view's public calls take and return grid numbers.
 */
#include "floorplan/ui/TimeGridView.h"

#include "core/ui/TouchUi.h"
#include "floorplan/ui/FloorIcons.h"
#include "rules/TableColors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QIcon>
#include <QPainter>

namespace floorplan_ui {

using qv::floorplan::GridCell;

QColor StateColour(long state)
{
    const qv::Value v = qv::rules::GetTableStateColor(static_cast<int>(state));
    if (!v.isNumber()) return Qt::white;
    // Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue
    // 255.
    const auto bgr = static_cast<unsigned long>(v.toInt());
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

// ---- model ----

TimeGridModel::TimeGridModel(const qv::floorplan::TimeGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

// The grid has already been redrawn when this is called, so nothing stands between the two halves.
// A reset drops the view's current cell; a caller that wants it back notes the column first.
void TimeGridModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void TimeGridModel::CellsChanged()
{
    // An empty grid has no corner cells to name, so nothing is sent. The shape of the grid must be
    // unchanged here; new rows or columns need Reset.
    if (rowCount() > 0 && columnCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// A table has no child rows, hence 0 under a valid parent. A grid of 5 rows gives 4 here, the
// heading row being left out.
int TimeGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows() - 1; }

int TimeGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Cols() - 1; }

QVariant TimeGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const GridCell& cell = grid_.Cell(index.row() + 1, index.column() + 1);
    switch (role) {
    case Qt::DisplayRole: {
        const QString shown = grid_.ShownText(index.row() + 1, index.column() + 1);
        return shown.isEmpty() ? QVariant() : QVariant(shown);
    }
    // The tip gives the cell's full text, whatever ShownText puts in the cell itself.
    case Qt::ToolTipRole: return cell.text.isEmpty() ? QVariant() : QVariant(cell.text);
    // A negative state means no colour: the delegate then fills nothing and picks the text colour
    // as for white.
    case Qt::BackgroundRole: return cell.colourState >= 0 ? QVariant(StateColour(cell.colourState)) : QVariant();
    case PictureRole: return cell.picture.isEmpty() ? QVariant() : QVariant(cell.picture);
    case PictureAlignmentRole: return cell.pictureAlignment;
    default: return {};
    }
}

QVariant TimeGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole) return grid_.Header(section + 1);
        if (role == Qt::DecorationRole) {
            const QString picture = grid_.HeaderPicture(section + 1);
            if (!picture.isEmpty()) return QIcon(FloorIcon(picture, 20));
        }
        return {};
    }
    if (role == Qt::DisplayRole) return grid_.RowLabel(section + 1);
    return {};
}

// ---- delegate ----

void TimeGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class does not paint, so the layers are laid here in order: state colour, selection
    // tint, picture, text, edges. The tint is translucent, which lets the state colour show
    // through.
    painter->save();
    const QRect r = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid()) painter->fillRect(r, background.value<QColor>());
    if (option.state & QStyle::State_Selected) painter->fillRect(r, QColor(0, 90, 200, 70));
    const QString picture = index.data(TimeGridModel::PictureRole).toString();
    if (!picture.isEmpty()) {
        const int alignment = index.data(TimeGridModel::PictureAlignmentRole).toInt();
        if (picture.startsWith(QLatin1String("LINE"))) {
            // The time lines run across the whole cell.
            const QPixmap line = FloorIcon(picture, 32);
            // Rows 12 to 19 of the 32-pixel icon are stretched over the cell's full width, so the
            // lines of neighbouring cells meet.
            painter->drawPixmap(QRect(r.left(), r.center().y() - 4, r.width(), 8), line, QRect(0, 12, 32, 8));
        } else {
            // A cell 60 wide and 40 high gives a side of min(38, 58, 22) = 22; one 6 high gives 4,
            // too small to draw.
            const int side = std::min({r.height() - 2, r.width() - 2, 22});
            if (side > 4) {
                const QPixmap pm = FloorIcon(picture, side);
                QPoint at(r.left() + 1, r.bottom() - side);
                if (alignment == qv::floorplan::kPictureCentre)
                    at = QPoint(r.center().x() - side / 2, r.center().y() - side / 2);
                else if (alignment == qv::floorplan::kPictureRightBottom)
                    at = QPoint(r.right() - side, r.bottom() - side);
                painter->drawPixmap(at, pm);
            }
        }
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        // Dark state colours (billed is blue) take light text.
        // By how bright the colour looks, not its lightness: black text is unreadable on the
        // pure blue of a billed table, whose lightness is that of a mid grey.
        const QColor fill = background.isValid() ? background.value<QColor>() : QColor(Qt::white);
        // The weights add up to 1000, so the sum is compared with 140 thousand. Pure blue gives
        // 255 * 114 = 29070 and takes white text; yellow gives 255 * 886 = 225930 and takes the
        // palette's.
        const bool dark = fill.red() * 299 + fill.green() * 587 + fill.blue() * 114 < 140 * 1000;
        painter->setPen(dark ? QColor(Qt::white) : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(r.adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    painter->setPen(QColor(200, 200, 200));
    // Two edges are enough, since the neighbours above and to the left draw the other two; the
    // view's own grid is turned off.
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

// ---- view ----

TimeGridView::TimeGridView(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(true);
    setFont(qvui::TouchFont(8));
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setFont(qvui::TouchFont(10));
    horizontalHeader()->setMinimumHeight(qvui::Px(600));
    verticalHeader()->setFont(qvui::TouchFont(9));
    // Fixed sections cannot be dragged, so the sizes the owner sets hold until it sets others.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new TimeGridDelegate(this));
}

int TimeGridView::CurrentGridColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void TimeGridView::SetCurrentGridColumn(int column)
{
    if (!model() || column < 1 || column - 1 >= model()->columnCount()) return;
    // Keeps the current row while the column changes; without a current cell row() is -1 and the
    // first row is taken.
    const int row = std::max(0, currentIndex().row());
    if (model()->rowCount() == 0) return;
    setCurrentIndex(model()->index(std::min(row, model()->rowCount() - 1), column - 1));
}

void TimeGridView::SelectGridRows(long first, long last)
{
    const int col = currentIndex().column();
    if (!model() || col < 0 || model()->rowCount() == 0) return;
    // Out-of-range rows are pulled to the nearest end: with 10 rows shown, 0 becomes index 0 and
    // 99 becomes index 9. The two may come in either order.
    const int a = static_cast<int>(std::clamp<long>(first - 1, 0, model()->rowCount() - 1));
    const int b = static_cast<int>(std::clamp<long>(last - 1, 0, model()->rowCount() - 1));
    selectionModel()->select(QItemSelection(model()->index(std::min(a, b), col), model()->index(std::max(a, b), col)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(a, col));
}

void TimeGridView::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current cell, so the column is compared before and after it; moves
    // up and down within a column send no signal.
    const int before = CurrentGridColumn();
    QTableView::keyPressEvent(event);
    if (CurrentGridColumn() != before && CurrentGridColumn() > 0) Q_EMIT columnKeyed();
}

void TimeGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    Q_EMIT resized();
}

void TimeGridView::ScrollToGridRow(long row)
{
    if (!model() || row < 1 || row - 1 >= model()->rowCount()) return;
    const int col = std::max(0, currentIndex().column());
    if (model()->columnCount() == 0) return;
    scrollTo(model()->index(static_cast<int>(row - 1), col), QAbstractItemView::PositionAtTop);
}

} // namespace floorplan_ui
