/*
 * Builds and drives two list pages: a customer's bookings with statistics, and a member's checks.
 * In both, a grid row number is also the index into the rows held behind it, so the grid has to be
 * refilled whenever those rows change order or number. The booking page leaves reading, sorting
 * and deleting to its logic object and redraws from it, through Show after a load or delete and
 * through HeadingTouched after a sort. Load has to be called before either page has anything to
 * show.
 */
#include "customers/ui/CustHistoryPanel.h"

#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"
#include "customers/ui/CustControls.h"
#include "menu/MenuFunctions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::customers::CustHistoryLogic;

namespace {
// The design widths in twips; 0 hides the column.
const std::vector<int> kHistoryWidths = {400, 300, 1200, 0, 600, 900, 800, 650, 3000, 1700, 0, 0, 1000, 1000};
// Column 0 is hidden, as are columns 3, 10 and 11 of the bookings. The position in each list is
// the column number, so a column added to the cells needs its width at the same place.
const std::vector<int> kCheckWidths = {0, 1400, 1800, 700, 1500, 1000, 1000, 1000};
} // namespace

CustHistoryPanel::CustHistoryPanel(qv::customers::CustKind kind, bool withDetail, QWidget* parent)
    : QWidget(parent), kind_(kind), logic_(kind, 0)
{
    auto* root = new QVBoxLayout(this);
    fxGrid1_ = qvui::NewListGrid(QStringLiteral("fxGrid1"), this);
    fxGrid1_->horizontalHeader()->setSectionsClickable(true);
    root->addWidget(fxGrid1_, 1);

    auto* below = new QHBoxLayout;
    auto* fraBookBtn = new QGroupBox(qvui::Text(213), this);
    fraBookBtn->setObjectName(QStringLiteral("fraBookBtn"));
    auto* buttons = new QHBoxLayout(fraBookBtn);
    if (withDetail) {
        cmdView_ = qvui::TouchButton(QStringLiteral("cmdView_0"), qvui::Text(3834), fraBookBtn);
        buttons->addWidget(cmdView_);
    }
    cmdDel_ = qvui::TouchButton(QStringLiteral("cmdDel"), qvui::Text(386), fraBookBtn);
    buttons->addWidget(cmdDel_);
    below->addWidget(fraBookBtn);

    auto* fraStStat = new QGroupBox(qvui::Text(286), this);
    fraStStat->setObjectName(QStringLiteral("fraStStat"));
    auto* stats = new QGridLayout(fraStStat);
    // Each entry makes one column of the box, the caption in row 0 and the number below it. The
    // last field is the address of the member that receives the new value label, which Show later
    // fills in.
    const struct {
        const char* caption;
        long text;
        const char* value;
        QLabel** label;
    } cells[] = {
        {"lbpUpcomingStat", 3833, "lblUpcomingStat", &lblUpcomingStat_}, {"lbpServedStat", 4402, "lblServedStat", &lblServedStat_},
        {"lbpNoShowStat", 288, "lblNoShowStat", &lblNoShowStat_},        {"lbpCancStat", 289, "lblCancStat", &lblCancStat_},
        {"lbpTotalStat", 293, "lblTotalStat", &lblTotalStat_},
    };
    int c = 0;
    for (const auto& cell : cells) {
        stats->addWidget(customers_ui::NamedLabel(cell.caption, qvui::Text(cell.text), fraStStat), 0, c);
        *cell.label = customers_ui::NamedLabel(cell.value, QStringLiteral("0"), fraStStat);
        stats->addWidget(*cell.label, 1, c++);
    }
    below->addWidget(fraStStat, 1);
    lbpTotalRecords_ = customers_ui::NamedLabel("lbpTotalRecords", logic_.CountCaption(), this);
    below->addWidget(lbpTotalRecords_);
    root->addLayout(below);

    connect(fxGrid1_, &QTableWidget::currentCellChanged, this, [this] { SetButtons(); });
    connect(fxGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CustHistoryPanel::HeadingTouched);
    // The button exists only when withDetail was set; otherwise the pointer stays null and there
    // is nothing to connect.
    if (cmdView_)
        connect(cmdView_, &QPushButton::clicked, this, [this] {
            if (const long id = CurrentBooking(); id > 0) SysFunction::FuncViewCheckInfo(id, false);
        });
    connect(cmdDel_, &QPushButton::clicked, this, [this] {
        using Outcome = CustHistoryLogic::DeleteOutcome;
        // Show rebuilds the grid and selects the first row, so it runs for these two outcomes
        // only; any other leaves the user's selection where it was.
        const auto outcome = logic_.Delete(fxGrid1_->currentRow(), allowEdit_);
        if (outcome == Outcome::Deleted || outcome == Outcome::Refused) Show();
    });
}

