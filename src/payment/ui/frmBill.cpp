/*
 * Lists the open checks in a grid and passes the chosen one on to cash payment, the tender form,
 * the invoice printer, the order screen or the check options. Grid row n shows rows_[n], so the
 * current row number is all that links the screen to the data. Load must find a register session
 * before it creates logic_; without one the list stays empty. Actions that can change a check end
 * in RefreshGrid, which replaces rows_ as a whole, so row pointers do not outlive it.
 */
#include "payment/ui/frmBill.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/PanelPickers.h"
#include "menu/CommonRoutines.h"
#include "orders/OrdersHooks.h"
#include "payment/PaymentHooks.h"
#include "payment/QuickCash.h"
#include "payment/ui/frmCashier.h"
#include "payment/ui/frmLocateCheck.h"
#include "rules/RulesHooks.h"
#include "rules/Settlement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order is shared with the header labels in the constructor and the cells array in
// RefreshGrid; a new column must go into all three at the same place. cCount stays last because it
// gives the number of columns.
enum Col { cSerial, cTableName, cTable, cAmount, cCustomer, cRequest, cServer, cOpened, cCheckId, cCount };
}

frmBill::frmBill(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmBill"));
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(12000), qvui::Px(8895));
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    lblCaption_ = new QLabel(this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setFont(qvui::TouchFont(20));
    cmdVenue_ = qvui::TouchButton(QStringLiteral("cmdVenue"), QString(), this, qvui::kMinTouch * 4);
    auto* cmdRefresh = qvui::TouchButton(QStringLiteral("cmdRefresh"), qvui::Text(38000), this);
    top->addWidget(lblCaption_, 1);
    top->addWidget(cmdVenue_);
    top->addWidget(cmdRefresh);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    fxgList_ = new QTableWidget(0, cCount, this);
    fxgList_->setObjectName(QStringLiteral("fxgList"));
    fxgList_->setFont(qvui::TouchFont(13));
    fxgList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgList_->verticalHeader()->setVisible(false);
    fxgList_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    // The table name and check id are filled in but not shown. Actions take their values from
    // rows_, not from these cells.
    fxgList_->setColumnHidden(cTableName, true);
    fxgList_->setColumnHidden(cCheckId, true);
    // The call without a column sets the mode of every column, so it has to come before the two
    // calls for single columns or it would undo them.
    fxgList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The times keep their whole text; the other columns share the rest.
    fxgList_->horizontalHeader()->setSectionResizeMode(cRequest, QHeaderView::ResizeToContents);
    fxgList_->horizontalHeader()->setSectionResizeMode(cOpened, QHeaderView::ResizeToContents);
    fxgList_->setHorizontalHeaderLabels({qvui::Text(3204), QString(), qvui::Text(3066), qvui::Text(3205), qvui::Text(3201),
                                         qvui::Text(3206), qvui::Text(3534), qvui::Text(3532), QStringLiteral("Cid")});
    middle->addWidget(fxgList_, 1);
    auto* pay = new QVBoxLayout;
    auto* cmdCash =
        qvui::TouchButton(QStringLiteral("cmdCash"), qvui::Text(3210), this, qvui::kMinTouch * 2, qvui::kMinTouch * 2);
    auto* cmdPay = qvui::TouchButton(QStringLiteral("cmdPay"), qvui::Text(3005), this, qvui::kMinTouch * 2, qvui::kMinTouch * 2);
    qvui::Colour(cmdCash, QColor(192, 255, 192));
    qvui::Colour(cmdPay, QColor(192, 255, 255));
    auto* up = qvui::TouchButton(QStringLiteral("cmdNav_0"), qvui::Text(3086), this);
    auto* down = qvui::TouchButton(QStringLiteral("cmdNav_1"), qvui::Text(3087), this);
    for (auto* b : {cmdCash, cmdPay}) b->setFont(qvui::TouchFont(16));
    pay->addWidget(cmdCash);
    pay->addWidget(cmdPay);
    pay->addStretch(1);
    pay->addWidget(up);
    pay->addWidget(down);
    middle->addLayout(pay);
    root->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    auto* cmdLocate = qvui::TouchButton(QStringLiteral("cmdLocateCheck"), qvui::Text(4226), this);
    auto* cmdDetails = qvui::TouchButton(QStringLiteral("cmdDetails"), qvui::Text(3006), this);
    auto* cmdOption = qvui::TouchButton(QStringLiteral("cmdOption"), qvui::Text(3001), this);
    ckDisplayAllCheck_ = new QCheckBox(qvui::Text(3002), this);
    ckDisplayAllCheck_->setObjectName(QStringLiteral("ckDisplayAllCheck"));
    ckDisplayAllCheck_->setFont(qvui::TouchFont(12));
    ckDisplayAllCheck_->setMinimumHeight(qvui::kMinTouch);
    ckDisplayAllCheck_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    auto* cmdPrintInvoice = qvui::TouchButton(QStringLiteral("cmdPrintInvoice"), qvui::Text(3420), this);
    auto* cmdExit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), this);
    buttons->addWidget(cmdLocate);
    buttons->addWidget(cmdDetails);
    buttons->addWidget(cmdOption);
    buttons->addWidget(ckDisplayAllCheck_);
    buttons->addWidget(cmdPrintInvoice);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);

    lblCaption_->setText(qvui::Text(3011));
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { RefreshGrid(); });
    connect(cmdVenue_, &QPushButton::clicked, this, [this] { Venue(); });
    connect(cmdCash, &QPushButton::clicked, this, [this] { Cash(); });
    connect(cmdPay, &QPushButton::clicked, this, [this] { Pay(); });
    // With no current row, currentRow() is -1: up asks for -2, which SelectRow ignores, while down
    // asks for 0 and so picks the first row.
    connect(up, &QPushButton::clicked, this, [this] { SelectRow(fxgList_->currentRow() - 1); });
    connect(down, &QPushButton::clicked, this, [this] { SelectRow(fxgList_->currentRow() + 1); });
    connect(cmdLocate, &QPushButton::clicked, this, [this] { LocateCheck(); });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { Details(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { Option(); });
    connect(cmdPrintInvoice, &QPushButton::clicked, this, [this] { PrintInvoice(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(ckDisplayAllCheck_, &QCheckBox::toggled, this, [this](bool on) {
        // Load sets the check box from the stored setting, which can raise this signal too.
        // loaded_ is still false then, so the setting is not written back and the list is not read
        // twice.
        if (!loaded_ || !logic_) return;
        logic_->SetDisplayAll(on);
        RefreshGrid();
    });
}

// Builds the title from the register, then opens the list only if the register has a session. The
// constructor cannot do this, since BillLogic needs the id given through SetTableId, which must
// therefore be called before the form loads.
void frmBill::Load()
{
    QString title = qvui::Text(3011);
    const auto& s = qv::g();
    if (s.gCashRegisterId < 1) {
        title += QStringLiteral(" - ") + qvui::Text(4209);
    } else {
        const QString name =
            bas_common::GetSingleValue(QStringLiteral("SELECT CashRegisterName FROM P_CashRegister WHERE "
                                                      "CashRegisterId=?"),
                                       {s.gCashRegisterId}, QStringLiteral("frmBill"), QStringLiteral("Form_Load"))
                .toString();
        if (!name.isEmpty()) title += QStringLiteral("-") + name;
    }
    setWindowTitle(title);
    session_ = qv::payment::hooks().GetCashRegHistId(s.gCashRegisterId);
    // Leaving here keeps logic_ null; RefreshGrid, Venue, LocateCheck and the check box handler
    // each test for that.
    if (session_ < 1) return;
    logic_ = std::make_unique<qv::payment::BillLogic>(tableId_);
    ckDisplayAllCheck_->setChecked(logic_->DisplayAll());
    cmdVenue_->setText(logic_->VenueCaption());
    RefreshGrid();
    // Set last, so that the check box counts as a user's choice only from here on.
    loaded_ = true;
}

// Reads the list again and rebuilds all cells. The selection is kept by position, not by check:
// when the selected check leaves the list, the one that moves into its place becomes selected.
void frmBill::RefreshGrid()
{
    if (!logic_) return;
    // Read before the row count changes, because removing rows can move the current row.
    const int keep = fxgList_->currentRow();
    rows_ = logic_->RefreshGrid();
    fxgList_->setUpdatesEnabled(false);
    fxgList_->setRowCount(static_cast<int>(rows_.size()));
    const QColor tint(192, 255, 255);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const auto& r = rows_[i];
        const QString cells[cCount] = {r.checkSerial, r.tableName, r.tableCaption,
                                       r.amountText,  r.customer,  r.requestTime,
                                       r.server,      r.opened,    QString::number(r.checkId)};
        for (int c = 0; c < cCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == cTable || c == cAmount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The tint starts after the serial column, which keeps its plain background.
            if (r.tinted && c > cSerial) item->setBackground(tint);
            // The table takes ownership of the item and deletes the one it replaces.
            fxgList_->setItem(static_cast<int>(i), c, item);
        }
    }
    // Applied on every refresh, so a changed layout setting shows without reopening the form.
    fxgList_->setColumnHidden(cRequest, qv::g().gShowSettleCheckLayout);
    fxgList_->setUpdatesEnabled(true);
    // Clamps the old position to the new list. With keep 4 and four rows left, min(max(4, 0), 3)
    // selects row 3; on the first fill keep is -1 and row 0 is selected.
    if (!rows_.empty()) SelectRow(std::min(std::max(keep, 0), static_cast<int>(rows_.size()) - 1));
}

// The pointer leads into rows_ and is valid only until the next RefreshGrid. Callers that need a
// value after that copy it first.
const qv::payment::BillRow* frmBill::Selected() const
{
    const int row = fxgList_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

// Rows out of range are ignored, so callers may pass currentRow() plus or minus one without a
// check of their own.
void frmBill::SelectRow(int row)
{
    if (row < 0 || row >= fxgList_->rowCount()) return;
    fxgList_->selectRow(row);
    fxgList_->scrollToItem(fxgList_->item(row, 0));
}

// Takes the whole payTotal of the selected check in cash into the session found by Load.
// Permission is asked first, then the check must pass ValidSettleCheck; with no row selected
// nothing happens and no message appears.
void frmBill::Cash()
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("ACCEPTPAY"), true, true)) return;
    const auto* row = Selected();
    if (!row || !qv::rules::ValidSettleCheck(row->checkId)) return;
    // Copies: the refresh below replaces the rows.
    const long checkId = row->checkId;
    const qv::Currency due = row->payTotal;
    qv::payment::TakeCashPayment(checkId, due, session_);
    RefreshGrid();
}

