/*
 * Shows purchase orders from a chosen day on and lets the user edit one order's header and work on
 * its lines. The constructor hands the frame a set of callbacks: browsing ends in ShowDetail or
 * ClearDetail, and saving runs through SaveDB, which passes the values collected by Detail to
 * logic_. The lines stay out of that cycle, because LineAction writes them at once and
 * RefreshPOLine reads them back into lines_ and the grid. lineActionTaken_ remembers such a write
 * until the edit ends. ApplyStates works out the enabled widgets from the edit mode, that flag and
 * the current line, so it has to run after a change to one of them.
 */
#include "inventory/ui/frmMntPO.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/ListGrid.h"
#include "core/ui/OptionalDateEdit.h"
#include "inventory/MntPOLineLogic.h"
#include "inventory/ui/InventoryWidgets.h"
#include "inventory/ui/frmMntPOLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using inventory::ListKind;
using inventory::MntPOLogic;
using inventory::PORecord;
using inventory_ui::NewLabel;

namespace {
// Prefers the application's own clock and falls back to the system date while that clock holds no
// valid time.
QDate Today() { return qv::g().gCurrentTime.isValid() ? qv::g().gCurrentTime.date() : QDate::currentDate(); }
// The part after the semicolon is for negative amounts: 1234.5 shows as $1,234.50 and -5 as
// ($5.00).
const QString kMoneyFormat = QStringLiteral("$#,##0.00;($#,##0.00)");
} // namespace

// The frame has to exist before BuildHeader and BuildLines, since both place their widgets in its
// field grid. The callbacks are only stored here; the first data arrives with Load.
frmMntPO::frmMntPO(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntPO"));
    setWindowTitle(qvui::Text(4472));
    resize(1010, 730);
    auto* root = new QVBoxLayout(this);
    auto* from = new QHBoxLayout;
    from->addWidget(NewLabel(QStringLiteral("lbpPODateFrom"), qvui::Text(4497), this));
    dtpPODateFrom_ = new qvui::OptionalDateEdit(QStringLiteral("dtpPODateFrom"), this);
    dtpPODateFrom_->SetDisplayFormat(qv::g().gDateFormat);
    dtpPODateFrom_->setFixedWidth(qvui::Px(3600));
    from->addWidget(dtpPODateFrom_);
    from->addStretch();
    root->addLayout(from);
    frame_ = new qvui::MaintenanceFrame(logic_.List(), qvui::MaintenanceFrame::RecordNames(), this);
    frame_->setObjectName(QStringLiteral("fraMaintenance"));
    root->addWidget(frame_, 1);
    // The order's lines need the room more than the list of three short columns.
    frame_->Grid()->setMaximumWidth(qvui::Px(3900));
    connect(frame_, &qvui::MaintenanceFrame::closeRequested, this, [this] { Finish(false); });
    BuildHeader();
    BuildLines();
    cmdPrintPO_ = qvui::TouchButton(QStringLiteral("cmdPrintPO"), qvui::Text(4484), this);
    frame_->ButtonRow()->addWidget(cmdPrintPO_);
    connect(cmdPrintPO_, &QPushButton::clicked, this, [this] { logic_.Print(); });

    // The three headings come from one text split at the bars. value() gives an empty heading if
    // the text has fewer parts, where indexing would run out of range.
    const QStringList heads = qvui::Text(4477).split(u'|');
    frame_->SetColumns({{QStringLiteral("id"), heads.value(0), 600},
                        {QStringLiteral("RefNumber"), heads.value(1), 1000},
                        {QStringLiteral("PODate"), heads.value(2), 1000}});
    // Dates follow the configured format, and an order without a date gets an empty cell.
    frame_->cellText = [](const QString& column, const qv::Value& v) {
        if (column == QStringLiteral("PODate"))
            return v.isNothing() ? QString() : qv::vb::Format(v.toDateTime(), qv::g().gDateFormat);
        return v.toString();
    };
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearDetail(); };
    frame_->save = [this] { return SaveDB(); };
    frame_->focusName = [this] { qvui::MaintenanceFrame::FocusField(txtRefNumber_); };
    frame_->deleteRecord = [this] { return logic_.Delete(); };
    // The flag is cleared before ApplyStates runs; otherwise the line-written state would carry
    // over into browsing and the next edit.
    connect(frame_, &qvui::MaintenanceFrame::editModeChanged, this, [this](bool edit) {
        if (!edit) lineActionTaken_ = false;
        ApplyStates();
    });
    // Ignored until the dialog is loaded and during an edit, because a refill would replace the
    // list underneath the order being edited. An empty date counts as today.
    connect(dtpPODateFrom_, &qvui::OptionalDateEdit::changed, this, [this] {
        if (!loaded_ || frame_->EditMode()) return;
        logic_.SetFromDate(dtpPODateFrom_->Date().value_or(Today()));
        frame_->Refill();
        ApplyStates();
    });
}

