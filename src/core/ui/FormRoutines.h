#pragma once
// Routines every form shares that need the widgets: whether a form is open, maximising by the
// settings, the printer list, and the exchange of controls on forms that can show the last
// name before the first name.
#include <QString>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace FormRoutines {

// True when a top-level window of that name exists, shown or hidden. The name is trimmed and
// compared without regard to case with each window's objectName and its class name.
bool IsFormLoaded(const QString& formName);

// Maximises the window when the setting MAXIMIZE_WINDOWS is on; otherwise leaves it as it is.
void MaximizeForm(QWidget* form);

// Fills a printer picker: an empty first item and the device names, names[i] being the device
// of item i; "(No Printer Installed)" alone without printers. False on an error, the list
// holding what was filled until then.
bool FillPrinterList(QComboBox* list, std::vector<QString>& names);
bool FillPrinterList(QListWidget* list, std::vector<QString>& names);

// Exchanges the places of two controls (their positions, or their cells when a layout places
// them) and their places in the tab order.
void SwapControls(QWidget* a, QWidget* b);
// Exchanges the places of the two labels and those of the two fields, the fields also in the
// tab order: the last-name pair then shows before the first-name pair.
void SwapFieldPairs(QWidget* labelA, QWidget* fieldA, QWidget* labelB, QWidget* fieldB);

// A user-defined field is shown, under its caption, only when the settings give it a caption.
// The label is a QLabel, a button or any widget with a "text" property.
void SetUdfControl(QWidget* label, QWidget* field, const QString& caption);

// The field's whole text is selected whenever it takes the focus, so what is typed replaces it.
void SelectAllOnFocus(QLineEdit* field);

} // namespace FormRoutines
