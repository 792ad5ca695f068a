/*
 * Collects tenders for one check and settles it as soon as they reach the amount due. CashierLogic
 * holds the methods, the tender lines and the session, while the form shows them and asks for
 * amounts. A button press runs through TakePayment, which adds a line, redraws the list and, when
 * enough is paid, calls Settle to write the result and close. The check id, net price and mode
 * must be set before the form loads, because Load hands them to the logic object.
 */
#include "payment/ui/frmCashier.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/PadKeys.h"
#include "payment/PaymentHooks.h"
#include "payment/QuickCash.h"
#include "rules/Settlement.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using qv::payment::SettleResult;

namespace {
// The caller's alignment is only the horizontal part; vertical centring is added here.
QLabel* Label(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(16));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
} // namespace

frmCashier::frmCashier(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmCashier"));
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(13500), qvui::Px(9000));
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    lvPayment_ = new QTableWidget(0, 2, this);
    lvPayment_->setObjectName(QStringLiteral("lvPayment"));
    lvPayment_->setFont(qvui::TouchFont(14));
    lvPayment_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPayment_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPayment_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPayment_->verticalHeader()->setVisible(false);
    lvPayment_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    lvPayment_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvPayment_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    left->addWidget(lvPayment_, 1);
    auto* listButtons = new QHBoxLayout;
    auto* cmdDel = qvui::TouchButton(QStringLiteral("cmdDelPayment"), QString(), this);
    auto* up = qvui::TouchButton(QStringLiteral("cmdNav_0"), QString(), this);
    auto* down = qvui::TouchButton(QStringLiteral("cmdNav_1"), QString(), this);
    for (auto* b : {cmdDel, up, down}) listButtons->addWidget(b);
    left->addLayout(listButtons);
    auto* totals = new QGridLayout;
    // These three arrays run in parallel: entry i gives the caption text, the object name suffix
    // and the member that receives the value label. For i = 1 that makes lbpPaid and lblPaid,
    // stored in lblPaid_.
    const long captions[] = {3207, 3208, 3209};
    const char* names[] = {"Net", "Paid", "Change"};
    QLabel** values[] = {&lblNet_, &lblPaid_, &lblChange_};
    for (int i = 0; i < 3; ++i) {
        auto* cap = Label(QStringLiteral("lbp") + QLatin1String(names[i]), this);
        cap->setText(qvui::Text(captions[i]));
        // Only this caption is kept, because RefreshPaymentList changes its text with the state of
        // the payment.
        if (i == 2) lbpChange_ = cap;
        *values[i] = Label(QStringLiteral("lbl") + QLatin1String(names[i]), this, Qt::AlignRight);
        (*values[i])->setFont(qvui::TouchFont(20));
        totals->addWidget(cap, i, 0);
        totals->addWidget(*values[i], i, 1);
    }
    left->addLayout(totals);
    root->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* cmdCash =
        qvui::TouchButton(QStringLiteral("cmdCashPay"), QString(), this, qvui::kMinTouch * 3, qvui::kMinTouch * 3 / 2);
    cmdCash->setFont(qvui::TouchFont(18));
    qvui::Colour(cmdCash, QColor(192, 255, 192));
    right->addWidget(cmdCash);
    auto* fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fraPayType"));
    auto* grid = new QGridLayout(fra);
    grid->setSpacing(qvui::Px(50) + 2);
    // The buttons are made once and reused for each page. Each handler captures only its position
    // i; TakePayment adds the page offset at the time of the click.
    for (int i = 0; i < qv::payment::CashierLogic::kButtonsPerPage; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdPayType_%1").arg(i), QString(), fra);
        b->setFont(qvui::TouchFont(13));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(b, i / 4, i % 4);
        connect(b, &QPushButton::clicked, this, [this, i] { TakePayment(i); });
        cmdPayType_.push_back(b);
    }
    right->addWidget(fra, 1);
    auto* bottom = new QHBoxLayout;
    cmdMore_ = qvui::TouchButton(QStringLiteral("cmdMore"), QStringLiteral(">>"), this);
    cmdPrint_ = qvui::TouchButton(QStringLiteral("cmdPrint"), QString(), this);
    auto* cmdGoBack = qvui::TouchButton(QStringLiteral("cmdGoBack"), QString(), this);
    qvui::Colour(cmdGoBack, QColor(255, 192, 128));
    bottom->addWidget(cmdMore_);
    bottom->addStretch(1);
    bottom->addWidget(cmdPrint_);
    bottom->addWidget(cmdGoBack);
    right->addLayout(bottom);
    root->addLayout(right, 3);

    setWindowTitle(qvui::Text(3016));
    cmdCash->setText(qvui::Text(3210));
    cmdDel->setText(qvui::Text(3083));
    up->setText(qvui::Text(3086));
    down->setText(qvui::Text(3087));
    cmdPrint_->setText(qvui::Text(3420));
    cmdGoBack->setText(qvui::Text(3164));
    lvPayment_->setHorizontalHeaderLabels({qvui::Text(3252), qvui::Text(3208)});

    connect(cmdCash, &QPushButton::clicked, this, [this] { TakePayment(-1); });
    connect(cmdDel, &QPushButton::clicked, this, [this] {
        if (!logic_) return;
        logic_->RemoveLine(lvPayment_->currentRow());
        RefreshPaymentList();
    });
    connect(up, &QPushButton::clicked, this, [this] { Nav(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Nav(1); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { qv::rules::PrintReceipt(checkId_); });
    connect(cmdGoBack, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdMore_, &QPushButton::clicked, this, [this] {
        if (!logic_) return;
        // Wraps round: with three pages the order is 0, 1, 2 and then 0 again.
        page_ = (page_ + 1) % logic_->PageCount();
        InitPaymentButtons();
    });
}

// Creates the logic from the values set by the caller. When the logic cannot load, closing is put
// off with a zero timer, so Finish runs from the event loop after Load has returned. The early
// return also leaves the method buttons without captions.
void frmCashier::Load()
{
    logic_ = std::make_unique<qv::payment::CashierLogic>(checkId_, netPrice_, mntMode_);
    // Printing by button is open only in mode 1; in a settlement Settle prints the receipt itself.
    cmdPrint_->setEnabled(mntMode_ == 1);
    if (!logic_->Load()) {
        // No session to take payments into: nothing may be tendered here.
        QTimer::singleShot(0, this, [this] { Finish(true); });
        return;
    }
    logic_->LoadMethods();
    page_ = 0;
    InitPaymentButtons();
    RefreshPaymentList();
}

// Puts the methods of the current page on the buttons. Button i stands for method page_ * per + i,
// the same sum TakePayment uses, so the two must change together. Positions past the last method
// get an empty caption.
void frmCashier::InitPaymentButtons()
{
    const auto& methods = logic_->Methods();
    const int per = qv::payment::CashierLogic::kButtonsPerPage;
    for (int i = 0; i < per; ++i) {
        const size_t k = static_cast<size_t>(page_ * per + i);
        QPushButton* b = cmdPayType_[static_cast<size_t>(i)];
        qvui::SetPadKey(b, k < methods.size() ? methods[k].name : QString());
    }
    cmdMore_->setVisible(logic_->PageCount() > 1);
}

// Redraws the tender lines and the totals from the logic object. It must follow every change to
// the lines, since the labels hold no values of their own.
void frmCashier::RefreshPaymentList()
{
    const int keep = lvPayment_->currentRow();
    const auto& lines = logic_->Lines();
    lvPayment_->setRowCount(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i);
        lvPayment_->setItem(r, 0, new QTableWidgetItem(lines[i].name));
        auto* paid = new QTableWidgetItem(qv::payment::FormatAmount(lines[i].paid));
        paid->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lvPayment_->setItem(r, 1, paid);
    }
    // The empty test is needed because std::clamp requires a lower bound no greater than the upper
    // one. After the first tender keep is -1 and row 0 is selected; after removing the last of
    // three lines keep is 2 and row 1 is selected.
    if (!lines.empty()) lvPayment_->selectRow(std::clamp(keep, 0, static_cast<int>(lines.size()) - 1));
    lblNet_->setText(qv::payment::FormatAmount(logic_->NetPrice()));
    lblPaid_->setText(qv::payment::FormatAmount(logic_->PaidTotal()));
    // Caption and amount come from one call, so the label always matches the figure beside it.
    const auto owed = logic_->Outstanding();
    lbpChange_->setText(qvui::Text(owed.caption));
    lblChange_->setText(qv::payment::FormatAmount(owed.amount));
}