void frmMntPO::BuildHeader()
{
    QGridLayout* g = frame_->Fields();
    // Puts the label in the given column and the field in the next one, and registers the field
    // with the frame. A field placed without this helper needs its own AddField call, as the check
    // boxes below have.
    auto add = [&](int row, int col, const QString& label, long text, QWidget* field) {
        g->addWidget(NewLabel(label, qvui::Text(text), this), row, col);
        g->addWidget(field, row, col + 1);
        frame_->AddField(field);
    };
    // The order number is a label and not a registered field: it shows the list's key, and
    // RefreshPOLine reads the order id back from it.
    g->addWidget(NewLabel(QStringLiteral("lbpPONumber"), qvui::Text(4482), this), 0, 0);
    lblPOId_ = NewLabel(QStringLiteral("lblPOId"), QString(), this);
    g->addWidget(lblPOId_, 0, 1);
    txtRefNumber_ = inventory_ui::NewEdit(QStringLiteral("txtRefNumber"), 20, this);
    add(0, 2, QStringLiteral("lbpRefNumber"), 4476, txtRefNumber_);
    cboVendorName_ = inventory_ui::NewCombo(QStringLiteral("cboVendorName"), this);
    add(1, 0, QStringLiteral("lbpVendorName"), 4453, cboVendorName_);
    dtpPODate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpPODate"), this);
    dtpPODate_->SetDisplayFormat(qv::g().gDateFormat);
    add(1, 2, QStringLiteral("lbpPurchaseDate"), 4475, dtpPODate_);
    ckCreditSales_ = new QCheckBox(qvui::Text(4478), this);
    ckCreditSales_->setObjectName(QStringLiteral("ckCreditSales"));
    ckPaid_ = new QCheckBox(qvui::Text(4479), this);
    ckPaid_->setObjectName(QStringLiteral("ckPaid"));
    for (QCheckBox* c : {ckCreditSales_, ckPaid_}) {
        c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
        frame_->AddField(c);
    }
    g->addWidget(ckCreditSales_, 2, 0);
    g->addWidget(ckPaid_, 2, 1);
    dtpPaidDate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpPaidDate"), this);
    // Unlike the order date, the paid date may be absent, so this box can be unticked.
    dtpPaidDate_->SetOptional(true);
    dtpPaidDate_->SetDisplayFormat(qv::g().gDateFormat);
    add(2, 2, QStringLiteral("lbpPaidDate"), 4474, dtpPaidDate_);
    medDeliveryCharge_ = inventory_ui::NewEdit(QStringLiteral("medDeliveryCharge"), 12, this);
    medDeliveryCharge_->setAlignment(Qt::AlignRight);
    add(3, 0, QStringLiteral("lbpDeliveryCharge"), 4480, medDeliveryCharge_);
    frame_->AddNumberField(medDeliveryCharge_, kMoneyFormat);
    // editingFinished comes on Enter or when the focus leaves, so the charge is checked as a whole
    // and not at each keystroke.
    connect(medDeliveryCharge_, &QLineEdit::editingFinished, this, [this] { LeaveDelivery(); });
    // setChecked also emits toggled when the state changes, so ApplyStates can run in the middle
    // of ShowDetail, with lines_ still from the order shown before. RefreshPOLine runs it again
    // once the new lines are in.
    connect(ckPaid_, &QCheckBox::toggled, this, [this] { ApplyStates(); });
}

