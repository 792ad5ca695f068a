/*
 * Runs the booking form, which takes, shows and changes a reservation or waiting-list entry, while
 * rules and stored data stay with logic_. Load fills the lists, then proposes a new booking or
 * shows the one read by LoadOpened and SetField. Fields gathers the controls into one value for
 * the save, table and waiting-list actions, and AfterSave turns their outcome into closing,
 * re-reading or staying open. Two flags steer the signal handlers: filling_ keeps list and date
 * changes made by code from rebuilding the times, and formReady_ keeps loading from clearing
 * customer fields or starting the checks made on leaving a field.
 */
#include "reservations/ui/frmMakeReservation.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/OptionalDateEdit.h"
#include "core/ui/ScrollBody.h"
#include "core/ui/TouchStyle.h"
#include "reservations/ui/FormControls.h"
#include "reservations/ui/ResourcePixmaps.h"
#include "rules/CustomerDisplay.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::reservations;
using namespace reservations_ui;

namespace {

// The time list runs the typed-time scan when it drops down.
class TimeCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the list opens, so the row it selects is already the current one when the popup
    // appears. An unset callback is skipped.
    std::function<void()> onPopup;
    void showPopup() override
    {
        if (onPopup) onPopup();
        QComboBox::showPopup();
    }
};

// The label starts hidden at a fixed size and appears once ShowPicture gives it a resource.
QLabel* Picture(const char* name, QWidget* parent)
{
    auto* l = NamedLabel(name, parent);
    l->setFixedSize(30, 30);
    l->hide();
    return l;
}

// An empty resource name hides the label, so callers clear a picture by passing QString(). The
// name is also kept as a property on the label, where it can be read back without comparing
// pixmaps.
void ShowPicture(QLabel* l, const QString& resource)
{
    l->setProperty("resource", resource);
    l->setPixmap(reservations_ui::ResourcePixmap(resource));
    l->setVisible(!resource.isEmpty());
}

QString Colon(long n) { return bas_common::GetLangText(n) + u':'; }

} // namespace

frmMakeReservation::frmMakeReservation(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMakeReservation"));
    setWindowTitle(QStringLiteral("Make reservation"));
    BuildControls();
    // expandedTo takes the larger value for width and height separately: a size hint of 1400 x 700
    // gives a form of 1400 x 800. The controls must exist by now, or the hint would not count
    // them.
    resize(QSize(1280, 800).expandedTo(sizeHint()));
}

