#pragma once
// The header notation of the grids whose column titles come from the language texts: titles
// split by "|", each optionally led by "<" (left), "^" (centre) or ">" (right); a ";" ends the
// column titles, and what follows, split by "|", names the rows: its first entry the corner
// of the header row, the next ones the rows in order.
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

class QAbstractItemView;

namespace qvui {

struct GridFormat {
    QStringList titles;
    std::vector<Qt::Alignment> alignments; // one per title; left when none is given
    QStringList rowTitles;                 // [0] the corner; empty without a ";" part
    // The title of a column, "" beyond the last.
    QString Title(int column) const { return titles.value(column); }
    Qt::Alignment Alignment(int column) const
    {
        return column >= 0 && column < static_cast<int>(alignments.size()) ? alignments[static_cast<size_t>(column)]
                                                                           : Qt::AlignLeft;
    }
};

GridFormat ParseGridFormat(const QString& format);

// Column widths in twips of the design: 0 hides the column, a negative width leaves it as it is.
void ApplyColumnWidths(QAbstractItemView& view, const std::vector<int>& twips);

} // namespace qvui
