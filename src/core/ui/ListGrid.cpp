/*
 * Builds the list grids and keeps their columns as wide as their texts. SetFormatString fixes the
 * columns and stores their alignments on the grid, so it has to run before SetRows, which makes
 * the cells from both. SetRows and SetColWidth only schedule FitColumns; once the event loop runs,
 * it measures the shown columns, saves the results and installs a filter that shares the width out
 * again on every resize. What the functions need to remember between calls lives in dynamic
 * properties of the grid itself.
 */
#include "core/ui/ListGrid.h"

#include "core/ui/TouchUi.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace qvui {

namespace {
constexpr int kRowHeight = 44;
constexpr const char* kAlignProperty = "qvColumnAlign";
// The widest text of each column as last measured, so a resize only hands out the rest anew.
constexpr const char* kNeedsProperty = "qvColumnNeeds";
constexpr const char* kFitPendingProperty = "qvFitPending";
constexpr const char* kRefitProperty = "qvRefitOnResize";

// The room the columns share: the grid's width inside its frame, less a vertical scroll bar's
// whether one shows or not, so the widths stay as rows come and go.
int Room(const QTableView* grid)
{
    const int rowHeads = grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0;
    return grid->contentsRect().width() - rowHeads - grid->verticalScrollBar()->sizeHint().width();
}

// A hidden column comes back from FittedWidths as -1 and is skipped. Columns that already have
// their width are left alone, so a repeated fit causes no needless section resizes.
void ApplyWidths(QTableView* grid, const std::vector<int>& needs)
{
    const std::vector<int> widths = FittedWidths(needs, Room(grid));
    for (int c = 0; c < static_cast<int>(widths.size()) && grid->model() && c < grid->model()->columnCount(); ++c)
        if (widths[static_cast<size_t>(c)] >= 0 && grid->columnWidth(c) != widths[static_cast<size_t>(c)])
            grid->setColumnWidth(c, widths[static_cast<size_t>(c)]);
}

// Hands the rest of the width to the last column again whenever the grid's size changes.
class RefitOnResize : public QObject {
public:
    explicit RefitOnResize(QTableView* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the event before the grid handles it, but the grid already has its new
        // geometry, so Room gives the new width.
        if (watched == grid_ && event->type() == QEvent::Resize) {
            const QVariantList saved = grid_->property(kNeedsProperty).toList();
            if (!saved.isEmpty()) {
                std::vector<int> needs;
                for (const QVariant& v : saved) needs.push_back(v.toInt());
                ApplyWidths(grid_, needs);
            }
        }
        return false;
    }

private:
    QTableView* grid_;
};

// The rule runs once the caller has set its rows and widths, not after each of them.
void FitSoon(QTableView* grid)
{
    // SetRows followed by four SetColWidth calls in one go thus leads to a single FitColumns.
    if (grid->property(kFitPendingProperty).toBool()) return;
    grid->setProperty(kFitPendingProperty, true);
    // With the grid as context object, the call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, grid, [grid] {
        // The flag goes down before the fit, so a change made from here on schedules a new one.
        grid->setProperty(kFitPendingProperty, false);
        FitColumns(grid);
    });
}

Qt::Alignment ColumnAlignment(const QTableWidget* grid, int column)
{
    const QVariantList aligns = grid->property(kAlignProperty).toList();
    const int a = column < aligns.size() ? aligns[column].toInt() : 0;
    // 0 means a title without a mark, and a column beyond the stored list reads as 0 as well; both
    // fall back to left.
    return Qt::Alignment(a ? a : int(Qt::AlignLeft | Qt::AlignVCenter));
}
} // namespace

namespace {
void SetUpList(QTableView* grid, const QString& objectName)
{
    grid->setObjectName(objectName);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setHighlightSections(false);
}
} // namespace

QTableWidget* NewListGrid(const QString& objectName, QWidget* parent)
{
    auto* grid = new QTableWidget(0, 0, parent);
    SetUpList(grid, objectName);
    return grid;
}

QTableView* NewListView(const QString& objectName, QAbstractItemModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    // setModel does not take ownership: the model still has to be deleted by its owner.
    grid->setModel(model);
    SetUpList(grid, objectName);
    return grid;
}

