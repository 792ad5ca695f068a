/*
 * Moves checks between an available and a chosen grid and hands the chosen ids to
 * CombineCheckLogic. The grids themselves hold the state: column 0 carries the check id, and an
 * empty list is kept as one blank row, which IsBlank recognises. SelectCheck and UnSelectCheck
 * move rows, RefreshAvaGrid reads the offer again for the current venue and period, and ready_
 * silences the combo signals while Load fills the boxes. The period stays locked while a check is
 * chosen, since Combine takes one period for all the ids.
 */
#include "checkops/ui/frmCombineCheck.h"

#include "checkops/CheckOps.h"
#include "checkops/ui/CheckGrids.h"
#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/ui/ListGrid.h"
#include "printing/PrintingHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QTableWidget* CombineGrid(const char* name, QWidget* parent)
{
    auto* g = qvui::NewListGrid(QString::fromLatin1(name), parent);
    g->setFont(qvui::TouchFont(12));
    g->setMinimumSize(360, 320);
    return g;
}
// The columns are id, table, serial and total; the id has width 0 because the code needs it and
// the user does not. The one empty row is the placeholder that keeps the grid from having no rows
// at all.
void FormatGrid(QTableWidget* g)
{
    qvui::SetFormatString(g, qvui::Text(3853));
    const int widths[] = {0, 1100, 1500, 900};
    for (int c = 0; c < 4; ++c) qvui::SetColWidth(g, c, widths[c]);
    qvui::SetRows(g, {QStringList()});
}
} // namespace

frmCombineCheck::frmCombineCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmCombineCheck"));
    auto* root = new QVBoxLayout(this);
    auto* combos = new QHBoxLayout;
    cboVenue_ = new QComboBox(this);
    cboVenue_->setObjectName(QStringLiteral("cboVenue"));
    cboService_ = new QComboBox(this);
    cboService_->setObjectName(QStringLiteral("cboService"));
    for (QComboBox* c : {cboVenue_, cboService_}) {
        c->setFont(qvui::TouchFont(13));
        c->setMinimumHeight(qvui::kMinTouch);
        c->setMinimumWidth(240);
        combos->addWidget(c);
    }
    combos->addStretch();
    root->addLayout(combos);
    auto* lists = new QGridLayout;
    lbpAvailable_ = new QLabel(this);
    lbpAvailable_->setObjectName(QStringLiteral("lbpAvailable"));
    lbpSelected_ = new QLabel(this);
    lbpSelected_->setObjectName(QStringLiteral("lbpSelected"));
    lbpAvailable_->setFont(qvui::TouchFont(12));
    lbpSelected_->setFont(qvui::TouchFont(12));
    fxgAvailable_ = CombineGrid("fxgAvailable", this);
    fxgSelected_ = CombineGrid("fxgSelected", this);
    auto* middle = new QVBoxLayout;
    cmdSelectCheck_ = qvui::TouchButton(QStringLiteral("cmdSelectCheck"), QString(), this, 150);
    cmdUnSelectCheck_ = qvui::TouchButton(QStringLiteral("cmdUnSelectCheck"), QString(), this, 150);
    middle->addStretch();
    middle->addWidget(cmdSelectCheck_);
    middle->addWidget(cmdUnSelectCheck_);
    middle->addStretch();
    lists->addWidget(lbpAvailable_, 0, 0);
    lists->addWidget(lbpSelected_, 0, 2);
    lists->addWidget(fxgAvailable_, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(fxgSelected_, 1, 2);
    auto* navA = checkops_ui::NavButtons(fxgAvailable_, this, "cmdNav0", "cmdNav1");
    auto* navS = checkops_ui::NavButtons(fxgSelected_, this, "cmdNav2", "cmdNav3");
    cmdViewCheck0_ = qvui::TouchButton(QStringLiteral("cmdViewCheck0"), QString(), this, 130);
    cmdViewCheck1_ = qvui::TouchButton(QStringLiteral("cmdViewCheck1"), QString(), this, 130);
    navA->addWidget(cmdViewCheck0_);
    navS->addWidget(cmdViewCheck1_);
    lists->addLayout(navA, 2, 0);
    lists->addLayout(navS, 2, 2);
    root->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this, 140);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, 140);
    bottom->addWidget(cmdOk_);
    bottom->addWidget(cmdCancel_);
    root->addLayout(bottom);

    // Filling a combo box moves its current index and fires this signal. Without the ready_ test
    // Load would read the offer while the period box was still empty.
    connect(cboVenue_, &QComboBox::currentIndexChanged, this, [this] {
        if (ready_) RefreshAvaGrid();
    });
    connect(cboService_, &QComboBox::currentIndexChanged, this, [this] {
        if (ready_) RefreshAvaGrid();
    });
    connect(cmdSelectCheck_, &QPushButton::clicked, this, &frmCombineCheck::SelectCheck);
    connect(cmdUnSelectCheck_, &QPushButton::clicked, this, &frmCombineCheck::UnSelectCheck);
    connect(cmdViewCheck0_, &QPushButton::clicked, this, [this] { ViewCheck(fxgAvailable_); });
    connect(cmdViewCheck1_, &QPushButton::clicked, this, [this] { ViewCheck(fxgSelected_); });
    connect(fxgAvailable_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmCombineCheck::SortAvailable);
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        std::vector<long> ids;
        for (int r = 0; r < fxgSelected_->rowCount(); ++r) ids.push_back(qvui::CellText(fxgSelected_, r, 0).toLong());
        // NewCheckId() gives newCheckId_ to the caller once the dialog has closed. A result other
        // than the two tested below leaves the dialog as it is.
        const auto result = qv::checkops::CombineCheckLogic().Combine(ids, cboService_->currentData().toLongLong(), newCheckId_);
        if (result == qv::checkops::CombineCheckLogic::Result::Combined) {
            Finish(false);
        } else if (result == qv::checkops::CombineCheckLogic::Result::Refused) {
            RefreshAvaGrid(); // the lists stay; the offer is read again
        }
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

