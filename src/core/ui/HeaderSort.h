#pragma once
// Sorting a list grid by a touch on a column heading: the first touch on a column sorts it
// ascending and ends its heading with "v", a further touch on the same column switches the
// direction ("^" for descending); another column starts ascending and the old mark goes.
// Blank cells come first, then cells that read as numbers (amounts with their group separators
// too) by their value, then the other texts without regard to case.
#include <Qt>

class QTableWidget;

namespace qvui {

// A cell whose shown text does not sort as its value (a date and time in the settings' form,
// where "01/02/2027" would come before "12/31/2026") carries the text it sorts by under this role.
inline constexpr int kSortKeyRole = Qt::UserRole + 77;

struct HeaderSortState {
    int column = -1;        // the column sorted last; -1 none
    bool ascending = false; // its direction
};

// Sorts the grid's rows by `column` and marks the headings. The current row is left unset:
// the caller chooses which row (if any) is current after the sort.
void SortByHeader(QTableWidget* grid, int column, HeaderSortState& state);
// The same, for lists whose current row stays current through the sort (the first row when
// none was).
void SortByHeaderKeepingRow(QTableWidget* grid, int column, HeaderSortState& state);

// Removes the mark from the headings (after the rows were read again in the list's order);
// the state stays, so the next touch on the same column switches direction.
void ClearHeaderMarks(QTableWidget* grid);

} // namespace qvui
