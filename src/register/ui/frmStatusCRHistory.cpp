/*
 * Builds the filter row, the session grid and the buttons in the constructor, gives them their
 * starting values in Load and queries again through RefreshFxg whenever a filter changes. The
 * logic object and the grid are refilled together, and SelectedSession depends on that, since it
 * turns the grid's current row into a session id by position. The flag ready_ keeps the filter
 * signals quiet until Load has made the first query itself. Both action buttons pass the selected
 * id to a modal dialog.
 */
#include "register/ui/frmStatusCRHistory.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/ListGrid.h"
#include "register/ui/frmPreviewPrnList.h"
#include "register/ui/frmStatusCR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmStatusCRHistory::frmStatusCRHistory(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmStatusCRHistory"));
    auto* root = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    root->addLayout(filter);
    // The last two parameters are references to the member pointers, so one call both creates a
    // check box with its date field and stores them. The order of the calls is the order on
    // screen.
    auto dateBox = [this, filter](const char* check, const char* box, long caption, QCheckBox*& c, QDateEdit*& d) {
        c = new QCheckBox(qvui::Text(caption), this);
        c->setObjectName(QString::fromLatin1(check));
        c->setFont(qvui::TouchFont(12));
        c->setMinimumHeight(qvui::kMinTouch);
        d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(box));
        d->setCalendarPopup(true);
        d->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
        d->setFont(qvui::TouchFont(12));
        d->setMinimumHeight(qvui::kMinTouch);
        filter->addWidget(c);
        filter->addWidget(d);
    };
    dateBox("lbpFrom", "dtpFromDate", 3882, chkFromDate_, dtpFromDate_);
    dateBox("lbpTo", "dtpToDate", 3426, chkToDate_, dtpToDate_);
    auto* lbpCR = new QLabel(qvui::Text(3016), this);
    lbpCR->setObjectName(QStringLiteral("lbpCR"));
    lbpCR->setFont(qvui::TouchFont(12));
    cboRegister_ = new QComboBox(this);
    cboRegister_->setObjectName(QStringLiteral("cboRegister"));
    cboRegister_->setFont(qvui::TouchFont(12));
    cboRegister_->setMinimumHeight(qvui::kMinTouch);
    cboRegister_->setMinimumWidth(qvui::Px(2200));
    filter->addSpacing(qvui::Px(300));
    filter->addWidget(lbpCR);
    filter->addWidget(cboRegister_);
    filter->addStretch();
    hfxg_ = qvui::NewListGrid(QStringLiteral("hfxg"), this);
    root->addWidget(hfxg_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdShowStatus_ = qvui::TouchButton(QStringLiteral("cmdShowStatus"), qvui::Text(3471), this);
    cmdPrintStatus_ = qvui::TouchButton(QStringLiteral("cmdPrintStatus"), qvui::Text(3883), this);
    auto* cmdExit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(113), this);
    for (QPushButton* b : {cmdShowStatus_, cmdPrintStatus_, cmdExit}) buttons->addWidget(b);
    root->addLayout(buttons);

    // Setting dates, ticking boxes and adding registers in Load can each emit one of the signals
    // connected below. Until ready_ is set they are ignored, or the list would be queried several
    // times with a half-filled filter.
    auto refresh = [this] {
        if (ready_) RefreshFxg();
    };
    for (QCheckBox* c : {chkFromDate_, chkToDate_}) connect(c, &QCheckBox::toggled, this, refresh);
    for (QDateEdit* d : {dtpFromDate_, dtpToDate_}) connect(d, &QDateEdit::dateChanged, this, refresh);
    connect(cboRegister_, &QComboBox::currentIndexChanged, this, refresh);
    connect(cmdShowStatus_, &QPushButton::clicked, this, [this] {
        const long id = SelectedSession();
        // Zero or less means no session is selected. It must not go further, because a zero
        // CashRegHistoryId asks the status dialog for a register's newest session instead.
        if (id <= 0) return;
        {
            // The inner block destroys the dialog before the list is read again. The refresh
            // selects the first row, so the session just viewed may lose its selection.
            frmStatusCR f(this);
            f.CashRegisterId = 0;
            f.CashRegHistoryId = id;
            f.exec();
        }
        RefreshFxg();
    });
    connect(cmdPrintStatus_, &QPushButton::clicked, this, [this] {
        const long id = SelectedSession();
        if (id <= 0) return;
        frmPreviewPrnList p(this);
        p.ListName = 1;
        p.CashRegHistoryId = id;
        p.exec();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Finish(true); });
    // Wide enough for every column of the list on a large screen; a smaller one shrinks the
    // window to its room and the list scrolls sideways.
    resize(qvui::Px(21000), qvui::Px(9300));
}

void frmStatusCRHistory::Load()
{
    setWindowTitle(qvui::Text(3884));
    const QDate today = bas_common::GetCurrentTime().date();
    dtpFromDate_->setDate(today);
    dtpToDate_->setDate(today);
    chkFromDate_->setChecked(false);
    // With only the to date ticked, the list opens with everything up to today and no lower limit.
    chkToDate_->setChecked(true);
    for (const auto& r : qv::cashreg::StatusCRHistoryLogic::Registers())
        cboRegister_->addItem(r.name, static_cast<qlonglong>(r.id));
    cboRegister_->setCurrentIndex(0);
    RefreshFxg();
    // Set last, after the explicit first refresh; from here on each filter change queries by
    // itself.
    ready_ = true;
}

// The current row is -1 when nothing is selected, and callers treat any id of 0 or below as no
// session.
long frmStatusCRHistory::SelectedSession() const { return logic_.SessionId(hfxg_->currentRow()); }

void frmStatusCRHistory::RefreshFxg()
{
    // An empty combo box has no current data, which converts to 0, the same as no particular
    // register.
    const long reg = static_cast<long>(cboRegister_->currentData().toLongLong());
    dtpFromDate_->setEnabled(chkFromDate_->isChecked());
    dtpToDate_->setEnabled(chkToDate_->isChecked());
    // An unticked box passes a null QDate, so the day still shown in its disabled field has no
    // effect.
    logic_.Refresh(reg, chkFromDate_->isChecked() ? dtpFromDate_->date() : QDate(),
                   chkToDate_->isChecked() ? dtpToDate_->date() : QDate());
    qvui::SetFormatString(hfxg_, qv::cashreg::StatusCRHistoryLogic::FormatString());
    qvui::SetRows(hfxg_, logic_.Rows());
    // The second column gets a width only when no single register is chosen. The array must keep
    // as many entries as the loop below counts, one for each grid column.
    const int widths[] = {0, reg > 0 ? 0 : 1000, 2000, 1000, 2000, 1000, -1, 1000, -1, -1, -1, -1};
    for (int c = 0; c < 12; ++c) qvui::SetColWidth(hfxg_, c, widths[c]);
    qvui::FitColumns(hfxg_);
    const bool any = !logic_.Rows().empty();
    if (any) qvui::SelectGridRow(hfxg_, 0);
    cmdShowStatus_->setEnabled(any);
    cmdPrintStatus_->setEnabled(any);
}
