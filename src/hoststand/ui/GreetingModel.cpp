/*
 * Feeds the host stand's rows to a table view and draws the cells that carry a picture. The model
 * keeps its own copy of the rows and headings; Reload compares it with the logic's and announces
 * either the changed rows or a full reset. The view then asks data for texts, colours and fonts,
 * while the delegate reads the picture's name and place through two extra roles and shares the
 * cell between picture and text.
 */
#include "hoststand/ui/GreetingModel.h"

#include "core/ui/TouchUi.h"
#include "hoststand/ui/HostStandIcons.h"

#include <QPainter>

using namespace qv::hoststand;

namespace hoststand_ui {

namespace {

// The current-row marker in front of the table label.
const QString kMarker = QStringLiteral("\u25B6");
const QColor kFixed(224, 224, 224);

// The lowest byte is red: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
QColor FromBgr(long bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

} // namespace

// The logic is held by reference, so it must outlive the model.
GreetingModel::GreetingModel(const GreetingLogic& logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {}

bool GreetingModel::Reload(const qvui::GridFormat& format)
{
    const auto& rows = logic_.Rows();
    const Heading heading{format, logic_.Sorted(), logic_.SortColumn(), logic_.SortAscending()};
    if (heading == heading_ && rows.size() == rows_.size()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == rows_[i]) continue;
            // The copy is updated before the signal, because the view answers it by reading data
            // again. The whole row is announced since its status word colours many cells at once.
            rows_[i] = rows[i];
            const int row = static_cast<int>(i);
            Q_EMIT dataChanged(index(row, 0), index(row, kColumnCount - 1));
        }
        return false;
    }
    beginResetModel();
    heading_ = heading;
    rows_ = rows;
    // After a reset the old row number may belong to another record, so the caller has to set the
    // marker again when Reload returns true.
    marked_ = -1;
    endResetModel();
    return true;
}

// Both the old and the new marker cell are announced, or the old one would keep its marker on
// screen. A row outside the list is stored but announces nothing.
void GreetingModel::SetMarkedRow(int row)
{
    if (row == marked_) return;
    const int old = marked_;
    marked_ = row;
    if (old >= 0 && old < rowCount()) Q_EMIT dataChanged(index(old, kColLabel), index(old, kColLabel));
    if (row >= 0 && row < rowCount()) Q_EMIT dataChanged(index(row, kColLabel), index(row, kColLabel));
}

// A table has no child rows, so a valid parent gets 0, as QAbstractTableModel expects.
int GreetingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }

int GreetingModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant GreetingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const GreetingRow& r = rows_[static_cast<size_t>(index.row())];
    const int c = index.column();
    const RowPaint paint = PaintOf(r.paint);
    switch (role) {
    case Qt::DisplayRole: {
        const QString& text = r.cells[static_cast<size_t>(c)];
        return c == kColLabel && index.row() == marked_ ? kMarker + text : text;
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(heading_.format.Alignment(c) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The columns before kColId describe the table itself and stay grey whatever the status;
        // the row's colours and strike-out start at kColId.
        if (c < kColId) return kFixed;
        if (paint.back) return FromBgr(*paint.back);
        return QVariant();
    case Qt::ForegroundRole:
        if (c >= kColId && paint.fore) return FromBgr(*paint.fore);
        return QVariant();
    case Qt::FontRole: {
        QFont f = qvui::TouchFont(r.smallFont[static_cast<size_t>(c)] ? 8 : 10);
        if (c >= kColId && paint.strikeOut) f.setStrikeOut(true);
        return f;
    }
    case kIconRole: return r.icons[static_cast<size_t>(c)];
    case kIconPlaceRole:
        if (c == kColLabel) return kIconBottomLeft;
        // The status picture moves to the right only for a status word whose paint asks for it;
        // otherwise it falls through to the left place.
        if (c == kColGuest || (c == kColStatus && paint.iconBottomRight)) return kIconBottomRight;
        return kIconLeft;
    default: return QVariant();
    }
}

QVariant GreetingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return QVariant();
    if (role == Qt::DisplayRole) {
        QString title = heading_.format.Title(section);
        if (heading_.sorted && heading_.column == section) title += heading_.ascending ? u'v' : u'^';
        return title;
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(heading_.format.Alignment(section) | Qt::AlignVCenter);
    return QVariant();
}

void GreetingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString icon = index.data(GreetingModel::kIconRole).toString();
    if (icon.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Two thirds of the row height, capped at kIconMax: a height of 24 gives 16, a height of 36
    // would give 24 and is cut to 22.
    const int size = std::min(option.rect.height() * 2 / 3, kIconMax);
    const QPixmap pm = IconPixmap(icon, size);
    const int place = index.data(GreetingModel::kIconPlaceRole).toInt();
    // A copy, so that narrowing the text's rectangle leaves option.rect whole for the background
    // and for placing the picture.
    QStyleOptionViewItem text(option);
    QRect iconRect(QPoint(), QSize(size, size));
    if (place == GreetingModel::kIconLeft) {
        iconRect.moveTopLeft(QPoint(option.rect.left() + 2, option.rect.center().y() - size / 2));
        // QRect::right() is the last pixel inside, so two pixels stay free: a 16-pixel picture
        // covers 2 to 17 and the text starts at 20.
        text.rect.setLeft(iconRect.right() + 3);
    } else if (place == GreetingModel::kIconBottomLeft) {
        iconRect.moveBottomLeft(option.rect.bottomLeft() + QPoint(1, -1));
        text.rect.setLeft(iconRect.right() + 3);
    } else {
        iconRect.moveBottomRight(option.rect.bottomRight() - QPoint(1, 1));
        text.rect.setRight(iconRect.left() - 3);
    }
    // The cell's background first, across the whole cell, then the text beside the picture.
    const QVariant back = index.data(Qt::BackgroundRole);
    // The base class is handed only the narrowed rectangle, so without this fill the strip under
    // the picture would miss the row's colour.
    if (back.canConvert<QColor>()) painter->fillRect(option.rect, back.value<QColor>());
    QStyledItemDelegate::paint(painter, text, index);
    painter->drawPixmap(iconRect, pm);
}

QSize GreetingDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Reserves the largest picture whatever the row height: 22 + 5 = 27 more pixels, enough for a
    // left picture, whose text starts at most 26 pixels in.
    if (!index.data(GreetingModel::kIconRole).toString().isEmpty()) s.rwidth() += kIconMax + kIconGap;
    return s;
}

} // namespace hoststand_ui
