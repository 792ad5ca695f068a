#pragma once
// The frame of a set-up screen made of a list and one record's fields: the list grid on the
// left, the screen's fields on the right, and the buttons under them. It runs the record
// cycle of qv::MaintenanceLogic in one of two ways, chosen by the names it is built with:
//
// - Pages (Names): New, Update and Delete. Browse mode offers the list, New and Delete; edit
//   mode is entered by typing into a field or touching a box of the page, and offers only
//   Update. The reference-file pages use it.
//
// - Records (RecordNames): New, Edit, Delete, Save, Cancel and Close, with three modes.
//   Browse: the list, New, Edit, Delete and Close usable, the fields locked. New and Edit:
//   the fields, Save and Cancel usable, everything else locked. New stops at the table's
//   record limit (Definition::recordLimit, counted in the database). Cancel after New, Edit
//   or Delete asks text 3170 whether to save first. Save shows text 3171 after a store; a
//   refused or failed save keeps the mode and the input. Delete asks for the typed YES. A
//   touch on a column heading sorts the list (the current row keeps its place and the
//   fields show the record now in it); column 0 of the list must be the key. Screens whose
//   records carry a button colour add a colour button and swatch (UseColour), screens with
//   amounts add number fields (AddNumberField), screens whose records have a method add its
//   options (AddMethodOptions). Close asks the screen to close (closeRequested). The
//   discount and surcharge definitions use it, and the set-up screens of tables, stock items
//   and purchase orders are meant to.
//
// The screen supplies what varies through the callbacks: how a row fills its fields, what
// New puts there, and how its fields are saved.
#include "core/MaintenanceLogic.h"

#include "core/ui/HeaderSort.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qvui {

class MaintenanceFrame : public QWidget {
    Q_OBJECT
public:
    // Object names of the frame's controls, so tests and the screen find them.
    struct Names {
        QString grid, newButton, updateButton, deleteButton;
    };
    // A column of the list: the select's column, its heading and its width in twips (0 hides it).
    struct Column {
        QString name;
        QString caption;
        int twips = 0;
    };

    // The record cycle's controls, named as the screens name them. Not an aggregate, so a
    // braced list of names always means the pages' Names.
    struct RecordNames {
        RecordNames() {}
        QString grid = QStringLiteral("flex");
        QString newButton = QStringLiteral("cmdNew");
        QString editButton = QStringLiteral("cmdEdit");
        QString deleteButton = QStringLiteral("cmdDelete");
        QString saveButton = QStringLiteral("cmdSave");
        QString cancelButton = QStringLiteral("cmdCancel");
        QString closeButton = QStringLiteral("cmdClose");
    };

    MaintenanceFrame(qv::MaintenanceLogic& logic, const Names& names, QWidget* parent = nullptr);
    MaintenanceFrame(qv::MaintenanceLogic& logic, const RecordNames& names, QWidget* parent = nullptr);

    qv::MaintenanceLogic& Logic() { return logic_; }
    QTableWidget* Grid() const { return grid_; }
    // The screen lays out its labels and fields here.
    QGridLayout* Fields() const { return fields_; }
    QPushButton* NewButton() const { return cmdNew_; }
    QPushButton* UpdateButton() const { return cmdUpdate_; }
    QPushButton* DeleteButton() const { return cmdDelete_; }

    void SetColumns(std::vector<Column> columns);
    // The text a cell shows; the value as text unless the screen says otherwise.
    std::function<QString(const QString& column, const qv::Value& value)> cellText;

    // ---- what the screen supplies ----
    std::function<void()> showRecord;                         // fill the fields from the current row (none: empty them)
    std::function<void()> clearForNew;                        // New: the fields' defaults
    std::function<qv::MaintenanceLogic::SaveOutcome()> save;  // Update: store the fields
    std::function<void()> focusName;                          // the field that takes the focus (name)
    std::function<bool(long key)> deleteDependants;           // rows that go with a deleted record
    // Records: the delete itself, when the screen's logic owns it (else the logic's Delete
    // with deleteDependants).
    std::function<qv::MaintenanceLogic::DeleteOutcome()> deleteRecord;
    // Records: the colour dialog; false when it was closed without a colour. Tests replace it.
    std::function<bool(QColor& colour)> pickColour;
    // Records: black chosen in the dialog becomes the colour (a cancel still changes nothing).
    bool colourAllowsBlack = false;
    // Records: whether Edit makes a later Cancel ask 3170 as New and Delete do. A screen whose
    // Cancel after an edit alone drops the changes unasked turns it off.
    bool editAsksOnCancel = true;

