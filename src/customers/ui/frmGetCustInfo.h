#pragma once
// The customer of a check: a member found with the search (only its notes editable), or a
// guest found or typed in. OK writes through customers::CheckCustLogic.
#include "core/ui/TouchUi.h"
#include "customers/CheckCustLogic.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmGetCustInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmGetCustInfo(QWidget* parent = nullptr);
    long CheckId = 0;

protected:
    void Load() override;

private:
    void SetCustomerType(bool member);
    void Show(const qv::customers::CheckCustomer& c);
    void LockIdentity(bool locked);
    void FindCustomer();
    void Ok();

    qv::customers::CheckCustomer cust_;
    QRadioButton *optNonMember_, *optMember_;
    QLabel* lbpMembershipNo_;
    QLineEdit *txtMembershipNo_, *txtCustName_, *txtLastName_, *medContactNumber_[2], *txtemail_;
    QPlainTextEdit* txtNotes_;
    QPushButton *cmdFindCustomer_, *cmdTitle_, *cmdKeyBoard_[6];
};

void GetCustInfo(long checkId, QWidget* parent = nullptr);