// Creates the controls, lays them out and connects them, but reads no booking. Many labels and
// buttons are still blank here, because SetLangCaptions and Load give them their texts. The
// handlers are connected last, when the controls they touch exist.
void frmMakeReservation::BuildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    mnuOption_ = menuBar->addAction(QStringLiteral("&Option"));
    mnuOption_->setObjectName(QStringLiteral("MnuOption"));
    root->setMenuBar(menuBar);

    // ---- status line ----
    auto* statusRow = new QHBoxLayout;
    lbpBookingId_ = NamedLabel("lbpBookingId", this);
    lbpBookingId_->setText(qvui::Text(3526));
    lblBookingId_ = NamedLabel("lblBookingId", this);
    lblBookingId_->setFont(qvui::TouchFont(14));
    imgStatus_ = Picture("imgStatus", this);
    lblStatus_ = NamedLabel("lblStatus", this);
    lblStatus_->setFont(qvui::TouchFont(14));
    imgConfirm_ = Picture("imgConfirm", this);
    imgFlag_ = Picture("ImgFlag", this);
    imgIResv_ = Picture("imgIResv", this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbpBookingId_, lblBookingId_, imgStatus_, lblStatus_, imgConfirm_, imgFlag_, imgIResv_})
        statusRow->addWidget(w);
    statusRow->addStretch();
    root->addLayout(statusRow);

    // The three columns scroll on a short screen; the status line and the keys stay in view.
    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new qvui::ScrollBody(QStringLiteral("scrBody"), body, this), 1);

    // ---- date, time and party ----
    auto* left = new QGridLayout;
    // r is the current grid row. The last widget placed in a row advances it with r++, so a widget
    // added to a row has to go in before that call or it lands one row lower. The same counter is
    // set back to 0 for the customer and audit grids.
    int r = 0;
    lbpDate_ = NamedLabel("lbpDate", this);
    dtpCalendarDate_ = new QDateEdit(this);
    dtpCalendarDate_->setObjectName(QStringLiteral("dtpCalendarDate"));
    dtpCalendarDate_->setCalendarPopup(true);
    dtpCalendarDate_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    lblWeekday_ = NamedLabel("lblWeekday", this);
    left->addWidget(lbpDate_, r, 0);
    left->addWidget(dtpCalendarDate_, r, 1);
    left->addWidget(lblWeekday_, r++, 2);
    lbpMealPeriod_ = NamedLabel("lbpMealPeriod", this);
    cboMealPeriod_ = NamedCombo("cboMealPeriod", this, false);
    left->addWidget(lbpMealPeriod_, r, 0);
    left->addWidget(cboMealPeriod_, r++, 1, 1, 2);
    lblEffectiveDate_ = NamedLabel("lblEffectiveDate", this);
    left->addWidget(lblEffectiveDate_, r++, 1, 1, 2);
    lbpTime_ = NamedLabel("lbpTime", this);
    // TimeCombo is known only to this source file, so its callback is set through the local
    // pointer; the rest of the form works with cboTime_.
    auto* time = new TimeCombo(this);
    time->setObjectName(QStringLiteral("cboTime"));
    time->setEditable(true);
    // Text typed by the user is not added as an entry. The rows therefore stay in step with the
    // logic's time list, whose positions TimeDropDown uses as row numbers.
    time->setInsertPolicy(QComboBox::NoInsert);
    time->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    time->onPopup = [this] { TimeDropDown(); };
    cboTime_ = time;
    left->addWidget(lbpTime_, r, 0);
    left->addWidget(cboTime_, r++, 1);
    lbpDuration_ = NamedLabel("lbpDuration", this);
    cboDuration_ = NamedCombo("cboDuration", this, true);
    cboDuration_->setInsertPolicy(QComboBox::NoInsert);
    lbpMin_ = NamedLabel("lbpMin", this);
    left->addWidget(lbpDuration_, r, 0);
    left->addWidget(cboDuration_, r, 1);
    left->addWidget(lbpMin_, r++, 2);
    lbpCovers_ = NamedLabel("lbpCovers", this);
    cboCovers_ = NamedCombo("cboCovers", this, true);
    cboCovers_->setInsertPolicy(QComboBox::NoInsert);
    left->addWidget(lbpCovers_, r, 0);
    left->addWidget(cboCovers_, r++, 1);
    lbpAdult_ = NamedLabel("lbpAdult", this);
    lbpChildren_ = NamedLabel("lbpChildren", this);
    lbpInfants_ = NamedLabel("lbpInfants", this);
    cboAdult_ = NamedCombo("cboAdult", this, true);
    cboChildren_ = NamedCombo("cboChildren", this, true);
    cboInfants_ = NamedCombo("cboInfants", this, true);
    left->addWidget(lbpAdult_, r, 0);
    left->addWidget(cboAdult_, r++, 1);
    left->addWidget(lbpChildren_, r, 0);
    left->addWidget(cboChildren_, r++, 1);
    left->addWidget(lbpInfants_, r, 0);
    left->addWidget(cboInfants_, r++, 1);
    lbpSelectedTable_ = NamedLabel("lbpSelectedTable", this);
    txtSelectedTable_ = NamedEdit("txtSelectedTable", this);
    // The names come from the table choice or from the opened booking, not from typing.
    txtSelectedTable_->setReadOnly(true);
    left->addWidget(lbpSelectedTable_, r, 0);
    left->addWidget(txtSelectedTable_, r++, 1, 1, 2);
    lbpPreference_ = NamedLabel("lbpPreference", this);
    txtPreference_ = NamedEdit("txtPreference", this);
    left->addWidget(lbpPreference_, r, 0);
    left->addWidget(txtPreference_, r++, 1, 1, 2);
    ckSmoke_ = new QCheckBox(this);
    ckSmoke_->setObjectName(QStringLiteral("ckSmoke"));
    ckSmoke_->setMinimumHeight(qvui::kTouchRow);
    left->addWidget(ckSmoke_, r++, 1, 1, 2);
    lbpSpecialDate_ = NamedLabel("lbpSpecialDate", this);
    cboSpecialDate_ = NamedCombo("cboSpecialDate", this, false);
    imgSpecialDate_[1] = Picture("imgSpecialDate_1", this);
    left->addWidget(lbpSpecialDate_, r, 0);
    left->addWidget(cboSpecialDate_, r, 1);
    left->addWidget(imgSpecialDate_[1], r++, 2);
    lbpRoomNo_ = NamedLabel("lbpRoomNo", this);
    txtRoomNo_ = NamedEdit("txtRoomNo", this);
    left->addWidget(lbpRoomNo_, r, 0);
    left->addWidget(txtRoomNo_, r++, 1);
    lbpDeposit_ = NamedLabel("lbpDeposit", this);
    medDeposit_ = NamedEdit("medDeposit", this);
    left->addWidget(lbpDeposit_, r, 0);
    left->addWidget(medDeposit_, r++, 1);
    lblUserfield1_ = NamedLabel("lblUserfield1", this);
    txtUserfield1_ = NamedEdit("txtUserfield1", this);
    left->addWidget(lblUserfield1_, r, 0);
    left->addWidget(txtUserfield1_, r++, 1, 1, 2);
    lblUserfield2_ = NamedLabel("lblUserfield2", this);
    txtUserfield2_ = NamedEdit("txtUserfield2", this);
    left->addWidget(lblUserfield2_, r, 0);
    left->addWidget(txtUserfield2_, r++, 1, 1, 2);
    // r now stands one past the last used row; stretching that empty row takes up the spare height
    // and keeps the fields together at the top.
    left->setRowStretch(r, 1);
    left->setColumnStretch(1, 1);
    columns->addLayout(left, 4);

    // ---- customer and contact ----
    auto* middle = new QVBoxLayout;
    fraCustomerInfo_ = new QGroupBox(this);
    fraCustomerInfo_->setObjectName(QStringLiteral("fraCustomerInfo"));
    auto* cust = new QGridLayout(fraCustomerInfo_);
    r = 0;
    auto* options = new QHBoxLayout;
    // Option 0 is the non-member and option 1 the member, while the customer type counts the other
    // way: 0 is a member and 1 is not. Code that goes from one to the other has to swap them, as
    // SetField and CustomerOptionChosen do. Both buttons share one parent, so Qt unchecks one when
    // the other is checked.
    for (int i = 0; i < 2; ++i) {
        optCustomerType_[i] = new QRadioButton(fraCustomerInfo_);
        optCustomerType_[i]->setObjectName(QStringLiteral("optCustomerType_%1").arg(i));
        optCustomerType_[i]->setMinimumHeight(qvui::kTouchRow);
        options->addWidget(optCustomerType_[i]);
    }
    options->addStretch();
    cust->addLayout(options, r++, 0, 1, 3);
    lbpMembershipNo_ = NamedLabel("lbpMembershipNo", fraCustomerInfo_);
    txtMembershipNo_ = NamedEdit("txtMembershipNo", fraCustomerInfo_);
    cmdFindCustomer_ =
        qvui::TouchButton(QStringLiteral("cmdFindCustomer"), QStringLiteral("?"), fraCustomerInfo_, qvui::kMinTouch);
    cust->addWidget(lbpMembershipNo_, r, 0);
    cust->addWidget(txtMembershipNo_, r, 1);
    cust->addWidget(cmdFindCustomer_, r++, 2);
    lbpCustomerSalutation_ = NamedLabel("lbpCustomerSalutation", fraCustomerInfo_);
    cboTitle_ = NamedCombo("cboTitle", fraCustomerInfo_, true);
    cust->addWidget(lbpCustomerSalutation_, r, 0);
    cust->addWidget(cboTitle_, r++, 1);
    lbpCustomerName_ = NamedLabel("lbpCustomerName", fraCustomerInfo_);
    txtCustName_ = NamedEdit("txtCustName", fraCustomerInfo_);
    cust->addWidget(lbpCustomerName_, r, 0);
    cust->addWidget(txtCustName_, r++, 1, 1, 2);
    lbpLastName_ = NamedLabel("lbpLastName", fraCustomerInfo_);
    txtLastName_ = NamedEdit("txtLastName", fraCustomerInfo_);
    cust->addWidget(lbpLastName_, r, 0);
    cust->addWidget(txtLastName_, r++, 1, 1, 2);
    lbpNotes_ = NamedLabel("lbpNotes", fraCustomerInfo_);
    txtNotes_ = NamedEdit("txtNotes", fraCustomerInfo_);
    cust->addWidget(lbpNotes_, r, 0);
    cust->addWidget(txtNotes_, r++, 1, 1, 2);
    // Picture 0 belongs to a special date found for the member by CheckSpecialDate; picture 1,
    // beside the list, belongs to the occasion chosen for this booking.
    imgSpecialDate_[0] = Picture("imgSpecialDate_0", fraCustomerInfo_);
    lblCustSpecialDate_ = NamedLabel("lblCustSpecialDate", fraCustomerInfo_);
    lblCustSpecialDate_->setStyleSheet(QStringLiteral("color: #a05000;"));
    cust->addWidget(imgSpecialDate_[0], r, 0, Qt::AlignRight);
    cust->addWidget(lblCustSpecialDate_, r++, 1, 1, 2);
    lbpReferral_ = NamedLabel("lbpReferral", fraCustomerInfo_);
    cboReferral_ = NamedCombo("cboReferral", fraCustomerInfo_, false);
    cust->addWidget(lbpReferral_, r, 0);
    cust->addWidget(cboReferral_, r++, 1, 1, 2);
    lbpOtherRefSource_ = NamedLabel("lbpOtherRefSource", fraCustomerInfo_);
    txtReferralDesc_ = NamedEdit("txtReferralDesc", fraCustomerInfo_);
    cust->addWidget(lbpOtherRefSource_, r, 0);
    cust->addWidget(txtReferralDesc_, r++, 1, 1, 2);
    cmdShowCustomer_ = qvui::TouchButton(QStringLiteral("cmdShowCustomer"), QString(), fraCustomerInfo_);
    cust->addWidget(cmdShowCustomer_, r++, 0, 1, 3);
    cust->setColumnStretch(1, 1);
    middle->addWidget(fraCustomerInfo_);

    fraContact_ = new QGroupBox(this);
    fraContact_->setObjectName(QStringLiteral("fraContact"));
    auto* contact = new QGridLayout(fraContact_);
    lbpContactPhone1_ = NamedLabel("lbpContactPhone1", fraContact_);
    lbpContactPhone2_ = NamedLabel("lbpContactPhone2", fraContact_);
    medContactNumber_[0] = NamedEdit("medContactNumber_0", fraContact_);
    medContactNumber_[1] = NamedEdit("medContactNumber_1", fraContact_);
    lblRequired_ = NamedLabel("lblRequired_5", fraContact_);
    lblRequired_->setText(QStringLiteral("*"));
    lblRequired_->setStyleSheet(QStringLiteral("color: red;"));
    lbpEmail_ = NamedLabel("lbpEmail", fraContact_);
    txtemail_ = NamedEdit("txtemail", fraContact_);
    cmdUpdateContact_ = qvui::TouchButton(QStringLiteral("cmdUpdateContact"), QString(), fraContact_);
    contact->addWidget(lbpContactPhone1_, 0, 0);
    contact->addWidget(medContactNumber_[0], 0, 1);
    contact->addWidget(lblRequired_, 0, 2);
    contact->addWidget(lbpContactPhone2_, 1, 0);
    contact->addWidget(medContactNumber_[1], 1, 1);
    contact->addWidget(lbpEmail_, 2, 0);
    contact->addWidget(txtemail_, 2, 1, 1, 2);
    contact->addWidget(cmdUpdateContact_, 3, 0, 1, 3);
    contact->setColumnStretch(1, 1);
    middle->addWidget(fraContact_);

    fraStStat_ = new QGroupBox(this);
    fraStStat_->setObjectName(QStringLiteral("fraStStat"));
    auto* stats = new QGridLayout(fraStStat_);
    lbpUpcomingStat_ = NamedLabel("lbpUpcomingStat", fraStStat_);
    lbpServedStat_ = NamedLabel("lbpServedStat", fraStStat_);
    lbpCancStat_ = NamedLabel("lbpCancStat", fraStStat_);
    lbpNoShowStat_ = NamedLabel("lbpNoShowStat", fraStStat_);
    lbpTotalStat_ = NamedLabel("lbpTotalStat", fraStStat_);
    lblUpcomingStat_ = NamedLabel("lblUpcomingStat", fraStStat_);
    lblServedStat_ = NamedLabel("lblServedStat", fraStStat_);
    lblCancStat_ = NamedLabel("lblCancStat", fraStStat_);
    lblNoShowStat_ = NamedLabel("lblNoShowStat", fraStStat_);
    lblTotalStat_ = NamedLabel("lblTotalStat", fraStStat_);
    // Captions and values are paired by position, one grid column per pair, so a new figure must
    // go into both arrays at the same place and the loop's count must grow with them.
    QLabel* captions[] = {lbpUpcomingStat_, lbpServedStat_, lbpCancStat_, lbpNoShowStat_, lbpTotalStat_};
    QLabel* values[] = {lblUpcomingStat_, lblServedStat_, lblCancStat_, lblNoShowStat_, lblTotalStat_};
    for (int i = 0; i < 5; ++i) {
        captions[i]->setAlignment(Qt::AlignCenter);
        values[i]->setAlignment(Qt::AlignCenter);
        values[i]->setFont(qvui::TouchFont(14));
        stats->addWidget(captions[i], 0, i);
        stats->addWidget(values[i], 1, i);
    }
    middle->addWidget(fraStStat_);
    middle->addStretch();
    columns->addLayout(middle, 4);

    // ---- card and audit ----
    auto* right = new QVBoxLayout;
    fraCC_ = new QGroupBox(this);
    fraCC_->setObjectName(QStringLiteral("fraCC"));
    auto* cc = new QGridLayout(fraCC_);
    ckCardGuarantee_ = new QCheckBox(fraCC_);
    ckCardGuarantee_->setObjectName(QStringLiteral("ckCardGuarantee"));
    ckCardGuarantee_->setMinimumHeight(qvui::kTouchRow);
    lbpCCNumber_ = NamedLabel("lbpCCNumber", fraCC_);
    medCCNumber_ = NamedEdit("medCCNumber", fraCC_);
    // The limit holds for setText as well as for typing, so a longer text set by code is cut too.
    // The same goes for the expiry field below.
    medCCNumber_->setMaxLength(19);
    lbpCCType_ = NamedLabel("lbpCCType", fraCC_);
    cboCCType_ = NamedCombo("cboCCType", fraCC_, false);
    lbpCCCustName_ = NamedLabel("lbpCCCustName", fraCC_);
    txtCCName_ = NamedEdit("txtCCName", fraCC_);
    lbpCCExpiry_ = NamedLabel("lbpCCExpiry", fraCC_);
    txtCCExpiry_ = NamedEdit("txtCCExpiry", fraCC_);
    txtCCExpiry_->setMaxLength(4);
    cmdGetCCInfo_ = qvui::TouchButton(QStringLiteral("cmdGetCCInfo"), QString(), fraCC_);
    cmdUpdateCC_ = qvui::TouchButton(QStringLiteral("cmdUpdateCC"), QString(), fraCC_);
    cc->addWidget(ckCardGuarantee_, 0, 0, 1, 2);
    cc->addWidget(lbpCCNumber_, 1, 0);
    cc->addWidget(medCCNumber_, 1, 1);
    cc->addWidget(lbpCCType_, 2, 0);
    cc->addWidget(cboCCType_, 2, 1);
    cc->addWidget(lbpCCCustName_, 3, 0);
    cc->addWidget(txtCCName_, 3, 1);
    cc->addWidget(lbpCCExpiry_, 4, 0);
    cc->addWidget(txtCCExpiry_, 4, 1);
    cc->addWidget(cmdGetCCInfo_, 5, 0, 1, 2);
    cc->setColumnStretch(1, 1);
    right->addWidget(fraCC_);
    // This button sits below the card group and not inside it, so hiding fraCC_ does not hide it;
    // ShowOptionalFields has to switch it separately.
    right->addWidget(cmdUpdateCC_);

    auto* audit = new QGridLayout;
    r = 0;
    lbpTakenBy_ = NamedLabel("lbpTakenBy", this);
    cboTakenBy_ = NamedCombo("cboTakenBy", this, false);
    lblTakenTime_ = NamedLabel("lblTakenTime", this);
    audit->addWidget(lbpTakenBy_, r, 0);
    audit->addWidget(cboTakenBy_, r++, 1);
    audit->addWidget(lblTakenTime_, r++, 1);
    lbpConfirmBy_ = NamedLabel("lbpConfirmBy", this);
    cboConfirmBy_ = NamedCombo("cboConfirmBy", this, false);
    lblConfirmTime_ = NamedLabel("lblConfirmTime", this);
    audit->addWidget(lbpConfirmBy_, r, 0);
    audit->addWidget(cboConfirmBy_, r++, 1);
    audit->addWidget(lblConfirmTime_, r++, 1);
    lbpFlagBy_ = NamedLabel("lbpFlagBy", this);
    lblFlagBy_ = NamedLabel("lblFlagBy", this);
    lblFlagTime_ = NamedLabel("lblFlagTime", this);
    audit->addWidget(lbpFlagBy_, r, 0);
    audit->addWidget(lblFlagBy_, r++, 1);
    audit->addWidget(lblFlagTime_, r++, 1);
    lbpLastUpdate_ = NamedLabel("lbpLastUpdate", this);
    lblLastUpdateBy_ = NamedLabel("lblLastUpdateBy", this);
    lblLastUpdateTime_ = NamedLabel("lblLastUpdateTime", this);
    audit->addWidget(lbpLastUpdate_, r, 0);
    audit->addWidget(lblLastUpdateBy_, r++, 1);
    audit->addWidget(lblLastUpdateTime_, r++, 1);
    lbpNotificationSend_ = NamedLabel("lbpNotificationSend", this);
    lblNotificationSendTime_ = NamedLabel("lblNotificationSendTime", this);
    audit->addWidget(lbpNotificationSend_, r, 0);
    audit->addWidget(lblNotificationSendTime_, r++, 1);
    lbpReminderSend_ = NamedLabel("lbpReminderSend", this);
    lblReminderSendTime_ = NamedLabel("lblReminderSendTime", this);
    audit->addWidget(lbpReminderSend_, r, 0);
    audit->addWidget(lblReminderSendTime_, r++, 1);
    audit->setColumnStretch(1, 1);
    right->addLayout(audit);
    right->addStretch();
    columns->addLayout(right, 4);

    // ---- buttons ----
    auto* buttons = new QHBoxLayout;
    cmdSelectTable_ = qvui::TouchButton(QStringLiteral("cmdSelectTable"), QString(), this, qvui::kMinTouch * 3);
    cmdAddWaitingList_ = qvui::TouchButton(QStringLiteral("cmdAddWaitingList"), QString(), this, qvui::kMinTouch * 3);
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QString(), this, qvui::kMinTouch * 3);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, qvui::kMinTouch * 2);
    buttons->addWidget(cmdSelectTable_);
    buttons->addWidget(cmdAddWaitingList_);
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);

    // ---- handlers ----
    connect(mnuOption_, &QAction::triggered, this, [this] {
        // The dialog may change the display settings in the global state, so the optional fields
        // are shown or hidden again as soon as it returns.
        hooks().OptionShowFieldResv();
        ShowOptionalFields();
    });
    // The offered times depend on both the meal period and the date, so a change of either
    // rebuilds them. While filling_ is set the code is changing several controls at once, and it
    // rebuilds the times itself afterwards where they are needed.
    connect(cboMealPeriod_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) RebuildTimes();
    });
    connect(dtpCalendarDate_, &QDateEdit::dateChanged, this, [this] {
        if (filling_) return;
        RebuildTimes();
        lblWeekday_->setText(bas_common::GetWeekDayName(dtpCalendarDate_->date()));
    });
    for (int i = 0; i < 2; ++i)
        connect(optCustomerType_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of option makes both buttons send toggled; only the one being switched on
            // acts, so the customer fields are cleared once per change.
            if (on) CustomerOptionChosen(i);
        });
    // Row 0 and an empty list (index -1) stand for no occasion and hide the picture.
    connect(cboSpecialDate_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowPicture(imgSpecialDate_[1], index >= 1 ? QStringLiteral("SPECIALDATE") : QString()); });
    connect(ckCardGuarantee_, &QCheckBox::toggled, this, [this] { CardGuaranteeChanged(); });
    connect(cmdFindCustomer_, &QPushButton::clicked, this, [this] { FindCustomer(); });
    connect(cmdShowCustomer_, &QPushButton::clicked, this, [this] {
        // The customer in the logic's record comes first; the id given by the caller is used only
        // while the record holds none. CheckSpecialDate picks its customer by the same rule.
        hooks().ShowCustomerDetail(logic_.RecordCustId() ? logic_.RecordCustId() : logic_.props.custId,
                                   optCustomerType_[1]->isChecked());
    });
    connect(cmdGetCCInfo_, &QPushButton::clicked, this, [this] {
        // Brings the member's card into the form through the logic. With no card to copy, the
        // fields stay as they are.
        const auto copy = logic_.CopyMemberCard();
        if (!copy) return;
        txtCCName_->setText(copy->name);
        txtCCExpiry_->setText(copy->expiry);
        medCCNumber_->setText(copy->shown);
        // A line edit shows its placeholder only while it is empty, so the notice for an
        // unreadable card appears where the number would stand and never becomes part of the
        // field's text. An empty placeholder removes a notice left from before.
        medCCNumber_->setPlaceholderText(logic_.CardUnreadable() ? qvui::Text(13030) : QString());
        SelectKey(cboCCType_, copy->typeId);
    });
    connect(cmdUpdateCC_, &QPushButton::clicked, this, [this] { logic_.UpdateMemberCard(Fields()); });
    connect(cmdUpdateContact_, &QPushButton::clicked, this, [this] { logic_.UpdateContact(Fields()); });
    connect(cmdSelectTable_, &QPushButton::clicked, this, [this] { SelectTable(); });
    connect(cmdAddWaitingList_, &QPushButton::clicked, this, [this] { AddWaitingList(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { SaveClicked(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });

    // eventFilter tells fields apart by their pointer. A field it is to handle must be registered
    // here, or its events do not reach those tests.
    cboTime_->lineEdit()->installEventFilter(this);
    cboDuration_->lineEdit()->installEventFilter(this);
    txtCustName_->installEventFilter(this);
    txtemail_->installEventFilter(this);
    medCCNumber_->installEventFilter(this);
    medDeposit_->installEventFilter(this);
    dtpCalendarDate_->installEventFilter(this);
}

// Returning true swallows a key before the field sees it; other events go on to the base class.
// Key and selection handling works at any time, but the checks on leaving a field wait for
// formReady_, so moving the focus while the form loads starts none of them.
bool frmMakeReservation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Editing keys (backspace, delete, arrows) carry no printable character and pass.
        if (!text.isEmpty() && text[0].isPrint()) {
            if (watched == cboTime_->lineEdit() && !TimeCharAllowed(text[0])) return true;
            if (watched == cboDuration_->lineEdit() && !DurationCharAllowed(text[0])) return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The selection waits for the event loop, because the mouse press that brought the focus
        // would otherwise place the cursor and undo it. With the whole text selected, the first
        // typed character replaces the number.
        if (watched == medCCNumber_) QTimer::singleShot(0, medCCNumber_, [this] { medCCNumber_->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && formReady_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the window or opening a list is not leaving the field.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // These two act at once, as they neither ask the user anything nor move the focus. The
        // checks below them may show a message or set the focus back, so they are queued until the
        // current focus change is over.
        if (left && watched == txtCustName_) logic_.ForgetGuest();
        if (left && watched == medDeposit_) medDeposit_->setText(LeadingNumberText(medDeposit_->text()));
        if (left && watched == txtemail_) QTimer::singleShot(0, this, [this] { EmailLeft(); });
        if (left && watched == cboTime_->lineEdit()) QTimer::singleShot(0, this, [this] { TimeLeft(); });
        if (left && watched == dtpCalendarDate_) QTimer::singleShot(0, this, [this] { CheckSpecialDate(true); });
    }
    return TouchDialog::eventFilter(watched, event);
}

// Sets the captions that do not depend on how the form was opened. The Save and Cancel buttons are
// left out, since Load words them by updateAllow and actionMode. The customer name label comes
// from the display rules and not from a fixed text number.
void frmMakeReservation::SetLangCaptions()
{
    auto t = [](long n) { return qvui::Text(n); };
    mnuOption_->setText(t(3001));
    lbpDate_->setText(t(352));
    lbpMealPeriod_->setText(t(3034));
    lbpTime_->setText(t(353));
    lbpDuration_->setText(t(4540));
    lbpMin_->setText(t(3299));
    lbpCovers_->setText(t(3478));
    lbpAdult_->setText(t(4573));
    lbpChildren_->setText(t(4574));
    lbpInfants_->setText(t(4575));
    fraCustomerInfo_->setTitle(t(3482));
    optCustomerType_[0]->setText(t(3483));
    optCustomerType_[1]->setText(t(3484));
    lbpMembershipNo_->setText(t(240));
    lbpCustomerSalutation_->setText(t(3486));
    lbpCustomerName_->setText(qv::rules::GetCustNameLabel());
    lbpLastName_->setText(t(4572));
    lbpNotes_->setText(t(3489));
    cmdShowCustomer_->setText(t(4404));
    fraContact_->setTitle(t(4592));
    lbpContactPhone1_->setText(t(3487) + QStringLiteral("1"));
    lbpContactPhone2_->setText(t(3487) + QStringLiteral("2"));
    lbpEmail_->setText(t(3488));
    cmdUpdateContact_->setText(t(4586));
    lbpReferral_->setText(t(269));
    lbpOtherRefSource_->setText(t(4578));
    lbpSpecialDate_->setText(t(4579));
    lbpPreference_->setText(t(3953));
    ckSmoke_->setText(t(4370));
    lbpRoomNo_->setText(t(4576));
    lbpDeposit_->setText(t(4577));
    lbpSelectedTable_->setText(t(3480));
    fraCC_->setTitle(t(4004));
    ckCardGuarantee_->setText(t(4580));
    lbpCCNumber_->setText(t(4581));
    lbpCCType_->setText(t(4582));
    lbpCCCustName_->setText(t(4583));
    lbpCCExpiry_->setText(t(4584));
    cmdGetCCInfo_->setText(t(4644));
    cmdUpdateCC_->setText(t(4585));
    lbpTakenBy_->setText(Colon(4285));
    lbpConfirmBy_->setText(Colon(4587));
    lbpFlagBy_->setText(Colon(4588));
    lbpLastUpdate_->setText(Colon(4591));
    lbpNotificationSend_->setText(Colon(202));
    lbpReminderSend_->setText(Colon(200));
    fraStStat_->setTitle(t(286));
    lbpUpcomingStat_->setText(t(3833));
    lbpServedStat_->setText(t(4402));
    lbpCancStat_->setText(t(289));
    lbpNoShowStat_->setText(t(288));
    lbpTotalStat_->setText(t(293));
    cmdSelectTable_->setText(t(3490));
    cmdAddWaitingList_->setText(t(3491));
}

// Refills the choice lists from the logic and puts them on their starting rows. filling_ is held
// throughout, so the meal period list does not rebuild the times; Load does that afterwards for
// new and opened bookings. Selections made earlier are lost, so this has to run before a booking's
// values are written into the controls.
void frmMakeReservation::FillLists()
{
    const BookingLists& l = logic_.Lists();
    filling_ = true;
    FillList(cboMealPeriod_, l.mealPeriods, false);
    FillList(cboSpecialDate_, l.specialDates, true);
    FillList(cboReferral_, l.referrals, true);
    FillList(cboCCType_, l.cardTypes, false);
    cboTitle_->clear();
    cboTitle_->addItems(l.titles);
    FillList(cboTakenBy_, l.employees, false);
    FillList(cboConfirmBy_, l.employees, false);
    // The blank first row means nothing was entered, and it makes row numbers equal the counts:
    // row 3 reads 3.
    for (QComboBox* box : {cboAdult_, cboChildren_, cboInfants_}) {
        box->clear();
        box->addItem(QString());
        for (int i = 1; i <= 10; ++i) box->addItem(QString::number(i));
        box->setCurrentIndex(0);
    }
    cboDuration_->clear();
    // Gives 24 entries, from 15 to 360 minutes in quarter hours, each with its minutes as item
    // data as well as text.
    for (int m = 15; m <= 360; m += 15) cboDuration_->addItem(QString::number(m), m);
    cboCovers_->clear();
    for (int i = 1; i <= 20; ++i) cboCovers_->addItem(QString::number(i));
    for (QComboBox* box : {cboSpecialDate_, cboReferral_, cboCCType_, cboTitle_}) box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    // The logged-in employee takes and confirms, when the list holds him.
    for (QComboBox* box : {cboTakenBy_, cboConfirmBy_}) {
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        SelectKey(box, qv::g().gLoginEmployeeId);
    }
    filling_ = false;
}

// Prepares the form from props, which must be set beforehand. actionMode 0 proposes a new booking,
// 1 opens the one named by bookingId, and other values show the form without either. The order
// matters: lists are filled before values are selected in them, and formReady_ is set only after
// the booking is in place. It stays false when the method returns early, so the checks on leaving
// a field stay off while the form closes.
void frmMakeReservation::Load()
{
    auto& p = logic_.props;
    const auto& s = qv::g();
    formReady_ = false;
    logic_.noTables = false;
    // Swapping makes sense only while the last name is in use; with gShowCustLastname off, its
    // label and field are hidden further down.
    if (s.gShowCustLastname && s.gLastnameFirst)
        FormRoutines::SwapFieldPairs(lbpCustomerName_, txtCustName_, lbpLastName_, txtLastName_);
    lblRequired_->setVisible(s.gPhoneNoNewResvMandatory);
    SetLangCaptions();
    if (p.updateAllow) {
        cmdCancel_->setText(qvui::Text(3164));
        cmdSave_->setText(qvui::Text(301));
        setWindowTitle(qvui::Text(3477));
    } else {
        cmdShowCustomer_->hide();
        cmdSave_->hide();
        cmdCancel_->setText(qvui::Text(113));
        setWindowTitle(qvui::Text(4600));
    }
    for (QLabel* l : {imgSpecialDate_[0], imgSpecialDate_[1], imgStatus_}) l->hide();

    // The date changes before the meal periods are listed, so the handler must not build times
    // yet.
    filling_ = true;
    dtpCalendarDate_->setDisplayFormat(qvui::DateEditFormat(s.gDateFormat));
    const QDateTime now = logic_.Now();
    // Only a new booking gets today as its earliest date. An opened one may lie in the past and
    // must still show its own date, so no minimum is set for it.
    if (p.actionMode == 0) {
        dtpCalendarDate_->setMinimumDate(now.date());
        dtpCalendarDate_->setDate(now.date());
    } else {
        dtpCalendarDate_->setDate(p.calendarDate.isValid() ? p.calendarDate.date() : now.date());
    }
    filling_ = false;
    if (!s.gShowCustLastname) {
        lbpLastName_->hide();
        txtLastName_->hide();
    }
    FillLists();

    if (p.actionMode == 0 && !logic_.CanOpen()) {
        // No active meal period: no new booking can be taken here.
        QTimer::singleShot(0, this, [this] { Finish(true); });
        return;
    }

    if (p.actionMode == 1) {
        lbpBookingId_->show();
        lblBookingId_->show();
        lblBookingId_->setText(QString::number(p.bookingId));
        // An opened booking keeps its customer: neither the kind of customer nor the customer
        // search is offered.
        for (QWidget* w : std::initializer_list<QWidget*>{optCustomerType_[0], optCustomerType_[1], cmdFindCustomer_})
            w->setEnabled(false);
        lbpSelectedTable_->show();
        txtSelectedTable_->show();
        LoadOpened();
        if (p.isReservePast) {
            // The proposals replace the covers and duration that LoadOpened took from the old
            // booking.
            SetCoversAndDuration();
            // The party is booked again from now. After midnight, in a meal period that began the
            // day before, the booking's own date with the clock's time is a moment a day gone,
            // which the table choice refuses as past.
            if (dtpCalendarDate_->date() != now.date()) dtpCalendarDate_->setDate(now.date());
            // This has to follow the date change: a changed date runs RebuildTimes, which puts the
            // first slot into the time box. The plain save is then hidden, as the old booking is
            // only the pattern for a new one.
            cboTime_->setEditText(SlotText(now.time()));
            cmdSave_->hide();
        } else {
            cmdSave_->setVisible(p.updateAllow);
        }
    } else if (p.actionMode == 0) {
        // Setting the list and the date may send two signals; with filling_ held, the single
        // RebuildTimes below serves both.
        filling_ = true;
        cboMealPeriod_->setCurrentIndex(0);
        dtpCalendarDate_->setDate(p.calendarDate.isValid() ? p.calendarDate.date() : now.date());
        filling_ = false;
        RebuildTimes();
        logic_.selectedTableIds = {};
        lbpBookingId_->hide();
        lblBookingId_->hide();
        optCustomerType_[0]->setEnabled(true);
        optCustomerType_[1]->setEnabled(true);
        txtSelectedTable_->clear();
        lbpSelectedTable_->hide();
        txtSelectedTable_->hide();
        cmdSave_->setVisible(p.updateAllow);
        // SelectTable puts back the dialog's own font and the ordinary Save caption once tables
        // are chosen.
        cmdSave_->setFont(qvui::TouchFont(10));
        cmdSave_->setText(qvui::Text(4564));
        // Save writes the booking without its table names until tables are chosen.
        logic_.noTables = true;
        logic_.selectedTableIds[0] = p.tableId;
        // The proposed duration depends on the meal period, so the list must already stand on its
        // row.
        SetCoversAndDuration();
    } else {
        lbpBookingId_->hide();
        lblBookingId_->hide();
    }

    ShowOptionalFields();
    CardGuaranteeChanged();
    // Set before SetCustomerFields on purpose. On a new booking no option is checked yet, so
    // checking one runs CustomerOptionChosen, which blanks the customer fields, zeroes the counts
    // and tells the logic the type. On an opened booking SetField has already checked the option;
    // checking the same one again sends no signal, and the loaded customer stays.
    formReady_ = true;
    SetCustomerFields(p.customerType);
    FormRoutines::SetUdfControl(lblUserfield1_, txtUserfield1_, s.gUdfResv1);
    FormRoutines::SetUdfControl(lblUserfield2_, txtUserfield2_, s.gUdfResv2);
    lblWeekday_->setText(bas_common::GetWeekDayName(dtpCalendarDate_->date()));
    // The captions set here change the controls' sizes: lay them out before the first paint.
    layout()->activate();
}

// Reads the booking and shows it; Load calls it, and AfterSave again when the stored booking has
// changed. If nothing could be read, the fields keep their contents and the table buttons are
// judged by a blank status. formReady_ must be false here, or checking the customer option could
// clear the fields.
void frmMakeReservation::LoadOpened()
{
    auto& p = logic_.props;
    const auto& opened = logic_.ReadOpened();
    if (opened) {
        SetField(*opened);
        if (p.isResWaiting) {
            setWindowTitle(bas_common::GetLangText(3447));
            cmdAddWaitingList_->setEnabled(false);
        } else {
            txtSelectedTable_->setText(opened->reservedTables);
        }
    }
    if (!p.isResWaiting) {
        const bool usable = TableButtonsEnabled(opened ? opened->handleStatus : QString(), p.isReservePast);
        cmdSelectTable_->setEnabled(usable);
        cmdAddWaitingList_->setEnabled(usable);
    }
    // Rebuilding clears the time box and selects the first slot, so the booking's time, kept in
    // loadedTimeText_, is written back afterwards. It goes in as text, since it need not be one of
    // the offered slots.
    RebuildTimes();
    cboTime_->setEditText(loadedTimeText_);
}

// Puts a loaded booking into the controls. For a member the customer record is shown first and the
// booking's own values are written over it, so a phone or name stored with the booking wins over
// the record. The times are not rebuilt here; that is left to LoadOpened, once date and meal
// period are both set.
void frmMakeReservation::SetField(const LoadedBooking& b)
{
    filling_ = true;
    // A booking without a valid date keeps the date already shown.
    dtpCalendarDate_->setDate(b.calendarDate.isValid() ? b.calendarDate : dtpCalendarDate_->date());
    cboCovers_->setEditText(QString::number(b.covers));
    loadedTimeText_ = OpenedTimeText(b.scheduleTime);
    cboTime_->setEditText(loadedTimeText_);
    cboDuration_->setEditText(QString::number(b.duration));
    filling_ = false;

    const bool member = b.customerType == 0;
    optCustomerType_[member ? 1 : 0]->setChecked(true);
    if (member) {
        if (auto c = logic_.LoadCustomer(b.guestId, true)) ShowCustomer(*c);
        // Told to stay silent: opening a booking marks the special date without a message.
        CheckSpecialDate(false);
    }
    ShowCounts(b.guestId, member);
    txtMembershipNo_->setText(b.membershipNo);
    txtNotes_->setText(b.notes);
    txtCustName_->setText(b.custName);
    txtLastName_->setText(b.lastName);
    cboTitle_->setEditText(b.title);
    medContactNumber_[0]->setText(b.phone1);
    medContactNumber_[1]->setText(b.phone2);
    txtemail_->setText(b.email);
    txtPreference_->setText(b.preference);
    ckSmoke_->setChecked(b.smoke);
    ShowPicture(imgConfirm_, b.confirmed ? QStringLiteral("RESERVEFLAGCONF") : QString());

    // Held again, because selecting the meal period would rebuild the times and replace the time
    // set above.
    filling_ = true;
    cboMealPeriod_->setCurrentIndex(cboMealPeriod_->count() > 0 ? 0 : -1);
    SelectKey(cboMealPeriod_, b.serviceItemId);
    filling_ = false;
    SelectKey(cboReferral_, b.referralId);
    txtReferralDesc_->setText(b.referralDesc);
    medDeposit_->setText(b.deposit.toString());
    ckCardGuarantee_->setChecked(b.ccGuarantee);
    txtCCName_->setText(b.ccName);
    medCCNumber_->setText(logic_.ShownCard());
    medCCNumber_->setPlaceholderText(logic_.CardUnreadable() ? qvui::Text(13030) : QString());
    txtCCExpiry_->setText(b.ccExpiry);
    SelectKey(cboSpecialDate_, b.specialDateId);
    SelectKey(cboCCType_, b.ccTypeId);
    cboAdult_->setEditText(b.adults);
    cboChildren_->setEditText(b.children);
    cboInfants_->setEditText(b.infants);
    txtRoomNo_->setText(b.roomNo);
    txtUserfield1_->setText(b.userField1);
    txtUserfield2_->setText(b.userField2);

    const StatusView v = DescribeStatus(b);
    // An empty caption means the status has no title of its own, and the one set by Load stays.
    if (!v.windowCaption.isEmpty()) setWindowTitle(v.windowCaption);
    lblStatus_->setText(v.statusText);
    ShowPicture(imgStatus_, v.statusIcon);
    // A waiting-list entry has no confirmation, notification or reminder to show, so those
    // captions are hidden and the confirmation values are not filled.
    if (b.isResWaiting) {
        for (QWidget* w : std::initializer_list<QWidget*>{lbpConfirmBy_, cboConfirmBy_, lbpNotificationSend_, lbpReminderSend_})
            w->hide();
    } else {
        lbpConfirmBy_->setText(Colon(v.confirmByCaption));
        cboConfirmBy_->setVisible(v.confirmByShown);
        if (v.confirmByEmployee) SelectKey(cboConfirmBy_, v.confirmByEmployee);
        lblConfirmTime_->setText(v.confirmTime);
    }
    ShowPicture(imgFlag_, v.flagIcon);
    lblFlagBy_->setText(v.flagBy);
    lblFlagTime_->setText(v.flagTime);
    SelectKey(cboTakenBy_, b.takenBy);
    lblTakenTime_->setText(v.takenTime);
    lblNotificationSendTime_->setText(v.notificationTime);
    lblReminderSendTime_->setText(v.reminderTime);
    lblLastUpdateTime_->setText(v.lastUpdateTime);
    lblLastUpdateBy_->setText(v.lastUpdateBy);
    // Called directly because the check box sends toggled only when its state changes; a booking
    // whose guarantee equals the present tick would otherwise leave the card controls as they
    // were.
    CardGuaranteeChanged();
}

// Follows the global display settings and touches visibility only. A hidden field keeps its
// contents, and Fields still reads them, so hiding a field does not empty it in a later save.
void frmMakeReservation::ShowOptionalFields()
{
    const auto& s = qv::g();
    lbpSpecialDate_->setVisible(s.gResvShowSpecialDate);
    cboSpecialDate_->setVisible(s.gResvShowSpecialDate);
    lbpRoomNo_->setVisible(s.gResvShowRoomNo);
    txtRoomNo_->setVisible(s.gResvShowRoomNo);
    lbpDeposit_->setVisible(s.gResvShowDeposit);
    medDeposit_->setVisible(s.gResvShowDeposit);
    for (QWidget* w : std::initializer_list<QWidget*>{lbpAdult_, lbpChildren_, lbpInfants_, cboAdult_, cboChildren_, cboInfants_})
        w->setVisible(s.gResvShowAdult);
    fraCC_->setVisible(s.gResvShowCCInfo);
    cmdUpdateCC_->setVisible(s.gResvShowCCInfo);
}

// Offers the times for the chosen meal period and date and shows that period's hours. Whatever
// stood in the time box is lost and the first slot selected, or nothing if there are no slots; a
// caller that wants another time must set it afterwards. Without a meal period the hours are not
// looked up and their label is blank.
void frmMakeReservation::RebuildTimes()
{
    const long period = ChosenKey(cboMealPeriod_);
    const QDate date = dtpCalendarDate_->date();
    const TimeList& list = logic_.BuildTimes(period, date);
    modMealPeriod::MealPeriodHours day;
    if (period > 0) modMealPeriod::GetMealPeriodInfo(day, period, date);
    lblEffectiveDate_->setText(period > 0 ? EffectiveDateCaption(qvui::Text(3927), day) : QString());
    // Clearing and refilling would otherwise announce a new current row at several steps;
    // listeners to the box hear none of them.
    const QSignalBlocker block(cboTime_);
    cboTime_->clear();
    for (const TimeSlot& slot : list.slots) cboTime_->addItem(slot.text, slot.hhmm);
    cboTime_->setCurrentIndex(cboTime_->count() > 0 ? 0 : -1);
}

// Covers come first because the proposed duration is worked out from them. Both go in as text, so
// a number that is not in the list can still be shown.
void frmMakeReservation::SetCoversAndDuration()
{
    const int covers = logic_.ProposedCovers();
    cboCovers_->setEditText(QString::number(covers));
    cboDuration_->setEditText(QString::number(logic_.ProposedDuration(ChosenKey(cboMealPeriod_), covers)));
}

// Arranges the customer controls for a type: 0 for a member, 1 for a non-member; with other values
// only the internet booking picture is updated. A member's name, title, number and notes are
// locked, and the card buttons follow the guarantee tick. A non-member may edit those fields and
// gets the referral controls, but has no member record to update, so the update buttons are off.
void frmMakeReservation::SetCustomerFields(long type)
{
    imgIResv_->setProperty("resource", QStringLiteral("IRESV"));
    imgIResv_->setPixmap(reservations_ui::ResourcePixmap(QStringLiteral("IRESV")));
    imgIResv_->setVisible(logic_.props.isInetResv);
    const bool guaranteed = ckCardGuarantee_->isChecked();
    if (type == 0) {
        // If this changes the option while the form is ready, CustomerOptionChosen runs inside the
        // call and comes back here once more. The second call finds the option already checked, no
        // signal follows, and the nesting ends.
        optCustomerType_[1]->setChecked(true);
        lbpMembershipNo_->show();
        txtMembershipNo_->show();
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cboTitle_, txtMembershipNo_, txtNotes_})
            w->setEnabled(false);
        if (!txtCustName_->text().isEmpty()) cmdUpdateContact_->setEnabled(true);
        cmdUpdateCC_->setEnabled(guaranteed);
        cmdGetCCInfo_->setEnabled(guaranteed);
        for (QWidget* w : std::initializer_list<QWidget*>{lbpReferral_, cboReferral_, lbpOtherRefSource_, txtReferralDesc_})
            w->hide();
    } else if (type == 1) {
        optCustomerType_[0]->setChecked(true);
        lbpMembershipNo_->hide();
        txtMembershipNo_->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cboTitle_, txtemail_, txtNotes_})
            w->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{cmdUpdateContact_, cmdUpdateCC_, cmdGetCCInfo_}) w->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{lbpReferral_, cboReferral_, lbpOtherRefSource_, txtReferralDesc_})
            w->show();
    }
}