bool frmCombineCheck::IsBlank(const QTableWidget* grid) { return qvui::CellText(grid, grid->currentRow(), 0).isEmpty(); }

QStringList frmCombineCheck::RowCells(const QTableWidget* grid, int row)
{
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << qvui::CellText(grid, row, c);
    return cells;
}

// Rebuilds the grid from its non-blank rows plus the new one, so the placeholder goes when the
// first real row comes: a grid with only the blank row ends with one row, not two. The added row
// becomes the current one.
void frmCombineCheck::AppendRow(QTableWidget* grid, const QStringList& cells)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!qvui::CellText(grid, r, 0).isEmpty()) rows.push_back(RowCells(grid, r));
    rows.push_back(cells);
    qvui::SetRows(grid, rows);
    qvui::SelectGridRow(grid, static_cast<int>(rows.size()) - 1);
}

void frmCombineCheck::SelectCheck()
{
    if (IsBlank(fxgAvailable_)) return;
    const int row = fxgAvailable_->currentRow();
    const QStringList cells = RowCells(fxgAvailable_, row);
    // RefreshAvaGrid does not look at the chosen list, so after a change of venue a chosen check
    // can be on offer again. The serial in column 2 is compared to keep it from being chosen
    // twice.
    for (int r = 0; r < fxgSelected_->rowCount(); ++r)
        if (!qvui::CellText(fxgSelected_, r, 0).isEmpty() && qvui::CellText(fxgSelected_, r, 2) == cells[2]) {
            qv::checkops::Say(3688);
            return;
        }
    AppendRow(fxgSelected_, cells);
    fxgAvailable_->removeRow(row);
    if (fxgAvailable_->rowCount() == 0) qvui::SetRows(fxgAvailable_, {QStringList()});
    // The selection stays at the same position, where the next row has moved up, or goes to the
    // new last row: taking row 2 of three leaves two rows, and min(2, 1) selects row 1.
    qvui::SelectGridRow(fxgAvailable_, std::min(row, fxgAvailable_->rowCount() - 1));
    // The period is fixed from the first chosen check on; the venue box stays usable, so the
    // choice can span venues.
    cboService_->setEnabled(false);
}

void frmCombineCheck::UnSelectCheck()
{
    if (IsBlank(fxgSelected_)) return;
    const int row = fxgSelected_->currentRow();
    AppendRow(fxgAvailable_, RowCells(fxgSelected_, row));
    fxgSelected_->removeRow(row);
    if (fxgSelected_->rowCount() == 0) qvui::SetRows(fxgSelected_, {QStringList()});
    qvui::SelectGridRow(fxgSelected_, std::min(row, fxgSelected_->rowCount() - 1));
    // IsBlank looks at the current row, so this test must follow SelectGridRow; it is true once
    // the placeholder is back.
    if (IsBlank(fxgSelected_)) cboService_->setEnabled(true);
}

void frmCombineCheck::ViewCheck(QTableWidget* grid)
{
    const long id = qvui::CellText(grid, grid->currentRow(), 0).toLong();
    if (id == 0) return;
    PrintRoutines::PreviewRequest req;
    req.showPrint = false;
    req.checkId = id;
    req.printName = 0;
    qv::printing::hooks().ShowPreview(req);
}

