#pragma once
// The list grids of the screens: the header row and the number of columns from a format
// string (the column titles separated by "|"), key and code columns of width 0 that are read
// back by column number, rows of text, and up and down buttons that move the current row by
// one, keep it in view and select it across all its columns.
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;
class QTableView;
class QTableWidget;
class QWidget;

namespace qvui {

// A read-only grid that selects whole rows, with touch-high rows and no row numbers.
QTableWidget* NewListGrid(const QString& objectName, QWidget* parent);
// The same grid over a model of its own (a long list: no item per cell); the view keeps the
// model for its life, so its selection model stays.
QTableView* NewListView(const QString& objectName, QAbstractItemModel* model, QWidget* parent);
// Titles and column count from the format string. A title may start with the alignment marks
// of the format strings ("<" left, "^" centre, ">" right), which are not shown; a column
// without a title is hidden until it is given a width. Rows stay.
void SetFormatString(QTableWidget* grid, const QString& format);
// Width in twips; 0 hides the column, any other width shows it. The width given is the
// column's design: the column-fit rule (FitColumns) sets what it shows.
void SetColWidth(QTableView* grid, int column, int twips);
// The one column-fit rule of the list grids: every column shown is as wide as its widest text,
// its heading included, so no heading and no cell is cut, and the last column shown takes the
// rest of the grid's width. It holds again whenever the grid is resized, and runs on its own
// after SetRows and SetColWidth.
void FitColumns(QTableView* grid);
// The widths the rule gives: `needs` holds each column's widest text (below 0 for a hidden
// column), `room` the width the grid shows. The last column shown takes what is left of the
// room, never less than it needs.
std::vector<int> FittedWidths(const std::vector<int>& needs, int room);
// One grid row per entry; cells beyond an entry stay empty. The first row becomes current.
void SetRows(QTableWidget* grid, const std::vector<QStringList>& rows);
// "" for a cell that is not there.
QString CellText(const QTableWidget* grid, int row, int column);
// Makes the row current and selects it across all columns, scrolled into view.
void SelectGridRow(QTableView* grid, int row);
// Moves the current row one up or down, stopping at the first and the last row. False when
// it did not move.
bool StepGridRow(QTableWidget* grid, bool up);

} // namespace qvui
