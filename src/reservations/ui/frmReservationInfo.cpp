/*
 * Shows the checks of a booking, or a single check, with their items and payments, one check at a
 * time. The constructor builds the labels and the two grids and registers the value labels by
 * object name in values_. Load runs after the caller has set an id: it sets up captions and
 * columns, has logic_ read the data and then calls ShowCurrentCheck. The next button moves logic_
 * forward and calls ShowCurrentCheck again, which overwrites the labels and grid cells from a
 * fresh InfoView.
 */
#include "reservations/ui/frmReservationInfo.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/TimeList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qv::reservations;

namespace {
QString Amount(qv::Currency c) { return qv::FormatAmount(c); }

// The grids are for reading: cells cannot be edited, and a click selects the whole row rather than
// one cell.
QTableWidget* Grid(const char* name, QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    return g;
}
} // namespace

frmReservationInfo::frmReservationInfo(QWidget* parent) : TouchDialog(parent), logic_(DatabaseNow)
{
    setObjectName(QStringLiteral("frmReservationInfo"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    lbpBookingId_ = new QLabel(QStringLiteral("Id "), this);
    lbpBookingId_->setObjectName(QStringLiteral("lbpBookingId"));
    head->addWidget(lbpBookingId_, 0, 0);
    // The id pair is built by hand because AddValue returns only the value label, while Load must
    // also hide the prompt when there is no booking.
    auto* id = new QLabel(this);
    id->setObjectName(QStringLiteral("lblBookingId"));
    values_[id->objectName()] = id;
    head->addWidget(id, 0, 1);
    AddValue(this, head, 0, 2, "lbpCheckNo", 3737, "lblCheckNo");
    AddValue(this, head, 1, 0, "lbpCustomerName", 252, "lblCustName");
    AddValue(this, head, 1, 2, "lbpCustomerType", 3860, "lblCustType");
    AddValue(this, head, 2, 0, "lbpMealPeriod", 3034, "lblMealPeriod");
    AddValue(this, head, 2, 2, "lbpReservationType", 3861, "lblReserveType");
    AddValue(this, head, 3, 0, "lbpCashier", 3388, "lblCashierName");
    AddValue(this, head, 3, 2, "lbpRegister", 3016, "lblRegName");
    // The status has no prompt, so it goes into column 4, to the right of the two prompt and value
    // pairs in columns 0 to 3. It still has to be entered in values_, or the set call in
    // ShowCurrentCheck would throw.
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("lblCheckDtlStatus"));
    values_[status->objectName()] = status;
    head->addWidget(status, 0, 4);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    root->addLayout(head);

    fraDinein_ = new QGroupBox(this);
    fraDinein_->setObjectName(QStringLiteral("fraDinein"));
    auto* din = new QGridLayout(fraDinein_);
    AddValue(fraDinein_, din, 0, 0, "lbpAssignedTables", 3859, "lblAssignedTables");
    AddValue(fraDinein_, din, 0, 2, "lbpCovers", 3473, "lblCovers");
    AddValue(fraDinein_, din, 0, 4, "lbpServer", 3534, "lblServer");
    AddValue(fraDinein_, din, 1, 0, "lbpReserveDate", 3862, "lblReserveDate");
    AddValue(fraDinein_, din, 1, 2, "lbpReserveTime", 3863, "lblReserveTime");
    AddValue(fraDinein_, din, 1, 4, "lbpArrivalTime", 3200, "lblArrivalTime");
    AddValue(fraDinein_, din, 2, 0, "lbpEstimatedDuration", 3479, "lblEstimateDuration");
    AddValue(fraDinein_, din, 2, 2, "lbpActualDuration", 3858, "lblActualDuration");
    // The values sit in the odd columns, so only these stretch and the prompts stay as narrow as
    // their texts.
    for (int c : {1, 3, 5}) din->setColumnStretch(c, 1);
    root->addWidget(fraDinein_);

    auto* grids = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    fxgCheckDtls_ = Grid("fxgCheckDtls", this);
    left->addWidget(fxgCheckDtls_, 1);
    auto* totals = new QGridLayout;
    AddValue(this, totals, 0, 0, "lbpTotalPrice", 3806, "lblTotalPrice");
    left->addLayout(totals);
    grids->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    auto* pd = new QLabel(qvui::Text(3703), this);
    pd->setObjectName(QStringLiteral("lbpPaymentDetails"));
    right->addWidget(pd);
    fxgPayment_ = Grid("fxgPayment", this);
    right->addWidget(fxgPayment_, 1);
    auto* pays = new QGridLayout;
    AddValue(this, pays, 0, 0, "lbpTotalPayment", 3864, "lblTotalPayment");
    AddValue(this, pays, 1, 0, "lbpTips", 3780, "lblTips");
    // Like the check status, the payment status has no prompt; it stands in column 1, under the
    // other payment values.
    auto* ps = new QLabel(this);
    ps->setObjectName(QStringLiteral("lblPaymentStatus"));
    values_[ps->objectName()] = ps;
    pays->addWidget(ps, 2, 1);
    right->addLayout(pays);
    grids->addLayout(right, 2);
    root->addLayout(grids, 1);

    auto* buttons = new QHBoxLayout;
    cmdNextCheck_ =
        qvui::TouchButton(QStringLiteral("cmdNextCheck"), QString(), this, qvui::kMinTouch * 3, qvui::kMinTouch * 5 / 4);
    cmdManageCheck_ = qvui::TouchButton(QStringLiteral("cmdManageCheck"), QString(), this, qvui::kMinTouch * 3);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this);
    buttons->addWidget(cmdNextCheck_);
    buttons->addWidget(cmdManageCheck_);
    buttons->addStretch();
    buttons->addWidget(cmdExit_);
    root->addLayout(buttons);
    // Next only moves the position inside logic_; nothing on the screen changes until
    // ShowCurrentCheck reads the new view.
    connect(cmdNextCheck_, &QPushButton::clicked, this, [this] {
        logic_.Next();
        ShowCurrentCheck();
    });
    connect(cmdManageCheck_, &QPushButton::clicked, this, [] { hooks().ShowManageCheck(0); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(false); });
    resize(1100, 720);
}