void frmMntPO::BuildLines()
{
    auto* box = new QGroupBox(qvui::Text(4473), this);
    box->setObjectName(QStringLiteral("fraOrderLines"));
    auto* v = new QVBoxLayout(box);
    fxgPOLine_ = qvui::NewListGrid(QStringLiteral("fxgPOLine"), box);
    qvui::SetFormatString(fxgPOLine_, qvui::Text(4481));
    // The widths follow the column order of the rows built in RefreshPOLine, so change both
    // together. Columns 1 and 8, the order id and the Y/N received flag, get no width.
    const int widths[] = {800, 0, 2000, 1000, 800, 1200, 1000, 600, 0};
    for (int c = 0; c < 9; ++c) qvui::SetColWidth(fxgPOLine_, c, widths[c]);
    v->addWidget(fxgPOLine_, 1);
    auto* row = new QHBoxLayout;
    // The position of a button is the index LineAction receives: 0 adds a line, 1 changes the
    // current one, 2 deletes it.
    const long texts[] = {384, 258, 386};
    for (int i = 0; i < 3; ++i) {
        cmdSItem_[i] = qvui::TouchButton(QStringLiteral("cmdSItem%1").arg(i), qvui::Text(texts[i]), box);
        // i is captured by value, as the loop variable is gone by the time a button is clicked.
        connect(cmdSItem_[i], &QPushButton::clicked, this, [this, i] { LineAction(i); });
        row->addWidget(cmdSItem_[i]);
    }
    row->addStretch();
    row->addWidget(NewLabel(QStringLiteral("lbpSubTotal"), qvui::Text(4498), box));
    lblSubTotal_ = NewLabel(QStringLiteral("lblSubTotal"), QString(), box);
    row->addWidget(lblSubTotal_);
    row->addWidget(NewLabel(QStringLiteral("lbpPOTotal"), qvui::Text(4483), box));
    lblPOTotal_ = NewLabel(QStringLiteral("lblPOTotal"), QString(), box);
    row->addWidget(lblPOTotal_);
    v->addLayout(row);
    // The lines take row 4, below header rows 0 to 3, across all four columns, and the stretch
    // gives them the spare height.
    frame_->Fields()->addWidget(box, 4, 0, 1, 4);
    frame_->Fields()->setRowStretch(4, 1);
    connect(fxgPOLine_, &QTableWidget::currentCellChanged, this, [this] { ApplyStates(); });
}

// The vendors are filled in before the frame loads, so that an order shown by it can find its
// vendor in the list. The from-date box and the logic start from the same day, so the box matches
// the list.
void frmMntPO::Load()
{
    inventory_ui::FillChoices(cboVendorName_, inventory::ActiveChoices(ListKind::Vendor));
    dtpPODateFrom_->SetDate(Today());
    logic_.Load(Today());
    frame_->Load();
    ApplyStates();
}

// Closes the dialog only from browsing. During an edit the frame is asked to cancel first, and if
// it is still in the edit afterwards the dialog stays open.
void frmMntPO::reject()
{
    if (frame_->EditMode()) {
        if (lineActionTaken_) return; // lines are written: the edit ends with Save
        frame_->Cancel();
        if (frame_->EditMode()) return;
    }
    TouchDialog::reject();
}

// The states the frame does not know: the from-date only while browsing, the vendor of a
// new order only, the paid date while Paid is ticked, the line buttons by the current line,
// Cancel gone once a line was written, and the print-out of a stored order while browsing.
void frmMntPO::ApplyStates()
{
    const bool edit = frame_->EditMode();
    dtpPODateFrom_->setEnabled(!edit);
    cboVendorName_->setEnabled(edit && logic_.List().IsNew() && !lineActionTaken_);
    dtpPaidDate_->setEnabled(edit && ckPaid_->isChecked());
    const int row = fxgPOLine_->currentRow();
    // currentRow is -1 without a current cell, and the grid and lines_ can differ for a moment
    // during a refill, so both ends are checked before indexing.
    const bool onLine = row >= 0 && row < static_cast<int>(lines_.size());
    const bool received = onLine && lines_[static_cast<size_t>(row)].received;
    cmdSItem_[0]->setEnabled(edit);
    // A received line can be neither changed nor deleted here, while adding needs no current line.
    cmdSItem_[1]->setEnabled(edit && onLine && !received);
    cmdSItem_[2]->setEnabled(edit && onLine && !received);
    // Only ever switches Cancel off; in the other cases its state is left to the frame.
    if (lineActionTaken_) frame_->CancelButton()->setEnabled(false);
    cmdPrintPO_->setEnabled(!edit && logic_.List().CurrentKey() > 0);
}

