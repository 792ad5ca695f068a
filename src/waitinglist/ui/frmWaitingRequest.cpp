/*
 * Takes the details of a party for the waiting list: covers, customer, preferences and venue, with
 * an estimated wait beside them. Load() fills the form from logic_. Covers, customer type,
 * smoking, venue and an overridden wait go to the logic at the moment they change, and the
 * estimate is then read back where it may differ. The name, title, phone and preference texts stay
 * in the widgets until Ok() copies them into logic_.p and calls Accept(). Searches, keyboards and
 * pickers run on top of the form and write their result into the same widgets or into the logic.
 */
#include "waitinglist/ui/frmWaitingRequest.h"

#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/UserInteraction.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/PadKeys.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/frmKeyBoard.h"
#include "hoststand/ui/frmSelectHoldTime.h"
#include "reservations/ReservationsHooks.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "waitinglist/WalkinHooks.h"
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
#include <QVBoxLayout>

using qv::waitinglist::WaitingRequestLogic;

namespace {

using waitinglist_ui::CustomerTypeRow;
using waitinglist_ui::NamedLabel;

QLineEdit* NamedEdit(const QString& name, int maxLength, QWidget* parent)
{
    return waitinglist_ui::NamedEdit(name, maxLength, parent, 13, qvui::kMinTouch);
}

} // namespace

