#pragma once
// Correction and removal of pay-outs already entered: the list of every pay-out, the one
// chosen with the header of its register session, edited or deleted; the session's pay-out
// total follows each change.
#include "core/ui/TouchUi.h"
#include "register/PayOutLogic.h"
#include "core/ui/HeaderSort.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmMntPayOut : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntPayOut(QWidget* parent = nullptr);
    void DoInitialSettings();

protected:
    void Load() override;

private:
    void refreshGrid(long keepId = 0);
    void ShowDetail();
    void SetCRInfo(long cashRegHistId);
    void SetEditMode(bool edit);
    bool SaveDB();
    void DeleteItem();
    // The pay-out of the grid's current row as it was read; nullptr when there is none.
    const qv::cashreg::PayOutRow* Current() const;
    void FillTypes(long ownTypeId);
    // The employees, and the pay-out's own one even when deleted since, so a save keeps it.
    void FillEmployees(long ownEmployeeId);
    void ReadAmount();

    qv::cashreg::MntPayOutLogic logic_;
    std::vector<long> employeeIds_;
    std::vector<std::pair<long, QString>> employees_; // read once as the form opens
    bool editStarted_ = false;
    qv::Currency amount_;
    QTableWidget* flex_ = nullptr;
    qvui::HeaderSortState sort_;
    QLabel* lblId_ = nullptr;
    QLabel* lblPayoutDate_ = nullptr;
    QLabel* lblCR_ = nullptr;
    QLabel* lblCashInBy_ = nullptr;
    QLabel* lblCashOutBy_ = nullptr;
    QLabel* lblCashInDate_ = nullptr;
    QLabel* lblCashOutDate_ = nullptr;
    QComboBox* cboPayOutType_ = nullptr;
    QComboBox* cboPayToEmployee_ = nullptr;
    QLineEdit* txtPayTo_ = nullptr;
    QLineEdit* medPayOutAmount_ = nullptr;
    QLineEdit* txtPayDescription_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdAmtPad_ = nullptr;
    QPushButton* cmdKeyBoard0_ = nullptr;
    QPushButton* cmdKeyBoard1_ = nullptr;
};
