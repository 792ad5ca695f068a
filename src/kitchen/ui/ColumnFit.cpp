#include "kitchen/ui/ColumnFit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <vector>

namespace kitchen_ui {

namespace {

// The first code of the East Asian scripts: a line may break between two characters there.
constexpr char16_t kFirstCjk = 0x2E80;

int LinesWidth(const QString& text, const QFontMetrics& fm)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The widest cell of the column, with the cell's margins.
int CellsWidth(const QTableWidget& grid, int column)
{
    const QFontMetrics fm(grid.font());
    int widest = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        if (const QTableWidgetItem* item = grid.item(r, column)) widest = std::max(widest, fm.horizontalAdvance(item->text()));
    return widest == 0 ? 0 : widest + 2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 6;
}

} // namespace

QString TwoLineHeading(const QString& heading, const QFontMetrics& fm)
{
    const QString text = heading.trimmed();
    if (text.size() < 2 || text.contains(u'\n')) return heading;
    const bool blanks = text.contains(u' ');
    QString best = text;
    const int fullWidth = fm.horizontalAdvance(text);
    int bestWidth = fullWidth;
    for (qsizetype at = 1; at < text.size(); ++at) {
        QString candidate;
        if (blanks) {
            if (text[at] != u' ') continue;
            candidate = text.left(at).trimmed() + u'\n' + text.mid(at + 1).trimmed();
        } else {
            // Between Chinese characters only (a Latin word stays whole), never inside a
            // surrogate pair.
            if (text[at].isLowSurrogate() || (text[at - 1].unicode() < kFirstCjk && text[at].unicode() < kFirstCjk)) continue;
            candidate = text.left(at) + u'\n' + text.mid(at);
        }
        // Of equal breaks the later one, so the first line is the fuller.
        const int width = LinesWidth(candidate, fm);
        if (width < fullWidth && width <= bestWidth) {
            best = candidate;
            bestWidth = width;
        }
    }
    return best;
}

void FitColumnsToList(QTableWidget& grid, const QStringList& headings, int stretchColumn, int stretchMin)
{
    QHeaderView* header = grid.horizontalHeader();
    const QFontMetrics fm(header->font());
    // The section's own margins, and a little air so the text never touches the line.
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    const int columns = grid.columnCount();
    std::vector<int> oneLine(static_cast<size_t>(columns), 0), twoLines(static_cast<size_t>(columns), 0);
    QStringList wrapped = headings;
    int sumOne = 0;
    for (int c = 0; c < columns; ++c) {
        if (grid.isColumnHidden(c)) continue;
        const QString heading = headings.value(c);
        const int cells = c == stretchColumn ? 0 : CellsWidth(grid, c);
        wrapped[c] = TwoLineHeading(heading, fm);
        oneLine[static_cast<size_t>(c)] = std::max(cells, fm.horizontalAdvance(heading) + margin);
        twoLines[static_cast<size_t>(c)] =
            c == stretchColumn ? oneLine[static_cast<size_t>(c)] : std::max(cells, LinesWidth(wrapped[c], fm) + margin);
        if (c == stretchColumn) continue;
        sumOne += oneLine[static_cast<size_t>(c)];
    }
    // The scroll bar's room is kept, so the widths stay when rows are added.
    const int room = grid.contentsRect().width() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    const bool stretchShown = stretchColumn >= 0 && stretchColumn < columns && !grid.isColumnHidden(stretchColumn);
    auto stretchNeed = [&](const std::vector<int>& widths) {
        return stretchShown ? std::max(stretchMin, widths[static_cast<size_t>(stretchColumn)]) : 0;
    };
    const bool twoLine = sumOne + stretchNeed(oneLine) > room;
    // The stretch column has the room for its heading on one line.
    if (stretchShown) wrapped[stretchColumn] = headings.value(stretchColumn);
    grid.setHorizontalHeaderLabels(twoLine ? wrapped : headings);
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        if (grid.isColumnHidden(c) || c == stretchColumn) continue;
        const int w = (twoLine ? twoLines : oneLine)[static_cast<size_t>(c)];
        grid.setColumnWidth(c, w);
        used += w;
    }
    if (stretchShown) grid.setColumnWidth(stretchColumn, std::max(stretchNeed(twoLine ? twoLines : oneLine), room - used));
}

} // namespace kitchen_ui
