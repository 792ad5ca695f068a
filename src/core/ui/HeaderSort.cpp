#include "core/ui/HeaderSort.h"

#include "core/ui/ListGrid.h"

#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

namespace qvui {

namespace {
bool Less(const QString& a, const QString& b)
{
    bool na = false;
    bool nb = false;
    const double x = a.trimmed().toDouble(&na);
    const double y = b.trimmed().toDouble(&nb);
    if (na && nb) return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void SetMark(QTableWidget* grid, int column, QChar mark)
{
    QTableWidgetItem* h = grid->horizontalHeaderItem(column);
    if (!h) return;
    QString text = h->text();
    if (text.endsWith(u'v') || text.endsWith(u'^')) text.chop(1);
    if (!mark.isNull()) text += mark;
    h->setText(text);
}
} // namespace

void SortByHeader(QTableWidget* grid, int column, HeaderSortState& state)
{
    if (!grid || column < 0 || column >= grid->columnCount()) return;
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c) row << CellText(grid, r, c);
        rows.push_back(row);
    }
    const bool descending = column == state.column && state.ascending;
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        return descending ? Less(b[column], a[column]) : Less(a[column], b[column]);
    });
    if (state.column >= 0) SetMark(grid, state.column, QChar());
    state.column = column;
    state.ascending = !descending;
    SetMark(grid, column, descending ? u'^' : u'v');
    const QSignalBlocker block(grid);
    SetRows(grid, rows);
    grid->clearSelection();
    grid->setCurrentCell(-1, -1);
}

void ClearHeaderMarks(QTableWidget* grid)
{
    for (int c = 0; grid && c < grid->columnCount(); ++c) SetMark(grid, c, QChar());
}

} // namespace qvui