frmWaitingRequest::frmWaitingRequest(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmWaitingRequest"));
    auto* root = new QHBoxLayout(this);

    fraNumPad_ = new QGroupBox(this);
    fraNumPad_->setObjectName(QStringLiteral("fraNumPad"));
    fraNumPad_->setFont(qvui::TouchFont(12));
    auto* pad = new QVBoxLayout(fraNumPad_);
    lblNumDisplay_ = NamedLabel(QStringLiteral("lblNumDisplay"), fraNumPad_);
    lblNumDisplay_->setFont(qvui::TouchFont(26));
    lblNumDisplay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNumDisplay_->setFrameShape(QFrame::Panel);
    lblNumDisplay_->setFrameShadow(QFrame::Sunken);
    lblNumDisplay_->setFixedHeight(qvui::kMinTouch + 24);
    pad->addWidget(lblNumDisplay_);
    auto* keys = new QGridLayout;
    // Twelve keys in rows of three: key 7 lands in row 7 / 3 = 2, column 7 % 3 = 1, and key 10 in
    // row 3, column 1.
    for (int i = 0; i < 12; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdNumPad_%1").arg(i), WaitingRequestLogic::KeyCaption(i), fraNumPad_, 80,
                                    qvui::kMinTouch + 16);
        b->setFont(qvui::TouchFont(20));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Keys 9 and 11 are left out and keep the plain button colour.
        if (i <= 8 || i == 10) qvui::Colour(b, QColor(0xFF, 0xFF, 0xC0));
        qvui::SetPadKey(b, WaitingRequestLogic::KeyCaption(i));
        keys->addWidget(b, i / 3, i % 3);
        cmdNumPad_[static_cast<std::size_t>(i)] = b;
        // The logic gets the key's index and not its caption, so KeyCaption() and PressKey() have
        // to agree on what each index means.
        connect(b, &QPushButton::clicked, this, [this, i] {
            logic_.PressKey(i);
            ShowCovers();
        });
    }
    pad->addLayout(keys, 1);
    root->addWidget(fraNumPad_, 2);

    auto* right = new QVBoxLayout;
    fraCustomerInfo_ = new QGroupBox(this);
    fraCustomerInfo_->setObjectName(QStringLiteral("fraCustomerInfo"));
    fraCustomerInfo_->setFont(qvui::TouchFont(12));
    auto* cust = new QGridLayout(fraCustomerInfo_);
    // Only the host's own click switches the type; the load selects without it.
    cust->addLayout(CustomerTypeRow(fraCustomerInfo_, optCustomerType_, cmdFindCustomer_, [this](int i) { SelectOption(i); }), 0,
                    0, 1, 3);
    lbpMembershipNo_ = NamedLabel(QStringLiteral("lbpMembershipNo"), fraCustomerInfo_);
    lblMemberShipNo_ = NamedLabel(QStringLiteral("lblMemberShipNo"), fraCustomerInfo_);
    cust->addWidget(lbpMembershipNo_, 1, 0);
    cust->addWidget(lblMemberShipNo_, 1, 1, 1, 2);
    // The index decides what a button edits: 0 the preference, 1 the customer name, 2 the last
    // name, 3 the phone number. KeyBoard(), Load() and SetCustomerMode() rely on these numbers, so
    // a new button needs an index of its own and room in cmdKeyBoard_.
    auto keyboard = [this](int i, QWidget* parent) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdKeyBoard_%1").arg(i),
                                    i == 3 ? QStringLiteral("123") : QStringLiteral("ABC"), parent, qvui::kMinTouch + 16);
        cmdKeyBoard_[static_cast<std::size_t>(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { KeyBoard(i); });
        return b;
    };
    lbpCustomerName_ = NamedLabel(QStringLiteral("lbpCustomerName"), fraCustomerInfo_);
    txtCustName_ = NamedEdit(QStringLiteral("txtCustName"), 50, fraCustomerInfo_);
    cust->addWidget(lbpCustomerName_, 2, 0);
    cust->addWidget(txtCustName_, 2, 1);
    cust->addWidget(keyboard(1, fraCustomerInfo_), 2, 2);
    lbpLastName_ = NamedLabel(QStringLiteral("lbpLastName"), fraCustomerInfo_);
    txtLastName_ = NamedEdit(QStringLiteral("txtLastName"), 50, fraCustomerInfo_);
    cust->addWidget(lbpLastName_, 3, 0);
    cust->addWidget(txtLastName_, 3, 1);
    cust->addWidget(keyboard(2, fraCustomerInfo_), 3, 2);
    lbpCustomerSalutation_ = NamedLabel(QStringLiteral("lbpCustomerSalutation"), fraCustomerInfo_);
    cmdTitle_ = qvui::TouchButton(QStringLiteral("cmdTitle"), QString(), fraCustomerInfo_);
    cust->addWidget(lbpCustomerSalutation_, 4, 0);
    cust->addWidget(cmdTitle_, 4, 1, Qt::AlignLeft);
    lbpContactPhone1_ = NamedLabel(QStringLiteral("lbpContactPhone1"), fraCustomerInfo_);
    medContactNumber_ = NamedEdit(QStringLiteral("medContactNumber"), 25, fraCustomerInfo_);
    waitinglist_ui::AcceptPhoneNumberOnly(medContactNumber_);
    cust->addWidget(lbpContactPhone1_, 5, 0);
    cust->addWidget(medContactNumber_, 5, 1);
    cust->addWidget(keyboard(3, fraCustomerInfo_), 5, 2);
    cust->setColumnStretch(1, 1);
    right->addWidget(fraCustomerInfo_);

    fraPreference_ = new QGroupBox(this);
    fraPreference_->setObjectName(QStringLiteral("fraPreference"));
    fraPreference_->setFont(qvui::TouchFont(12));
    auto* pref = new QGridLayout(fraPreference_);
    lbpPreference_ = NamedLabel(QStringLiteral("lbpPreference"), fraPreference_);
    txtPreference_ = new QPlainTextEdit(fraPreference_);
    txtPreference_->setObjectName(QStringLiteral("txtPreference"));
    txtPreference_->setFont(qvui::TouchFont(12));
    txtPreference_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPreference_->setMaximumHeight(qvui::kMinTouch * 2);
    // setPlainText() sends textChanged again, so the handler runs a second time after a cut. It
    // ends there: 205 characters become 200, and 200 is not more than 200.
    connect(txtPreference_, &QPlainTextEdit::textChanged, this, [this] {
        // The field holds at most 200 characters.
        if (txtPreference_->toPlainText().size() > 200) txtPreference_->setPlainText(txtPreference_->toPlainText().left(200));
    });
    pref->addWidget(lbpPreference_, 0, 0, Qt::AlignTop);
    pref->addWidget(txtPreference_, 0, 1);
    pref->addWidget(keyboard(0, fraPreference_), 0, 2, Qt::AlignTop);
    auto* checks = new QHBoxLayout;
    ckSmoke_ = new QCheckBox(fraPreference_);
    ckSmoke_->setObjectName(QStringLiteral("ckSmoke"));
    ckShareTable_ = new QCheckBox(fraPreference_);
    ckShareTable_->setObjectName(QStringLiteral("ckShareTable"));
    for (auto* c : {ckSmoke_, ckShareTable_}) {
        c->setFont(qvui::TouchFont(12));
        c->setMinimumHeight(qvui::kMinTouch);
        checks->addWidget(c);
    }
    checks->addStretch(1);
    pref->addLayout(checks, 1, 0, 1, 3);
    pref->setColumnStretch(1, 1);
    right->addWidget(fraPreference_);
    connect(ckSmoke_, &QCheckBox::toggled, this, [this](bool on) {
        // A tick that comes before the logic is loaded must not reach it, as there is nothing yet
        // to estimate from.
        if (!logic_.Loaded()) return;
        logic_.SetSmoke(on);
        lblEstimateWait_->setText(logic_.EstimateText());
    });

    auto* wait = new QHBoxLayout;
    cmdVenue_ = qvui::TouchButton(QStringLiteral("cmdVenue"), QString(), this, 180);
    wait->addWidget(cmdVenue_);
    lbpEstimateWait_ = NamedLabel(QStringLiteral("lbpEstimateWait"), this);
    lblEstimateWait_ = NamedLabel(QStringLiteral("lblEstimateWait"), this);
    lblEstimateWait_->setFont(qvui::TouchFont(16));
    lblEstimateWait_->setMinimumWidth(80);
    wait->addWidget(lbpEstimateWait_);
    wait->addWidget(lblEstimateWait_);
    wait->addStretch(1);
    cmdOverride_ = qvui::TouchButton(QStringLiteral("cmdOverride"), QString(), this);
    wait->addWidget(cmdOverride_);
    right->addLayout(wait);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this, 140);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, 140);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    right->addLayout(buttons);
    root->addLayout(right, 3);

    connect(cmdFindCustomer_, &QPushButton::clicked, this, [this] { FindCustomer(); });
    connect(cmdTitle_, &QPushButton::clicked, this, [this] { PickTitle(); });
    connect(cmdVenue_, &QPushButton::clicked, this, [this] { PickVenue(); });
    connect(cmdOverride_, &QPushButton::clicked, this, [this] { Override(); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Works in a fixed order: captions and edit rights first, then logic_.Load(), then the values that
// depend on it, and the customer mode near the end, because that mode builds on the rights set
// before.
void frmWaitingRequest::Load()
{
    const auto& s = qv::g();
    // The close box is Cancel, as the button is.
    cancelForm_ = true;
    // The names and their keyboard buttons are swapped together. KeyBoard(1) edits txtCustName_
    // and KeyBoard(2) edits txtLastName_, so swapping the fields alone would leave each button
    // beside the wrong one.
    if (s.gShowCustLastname && s.gLastnameFirst) {
        FormRoutines::SwapFieldPairs(lbpCustomerName_, txtCustName_, lbpLastName_, txtLastName_);
        FormRoutines::SwapControls(cmdKeyBoard_[1], cmdKeyBoard_[2]);
    }
    setWindowTitle(qvui::Text(3981));
    fraNumPad_->setTitle(qvui::Text(3543));
    fraCustomerInfo_->setTitle(qvui::Text(3942));
    optCustomerType_[0]->setText(qvui::Text(3810));
    optCustomerType_[1]->setText(qvui::Text(3484));
    lbpMembershipNo_->setText(qvui::Text(240));
    lblMemberShipNo_->clear();
    lbpCustomerName_->setText(qv::rules::GetCustNameLabel());
    lbpLastName_->setText(qvui::Text(4572));
    lbpCustomerSalutation_->setText(qvui::Text(3486));
    lbpContactPhone1_->setText(qvui::Text(3487) + QStringLiteral("1"));
    fraPreference_->setTitle(qvui::Text(4389));
    lbpPreference_->setText(qvui::Text(3953));
    ckSmoke_->setText(qvui::Text(3269));
    ckShareTable_->setText(qvui::Text(4340));
    lbpEstimateWait_->setText(qvui::Text(4409));
    cmdOverride_->setText(qvui::Text(4546));
    cmdCancel_->setText(qvui::Text(3164));
    cmdVenue_->setVisible(s.gWaitListSelectVenue);
    const auto& p = logic_.p;
    // Without the right to edit, the customer type, names, title and search are locked. The phone
    // field and its pad are not in this list, so a number can still be entered for a non-member.
    if (!p.allowEditCustInfo) {
        for (QWidget* w : std::initializer_list<QWidget*>{optCustomerType_[0], optCustomerType_[1], txtCustName_, txtLastName_,
                                                          cmdKeyBoard_[1], cmdKeyBoard_[2], cmdFindCustomer_, cmdTitle_})
            w->setEnabled(false);
    }
    // The last name's field, caption and keyboard button come and go together; a button left
    // visible would edit a hidden field.
    for (QWidget* w : std::initializer_list<QWidget*>{txtLastName_, lbpLastName_, cmdKeyBoard_[2]})
        w->setVisible(s.gShowCustLastname);

    // Has to run before TableSharing(), EstimateText() and Covers() are asked below.
    logic_.Load();
    const bool sharing = logic_.TableSharing();
    ckShareTable_->setVisible(sharing);
    // With sharing on, actionMode 1 shows the stored choice and other modes start ticked. With
    // sharing off, the hidden box is unticked whatever is stored.
    ckShareTable_->setChecked(sharing && (p.actionMode == 1 ? p.shareTable : true));
    // The estimate and its override make way for the sharing box: one or the other is shown, not
    // both.
    for (QWidget* w : std::initializer_list<QWidget*>{lbpEstimateWait_, lblEstimateWait_, cmdOverride_}) w->setVisible(!sharing);
    // Without sharing, actionMode 1 keeps the covers as they were loaded, since the pad is the
    // form's only way to change them.
    if (!sharing && p.actionMode == 1) fraNumPad_->setEnabled(false);
    lblEstimateWait_->setText(logic_.EstimateText());
    lblNumDisplay_->setText(logic_.Covers());
    txtPreference_->setPlainText(p.preference);
    {
        // The load's own tick computes nothing.
        const QSignalBlocker quiet(ckSmoke_);
        ckSmoke_->setChecked(p.smoke);
    }
    // A venue number below 1 means that none is set; the button then shows the general text
    // between angle marks instead of a venue name.
    cmdVenue_->setText(p.venueId < 1 ? QStringLiteral("<<") + qvui::Text(4411) + QStringLiteral(">>")
                                     : qv::rules::GetVenueName(p.venueId));
    // Type 0 is shown as a member and other values as a non-member. This call may only lock fields
    // that the edit rights left open, so it has to come after them.
    SetCustomerMode(p.customerType == 0 ? 0 : 1);
    ShowCustomerFields();
    // At least 980 by 600, while a form that is already larger keeps its size.
    resize(std::max(width(), 980), std::max(height(), 600));
}

// Follows each key press: the logic holds the number, and the estimate is read again because it
// can depend on the covers.
void frmWaitingRequest::ShowCovers()
{
    lblNumDisplay_->setText(logic_.Covers());
    lblEstimateWait_->setText(logic_.EstimateText());
}

// Copies the customer from the logic into the fields and so overwrites what was typed there. It is
// meant for the load and for a found customer, not for a mere change of type.
void frmWaitingRequest::ShowCustomerFields()
{
    const auto& p = logic_.p;
    txtCustName_->setText(p.customerName);
    txtLastName_->setText(p.lastName);
    medContactNumber_->setText(p.contactNumber);
    cmdTitle_->setText(p.title);
    lblMemberShipNo_->setText(logic_.MembershipNo());
}

// Mode 0 is a member, yet the member's radio button has index 1, so the numbers run opposite ways.
// Ticking the button here does not report a new type to the logic; SelectOption() does that.
void frmWaitingRequest::SetCustomerMode(int mode)
{
    const bool member = mode == 0;
    optCustomerType_[member ? 1 : 0]->setChecked(true);
    lbpMembershipNo_->setVisible(member);
    lblMemberShipNo_->setVisible(member);
    if (member) {
        // Member data comes from the search only; the phone's pad stays usable.
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cmdTitle_, medContactNumber_,
                                                          cmdKeyBoard_[1], cmdKeyBoard_[2]})
            w->setEnabled(false);
    } else if (logic_.p.allowEditCustInfo) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cmdTitle_, medContactNumber_,
                                                          cmdKeyBoard_[1], cmdKeyBoard_[2], cmdKeyBoard_[3]})
            w->setEnabled(true);
    }
}