// Order matters: the id label and the delivery charge must be set before RefreshPOLine, which
// reads the id from the label and, through ShowTotal, the charge from its box.
void frmMntPO::ShowDetail()
{
    if (logic_.List().CurrentRow() < 0) {
        ClearDetail();
        return;
    }
    const PORecord r = logic_.Current();
    lblPOId_->setText(QString::number(logic_.List().CurrentKey()));
    txtRefNumber_->setText(r.refNumber);
    frame_->SetNumber(medDeliveryCharge_, r.deliveryCharge);
    dtpPODate_->SetDate(r.poDate.isValid() ? r.poDate : Today());
    // An order without a paid date has today in the box but unticked, so today is what the user
    // finds on ticking it.
    dtpPaidDate_->SetDate(r.paidDate.value_or(Today()));
    dtpPaidDate_->SetTicked(r.paidDate.has_value());
    ckCreditSales_->setChecked(r.creditSale);
    ckPaid_->setChecked(r.paid);
    inventory_ui::SelectChoice(cboVendorName_, ListKind::Vendor, r.vendorId);
    RefreshPOLine();
}

void frmMntPO::ClearDetail()
{
    lblPOId_->clear();
    txtRefNumber_->clear();
    dtpPODate_->SetDate(Today());
    dtpPaidDate_->SetDate(Today());
    dtpPaidDate_->SetTicked(false);
    frame_->SetNumber(medDeliveryCharge_, 0);
    ckCreditSales_->setChecked(false);
    ckPaid_->setChecked(false);
    // A new order starts with the first vendor. With no vendors there is nothing to select.
    if (cboVendorName_->count() > 0) cboVendorName_->setCurrentIndex(0);
    // lines_ is emptied before the grid, so a row change signalled while the rows go away finds no
    // line and leaves the change and delete buttons off.
    lines_.clear();
    subtotal_ = qv::Currency();
    fxgPOLine_->setRowCount(0);
    lblSubTotal_->clear();
    lblPOTotal_->clear();
    ApplyStates();
}

// Reads the order's lines again and rebuilds grid, subtotal, total and button states. An empty id
// label turns into order 0.
void frmMntPO::RefreshPOLine()
{
    const long po = lblPOId_->text().toLong();
    lines_ = MntPOLogic::Lines(po);
    subtotal_ = MntPOLogic::Subtotal(lines_);
    // The rows keep the order of lines_, because ApplyStates and LineAction use the grid row as
    // the index into it.
    std::vector<QStringList> rows;
    for (const auto& l : lines_)
        rows.push_back({QString::number(l.id), QString::number(po), l.itemName, inventory_ui::Amount(l.price),
                        qv::MaintenanceLogic::PlainNumber(QString::number(l.quantity, 'f', 6)), l.packDescription,
                        inventory_ui::Amount(l.amount.toDouble()), l.received ? QStringLiteral("\u2714") : QString(),
                        l.received ? QStringLiteral("Y") : QStringLiteral("N")});
    qvui::SetRows(fxgPOLine_, rows);
    ShowTotal();
    ApplyStates();
}

// Adds the charge as it stands in the box, saved or not, to the subtotal of the stored lines:
// 120.50 with a charge of 15 gives 135.50.
void frmMntPO::ShowTotal()
{
    lblSubTotal_->setText(inventory_ui::Amount(subtotal_.toDouble()));
    const qv::Currency total = subtotal_ + qv::Currency::fromDouble(qvui::MaintenanceFrame::NumberValue(medDeliveryCharge_));
    lblPOTotal_->setText(inventory_ui::Amount(total.toDouble()));
}

