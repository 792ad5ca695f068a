#pragma once
// The list of extra-charge formula sets: New and Edit open the formula editor, Delete takes a
// set after the typed YES, a touch on a heading sorts the list. The rules live in
// reffiles::ListFormulaLogic.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "reffiles/ListFormulaLogic.h"

class QPushButton;
class QTableWidget;

class frmListFormula : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListFormula(QWidget* parent = nullptr);
    const reffiles::ListFormulaLogic& Logic() const { return logic_; }

protected:
    void Load() override;

private:
    void RefreshGrid();
    void RowChosen(int row);
    void HeaderClicked(int column);
    void ApplyStates();

    reffiles::ListFormulaLogic logic_;
    qvui::HeaderSortState sort_;
    bool filling_ = false;
    QTableWidget* flex_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
};

// Menu code AUTOEXTRA.
void ShowListFormula(QWidget* parent = nullptr);