// "<Code||>Price" gives three columns: Code on the left, a hidden one without a title, and Price
// on the right.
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
        // Each of the three marks has made `a` non-zero, so it also tells that a first character
        // has to go.
        if (a) t.remove(0, 1);
        aligns << a;
    }
    grid->setProperty(kAlignProperty, aligns);
    grid->setColumnCount(static_cast<int>(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Tested after the marks are removed, so a title of "<" alone hides its column too.
        grid->setColumnHidden(c, titles[c].isEmpty());
        grid->resizeColumnToContents(c);
    }
}

void SetColWidth(QTableView* grid, int column, int twips)
{
    if (!grid->model() || column < 0 || column >= grid->model()->columnCount() || twips < 0) return;
    grid->setColumnHidden(column, twips == 0);
    // This width lasts only until the scheduled fit replaces it; whether the column is shown is
    // what stays.
    if (twips > 0) grid->setColumnWidth(column, Px(twips) * 3 / 2);
    FitSoon(grid);
}

// With needs {50, -1, 80, 60} and a room of 300, the others use 130 and the last column gets 170.
// With a room of 150 only 20 would be left, so it keeps its 60 and the columns together are wider
// than the room.
std::vector<int> FittedWidths(const std::vector<int>& needs, int room)
{
    std::vector<int> widths = needs;
    int last = -1, used = 0;
    for (int c = 0; c < static_cast<int>(needs.size()); ++c) {
        if (needs[static_cast<size_t>(c)] < 0) continue;
        // A need is added only when a further shown column turns up, so the last one never counts
        // in `used`.
        if (last >= 0) used += needs[static_cast<size_t>(last)];
        last = c;
    }
    if (last >= 0) widths[static_cast<size_t>(last)] = std::max(needs[static_cast<size_t>(last)], room - used);
    return widths;
}

void FitColumns(QTableView* grid)
{
    // The header must not squeeze the last column into what the others leave: the rule gives
    // it at least its own text's width.
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    std::vector<int> needs;
    QVariantList saved;
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        int need = -1;
        if (!grid->isColumnHidden(c)) {
            // Under Stretch or ResizeToContents the header would not accept the widths set by
            // ApplyWidths.
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            // The table view keeps its own column hint protected; the item view offers it.
            const QAbstractItemView* view = grid;
            // The heading counts beside the cells, so a grid without rows still gets columns that
            // fit their titles.
            need = std::max({view->sizeHintForColumn(c), header->sectionSizeHint(c), header->minimumSectionSize()});
        }
        needs.push_back(need);
        saved << need;
    }
    grid->setProperty(kNeedsProperty, saved);
    // The property makes sure that later fits do not add a second filter to the same grid.
    if (!grid->property(kRefitProperty).toBool()) {
        grid->setProperty(kRefitProperty, true);
        new RefitOnResize(grid);
    }
    ApplyWidths(grid, needs);
}

void SetRows(QTableWidget* grid, const std::vector<QStringList>& rows)
{
    // Deletes the old items but leaves the headings that SetFormatString made.
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    // A list of thousands of rows: each column's alignment is read once, not once a cell.
    const int columns = grid->columnCount();
    std::vector<Qt::Alignment> aligns;
    aligns.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) aligns.push_back(ColumnAlignment(grid, c));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(row.value(c));
            item->setTextAlignment(aligns[static_cast<size_t>(c)]);
            grid->setItem(r, c, item);
        }
    }
    if (!rows.empty()) SelectGridRow(grid, 0);
    FitSoon(grid);
}

QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SelectGridRow(QTableView* grid, int row)
{
    const QAbstractItemModel* model = grid->model();
    if (!model || row < 0 || row >= model->rowCount()) return;
    // The current cell should be one that is shown, since scrollTo works on it: with key columns 0
    // and 1 hidden this stops at 2. If all are hidden it ends on the last column.
    int column = 0;
    while (column < model->columnCount() - 1 && grid->isColumnHidden(column)) ++column;
    const QModelIndex cell = model->index(row, column);
    grid->setCurrentIndex(cell);
    grid->selectRow(row);
    // A model without columns gives an invalid cell, which cannot be scrolled to.
    if (cell.isValid()) grid->scrollTo(cell);
}

bool StepGridRow(QTableWidget* grid, bool up)
{
    const int row = grid->currentRow();
    const int next = up ? row - 1 : row + 1;
    // Without a current row, row is -1 and a step down would land on row 0; the first test refuses
    // that. With three rows, a step down from row 2 gives 3 and is refused as well.
    if (row < 0 || next < 0 || next >= grid->rowCount()) return false;
    SelectGridRow(grid, next);
    return true;
}

} // namespace qvui
