/*
 * Lists the paid checks between two dates and voids the payment of the picked one once the user
 * confirms. Load sets the dates and fills the list; after that a changed date or a tap on the
 * refresh button reads it again. RefreshList fills checks_ and the table rows together in the same
 * order, which lets Void turn the picked row into a check. A successful void finishes the dialog,
 * while any other result reloads the list.
 */
#include "payment/ui/frmRevertPayment.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the widgets without reading any checks. The date pickers are left unconnected here,
// because their dates are not set until Load.
frmRevertPayment::frmRevertPayment(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmRevertPayment"));
    // This window's texts are fixed English.
    setWindowTitle(QStringLiteral("Void payment"));
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(10500), qvui::Px(7000));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(12));
        return l;
    };
    const auto picker = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setFont(qvui::TouchFont(12));
        d->setMinimumHeight(qvui::kMinTouch);
        return d;
    };
    dtpFromDate_ = picker("dtpFromDate");
    dtpToDate_ = picker("dtpToDate");
    auto* refresh = qvui::TouchButton(QStringLiteral("cmdRefreshList"), QStringLiteral("Refresh List"), this);
    top->addWidget(label("lbpFromDate", "From"));
    top->addWidget(dtpFromDate_);
    top->addWidget(label("lbpToDate", "To"));
    top->addWidget(dtpToDate_);
    top->addStretch(1);
    top->addWidget(refresh);
    root->addLayout(top);
    lvChecks_ = new QTableWidget(0, 5, this);
    lvChecks_->setObjectName(QStringLiteral("lvChecks"));
    lvChecks_->setFont(qvui::TouchFont(12));
    lvChecks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvChecks_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvChecks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvChecks_->verticalHeader()->setVisible(false);
    lvChecks_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    lvChecks_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Check No."), QStringLiteral("Check Date"),
                                          QStringLiteral("Price"), QStringLiteral("Server")});
    root->addWidget(lvChecks_, 1);
    auto* bottom = new QHBoxLayout;
    auto* voidButton = qvui::TouchButton(QStringLiteral("cmdVoid"), QStringLiteral("Void payment"), this);
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), QStringLiteral("Close"), this);
    bottom->addStretch(1);
    bottom->addWidget(voidButton);
    bottom->addWidget(close);
    root->addLayout(bottom);
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(voidButton, &QPushButton::clicked, this, [this] { Void(); });
    connect(close, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmRevertPayment::Load()
{
    // One reading of the clock serves both pickers, so the range starts as a single day even
    // around midnight.
    const QDate today = bas_common::GetCurrentTime().date();
    dtpFromDate_->setDate(today);
    dtpToDate_->setDate(today);
    RefreshList();
    // Connected only after both dates are set and the list is filled: earlier, each setDate that
    // changed a date would start a read of its own, the first with only one end of the range in
    // place.
    connect(dtpFromDate_, &QDateEdit::dateChanged, this, [this] { RefreshList(); });
    connect(dtpToDate_, &QDateEdit::dateChanged, this, [this] { RefreshList(); });
}

void frmRevertPayment::RefreshList()
{
    checks_ = qv::payment::ListPaidChecks(dtpFromDate_->date(), dtpToDate_->date());
    lvChecks_->setRowCount(static_cast<int>(checks_.size()));
    for (size_t i = 0; i < checks_.size(); ++i) {
        const auto& c = checks_[i];
        // The cells follow the order of the header labels set in the constructor; a column added
        // or moved has to change in both places, along with the column count.
        const QString cells[] = {QString::number(c.id), c.checkSerial, c.checkDate, c.priceText, c.server};
        for (int col = 0; col < 5; ++col) lvChecks_->setItem(static_cast<int>(i), col, new QTableWidgetItem(cells[col]));
    }
    qvui::FitColumns(lvChecks_);
    lvChecks_->setFocus();
}

void frmRevertPayment::Void()
{
    // The picked line, not the current cell: the list takes the focus after every refresh,
    // which makes its first line current without picking it.
    const QModelIndexList picked = lvChecks_->selectionModel()->selectedRows();
    // With no row picked the tap does nothing, and no question is asked.
    if (picked.isEmpty()) return;
    // The list allows a single selected row, so the first entry is the only one.
    const int row = picked.front().row();
    if (row < 0 || row >= static_cast<int>(checks_.size())) return;
    // A copy, not a reference: RefreshList replaces checks_, and a reference into the old contents
    // would dangle. The question and the void therefore use the same check.
    const qv::payment::PaidCheck check = checks_[static_cast<size_t>(row)];
    // Any answer but Yes leaves the payment alone and returns to the list with its rows unchanged.
    if (qv::ui().ShowMsg(qv::payment::RevertQuestion(check.checkSerial), qv::vbYesNo | qv::vbQuestion, QString(), 0) !=
        qv::vbYes) {
        lvChecks_->setFocus();
        return;
    }
    // On any result but Ok the window stays open and the list is read again for the same dates, so
    // the next pick is made from current rows.
    if (qv::payment::VoidPayment(check.id) == qv::payment::SettleResult::Ok)
        Finish(false);
    else
        RefreshList();
}
