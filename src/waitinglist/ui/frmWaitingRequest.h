#pragma once
// The waiting-ticket dialog: party size on a large pad, the customer, the wishes and the
// venue, with the queue's proposed table and estimated wait. Protocol: fill Properties()
// (ActionMode, ServiceItemId, VenueID, WaitingId for an edit, whatever else is known), exec(),
// read CancelForm() and then Properties(). Cancel and the close box cancel.
#include "core/ui/TouchUi.h"
#include "waitinglist/WaitingRequestLogic.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmWaitingRequest : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmWaitingRequest(QWidget* parent = nullptr);

    qv::waitinglist::TicketRequest& Properties() { return logic_.p; }
    const qv::waitinglist::WaitingRequestLogic& Logic() const { return logic_; }

protected:
    void Load() override;

private:
    void ShowCovers();
    void SetCustomerMode(int mode);
    void SelectOption(int index);
    void ShowCustomerFields();
    void FindCustomer();
    void KeyBoard(int index);
    void PickVenue();
    void Override();
    void PickTitle();
    void Ok();

    qv::waitinglist::WaitingRequestLogic logic_;
    QGroupBox* fraNumPad_;
    QLabel* lblNumDisplay_;
    std::array<QPushButton*, 12> cmdNumPad_{};
    QGroupBox* fraCustomerInfo_;
    std::array<QRadioButton*, 2> optCustomerType_{};
    QLabel* lbpMembershipNo_;
    QLabel* lblMemberShipNo_;
    QLabel* lbpCustomerName_;
    QLineEdit* txtCustName_;
    QLabel* lbpLastName_;
    QLineEdit* txtLastName_;
    QLabel* lbpCustomerSalutation_;
    QPushButton* cmdTitle_;
    QPushButton* cmdFindCustomer_;
    QLabel* lbpContactPhone1_;
    QLineEdit* medContactNumber_;
    std::array<QPushButton*, 4> cmdKeyBoard_{};
    QGroupBox* fraPreference_;
    QLabel* lbpPreference_;
    QPlainTextEdit* txtPreference_;
    QCheckBox* ckSmoke_;
    QCheckBox* ckShareTable_;
    QPushButton* cmdVenue_;
    QLabel* lbpEstimateWait_;
    QLabel* lblEstimateWait_;
    QPushButton* cmdOverride_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};