// Puts a prompt in column col and its value label in col + 1, so a pair started at column 2 also
// takes column 3. The value's object name is its key in values_ and must match the name used in
// ShowCurrentCheck. Names must be unique, because a second label with the same name would replace
// the first in the map.
QLabel* frmReservationInfo::AddValue(QWidget* parent, QGridLayout* grid, int row, int col, const char* prompt, long text,
                                     const char* value)
{
    auto* p = new QLabel(qvui::Text(text), parent);
    p->setObjectName(QString::fromLatin1(prompt));
    auto* v = new QLabel(parent);
    v->setObjectName(QString::fromLatin1(value));
    v->setFrameShape(QFrame::StyledPanel);
    v->setMinimumHeight(qvui::kMinTouch / 2);
    grid->addWidget(p, row, col);
    grid->addWidget(v, row, col + 1);
    values_[v->objectName()] = v;
    return v;
}

void frmReservationInfo::Load()
{
    setWindowTitle(qvui::Text(3869));
    fraDinein_->setTitle(qvui::Text(3865));
    cmdManageCheck_->setText(qvui::Text(3128));
    cmdExit_->setText(qvui::Text(113));
    // Booking ids start at 1. With 0 the dialog was opened for a check, so the id prompt and its
    // value are hidden.
    const bool byBooking = logic_.BookingId >= 1;
    lbpBookingId_->setVisible(byBooking);
    values_.at(QStringLiteral("lblBookingId"))->setVisible(byBooking);
    values_.at(QStringLiteral("lblBookingId"))->setText(byBooking ? QString::number(logic_.BookingId) : QString());
    // The grids' headings are one text each, captions separated by "|".
    const QStringList lines = qvui::Text(3867).split(u'|');
    // The column count has to be set before the headings, because QTableWidget applies labels only
    // to columns that exist.
    fxgCheckDtls_->setColumnCount(6);
    fxgCheckDtls_->setHorizontalHeaderLabels(lines);
    // Columns 0 and 4 carry the line's id and item type for each row without showing them; the
    // user sees quantity, name and amount.
    for (int c : {0, 4, 5}) fxgCheckDtls_->setColumnHidden(c, true);
    fxgCheckDtls_->setColumnWidth(1, qvui::Px(500) * 3 / 2);
    fxgCheckDtls_->setColumnWidth(2, qvui::Px(2000) * 3 / 2);
    fxgCheckDtls_->setColumnWidth(3, qvui::Px(1000) * 3 / 2);
    const QStringList pays = qvui::Text(3868).split(u'|');
    fxgPayment_->setColumnCount(4);
    fxgPayment_->setHorizontalHeaderLabels(pays);
    // Column 3 holds the payment's status out of sight; method and amount are the visible columns.
    for (int c : {0, 3}) fxgPayment_->setColumnHidden(c, true);
    fxgPayment_->setColumnWidth(1, qvui::Px(2000) * 3 / 2);
    fxgPayment_->setColumnWidth(2, qvui::Px(1000) * 3 / 2);
    // The ids must be set by now, and the calls to Count() and View() below depend on this load.
    logic_.Load();
    cmdNextCheck_->setText(qvui::Text(3120));
    // With fewer than two checks there is nothing to step to. The caption set just above remains
    // only when there is no check, since ShowCurrentCheck otherwise replaces it.
    cmdNextCheck_->setEnabled(logic_.Count() >= 2);
    ShowCurrentCheck();
}

