/*
 * Shows the walk-in dialog and passes its data to and from logic_, which holds the values and
 * makes the decisions. The constructor builds and wires the widgets; Load() then adds captions,
 * loads logic_ and copies it to the screen. ShowState() and ShowCustomer() copy from logic_ to the
 * widgets, and ReadCustomer() copies the guest's fields back, so a handler that hands them to
 * logic_ runs ReadCustomer() first. Two flags guard the handlers: loaded_ holds back reactions
 * while Load() sets controls, and ended_ stops the closing keys from acting twice. cancelForm_
 * starts as true and tells the caller whether anything came of the dialog.
 */
#include "waitinglist/ui/frmWalkin.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/Registry.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/Pictures.h"
#include "core/ui/ScrollBody.h"
#include "core/ui/TextEntryDialogs.h"
#include "core/ui/frmKeyBoard.h"
#include "floorplan/FloorPlanHooks.h"
#include "hoststand/ui/HostStandIcons.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/ui/frmSelectDuration.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "waitinglist/WalkinHooks.h"
#include "waitinglist/ui/frmWaitingList.h"
#include "waitinglist/ui/frmWaitingRequest.h"

#include "waitinglist/ui/WaitingControls.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::waitinglist;
namespace vb = qv::vb;

namespace {

// Serves as the object name and as the registry section for the EnterCustomer setting. With
// another value the choice already stored on a station would no longer be found.
const QString kForm = QStringLiteral("frmWalkin");

using waitinglist_ui::CustomerTypeRow;
using waitinglist_ui::NamedLabel;

// Fixes the last two arguments for this dialog. The kMinTouch - 6 is the same value the keyboard
// and title keys of the customer grid get, so a change here should be made there too.
QLineEdit* NamedEdit(const QString& name, int maxLength, QWidget* parent)
{
    return waitinglist_ui::NamedEdit(name, maxLength, parent, 12, qvui::kMinTouch - 6);
}

} // namespace

