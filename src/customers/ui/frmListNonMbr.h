#pragma once
// The guest (non-member) list: filters by name, last name and phone, New and Edit open the
// guest screen, Delete takes a guest after the typed YES (never the shared default guest),
// Import and Send mail go to their dialogs, a touch on a heading sorts.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmListNonMbr : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListNonMbr(QWidget* parent = nullptr);
    bool AllowEdit = false;
    bool ChangeData = false;

protected:
    void Load() override;

private:
    bool RefreshList(bool fromGo = false);
    static int NameColumn();
    static int LastNameColumn();
    void RowChanged();
    long CurrentId() const;
    void Delete();
    void SendMail();

    QLineEdit *txtCustName_, *txtLastName_, *txtPhoneNo_;
    QTableWidget* fxgCust_;
    QPushButton* cmdSItem_[4];
    QPushButton *cmdImport_, *cmdSendMail_;
    QLabel* lblTotal_;
    qvui::HeaderSortState sort_;
    bool byName_ = false; // after Reset: in name order
};

// Menu code NONMBR.
void ShowListNonMbr(QWidget* parent = nullptr);