// Same conditions as Cash, but the amount is split into tenders on frmCashier. The form gets its
// values before exec and the row is not used afterwards. The list is read again however the form
// was left, since the check may have been settled.
void frmBill::Pay()
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("ACCEPTPAY"), true, true)) return;
    const auto* row = Selected();
    if (!row || !qv::rules::ValidSettleCheck(row->checkId)) return;
    frmCashier cashier(this);
    cashier.SetCheckId(row->checkId);
    cashier.SetNetPrice(row->payTotal);
    cashier.exec();
    RefreshGrid();
}

// Tells the user when no row is selected, where Cash and Pay just return. The list is not read
// again here.
void frmBill::PrintInvoice()
{
    const auto* row = Selected();
    if (!row) {
        qv::ui().ShowMsg(qvui::Text(3647), qv::vbExclamation, QString(), 0);
        return;
    }
    if (!qv::rules::ValidSettleCheck(row->checkId)) return;
    qv::rules::hooks().PrintCheckInvoice(row->checkId);
}

// Opens the order screen on the selected check. It asks for the dine-in menu permission, not the
// payment one. If DetailsOf finds no target the order screen is skipped, but the list is still
// refreshed.
void frmBill::Details()
{
    if (!CommonRoutines::MenuAuthOk(QStringLiteral("DINEIN"), true, true)) return;
    const auto* row = Selected();
    if (!row) {
        qv::ui().ShowMsg(qvui::Text(3647), qv::vbExclamation, QString(), 0);
        return;
    }
    const long checkId = row->checkId;
    qv::payment::CheckDetailsTarget target;
    if (qv::payment::BillLogic::DetailsOf(checkId, target)) {
        qv::orders::OrderScreenRequest request;
        request.mode = qv::orders::kModeFromBill;
        request.menuId = target.menuId;
        request.checkId = checkId;
        request.tableId = target.tableId;
        request.serviceItemId = target.serviceItemId;
        qv::orders::hooks().ShowOrderScreen(request);
    }
    RefreshGrid();
}