// Starts a fresh customer after the option changes. During loading it does nothing, since SetField
// checks the option itself and the values it writes must survive.
void frmMakeReservation::CustomerOptionChosen(int index)
{
    if (!formReady_) return;
    for (QLineEdit* e : {txtMembershipNo_, txtCustName_, txtLastName_, medContactNumber_[0], medContactNumber_[1], txtNotes_,
                         txtemail_, txtReferralDesc_, txtCCExpiry_, txtCCName_})
        e->clear();
    lblCustSpecialDate_->clear();
    imgSpecialDate_[0]->hide();
    cboReferral_->setCurrentIndex(0);
    if (cboCCType_->count() > 0) cboCCType_->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdUpdateCC_, cmdUpdateContact_, cmdShowCustomer_}) w->setEnabled(false);
    for (QLabel* l : {lblNoShowStat_, lblCancStat_, lblTotalStat_, lblServedStat_, lblUpcomingStat_})
        l->setText(QStringLiteral("0"));
    // Comes after the clearing and disabling above: for a member with a card guarantee it switches
    // the card buttons on again, while the contact button stays off because the name is now empty.
    // The index is turned into the customer type, so option 1 gives type 0.
    SetCustomerFields(index == 0 ? 1 : 0);
    logic_.SetCustomerType(index == 0 ? 1 : 0);
}

