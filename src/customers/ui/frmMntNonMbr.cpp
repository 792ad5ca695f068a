/*
 * Runs the dialog that enters or changes one guest and can turn that guest into a member. The
 * constructor creates the widgets and wires the buttons; Load then fills the lists, reads the
 * record into rec_ and switches off what may not be changed. The id, mode and edit flag therefore
 * have to be set after construction and before Load. Ok and MoveToMember both call Collect to copy
 * the screen into rec_ before NonMbrLogic writes anything.
 */
#include "customers/ui/frmMntNonMbr.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/FormRoutines.h"
#include "customers/ui/CustControls.h"
#include "customers/ui/CustHistoryPanel.h"
#include "customers/ui/FieldChecks.h"
#include "menu/CommonRoutines.h"
#include "rules/CustomerDisplay.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Only builds the screen: nothing here may depend on the record, the mode or the rights, as the
// caller sets those after construction. The widgets end up with a Qt parent, so Qt deletes them
// with the dialog.
frmMntNonMbr::frmMntNonMbr(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntNonMbr"));
    setWindowTitle(qvui::Text(4399));
    resize(900, 640);
    auto* root = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget(tabs);
    auto* g = new QGridLayout(page);
    auto label = [page](const char* name, const QString& text) { return customers_ui::NamedLabel(name, text, page); };
    auto edit = [page](const char* name, int maxLength) { return customers_ui::NamedEdit(name, maxLength, page); };
    cboTitle_ = new QComboBox(page);
    cboTitle_->setObjectName(QStringLiteral("cboTitle"));
    // Editable, so a title that P_Salutation lacks can be typed, or shown from a stored record.
    cboTitle_->setEditable(true);
    cboTitle_->setMinimumHeight(qvui::kMinTouch);
    txtCustName_ = edit("txtCustName", 50);
    txtLastName_ = edit("txtLastName", 50);
    medContactPhone1_ = edit("medContactPhone1", 30);
    medContactPhone2_ = edit("medContactPhone2", 30);
    txtEmail_ = edit("txtEmail", 50);
    cboReferral_ = new QComboBox(page);
    cboReferral_->setObjectName(QStringLiteral("cboReferral"));
    cboReferral_->setMinimumHeight(qvui::kMinTouch);
    txtReferralDesc_ = edit("txtReferralDesc", 30);
    txtRemark_ = new QPlainTextEdit(page);
    txtRemark_->setObjectName(QStringLiteral("txtRemark"));
    // These two labels are members because Load may swap them with their boxes or hide the last
    // name.
    lbpCustName_ = label("lbpCustName", qv::rules::GetCustNameLabel());
    lbpLastName_ = label("lbpLastName", qvui::Text(4572));
    const QString phone = qvui::Text(265);
    const std::pair<QLabel*, QWidget*> rows[] = {
        {label("lbpTitle", qvui::Text(267)), cboTitle_},
        {lbpCustName_, txtCustName_},
        {lbpLastName_, txtLastName_},
        {label("lbpContactPhone1", phone + QStringLiteral("1")), medContactPhone1_},
        {label("lbpContactPhone2", phone + QStringLiteral("2")), medContactPhone2_},
        {label("lbpEmail", qvui::Text(263)), txtEmail_},
        {label("lbpReferral", qvui::Text(269)), cboReferral_},
        {label("lbpOtherRefSource", qvui::Text(4578)), txtReferralDesc_},
        {label("lbpRemark", qvui::Text(420)), txtRemark_},
    };
    int r = 0;
    for (const auto& [l, w] : rows) {
        // Both widgets of a pair share a row, since r is raised only in the second call: the title
        // gets row 0, the remark row 8.
        g->addWidget(l, r, 0);
        g->addWidget(w, r++, 1);
    }
    g->setColumnStretch(1, 1);
    tabs->addTab(page, qvui::Text(3942));
    history_ = new CustHistoryPanel(qv::customers::CustKind::NonMember, false, tabs);
    tabs->addTab(history_, qvui::Text(4400));
    root->addWidget(tabs, 1);

    auto* buttons = new QHBoxLayout;
    cmdMoveToMember_ = qvui::TouchButton(QStringLiteral("cmdMoveToMember"), qvui::Text(4616), this);
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(45003), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(113), this);
    buttons->addWidget(cmdMoveToMember_);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);

    connect(cmdOk_, &QPushButton::clicked, this, &frmMntNonMbr::Ok);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdMoveToMember_, &QPushButton::clicked, this, &frmMntNonMbr::MoveToMember);
    connect(txtEmail_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.contains(u' ')) txtEmail_->setText(QString(t).remove(u' '));
    });
    // Cancel leaves the input behind: no check on the way there.
    auto* checks = new customers_ui::FieldChecks(this, [this](QWidget* to) { return to == cmdCancel_; });
    // The address is optional: blanks alone are trimmed to nothing and pass. Other text must
    // satisfy IsValidEmail, or the message appears and the check returns false.
    checks->Add(txtEmail_, [this] {
        txtEmail_->setText(txtEmail_->text().trimmed());
        if (txtEmail_->text().isEmpty() || bas_common::IsValidEmail(txtEmail_->text())) return true;
        qv::ui().ShowMsg(qvui::Text(3667), qv::vbExclamation, qvui::Text(2074), 0);
        return false;
    });
}

