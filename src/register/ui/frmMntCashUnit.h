/*
 * Declares the denomination dialog, whose methods share the rows in logic_, the amount last shown
 * or typed, and the flag that tells a new entry from a change.
 */
#pragma once
// The cash denominations the count screens list: at most twelve, added, changed and deleted
// one at a time.
#include "core/ui/TouchUi.h"
#include "register/CashUnitLogic.h"
#include "core/ui/HeaderSort.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmMntCashUnit : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntCashUnit(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    // 0 makes the first line current, -1 the last, and a row's id that row.
    void refreshGrid(long currentId = 0);
    void ShowDetail();
    void SetEditMode(bool edit);
    bool ReadAmount();
    bool SaveDB();
    const qv::cashreg::CashUnitRow* Current() const;

    qv::cashreg::MntCashUnitLogic logic_;
    qv::Currency amount_;
    // Set by New and cleared when the entry is saved or given up.
    bool newEntry_ = false;
    QTableWidget* flex_ = nullptr;
    qvui::HeaderSortState sort_;
    QLineEdit* medCashUnitAmt_ = nullptr;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
