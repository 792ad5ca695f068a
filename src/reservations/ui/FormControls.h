#pragma once
// The controls the booking screens build many of: named labels, text boxes and lists at touch
// height, and lists that carry each entry's key.
#include "reservations/BookingRead.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace reservations_ui {

QLabel* NamedLabel(const char* name, QWidget* parent);
QLineEdit* NamedEdit(const char* name, QWidget* parent);
QComboBox* NamedCombo(const char* name, QWidget* parent, bool editable = false);

// The entries, each with its key as the item's data; an empty entry of key 0 first on request.
void FillList(QComboBox* box, const std::vector<qv::reservations::ListEntry>& entries, bool emptyFirst = false);
// The key of the chosen entry; 0 with none chosen.
long ChosenKey(const QComboBox* box);
// Chooses the first entry of that key; with none the choice stays.
void SelectKey(QComboBox* box, long key);

} // namespace reservations_ui
