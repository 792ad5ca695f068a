/*
 * Makes the small widgets the menu-item screens share, and holds helpers for stored colours, list
 * selection and merged grid cells. The object names given here let a widget be found by name.
 */
#include "menuitems/ui/ScreenParts.h"

#include "core/ui/TouchUi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace menuitems_ui {

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // A maxLength of 0 or less leaves the line edit's own default limit in place.
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return e;
}

QComboBox* NewList(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return c;
}

QComboBox* NewStatusList(const QString& name, QWidget* parent)
{
    QComboBox* c = NewList(name, parent);
    // The codes 0 and 1 are stored as int, the type SelectByData searches for.
    c->addItem(qvui::Text(236), 0);
    c->addItem(qvui::Text(319), 1);
    return c;
}

void AddSaveCancel(QWidget* parent, QBoxLayout* layout, const std::function<void()>& save, const std::function<void()>& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdSave = qvui::TouchButton(QStringLiteral("cmdSave"), qvui::Text(301), parent);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), parent);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // With parent as the context object the connection ends when parent is destroyed, so the
    // callback cannot run on a screen that is gone.
    QObject::connect(cmdSave, &QPushButton::clicked, parent, save);
    QObject::connect(cmdCancel, &QPushButton::clicked, parent, cancel);
}

// Red is in the lowest byte: 255 gives pure red and 16711680 pure blue. Empty or non-numeric text
// gives light grey.
QColor ColourOfText(const QString& stored)
{
    bool ok = false;
    const long bgr = stored.trimmed().toLong(&ok);
    if (!ok) return QColor(0xE0, 0xE0, 0xE0);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

bool SelectByData(QComboBox* list, long key)
{
    // Without a match findData returns -1, which clears the selection rather than keeping the old
    // one.
    const int i = list->findData(QVariant::fromValue(static_cast<int>(key)));
    list->setCurrentIndex(i);
    return i >= 0;
}

void MergeEqualRuns(QTableWidget* grid, int column)
{
    // Drops the spans of the whole grid, other columns included, so only one column can be merged
    // this way.
    grid->clearSpans();
    const auto text = [&](int row) {
        const QTableWidgetItem* cell = grid->item(row, column);
        return cell ? cell->text() : QString();
    };
    const int rows = grid->rowCount();
    for (int start = 0; start < rows;) {
        // Texts A, A, B give a span of two rows at row 0 and leave B alone. A missing cell counts
        // as empty text, so neighbouring blanks merge too.
        int end = start + 1;
        while (end < rows && text(end) == text(start)) ++end;
        if (end - start > 1) grid->setSpan(start, column, end - start, 1);
        start = end;
    }
}

} // namespace menuitems_ui
