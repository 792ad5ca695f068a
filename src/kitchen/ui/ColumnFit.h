#pragma once
// Column widths of a list taken from its headings and cells, so that no heading is cut and the
// list never scrolls sideways while it has the room.
#include <QString>
#include <QStringList>

class QFontMetrics;
class QTableWidget;

namespace kitchen_ui {

// The heading on two lines, broken where the wider line is narrowest: at a blank, or, in a
// heading without blanks, between two Chinese characters. A heading it cannot break (one
// word, one character) stays as it is.
QString TwoLineHeading(const QString& heading, const QFontMetrics& fm);

// Sets the headings and the widths of the shown columns: each as wide as its heading and its
// cells need, the headings on one line when the list has the room and else on two, and the
// stretch column (never narrower than `stretchMin` pixels) takes the rest of the list's width.
// `headings` holds one plain heading per column.
void FitColumnsToList(QTableWidget& grid, const QStringList& headings, int stretchColumn, int stretchMin);

} // namespace kitchen_ui
