#pragma once
// The guest (non-member) screen: its record, OK to save (with the right NONMBR), Cancel, and
// the move to the members. What it decides lives in customers::NonMbrLogic.
#include "core/ui/TouchUi.h"
#include "customers/NonMbrLogic.h"

class CustHistoryPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmMntNonMbr : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntNonMbr(QWidget* parent = nullptr);
    bool AllowEdit = false;
    long CustId = 0;
    long ActionMode = 0; // 0 new, 1 existing
    // The member made by the move, 0 when none.
    long NewMemberId = 0;

protected:
    void Load() override;

private:
    void Collect(qv::customers::NonMbrRecord& rec) const;
    void Ok();
    void MoveToMember();

    qv::customers::NonMbrRecord rec_;
    QComboBox *cboTitle_, *cboReferral_;
    QLineEdit *txtCustName_, *txtLastName_, *medContactPhone1_, *medContactPhone2_, *txtEmail_, *txtReferralDesc_;
    QPlainTextEdit* txtRemark_;
    QLabel *lbpCustName_, *lbpLastName_;
    QPushButton *cmdMoveToMember_, *cmdOk_, *cmdCancel_;
    CustHistoryPanel* history_;
};

// Opens a guest (actionMode 0: a new one). False when left with Cancel.
bool ShowMntNonMbr(long custId, long actionMode, bool allowEdit, QWidget* parent = nullptr);
