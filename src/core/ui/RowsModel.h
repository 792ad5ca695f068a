#pragma once
// A read-only list of text rows for a QTableView: the rows are formatted once by the reader and
// held here, so a list of thousands of rows costs one string list a row, not an item a cell.
// A touch on a heading sorts the rows by the list order (qv::SortListRows); a shown date may
// sort by a hidden key column. The view's current row and selection move with their rows.
#include "core/ListOrder.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <vector>

namespace qvui {

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(QObject* parent = nullptr);

    // Replaces the headings and the rows; cells beyond a row's end read "". The rows are taken
    // as sorted by nobody until MarkSorted says in which order they came.
    void SetRows(const QStringList& headings, std::vector<QStringList> rows);
    // The rows came in this column's order: its heading shows the mark, and the next touch on
    // it turns the order round.
    void MarkSorted(int column, bool ascending);
    // `column` sorts by the text of `keyColumn` (a shown date by its hidden yyyymmdd key).
    void SetSortKey(int column, int keyColumn);
    // A touch on a heading.
    void SortBy(int column);
    const qv::ListSortState& SortState() const { return sort_; }

    // "" for a cell that is not there.
    const QString& Cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList headings_;
    std::vector<QStringList> rows_;
    std::map<int, int> sortKeys_;
    qv::ListSortState sort_;
};

} // namespace qvui
