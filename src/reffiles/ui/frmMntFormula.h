#pragma once
// The editor of one extra-charge formula set: its name and seven rows of name, formula,
// suppress-when-zero and note. Formulas are built at the caret with the operator buttons, the
// tag picker and the food-code list; Validate checks them, OK checks the set and saves it.
// The caller sets ActionMode (0 new, 1 the set Id), shows it modally and reads CancelForm
// (false after a save). The rules live in reffiles::MntFormulaLogic.
#include "core/ui/TouchUi.h"
#include "reffiles/MntFormulaLogic.h"

#include <array>

class QCheckBox;
class QLineEdit;

class frmMntFormula : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntFormula(QWidget* parent = nullptr);
    void SetActionMode(long mode) { logic_.actionMode = mode; }
    void SetId(long id) { logic_.id = id; }
    const reffiles::MntFormulaLogic& Logic() const { return logic_; }
    // The row (0 to 6) whose formula box last lost the focus: the operators' target.
    int OperatorRow() const { return lastRow_; }

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes from the set as the logic holds it.
    void ShowSet();
    struct Row {
        QLineEdit* name;
        QLineEdit* formula;
        QCheckBox* suppressZero;
        QLineEdit* description;
        int selStart = 0; // the formula box's selection (or caret) as last seen
        int selLength = 0;
    };
    QWidget* BuildRows();
    QWidget* BuildToolRow();
    void Remember(int row);
    void ReadBoxes();
    void InsertInto(int row, const QString& text);
    void InsertTag(int row);
    void InsertFoodId(int row);
    void ShowTips();
    void Validate();
    void Ok();
    void Focus(const reffiles::MntFormulaLogic::Refusal& r);

    reffiles::MntFormulaLogic logic_;
    QLineEdit* txtFormulaName_;
    std::array<Row, reffiles::kFormulaSlots> rows_{};
    int lastRow_ = 0;
};

// The editor as the formula list opens it: true when it saved the set.
bool ShowMntFormula(long actionMode, long id, QWidget* parent = nullptr);