void frmMakeReservation::ShowCounts(long custId, bool isMember)
{
    const BookingCounts c = ReadBookingCounts(custId, isMember);
    lblUpcomingStat_->setText(QString::number(c.upcoming));
    lblServedStat_->setText(QString::number(c.served));
    lblNoShowStat_->setText(QString::number(c.noShow));
    lblCancStat_->setText(QString::number(c.cancelled));
    lblTotalStat_->setText(QString::number(c.Total()));
}

// Overwrites the contact fields with the customer's record and refreshes the booking counts. It
// leaves the options and buttons alone; the caller sets those, and sets the option first, because
// changing it clears the fields filled here.
void frmMakeReservation::ShowCustomer(const CustomerDetails& c)
{
    txtCustName_->setText(c.custName);
    txtLastName_->setText(c.lastName);
    cboTitle_->setEditText(c.title);
    medContactNumber_[0]->setText(c.phone1);
    medContactNumber_[1]->setText(c.phone2);
    txtemail_->setText(c.email);
    txtMembershipNo_->setText(c.membershipNo);
    txtNotes_->setText(c.notes);
    ShowCounts(c.custId, c.isMember);
}

// Looks for a special date of the member near the booking and shows or clears its mark.
// Non-members are skipped and their label stays as it is. A message is possible only when the
// caller asks for it and the form has finished loading.
void frmMakeReservation::CheckSpecialDate(bool tell)
{
    if (!optCustomerType_[1]->isChecked()) return;
    const long guest = logic_.RecordCustId() ? logic_.RecordCustId() : logic_.props.custId;
    const SpecialDateMatch m = logic_.CheckSpecialDate(guest, dtpCalendarDate_->date(), tell && formReady_);
    lblCustSpecialDate_->setText(m.label);
    ShowPicture(imgSpecialDate_[0], m.label.isEmpty() ? QString() : QStringLiteral("SPECIALDATE"));
}

