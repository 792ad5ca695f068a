/*
 * Splits a heading text into titles, alignments and row names, and puts design widths on a table's
 * columns.
 */
#include "core/ui/GridFormat.h"

#include "core/ui/TouchUi.h"

#include <QHeaderView>
#include <QTableView>

namespace qvui {

// For "<Name|>Price;|Total" the titles are Name (left) and Price (right), and the row titles are
// "" and "Total". An empty text still gives one empty title.
GridFormat ParseGridFormat(const QString& format)
{
    GridFormat f;
    const int semicolon = format.indexOf(u';');
    const QString head = semicolon < 0 ? format : format.left(semicolon);
    for (QString title : head.split(u'|')) {
        Qt::Alignment a = Qt::AlignLeft;
        if (title.startsWith(u'<')) {
            title.remove(0, 1);
        } else if (title.startsWith(u'^')) {
            a = Qt::AlignHCenter;
            title.remove(0, 1);
        } else if (title.startsWith(u'>')) {
            a = Qt::AlignRight;
            title.remove(0, 1);
        }
        f.titles << title;
        f.alignments.push_back(a);
    }
    if (semicolon >= 0) f.rowTitles = format.mid(semicolon + 1).split(u'|');
    return f;
}

void ApplyColumnWidths(QAbstractItemView& view, const std::vector<int>& twips)
{
    auto* table = qobject_cast<QTableView*>(&view);
    if (!table) return;
    for (int c = 0; c < static_cast<int>(twips.size()); ++c) {
        const int w = twips[static_cast<size_t>(c)];
        if (w < 0) continue;
        // Called for positive widths too, so a column hidden earlier by a 0 shows again.
        table->setColumnHidden(c, w == 0);
        if (w > 0) table->setColumnWidth(c, Px(w));
    }
}

} // namespace qvui
