/*
 * Shows one register session: who signed in and out, its payments and pay-outs, and the expected
 * figures against the actual ones. The constructor only lays out empty labels and lists. Load then
 * clears them and calls SetValues, which reads everything through status_ and is run again after
 * the check list has been open. The session is found by CashRegisterId, CashRegHistoryId or both,
 * and an id left at 0 is filled in from what was read. The actual and discrepancy figures are
 * filled only once the session is signed out.
 */
#include "register/ui/frmStatusCR.h"

#include "core/UserInteraction.h"
#include "core/ui/ListGrid.h"
#include "register/RegisterHooks.h"
#include "register/ui/frmPreviewPrnList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::cashreg::AmountText;
using qv::cashreg::CountText;

namespace {
// Pads on the left to 12 characters, so "12.50" gets seven spaces in front. Longer text is
// returned whole, since cutting an amount would show a wrong one.
QString Right12(const QString& text) { return text.size() >= 12 ? text : text.rightJustified(12, u' '); }
} // namespace

// Makes a framed, empty label owned by the form. The caller still has to put it in a layout.
QLabel* frmStatusCR::Value(const QString& name)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(11));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(qvui::Px(1500));
    return l;
}

frmStatusCR::frmStatusCR(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmStatusCR"));
    auto caption = [this](const char* name, long text) {
        auto* l = new QLabel(qvui::Text(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(11));
        return l;
    };
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // Left: the session, the sign-in and sign-out lines and the figures.
    auto* left = new QVBoxLayout;
    // The stretch factors 3 here and 2 for the lists share the width three to two.
    top->addLayout(left, 3);
    auto* head = new QGridLayout;
    left->addLayout(head);
    lblCashRegisterName_ = Value(QStringLiteral("lblCashRegisterName"));
    lblCurrentStatus_ = Value(QStringLiteral("lblCurrentStatus"));
    lblCurrentCashier_ = Value(QStringLiteral("lblCurrentCashier"));
    head->addWidget(caption("lbpCashRegisterName", 3387), 0, 0);
    head->addWidget(lblCashRegisterName_, 0, 1);
    head->addWidget(lblCurrentStatus_, 0, 2);
    head->addWidget(caption("lbpCurrentCashier", 3392), 1, 0);
    head->addWidget(lblCurrentCashier_, 1, 1, 1, 2);
    head->addWidget(caption("lbpSignIOTime", 3389), 2, 1);
    head->addWidget(caption("lbpCashIOCashier", 3388), 2, 2);
    lblSignInTime_ = Value(QStringLiteral("lblSignInTime"));
    lblCashInCashier_ = Value(QStringLiteral("lblCashInCashier"));
    lblSignOutTime_ = Value(QStringLiteral("lblSignOutTime"));
    lblCashOutCashier_ = Value(QStringLiteral("lblCashOutCashier"));
    head->addWidget(caption("lbpSignIn", 3390), 3, 0);
    head->addWidget(lblSignInTime_, 3, 1);
    head->addWidget(lblCashInCashier_, 3, 2);
    head->addWidget(caption("lbpSignOut", 3391), 4, 0);
    head->addWidget(lblSignOutTime_, 4, 1);
    head->addWidget(lblCashOutCashier_, 4, 2);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(2, 1);

    auto* money = new QGridLayout;
    left->addLayout(money);
    lblCashInAmount_ = Value(QStringLiteral("lblCashInAmount"));
    lblCashPaymentTotal_ = Value(QStringLiteral("lblCashPaymentTotal"));
    lblPaymentTotal_ = Value(QStringLiteral("lblPaymentTotal"));
    lblPayOutTotal_ = Value(QStringLiteral("lblPayOutTotal"));
    const std::pair<const char*, long> moneyCaptions[] = {
        {"lbpCashInAmount", 3397}, {"lbpCashPaymentReceived", 3398}, {"lbpPaymentTotal", 3394}, {"lbpTotalPayout", 3396}};
    // Paired with moneyCaptions by position, so an entry moved in one array must move in the
    // other, or a figure appears under the wrong caption.
    QLabel* moneyValues[] = {lblCashInAmount_, lblCashPaymentTotal_, lblPaymentTotal_, lblPayOutTotal_};
    for (int i = 0; i < 4; ++i) {
        // Two caption and value pairs to a row: i = 3 goes to row 1, with its caption in column 2
        // and its value in column 3.
        money->addWidget(caption(moneyCaptions[i].first, moneyCaptions[i].second), i / 2, (i % 2) * 2);
        moneyValues[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        money->addWidget(moneyValues[i], i / 2, (i % 2) * 2 + 1);
    }

    // The figures: rows cash, cards, slips, total; columns expected, actual, discrepancy.
    auto* figures = new QGridLayout;
    left->addLayout(figures);
    // Creates the three labels of one figure, named with the suffixes _0 to _2. The index has the
    // same meaning throughout the form: 0 expected, 1 actual, 2 discrepancy.
    auto arrays = [this](const char* name, std::array<QLabel*, 3>& a) {
        for (int i = 0; i < 3; ++i) {
            a[static_cast<size_t>(i)] = Value(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
            a[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    };
    arrays("lblTotalCash", lblTotalCash_);
    arrays("lblTotalSlipAmt", lblTotalSlipAmt_);
    arrays("lblTotalSlips", lblTotalSlips_);
    arrays("lblTotalCCAmt", lblTotalCCAmt_);
    arrays("lblTotalCC", lblTotalCC_);
    arrays("lblTotalAmount", lblTotalAmount_);
    // Each figure's own caption above it, as the design labels them.
    const long cashCaps[] = {3399, 3400, 3401};
    const long ccCaps[] = {4016, 4008, 3401};
    const long slipCaps[] = {3402, 3403, 3401};
    const long totalCaps[] = {3404, 3405, 3401};
    const char* cashNames[] = {"lbpExpectedCashBalance", "lbpActualCashBalance", "lbpCashDiscrepancies"};
    const char* ccNames[] = {"lbpExpectedCCAmount", "lbpActualCCAmount", "lbpCCDiscrepancies"};
    const char* slipNames[] = {"lbpExpectedSlipAmount", "lbpActualSlipAmount", "lbpSlipDiscrepancies"};
    const char* totalNames[] = {"lbpExpectedTotal", "lbpActualTotal", "lbpTotalDiscrepancies"};
    int row = 0;
    // Adds one kind of figure as two grid rows, captions above values. Each of the three figures
    // owns two grid columns, so i = 1 uses columns 2 and 3. With counts, the amount takes the
    // first and the count the second; when counts is nullptr, the amount spans both.
    auto block = [&](const long* caps, const char* const* names, std::array<QLabel*, 3>& amounts,
                     std::array<QLabel*, 3>* counts) {
        for (int i = 0; i < 3; ++i) {
            auto* c = caption(names[i], caps[i]);
            c->setWordWrap(true);
            figures->addWidget(c, row, i * 2, 1, 2);
            figures->addWidget(amounts[static_cast<size_t>(i)], row + 1, i * 2, 1, counts ? 1 : 2);
            if (counts) figures->addWidget((*counts)[static_cast<size_t>(i)], row + 1, i * 2 + 1);
        }
        // row is captured by reference, so each call starts below the one before: cash uses rows 0
        // and 1, cards 2 and 3, slips 4 and 5, the total 6 and 7. The order of the calls is the
        // order on the screen.
        row += 2;
    };
    block(cashCaps, cashNames, lblTotalCash_, nullptr);
    block(ccCaps, ccNames, lblTotalCCAmt_, &lblTotalCC_);
    block(slipCaps, slipNames, lblTotalSlipAmt_, &lblTotalSlips_);
    block(totalCaps, totalNames, lblTotalAmount_, nullptr);
    left->addStretch();

    // Right: the three lists.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 2);
    right->addWidget(caption("lbpPayOut", 3395));
    fxgPayOut_ = qvui::NewListGrid(QStringLiteral("fxgPayOut"), this);
    right->addWidget(fxgPayOut_, 1);
    right->addWidget(caption("lbpPaymentReceived", 3393));
    fxgPayment_ = qvui::NewListGrid(QStringLiteral("fxgPayment"), this);
    right->addWidget(fxgPayment_, 1);
    right->addWidget(caption("lbpNonVerifyPayment", 4017));
    fxgNonVerifyPayment_ = qvui::NewListGrid(QStringLiteral("fxgNonVerifyPayment"), this);
    right->addWidget(fxgNonVerifyPayment_, 1);
    auto* nv = new QHBoxLayout;
    nv->addWidget(caption("lbpNonVerify", 4018));
    lblNoVerifyTotal_ = Value(QStringLiteral("lblNoVerifyTotal"));
    lblNoVerifyTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nv->addWidget(lblNoVerifyTotal_);
    right->addLayout(nv);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdListCheck_ = qvui::TouchButton(QStringLiteral("cmdListCheck"), qvui::Text(3406), this);
    auto* cmdPrint = qvui::TouchButton(QStringLiteral("cmdPrint"), qvui::Text(3407), this);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(113), this);
    buttons->addWidget(cmdListCheck_);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    connect(cmdListCheck_, &QPushButton::clicked, this, [this] {
        // By now SetValues has filled in an id that the caller left at 0, if the session was
        // found.
        qv::cashreg::hooks().ListSessionChecks(CashRegisterId, CashRegHistoryId);
        // The check manager may have changed the session's payments: show them as they are now.
        SetValues();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        frmPreviewPrnList p(this);
        p.ListName = 1;
        // The session id wins when it is known. After a successful read it normally is, so the
        // list is printed for the session on the screen; the register id serves only when no
        // session id was given or found.
        if (CashRegHistoryId != 0)
            p.CashRegHistoryId = CashRegHistoryId;
        else
            p.CashRegisterId = CashRegisterId;
        // exec returns only when the preview has closed, so the dialog can live on the stack.
        p.exec();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmStatusCR::Load()
{
    setWindowTitle(qvui::Text(3386));
    // Cleared first because SetValues does not write every label: it stops early when nothing
    // could be read or when the session is still open.
    ClearValues();
    SetValues();
}

// Puts the form in the state it keeps where SetValues writes nothing. The actual and discrepancy
// figures are blanked rather than set to 0, so an open session does not look as if its drawer had
// been counted and found empty.
void frmStatusCR::ClearValues()
{
    for (QLabel* l : {lblCashInAmount_, lblPaymentTotal_, lblPayOutTotal_, lblNoVerifyTotal_}) l->setText(QStringLiteral("0"));
    for (QLabel* l : {lblCashInCashier_, lblCashOutCashier_, lblCashRegisterName_, lblCurrentStatus_, lblSignInTime_,
                      lblSignOutTime_, lblCashPaymentTotal_})
        l->clear();
    // The list holds pointers to the arrays, so one loop reaches all eighteen labels without
    // copying the arrays.
    for (auto* a : {&lblTotalCCAmt_, &lblTotalCC_, &lblTotalSlipAmt_, &lblTotalSlips_, &lblTotalCash_, &lblTotalAmount_})
        for (QLabel* l : *a) l->clear();
}

// Reads the session afresh and writes it to the labels and lists. It does not call ClearValues
// itself, so whatever it skips keeps its earlier text.
void frmStatusCR::SetValues()
{
    if (!status_.Load(CashRegisterId, CashRegHistoryId)) {
        // The check list button is the only control that leads back to SetValues, so switching it
        // off also means that no second read is tried from here.
        cmdListCheck_->setEnabled(false);
        qv::ui().ShowMsg(qvui::Text(3412), qv::vbInformation, QString(), 0);
        return;
    }
    // Both names are references into status_, so they show the data of the latest read and no copy
    // is made.
    const auto& s = status_;
    const auto& f = s.Figures;
    // An id given by the caller is never replaced. Opened with register 3 and session 0, a read
    // that finds session 57 sets CashRegHistoryId to 57, and later refreshes and prints pass that
    // session too.
    if (CashRegHistoryId == 0) CashRegHistoryId = s.SessionId;
    if (CashRegisterId == 0) CashRegisterId = s.CashRegisterId;
    lblCashRegisterName_->setText(s.RegisterName);
    lblCurrentCashier_->setText(s.CurrentCashier);
    lblCashInAmount_->setText(AmountText(f.CashInAmount));
    lblCashInCashier_->setText(s.CashInEmployee);
    lblPayOutTotal_->setText(AmountText(f.PayOut));

    qvui::SetFormatString(fxgPayOut_, qvui::Text(3410));
    std::vector<QStringList> rows;
    // The cells must follow the order of the headings in text 3410, and payOutWidths below has to
    // keep the same order.
    for (const auto& p : s.PayOuts)
        rows.push_back({qv::cashreg::ShownStatusTime(p.date), p.type, AmountText(p.amount), p.payTo, p.description});
    qvui::SetRows(fxgPayOut_, rows);
    const int payOutWidths[] = {1500, 1000, 1000, 1500, 2000};
    for (int c = 0; c < 5; ++c) qvui::SetColWidth(fxgPayOut_, c, payOutWidths[c]);

    qvui::SetFormatString(fxgPayment_, qvui::Text(3411));
    // rows is reused for all three lists. Without clearing it, the pay-outs would turn up again at
    // the top of the payments.
    rows.clear();
    for (const auto& m : s.Methods) rows.push_back({m.method, AmountText(m.amount)});
    qvui::SetRows(fxgPayment_, rows);
    qvui::SetColWidth(fxgPayment_, 0, 3000);
    qvui::SetColWidth(fxgPayment_, 1, 1200);

    qvui::SetFormatString(fxgNonVerifyPayment_, qvui::Text(4022));
    rows.clear();
    for (const auto& u : s.Unverified) rows.push_back({u.method, u.checkSerial, AmountText(u.amount)});
    qvui::SetRows(fxgNonVerifyPayment_, rows);
    const int nvWidths[] = {1500, 1500, 1000};
    for (int c = 0; c < 3; ++c) qvui::SetColWidth(fxgNonVerifyPayment_, c, nvWidths[c]);
    lblNoVerifyTotal_->setText(Right12(AmountText(s.UnverifiedTotal())));

    lblSignInTime_->setText(qv::cashreg::ShownStatusTime(s.CashInDate, true));
    lblPaymentTotal_->setText(Right12(AmountText(s.ReceivedTotal())));
    lblCashPaymentTotal_->setText(Right12(AmountText(f.CalCashPaymentReceived)));
    // From here to the expected total, index 0 is filled from the calculated figures, which are
    // shown for open and signed-out sessions alike.
    lblTotalSlipAmt_[0]->setText(AmountText(f.CalSlipsPaymentReceived));
    lblTotalSlips_[0]->setText(CountText(f.CalSlipsCount));
    lblTotalCCAmt_[0]->setText(AmountText(f.CalCCPaymentReceived));
    lblTotalCC_[0]->setText(CountText(f.CalCCCount));
    lblTotalCash_[0]->setText(AmountText(f.ExpectedCash()));
    lblTotalAmount_[0]->setText(AmountText(f.ExpectedTotal()));
    // An open session has no closing count yet. Returning here leaves the sign-out line and
    // indexes 1 and 2 as ClearValues left them.
    if (!s.SignedOut) {
        lblCurrentStatus_->setText(qvui::Text(3408));
        return;
    }
    lblCurrentStatus_->setText(qvui::Text(3409));
    lblCashOutCashier_->setText(s.CashOutEmployee);
    lblSignOutTime_->setText(qv::cashreg::ShownStatusTime(s.CashOutDate, true));
    lblTotalSlipAmt_[1]->setText(AmountText(f.ActSlipsPaymentReceived));
    lblTotalSlips_[1]->setText(CountText(f.ActSlipsCount));
    lblTotalCCAmt_[1]->setText(AmountText(f.ActCCPaymentReceived));
    lblTotalCC_[1]->setText(CountText(f.ActCCCount));
    // The actual cash is the amount entered at sign-out, CashOutAmount, whereas slips and cards
    // have Act fields of their own.
    lblTotalCash_[1]->setText(AmountText(f.CashOutAmount));
    lblTotalAmount_[1]->setText(AmountText(f.ActualTotal()));
    // The differences come from the methods of Figures and not from the texts above, so how they
    // are worked out, including their sign, is settled in one place.
    lblTotalCash_[2]->setText(AmountText(f.CashDiscrepancy()));
    lblTotalCCAmt_[2]->setText(AmountText(f.CCDiscrepancy()));
    lblTotalCC_[2]->setText(CountText(f.CCCountDiscrepancy()));
    lblTotalSlipAmt_[2]->setText(AmountText(f.SlipsDiscrepancy()));
    // Amount and count are compared separately because one can agree while the other does not:
    // three slips expected for 30.00 and two handed in for 30.00 differ by nothing in amount but
    // by one in count.
    lblTotalSlips_[2]->setText(CountText(f.SlipsCountDiscrepancy()));
    lblTotalAmount_[2]->setText(AmountText(f.TotalDiscrepancy()));
}
