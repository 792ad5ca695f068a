/*
 * Shows the upload log beside the bookings downloaded under the same batch number. Load reads the
 * log into log_ and fills the upper grid in the same order, so a grid row is also an index into
 * log_. Each change of the current row goes through RowChanged, which shows the full message and
 * lets RunQuery fill the lower grid. The retention days live in days_ from Load on, are changed by
 * the arrow buttons and are stored by cmdClose_Click.
 */
#include "comms/ui/frmListIBLog.h"

#include "core/ui/ListGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::comms::ListIBLogLogic;

frmListIBLog::frmListIBLog(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListIBLog"));
    setWindowTitle(qvui::Text(4422));
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);
    auto* upload = new QLabel(qvui::Text(4422), this);
    upload->setObjectName(QStringLiteral("lbpUpload"));
    root->addWidget(upload);
    auto* top = new QHBoxLayout;
    hfxg_ = qvui::NewListGrid(QStringLiteral("hfxg"), this);
    // The four titles are joined with a bar, one per column, and must stay in the order in which
    // Load pushes its cells.
    qvui::SetFormatString(hfxg_, QStringList{qvui::Text(352), qvui::Text(123), qvui::Text(4142), qvui::Text(504)}.join(u'|'));
    txtLogMessage_ = new QPlainTextEdit(this);
    txtLogMessage_->setObjectName(QStringLiteral("txtLogMessage"));
    txtLogMessage_->setReadOnly(true);
    top->addWidget(hfxg_, 3);
    top->addWidget(txtLogMessage_, 2);
    root->addLayout(top, 1);
    root->addWidget(BuildDownload(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildRetention());
    bottom->addStretch(1);
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(243), this);
    bottom->addWidget(close);
    root->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &frmListIBLog::cmdClose_Click);
    // The signal carries the new and the old cell. The lambda takes only its first argument, the
    // new row, which is -1 when no cell is current any more.
    connect(hfxg_, &QTableWidget::currentCellChanged, this, [this](int row) { RowChanged(row); });
}

