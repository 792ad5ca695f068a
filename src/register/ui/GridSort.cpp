/*
 * Reads the grid's texts into rows, sorts them by one column and writes them back. The caller
 * keeps the GridSortState between touches, as it decides the next direction and which heading
 * loses its mark.
 */
#include "register/ui/GridSort.h"

#include "core/ui/ListGrid.h"

#include <QTableWidget>
#include <algorithm>

namespace register_ui {

namespace {
// Numbers are compared only when both texts parse once their commas are gone: "980.00" comes
// before "1,250.00", which a text comparison would reverse.
bool Less(const QString& a, const QString& b)
{
    bool na = false;
    bool nb = false;
    const double x = QString(a).remove(u',').toDouble(&na);
    const double y = QString(b).remove(u',').toDouble(&nb);
    if (na && nb) return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void Mark(QTableWidget* grid, int column, const QString& mark)
{
    QTableWidgetItem* h = grid->horizontalHeaderItem(column);
    if (!h) return;
    QString text = h->text();
    if (text.endsWith(u'v') || text.endsWith(u'^')) text.chop(1);
    h->setText(text + mark);
}
} // namespace

void SortGrid(QTableWidget* grid, int column, GridSortState& state)
{
    if (column < 0 || column >= grid->columnCount() || grid->rowCount() == 0) return;
    // The key has to be read before the rows are replaced.
    const QString key = qvui::CellText(grid, grid->currentRow(), 0);
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) row << qvui::CellText(grid, r, c);
        rows.push_back(row);
    }
    // Descending only when this column was last sorted ascending, so a third touch is ascending
    // again.
    const bool descending = column == state.column && state.ascending;
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        // Swapping the arguments, not negating the result, keeps equal rows in their order in both
        // directions.
        return descending ? Less(b[column], a[column]) : Less(a[column], b[column]);
    });
    Mark(grid, state.column, QString());
    state.column = column;
    state.ascending = !descending;
    Mark(grid, column, descending ? QStringLiteral("^") : QStringLiteral("v"));
    // The first row is selected if the key is not found.
    int current = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        if (rows[static_cast<size_t>(r)][0] == key) current = r;
    {
        const QSignalBlocker block(grid);
        qvui::SetRows(grid, rows);
    }
    qvui::SelectGridRow(grid, current);
}

} // namespace register_ui
