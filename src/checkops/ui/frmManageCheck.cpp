/*
 * Lists checks by date, status, server and register, shows the lines and payments of the current
 * one and offers actions on it. Filter handlers write into logic_.criteria and call Reload, which
 * renews rows, grid, summary and details in that order; moving the grid's current cell renews the
 * details alone. Action keys go through Act, which hands a copy of the current row to a
 * ManageCheckLogic method. With request.ShowCRStatusOnly the form becomes a session's summary:
 * date filters and actions are hidden and the totals appear. The request must be set before Load.
 */
#include "checkops/ui/frmManageCheck.h"

#include "checkops/CheckOps.h"
#include "checkops/ui/CheckGrids.h"
#include "core/AppState.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/ListGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::checkops::CheckListRow;
using qv::checkops::ManageCheckLogic;

namespace {
QCheckBox* Box(const char* name, QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(qvui::TouchFont(12));
    b->setMinimumHeight(qvui::kMinTouch);
    return b;
}
// Left-aligned unless told otherwise; counts and amounts pass right alignment so that their digits
// line up.
QLabel* Label(const char* name, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(qvui::TouchFont(12));
    l->setAlignment(align);
    return l;
}
QDateEdit* DateBox(const char* name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setFont(qvui::TouchFont(12));
    d->setMinimumHeight(qvui::kMinTouch);
    d->setCalendarPopup(true);
    // The format is taken from gDateFormat when the form is built, not in Load.
    d->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
    return d;
}
} // namespace

