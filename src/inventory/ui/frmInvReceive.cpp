/*
 * Takes the user from a vendor to one of its orders, then to a line of that order, and records the
 * quantity received. VendorChosen fills the orders and empties the grid, OrderChosen reads the
 * lines through RefreshGrid, and ShowLine shows the current one. Receive passes that line and the
 * typed quantity to InvReceiveLogic and reads the order again. Grid rows match lines_ by position,
 * so both must change together.
 */
#include "inventory/ui/frmInvReceive.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "core/ui/MaintenanceFrame.h"
#include "inventory/ui/InventoryWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using inventory::InvReceiveLogic;
using inventory_ui::NewLabel;

frmInvReceive::frmInvReceive(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmInvReceive"));
    setWindowTitle(qvui::Text(4495));
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    root->addLayout(top);
    top->addWidget(NewLabel(QStringLiteral("lbpVendor"), qvui::Text(4453), this), 0, 0);
    cboVendor_ = inventory_ui::NewCombo(QStringLiteral("cboVendor"), this);
    top->addWidget(cboVendor_, 0, 1);
    top->addWidget(NewLabel(QStringLiteral("lbpPOId"), qvui::Text(4482), this), 0, 2);
    cboPONumber_ = inventory_ui::NewCombo(QStringLiteral("cboPONumber"), this);
    top->addWidget(cboPONumber_, 0, 3);
    top->addWidget(NewLabel(QStringLiteral("lbpDateReceived"), qvui::Text(3897), this), 0, 4);
    // The date is formatted once, when the form is built, and doesn't change while it stays open.
    top->addWidget(NewLabel(QStringLiteral("lblReceiveDate"), qv::vb::Format(qv::g().gCurrentTime, qv::g().gDateFormat), this), 0,
                   5);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    fxgPOLine_ = qvui::NewListGrid(QStringLiteral("fxgPOLine"), this);
    qvui::SetFormatString(fxgPOLine_, qvui::Text(4492));
    // Eleven widths for the eleven texts RefreshGrid puts in a row. The item key (column 1) and
    // the Y/N received flag (column 10) are hidden by width 0; the check mark in column 9 is the
    // visible sign.
    const int widths[] = {600, 0, 1400, 1000, 900, 800, 900, 800, 900, 600, 0};
    for (int c = 0; c < 11; ++c) qvui::SetColWidth(fxgPOLine_, c, widths[c]);
    root->addWidget(fxgPOLine_, 1);

    auto* detail = new QGridLayout;
    root->addLayout(detail);
    lblItemName_ = NewLabel(QStringLiteral("lblInventoryItemName"), QString(), this);
    lblPackDesc_ = NewLabel(QStringLiteral("lblPackSizeDescription"), QString(), this);
    detail->addWidget(lblItemName_, 0, 0);
    detail->addWidget(lblPackDesc_, 0, 1);
    detail->addWidget(NewLabel(QStringLiteral("lbpQtyOrdered"), qvui::Text(4490), this), 1, 0);
    lblQtyOrdered_ = NewLabel(QStringLiteral("lblQtyOrdered"), QString(), this);
    detail->addWidget(lblQtyOrdered_, 1, 1);
    detail->addWidget(NewLabel(QStringLiteral("lbpQtyReceived"), qvui::Text(4491), this), 2, 0);
    txtQtyReceived_ = inventory_ui::NewEdit(QStringLiteral("txtQtyReceived"), 12, this);
    txtQtyReceived_->setAlignment(Qt::AlignRight);
    detail->addWidget(txtQtyReceived_, 2, 1);
    cmdReceive_ = qvui::TouchButton(QStringLiteral("cmdReceive"), qvui::Text(4495), this);
    detail->addWidget(cmdReceive_, 2, 2);
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), this);
    detail->addWidget(close, 2, 3);
    detail->setColumnStretch(1, 1);

    // activated is raised by a user's choice, not by code, so filling the lists or setting their
    // index doesn't run the handlers. Choosing the same order once more does, and reads its lines
    // again.
    connect(cboVendor_, &QComboBox::activated, this, [this] { VendorChosen(); });
    connect(cboPONumber_, &QComboBox::activated, this, [this] { OrderChosen(); });
    connect(fxgPOLine_, &QTableWidget::currentCellChanged, this, [this] { ShowLine(); });
    connect(txtQtyReceived_, &QLineEdit::editingFinished, this,
            [this] { txtQtyReceived_->setText(InvReceiveLogic::QuantityText(txtQtyReceived_->text())); });
    connect(cmdReceive_, &QPushButton::clicked, this, [this] { Receive(); });
    connect(close, &QPushButton::clicked, this, [this] { Finish(false); });
}

