/*
 * Holds rows of text for a table view and reorders them in place when a heading is touched.
 * Loading rows forgets the old order, so a caller whose rows arrive sorted must mark that after
 * the load, not before. Display and sorting both read through Cell, so a short row acts as if
 * filled up with empty texts. A sort first works out an order of row numbers, then moves the rows
 * and the view's persistent indexes to match.
 */
#include "core/ui/RowsModel.h"

#include <numeric>

namespace qvui {

RowsModel::RowsModel(QObject* parent) : QAbstractTableModel(parent) {}

// The sort keys are left alone, so a key set once also serves later loads.
void RowsModel::SetRows(const QStringList& headings, std::vector<QStringList> rows)
{
    beginResetModel();
    headings_ = headings;
    rows_ = std::move(rows);
    sort_ = {};
    endResetModel();
}

void RowsModel::MarkSorted(int column, bool ascending)
{
    sort_ = {column, ascending};
    if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RowsModel::SetSortKey(int column, int keyColumn) { sortKeys_[column] = keyColumn; }

void RowsModel::SortBy(int column)
{
    if (column < 0 || column >= columnCount()) return;
    const auto key = sortKeys_.find(column);
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows are sorted by their old positions, so the view's current row can follow its row.
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Columns are counted by headings but Cell checks the row's own length, so a key text past the
    // last heading can be compared without being shown.
    qv::SortListRows(order, column, key == sortKeys_.end() ? column : key->second, sort_,
                     [this](int row, int c) -> const QString& { return Cell(row, c); });
    std::vector<QStringList> sorted;
    sorted.reserve(rows_.size());
    // The inverse of order: with order {2, 0, 1} old row 2 lands at 0, and newRow becomes {1, 2,
    // 0}.
    std::vector<int> newRow(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(rows_[static_cast<size_t>(order[i])]));
        newRow[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    rows_ = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << (i.isValid() && i.row() < static_cast<int>(newRow.size())
                      ? index(newRow[static_cast<size_t>(i.row())], i.column())
                      : QModelIndex());
    // Has to come between the two layout signals, or the selection would stay on the old row
    // numbers.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const QString& RowsModel::Cell(int row, int column) const
{
    // Static because Cell returns a reference, which must outlive the call.
    static const QString none;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return none;
    const QStringList& r = rows_[static_cast<size_t>(row)];
    return column >= 0 && column < r.size() ? r.at(column) : none;
}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }

int RowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(headings_.size()); }

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= headings_.size()) return {};
    return section == sort_.column ? headings_.at(section) + qv::SortMark(sort_.ascending) : headings_.at(section);
}

} // namespace qvui