// Builds the widgets and connects them, mostly without captions, since the texts and the
// visibility of optional fields are set in Load(). The layout has two parts: a body that scrolls
// and, below it in root, two rows of keys that do not.
frmWalkin::frmWalkin(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(kForm);
    auto* root = new QVBoxLayout(this);
    // The guest's details scroll on a short screen; the keys below them stay in view.
    auto* bodyWidget = new QWidget(this);
    auto* body = new QVBoxLayout(bodyWidget);
    body->setContentsMargins(0, 0, 0, 0);

    // The head layout has no widget of its own yet, so its labels are created with the dialog as
    // parent. Adding the layout to body makes Qt move them under bodyWidget, and that is why they
    // scroll with the rest. The party row works the same way.
    auto* head = new QGridLayout;
    lbpDate_ = NamedLabel(QStringLiteral("lbpDate"), this);
    lblWalkinDate_ = NamedLabel(QStringLiteral("lblWalkinDate"), this, 14);
    lblWeekday_ = NamedLabel(QStringLiteral("lblWeekday"), this, 14);
    lbpTime_ = NamedLabel(QStringLiteral("lbpTime"), this);
    lblWalkinTime_ = NamedLabel(QStringLiteral("lblWalkinTime"), this, 14);
    lblTime_ = NamedLabel(QStringLiteral("lblTime"), this);
    lblServiceDesc_ = NamedLabel(QStringLiteral("lblServiceDesc"), this, 14);
    lblStatus_ = NamedLabel(QStringLiteral("lblStatus"), this, 14);
    lbpBookingId_ = NamedLabel(QStringLiteral("lbpBookingId"), this);
    lblBookingId_ = NamedLabel(QStringLiteral("lblBookingId"), this, 14);
    imgResv_ = NamedLabel(QStringLiteral("imgResv"), this);
    imgResv_->setPixmap(hoststand_ui::IconPixmap(QStringLiteral("RESERVEFLAG"), 28));
    imgIResv_ = NamedLabel(QStringLiteral("imgIResv"), this);
    imgIResv_->setPixmap(hoststand_ui::IconPixmap(QStringLiteral("RESERVEFLAGCONF"), 28));
    head->addWidget(lbpDate_, 0, 0);
    head->addWidget(lblWalkinDate_, 0, 1);
    head->addWidget(lblWeekday_, 0, 2);
    head->addWidget(lblServiceDesc_, 0, 3);
    head->addWidget(imgResv_, 0, 4);
    head->addWidget(imgIResv_, 0, 5);
    head->addWidget(lblTime_, 0, 6, Qt::AlignRight);
    head->addWidget(lbpTime_, 1, 0);
    head->addWidget(lblWalkinTime_, 1, 1);
    head->addWidget(lblStatus_, 1, 2);
    head->addWidget(lbpBookingId_, 1, 3);
    head->addWidget(lblBookingId_, 1, 4, 1, 2);
    head->setColumnStretch(6, 1);
    body->addLayout(head);

    auto* party = new QHBoxLayout;
    lbpCovers_ = NamedLabel(QStringLiteral("lbpCovers"), this);
    cmdCovers_ = qvui::TouchButton(QStringLiteral("cmdCovers"), QString(), this, 100, qvui::kMinTouch + 8);
    cmdCovers_->setFont(qvui::TouchFont(18));
    lbpDuration_ = NamedLabel(QStringLiteral("lbpDuration"), this);
    cmdDuration_ = qvui::TouchButton(QStringLiteral("cmdDuration"), QString(), this, 130, qvui::kMinTouch + 8);
    cmdDuration_->setFont(qvui::TouchFont(16));
    lblTableSelected_ = NamedLabel(QStringLiteral("lblTableSelected"), this, 13);
    party->addWidget(lbpCovers_);
    party->addWidget(cmdCovers_);
    party->addSpacing(20);
    party->addWidget(lbpDuration_);
    party->addWidget(cmdDuration_);
    party->addSpacing(20);
    party->addWidget(lblTableSelected_, 1);
    body->addLayout(party);

    fraPreference_ = new QGroupBox(this);
    fraPreference_->setObjectName(QStringLiteral("fraPreference"));
    auto* pref = new QHBoxLayout(fraPreference_);
    cmdPreference_ = qvui::TouchButton(QStringLiteral("cmdPreference"), QString(), fraPreference_, 160);
    lblPreference_ = NamedLabel(QStringLiteral("lblPreference"), fraPreference_);
    lblPreference_->setWordWrap(true);
    ckSmoke_ = new QCheckBox(fraPreference_);
    ckSmoke_->setObjectName(QStringLiteral("ckSmoke"));
    ckSmoke_->setFont(qvui::TouchFont(12));
    ckSmoke_->setMinimumHeight(qvui::kMinTouch);
    pref->addWidget(cmdPreference_);
    pref->addWidget(lblPreference_, 1);
    pref->addWidget(ckSmoke_);
    body->addWidget(fraPreference_);

    ckEnterCustomer_ = new QCheckBox(this);
    ckEnterCustomer_->setObjectName(QStringLiteral("ckEnterCustomer"));
    ckEnterCustomer_->setFont(qvui::TouchFont(12));
    ckEnterCustomer_->setMinimumHeight(qvui::kMinTouch);
    body->addWidget(ckEnterCustomer_);

    fraCustomerInfo_ = new QGroupBox(this);
    fraCustomerInfo_->setObjectName(QStringLiteral("fraCustomerInfo"));
    fraCustomerInfo_->setFont(qvui::TouchFont(12));
    auto* cust = new QGridLayout(fraCustomerInfo_);
    // The row fills optCustomerType_ and cmdFindCustomer_ and reports a choice by index: 0 is the
    // non-member button and 1 the member button. OptionClicked(), ShowCustomer() and
    // ReadCustomer() rely on that order.
    cust->addLayout(CustomerTypeRow(fraCustomerInfo_, optCustomerType_, cmdFindCustomer_, [this](int i) { OptionClicked(i); }), 0,
                    0, 1, 6);
    // Makes the key beside a field and stores it under the index that KeyBoard() later uses to
    // find the field: 0 name, 1 and 2 phones, 3 e-mail, 4 notes, 5 last name. Each index has to be
    // made exactly once, because later loops over cmdKeyBoard_ use every entry without a null
    // check. Only the phone keys are captioned 123, as they open the number pad.
    auto keyboard = [this](int i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdKeyBoard_%1").arg(i),
                                    i == 1 || i == 2 ? QStringLiteral("123") : QStringLiteral("ABC"), fraCustomerInfo_,
                                    qvui::kMinTouch + 16, qvui::kMinTouch - 6);
        cmdKeyBoard_[static_cast<std::size_t>(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { KeyBoard(i); });
        return b;
    };
    lbpMembershipNo_ = NamedLabel(QStringLiteral("lbpMembershipNo"), fraCustomerInfo_);
    txtMembershipNo_ = NamedEdit(QStringLiteral("txtMembershipNo"), 50, fraCustomerInfo_);
    cust->addWidget(lbpMembershipNo_, 1, 3);
    cust->addWidget(txtMembershipNo_, 1, 4);
    lbpCustomerName_ = NamedLabel(QStringLiteral("lbpCustomerName"), fraCustomerInfo_);
    txtCustName_ = NamedEdit(QStringLiteral("txtCustName"), 50, fraCustomerInfo_);
    cust->addWidget(lbpCustomerName_, 2, 0);
    cust->addWidget(txtCustName_, 2, 1);
    cust->addWidget(keyboard(0), 2, 2);
    lbpLastName_ = NamedLabel(QStringLiteral("lbpLastName"), fraCustomerInfo_);
    txtLastName_ = NamedEdit(QStringLiteral("txtLastName"), 50, fraCustomerInfo_);
    cust->addWidget(lbpLastName_, 2, 3);
    cust->addWidget(txtLastName_, 2, 4);
    cust->addWidget(keyboard(5), 2, 5);
    lbpCustomerSalutation_ = NamedLabel(QStringLiteral("lbpCustomerSalutation"), fraCustomerInfo_);
    cmdTitle_ = qvui::TouchButton(QStringLiteral("cmdTitle"), QString(), fraCustomerInfo_, 120, qvui::kMinTouch - 6);
    cust->addWidget(lbpCustomerSalutation_, 1, 0);
    cust->addWidget(cmdTitle_, 1, 1, Qt::AlignLeft);
    // Puts both phones on row 3, three columns apiece: i = 0 takes columns 0, 1 and 2, and i = 1
    // takes 3, 4 and 5. Their keys get the indexes 1 and 2, one higher than the slot in
    // medContactNumber_, and KeyBoard() subtracts that one again. The object names differ
    // likewise: labels count from 1, fields from 0.
    for (int i = 0; i < 2; ++i) {
        lbpContactPhone_[static_cast<std::size_t>(i)] =
            NamedLabel(QStringLiteral("lbpContactPhone%1").arg(i + 1), fraCustomerInfo_);
        medContactNumber_[static_cast<std::size_t>(i)] =
            NamedEdit(QStringLiteral("medContactNumber_%1").arg(i), 25, fraCustomerInfo_);
        waitinglist_ui::AcceptPhoneNumberOnly(medContactNumber_[static_cast<std::size_t>(i)]);
        cust->addWidget(lbpContactPhone_[static_cast<std::size_t>(i)], 3, i * 3);
        cust->addWidget(medContactNumber_[static_cast<std::size_t>(i)], 3, i * 3 + 1);
        cust->addWidget(keyboard(i + 1), 3, i * 3 + 2);
    }
    lbpEmail_ = NamedLabel(QStringLiteral("lbpEmail"), fraCustomerInfo_);
    txtemail_ = NamedEdit(QStringLiteral("txtemail"), 100, fraCustomerInfo_);
    cust->addWidget(lbpEmail_, 4, 0);
    cust->addWidget(txtemail_, 4, 1);
    cust->addWidget(keyboard(3), 4, 2);
    lbpNotes_ = NamedLabel(QStringLiteral("lbpNotes"), fraCustomerInfo_);
    txtNotes_ = NamedEdit(QStringLiteral("txtNotes"), 200, fraCustomerInfo_);
    cust->addWidget(lbpNotes_, 4, 3);
    cust->addWidget(txtNotes_, 4, 4);
    cust->addWidget(keyboard(4), 4, 5);
    lbpTotalVisit_ = NamedLabel(QStringLiteral("lbpTotalVisit"), fraCustomerInfo_);
    lblVisitFrequence_ = NamedLabel(QStringLiteral("lblVisitFrequence"), fraCustomerInfo_);
    lbpLastVisitDate_ = NamedLabel(QStringLiteral("lbpLastVisitDate"), fraCustomerInfo_);
    lblLastVisitDate_ = NamedLabel(QStringLiteral("lblLastVisitDate"), fraCustomerInfo_);
    cust->addWidget(lbpTotalVisit_, 5, 0);
    cust->addWidget(lblVisitFrequence_, 5, 1);
    cust->addWidget(lbpLastVisitDate_, 5, 3);
    cust->addWidget(lblLastVisitDate_, 5, 4);
    auto* special = new QHBoxLayout;
    imgSpecialDate_ = NamedLabel(QStringLiteral("imgSpecialDate"), fraCustomerInfo_);
    imgSpecialDate_->setPixmap(qvui::Picture(QStringLiteral("SPECIALDATE"), 28));
    lblSpecialDateDesc_ = NamedLabel(QStringLiteral("lblSpecialDateDesc"), fraCustomerInfo_);
    special->addWidget(imgSpecialDate_);
    special->addWidget(lblSpecialDateDesc_, 1);
    cust->addLayout(special, 6, 0, 1, 6);
    // Only the two columns that hold the entry fields take up spare width; labels and keys keep
    // their own size.
    cust->setColumnStretch(1, 1);
    cust->setColumnStretch(4, 1);
    body->addWidget(fraCustomerInfo_);
    body->addStretch(1);
    // The stretch of 1 gives spare height to the scrolling body, while the key rows added after it
    // have none and stay at their natural height.
    root->addWidget(new qvui::ScrollBody(QStringLiteral("scrBody"), bodyWidget, this), 1);

    fraButtons2_ = new QWidget(this);
    fraButtons2_->setObjectName(QStringLiteral("fraButtons2"));
    auto* b2 = new QHBoxLayout(fraButtons2_);
    b2->setContentsMargins(0, 0, 0, 0);
    cmdAddWaitingList_ = qvui::TouchButton(QStringLiteral("cmdAddWaitingList"), QString(), fraButtons2_, 200);
    cmdSelectTable_ = qvui::TouchButton(QStringLiteral("cmdSelectTable"), QString(), fraButtons2_, 200);
    lbpSelectedTable_ = NamedLabel(QStringLiteral("lbpSelectedTable"), fraButtons2_);
    txtSelectedTable_ = NamedEdit(QStringLiteral("txtSelectedTable"), 200, fraButtons2_);
    // The field only displays logic_.selectedTables. Tables are changed through the chooser, so
    // typed text would never reach logic_.
    txtSelectedTable_->setReadOnly(true);
    b2->addWidget(cmdAddWaitingList_);
    b2->addWidget(cmdSelectTable_);
    b2->addWidget(lbpSelectedTable_);
    b2->addWidget(txtSelectedTable_, 1);
    root->addWidget(fraButtons2_);

    fraButtons_ = new QWidget(this);
    fraButtons_->setObjectName(QStringLiteral("fraButtons"));
    auto* b1 = new QHBoxLayout(fraButtons_);
    b1->setContentsMargins(0, 0, 0, 0);
    b1->addStretch(1);
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QString(), fraButtons_, 160);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), fraButtons_, 160);
    b1->addWidget(cmdSave_);
    b1->addWidget(cmdCancel_);
    root->addWidget(fraButtons_);

    // The interval is 30000 ms, so the time on screen can trail the application's clock by up to
    // half a minute. Load() starts the timer and done() stops it.
    tmrCurrentTime_ = new QTimer(this);
    tmrCurrentTime_->setInterval(30000);
    connect(tmrCurrentTime_, &QTimer::timeout, this, &frmWalkin::ShowCurrentTime);
    // While Load() is running the box may change before the dialog is ready, so the signal is
    // ignored then. Load() calls ShowCustomerInfo() itself once the box has its final state.
    connect(ckEnterCustomer_, &QCheckBox::toggled, this, [this] {
        if (loaded_) ShowCustomerInfo();
    });
    connect(cmdCovers_, &QPushButton::clicked, this, [this] { Covers(); });
    connect(cmdDuration_, &QPushButton::clicked, this, [this] { Duration(); });
    connect(cmdPreference_, &QPushButton::clicked, this, [this] { Preference(); });
    connect(cmdTitle_, &QPushButton::clicked, this, [this] { Title(); });
    connect(cmdFindCustomer_, &QPushButton::clicked, this, [this] { FindCustomer(); });
    // Both taps of a double tap are delivered, the second after the first has closed the
    // screen: acted on, it seated the party a second time (with table sharing) or told the host
    // the table just given to the party was taken.
    connect(cmdSelectTable_, &QPushButton::clicked, this, [this] {
        if (!ended_) SelectTable();
    });
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        if (!ended_) Save();
    });
    connect(cmdAddWaitingList_, &QPushButton::clicked, this, [this] {
        if (!ended_) AddWaitingList();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        if (!ended_) Finish(true);
    });
}