// Creates the labels and the grid that RunQuery writes to, so it must have run before a log row
// can be shown. The "#" texts stand until the first batch is loaded.
QWidget* frmListIBLog::BuildDownload()
{
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto label = [box](const char* name, const QString& text) {
        auto* l = new QLabel(text, box);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    head->addWidget(label("lbpDownloadStatus", qvui::Text(4407)));
    head->addSpacing(24);
    head->addWidget(label("lbpDownloadTime", qvui::Text(503)));
    lblDownloadTime_ = label("lblDownloadTime", QStringLiteral("#"));
    head->addWidget(lblDownloadTime_);
    head->addSpacing(24);
    head->addWidget(label("lbpDownloadBatchNumber", qvui::Text(504)));
    lblBatchNumber_ = label("lblBatchNumber", QStringLiteral("#"));
    head->addWidget(lblBatchNumber_);
    head->addStretch(1);
    v->addLayout(head);
    hfxgDownload_ = qvui::NewListGrid(QStringLiteral("hfxgDownload"), box);
    // Eight columns, in the order of the cells and of the widths array in RunQuery. A column added
    // here needs an entry in both.
    qvui::SetFormatString(hfxgDownload_, QStringList{QStringLiteral("inet_download_date"), QStringLiteral("Id"), qvui::Text(352),
                                                     qvui::Text(353), qvui::Text(114), qvui::Text(3034), qvui::Text(208),
                                                     qvui::Text(211)}
                                             .join(u'|'));
    v->addWidget(hfxgDownload_, 1);
    return box;
}

QWidget* frmListIBLog::BuildRetention()
{
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(qvui::Text(508), box);
    label->setObjectName(QStringLiteral("lbpLogRetention"));
    txtRetentionDays_ = new QLineEdit(box);
    txtRetentionDays_->setObjectName(QStringLiteral("txtRetentionDays"));
    // Read-only, so the number can change only by the arrows and always passes through
    // ListIBLogLogic::Step.
    txtRetentionDays_->setReadOnly(true);
    txtRetentionDays_->setAlignment(Qt::AlignRight);
    txtRetentionDays_->setFixedSize(72, qvui::kMinTouch);
    auto* down = qvui::TouchButton(QStringLiteral("cmdDaysDown"), QStringLiteral("\u25BC"), box, qvui::kMinTouch);
    auto* up = qvui::TouchButton(QStringLiteral("cmdDaysUp"), QStringLiteral("\u25B2"), box, qvui::kMinTouch);
    auto* unit = new QLabel(qvui::Text(47508), box);
    unit->setObjectName(QStringLiteral("lbpDays"));
    h->addWidget(label);
    h->addWidget(txtRetentionDays_);
    h->addWidget(down);
    h->addWidget(up);
    h->addWidget(unit);
    connect(up, &QPushButton::clicked, this, [this] { StepDays(true); });
    connect(down, &QPushButton::clicked, this, [this] { StepDays(false); });
    return box;
}

void frmListIBLog::Load()
{
    txtLogMessage_->clear();
    log_ = ListIBLogLogic::LogRows();
    std::vector<QStringList> rows;
    rows.reserve(log_.size());
    for (const auto& r : log_) rows.push_back({r.logDate, r.status, r.message, QString::number(r.batch)});
    {
        // The row handler runs once, below, for the row selected.
        const QSignalBlocker quiet(hfxg_);
        qvui::SetRows(hfxg_, rows);
    }
    qvui::SetColWidth(hfxg_, 0, 2000);
    qvui::SetColWidth(hfxg_, 1, 1000);
    qvui::SetColWidth(hfxg_, 2, 1000);
    qvui::FitColumns(hfxg_);
    // The stored value replaces the initial 1 before an arrow can be pressed, so stepping starts
    // from what was kept last.
    days_ = ListIBLogLogic::StoredRetentionDays();
    txtRetentionDays_->setText(QString::number(days_));
    if (!log_.empty()) qvui::SelectGridRow(hfxg_, 0);
    // With an empty log there is no valid current row, and RowChanged returns without a query.
    RowChanged(hfxg_->currentRow());
}

void frmListIBLog::RowChanged(int row)
{
    // Covers both -1 for no current row and a row beyond log_, which would otherwise be read out
    // of bounds below.
    if (row < 0 || row >= static_cast<int>(log_.size())) return;
    txtLogMessage_->setPlainText(log_[row].message);
    RunQuery(log_[row].batch);
}

void frmListIBLog::RunQuery(long batch)
{
    const auto bookings = ListIBLogLogic::Bookings(batch);
    // The time of the first booking stands for the whole batch. A batch without bookings gets a
    // blank time, since front() must not be called on an empty vector, but its number is still
    // shown.
    lblDownloadTime_->setText(bookings.empty() ? QString() : bookings.front().downloaded);
    lblBatchNumber_->setText(QString::number(batch));
    std::vector<QStringList> rows;
    rows.reserve(bookings.size());
    for (const auto& b : bookings)
        rows.push_back({b.downloaded, QString::number(b.bookingId), b.date, b.time, b.customer, b.mealPeriod, b.handleStatus,
                        b.ibookStatus});
    qvui::SetRows(hfxgDownload_, rows);
    const int widths[] = {0, 400, 1000, 1000, 2000, 2000, 0, 0};
    // The bound 8 is the length of widths and the number of columns set in BuildDownload. All
    // three change together.
    for (int c = 0; c < 8; ++c) qvui::SetColWidth(hfxgDownload_, c, widths[c]);
    qvui::FitColumns(hfxgDownload_);
}

void frmListIBLog::StepDays(bool up)
{
    // Changes only the member and the box. Nothing is stored until cmdClose_Click, so leaving the
    // dialog another way drops the steps taken.
    days_ = ListIBLogLogic::Step(days_, up);
    txtRetentionDays_->setText(QString::number(days_));
}

void frmListIBLog::cmdClose_Click()
{
    ListIBLogLogic::SaveRetentionDays(days_);
    Finish(false);
}
