/*
 * Edits a single order line in a modal dialog whose caller sets the public properties before exec.
 * Load or ChooseItem fills line_ and copies it to the widgets; typed numbers stay in the boxes
 * until Ok moves them into line_ and saves. The result reaches the caller through the flag given
 * to Finish: false after a save, true when the user cancels or the stored data has moved on.
 */
#include "inventory/ui/frmMntPOLine.h"

#include "core/MaintenanceLogic.h"
#include "core/ui/MaintenanceFrame.h"
#include "inventory/ui/InventoryWidgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using inventory::MntPOLineLogic;
using inventory_ui::NewLabel;

frmMntPOLine::frmMntPOLine(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntPOLine"));
    setWindowTitle(qvui::Text(4473));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    g->addWidget(NewLabel(QStringLiteral("lbpInventoryItem"), qvui::Text(4436), this), 0, 0);
    lblItemName_ = NewLabel(QStringLiteral("lblInventoryItemName"), QString(), this);
    lblItemName_->setMinimumWidth(qvui::Px(3000));
    g->addWidget(lblItemName_, 0, 1);
    // Ok looks this button up by its object name to give it the focus, so the name must be the
    // same in both places.
    auto* pick = qvui::TouchButton(QStringLiteral("cmdListInventory"), QStringLiteral("?"), this, qvui::kMinTouch);
    g->addWidget(pick, 0, 2);
    lblPackDesc_ = NewLabel(QStringLiteral("lblInventoryDescription"), QString(), this);
    g->addWidget(lblPackDesc_, 1, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpQty"), qvui::Text(3308), this), 2, 0);
    txtQty_ = inventory_ui::NewEdit(QStringLiteral("txtQty"), 12, this);
    g->addWidget(txtQty_, 2, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpPrice"), qvui::Text(4486), this), 3, 0);
    medPrice_ = inventory_ui::NewEdit(QStringLiteral("medPrice"), 12, this);
    g->addWidget(medPrice_, 3, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpTotalPrice"), qvui::Text(3806), this), 4, 0);
    lblTotal_ = NewLabel(QStringLiteral("lblTotalPrice"), QString(), this);
    g->addWidget(lblTotal_, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOK"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    // Neither button answers Enter or Esc.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(pick, &QPushButton::clicked, this, [this] { ChooseItem(); });
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
    // Both number boxes share one handler, which is told the box it has to tidy.
    for (QLineEdit* box : {txtQty_, medPrice_})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { LeaveNumber(box); });
}

// A new line starts with both numbers at 0 and no item. The same state remains in change mode if
// the line cannot be read.
void frmMntPOLine::Load()
{
    txtQty_->setText(QStringLiteral("0"));
    medPrice_->setText(QStringLiteral("0"));
    if (ActionMode == 1 && MntPOLineLogic::Load(POLineId, line_)) {
        lblItemName_->setText(line_.itemName);
        lblPackDesc_->setText(line_.packDescription);
        // The 'f' format keeps large numbers free of exponents: by default QString::number would
        // turn 1234567 into 1.23457e+06. Quantities carry up to six decimals, prices four.
        txtQty_->setText(qv::MaintenanceLogic::PlainNumber(QString::number(line_.quantity, 'f', 6)));
        medPrice_->setText(qv::MaintenanceLogic::PlainNumber(QString::number(line_.price, 'f', 4)));
        ShowTotal();
    }
}

// The pick list is limited by the order's vendor, passed as the query's parameter. Without a pick,
// or if the item cannot be taken over, the dialog stays as it was. Otherwise quantity and price
// are both replaced from line_, including anything typed before.
void frmMntPOLine::ChooseItem()
{
    const long id = inventory_ui::PickStockItem(MntPOLineLogic::ItemPickSql(), {static_cast<long long>(VendorId)}, this);
    if (id <= 0 || !MntPOLineLogic::ChooseItem(id, line_)) return;
    lblItemName_->setText(line_.itemName);
    lblPackDesc_->setText(line_.packDescription);
    txtQty_->setText(qv::MaintenanceLogic::PlainNumber(QString::number(line_.quantity, 'f', 6)));
    medPrice_->setText(qv::MaintenanceLogic::PlainNumber(QString::number(line_.price, 'f', 4)));
    ShowTotal();
}

// Rewrites the entry in plain form once it is finished, then brings the total up to date.
void frmMntPOLine::LeaveNumber(QLineEdit* box)
{
    box->setText(qv::MaintenanceLogic::PlainNumber(box->text()));
    ShowTotal();
}

// Works from the boxes and not from line_, which does not hold typed values before Ok. Load,
// ChooseItem and LeaveNumber call it after changing a box.
void frmMntPOLine::ShowTotal()
{
    const double qty = qv::MaintenanceLogic::FieldNumber(txtQty_->text());
    const double price = qv::MaintenanceLogic::FieldNumber(medPrice_->text());
    lblTotal_->setText(inventory_ui::Amount(inventory::LineAmount(price, qty).toDouble()));
}

// Takes the numbers from the boxes, saves, and closes only if the line was saved or can no longer
// be edited as shown. After a refused field the dialog stays open with the focus on that field.
void frmMntPOLine::Ok()
{
    line_.quantity = qv::MaintenanceLogic::FieldNumber(txtQty_->text());
    line_.price = qv::MaintenanceLogic::FieldNumber(medPrice_->text());
    MntPOLineLogic::Field refused = MntPOLineLogic::Field::None;
    // Id 0 stands for a new line; only mode 1 passes the id of an existing one.
    const auto outcome = MntPOLineLogic::Save(POId, ActionMode == 1 ? POLineId : 0, line_, &refused);
    if (refused == MntPOLineLogic::Field::Item) findChild<QPushButton*>(QStringLiteral("cmdListInventory"))->setFocus();
    if (refused == MntPOLineLogic::Field::Quantity) qvui::MaintenanceFrame::FocusField(txtQty_);
    if (refused == MntPOLineLogic::Field::Price) qvui::MaintenanceFrame::FocusField(medPrice_);
    // false tells the caller that a line was written, which makes it lock Cancel for the order.
    if (outcome == MntPOLineLogic::Outcome::Saved) Finish(false);
    // A line received, changed or deleted, or an order deleted since shown: the order is read
    // again by the caller.
    if (outcome == MntPOLineLogic::Outcome::Received || outcome == MntPOLineLogic::Outcome::Gone ||
        outcome == MntPOLineLogic::Outcome::Changed)
        Finish(true);
}
