#pragma once
// The customer search: members or non-members by number, name, last name or phone, on the
// touch screen (a keyboard button per field, Up and Down by one row). Select hands back the
// key and kind; the close box is Cancel. The queries live in customers::SearchCustomers.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmSearchCust : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSearchCust(QWidget* parent = nullptr);
    // Set before showing: the kind the dialog opens with. Read after Select: the chosen kind.
    bool IsMember = true;
    // The chosen customer's key after Select.
    long CustId = 0;

protected:
    void Load() override;

private:
    void SwitchKind();
    void Refresh();
    void Find();
    void Reset();
    void Select();

    QRadioButton* optMember_;
    QRadioButton* optNonMember_;
    QLabel *lbpMbrNo_, *lbpPhoneNo_, *lbpLastName_;
    QLineEdit *txtMbrNo_, *txtCustName_, *txtLastName_, *txtPhoneNo_;
    QPushButton* cmdKeyBoard_[4];
    QTableWidget* fxg_;
    qvui::HeaderSortState sort_;
    // The conditions of the last Find; Reset clears them.
    QString mbrNo_, name_, lastName_, phone_;
};

// Opens the search; false when cancelled, else custId and isMember hold the choice.
bool SearchCust(bool& isMember, long& custId, QWidget* parent = nullptr);