// Prepares the dialog in a fixed order: captions first, then logic_.Load(), then the copies to the
// screen, then the locks for the customer type, and last the stored state of the customer box. The
// locks must follow ShowState(), which sets the enabled state of some of the same controls.
void frmWalkin::Load()
{
    const auto& s = qv::g();
    loaded_ = false;
    // Left by the close box, nothing is written.
    cancelForm_ = true;
    // The keyboard keys change places together with the fields, so each stays beside its own.
    // KeyBoard() goes by index and not by position, so key 5 still writes the last name after the
    // swap.
    if (s.gShowCustLastname && s.gLastnameFirst) {
        FormRoutines::SwapFieldPairs(lbpLastName_, txtLastName_, lbpCustomerName_, txtCustName_);
        FormRoutines::SwapControls(cmdKeyBoard_[0], cmdKeyBoard_[5]);
    }
    setWindowTitle(qvui::Text(3477));
    lbpContactPhone_[0]->setText(qvui::Text(3487) + QStringLiteral("1"));
    lbpContactPhone_[1]->setText(qvui::Text(3487) + QStringLiteral("2"));
    lbpCovers_->setText(qvui::Text(3478));
    lbpCustomerName_->setText(qv::rules::GetCustNameLabel());
    lbpCustomerSalutation_->setText(qvui::Text(3486));
    lbpDate_->setText(qvui::Text(352));
    lbpTime_->setText(qvui::Text(353));
    lbpDuration_->setText(qvui::Text(4540));
    lbpEmail_->setText(qvui::Text(3488));
    lbpMembershipNo_->setText(qvui::Text(240));
    lbpNotes_->setText(qvui::Text(3489));
    lbpSelectedTable_->setText(qvui::Text(3480));
    lbpTotalVisit_->setText(qvui::Text(4667));
    lbpLastVisitDate_->setText(qvui::Text(4668));
    lbpBookingId_->setText(QStringLiteral("#"));
    cmdAddWaitingList_->setText(qvui::Text(3491));
    cmdCancel_->setText(qvui::Text(3164));
    cmdSave_->setText(qvui::Text(301));
    cmdSelectTable_->setText(qvui::Text(3490));
    optCustomerType_[0]->setText(qvui::Text(3483));
    optCustomerType_[1]->setText(qvui::Text(3484));
    fraCustomerInfo_->setTitle(qvui::Text(3482));
    ckEnterCustomer_->setText(qvui::Text(4355));
    ckSmoke_->setText(qvui::Text(4370));
    lbpLastName_->setText(qvui::Text(4572));
    for (QWidget* w : std::initializer_list<QWidget*>{txtLastName_, lbpLastName_, cmdKeyBoard_[5]})
        w->setVisible(s.gShowCustLastname);

    logic_.Load();
    if (logic_.ActionMode == 0) {
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + qvui::Text(3441));
        txtSelectedTable_->clear();
        txtSelectedTable_->setVisible(false);
        lbpSelectedTable_->setVisible(false);
    }
    ShowState();
    ShowCustomer();
    // Mode 0 starts as a non-member whatever logic_.CustomerType holds, while mode 1 takes the
    // type from logic_. In other modes the locks are not applied at all.
    const long type = logic_.ActionMode == 0 ? long{qv::rules::kCustNonMember} : logic_.CustomerType;
    if (logic_.ActionMode == 0 || logic_.ActionMode == 1) SetCustomerTypeControls(type);
    ShowCurrentTime();
    loaded_ = true;
    // Reads the state that done() stored at the last closing; a station with nothing stored yet
    // starts with the box ticked. This has to come after SetCustomerTypeControls(), which may have
    // disabled the box, and a disabled box keeps its forced state.
    const QString enter = qv::registry::GetSetting(s.gExeName, kForm, QStringLiteral("EnterCustomer"), QStringLiteral("True"));
    {
        // loaded_ is already true here, so without the blocker setChecked() would run
        // ShowCustomerInfo() once from the signal and again from the call below. That call is
        // needed in any case, because a box that is locked or does not change sends no signal.
        const QSignalBlocker quiet(ckEnterCustomer_);
        if (ckEnterCustomer_->isEnabled())
            ckEnterCustomer_->setChecked(enter.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    }
    ShowCustomerInfo();
    SetPreferenceCaption();
    lblWeekday_->setText(bas_common::GetWeekDayName(logic_.walkinDate));
    tmrCurrentTime_->start();
}

