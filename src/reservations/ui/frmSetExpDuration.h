#pragma once
// Expected durations by meal period and party size: the grid of minutes, a cell changed in
// steps of 15 with the up-down, a reset to the periods' defaults, a fill from past visits, and
// Save (the changed cells) or Cancel (asks after up-down edits). The rules live in
// SetExpDurationLogic.
#include "core/ui/TouchUi.h"
#include "reservations/SetExpDurationLogic.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmSetExpDuration : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSetExpDuration(QWidget* parent = nullptr);
    qv::reservations::SetExpDurationLogic& Logic() { return logic_; }
    QTableWidget* Grid() const { return fxgDuration_; }

protected:
    void Load() override;

private:
    void ShowGrid();
    void CellChosen();
    void Step(int direction);
    void Cancel();

    qv::reservations::SetExpDurationLogic logic_;
    QLabel* lbpPrompt_;
    QTableWidget* fxgDuration_;
    QLabel* lbpDuration_;
    QLineEdit* txtDuration_;
    QPushButton* udDown_;
    QPushButton* udUp_;
    QLabel* lbpMin_;
    QLabel* lblStatus_;
    std::array<QPushButton*, 2> cmdCalcuate_{};
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
};