// A non-empty refusal is the message to show. The focus then returns to the box and the total
// keeps its earlier value until a charge is accepted.
void frmMntPO::LeaveDelivery()
{
    const QString refusal = MntPOLogic::DeliveryRefusal(qvui::MaintenanceFrame::NumberValue(medDeliveryCharge_));
    if (!refusal.isEmpty()) {
        qv::ui().ShowMsg(refusal, qv::vbExclamation, QString(), 0);
        qvui::MaintenanceFrame::FocusField(medDeliveryCharge_);
        return;
    }
    ShowTotal();
}

// Collects the header from the widgets. An empty order date becomes today, while the paid date may
// stay empty.
PORecord frmMntPO::Detail() const
{
    PORecord r;
    r.refNumber = txtRefNumber_->text();
    r.poDate = dtpPODate_->Date().value_or(Today());
    r.vendorId = inventory_ui::ChoiceId(cboVendorName_);
    r.paidDate = dtpPaidDate_->Date();
    r.creditSale = ckCreditSales_->isChecked();
    r.paid = ckPaid_->isChecked();
    r.deliveryCharge = qvui::MaintenanceFrame::NumberValue(medDeliveryCharge_);
    return r;
}

// Serves both the frame's Save and the Add button. refused stays None unless Save names a field,
// and that field then gets the focus; the caller decides from the outcome whether the edit goes
// on.
qv::MaintenanceLogic::SaveOutcome frmMntPO::SaveDB()
{
    MntPOLogic::Field refused = MntPOLogic::Field::None;
    const auto outcome = logic_.Save(Detail(), &refused);
    if (refused == MntPOLogic::Field::RefNumber) qvui::MaintenanceFrame::FocusField(txtRefNumber_);
    if (refused == MntPOLogic::Field::DeliveryCharge) qvui::MaintenanceFrame::FocusField(medDeliveryCharge_);
    return outcome;
}

// Line actions write at once. Add writes the header first, so a new order exists for its
// lines and stays the current order from then on.
void frmMntPO::LineAction(int index)
{
    if (!frame_->EditMode()) return;
    const int row = fxgPOLine_->currentRow();
    // No current line gives id 0, which stops change and delete below but not Add.
    const long lineId = row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(row)].id : 0;
    if (index == 0) {
        const auto saved = SaveDB();
        if (saved == qv::MaintenanceLogic::SaveOutcome::Gone) {
            // Changed or deleted at another workstation: the list was read again and the edit
            // ends on the order as stored, as after Save. Left in the edit, a later Save wrote
            // this screen's values over that change, or onto the order the list moved to.
            frame_->SetEditMode(false);
            frame_->Refill();
            return;
        }
        // Any other failure leaves the edit open, with the user's entries still on screen.
        if (saved != qv::MaintenanceLogic::SaveOutcome::Saved) return;
        frame_->Refill();
    } else if (lineId <= 0) {
        return;
    }
    // Read only after the save and refill, since a new order has no key of its own before that.
    const long po = logic_.List().CurrentKey();
    if (po <= 0) return;
    if (index == 2) {
        inventory::MntPOLineLogic::Delete(po, lineId);
    } else {
        // The properties must be set before exec, as the dialog reads them when it loads and
        // saves. Button 1 passes mode 1 and the line's id; Add passes 0 for both.
        frmMntPOLine dlg(this);
        dlg.POId = po;
        dlg.VendorId = inventory_ui::ChoiceId(cboVendorName_);
        dlg.ActionMode = index == 1 ? 1 : 0;
        dlg.POLineId = index == 1 ? lineId : 0;
        dlg.exec();
        // CancelForm is also true when the dialog found the line received, changed or deleted
        // elsewhere. The lines are therefore read again, but the flag stays as it was because this
        // dialog wrote no line.
        if (dlg.CancelForm()) {
            RefreshPOLine();
            return;
        }
    }
    // Set before the refresh, which ends in ApplyStates and so locks Cancel and the vendor
    // straight away.
    lineActionTaken_ = true;
    RefreshPOLine();
}

// Modal: returns once the dialog is closed.
void ShowMntPO(QWidget* parent)
{
    frmMntPO f(parent);
    f.exec();
}