// Runs for the close box as well, since QDialog turns a close into a reject and that into done().
// Setting ended_ first means a tap still waiting in the queue finds the dialog finished.
void frmWalkin::done(int r)
{
    ended_ = true;
    tmrCurrentTime_->stop();
    // A walk-in without a customer locks the box unticked; that is not the host's choice.
    if (ckEnterCustomer_->isEnabled())
        qv::registry::SaveSetting(qv::g().gExeName, kForm, QStringLiteral("EnterCustomer"),
                                  ckEnterCustomer_->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    TouchDialog::done(r);
}

void frmWalkin::ShowCustomerInfo()
{
    // The frame must be shown or hidden before sizeHint() is read, or the height would be that of
    // the previous state. The width only grows: 800 becomes 900, while 1200 stays 1200.
    fraCustomerInfo_->setVisible(ckEnterCustomer_->isChecked());
    // The window takes the height the details need, as far as the screen has room.
    resize(std::max(width(), 900), sizeHint().height());
    qvui::FitToScreen(this);
}

// Everything of the logic that is not the customer block.
void frmWalkin::ShowState()
{
    // Load() calls this once. Later changes are shown by the handler that makes them, as Covers()
    // does with its two keys, so a value that can change while the dialog is open also needs an
    // update there.
    const auto& l = logic_;
    // vb::Format() is given a date with a time, so midnight is added to the plain date.
    lblWalkinDate_->setText(vb::Format(QDateTime(l.walkinDate, QTime(0, 0)), qv::g().gDateFormat));
    lblWalkinTime_->setText(qv::ShowTime(l.walkinTime));
    lblServiceDesc_->setText(l.serviceDesc);
    lblStatus_->setText(l.statusText);
    lbpBookingId_->setVisible(l.bookingIdVisible);
    lblBookingId_->setVisible(l.bookingIdVisible);
    lblBookingId_->setText(QString::number(l.BookingId));
    lblTableSelected_->setText(l.tableSelectedText);
    cmdCovers_->setText(QString::number(l.covers));
    cmdDuration_->setText(l.durationText);
    lblPreference_->setText(l.preference);
    {
        const QSignalBlocker quiet(ckSmoke_);
        ckSmoke_->setChecked(l.smoke);
    }
    txtSelectedTable_->setText(l.selectedTables);
    cmdSave_->setVisible(l.saveVisible);
    cmdSave_->setEnabled(l.saveEnabled);
    cmdSelectTable_->setEnabled(l.selectTableEnabled);
    cmdAddWaitingList_->setVisible(l.addWaitingVisible);
    cmdAddWaitingList_->setEnabled(l.addWaitingEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{optCustomerType_[0], optCustomerType_[1], cmdFindCustomer_})
        w->setEnabled(l.typeEnabled);
    imgSpecialDate_->setVisible(l.specialDate);
    lblSpecialDateDesc_->setText(l.specialDateDesc);
}

// Overwrites every guest field from logic_, including text typed since the last ReadCustomer().
// FindCustomer() and OptionClicked() therefore read the fields before they change logic_ and call
// this.
void frmWalkin::ShowCustomer()
{
    const auto& c = logic_.cust;
    txtMembershipNo_->setText(c.membershipNo);
    txtCustName_->setText(c.name);
    txtLastName_->setText(c.lastName);
    cmdTitle_->setText(c.title);
    medContactNumber_[0]->setText(c.phone1);
    medContactNumber_[1]->setText(c.phone2);
    txtemail_->setText(c.email);
    txtNotes_->setText(c.notes);
    lblVisitFrequence_->setText(QString::number(logic_.visits));
    lblLastVisitDate_->setText(logic_.lastVisitText);
    optCustomerType_[logic_.member ? 1 : 0]->setChecked(true);
}

// The reverse of ShowCustomer(), except for the visit count and last visit, which are display
// only. It also fetches the smoking box, which has no handler of its own, so this is the one place
// where a tick there reaches logic_.
void frmWalkin::ReadCustomer()
{
    auto& c = logic_.cust;
    c.membershipNo = txtMembershipNo_->text();
    c.name = txtCustName_->text();
    c.lastName = txtLastName_->text();
    c.title = cmdTitle_->text();
    c.phone1 = medContactNumber_[0]->text();
    c.phone2 = medContactNumber_[1]->text();
    c.email = txtemail_->text();
    c.notes = txtNotes_->text();
    logic_.member = optCustomerType_[1]->isChecked();
    logic_.smoke = ckSmoke_->isChecked();
}

// Sets what the host may edit for a customer type. A member's details are all locked and the
// function returns early, leaving the search key as the way to pick one. For other types the
// contact fields are open and the membership number is hidden, and the name is open unless
// ActionMode is 1.
void frmWalkin::SetCustomerTypeControls(long type)
{
    imgIResv_->setVisible(logic_.IsInetResv);
    imgResv_->setVisible(logic_.IsReservation);
    if (type == qv::rules::kCustWalkIn) {
        // Only Load() can bring this type here, as OptionClicked() passes member or non-member.
        // The disabled state matters beyond the screen: done() checks it so that this forced
        // untick is not stored as the host's choice.
        ckEnterCustomer_->setEnabled(false);
        ckEnterCustomer_->setChecked(false);
    } else {
        ckEnterCustomer_->setVisible(true);
    }
    if (type == qv::rules::kCustMember) {
        optCustomerType_[1]->setChecked(true);
        lbpMembershipNo_->setVisible(true);
        txtMembershipNo_->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cmdTitle_, txtMembershipNo_, txtemail_,
                                                          medContactNumber_[0], medContactNumber_[1], txtNotes_})
            w->setEnabled(false);
        for (QPushButton* b : cmdKeyBoard_) b->setEnabled(false);
        cmdFindCustomer_->setEnabled(logic_.typeEnabled);
        return;
    }
    optCustomerType_[0]->setChecked(true);
    lbpMembershipNo_->setVisible(false);
    txtMembershipNo_->setVisible(false);
    // In mode 1 the name stays as it was loaded, while the phones, e-mail and notes can still be
    // completed below.
    if (logic_.ActionMode != 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cmdTitle_}) w->setEnabled(true);
        for (QPushButton* b : cmdKeyBoard_) b->setEnabled(true);
    } else {
        LockNameFields();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtemail_, medContactNumber_[0], medContactNumber_[1], txtNotes_})
        w->setEnabled(true);
}