// Takes the radio button's index, 0 for a non-member and 1 for a member, and turns it round for
// SetCustomerMode(), which counts the other way.
void frmWaitingRequest::SelectOption(int index)
{
    const long type = index == 0 ? qv::rules::kCustNonMember : qv::rules::kCustMember;
    // Compared before SetCustomerType() stores the new type; afterwards the two would be equal.
    // Clicking the type that is already set therefore leaves the membership number alone.
    const bool changed = type != logic_.p.customerType;
    logic_.SetCustomerType(type);
    if (changed) lblMemberShipNo_->setText(logic_.MembershipNo());
    SetCustomerMode(index == 0 ? 1 : 0);
}

// The radio button only steers the search. What was found decides the mode, so a search begun
// under one type can end with the other. If the search or the reading of the details fails, the
// form stays as it was.
void frmWaitingRequest::FindCustomer()
{
    qv::reservations::CustomerChoice choice;
    if (!qv::reservations::hooks().SearchCust(optCustomerType_[1]->isChecked(), choice)) return;
    if (!logic_.GetMemberCustDetails(choice.custId, choice.isMember)) return;
    ShowCustomerFields();
    SetCustomerMode(choice.isMember ? 0 : 1);
}

void frmWaitingRequest::KeyBoard(int index)
{
    if (index == 3) {
        // The pad's answer is tested here because setText() is not held back the way typing can
        // be. A text that is no phone number is dropped and the old number stays.
        const qv::IUserInteraction::NumPadRequest pad = waitinglist_ui::PhonePad();
        QString number;
        // A cancelled pad keeps the number that was there.
        if (qv::ui().NumPadEntry(pad, number) && qv::waitinglist::IsPhoneNumberText(number)) medContactNumber_->setText(number);
        return;
    }
    // A text longer than 200 characters is cut by the textChanged handler once it is set.
    if (index == 0) {
        txtPreference_->setPlainText(GetKeyboardText(txtPreference_->toPlainText(), this));
        return;
    }
    QLineEdit* field = index == 1 ? txtCustName_ : txtLastName_;
    field->setText(GetKeyboardText(field->text(), this));
}

