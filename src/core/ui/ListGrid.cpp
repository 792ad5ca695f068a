#include "core/ui/ListGrid.h"

#include "core/ui/TouchUi.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qvui {

namespace {
constexpr int kRowHeight = 44;
constexpr const char* kAlignProperty = "qvColumnAlign";

Qt::Alignment ColumnAlignment(const QTableWidget* grid, int column)
{
    const QVariantList aligns = grid->property(kAlignProperty).toList();
    const int a = column < aligns.size() ? aligns[column].toInt() : 0;
    return Qt::Alignment(a ? a : int(Qt::AlignLeft | Qt::AlignVCenter));
}
} // namespace

QTableWidget* NewListGrid(const QString& objectName, QWidget* parent)
{
    auto* grid = new QTableWidget(0, 0, parent);
    grid->setObjectName(objectName);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

void SetFormatString(QTableWidget* grid, const QString& format)
{
    QStringList titles = format.split(u'|');
    QVariantList aligns;
    for (QString& t : titles) {
        int a = 0;
        if (t.startsWith(u'<'))
            a = int(Qt::AlignLeft | Qt::AlignVCenter);
        else if (t.startsWith(u'^'))
            a = int(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (t.startsWith(u'>'))
            a = int(Qt::AlignRight | Qt::AlignVCenter);
        if (a) t.remove(0, 1);
        aligns << a;
    }
    grid->setProperty(kAlignProperty, aligns);
    grid->setColumnCount(static_cast<int>(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < grid->columnCount(); ++c) {
        grid->setColumnHidden(c, titles[c].isEmpty());
        grid->resizeColumnToContents(c);
    }
}

void SetColWidth(QTableWidget* grid, int column, int twips)
{
    if (column < 0 || column >= grid->columnCount() || twips < 0) return;
    grid->setColumnHidden(column, twips == 0);
    if (twips > 0) grid->setColumnWidth(column, Px(twips) * 3 / 2);
}

void FitColumns(QTableWidget* grid)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int set = grid->columnWidth(c);
        grid->resizeColumnToContents(c);
        if (grid->columnWidth(c) < set) grid->setColumnWidth(c, set);
    }
}

void SetRows(QTableWidget* grid, const std::vector<QStringList>& rows)
{
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[static_cast<size_t>(r)].value(c));
            item->setTextAlignment(ColumnAlignment(grid, c));
            grid->setItem(r, c, item);
        }
    }
    if (!rows.empty()) SelectGridRow(grid, 0);
}

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SelectGridRow(QTableWidget* grid, int row)
{
    if (row < 0 || row >= grid->rowCount()) return;
    int column = 0;
    while (column < grid->columnCount() - 1 && grid->isColumnHidden(column)) ++column;
    grid->setCurrentCell(row, column);
    grid->selectRow(row);
    if (QTableWidgetItem* item = grid->item(row, column)) grid->scrollToItem(item);
}

bool StepGridRow(QTableWidget* grid, bool up)
{
    const int row = grid->currentRow();
    const int next = up ? row - 1 : row + 1;
    if (row < 0 || next < 0 || next >= grid->rowCount()) return false;
    SelectGridRow(grid, next);
    return true;
}

} // namespace qvui
