/*
 * Takes the cashier's count of the opening float and saves it, either as an interim count or as
 * the finished sign-in. The panel edits the count inside logic_ directly and calls back for the
 * total, so saving copies nothing from the boxes. Load and a save that met a change both end in
 * ShowLoaded, which alone decides whether the two save buttons work. SignedIn is to be read after
 * exec has returned.
 */
#include "register/ui/frmCashIn.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "register/CashRegFigures.h"
#include "register/ui/CashCountPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void Say(long text, int style) { qv::ui().ShowMsg(qvui::Text(text), style, QString(), 0); }
} // namespace

frmCashIn::frmCashIn(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmCashIn"));
    auto* root = new QVBoxLayout(this);
    panel_ = new register_ui::CashCountPanel(logic_.Count(), this);
    // Called only on an edit, by which time the total's label, created further down, exists.
    panel_->Changed = [this] { ShowTotal(); };
    root->addWidget(panel_);
    auto* totals = new QHBoxLayout;
    auto* lbpTotalCash = new QLabel(qvui::Text(3214), this);
    lbpTotalCash->setObjectName(QStringLiteral("lbpTotalCash"));
    lblTotalCash_ = new QLabel(this);
    lblTotalCash_->setObjectName(QStringLiteral("lblTotalCash"));
    for (QLabel* l : {lbpTotalCash, lblTotalCash_}) l->setFont(qvui::TouchFont(14));
    totals->addWidget(lbpTotalCash);
    totals->addWidget(lblTotalCash_);
    totals->addStretch();
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), qvui::Text(3218), this);
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(3219), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    for (auto* b : {cmdSave_, cmdOk_, cancel}) {
        // The focus stays in the count box when a button is touched.
        b->setFocusPolicy(Qt::NoFocus);
        totals->addWidget(b);
    }
    root->addLayout(totals);
    // Save only stores the count and leaves the screen open; Done also closes it.
    connect(cmdSave_, &QPushButton::clicked, this, [this] { Save(false); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Save(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmCashIn::Load()
{
    const bool ok = logic_.Load(qv::g().gCashRegisterId);
    setWindowTitle(qvui::Text(3213) + QStringLiteral(" - ") + logic_.RegisterName());
    ShowLoaded(ok);
}

// The count as read, and Save only and Done only while there is a sign-in to save.
void frmCashIn::ShowLoaded(bool ok)
{
    panel_->Reload();
    // Count and total are filled in before any message, so they already stand behind it.
    ShowTotal();
    if (!ok)
        Say(91106, qv::vbExclamation);
    else if (logic_.AlreadySignedIn())
        Say(3639, qv::vbExclamation);
    const bool canSave = ok && !logic_.AlreadySignedIn();
    cmdSave_->setEnabled(canSave);
    cmdOk_->setEnabled(canSave);
}

void frmCashIn::ShowTotal() { lblTotalCash_->setText(qv::cashreg::AmountText(logic_.Count().Total())); }

void frmCashIn::Save(bool done)
{
    // A pad key touched after this changes nothing until a count box gains the focus again.
    panel_->ReleaseActive();
    switch (logic_.Save(done, qv::g().gLoginEmployeeId)) {
    case qv::cashreg::SaveOutcome::Saved:
        Say(done ? 3220 : 3222, qv::vbInformation);
        if (done) {
            // Set only here, after a successful Done, and before the dialog ends, because the
            // caller reads it as soon as exec returns.
            signedIn_ = true;
            Finish(false);
        }
        return;
    case qv::cashreg::SaveOutcome::Changed: {
        // Signed in at another workstation meanwhile: the screen says so and offers no save,
        // rather than a Done that could only fail.
        const bool ok = logic_.Load(qv::g().gCashRegisterId);
        // ShowLoaded has its own message for a register already signed in, so the general one is
        // kept for other changes.
        if (!logic_.AlreadySignedIn()) Say(96003, qv::vbExclamation);
        ShowLoaded(ok);
        return;
    }
    // Any other outcome leaves the screen open with the count as it was.
    default: Say(91105, qv::vbExclamation); return;
    }
}
