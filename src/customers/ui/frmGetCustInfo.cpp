/*
 * Edits the customer attached to one check in a modal dialog. GetCustInfo sets CheckId before
 * exec, because Load uses it to read the stored customer and Ok uses it to save. cust_ is the
 * working record: Load and FindCustomer fill it, Show copies it to the boxes, and Ok gathers the
 * boxes back into it for CheckCustLogic::Save. SetCustomerType and LockIdentity decide which boxes
 * can be edited, and they run after Show when a record has been read.
 */
#include "customers/ui/frmGetCustInfo.h"

#include "core/AppState.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/frmKeyBoard.h"
#include "customers/ui/CustControls.h"
#include "customers/ui/frmSearchCust.h"
#include "customers/ui/frmSelectTitle.h"
#include "rules/CustomerDisplay.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using qv::customers::CheckCustLogic;

frmGetCustInfo::frmGetCustInfo(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmGetCustInfo"));
    setWindowTitle(qvui::Text(3482));
    resize(900, 680);
    auto* root = new QVBoxLayout(this);
    auto* kinds = new QHBoxLayout;
    optNonMember_ = new QRadioButton(qvui::Text(3483), this);
    optNonMember_->setObjectName(QStringLiteral("optCustomerType_0"));
    optMember_ = new QRadioButton(qvui::Text(3484), this);
    optMember_->setObjectName(QStringLiteral("optCustomerType_1"));
    auto* group = new QButtonGroup(this);
    for (auto* o : {optNonMember_, optMember_}) {
        o->setMinimumHeight(qvui::kMinTouch);
        o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 40px; height: 40px; }"));
        group->addButton(o);
        kinds->addWidget(o);
    }
    kinds->addStretch(1);
    root->addLayout(kinds);

    auto* g = new QGridLayout;
    auto edit = [this](const char* name, int maxLength) { return customers_ui::NamedEdit(name, maxLength, this); };
    auto label = [this](const char* name, const QString& text) { return customers_ui::NamedLabel(name, text, this); };
    lbpMembershipNo_ = label("lbpMembershipNo", qvui::Text(240));
    txtMembershipNo_ = edit("txtMembershipNo", 20);
    txtMembershipNo_->setReadOnly(true);
    cmdFindCustomer_ = qvui::TouchButton(QStringLiteral("cmdFindCustomer"), QStringLiteral("?"), this, qvui::kMinTouch);
    txtCustName_ = edit("txtCustName", 50);
    txtLastName_ = edit("txtLastName", 50);
    // The caption of this button is the title itself: Load, Show and the title picker write it,
    // and Ok reads it back.
    cmdTitle_ = qvui::TouchButton(QStringLiteral("cmdTitle"), QString(), this);
    medContactNumber_[0] = edit("medContactNumber_0", 30);
    medContactNumber_[1] = edit("medContactNumber_1", 30);
    txtemail_ = edit("txtemail", 50);
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    // The index ties a box to its keyboard button: 0 name, 1 last name, 2 and 3 the phones, 4
    // e-mail, 5 notes. LockIdentity and the hiding of the last name rely on the same numbers.
    QWidget* boxes[6] = {txtCustName_, txtLastName_, medContactNumber_[0], medContactNumber_[1], txtemail_, txtNotes_};
    for (int i = 0; i < 6; ++i) {
        cmdKeyBoard_[i] = qvui::TouchButton(QStringLiteral("cmdKeyBoard_%1").arg(i), QStringLiteral("⌨"), this, qvui::kMinTouch);
        QWidget* box = boxes[i];
        // box is captured by value, so the slot keeps its own target after the loop moves on. A
        // line edit and the notes box have different text calls, hence the two casts.
        connect(cmdKeyBoard_[i], &QPushButton::clicked, this, [this, box] {
            if (auto* e = qobject_cast<QLineEdit*>(box))
                e->setText(GetKeyboardText(e->text(), this));
            else if (auto* p = qobject_cast<QPlainTextEdit*>(box))
                p->setPlainText(GetKeyboardText(p->toPlainText(), this));
        });
    }
    const QString phone = qvui::Text(3487);
    g->addWidget(lbpMembershipNo_, 0, 0);
    g->addWidget(txtMembershipNo_, 0, 1);
    g->addWidget(cmdFindCustomer_, 0, 2);
    auto* lbpCustomerName = label("lbpCustomerName", qv::rules::GetCustNameLabel());
    g->addWidget(lbpCustomerName, 1, 0);
    g->addWidget(txtCustName_, 1, 1);
    g->addWidget(cmdKeyBoard_[0], 1, 2);
    auto* lbpLastName = label("lbpLastName", qvui::Text(4572));
    g->addWidget(lbpLastName, 2, 0);
    g->addWidget(txtLastName_, 2, 1);
    g->addWidget(cmdKeyBoard_[1], 2, 2);
    g->addWidget(label("lbpCustomerSalutation", qvui::Text(3486)), 3, 0);
    g->addWidget(cmdTitle_, 3, 1, Qt::AlignLeft);
    g->addWidget(label("lbpContactPhone1", phone + QStringLiteral("1")), 4, 0);
    g->addWidget(medContactNumber_[0], 4, 1);
    g->addWidget(cmdKeyBoard_[2], 4, 2);
    g->addWidget(label("lbpContactPhone2", phone + QStringLiteral("2")), 5, 0);
    g->addWidget(medContactNumber_[1], 5, 1);
    g->addWidget(cmdKeyBoard_[3], 5, 2);
    g->addWidget(label("lbpEmail", qvui::Text(3488)), 6, 0);
    g->addWidget(txtemail_, 6, 1);
    g->addWidget(cmdKeyBoard_[4], 6, 2);
    g->addWidget(label("lbpNotes", qvui::Text(3489)), 7, 0);
    g->addWidget(txtNotes_, 7, 1);
    g->addWidget(cmdKeyBoard_[5], 7, 2, Qt::AlignTop);
    g->setColumnStretch(1, 1);
    root->addLayout(g, 1);
    // Just the row is hidden. Show and Ok still go through txtLastName_, so a last name already
    // stored is carried through a save.
    if (!qv::g().gShowCustLastname) {
        lbpLastName->hide();
        txtLastName_->hide();
        cmdKeyBoard_[1]->hide();
    } else if (qv::g().gLastnameFirst) {
        // The last name first, with the keyboard button of each box beside it.
        FormRoutines::SwapFieldPairs(lbpCustomerName, txtCustName_, lbpLastName, txtLastName_);
        FormRoutines::SwapControls(cmdKeyBoard_[0], cmdKeyBoard_[1]);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cmdOk = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(45003), this);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);

    // clicked comes from the user and not from setChecked, so SetCustomerType can check a button
    // without calling itself again.
    connect(optNonMember_, &QRadioButton::clicked, this, [this] { SetCustomerType(false); });
    connect(optMember_, &QRadioButton::clicked, this, [this] { SetCustomerType(true); });
    connect(cmdFindCustomer_, &QPushButton::clicked, this, &frmGetCustInfo::FindCustomer);
    connect(cmdTitle_, &QPushButton::clicked, this, [this] {
        QString title;
        // title is a local, so the caption stays as it was when SelectTitle returns false.
        if (SelectTitle(title, this)) cmdTitle_->setText(title);
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmGetCustInfo::Ok);
    // Cancel finishes with true, where a completed save finishes with false; what was typed is
    // dropped with the dialog.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Starts as a guest with the default title, which is what remains when ReadCheck returns false.
// When it returns true, the record replaces these defaults and the type follows cust_.isMember.
void frmGetCustInfo::Load()
{
    cmdTitle_->setText(qv::rules::GetDefaultTitle());
    SetCustomerType(false);
    if (CheckCustLogic::ReadCheck(CheckId, cust_)) {
        Show(cust_);
        SetCustomerType(cust_.isMember);
    }
}

void frmGetCustInfo::Show(const qv::customers::CheckCustomer& c)
{
    customers_ui::ShowStored(txtCustName_, c.name);
    customers_ui::ShowStored(txtLastName_, c.lastName);
    cmdTitle_->setText(c.title.isEmpty() ? QStringLiteral(" ") : c.title);
    customers_ui::ShowStored(medContactNumber_[0], c.phone1);
    customers_ui::ShowStored(medContactNumber_[1], c.phone2);
    customers_ui::ShowStored(txtemail_, c.email);
    // The number box is left alone for a guest, as SetCustomerType hides it.
    if (c.isMember) customers_ui::ShowStored(txtMembershipNo_, c.membershipNo);
    txtNotes_->setPlainText(c.notes);
}

// Covers the keyboard buttons as well as the boxes, since a keyboard button writes with setText
// and would still change a disabled box. The notes and cmdKeyBoard_[5] are left out, so notes stay
// editable for a member or a guest found by the search.
void frmGetCustInfo::LockIdentity(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCustName_, txtLastName_, cmdTitle_, medContactNumber_[0],
                                                      medContactNumber_[1], txtemail_, cmdKeyBoard_[0], cmdKeyBoard_[1],
                                                      cmdKeyBoard_[2], cmdKeyBoard_[3], cmdKeyBoard_[4]})
        w->setEnabled(!locked);
}

