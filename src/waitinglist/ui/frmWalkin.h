#pragma once
// The walk-in screen: a party without a booking, or a booking of the host stand to complete
// and seat. Covers, duration, preference, smoke and an optional customer; the party is seated
// at tables from the chooser, saved, or moved to the waiting list. Protocol: fill Properties()
// (VenueID, ServiceItemId, ActionMode, Covers, CustId, CustomerType, BookingId, IsReservation,
// IsInetResv, IsReservePast, TableId), exec(), read CancelForm(): false when the party was
// written. Cancel and the close box leave it true.
#include "core/ui/TouchUi.h"
#include "waitinglist/WalkinLogic.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frmWalkin : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmWalkin(QWidget* parent = nullptr);

    qv::waitinglist::WalkinLogic& Properties() { return logic_; }
    const qv::waitinglist::WalkinLogic& Logic() const { return logic_; }

protected:
    void Load() override;
    void done(int r) override;

private:
    void ShowCustomerInfo();
    void ShowState();
    void ShowCustomer();
    void ReadCustomer();
    void SetCustomerTypeControls(long type);
    void LockNameFields();
    void SetPreferenceCaption();
    void ShowCurrentTime();
    void Covers();
    void Duration();
    void Preference();
    void Title();
    void KeyBoard(int index);
    void FindCustomer();
    void OptionClicked(int index);
    void SelectTable();
    void Save();
    void AddWaitingList();

    qv::waitinglist::WalkinLogic logic_;
    bool loaded_ = false;
    // The screen has ended (written, moved to the list or cancelled): a press that reaches it
    // afterwards, the second tap of a double tap, is not acted on.
    bool ended_ = false;
    QLabel* lbpDate_;
    QLabel* lblWalkinDate_;
    QLabel* lblWeekday_;
    QLabel* lbpTime_;
    QLabel* lblWalkinTime_;
    QLabel* lblTime_;
    QLabel* lblServiceDesc_;
    QLabel* lblStatus_;
    QLabel* lbpBookingId_;
    QLabel* lblBookingId_;
    QLabel* imgResv_;
    QLabel* imgIResv_;
    QLabel* lbpCovers_;
    QPushButton* cmdCovers_;
    QLabel* lbpDuration_;
    QPushButton* cmdDuration_;
    QLabel* lblTableSelected_;
    QGroupBox* fraPreference_;
    QPushButton* cmdPreference_;
    QLabel* lblPreference_;
    QCheckBox* ckSmoke_;
    QCheckBox* ckEnterCustomer_;
    QGroupBox* fraCustomerInfo_;
    std::array<QRadioButton*, 2> optCustomerType_{};
    QPushButton* cmdFindCustomer_;
    QLabel* lbpMembershipNo_;
    QLineEdit* txtMembershipNo_;
    QLabel* lbpCustomerName_;
    QLineEdit* txtCustName_;
    QLabel* lbpLastName_;
    QLineEdit* txtLastName_;
    QLabel* lbpCustomerSalutation_;
    QPushButton* cmdTitle_;
    std::array<QLabel*, 2> lbpContactPhone_{};
    std::array<QLineEdit*, 2> medContactNumber_{};
    QLabel* lbpEmail_;
    QLineEdit* txtemail_;
    QLabel* lbpNotes_;
    QLineEdit* txtNotes_;
    std::array<QPushButton*, 6> cmdKeyBoard_{};
    QLabel* lbpTotalVisit_;
    QLabel* lblVisitFrequence_;
    QLabel* lbpLastVisitDate_;
    QLabel* lblLastVisitDate_;
    QLabel* lblSpecialDateDesc_;
    QLabel* imgSpecialDate_;
    QWidget* fraButtons2_;
    QPushButton* cmdAddWaitingList_;
    QPushButton* cmdSelectTable_;
    QLabel* lbpSelectedTable_;
    QLineEdit* txtSelectedTable_;
    QWidget* fraButtons_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QTimer* tmrCurrentTime_;
};
