#pragma once
// The login-group screen: the groups on the left with New, Edit and Delete; a group's name,
// role, functions and discounts on the right with Save, Cancel and Close. The rules live in
// staff::MntLoginGroupLogic.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "staff/MntLoginGroupLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class frmMntLoginGroup : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntLoginGroup(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    enum class Mode { View, New, Edit };
    QWidget* BuildListSide();
    QWidget* BuildPanel();
    // Reads the groups again with `current` current; when it is gone, the row at `rowIfGone`
    // (or the last one).
    void refreshGrid(long current, int rowIfGone = 0);
    long CurrentGroup() const;
    void ShowDetail();
    void ShowRows();
    void ShowFunctionTicks(int row);
    void ApplyMode();
    void FunctionChanged(QTableWidgetItem* item);
    void DiscountChanged(QTableWidgetItem* item);
    void RoleChanged();
    void cmdNew_Click();
    void cmdEdit_Click();
    bool SaveDB();
    void cmdCancel_Click();
    void cmdDelete_Click();

    staff::MntLoginGroupLogic logic_;
    Mode mode_ = Mode::View;
    qvui::HeaderSortState sort_;
    QTableWidget* flex_;
    QLabel* lbpName_;
    QLabel* lbpRole_;
    QLineEdit* txtLoginGroupName_;
    QLabel* lblGroupType_;
    QComboBox* cboRole_;
    QTableWidget* lvFunction_;
    QTableWidget* lvDiscount_;
    QCheckBox* ckCheckAll_[2]; // "Select all": 0 the functions, 1 the discounts
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClose_;
};

namespace staff_ui {
// Menu code MNTLOGINGP: the login-group screen, shown modally.
void ShowMntLoginGroup(QWidget* owner);
} // namespace staff_ui