// Brings the record, the radio buttons, the membership row and the lock into line with one flag.
// It doesn't clear the boxes, so their text stays when the user switches type. The lock is set
// anew each time: true closes the identity boxes, false opens them.
void frmGetCustInfo::SetCustomerType(bool member)
{
    cust_.isMember = member;
    (member ? optMember_ : optNonMember_)->setChecked(true);
    lbpMembershipNo_->setVisible(member);
    txtMembershipNo_->setVisible(member);
    LockIdentity(member);
    if (member) cmdFindCustomer_->setEnabled(true);
}

// A false return from the search leaves the record and the boxes untouched. The kind of customer
// that comes back in member, not the radio button chosen before, decides which read follows, so a
// search begun on the member side can end with a guest.
void frmGetCustInfo::FindCustomer()
{
    bool member = true;
    long id = 0;
    if (!SearchCust(member, id, this)) return;
    if (member) {
        CheckCustLogic::ReadMember(id, cust_);
        Show(cust_);
        SetCustomerType(true);
    } else {
        CheckCustLogic::ReadNonMember(id, cust_);
        Show(cust_);
        // This call unlocks the identity boxes, so the lock that follows must come after it.
        SetCustomerType(false);
        // A guest taken from the search keeps its identity here; only its notes change.
        LockIdentity(true);
        txtNotes_->setFocus();
    }
}

// Copies the boxes into cust_ and closes when Save reports Saved. With NoName the cursor goes to
// the name and the dialog stays open; other outcomes leave it open too. The membership number
// isn't copied back because its box is read-only.
void frmGetCustInfo::Ok()
{
    cust_.isMember = optMember_->isChecked();
    cust_.name = txtCustName_->text();
    cust_.lastName = txtLastName_->text();
    cust_.title = cmdTitle_->text();
    cust_.phone1 = medContactNumber_[0]->text();
    cust_.phone2 = medContactNumber_[1]->text();
    cust_.email = txtemail_->text();
    cust_.notes = txtNotes_->toPlainText();
    const auto outcome = CheckCustLogic::Save(CheckId, cust_);
    if (outcome == CheckCustLogic::SaveOutcome::NoName) {
        txtCustName_->setFocus();
        return;
    }
    if (outcome == CheckCustLogic::SaveOutcome::Saved) Finish(false);
}

void GetCustInfo(long checkId, QWidget* parent)
{
    frmGetCustInfo f(parent);
    f.CheckId = checkId;
    f.exec();
}