frmManageCheck::frmManageCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmManageCheck"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    fraCrit1_ = new QGroupBox(this);
    fraCrit1_->setObjectName(QStringLiteral("fraCrit1"));
    auto* crit = new QGridLayout(fraCrit1_);
    // A check box in the place of a label: it names the from-date and also switches it on and off.
    ckFromDate_ = Box("lbpFromDate", fraCrit1_);
    dtpFromDate_ = DateBox("dtpFromDate", fraCrit1_);
    lbpToDate_ = Label("lbpToDate", fraCrit1_);
    dtpToDate_ = DateBox("dtpToDate", fraCrit1_);
    cmdRefreshList_ = qvui::TouchButton(QStringLiteral("cmdRefreshList"), QString(), fraCrit1_, 110);
    crit->addWidget(ckFromDate_, 0, 0);
    crit->addWidget(dtpFromDate_, 0, 1);
    crit->addWidget(lbpToDate_, 0, 2);
    crit->addWidget(dtpToDate_, 0, 3);
    crit->addWidget(cmdRefreshList_, 0, 4);
    left->addWidget(fraCrit1_);
    auto* boxes = new QGridLayout;
    ckOpen_ = Box("ckShowOpenCheck", this);
    ckClosed_ = Box("ckShowClosedCheck", this);
    ckVoid_ = Box("ckShowVoidCheck", this);
    ckAll_ = Box("ckShowAllServers", this);
    cmdCashRegister_ = qvui::TouchButton(QStringLiteral("cmdCashRegister"), QString(), this, 220);
    boxes->addWidget(ckOpen_, 0, 0);
    boxes->addWidget(ckClosed_, 0, 1);
    boxes->addWidget(ckVoid_, 0, 2);
    boxes->addWidget(ckAll_, 1, 0);
    boxes->addWidget(cmdCashRegister_, 1, 1, 1, 2);
    left->addLayout(boxes);
    hfxgCheck_ = checkops_ui::NewCheckGrid(this);
    // Narrow enough that the list, the details and their keys share a 1024 px terminal.
    hfxgCheck_->setMinimumSize(540, 300);
    left->addWidget(hfxgCheck_, 1);
    auto* nav = checkops_ui::NavButtons(hfxgCheck_, this, "cmdNav0", "cmdNav1");
    nav->addStretch();
    left->addLayout(nav);
    fraCRSummary_ = new QGroupBox(this);
    fraCRSummary_->setObjectName(QStringLiteral("fraCRSummary"));
    fraCRSummary_->setFont(qvui::TouchFont(12));
    auto* sum = new QGridLayout(fraCRSummary_);
    lbpChecks_ = Label("lbpChecks", fraCRSummary_);
    lbpCheckCnt_ = Label("lbpCheckCnt", fraCRSummary_, Qt::AlignRight | Qt::AlignVCenter);
    lbpCheckTotal_ = Label("lbpCheckTotal", fraCRSummary_, Qt::AlignRight | Qt::AlignVCenter);
    lbpClosed_ = Label("lbpClosed", fraCRSummary_);
    lbpVoided_ = Label("lbpVoided", fraCRSummary_);
    lbpPayment_ = Label("lbpPayment", fraCRSummary_);
    lbpTips_ = Label("lbpTips", fraCRSummary_);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    lblClosedCnt_ = Label("lblClosedCnt", fraCRSummary_, right);
    lblClosedAmt_ = Label("lblClosedAmt", fraCRSummary_, right);
    lblVoidedCnt_ = Label("lblVoidedCnt", fraCRSummary_, right);
    lblVoidedAmt_ = Label("lblVoidedAmt", fraCRSummary_, right);
    lblPayment_ = Label("lblPayment", fraCRSummary_, right);
    lblTips_ = Label("lblTips", fraCRSummary_, right);
    sum->addWidget(lbpChecks_, 0, 0);
    sum->addWidget(lbpCheckCnt_, 0, 1);
    sum->addWidget(lbpCheckTotal_, 0, 2);
    sum->addWidget(lbpClosed_, 1, 0);
    sum->addWidget(lblClosedCnt_, 1, 1);
    sum->addWidget(lblClosedAmt_, 1, 2);
    sum->addWidget(lbpVoided_, 2, 0);
    sum->addWidget(lblVoidedCnt_, 2, 1);
    sum->addWidget(lblVoidedAmt_, 2, 2);
    sum->addWidget(lbpPayment_, 3, 0);
    sum->addWidget(lblPayment_, 3, 2);
    sum->addWidget(lbpTips_, 4, 0);
    sum->addWidget(lblTips_, 4, 2);
    left->addWidget(fraCRSummary_);
    root->addLayout(left, 3);

    auto* rightCol = new QVBoxLayout;
    auto* dtlHead = new QHBoxLayout;
    lbpCheckDetails_ = Label("lbpCheckDetails", this);
    lblCheckDtlStatus_ = Label("lblCheckDtlStatus", this);
    dtlHead->addWidget(lbpCheckDetails_);
    dtlHead->addWidget(lblCheckDtlStatus_);
    dtlHead->addStretch();
    rightCol->addLayout(dtlHead);
    fxgCheckDtls_ = qvui::NewListGrid(QStringLiteral("fxgCheckDtls"), this);
    fxgCheckDtls_->setFont(qvui::TouchFont(12));
    rightCol->addWidget(fxgCheckDtls_, 2);
    auto* payHead = new QHBoxLayout;
    lbpPaymentDetails_ = Label("lbpPaymentDetails", this);
    lblPaymentStatus_ = Label("lblPaymentStatus", this);
    lbpRegName_ = Label("lbpRegName", this);
    lblRegName_ = Label("lblRegName", this);
    payHead->addWidget(lbpPaymentDetails_);
    payHead->addWidget(lblPaymentStatus_);
    payHead->addStretch();
    payHead->addWidget(lbpRegName_);
    payHead->addWidget(lblRegName_);
    rightCol->addLayout(payHead);
    fxgPayment_ = qvui::NewListGrid(QStringLiteral("fxgPayment"), this);
    fxgPayment_->setFont(qvui::TouchFont(12));
    rightCol->addWidget(fxgPayment_, 1);
    fraAction_ = new QGroupBox(this);
    fraAction_->setObjectName(QStringLiteral("fraAction"));
    auto* act = new QGridLayout(fraAction_);
    cmdVoidCheck_ = qvui::TouchButton(QStringLiteral("cmdVoidCheck"), QString(), fraAction_, 150);
    cmdChangePayment_ = qvui::TouchButton(QStringLiteral("cmdChangePayment"), QString(), fraAction_, 150);
    cmdPrintInvoice_ = qvui::TouchButton(QStringLiteral("cmdPrintInvoice"), QString(), fraAction_, 150);
    cmdPrintReceipt_ = qvui::TouchButton(QStringLiteral("cmdPrintReceipt"), QString(), fraAction_, 150);
    cmdPrintKitchenTicket_ = qvui::TouchButton(QStringLiteral("cmdPrintKitchenTicket"), QString(), fraAction_, 150);
    act->addWidget(cmdVoidCheck_, 0, 0);
    act->addWidget(cmdChangePayment_, 0, 1);
    act->addWidget(cmdPrintInvoice_, 1, 0);
    act->addWidget(cmdPrintReceipt_, 1, 1);
    act->addWidget(cmdPrintKitchenTicket_, 2, 0, 1, 2);
    rightCol->addWidget(fraAction_);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this, 140);
    closeRow->addWidget(cmdClose_);
    rightCol->addLayout(closeRow);
    root->addLayout(rightCol, 2);

    // All three boxes are copied at each toggle. ready_ is false while Load ticks them one by one,
    // as the first tick would otherwise write the still unset state of the other two into
    // criteria.
    auto statusBoxes = [this] {
        if (!ready_) return;
        logic_.criteria.showOpen = ckOpen_->isChecked();
        logic_.criteria.showClosed = ckClosed_->isChecked();
        logic_.criteria.showVoid = ckVoid_->isChecked();
        Reload();
    };
    for (QCheckBox* b : {ckOpen_, ckClosed_, ckVoid_}) connect(b, &QCheckBox::toggled, this, statusBoxes);
    // While Load sets the box, the first function accepts the state without asking SetAllServers
    // and the second skips the reload.
    checkops_ui::ConnectAllServersBox(
        ckAll_, [this](bool on) { return !ready_ || logic_.SetAllServers(on); },
        [this] {
            if (ready_) Reload();
        });
    // One handler serves the from-date switch, both date boxes and the refresh key. It takes no
    // arguments, which Qt allows for signals that carry some, and reads the widgets instead.
    auto dates = [this] {
        if (!ready_) return;
        // An unticked box gives an empty fromDate, whatever the date box shows: with the box off
        // and 5 May in it, criteria gets nullopt. The 5 May stays there for when the box is ticked
        // again.
        logic_.criteria.fromDate = ckFromDate_->isChecked() ? std::optional<QDate>(dtpFromDate_->date()) : std::nullopt;
        dtpFromDate_->setEnabled(ckFromDate_->isChecked());
        logic_.criteria.toDate = dtpToDate_->date();
        Reload();
        hfxgCheck_->setFocus();
    };
    connect(ckFromDate_, &QCheckBox::toggled, this, dates);
    connect(dtpFromDate_, &QDateEdit::dateChanged, this, dates);
    connect(dtpToDate_, &QDateEdit::dateChanged, this, dates);
    connect(cmdRefreshList_, &QPushButton::clicked, this, dates);
    connect(cmdCashRegister_, &QPushButton::clicked, this, [this] {
        // The views are redrawn from what logic_ holds after the choice; no RefreshList is called
        // from here.
        logic_.ChooseRegister();
        cmdCashRegister_->setText(logic_.RegisterCaption());
        checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
        ShowSummary();
        ShowRow();
    });
    // Fires only when the current cell changes. A refill that leaves the same cell current would
    // not reach ShowRow this way, which is why Reload and Act call it themselves.
    connect(hfxgCheck_, &QTableWidget::currentCellChanged, this, [this] { ShowRow(); });
    // The second argument says whether the views are drawn again afterwards: true for voiding and
    // for changing a payment, false for the three print actions, which leave the list as it
    // stands.
    connect(cmdVoidCheck_, &QPushButton::clicked, this, [this] { Act(&ManageCheckLogic::VoidOrRevert, true); });
    connect(cmdChangePayment_, &QPushButton::clicked, this, [this] { Act(&ManageCheckLogic::ChangePayment, true); });
    connect(cmdPrintInvoice_, &QPushButton::clicked, this, [this] { Act(&ManageCheckLogic::PrintInvoice, false); });
    connect(cmdPrintReceipt_, &QPushButton::clicked, this, [this] { Act(&ManageCheckLogic::PrintReceipt, false); });
    connect(cmdPrintKitchenTicket_, &QPushButton::clicked, this, [this] { Act(&ManageCheckLogic::PrintKitchenTicket, false); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Null when no check is current. The pointer leads into the rows of logic_, so it must not be kept
// across a call that may refresh them.
const CheckListRow* frmManageCheck::Current() const { return checkops_ui::CurrentCheck(hfxgCheck_, logic_.Rows()); }

// The action is a pointer to a member function, so one body serves all five keys. With no current
// row it still runs, on a default CheckListRow. Its answer is not used: with reloads set, the
// views are refilled even when it returns false.
void frmManageCheck::Act(bool (ManageCheckLogic::*action)(const CheckListRow&), bool reloads)
{
    const CheckListRow* row = Current();
    const CheckListRow copy = row ? *row : CheckListRow(); // the list may be reloaded by the action
    (logic_.*action)(copy);
    if (!reloads) return;
    checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
    ShowSummary();
    ShowRow();
    hfxgCheck_->setFocus();
}

// The summary and the details use what RefreshList has produced, so it runs first; the grid is
// filled before ShowRow because ShowRow asks it for the current row.
void frmManageCheck::Reload()
{
    logic_.RefreshList();
    checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
    ShowSummary();
    ShowRow();
}

void frmManageCheck::ShowSummary()
{
    // Outside the session summary Load hides this box by the same flag, so it needs no figures.
    if (!logic_.request.ShowCRStatusOnly) return;
    const auto& s = logic_.Summary();
    // The closed and voided lines follow their filter boxes; payments and tips show in either
    // case.
    const bool closed = logic_.criteria.showClosed, voided = logic_.criteria.showVoid;
    for (QWidget* w :
         {static_cast<QWidget*>(lbpClosed_), static_cast<QWidget*>(lblClosedCnt_), static_cast<QWidget*>(lblClosedAmt_)})
        w->setVisible(closed);
    for (QWidget* w :
         {static_cast<QWidget*>(lbpVoided_), static_cast<QWidget*>(lblVoidedCnt_), static_cast<QWidget*>(lblVoidedAmt_)})
        w->setVisible(voided);
    lblClosedCnt_->setText(QString::number(s.closedCount));
    lblClosedAmt_->setText(qv::FormatAmount(s.closedAmount));
    lblVoidedCnt_->setText(QString::number(s.voidedCount));
    lblVoidedAmt_->setText(qv::FormatAmount(s.voidedAmount));
    lblPayment_->setText(qv::FormatAmount(s.payments));
    lblTips_->setText(qv::FormatAmount(s.tips));
}

// Redraws all that depends on the current check: lines, payments, register, void marks and the
// state of the keys. Without one it does not return early but goes on with id 0 and an empty
// status, so that the texts of the check shown before are replaced.
void frmManageCheck::ShowRow()
{
    const CheckListRow* row = Current();
    const long id = row ? row->id : 0;
    std::vector<QStringList> lines;
    for (const auto& l : qv::checkops::ManageLines(id))
        lines.push_back({QString::number(l.id), l.quantity, l.item, l.price, l.type, QString::number(l.groupKey)});
    qvui::SetRows(fxgCheckDtls_, lines);
    std::vector<QStringList> pays;
    QString regName;
    const auto payments = qv::checkops::CheckPayments(id);
    for (const auto& p : payments) {
        pays.push_back({QString(), p.method, p.amountText, p.status});
        // With several payments the last one read gives the name: Bar followed by Main shows Main.
        regName = p.registerName;
    }
    qvui::SetRows(fxgPayment_, pays);
    // Needs the items SetRows has just made, and relies on row r being payments[r]. The status
    // column has width 0, so the strike-out is what marks a voided payment on screen. Column 0 is
    // always empty and is skipped.
    for (int r = 0; r < static_cast<int>(payments.size()); ++r)
        if (payments[static_cast<size_t>(r)].voided)
            for (int c = 1; c < fxgPayment_->columnCount(); ++c)
                if (auto* item = fxgPayment_->item(r, c)) {
                    QFont f = item->font();
                    f.setStrikeOut(true);
                    item->setFont(f);
                }
    // The register that took the payments, under its caption; nothing where none is known.
    lblRegName_->setText(regName);
    lbpRegName_->setVisible(!regName.isEmpty());
    const QString status = row ? row->status : QString();
    const bool isVoid = status == QLatin1String("V");
    const QString mark = isVoid ? QStringLiteral("(") + qvui::Text(3879) + QStringLiteral(")") : QString();
    lblCheckDtlStatus_->setText(mark);
    lblPaymentStatus_->setText(mark);
    // One key serves both directions: status V gives it text 3428, any other status 3418.
    cmdVoidCheck_->setText(qvui::Text(isVoid ? 3428 : 3418));
    // Status V and status O both lock this key; V locks the print keys as well, O does not.
    cmdChangePayment_->setEnabled(!isVoid && status != QLatin1String("O"));
    for (QPushButton* b : {cmdPrintInvoice_, cmdPrintReceipt_, cmdPrintKitchenTicket_}) b->setEnabled(!isVoid);
}

void frmManageCheck::Load()
{
    ready_ = false;
    const bool summary = logic_.request.ShowCRStatusOnly;
    setWindowTitle(qvui::Text(summary ? 4178 : 3128));
    ckFromDate_->setText(qvui::Text(3425));
    lbpToDate_->setText(qvui::Text(3426));
    cmdRefreshList_->setText(qvui::Text(38000));
    ckOpen_->setText(qvui::Text(3415));
    ckClosed_->setText(qvui::Text(3416));
    ckVoid_->setText(qvui::Text(3417));
    ckAll_->setText(qvui::Text(3414));
    lbpCheckDetails_->setText(qvui::Text(3423));
    lbpPaymentDetails_->setText(qvui::Text(3424));
    lbpRegName_->setText(qvui::Text(3016));
    cmdChangePayment_->setText(qvui::Text(3419));
    cmdPrintInvoice_->setText(qvui::Text(3420));
    cmdPrintReceipt_->setText(qvui::Text(3421));
    cmdPrintKitchenTicket_->setText(qvui::Text(3427));
    cmdClose_->setText(qvui::Text(113));
    fraCRSummary_->setTitle(qvui::Text(4541));
    lbpChecks_->setText(qvui::Text(3910));
    lbpCheckCnt_->setText(qvui::Text(4543));
    lbpCheckTotal_->setText(qvui::Text(3216));
    lbpClosed_->setText(qvui::Text(3343));
    lbpVoided_->setText(qvui::Text(3341));
    lbpPayment_->setText(qvui::Text(407));
    lbpTips_->setText(qvui::Text(4542));
    qvui::SetFormatString(fxgCheckDtls_, qvui::Text(3429));
    const int dtlWidths[] = {0, 500, 2000, 1000, 0, 0};
    for (int c = 0; c < 6; ++c) qvui::SetColWidth(fxgCheckDtls_, c, dtlWidths[c]);
    qvui::SetFormatString(fxgPayment_, qvui::Text(3430));
    const int payWidths[] = {0, 2000, 1000, 0};
    for (int c = 0; c < 4; ++c) qvui::SetColWidth(fxgPayment_, c, payWidths[c]);

    // The widgets below copy criteria, rows and switches from logic_, so it has to be loaded
    // before them.
    logic_.Load();
    // Hidden or not, the box gets its tick below, because the status handler reads it and writes
    // it back to criteria.
    ckOpen_->setVisible(!logic_.QuickService());
    ckAll_->setEnabled(logic_.AllServersEnabled());
    fraCrit1_->setVisible(!summary);
    fraAction_->setVisible(!summary);
    fraCRSummary_->setVisible(summary);
    ckOpen_->setEnabled(logic_.request.OpenCheckEnabled);
    // Must follow the general settings above, which it overrides: in the summary the open, closed
    // and all-servers boxes are locked, while the void box stays usable.
    if (summary) {
        ckAll_->setEnabled(false);
        ckOpen_->setEnabled(false);
        ckClosed_->setEnabled(false);
    }
    ckOpen_->setChecked(logic_.criteria.showOpen);
    ckClosed_->setChecked(logic_.criteria.showClosed);
    ckVoid_->setChecked(logic_.criteria.showVoid);
    ckAll_->setChecked(logic_.criteria.allServers);
    const QDate today = qv::g().gCurrentTime.date();
    dtpFromDate_->setDate(today);
    ckFromDate_->setChecked(false);
    // The dates handler returns early while ready_ is false, so the date box is disabled here to
    // match its unticked switch.
    dtpFromDate_->setEnabled(false);
    dtpToDate_->setDate(today);
    cmdCashRegister_->setText(logic_.RegisterCaption());
    cmdCashRegister_->setEnabled(!logic_.RegisterFixed());
    checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
    ShowSummary();
    ShowRow();
    resize(1100, 720);
    // Comes last, so that from here on a change in the filters reaches criteria and reloads the
    // list.
    ready_ = true;
}