void CustHistoryPanel::Load(long key, bool allowEdit)
{
    allowEdit_ = allowEdit;
    // The kind is fixed for the panel's life and only the key changes. A new logic object replaces
    // the former customer's rows, or the key 0 placeholder from the constructor.
    logic_ = CustHistoryLogic(kind_, key);
    logic_.Load();
    Show();
}

void CustHistoryPanel::Show()
{
    std::vector<QStringList> rows;
    for (const auto& b : logic_.Rows()) rows.push_back(b.cells);
    customers_ui::FillList(fxGrid1_, logic_.Headings(), rows, kHistoryWidths);
    const auto& s = logic_.Stats();
    lblUpcomingStat_->setText(QString::number(s.upcoming));
    lblServedStat_->setText(QString::number(s.served));
    lblNoShowStat_->setText(QString::number(s.noshow));
    lblCancStat_->setText(QString::number(s.cancelled));
    lblTotalStat_->setText(QString::number(s.Total()));
    lbpTotalRecords_->setText(logic_.CountCaption());
    // Selecting a row triggers SetButtons through the grid's signal, but an empty list selects
    // nothing, so the call below is what disables the buttons then.
    if (!rows.empty()) qvui::SelectGridRow(fxGrid1_, 0);
    SetButtons();
}

void CustHistoryPanel::SetButtons()
{
    // The signal can also arrive while the grid is being emptied or filled, and currentRow is -1
    // without a selection, so the row is checked against the logic's rows before it is used as an
    // index.
    const int row = fxGrid1_->currentRow();
    const bool onRow = row >= 0 && row < static_cast<int>(logic_.Rows().size());
    if (cmdView_) cmdView_->setEnabled(onRow);
    cmdDel_->setEnabled(onRow && logic_.CanDelete(row, allowEdit_));
}

long CustHistoryPanel::CurrentBooking() const
{
    const int row = fxGrid1_->currentRow();
    return row >= 0 && row < static_cast<int>(logic_.Rows().size()) ? logic_.Rows()[row].bookingId : 0;
}

void CustHistoryPanel::HeadingTouched(int column)
{
    if (logic_.Rows().empty()) return;
    // Taken before the sort, because the same row number may stand for another booking afterwards.
    const long current = CurrentBooking();
    logic_.SortBy(column);
    std::vector<QStringList> rows;
    for (const auto& b : logic_.Rows()) rows.push_back(b.cells);
    // Read after the sort, and written into the existing header items rather than through
    // FillList, which would rebuild the columns and their widths.
    const QStringList headings = logic_.Headings();
    for (int c = 0; c < fxGrid1_->columnCount() && c < headings.size(); ++c)
        if (auto* h = fxGrid1_->horizontalHeaderItem(c)) h->setText(headings[c]);
    qvui::SetRows(fxGrid1_, rows);
    // The selection follows the booking: if it moved from row 2 to row 5, row 5 is selected. A
    // booking that is not found falls back to the first row.
    const int row = logic_.RowOf(current);
    qvui::SelectGridRow(fxGrid1_, row < 0 ? 0 : row);
    SetButtons();
}

CustChecksPanel::CustChecksPanel(QWidget* parent) : QWidget(parent)
{
    auto* root = new QVBoxLayout(this);
    fxgCheck_ = qvui::NewListGrid(QStringLiteral("fxgCheck"), this);
    root->addWidget(fxgCheck_, 1);
    auto* buttons = new QHBoxLayout;
    cmdView_ = qvui::TouchButton(QStringLiteral("cmdView_1"), qvui::Text(3834), this);
    buttons->addStretch(1);
    buttons->addWidget(cmdView_);
    root->addLayout(buttons);
    connect(cmdView_, &QPushButton::clicked, this, [this] {
        // The button is enabled whenever there are checks, even with no row selected, so the row
        // is tested here. The id passed is a check's, with true; the booking page passes a
        // booking's, with false.
        const int row = fxgCheck_->currentRow();
        if (row >= 0 && row < static_cast<int>(checks_.size())) SysFunction::FuncViewCheckInfo(checks_[row].checkId, true);
    });
}

void CustChecksPanel::Load(long custId)
{
    // The logic object is needed only for this read; the checks are kept in the panel because the
    // Detail button looks up their ids by row.
    checks_ = CustHistoryLogic(qv::customers::CustKind::Member, custId).LoadChecks();
    std::vector<QStringList> rows;
    for (const auto& c : checks_) rows.push_back(c.cells);
    qvui::SetFormatString(fxgCheck_, CustHistoryLogic::CheckFormat());
    fxgCheck_->setRowCount(0);
    qvui::SetRows(fxgCheck_, rows);
    for (int c = 0; c < static_cast<int>(kCheckWidths.size()); ++c) qvui::SetColWidth(fxgCheck_, c, kCheckWidths[c]);
    cmdView_->setEnabled(!checks_.empty());
}