// The order matters: the lists are filled before the record is shown, so that the stored title and
// source replace the defaults, and the right is settled before the history panel receives it. A
// new guest has no record to read and gives the history id 0.
void frmMntNonMbr::Load()
{
    if (qv::g().gLastnameFirst) FormRoutines::SwapFieldPairs(lbpCustName_, txtCustName_, lbpLastName_, txtLastName_);
    // The caller's AllowEdit counts only here, as the next line replaces it with the NONMBR right.
    // The move thus needs an existing guest, the caller's consent and the right; Save is later
    // passed the right alone.
    cmdMoveToMember_->setEnabled(ActionMode != 0 && AllowEdit);
    AllowEdit = CommonRoutines::ModifyAuthOk(QStringLiteral("NONMBR"), false);
    if (!AllowEdit) cmdMoveToMember_->setEnabled(false);
    const auto titles = bas_common::OpenRecordset(QStringLiteral("SELECT salutation FROM P_Salutation ORDER BY id"), {},
                                                  QStringLiteral("frmMntNonMbr"), QStringLiteral("InitForm"));
    if (titles.IsOpen())
        for (const auto& row : titles.Rows()) cboTitle_->addItem(row[0].toString());
    // The first title is preselected for a new guest; -1 selects none when the list stayed empty.
    cboTitle_->setCurrentIndex(cboTitle_->count() > 0 ? 0 : -1);
    // The blank entry carries 0, which Collect reads back as no referral source.
    cboReferral_->addItem(QString(), 0);
    const auto sources = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, SourceName FROM P_ReferralSource WHERE rec_status = 'A' ORDER BY SourceName"), {},
        QStringLiteral("frmMntNonMbr"), QStringLiteral("InitForm"));
    if (sources.IsOpen())
        for (const auto& row : sources.Rows())
            cboReferral_->addItem(row[1].toString(), QVariant::fromValue<qlonglong>(row[0].toInt()));
    if (ActionMode != 0 && qv::customers::NonMbrLogic::Read(CustId, rec_)) {
        customers_ui::ShowStored(txtCustName_, rec_.custName);
        customers_ui::ShowStored(txtLastName_, rec_.lastName);
        customers_ui::ShowStored(medContactPhone1_, rec_.phone1);
        customers_ui::ShowStored(medContactPhone2_, rec_.phone2);
        customers_ui::ShowStored(txtEmail_, rec_.email);
        txtRemark_->setPlainText(rec_.notes);
        customers_ui::ShowStored(txtReferralDesc_, rec_.referralDesc);
        customers_ui::SelectStored(cboReferral_, rec_.referralSourceId, QStringLiteral("P_ReferralSource"),
                                   QStringLiteral("SourceName"));
        // Shows the stored title even when the list lacks it; an empty one clears the preselected
        // entry.
        cboTitle_->setEditText(rec_.title);
        // The default guest keeps its identity fields and cannot be moved. The remark is not in
        // this list, so it stays editable.
        if (rec_.isDefault)
            for (QWidget* w :
                 std::initializer_list<QWidget*>{cboTitle_, txtCustName_, txtLastName_, txtEmail_, medContactPhone1_,
                                                 medContactPhone2_, cboReferral_, txtReferralDesc_, cmdMoveToMember_})
                w->setEnabled(false);
    }
    // Hidden, not emptied: Collect still reads the box, so a stored last name is carried into the
    // save.
    if (!qv::g().gShowCustLastname) {
        lbpLastName_->hide();
        txtLastName_->hide();
    }
    // A booking of the guest is deleted only with the right to save the guest.
    history_->Load(ActionMode == 0 ? 0 : CustId, AllowEdit);
}

