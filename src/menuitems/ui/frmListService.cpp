/*
 * Shows the meal periods under their categories and passes New, Edit and Delete to the category or
 * the meal period, depending on the column of the current cell. RefreshGrid reads rows_, and each
 * row's first cell keeps the index of its record, so Current finds the record even after a sort.
 * Every change of cell runs CellChosen, which sets the buttons, the level caption and the side
 * panel from that record. New, Edit and Delete finish with RefreshGrid, which replaces rows_ and
 * so ends the life of any pointer from Current.
 */
#include "menuitems/ui/frmListService.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ui/ListGrid.h"
#include "menuitems/ui/ScreenParts.h"
#include "menuitems/ui/frmMntCat.h"
#include "menuitems/ui/frmMntItem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace menuitems_ui;

frmListService::frmListService(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListService"));
    setWindowTitle(qvui::Text(3034));
    resize(1010, 740);
    openCategory = [this](long categoryId) {
        frmMntCat f(categoryId, this);
        f.exec();
    };
    openPeriod = [this](long periodId, long serviceId) {
        frmMntItem f(periodId, serviceId, this);
        f.exec();
    };
    auto* root = new QVBoxLayout(this);
    auto* title = NewLabel(QStringLiteral("lbpMealPeriod"), qvui::Text(3034), this);
    title->setFont(qvui::TouchFont(20));
    root->addWidget(title);
    auto* middle = new QHBoxLayout;
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), this);
    // Single cells are selected, not whole rows, because the column chosen decides the level the
    // buttons act on.
    flex_->setSelectionBehavior(QAbstractItemView::SelectItems);
    qvui::SetFormatString(flex_, qvui::Text(382) + QStringLiteral(" (1)|") + qvui::Text(3034) + QStringLiteral(" (2)|>") +
                                     qvui::Text(468) + u'(' + qvui::Text(3299) + QStringLiteral(")|") + qvui::Text(123) + u'|' +
                                     qvui::Text(476) + u'|' + qvui::Text(477) + u'|' + qvui::Text(3591) + u'|' + qvui::Text(480) +
                                     u'|' + qvui::Text(276));
    middle->addWidget(flex_, 1);
    auto* info = new QGroupBox(qvui::Text(4172), this);
    info->setObjectName(QStringLiteral("fraItemInfo"));
    auto* g = new QGridLayout(info);
    g->addWidget(NewLabel(QStringLiteral("lbpEffectiveDate"), qvui::Text(3927), info), 0, 0);
    range_ = NewLabel(QStringLiteral("lblEffectiveRange"), QString(), info);
    g->addWidget(range_, 0, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpServiceTime"), qvui::Text(556), info), 1, 0, 1, 2);
    const long days[] = {560, 561, 562, 563, 564, 565, 559};
    // Index i ties together the caption days[i], the label times_[i] and the record's hours[i], so
    // the order of the text numbers matters. The labels take layout rows 2 to 8, leaving row 9 to
    // the formula.
    for (int i = 0; i < 7; ++i) {
        g->addWidget(NewLabel(QStringLiteral("lblWkday%1").arg(i), qvui::Text(days[i]), info), i + 2, 0);
        times_[static_cast<size_t>(i)] = NewLabel(QStringLiteral("lblTimeRange%1").arg(i), QString(), info);
        g->addWidget(times_[static_cast<size_t>(i)], i + 2, 1);
    }
    // System type 2 shows no formula: the caption is blank here, CellChosen leaves the value blank
    // and RefreshGrid gives the column width 0.
    auto* lbpFormula = NewLabel(QStringLiteral("lbpFormula"), qv::g().gSystemType == 2 ? QString() : qvui::Text(3591), info);
    formula_ = NewLabel(QStringLiteral("lblFormula"), QString(), info);
    g->addWidget(lbpFormula, 9, 0);
    g->addWidget(formula_, 9, 1);
    g->setRowStretch(10, 1);
    info->setMinimumWidth(300);
    middle->addWidget(info);
    root->addLayout(middle, 1);
    root->addWidget(NewLabel(QStringLiteral("lbpPrompt"), qvui::Text(3830), this));
    auto* buttons = new QHBoxLayout;
    level_ = NewLabel(QStringLiteral("lbpAffectedFile"), QString(), this);
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), qvui::Text(248), this);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(258), this);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), this);
    auto* exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), this);
    buttons->addWidget(level_);
    for (auto* b : {cmdNew_, cmdEdit_, cmdDelete_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(cmdNew_, &QPushButton::clicked, this, [this] { New(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { Edit(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { Delete(); });
    connect(exit, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(flex_, &QTableWidget::currentCellChanged, this, [this] { CellChosen(); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderTouched(column); });
}

void frmListService::Load() { RefreshGrid(); }

// The grid's row keeps the index of its record, which a sort moves with it.
const menuitems::ServiceRow* frmListService::Current() const
{
    const int row = flex_->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? flex_->item(row, 0) : nullptr;
    if (!cell) return nullptr;
    // If a sort moved record 4 to the top, grid row 0 holds the index 4 and rows_[4] is returned.
    const int index = cell->data(Qt::UserRole).toInt();
    return index >= 0 && index < static_cast<int>(rows_.size()) ? &rows_[static_cast<size_t>(index)] : nullptr;
}

// With no cell chosen the column is -1, which counts as the category level, so New then opens a
// new category.
bool frmListService::CategoryLevel() const { return flex_->currentColumn() <= 0; }

void frmListService::RefreshGrid(int keepRow)
{
    rows_ = menuitems::ReadServiceList(qv::g().gDateFormat);
    std::vector<QStringList> cells;
    for (const auto& r : rows_)
        cells.push_back({r.category, r.period, r.duration, r.status, r.from, r.to, r.formula, r.internet, r.upload});
    // Read before the grid is refilled, so the user stays on the level chosen. No current column
    // (-1) becomes 0, the category.
    const int column = std::max(flex_->currentColumn(), 0);
    qvui::SetRows(flex_, cells);
    // Each grid row gets its record's index here, while both are still in the order read; after a
    // sort the numbers would be wrong.
    for (int r = 0; r < flex_->rowCount(); ++r) {
        const menuitems::ServiceRow& row = rows_[static_cast<size_t>(r)];
        flex_->item(r, 0)->setData(Qt::UserRole, r);
        // Shown in the settings' date format, sorted as dates.
        flex_->item(r, 4)->setData(qvui::kSortKeyRole, row.fromKey);
        flex_->item(r, 5)->setData(qvui::kSortKeyRole, row.toKey);
    }
    qvui::ClearHeaderMarks(flex_);
    // Quick service takes no bookings: no duration, internet booking or upload to show.
    const bool quick = qv::g().gSystemType == 1;
    // One width for each of the nine columns, in the order of the cells above; a width of 0 is how
    // a column is left out for a system type.
    const int widths[] = {
        1800, 1800, quick ? 0 : 1100, 800, 1200, 1200, qv::g().gSystemType == 2 ? 0 : 1000, quick ? 0 : 900, quick ? 0 : 1000};
    for (int c = 0; c < 9; ++c) qvui::SetColWidth(flex_, c, widths[c]);
    MergeEqualRuns(flex_, 0); // the category once, over its meal periods
    // keepRow -1 goes to the first row. A row past the end goes to the last: with row 4 of five
    // deleted, min(4, 3) gives row 3.
    if (rows_.empty())
        flex_->setCurrentCell(-1, -1);
    else
        flex_->setCurrentCell(keepRow < 0 ? 0 : std::min(keepRow, static_cast<int>(rows_.size()) - 1), column);
    // Needed even though cell changes are connected: when row and column stay the same Qt sends no
    // signal, and the panel would keep the old record's values.
    CellChosen();
}

void frmListService::HeaderTouched(int column)
{
    qvui::SortByHeader(flex_, column, sort_);
    // The spans follow row positions, so they are worked out again for the new order.
    MergeEqualRuns(flex_, 0);
    // As after the list's own sort: no row chosen until one is touched.
    flex_->setCurrentCell(-1, -1);
    CellChosen();
}

void frmListService::CellChosen()
{
    const menuitems::ServiceRow* r = Current();
    const bool category = CategoryLevel();
    level_->setText(rows_.empty() ? QString() : qvui::Text(category ? 382 : 3034));
    // New works on an empty list and on the category level without a record; a new meal period
    // needs a row that has a category.
    cmdNew_->setEnabled(rows_.empty() || category || (r && r->categoryId > 0));
    // A row with categoryId 7 and periodId 0 can be edited in the category column but not in the
    // others, where New alone is enabled. Edit and Delete don't test the key themselves and rely
    // on this.
    cmdEdit_->setEnabled(r && (category ? r->categoryId > 0 : r->periodId > 0));
    cmdDelete_->setEnabled(cmdEdit_->isEnabled());
    const bool showPeriod = r && !category && r->periodId > 0;
    range_->setText(showPeriod ? r->from + QStringLiteral(" - ") + r->to : QString());
    // The hours belong to a meal period, so on the category level, or without a period, the seven
    // lines are emptied rather than left from the last cell.
    for (size_t i = 0; i < 7; ++i) times_[i]->setText(showPeriod ? menuitems::DayLine(r->hours[i], qvui::Text(589)) : QString());
    // A period without a formula shows text 4250 in its place.
    formula_->setText(!showPeriod || qv::g().gSystemType == 2 ? QString()
                                                              : (r->formula.isEmpty() ? qvui::Text(4250) : r->formula));
}

void frmListService::New()
{
    const menuitems::ServiceRow* r = Current();
    const int row = flex_->currentRow();
    // Key 0 asks for a new record. A new meal period goes under the service of the chosen row, so
    // it needs that record.
    if (!r || CategoryLevel())
        openCategory(0);
    else
        openPeriod(0, r->serviceId);
    // Runs after a cancelled screen too; a row of -1 then leads to the first row.
    RefreshGrid(row);
}

void frmListService::Edit()
{
    const menuitems::ServiceRow* r = Current();
    if (!r) return;
    const int row = flex_->currentRow();
    // Keys from the stored row, taken before the screen opens.
    if (CategoryLevel())
        openCategory(r->categoryId);
    else
        openPeriod(r->periodId, r->serviceId);
    RefreshGrid(row);
}

// The level is taken from the current column, so the same row can lose one meal period or have its
// whole category passed to DeleteCategory.
void frmListService::Delete()
{
    const menuitems::ServiceRow* r = Current();
    if (!r) return;
    const int row = flex_->currentRow();
    if (CategoryLevel())
        menuitems::DeleteCategory(r->categoryId);
    else
        menuitems::DeleteMealPeriod(r->periodId);
    RefreshGrid(row);
}

void ShowListService(QWidget* parent)
{
    frmListService f(parent);
    f.exec();
}