// Works without a selection as well: the options then get check id 0 and an empty serial.
void frmBill::Option()
{
    const auto* row = Selected();
    qv::payment::hooks().CheckProcOptions(row ? row->checkId : 0, row ? row->checkSerial : QString());
    RefreshGrid();
}

// Searches only the rows now in the list, so a check left out by the venue or the display setting
// is reported as not found. A check number takes precedence over a table name; if both are empty
// the selection stays as it is.
void frmBill::LocateCheck()
{
    frmLocateCheck locator(this);
    locator.SetVenueID(logic_ ? logic_->VenueId() : 0);
    locator.exec();
    if (locator.CancelForm()) return;
    const QString number = locator.CheckNoSelected();
    const QString table = locator.TableNameSelected();
    int found = -1;
    if (!number.isEmpty()) {
        // The number is padded before the search, and the message shows the padded form that was
        // looked for.
        const QString padded = qv::payment::BillLogic::PadCheckNo(number);
        found = qv::payment::BillLogic::FindCheckNo(rows_, padded);
        if (found < 0) {
            qv::ui().ShowMsg(qvui::Text(4227).replace(QStringLiteral("&s1"), padded), qv::vbExclamation, QString(), 0);
            return;
        }
    } else if (!table.isEmpty()) {
        found = qv::payment::BillLogic::FindTableName(rows_, table);
        if (found < 0) {
            qv::ui().ShowMsg(qvui::Text(4228).replace(QStringLiteral("&s1"), table), qv::vbExclamation, QString(), 0);
            return;
        }
    }
    if (found >= 0) SelectRow(found);
}

// A cancelled picker leaves the venue and its caption alone, yet the list is read again either
// way.
void frmBill::Venue()
{
    frmSelectVenue picker(this);
    picker.SetAllButton(true);
    picker.exec();
    if (!picker.CancelForm() && logic_) {
        logic_->SetVenueId(picker.VenueIdSelected());
        cmdVenue_->setText(logic_->VenueCaption());
    }
    RefreshGrid();
}