// Used in mode 1 and after a customer has been found. It leaves the contact fields in the state
// SetCustomerTypeControls() gave them. Outside mode 1, switching to member and back to non-member
// opens the name again.
void frmWalkin::LockNameFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cmdKeyBoard_[0], cmdTitle_})
        w->setEnabled(false);
}

// An empty preference gets a different caption from a filled one, so this has to run after
// logic_.preference is loaded or changed.
void frmWalkin::SetPreferenceCaption() { cmdPreference_->setText(qvui::Text(logic_.preference.isEmpty() ? 3950 : 3481)); }

void frmWalkin::ShowCurrentTime() { lblTime_->setText(qv::ShowTime(qv::g().gCurrentTime)); }

// A cancelled pad changes nothing. Otherwise the typed text becomes a number, with "4" giving 4
// and an empty entry giving 0 from toInt(), and goes to logic_. Both keys are then redrawn from
// logic_, not from the typed text, so they show what it settled on, including any change to the
// duration.
void frmWalkin::Covers()
{
    qv::IUserInteraction::NumPadRequest pad;
    pad.displayPrompt = qvui::Text(3941);
    pad.maxLength = 3;
    QString typed;
    if (!qv::ui().NumPadEntry(pad, typed)) return;
    logic_.SetCovers(typed.trimmed().toInt());
    cmdCovers_->setText(QString::number(logic_.covers));
    cmdDuration_->setText(logic_.durationText);
}