    // Registers a field of the page: it is enabled with the page's fields, and a user's
    // typing into it (a line, a text, a list's choice, a box touched) enters edit mode.
    void AddField(QWidget* field);

    // Reads the list again, reselecting `key` when it is listed, and shows the current row.
    void Reload(long key = 0);
    // The grid from the logic's rows, the current row shown.
    void Refill();
    bool EditMode() const { return editMode_; }
    void SetEditMode(bool edit);

    // The buttons' actions, as their clicks run them.
    void New();
    void Update();
    void Delete();

    // ---- records ----
    bool Records() const { return records_; }
    QPushButton* EditButton() const { return cmdEdit_; }
    QPushButton* SaveButton() const { return cmdUpdate_; }
    QPushButton* CancelButton() const { return cmdCancel_; }
    QPushButton* CloseButton() const { return cmdClose_; }
    // The button row, for a screen's own buttons beside the frame's.
    QLayout* ButtonRow() const { return buttonRow_; }
    void Edit();
    void Save();
    // Cancel: the question 3170 when New, Edit (see editAsksOnCancel) or Delete was used since
    // the load (Yes saves first; a refused save keeps the mode), then browse mode on the record
    // of the current row.
    void Cancel();
    // The first showing: the list read, browse mode.
    void Load();

    // A colour button and its swatch beside it: both open with the fields; the button opens
    // the colour dialog, whose colour (black excepted) becomes the record's.
    void UseColour(QPushButton* button, QLabel* swatch);
    // The record's colour as the stored BGR number; setting it paints the swatch.
    long ColourValue() const { return colour_; }
    void SetColourValue(long bgr);

    // A number field: plain while it has the focus, shown in `displayFormat` (a number format
    // of vb::FormatNumber, "" none) otherwise. When left, its text becomes the number it starts
    // with; `leaveCheck`, if given, answers a refusal's text (0 passes) and a refusal is shown,
    // with the focus back on the field and its text selected.
    void AddNumberField(QLineEdit* field, const QString& displayFormat, std::function<long(double)> leaveCheck = {});
    // The number a field holds, and setting it (shown formatted).
    static double NumberValue(const QLineEdit* field);
    void SetNumber(QLineEdit* field, double value);

    // Method options, index 0 upwards: a user's choice (a click while the fields are open,
    // never the screen's own setting of an option) calls `chosen` with the index.
    void AddMethodOptions(const std::vector<QRadioButton*>& options, std::function<void(int index)> chosen);
    // The option chosen; -1 none. Setting one changes no field.
    int MethodIndex() const;
    void SetMethodIndex(int index);
    // Selects the field's whole text and gives it the focus (a refused field).
    static void FocusField(QWidget* field);

Q_SIGNALS:
    void editModeChanged(bool edit);
    // Records: Close was pressed (only offered in browse mode).
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(const QString& gridName);
    void RowChosen(int row);
    void EnableFields(bool on);
    void ApplyStates();
    void ApplyRecordStates();
    void ShowCurrent();
    void HeaderClicked(int column);
    void LeaveNumberField(QLineEdit* field);

    qv::MaintenanceLogic& logic_;
    std::vector<Column> columns_;
    std::vector<QWidget*> fieldWidgets_;
    QTableWidget* grid_;
    QGridLayout* fields_;
    QPushButton* cmdNew_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdDelete_;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdColour_ = nullptr;
    QLabel* swatch_ = nullptr;
    QLayout* buttonRow_ = nullptr;
    struct NumberField {
        QLineEdit* field;
        QString format;
        std::function<long(double)> leaveCheck;
    };
    std::vector<NumberField> numbers_;
    std::vector<QRadioButton*> methods_;
    std::function<void(int)> methodChosen_;
    HeaderSortState sort_;
    long colour_ = 0xE0E0E0;
    bool records_ = false;
    bool actionTaken_ = false; // New, Edit or Delete used since the load
    bool fieldsStale_ = true;  // fields added since their enabling was last set
    bool editMode_ = false;
    bool filling_ = false;
    bool fieldsOn_ = false;
};

} // namespace qvui