// The quantity and the receive button stay disabled until RefreshGrid finds lines for a chosen
// order.
void frmInvReceive::Load()
{
    ClearLine();
    inventory_ui::FillChoices(cboVendor_, inventory::ActiveChoices(inventory::ListKind::Vendor),
                              QStringLiteral("---") + qvui::Text(4496) + QStringLiteral("---"));
    cboVendor_->setCurrentIndex(0);
    txtQtyReceived_->setEnabled(false);
    cmdReceive_->setEnabled(false);
}

void frmInvReceive::ClearLine()
{
    lblItemName_->clear();
    lblPackDesc_->clear();
    lblQtyOrdered_->clear();
    txtQtyReceived_->setText(QStringLiteral("0"));
}

void frmInvReceive::VendorChosen()
{
    cboPONumber_->clear();
    const long vendor = inventory_ui::ChoiceId(cboVendor_);
    // The leading entry has key 0 and so leaves the order list empty.
    if (vendor > 0)
        for (const auto& o : InvReceiveLogic::Orders(vendor)) cboPONumber_->addItem(o.text, QVariant::fromValue<qlonglong>(o.id));
    // A combo box selects the first entry added to it when it was empty. Taking that back makes
    // the user choose an order, and until then ChoiceId gives 0.
    cboPONumber_->setCurrentIndex(-1);
    // Emptied before the grid: removing the rows can raise the current-cell signal, and ShowLine
    // then finds no line to show.
    lines_.clear();
    fxgPOLine_->setRowCount(0);
    cmdReceive_->setEnabled(false);
}

void frmInvReceive::OrderChosen()
{
    const long po = inventory_ui::ChoiceId(cboPONumber_);
    if (po <= 0) return;
    // The message for an order without lines belongs to the user's choice; the refresh after a
    // receipt ignores the result.
    if (!RefreshGrid(po)) qv::ui().ShowMsg(bas_common::GetLangText(4493), qv::vbExclamation, QString(), 0);
}

// Reads the lines of the order, fills the grid and enables the entry. Returns false when the order
// has no lines.
bool frmInvReceive::RefreshGrid(long poId)
{
    lines_ = InvReceiveLogic::Lines(poId);
    std::vector<QStringList> rows;
    // Quantities are first written with six fixed decimals, because the default format of
    // QString::number would turn 1234567 into 1.23457e+06.
    for (const auto& l : lines_)
        rows.push_back({QString::number(l.id), QString::number(l.itemId), l.itemName, l.packDescription,
                        inventory_ui::Amount(l.price), qv::MaintenanceLogic::PlainNumber(QString::number(l.quantity, 'f', 6)),
                        inventory_ui::Amount(l.amount.toDouble()),
                        qv::MaintenanceLogic::PlainNumber(QString::number(l.receivedQty, 'f', 6)),
                        inventory_ui::Amount(l.receivedAmount.toDouble()), l.received ? QStringLiteral("\u2714") : QString(),
                        l.received ? QStringLiteral("Y") : QStringLiteral("N")});
    qvui::SetRows(fxgPOLine_, rows);
    const bool any = !lines_.empty();
    txtQtyReceived_->setEnabled(any);
    cmdReceive_->setEnabled(any);
    // Must follow the enabling above: with three lines of which the current one is received, the
    // button is first enabled and then disabled here.
    ShowLine();
    return any;
}

void frmInvReceive::ShowLine()
{
    const int row = fxgPOLine_->currentRow();
    // Without a current line the labels and the button stay as they are.
    if (row < 0 || row >= static_cast<int>(lines_.size())) return;
    const auto& l = lines_[static_cast<size_t>(row)];
    // A line already received can't be received again with this button.
    cmdReceive_->setEnabled(!l.received);
    lblItemName_->setText(l.itemName);
    lblPackDesc_->setText(l.packDescription);
    lblQtyOrdered_->setText(qv::MaintenanceLogic::PlainNumber(QString::number(l.quantity, 'f', 6)));
}

void frmInvReceive::Receive()
{
    const int row = fxgPOLine_->currentRow();
    if (row < 0 || row >= static_cast<int>(lines_.size())) return;
    const double qty = InvReceiveLogic::Quantity(txtQtyReceived_->text());
    const auto outcome = InvReceiveLogic::Receive(lines_[static_cast<size_t>(row)], qty);
    // The typed quantity stays in the field to be corrected. A cancelled receipt likewise leaves
    // the entry and the grid alone.
    if (outcome == InvReceiveLogic::Outcome::Invalid) {
        qvui::MaintenanceFrame::FocusField(txtQtyReceived_);
        return;
    }
    if (outcome == InvReceiveLogic::Outcome::Cancelled) return;
    // Comes before the refresh, whose ShowLine fills the labels again for the line then current;
    // the other way round they would end up blank. The quantity goes back to 0.
    ClearLine();
    RefreshGrid(inventory_ui::ChoiceId(cboPONumber_));
}

void ShowInvReceive(QWidget* parent)
{
    frmInvReceive f(parent);
    f.exec();
}
