/*
 * Runs the cashier's sign-out: the drawer is counted, card payments and slips are ticked off, and
 * expected, actual and differing amounts are shown side by side. All state lives in logic_; the
 * count panel and the two lists only edit it, and each edit ends in ShowFigures, which draws every
 * figure again. FillLists rebuilds the lists from logic_ with filling_ set, so that its own
 * changes are not taken for the cashier's. Save asks its questions first and then acts on the
 * outcome, and SignedOut is to be read after exec.
 */
#include "register/ui/frmCashOut.h"

#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/Value.h"
#include "register/CashRegFigures.h"
#include "register/ui/CashCountPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using qv::cashreg::AmountText;
using qv::cashreg::CashOutLogic;
using qv::cashreg::CountText;

namespace {
int Say(long text, int style) { return qv::ui().ShowMsg(qvui::Text(text), style, QString(), 0); }

QLabel* Label(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(11));
    return l;
}
} // namespace

frmCashOut::frmCashOut(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmCashOut"));
    auto* root = new QHBoxLayout(this);
    panel_ = new register_ui::CashCountPanel(logic_.Count(), this);
    // The panel has already written the edit into the count when this is called, so the figures
    // are read from logic_ and not from the boxes.
    panel_->Changed = [this] { ShowFigures(); };
    root->addWidget(panel_);

    auto* right = new QVBoxLayout;
    auto* info = new QGridLayout;
    // Each entry holds the address of the member that receives its label, so the loop both builds
    // the row and fills the member that ShowFigures uses.
    const struct {
        const char* caption;
        long text;
        QLabel** value;
        const char* name;
    } infoRows[] = {{"lbpCashInDateTime", 3233, &lblCashInDateTime_, "lblCashInDateTime"},
                    {"lbpCashInAmount", 3234, &lblCashInAmount_, "lblCashInAmount"},
                    {"lbpCashPaymentTotal", 3236, &lblCashPaymentTotal_, "lblCashPaymentTotal"},
                    {"lbpCashPayoutTotal", 3235, &lblCashPayoutTotal_, "lblCashPayoutTotal"}};
    int r = 0;
    for (const auto& row : infoRows) {
        info->addWidget(Label(this, QString::fromLatin1(row.caption), qvui::Text(row.text)), r, 0);
        *row.value = Label(this, QString::fromLatin1(row.name));
        (*row.value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        info->addWidget(*row.value, r++, 1);
    }
    right->addLayout(info);

    auto* sum = new QGridLayout;
    sum->addWidget(Label(this, QStringLiteral("lbpExpected"), qvui::Text(3228)), 0, 1);
    sum->addWidget(Label(this, QStringLiteral("lbpActual"), qvui::Text(3229)), 0, 2);
    sum->addWidget(Label(this, QStringLiteral("lbpDiscrepancies"), qvui::Text(3230)), 0, 3);
    sum->addWidget(Label(this, QStringLiteral("lbpTotalCash"), qvui::Text(3214)), 1, 0);
    sum->addWidget(Label(this, QStringLiteral("lbpTotalCC"), qvui::Text(4006)), 2, 0);
    sum->addWidget(Label(this, QStringLiteral("lbpTotalSlips"), qvui::Text(3226)), 3, 0);
    sum->addWidget(Label(this, QStringLiteral("lbpTotalBalance"), qvui::Text(3225)), 4, 0);
    // Index 0 is expected, 1 actual and 2 the discrepancy. Grid column 0 holds the captions, hence
    // i + 1.
    for (int i = 0; i < 3; ++i) {
        // Creates the label, stores it under the column's index and numbers its object name to
        // match: the discrepancy in cash is lblTotalCash_2.
        auto make = [&](std::array<QLabel*, 3>& a, const char* name) {
            a[i] = Label(this, QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
            a[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return a[i];
        };
        sum->addWidget(make(lblTotalCash_, "lblTotalCash"), 1, i + 1);
        auto* cc = new QHBoxLayout;
        cc->addWidget(make(lblTotalCC_, "lblTotalCC"));
        cc->addWidget(make(lblTotalCCAmt_, "lblTotalCCAmt"));
        sum->addLayout(cc, 2, i + 1);
        auto* sl = new QHBoxLayout;
        sl->addWidget(make(lblTotalSlips_, "lblTotalSlips"));
        sl->addWidget(make(lblTotalSlipAmt_, "lblTotalSlipAmt"));
        sum->addLayout(sl, 3, i + 1);
        sum->addWidget(make(lblTotalAmount_, "lblTotalAmount"), 4, i + 1);
    }
    right->addLayout(sum);

    auto* lists = new QHBoxLayout;
    // One entry per list. btn is the number of the first of its two tick buttons, so the cards
    // have cmdSlipsBtn_0 and _1 and the slips _2 and _3.
    const struct {
        const char* heading;
        long text;
        QListWidget** list;
        const char* name;
        const char* nav;
        int btn;
        CashOutLogic::List which;
    } listDefs[] = {{"lbpCC", 4004, &lvCreditCard_, "lvCreditCard", "cmdCCNav", 0, CashOutLogic::Cards},
                    {"lbpSlips", 3224, &lvSlips_, "lvSlips", "cmdSlipNav", 2, CashOutLogic::Slips}};
    for (const auto& d : listDefs) {
        auto* col = new QVBoxLayout;
        col->addWidget(Label(this, QString::fromLatin1(d.heading), qvui::Text(d.text)));
        *d.list = MakeList(d.name);
        // The pointer is copied out of the table because the handlers below run long after the
        // table, a local of the constructor, is gone.
        QListWidget* list = *d.list;
        col->addWidget(list);
        auto* btns = new QGridLayout;
        auto* up =
            qvui::TouchButton(QStringLiteral("%1_0").arg(QString::fromLatin1(d.nav)), qvui::Text(3086), this, qvui::kMinTouch);
        auto* down =
            qvui::TouchButton(QStringLiteral("%1_1").arg(QString::fromLatin1(d.nav)), qvui::Text(3087), this, qvui::kMinTouch);
        auto* all = qvui::TouchButton(QStringLiteral("cmdSlipsBtn_%1").arg(d.btn), qvui::Text(3231), this);
        auto* one = qvui::TouchButton(QStringLiteral("cmdSlipsBtn_%1").arg(d.btn + 1), qvui::Text(3232), this);
        btns->addWidget(up, 0, 0);
        btns->addWidget(down, 0, 1);
        btns->addWidget(all, 1, 0);
        btns->addWidget(one, 1, 1);
        col->addLayout(btns);
        lists->addLayout(col);
        // Copied for the same reason: capturing `d` itself by reference would leave the handlers
        // with a dangling one.
        const auto which = d.which;
        connect(up, &QPushButton::clicked, this, [this, list] { Nav(list, -1); });
        connect(down, &QPushButton::clicked, this, [this, list] { Nav(list, 1); });
        connect(all, &QPushButton::clicked, this, [this, which] {
            panel_->ReleaseActive();
            // The ticks are changed in logic_ first and the lists then redrawn from it; FillLists
            // refreshes the figures too.
            logic_.VerifyAll(which);
            FillLists();
        });
        connect(one, &QPushButton::clicked, this, [this, list, which] {
            panel_->ReleaseActive();
            if (list->count() == 0) return;
            // With no current row, -1, the first payment is toggled; the check above makes sure
            // that there is one.
            logic_.Toggle(which, std::max(0, list->currentRow()));
            FillLists();
            list->setFocus();
        });
        // Qt raises itemChanged for changes made by code as well, and for more than the tick.
        // Fills are therefore skipped, and the tick is passed on as it stands, not flipped.
        connect(list, &QListWidget::itemChanged, this, [this, list, which](QListWidgetItem* item) {
            if (filling_) return;
            logic_.SetTicked(which, list->row(item), item->checkState() == Qt::Checked);
            ShowFigures();
        });
    }
    right->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), qvui::Text(3218), this);
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(3219), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    for (auto* b : {cmdSave_, cmdOk_, cancel}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    root->addLayout(right, 1);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { Save(false); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Save(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// The dialog is the parent and so deletes the list. The height leaves room for at least three
// touch targets.
QListWidget* frmCashOut::MakeList(const char* name)
{
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(qvui::TouchFont(11));
    list->setMinimumHeight(qvui::kMinTouch * 3);
    return list;
}

void frmCashOut::Load() { ShowSession(logic_.Load(qv::g().gCashRegisterId)); }

// Shared by the first load and by a reload after a change. At most one message is given, the
// specific reasons being tried before the general failure, so a new reason belongs above the !ok
// branch.
void frmCashOut::ShowSession(bool ok)
{
    setWindowTitle(qvui::Text(3227) + QStringLiteral(" - ") + logic_.RegisterName());
    if (logic_.ClosedElsewhere())
        Say(38104, qv::vbExclamation);
    else if (logic_.NoSession())
        Say(3212, qv::vbInformation);
    else if (logic_.PaymentsUnread())
        Say(35504, qv::vbExclamation);
    else if (!ok)
        Say(91106, qv::vbExclamation);
    // The buttons follow logic_ and not `ok`, so whether a save is allowed is decided in one
    // place.
    cmdSave_->setEnabled(logic_.CanSave());
    cmdOk_->setEnabled(logic_.CanSave());
    panel_->Reload();
    // Comes last because it ends in ShowFigures, which completes the screen.
    FillLists();
}

void frmCashOut::FillLists()
{
    // Must be set before the first item is added: setting flags and ticks raises itemChanged,
    // which would write half-built rows back to logic_.
    filling_ = true;
    for (auto which : {CashOutLogic::Cards, CashOutLogic::Slips}) {
        QListWidget* list = which == CashOutLogic::Cards ? lvCreditCard_ : lvSlips_;
        // Read before clear(), which resets the current row to -1.
        const int current = list->currentRow();
        list->clear();
        // Rows are added in the order of Items, and the row number is all that Toggle and
        // SetTicked get to find a payment. Sorting the widget would tick the wrong ones.
        for (const auto& p : logic_.Items(which)) {
            auto* item = new QListWidgetItem(AmountText(p.amount) + QStringLiteral("   ") + p.method, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(p.ticked ? Qt::Checked : Qt::Unchecked);
            item->setSizeHint(QSize(0, qvui::kMinTouch * 3 / 4));
        }
        // The old place is kept as far as the list allows: row 5 becomes row 2 when three rows are
        // left, and -1 becomes 0.
        if (list->count() > 0) list->setCurrentRow(std::clamp(current, 0, list->count() - 1));
    }
    // Cleared before the figures are shown, so the cashier's next tick is heard again.
    filling_ = false;
    ShowFigures();
}

void frmCashOut::Nav(QListWidget* list, int step)
{
    // Whoever moves in a list has left the count, so the pad must no longer type into the last
    // box.
    panel_->ReleaseActive();
    if (list->count() == 0) return;
    list->setFocus();
    const int next = list->currentRow() + step;
    // Stops at both ends and does not wrap round.
    if (next >= 0 && next < list->count()) list->setCurrentRow(next);
}

void frmCashOut::ShowFigures()
{
    // All the labels are filled from this one copy, so the columns agree with each other.
    const auto f = logic_.Figures();
    lblCashInDateTime_->setText(qv::ShowDateTime(qv::Value(logic_.CashInDate()).toDateTime()));
    lblCashInAmount_->setText(AmountText(f.CashInAmount));
    lblCashPaymentTotal_->setText(AmountText(f.CalCashPaymentReceived));
    lblCashPayoutTotal_->setText(AmountText(f.PayOut));
    // Expected: what the register should hold by the float, payments and pay-outs on record.
    lblTotalCash_[0]->setText(AmountText(f.ExpectedCash()));
    lblTotalCC_[0]->setText(CountText(f.CalCCCount));
    lblTotalCCAmt_[0]->setText(AmountText(f.CalCCPaymentReceived));
    lblTotalSlips_[0]->setText(CountText(f.CalSlipsCount));
    lblTotalSlipAmt_[0]->setText(AmountText(f.CalSlipsPaymentReceived));
    lblTotalAmount_[0]->setText(AmountText(f.ExpectedTotal()));
    // Actual: CashOutAmount and the Act figures, which stand against the expected ones line by
    // line.
    lblTotalCash_[1]->setText(AmountText(f.CashOutAmount));
    lblTotalCC_[1]->setText(CountText(f.ActCCCount));
    lblTotalCCAmt_[1]->setText(AmountText(f.ActCCPaymentReceived));
    lblTotalSlips_[1]->setText(CountText(f.ActSlipsCount));
    lblTotalSlipAmt_[1]->setText(AmountText(f.ActSlipsPaymentReceived));
    lblTotalAmount_[1]->setText(AmountText(f.ActualTotal()));
    // The discrepancies come ready from the figures and are not subtracted here, so the rule for
    // their sign stays in one place.
    lblTotalCash_[2]->setText(AmountText(f.CashDiscrepancy()));
    lblTotalCC_[2]->setText(CountText(f.CCCountDiscrepancy()));
    lblTotalCCAmt_[2]->setText(AmountText(f.CCDiscrepancy()));
    lblTotalSlips_[2]->setText(CountText(f.SlipsCountDiscrepancy()));
    lblTotalSlipAmt_[2]->setText(AmountText(f.SlipsDiscrepancy()));
    lblTotalAmount_[2]->setText(AmountText(f.TotalDiscrepancy()));
}

void frmCashOut::Save(bool done)
{
    // Done even if a question below is answered with no, so a box has to gain the focus before the
    // pad types again.
    panel_->ReleaseActive();
    if (done) {
        if (Say(4005, qv::vbYesNo | qv::vbQuestion) != qv::vbYes) return;
        // Asked only after the first yes and only when the total is off: at 0.00 the cashier
        // answers one question, at 5.00 two. Anything but yes leaves without saving. An interim
        // save asks neither.
        if (logic_.Figures().TotalDiscrepancy() != qv::Currency() && Say(4015, qv::vbYesNo | qv::vbQuestion) != qv::vbYes) return;
    }
    switch (logic_.Save(done, qv::g().gLoginEmployeeId)) {
    case qv::cashreg::SaveOutcome::Saved:
        Say(done ? 3221 : 3222, qv::vbInformation);
        // An interim save leaves the screen open for more counting; only Done sets the flag and
        // closes, the flag first, as the caller reads it once exec returns.
        if (done) {
            signedOut_ = true;
            Finish(false);
        }
        return;
    case qv::cashreg::SaveOutcome::Refused:
        // The message is given only when an open check is the reason; in either case the screen
        // stays as it is.
        if (logic_.OpenCheck()) Say(91102, qv::vbExclamation);
        return;
    case qv::cashreg::SaveOutcome::Changed: {
        // The cashier's count and ticks stay; the figures that moved are shown anew.
        const bool ok = logic_.Reload();
        // ShowSession has its own message for a session closed elsewhere, so the general one is
        // left out then and the cashier is not told twice.
        if (!logic_.ClosedElsewhere()) Say(96003, qv::vbExclamation);
        ShowSession(ok);
        return;
    }
    // Any other outcome is reported and the screen stays open with the count and ticks, so Done
    // can be pressed again.
    default: Say(91105, qv::vbExclamation); return;
    }
}