void frmWalkin::Duration()
{
    frmSelectDuration picker(this);
    picker.exec();
    if (picker.CancelForm()) return;
    // Minutes and their text are handed over as a pair, so the key shows the picker's own wording
    // for the chosen length.
    logic_.SetDuration(picker.MinutesSelected(), picker.MinutesTextSelected());
    cmdDuration_->setText(logic_.durationText);
}

// The dialog opens with the present text, so confirming it untouched keeps the preference, and
// cancelling leaves logic_ alone.
void frmWalkin::Preference()
{
    frmEnterText dialog(this);
    dialog.SetFormCaption(qvui::Text(3953));
    dialog.txtNotes()->setPlainText(logic_.preference);
    dialog.exec();
    if (!dialog.CancelForm()) {
        logic_.SetPreference(dialog.txtNotes()->toPlainText());
        lblPreference_->setText(logic_.preference);
    }
    SetPreferenceCaption();
}

// The chosen title is kept only as the caption of the key until the next ReadCustomer() copies it
// into logic_.
void frmWalkin::Title()
{
    QString title;
    if (walkinHooks().SelectTitle(title)) cmdTitle_->setText(title);
}

// Opens the number pad for indexes 1 and 2 and the full keyboard for the others; an index without
// a field does nothing. The indexes are those given out by the keyboard lambda in the constructor.
void frmWalkin::KeyBoard(int index)
{
    if (index == 1 || index == 2) {
        // Index 1 fills medContactNumber_[0] and index 2 fills medContactNumber_[1], while the
        // prompt shows the index itself to match the numbered labels. The result is tested before
        // it is set because QLineEdit::setText() does not apply a validator.
        qv::IUserInteraction::NumPadRequest pad = waitinglist_ui::PhonePad();
        pad.displayPrompt = qvui::Text(4363) + QStringLiteral(" ") + QString::number(index);
        QString number;
        // A cancelled pad keeps the number that was there.
        if (qv::ui().NumPadEntry(pad, number) && qv::waitinglist::IsPhoneNumberText(number))
            medContactNumber_[static_cast<std::size_t>(index - 1)]->setText(number);
        return;
    }
    QLineEdit* field = index == 0   ? txtCustName_
                       : index == 3 ? txtemail_
                       : index == 4 ? txtNotes_
                       : index == 5 ? txtLastName_
                                    : nullptr;
    if (!field) return;
    QString text = GetKeyboardText(field->text(), this);
    if (index == 3) text = text.toLower();
    field->setText(text);
}

