#pragma once
// The member list: filters by number, name and last name, New and Edit open the member
// screen, Delete takes a member after the typed YES (refused while it has bookings), Import
// and Send mail go to their dialogs, a touch on a heading sorts.
#include "core/Db.h"
#include "core/ui/TouchUi.h"

#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qvui {
class RowsModel;
}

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
    qvui::RowsModel* rows_;
    QTableView* fxgCust_;
    QPushButton* cmdSItem_[4];
    QPushButton* cmdImport_;
    QPushButton* cmdSendMail_;
    QLabel* lblTotal_;
};

namespace customers_ui {
// The member list's rows from the members' recordset (customers::ListMembers), each cell
// formatted once.
std::vector<QStringList> MemberRows(const qv::Recordset& rs);
// Shows the rows in the member list: headings, widths, hidden key columns, the registration
// date sorted by its key, the rows marked as in number order.
void ShowMemberRows(qvui::RowsModel* model, QTableView* grid, std::vector<QStringList> rows);
} // namespace customers_ui

// Menu code CUSTOMER.
void ShowListCust(QWidget* parent = nullptr);