// Fills only what the screen holds; other fields of rec, such as isDefault, keep their values. A
// name of blanks becomes empty, while the notes are taken untrimmed.
void frmMntNonMbr::Collect(qv::customers::NonMbrRecord& rec) const
{
    rec.id = CustId;
    rec.title = cboTitle_->currentText().trimmed();
    rec.custName = txtCustName_->text().trimmed();
    rec.lastName = txtLastName_->text().trimmed();
    rec.phone1 = medContactPhone1_->text().trimmed();
    rec.phone2 = medContactPhone2_->text().trimmed();
    rec.email = txtEmail_->text().trimmed();
    // With nothing selected the data is an invalid QVariant, which converts to 0, the same as the
    // blank entry.
    rec.referralSourceId = static_cast<long>(cboReferral_->currentData().toLongLong());
    rec.referralDesc = txtReferralDesc_->text().trimmed();
    rec.notes = txtRemark_->toPlainText();
}

void frmMntNonMbr::Ok()
{
    Collect(rec_);
    using Outcome = qv::customers::NonMbrLogic::SaveOutcome;
    const auto outcome = qv::customers::NonMbrLogic::Save(static_cast<int>(ActionMode), AllowEdit, rec_);
    if (outcome == Outcome::NoName) {
        txtCustName_->setFocus();
        return;
    }
    // A write that failed or met another workstation's change keeps the screen and its input:
    // nothing typed is lost.
    if (outcome == Outcome::Failed || outcome == Outcome::Changed) return;
    // Collect set rec_.id from CustId before the save, so a new guest's id has to be taken over
    // afterwards.
    if (outcome == Outcome::Saved && ActionMode == 0) CustId = rec_.id;
    Finish(false);
}

// The questions come before Collect, so a No to the first leaves both rec_ and the database
// untouched.
void frmMntNonMbr::MoveToMember()
{
    if (qv::ui().ShowMsg(qvui::Text(4618), qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes) return;
    bool withNumber = false;
    // Asked only when membership numbers are generated automatically. A No here does not stop the
    // move; it goes on with withNumber false.
    if (qv::g().gMembershipNoAutoGenerate)
        withNumber = qv::ui().ShowMsg(qvui::Text(4643), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes;
    // The move works with what is on the screen now, including edits not yet saved.
    Collect(rec_);
    long member = 0;
    if (qv::customers::NonMbrLogic::MoveToMember(rec_, withNumber, member) != qv::customers::NonMbrLogic::MoveOutcome::Moved)
        return; // rolled back and reported: the guest and its bookings are as they were
    // Set only after a completed move, so it stays 0 when the user declines or the move fails.
    NewMemberId = member;
    qv::ui().ShowMsg(qvui::Text(4593).replace(QStringLiteral("&s1"), txtCustName_->text()), qv::vbInformation, QString(), 0);
    Finish(false);
}

// Blocks until the dialog is closed. Ok and a completed move both end in Finish(false), Cancel in
// Finish(true).
bool ShowMntNonMbr(long custId, long actionMode, bool allowEdit, QWidget* parent)
{
    frmMntNonMbr f(parent);
    f.CustId = custId;
    f.ActionMode = actionMode;
    f.AllowEdit = allowEdit;
    f.exec();
    return !f.CancelForm();
}