// Moves the selection by one line and stops at both ends. With no current row it does nothing.
// Focus goes back to the list because the press on the button may have taken it.
void frmCashier::Nav(int step)
{
    const int row = lvPayment_->currentRow();
    if (row < 0) return;
    const int next = row + step;
    if (next < 0 || next >= lvPayment_->rowCount()) return;
    lvPayment_->selectRow(next);
    lvPayment_->scrollToItem(lvPayment_->item(next, 0));
    lvPayment_->setFocus();
}

// Takes one tender, by cash for a negative button and otherwise by the method at that position of
// the current page. Nothing is taken without an open session, on a button past the last method, or
// when the amount pad is cancelled.
void frmCashier::TakePayment(int button)
{
    if (!logic_ || logic_->SessionId() < 1) return;
    const auto& methods = logic_->Methods();
    // For cash this index has no meaning, and on page 0 the -1 even wraps to a huge unsigned
    // value. That is why the range test and the use of methods[k] both depend on button not being
    // negative.
    const size_t k = static_cast<size_t>(page_ * qv::payment::CashierLogic::kButtonsPerPage + button);
    if (button >= 0 && k >= methods.size()) return;
    // The amount still to pay is what the pad starts from.
    qv::Currency amount = logic_->Remaining();
    if (!qv::payment::hooks().AmountPad(amount)) return;
    const bool taken = button < 0 ? logic_->AddCash(amount) : logic_->AddMethod(methods[k], amount);
    RefreshPaymentList();
    // Only a tender taken settles: after a refusal the cashier reads the message and goes on,
    // even where the listed tenders already pay the check (a change of payments, nothing due).
    if (taken && logic_->ReachedDue()) Settle();
}

// Writes the payments and closes the form. If the session was closed meanwhile, the cashier is
// told and may choose another one, and the write is tried once more. Any other failure, or a
// second closed session, ends the form without setting settled_.
void frmCashier::Settle()
{
    SettleResult result = logic_->UpdateDB(false);
    if (result == SettleResult::SessionClosed) {
        qv::ui().ShowMsg(bas_common::GetLangText(9812), qv::vbExclamation, QString(), 0);
        if (logic_->ChooseSession()) result = logic_->UpdateDB(false);
    }
    if (result != SettleResult::Ok) {
        // A closed session has already been announced above, so only the other failures are
        // reported here.
        if (result != SettleResult::SessionClosed) {
            long unused = 0;
            qv::payment::ReportSettleFailure(result, unused);
        }
        Finish(true);
        return;
    }
    // Set only after a successful write, so Settled() tells the caller whether the check was
    // really settled, however the form closed.
    settled_ = true;
    qv::payment::PaymentDisplay d;
    d.net = logic_->NetPrice();
    d.paid = logic_->PaidTotal();
    d.change = logic_->Change();
    qv::payment::hooks().DisplayPayment(d);
    qv::rules::PrintReceipt(checkId_);
    Finish(false);
}