// The card fields follow the tick alone; the two buttons that work with a member's stored card
// also need the member option. Unticking locks the fields but does not empty them.
void frmMakeReservation::CardGuaranteeChanged()
{
    const bool on = ckCardGuarantee_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtCCExpiry_, txtCCName_, medCCNumber_, cboCCType_}) w->setEnabled(on);
    const bool member = optCustomerType_[1]->isChecked();
    cmdGetCCInfo_->setEnabled(on && member);
    cmdUpdateCC_->setEnabled(on && member);
}

void frmMakeReservation::FindCustomer()
{
    CustomerChoice choice;
    if (hooks().SearchCust(optCustomerType_[1]->isChecked(), choice)) {
        logic_.SetGuest(choice.custId);
        // The option goes before ShowCustomer: if it changes, the customer fields are cleared, and
        // a customer shown earlier would vanish again.
        optCustomerType_[choice.isMember ? 1 : 0]->setChecked(true);
        if (auto c = logic_.LoadCustomer(choice.custId, choice.isMember)) ShowCustomer(*c);
        if (choice.isMember) CheckSpecialDate(true);
        // These settings come last because a change of option has just set the same controls by
        // type. A customer picked from the search has the name fields locked even as a non-member,
        // since the name comes from the record; only a member can have card data updated.
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cboTitle_}) w->setEnabled(false);
        cmdShowCustomer_->setEnabled(true);
        cmdUpdateContact_->setEnabled(true);
        cmdUpdateCC_->setEnabled(choice.isMember);
        medContactNumber_[0]->setFocus();
    } else {
        cmdShowCustomer_->setEnabled(false);
        cmdUpdateCC_->setEnabled(false);
    }
}

