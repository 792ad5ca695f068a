/*
 * Reorders a grid's items by one column and shows the direction in the heading text. SortByHeader
 * takes the items out, sorts them as whole rows and puts them back, while the caller's
 * HeaderSortState carries column and direction from one touch to the next. SortByHeaderKeepingRow
 * wraps it and finds the current row again through one of its items.
 */
#include "core/ui/HeaderSort.h"

#include "core/ListOrder.h"
#include "core/ui/ListGrid.h"

#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

namespace qvui {

namespace {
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
    const QSignalBlocker block(grid);
    // The rows' items move whole, so what a screen keeps with a row (its key) moves with it.
    std::vector<std::vector<QTableWidgetItem*>> rows;
    // takeItem hands over ownership and gives null for a cell without an item, so each pointer has
    // to go back through setItem below.
    for (int r = 0; r < grid->rowCount(); ++r) {
        std::vector<QTableWidgetItem*> row;
        for (int c = 0; c < grid->columnCount(); ++c) row.push_back(grid->takeItem(r, c));
        rows.push_back(std::move(row));
    }
    const auto text = [column](const std::vector<QTableWidgetItem*>& row) {
        const QTableWidgetItem* item = row[static_cast<size_t>(column)];
        if (!item) return QString();
        const QVariant key = item->data(kSortKeyRole);
        return key.isValid() ? key.toString() : item->text();
    };
    const bool descending = column == state.column && state.ascending;
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the arguments instead of negating the result: that keeps the strict
        // ordering stable_sort needs, and equal rows keep their order.
        return descending ? qv::ListTextLess(text(b), text(a)) : qv::ListTextLess(text(a), text(b));
    });
    // The old mark has to go before state.column is overwritten.
    if (state.column >= 0) SetMark(grid, state.column, QChar());
    state.column = column;
    state.ascending = !descending;
    SetMark(grid, column, descending ? u'^' : u'v');
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) grid->setItem(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    grid->clearSelection();
    grid->setCurrentCell(-1, -1);
}

void SortByHeaderKeepingRow(QTableWidget* grid, int column, HeaderSortState& state)
{
    if (!grid || column < 0 || column >= grid->columnCount()) return;
    const int before = grid->currentRow();
    // The row's items move whole: any one of them finds the row again.
    const QTableWidgetItem* mark = nullptr;
    for (int c = 0; before >= 0 && !mark && c < grid->columnCount(); ++c) mark = grid->item(before, c);
    SortByHeader(grid, column, state);
    // The blocker inside SortByHeader is gone by now, so it no longer holds back the signals of
    // this selection.
    if (grid->rowCount() > 0) SelectGridRow(grid, mark ? grid->row(mark) : 0);
}

void ClearHeaderMarks(QTableWidget* grid)
{
    for (int c = 0; grid && c < grid->columnCount(); ++c) SetMark(grid, c, QChar());
}

} // namespace qvui