void frmReservationInfo::ShowCurrentCheck()
{
    const InfoView v = logic_.View();
    // values_.at throws std::out_of_range for an unknown name, so a misspelt label name fails on
    // the first display instead of being passed over.
    auto set = [this](const char* name, const QString& text) { values_.at(QString::fromLatin1(name))->setText(text); };
    // NextCaption is asked for only when a check exists. The same condition blanks the meal period
    // below, and the estimated duration is shown only for a dine-in view.
    if (logic_.Count() > 0) cmdNextCheck_->setText(logic_.NextCaption());
    set("lblCheckNo", v.checkNo);
    set("lblCustName", v.custName);
    set("lblCustType", v.custType);
    set("lblMealPeriod", logic_.Count() > 0 ? v.mealPeriod : QString());
    set("lblCashierName", v.cashierName);
    set("lblCheckDtlStatus", v.checkStatus);
    set("lblReserveType", v.reserveType);
    set("lblAssignedTables", v.tables);
    set("lblCovers", v.covers);
    set("lblReserveDate", v.reserveDate);
    set("lblReserveTime", v.reserveTime);
    set("lblArrivalTime", v.arrivalTime);
    set("lblServer", v.server);
    set("lblEstimateDuration", v.dineIn ? v.estimate : QString());
    set("lblActualDuration", v.actual);
    set("lblTotalPrice", Amount(v.total));
    set("lblTotalPayment", Amount(v.paid));
    set("lblTips", Amount(v.tips));
    set("lblRegName", v.registerName);
    // The rows must exist before setItem is called. When the next check has fewer lines, this also
    // drops the surplus rows of the previous one.
    fxgCheckDtls_->setRowCount(static_cast<int>(v.lines.size()));
    for (size_t i = 0; i < v.lines.size(); ++i) {
        const InfoLine& l = v.lines[i];
        const int r = static_cast<int>(i);
        fxgCheckDtls_->setItem(r, 0, new QTableWidgetItem(QString::number(l.id)));
        // A quantity of zero or less is left blank, so such a line shows just its name.
        fxgCheckDtls_->setItem(r, 1, new QTableWidgetItem(l.quantity > 0 ? QString::number(l.quantity) : QString()));
        // Each level indents by three spaces, so level 2 starts after six. The name is cut to 30
        // characters before the indent is added, so deep lines keep as much of their name as top
        // ones.
        fxgCheckDtls_->setItem(r, 2, new QTableWidgetItem(QString(3 * l.level, u' ') + l.name.left(30)));
        // A zero amount is left blank here, whereas the totals and the payments grid print zero as
        // an amount.
        fxgCheckDtls_->setItem(r, 3, new QTableWidgetItem(l.amount == qv::Currency() ? QString() : Amount(l.amount)));
        fxgCheckDtls_->setItem(r, 4, new QTableWidgetItem(l.itemType));
    }
    fxgPayment_->setRowCount(static_cast<int>(v.payments.size()));
    for (size_t i = 0; i < v.payments.size(); ++i) {
        const InfoPayment& p = v.payments[i];
        const int r = static_cast<int>(i);
        fxgPayment_->setItem(r, 1, new QTableWidgetItem(p.method));
        fxgPayment_->setItem(r, 2, new QTableWidgetItem(Amount(p.amount)));
        fxgPayment_->setItem(r, 3, new QTableWidgetItem(p.status));
    }
}