// Leaving the search without a choice keeps the screen as it is. Otherwise the typed fields go to
// logic_ first, then the found customer, and the result is shown again. The name is locked only if
// logic_ now holds the chosen id, so a customer it did not take over leaves the fields as they
// were.
void frmWalkin::FindCustomer()
{
    const bool memberChosen = optCustomerType_[1]->isChecked();
    qv::reservations::CustomerChoice choice;
    if (!qv::reservations::hooks().SearchCust(memberChosen, choice)) return;
    ReadCustomer();
    logic_.FoundCustomer(choice.custId, choice.isMember);
    ShowCustomer();
    if (logic_.CustId == choice.custId) LockNameFields();
}

// Does nothing when the type is already the current one, which also covers a button that
// ShowCustomer() has set to match logic_. The comparison must come before ReadCustomer(), because
// that sets logic_.member from the buttons and would make the two equal.
void frmWalkin::OptionClicked(int index)
{
    const bool toMember = index == 1;
    if (!loaded_ || toMember == logic_.member) return;
    ReadCustomer();
    logic_.ChangeCustomerType(toMember);
    ShowCustomer();
    SetCustomerTypeControls(toMember ? qv::rules::kCustMember : qv::rules::kCustNonMember);
}

// Checks the guest's details before opening the chooser, so the host does not pick tables for a
// party that cannot be saved. The table chosen beforehand is dropped at the very start, so it
// stays dropped even if the check fails or the chooser is cancelled.
void frmWalkin::SelectTable()
{
    logic_.DropPreselectedTable();
    lblTableSelected_->setText(logic_.tableSelectedText);
    ReadCustomer();
    if (!logic_.ValidCustomerInfo()) return;
    const qv::floorplan::ChooseTablesResult chosen = qv::floorplan::hooks().ChooseTables(logic_.ChooserRequest());
    if (chosen.cancelled) return;
    logic_.TakeChosenTables(chosen.tableIds, chosen.tableNames, chosen.venueId);
    txtSelectedTable_->setText(logic_.selectedTables);
    // Where logic_ does not save straight after the choice, the dialog stays open with the tables
    // shown. It also stays open when SaveWalkin() returns false.
    if (!logic_.SavesAfterChoice()) return;
    if (logic_.SaveWalkin()) Finish(false);
}

