#pragma once
// Sorting of the register lists by a touch on a column heading: the first touch sorts the
// column ascending and marks its heading "v", a second touch on it descending with "^".
// Numbers (amounts with their group separators) compare as numbers, other texts as texts.
// Column 0 holds the row's key; the row current before the sort stays current.
class QTableWidget;

namespace register_ui {

struct GridSortState {
    int column = 0;
    bool ascending = false;
};

void SortGrid(QTableWidget* grid, int column, GridSortState& state);

} // namespace register_ui
