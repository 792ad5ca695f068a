#pragma once
// The member list: filters by number, name and last name, New and Edit open the member
// screen, Delete takes a member after the typed YES (refused while it has bookings), Import
// and Send mail go to their dialogs, a touch on a heading sorts.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmListCust : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListCust(QWidget* parent = nullptr);
    bool AllowEdit = false;
    bool ChangeData = false;

protected:
    void Load() override;

private:
    // Reads the rows again under the filter; false (rows kept) when a Go found none.
    bool RefreshCustList(bool fromGo = false);
    void RowChanged();
    long CurrentCustId() const;
    void OpenMember(long keyId);
    void Delete();
    void SendMail();

    QLineEdit *txtMbrNo_, *txtCustName_, *txtLastName_;
    QTableWidget* fxgCust_;
    QPushButton* cmdSItem_[4];
    QPushButton* cmdImport_;
    QPushButton* cmdSendMail_;
    QLabel* lblTotal_;
    qvui::HeaderSortState sort_;
};

// Menu code CUSTOMER.
void ShowListCust(QWidget* parent = nullptr);
