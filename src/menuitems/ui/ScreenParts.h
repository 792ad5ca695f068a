#pragma once
// Small pieces the menu-item screens share: labels and fields by object name, the status list
// and the colour conversions of the stored button colours.
#include <QColor>
#include <QString>
#include <functional>

class QBoxLayout;

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace menuitems_ui {

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent);
QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent);
// Entry 0 active (text 236), entry 1 inactive (text 319).
QComboBox* NewStatusList(const QString& name, QWidget* parent);
// A touch-high drop-down list.
QComboBox* NewList(const QString& name, QWidget* parent);
// Save and Cancel at the right end of a row, for `layout`: Save runs `save`, Cancel `cancel`.
void AddSaveCancel(QWidget* parent, QBoxLayout* layout, const std::function<void()>& save, const std::function<void()>& cancel);
// The stored colour text (the BGR number) as a colour; light grey for none.
QColor ColourOfText(const QString& stored);
// Selects the entry whose item data is `key`; false (nothing selected) when none has it.
bool SelectByData(QComboBox* list, long key);
// Runs of equal cells in `column` show as one cell, as a category over its rows. Spans made
// before are cleared first, so a refresh or a sort calls it again.
void MergeEqualRuns(QTableWidget* grid, int column);

} // namespace menuitems_ui
