#pragma once
// The time-card editor: the employees on the left, the chosen employee's time cards on the
// right with two time pickers, Edit, Delete, Save, Cancel and Close. The rules live in
// staff::MntTimeCardLogic.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "staff/MntTimeCardLogic.h"

#include <array>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmMntTimeCard : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntTimeCard(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    QWidget* BuildEmployeeSide();
    QWidget* BuildCardSide();
    void refreshGrid();
    void flexSelChange();
    void ShowCards(long currentCard);
    void ShowCurrentCard();
    long CurrentEmployee() const;
    long CurrentCard() const;
    void SetPicker(int index, const QDateTime& t);
    QDateTime PickerValue(int index) const;
    void ApplyButtonRules();
    void cmdEdit_Click();
    void cmdSave_Click();
    bool SaveDB();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void LeaveEdit();

    staff::MntTimeCardLogic logic_;
    bool editing_ = false;
    qvui::HeaderSortState sort_;
    QTableWidget* flex_;
    QTableWidget* fxgClockIO_;
    QLabel* lbpTitle_;
    QLabel* lbpEmployeeID_;
    QLabel* lbpEmployeeName_;
    QLabel* lblEmployeeId_;
    QLabel* lblEmployeeName_;
    QGroupBox* fraClockIO_;
    std::array<QLabel*, 2> lbpClockIO_{};
    std::array<QCheckBox*, 2> ckClockIO_{};
    std::array<QDateTimeEdit*, 2> dtpClockIOTime_{};
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClose_;
};

namespace staff_ui {
// Menu code EDTIMECARD: the time-card editor, shown modally.
void ShowMntTimeCard(QWidget* owner);
} // namespace staff_ui
