#pragma once
// The flag picker of bookings and waiting tickets, and the editor of the flags' descriptions.
//
// Modal protocol: SetInitFlagType (the group: 0 reservation manager, 1 host stand and floor
// plan, 2 waiting list; -1 from the settings, any group and the descriptions editable),
// SetInitFlag (the record's MarkFlag, 0 for none), SetFlagDate (shown as it is); exec(); then
// CancelForm() and SelectedFlag() (the flag id, 0 for no flag). A fresh instance per use.
#include "core/ui/TouchUi.h"
#include "tables/SelectFlagLogic.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectFlag : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectFlag(QWidget* parent = nullptr);

    void SetInitFlagType(long type) { logic_.InitFlagType = type; }
    void SetInitFlag(float flag) { logic_.InitFlag = flag; }
    void SetFlagDate(const QString& date) { logic_.FlagDate = date; }

    float SelectedFlag() const { return logic_.SelectedFlag(); }

protected:
    void Load() override;

private:
    void ShowGroup();
    void ShowEditing();
    void ModifyDescriptions();

    qv::tables::SelectFlagLogic logic_;
    QComboBox* cboFlagType_;
    QButtonGroup* optGroup_;
    std::array<QPushButton*, 4> optFlag_{};
    std::array<QLineEdit*, 3> txtFlagDescription_{};
    QPushButton* cmdModifyDesc_;
    QLabel* lbpFlagDate_;
    QLabel* lblFlagDate_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};