void frmWaitingRequest::PickVenue()
{
    frmSelectVenue picker(this);
    picker.SetAllButton(true);
    picker.exec();
    // Leaves before SetVenue(), so a cancelled choice changes neither the venue nor the estimate.
    if (picker.CancelForm()) return;
    logic_.SetVenue(picker.VenueIdSelected());
    // Number 0 is the choice of all venues, which the picker offers through its extra button; it
    // gets the general text, as it has no venue name to show.
    cmdVenue_->setText(picker.VenueIdSelected() != 0 ? picker.VenueNameSelected() : qvui::Text(4411));
    lblEstimateWait_->setText(logic_.EstimateText());
}

// Within reach only while table sharing is off, since Load() hides the button together with the
// estimate otherwise.
void frmWaitingRequest::Override()
{
    frmSelectHoldTime picker(this);
    picker.SetUntilNotice(false);
    picker.SetFormCaption(qvui::Text(4544));
    picker.SetPromptLine(qvui::Text(4545));
    picker.exec();
    logic_.Override(picker.HoldTime());
    lblEstimateWait_->setText(logic_.EstimateText());
}

// The title is kept in the button's caption alone until Ok() reads it from there, so the caption
// must not hold anything but a title.
void frmWaitingRequest::PickTitle()
{
    QString title;
    if (qv::waitinglist::walkinHooks().SelectTitle(title)) cmdTitle_->setText(title);
}

// CheckOk() comes before any copying: when it refuses, logic_.p is untouched by the fields and the
// form stays open for corrections. The texts must be in place before Accept(), which receives just
// the radio button and the two boxes as arguments.
void frmWaitingRequest::Ok()
{
    if (!logic_.CheckOk()) return;
    auto& p = logic_.p;
    p.preference = txtPreference_->toPlainText();
    p.title = cmdTitle_->text();
    p.contactNumber = medContactNumber_->text();
    p.lastName = txtLastName_->text();
    p.customerName = txtCustName_->text();
    // The sharing box counts only while sharing is on; it is hidden otherwise, and a tick the host
    // cannot see must not reach the ticket.
    logic_.Accept(optCustomerType_[0]->isChecked(), ckSmoke_->isChecked(), logic_.TableSharing() && ckShareTable_->isChecked());
    Finish(false);
}