// Takes a copy of what the controls hold at this moment, including hidden and disabled ones.
// Times, numbers and the deposit go as typed text, so parsing and checking are left to the logic,
// and lists give the key of the chosen row and not its caption.
qv::reservations::BookingFields frmMakeReservation::Fields() const
{
    BookingFields f;
    f.date = dtpCalendarDate_->date();
    f.timeText = cboTime_->currentText();
    f.mealPeriodId = ChosenKey(cboMealPeriod_);
    f.durationText = cboDuration_->currentText();
    f.coversText = cboCovers_->currentText();
    f.adultText = cboAdult_->currentText();
    f.childrenText = cboChildren_->currentText();
    f.infantText = cboInfants_->currentText();
    f.memberOption = optCustomerType_[1]->isChecked();
    f.custName = txtCustName_->text();
    f.lastName = txtLastName_->text();
    f.title = cboTitle_->currentText();
    f.phone1 = medContactNumber_[0]->text();
    f.phone2 = medContactNumber_[1]->text();
    f.email = txtemail_->text();
    f.notes = txtNotes_->text();
    f.referralId = ChosenKey(cboReferral_);
    f.referralDesc = txtReferralDesc_->text();
    f.specialDateId = ChosenKey(cboSpecialDate_);
    f.preference = txtPreference_->text();
    f.smoke = ckSmoke_->isChecked();
    f.roomNo = txtRoomNo_->text();
    f.depositText = medDeposit_->text();
    f.userField1 = txtUserfield1_->text();
    f.userField2 = txtUserfield2_->text();
    f.ccGuarantee = ckCardGuarantee_->isChecked();
    f.ccNumberText = medCCNumber_->text();
    f.ccTypeId = ChosenKey(cboCCType_);
    f.ccName = txtCCName_->text();
    f.ccExpiry = txtCCExpiry_->text();
    f.takenBy = ChosenKey(cboTakenBy_);
    f.confirmBy = ChosenKey(cboConfirmBy_);
    return f;
}

