#pragma once
// The list grids of the screens: the header row and the number of columns from a format
// string (the column titles separated by "|"), key and code columns of width 0 that are read
// back by column number, rows of text, and up and down buttons that move the current row by
// one, keep it in view and select it across all its columns.
#include <QString>
#include <QStringList>
#include <vector>

class QTableWidget;
class QWidget;

namespace qvui {

// A read-only grid that selects whole rows, with touch-high rows and no row numbers.
QTableWidget* NewListGrid(const QString& objectName, QWidget* parent);
// Titles and column count from the format string. A title may start with the alignment marks
// of the format strings ("<" left, "^" centre, ">" right), which are not shown; a column
// without a title is hidden until it is given a width. Rows stay.
void SetFormatString(QTableWidget* grid, const QString& format);
// Width in twips; 0 hides the column, below 0 keeps the width its title gives it.
void SetColWidth(QTableWidget* grid, int column, int twips);
// Widens the columns shown to what their titles and cells need, never narrower than set.
void FitColumns(QTableWidget* grid);
// One grid row per entry; cells beyond an entry stay empty. The first row becomes current.
void SetRows(QTableWidget* grid, const std::vector<QStringList>& rows);
// "" for a cell that is not there.
QString CellText(const QTableWidget* grid, int row, int column);
// Makes the row current and selects it across all columns, scrolled into view.
void SelectGridRow(QTableWidget* grid, int row);
// Moves the current row one up or down, stopping at the first and the last row. False when
// it did not move.
bool StepGridRow(QTableWidget* grid, bool up);

} // namespace qvui
