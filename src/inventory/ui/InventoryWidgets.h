#pragma once
// The small builders the inventory screens share: named labels, fields and lists, the lists
// of choices that keep a stored entry no longer offered, amounts in the amount format, and
// the stock-item pick list.
#include "core/Db.h"
#include "inventory/InventoryLists.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace inventory_ui {

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent);
QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent);
QComboBox* NewCombo(const QString& name, QWidget* parent);

// The choices, each carrying its key; `leading` (when not empty) first, with key 0.
void FillChoices(QComboBox* box, const std::vector<inventory::Choice>& choices, const QString& leading = QString());
// Selects the entry of `id`. A stored key without an entry (an inactive row) gets one, named
// from the database, so the record shows and keeps it; a record without one selects nothing.
void SelectChoice(QComboBox* box, inventory::ListKind kind, long id);
// The key of the selected entry; 0 for none.
long ChoiceId(const QComboBox* box);

// An amount in the amount format of the settings.
QString Amount(double value);

// The stock-item pick list over `sql` (id, name, group) with its bound values; the id picked,
// 0 when cancelled.
long PickStockItem(const QString& sql, const qv::Params& params, QWidget* parent);

} // namespace inventory_ui