// Turns the field named by a failed check into a control. None leaves the focus where it is, and
// the expiry is selected as a whole so that typing replaces it.
void frmMakeReservation::Focus(FocusField field)
{
    switch (field) {
    case FocusField::MealPeriod: cboMealPeriod_->setFocus(); break;
    case FocusField::Time: cboTime_->setFocus(); break;
    case FocusField::Duration: cboDuration_->setFocus(); break;
    case FocusField::Covers: cboCovers_->setFocus(); break;
    case FocusField::CustName: txtCustName_->setFocus(); break;
    case FocusField::Date: dtpCalendarDate_->setFocus(); break;
    case FocusField::Phone1: medContactNumber_[0]->setFocus(); break;
    case FocusField::CCExpiry:
        txtCCExpiry_->setFocus();
        txtCCExpiry_->selectAll();
        break;
    case FocusField::None: break;
    }
}

// Saved closes the form as accepted. Changed, on an opened booking, throws away the entries on
// screen and shows the stored booking again. With other outcomes the form stays open and keeps
// what was entered.
void frmMakeReservation::AfterSave(SaveOutcome outcome)
{
    if (outcome == SaveOutcome::Saved) {
        Finish(false);
    } else if (outcome == SaveOutcome::Changed && logic_.props.actionMode == 1) {
        // Read again what another workstation wrote; the user makes the change anew.
        formReady_ = false;
        // formReady_ is off around the reload, so an option that changes with the new data does
        // not clear the fields just filled.
        LoadOpened();
        // The booking may have become a member's meanwhile.
        SetCustomerFields(logic_.props.customerType);
        formReady_ = true;
    }
}

