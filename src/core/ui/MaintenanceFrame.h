#pragma once
// The frame of a set-up screen made of a list and one record's fields: the list grid on the
// left, the screen's fields on the right, and New, Update and Delete under them. It runs the
// record cycle of qv::MaintenanceLogic: browse mode (the list, New and Delete usable) and edit
// mode (entered by typing into a field or touching a box of the page; only Update usable,
// the list and the other buttons locked). The screen supplies what varies through the
// callbacks: how a row fills its fields, what New puts there, and how its fields are saved.
#include "core/MaintenanceLogic.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QGridLayout;
class QPushButton;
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

    MaintenanceFrame(qv::MaintenanceLogic& logic, const Names& names, QWidget* parent = nullptr);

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

Q_SIGNALS:
    void editModeChanged(bool edit);

private:
    void RowChosen(int row);
    void EnableFields(bool on);
    void ApplyStates();

    qv::MaintenanceLogic& logic_;
    std::vector<Column> columns_;
    std::vector<QWidget*> fieldWidgets_;
    QTableWidget* grid_;
    QGridLayout* fields_;
    QPushButton* cmdNew_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdDelete_;
    bool editMode_ = false;
    bool filling_ = false;
    bool fieldsOn_ = false;
};

} // namespace qvui
