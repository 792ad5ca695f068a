#pragma once
// The order of the cells of a list when the user sorts it by a column: blank cells, then cells
// that read as numbers (amounts with their group separators too) by their value, then the
// other texts without regard to case. Shared by the grids' header sort and the lists whose rows a logic
// class keeps.
#include <QString>

#include <algorithm>
#include <vector>

namespace qv {

bool ListTextLess(const QString& a, const QString& b);

// The column a list was sorted by last (-1 none) and its direction.
struct ListSortState {
    int column = -1;
    bool ascending = false;
};

// The mark a sorted column's heading ends with: "v" ascending, "^" descending.
inline QChar SortMark(bool ascending) { return ascending ? u'v' : u'^'; }

// A touch on a column's heading: the column sorted ascending last turns descending, any other
// column (or the same one, descending) sorts ascending. A shown date sorts by its hidden
// sortable key: `keyColumn` is the column whose text decides (the column itself for most).
// Rows that compare equal keep their order. `cellText(row, column)` reads a row's cell.
template <class Row, class CellText>
void SortListRows(std::vector<Row>& rows, int column, int keyColumn, ListSortState& state, CellText cellText)
{
    const bool descending = column == state.column && state.ascending;
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return descending ? ListTextLess(cellText(b, keyColumn), cellText(a, keyColumn))
                          : ListTextLess(cellText(a, keyColumn), cellText(b, keyColumn));
    });
    state = {column, !descending};
}

} // namespace qv