// Lets the logic check the entries and run the table choice. Without a result the form stays open
// and the focus goes to the field the check named. A result may be a choice only, kept for the
// later save, or one already written to the booking; only the second kind goes through AfterSave
// and can close the form.
void frmMakeReservation::SelectTable()
{
    CheckResult failed;
    const auto out = logic_.ChooseTables(Fields(), &failed);
    if (!out) {
        Focus(failed.focus);
        return;
    }
    txtSelectedTable_->setText(out->choice.tableNames);
    lbpSelectedTable_->show();
    txtSelectedTable_->show();
    // The booking now carries its tables: Save is a plain save.
    cmdSave_->setFont(font());
    cmdSave_->setText(qvui::Text(301));
    if (out->wrote) AfterSave(out->outcome);
}

void frmMakeReservation::AddWaitingList()
{
    // Taken before the call, so the decision rests on the mode in which the button was pressed.
    // For a new booking only a successful save is followed up; an opened one passes its outcome on
    // whatever it is, so a booking changed elsewhere is read again.
    const auto before = logic_.props.actionMode;
    const SaveOutcome o = logic_.AddToWaitingList(Fields());
    if (o == SaveOutcome::Saved || before == 1) AfterSave(o);
}

void frmMakeReservation::SaveClicked() { AfterSave(logic_.Save(Fields())); }

// Moves the list to the slot found for the typed text just before the popup opens. If the scan
// finds none, the text and the current row are left alone. The row number fits because
// RebuildTimes fills the box from the same slots in the same order.
void frmMakeReservation::TimeDropDown()
{
    std::vector<TimeSlot> slots = logic_.Times().slots;
    const auto chosen = ScanTypedTime(slots, cboTime_->currentText());
    if (!chosen) return;
    cboTime_->setCurrentIndex(*chosen);
}

// Checks the typed time after the field was left. A blank or invalid time brings the focus back,
// and a valid one is replaced by the checked form of its text. checkingFocus_ blocks a second
// check while a message is open or the focus is being returned; it is shared with EmailLeft, so
// the two cannot interrupt each other.
void frmMakeReservation::TimeLeft()
{
    if (checkingFocus_ || !isVisible()) return;
    QWidget* now = QApplication::focusWidget();
    // Leaving through Cancel or into the time list's own popup checks nothing.
    if (now == cmdCancel_ || now == cboTime_ || now == cboTime_->lineEdit()) return;
    checkingFocus_ = true;
    const TypedTimeCheck c = CheckTypedTime(cboTime_->currentText());
    if (c.kind == TypedTimeCheck::Blank) {
        bas_common::CheckRequired(lbpTime_->text(), qv::Value(cboTime_->currentText()));
        cboTime_->setFocus();
    } else if (c.kind == TypedTimeCheck::Invalid) {
        qv::ui().ShowMsg(bas_common::GetLangText(3494), qv::vbExclamation, QString(), 0);
        cboTime_->setFocus();
    } else {
        cboTime_->setEditText(c.text);
    }
    checkingFocus_ = false;
}

// Trims the address first, so blanks alone count as empty, and an empty address is accepted. An
// invalid one is reported and gets the focus back, unless the user is on the way to Cancel, who
// should be able to leave without correcting it.
void frmMakeReservation::EmailLeft()
{
    if (checkingFocus_ || !isVisible()) return;
    const QString address = txtemail_->text().trimmed();
    txtemail_->setText(address);
    if (address.isEmpty() || bas_common::IsValidEmail(address)) return;
    if (QApplication::focusWidget() == cmdCancel_) return;
    checkingFocus_ = true;
    qv::ui().ShowMsg(bas_common::GetLangText(3667), qv::vbExclamation, bas_common::GetLangText(2074), 0);
    txtemail_->setFocus();
    checkingFocus_ = false;
}

namespace reservations_ui {

// Opens the form modally and tells whether it ended without being cancelled. The properties are
// copied in before exec because Load reads them. A new booking refused for want of a meal period
// closes as cancelled and so returns false.
bool ShowMakeReservation(const BookingFormProps& props, QWidget* parent)
{
    frmMakeReservation form(parent);
    form.Props() = props;
    form.exec();
    return !form.CancelForm();
}

} // namespace reservations_ui