// Saves what is on screen now; if SaveWalkin() returns false the dialog remains open with the
// input still in its fields.
void frmWalkin::Save()
{
    ReadCustomer();
    // A phone without a name would be dropped with the anonymous walk-in.
    if (!logic_.ValidCustomerInfo()) return;
    if (logic_.SaveWalkin()) Finish(false);
}

// Turns the walk-in into a waiting ticket: the request dialog starts from what was entered here,
// and its result goes to logic_. If the request is cancelled, or AddWaitinglist() returns zero or
// less, the host is back in the walk-in with everything still there.
void frmWalkin::AddWaitingList()
{
    ReadCustomer();
    frmWaitingRequest request(this);
    request.Properties() = logic_.WaitingRequestPreset();
    request.exec();
    if (request.CancelForm()) return;
    if (logic_.AddWaitinglist(request.Properties()) <= 0) return;
    // The outcome is fixed before the list opens. list.exec() runs its own event loop, in which a
    // waiting second tap would be delivered, so ended_ must already be set. Hiding a dialog that
    // was started with exec() also ends its loop, though control returns to the caller only after
    // the list has closed.
    cancelForm_ = false;
    ended_ = true;
    hide();
    // The list belongs to this dialog's parent because the dialog itself is hidden by now. Venue,
    // service, mode and date are set before exec(), which blocks until the host closes the list.
    frmWaitingList list(parentWidget());
    list.SetVenueID(logic_.VenueID);
    list.SetServiceItemId(logic_.ServiceItemId);
    list.SetMode(1);
    list.SetCalendarDate(logic_.walkinDate);
    list.exec();
    Finish(false);
}
