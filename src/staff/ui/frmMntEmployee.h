#pragma once
// The employee maintenance screen: the employees on the left with New, Edit and Delete, one
// employee's details on the right with Save, Cancel and Close. The rules live in
// staff::MntEmployeeLogic and the employee records.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "staff/MntEmployeeLogic.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmMntEmployee : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntEmployee(QWidget* parent = nullptr);

protected:
    void Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct DateBox {
        QCheckBox* tick;
        QDateEdit* date;
    };
    QWidget* BuildListSide();
    QWidget* BuildPanel();
    DateBox NewDateBox(const QString& name, QWidget* parent);
    QLabel* NewLabel(const QString& name, QWidget* parent);
    void refreshGrid(long current);
    long CurrentEmployee() const;
    void ShowDetail();
    void ClearDetail();
    void FillGroups(const std::array<long, 4>& stored);
    staff::EmployeeRecord ReadPanel() const;
    void ApplyMode();
    void NewEmployee();
    void EditEmployee();
    bool SaveDB();
    // The box a refused rule names; null for none.
    QWidget* BoxOf(staff::EmployeeField field) const;
    void cmdCancel_Click();
    void DeleteEmployee();

    staff::MntEmployeeLogic logic_;
    staff::EmployeeMode mode_ = staff::EmployeeMode::View;
    bool checkingLoginId_ = false;
    qvui::HeaderSortState sort_;
    staff::EmployeeRecord shown_; // the stored record shown in the panel
    QTableWidget* flex_;
    QLabel* lbpTitle_;
    QLineEdit* txtEmpId_;
    QLineEdit* txtEmployeeName_;
    QLineEdit* txtFamilyName_;
    QRadioButton* optGender0_;
    QRadioButton* optGender1_;
    QLineEdit* txteMail_;
    DateBox dtpDOB_{}, dtpDateJoin_{}, dtpDateTerminate_{};
    QComboBox* cboTitle_;
    QPlainTextEdit* txtNotes_;
    QLineEdit* txtLoginId_;
    QLineEdit* txtPassword_;
    std::array<QComboBox*, 4> cboLoginGroup_{};
    QCheckBox* ckisLocked_;
    std::vector<std::pair<QLabel*, long>> labels_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClose_;
};

namespace staff_ui {
// Menu code MNTEMP: the employee maintenance screen, shown modally.
void ShowMntEmployee(QWidget* owner);
} // namespace staff_ui
