/*
 * Declares a Qt dialog that keeps its widgets and its logic object side by side. Callers reach the
 * logic and its properties by reference, while the private methods take loaded records, field
 * choices and save results in the logic's own types. What the user types stays in the widgets
 * until Fields() gathers it into one BookingFields value. Three flags and one text hold the form's
 * own state between events.
 */
#pragma once
// The booking form: a new booking, or an opened booking or future waiting entry to look at,
// change, book again on other tables or move to the waiting list. The caller sets Props(),
// exec()s the form and reads CancelForm(). The rules live in MakeReservationLogic.
#include "core/ui/TouchUi.h"
#include "reservations/MakeReservationLogic.h"

// Forward declarations are enough because the class holds these types only by pointer. Code that
// calls into a widget needs its full Qt header.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QAction;

class frmMakeReservation : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMakeReservation(QWidget* parent = nullptr);

    // Hands out a reference, not a copy, so a write here changes what logic_ works with at once.
    // Don't keep the reference after the form is destroyed.
    qv::reservations::BookingFormProps& Props() { return logic_.props; }
    qv::reservations::MakeReservationLogic& Logic() { return logic_; }
    // The fields as they stand.
    qv::reservations::BookingFields Fields() const;

protected:
    void Load() override;
    // Qt calls this only for objects on which the form was installed as a filter. Returning true
    // stops the event before it reaches the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void SetLangCaptions();
    void FillLists();
    void LoadOpened();
    void SetField(const qv::reservations::LoadedBooking& b);
    void ShowOptionalFields();
    void RebuildTimes();
    void SetCoversAndDuration();
    void SetCustomerFields(long type);
    void CustomerOptionChosen(int index);
    void ShowCounts(long custId, bool isMember);
    void ShowCustomer(const qv::reservations::CustomerDetails& c);
    void CheckSpecialDate(bool tell);
    void CardGuaranteeChanged();
    void Focus(qv::reservations::FocusField field);
    void AfterSave(qv::reservations::SaveOutcome outcome);

    // Buttons
    void FindCustomer();
    void SelectTable();
    void AddWaitingList();
    void SaveClicked();
    void TimeDropDown();
    void TimeLeft();
    void EmailLeft();

    // Held by value, so it lives exactly as long as the form. C++ destroys members before the
    // QWidget base deletes child widgets, so a late signal from a child must not reach logic_.
    qv::reservations::MakeReservationLogic logic_;
    bool formReady_ = false;
    // Qt emits currentIndexChanged for changes made in code as well as by the user, so a slot
    // can't tell the two apart from the signal alone.
    bool filling_ = false;
    bool checkingFocus_ = false;
    // Starts as a null QString, for which isEmpty() is also true.
    QString loadedTimeText_;

    // This pointer and the widget pointers below have no initialiser, so each must be assigned
    // before any method or event handler reads it.
    QAction* mnuOption_;
    QGroupBox *fraCustomerInfo_, *fraContact_, *fraCC_, *fraStStat_;
    QLabel *lbpBookingId_, *lblBookingId_, *lblStatus_, *imgStatus_, *imgConfirm_, *imgFlag_, *imgIResv_;
    QLabel *lbpDate_, *lblWeekday_, *lbpMealPeriod_, *lbpTime_, *lbpDuration_, *lbpMin_, *lblEffectiveDate_;
    QDateEdit* dtpCalendarDate_;
    QComboBox *cboMealPeriod_, *cboTime_, *cboDuration_, *cboCovers_, *cboAdult_, *cboChildren_, *cboInfants_;
    QLabel *lbpCovers_, *lbpAdult_, *lbpChildren_, *lbpInfants_;
    // Two buttons, so the valid indexes are 0 and 1.
    QRadioButton* optCustomerType_[2];
    QLabel *lbpMembershipNo_, *lbpCustomerSalutation_, *lbpCustomerName_, *lbpLastName_, *lbpNotes_;
    QLineEdit *txtMembershipNo_, *txtCustName_, *txtLastName_, *txtNotes_;
    QPushButton *cmdFindCustomer_, *cmdShowCustomer_;
    QComboBox* cboTitle_;
    QLabel *lblCustSpecialDate_, *imgSpecialDate_[2];
    QLabel *lbpContactPhone1_, *lbpContactPhone2_, *lblRequired_, *lbpEmail_;
    QLineEdit *medContactNumber_[2], *txtemail_;
    QPushButton* cmdUpdateContact_;
    QLabel *lbpReferral_, *lbpOtherRefSource_, *lbpSpecialDate_, *lbpPreference_, *lbpRoomNo_, *lbpDeposit_;
    QLabel *lblUserfield1_, *lblUserfield2_, *lbpSelectedTable_;
    QComboBox *cboReferral_, *cboSpecialDate_;
    // These are all line edits, so even the deposit is read as text and has to be converted before
    // any arithmetic.
    QLineEdit *txtReferralDesc_, *txtPreference_, *txtRoomNo_, *medDeposit_, *txtUserfield1_, *txtUserfield2_, *txtSelectedTable_;
    QCheckBox* ckSmoke_;
    QCheckBox* ckCardGuarantee_;
    QLabel *lbpCCNumber_, *lbpCCType_, *lbpCCCustName_, *lbpCCExpiry_;
    QLineEdit *medCCNumber_, *txtCCName_, *txtCCExpiry_;
    QComboBox* cboCCType_;
    QPushButton *cmdGetCCInfo_, *cmdUpdateCC_;
    QLabel *lbpTakenBy_, *lblTakenTime_, *lbpConfirmBy_, *lblConfirmTime_, *lbpFlagBy_, *lblFlagBy_, *lblFlagTime_;
    QLabel *lbpLastUpdate_, *lblLastUpdateTime_, *lblLastUpdateBy_, *lbpNotificationSend_, *lblNotificationSendTime_;
    QLabel *lbpReminderSend_, *lblReminderSendTime_;
    QComboBox *cboTakenBy_, *cboConfirmBy_;
    QLabel *lbpUpcomingStat_, *lbpServedStat_, *lbpCancStat_, *lbpNoShowStat_, *lbpTotalStat_;
    QLabel *lblUpcomingStat_, *lblServedStat_, *lblCancStat_, *lblNoShowStat_, *lblTotalStat_;
    QPushButton *cmdSelectTable_, *cmdAddWaitingList_, *cmdSave_, *cmdCancel_;
};

namespace reservations_ui {

// Opens the booking form with the caller's properties; true when it wrote the booking or the
// waiting entry (CancelForm False).
bool ShowMakeReservation(const qv::reservations::BookingFormProps& props, QWidget* parent = nullptr);

} // namespace reservations_ui
