#pragma once
// The named, touch-sized controls and the list filling the customer screens share.
#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace customers_ui {

inline QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QLineEdit* NamedEdit(const char* name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setMinimumHeight(qvui::kMinTouch);
    return e;
}

// Replaces the grid's rows and headings; widths in twips, 0 hides a column.
inline void FillList(QTableWidget* grid, const QStringList& titles, const std::vector<QStringList>& rows,
                     const std::vector<int>& widths)
{
    grid->setRowCount(0);
    grid->setColumnCount(static_cast<int>(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    qvui::SetRows(grid, rows);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) qvui::SetColWidth(grid, c, widths[c]);
}

} // namespace customers_ui