// A click on another column sorts ascending, a repeated click on the same one turns the order
// round. As ascending_ starts false, the first click sorts upwards and sets it; the next finds it
// set and sorts downwards.
void frmCombineCheck::SortAvailable(int column)
{
    if (IsBlank(fxgAvailable_) && fxgAvailable_->rowCount() <= 1) return;
    const bool descending = column == sortedColumn_ && ascending_;
    // Amounts and check numbers sort by value, names as text.
    std::vector<QStringList> rows;
    for (int r = 0; r < fxgAvailable_->rowCount(); ++r) rows.push_back(RowCells(fxgAvailable_, r));
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        bool na = false, nb = false;
        // Thousands commas are taken out before the conversion, so 1,200.00 comes after 950.00; as
        // text it would come first, since 1 sorts below 9. Two cells compare as numbers only when
        // both convert.
        const double va = QString(a[column]).remove(u',').toDouble(&na), vb = QString(b[column]).remove(u',').toDouble(&nb);
        const bool less = na && nb ? va < vb : a[column] < b[column];
        const bool greater = na && nb ? vb < va : b[column] < a[column];
        return descending ? greater : less;
    });
    qvui::SetRows(fxgAvailable_, rows);
    // The titles are built afresh from the format string, which drops the arrow of the column
    // sorted before. A leading alignment mark belongs to that string, not to the title.
    QStringList titles = qvui::Text(3853).split(u'|');
    for (QString& t : titles)
        if (t.startsWith(u'>') || t.startsWith(u'<') || t.startsWith(u'^')) t.remove(0, 1);
    titles[column] += descending ? QStringLiteral(" ^") : QStringLiteral(" v");
    fxgAvailable_->setHorizontalHeaderLabels(titles);
    ascending_ = !descending;
    sortedColumn_ = column;
    qvui::SelectGridRow(fxgAvailable_, 0);
}

void frmCombineCheck::RefreshAvaGrid()
{
    const long period = cboService_->currentData().toLongLong();
    // Entry 0 of the box is not a venue of its own; it passes 0, as an empty box would.
    const long venue = cboVenue_->currentIndex() > 0 ? cboVenue_->currentData().toLongLong() : 0;
    std::vector<QStringList> rows;
    for (const auto& r : qv::checkops::CombineCheckLogic::Available(period, venue))
        rows.push_back({QString::number(r.id), r.tableName, r.serial, r.totalText});
    if (rows.empty()) rows.push_back(QStringList());
    qvui::SetRows(fxgAvailable_, rows);
    qvui::SelectGridRow(fxgAvailable_, 0);
}

void frmCombineCheck::Load()
{
    ready_ = false;
    setWindowTitle(qvui::Text(3560));
    lbpAvailable_->setText(qvui::Text(3558));
    lbpSelected_->setText(qvui::Text(3557));
    cmdSelectCheck_->setText(qvui::Text(3555));
    cmdUnSelectCheck_->setText(qvui::Text(3556));
    cmdViewCheck0_->setText(qvui::Text(3559));
    cmdViewCheck1_->setText(qvui::Text(3559));
    cmdCancel_->setText(qvui::Text(3164));
    cboVenue_->addItem(qvui::Text(3854), 0);
    int selected = 0;
    for (const auto& [id, name] : qv::checkops::CombineCheckLogic::Venues()) {
        cboVenue_->addItem(name, static_cast<qlonglong>(id));
        // The item just added is the last, so its index is count() - 1: with entry 0 in front, the
        // second venue gets 2. Without a match entry 0 stays selected.
        if (id == qv::g().gDefaultVenueId) selected = cboVenue_->count() - 1;
    }
    cboVenue_->setCurrentIndex(selected);
    // One list both fills the box and picks the opening entry, so the index from OpeningPeriod
    // fits the box.
    const auto periods = qv::checkops::CombineCheckLogic::MealPeriods();
    for (const auto& [id, name] : periods) cboService_->addItem(name, static_cast<qlonglong>(id));
    cboService_->setCurrentIndex(qv::checkops::CombineCheckLogic::OpeningPeriod(periods));
    FormatGrid(fxgAvailable_);
    FormatGrid(fxgSelected_);
    // Without an active meal period nothing can be combined: say so; the lists stay empty.
    if (cboService_->count() == 0)
        qv::checkops::Say(qv::checkops::kTextNoMealPeriod);
    else
        RefreshAvaGrid();
    ready_ = true;
}
