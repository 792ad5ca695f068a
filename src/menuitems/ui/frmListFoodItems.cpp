/*
 * Lists the food items in a grid and opens, deletes or finds the chosen one. RefreshGrid reads
 * rows_ and fills the grid in that order, but a touch on a heading then reorders the grid alone,
 * so a grid row is no index into rows_ afterwards. The item key therefore travels with the cell in
 * column 0, and CurrentKey reads it there for Edit, Delete and the button states. Each of New,
 * Edit and Delete ends in another RefreshGrid, which decides the row to select.
 */
#include "menuitems/ui/frmListFoodItems.h"

#include "core/AmountText.h"
#include "core/LangText.h"
#include "core/ListPickerLogic.h"
#include "core/UserInteraction.h"
#include "core/ui/ListGrid.h"
#include "menuitems/FoodItem.h"
#include "menuitems/ui/ScreenParts.h"
#include "menuitems/ui/frmMntFoodItem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace menuitems_ui;

namespace {
// Grid columns counted from 0, with the key in column 0. They must follow the order of the
// headings and of the cells built in RefreshGrid.
constexpr int kCategory = 1;
constexpr int kColour = 7;
}

frmListFoodItems::frmListFoodItems(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListFoodItems"));
    setWindowTitle(qvui::Text(3187));
    resize(1010, 740);
    // The default way to the item screen: mode 0 with key 0 for a new item, mode 1 with the key to
    // edit one.
    openItem = [this](long mode, long id) { ShowMntFoodItem(mode, id, this); };
    auto* root = new QVBoxLayout(this);
    auto* title = NewLabel(QStringLiteral("lbpFoodItems"), qvui::Text(3187), this);
    title->setFont(qvui::TouchFont(20));
    root->addWidget(title);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), this);
    QStringList heads{QStringLiteral("Id")};
    for (long t : {3192L, 3190L, 3761L, 3188L, 3189L, 3193L, 3194L, 3195L, 3196L, 3197L, 4280L, 3198L, 3199L})
        heads << qvui::Text(t);
    qvui::SetFormatString(flex_, heads.join(u'|'));
    root->addWidget(flex_, 1);
    auto* buttons = new QHBoxLayout;
    auto* cmdNew = qvui::TouchButton(QStringLiteral("cmdNew"), qvui::Text(248), this);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(258), this);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), this);
    auto* locate = qvui::TouchButton(QStringLiteral("cmdLocateFood"), qvui::Text(4188), this);
    activeOnly_ = new QCheckBox(qvui::Text(3963), this);
    activeOnly_->setObjectName(QStringLiteral("ckActiveOnly"));
    activeOnly_->setMinimumHeight(qvui::kMinTouch);
    activeOnly_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    auto* exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(113), this);
    for (QWidget* w : {static_cast<QWidget*>(cmdNew), static_cast<QWidget*>(cmdEdit_), static_cast<QWidget*>(cmdDelete_),
                       static_cast<QWidget*>(locate), static_cast<QWidget*>(activeOnly_)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(cmdNew, &QPushButton::clicked, this, [this] { AddNewItem(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { EditSelectedItem(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { DeleteSelectedItem(); });
    connect(locate, &QPushButton::clicked, this, [this] { LocateFood(); });
    connect(exit, &QPushButton::clicked, this, [this] { Finish(false); });
    // Keeps the chosen item by its key. If the new filter leaves it out, no row is selected, as no
    // fallback row is given.
    connect(activeOnly_, &QCheckBox::toggled, this, [this] { RefreshGrid(CurrentKey()); });
    connect(flex_, &QTableWidget::currentCellChanged, this, [this] { SetButtons(); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        qvui::SortByHeader(flex_, column, sort_);
        // Spans belong to row positions, not to the cells that moved, so they must be made anew
        // after the sort. A category whose items no longer stand together shows once for each run.
        MergeEqualRuns(flex_, kCategory);
        flex_->setCurrentCell(-1, -1);
        SetButtons();
    });
}

void frmListFoodItems::Load()
{
    // Signals are held back because setChecked would otherwise fire toggled and read the list once
    // before the RefreshGrid below reads it again.
    activeOnly_->blockSignals(true);
    activeOnly_->setChecked(menuitems::ActiveOnlySetting());
    activeOnly_->blockSignals(false);
    RefreshGrid();
}

// QDialog ends accept and reject here, so the tick is saved for either way of closing.
void frmListFoodItems::done(int r)
{
    menuitems::SaveActiveOnlySetting(activeOnly_->isChecked());
    TouchDialog::done(r);
}

// The key of the row chosen, read from the stored rows (the grid's key cell is never parsed).
long frmListFoodItems::CurrentKey() const
{
    const int row = flex_->currentRow();
    // 0 stands for no row chosen; SetButtons, Edit and Delete all test for a key above 0.
    if (row < 0 || !flex_->item(row, 0)) return 0;
    return flex_->item(row, 0)->data(Qt::UserRole).toLongLong();
}

void frmListFoodItems::SetButtons()
{
    const bool onRow = CurrentKey() > 0;
    cmdEdit_->setEnabled(onRow);
    cmdDelete_->setEnabled(onRow);
}

// keepKey is looked for first; keepRow is the fallback position when the key is 0 or no longer
// listed. With neither, no row ends up chosen.
void frmListFoodItems::RefreshGrid(long keepKey, int keepRow)
{
    rows_ = menuitems::ReadFoodItemList(activeOnly_->isChecked());
    std::vector<QStringList> cells;
    cells.reserve(rows_.size());
    // Fourteen cells a row, in step with the fourteen headings and widths. The colour cell has no
    // text, as its background shows the colour.
    for (const auto& r : rows_)
        cells.push_back({QString::number(r.id), r.category, r.code, r.name, r.level, r.type,
                         qv::FormatAmount(r.price), QString(), r.kitchen, r.printer, r.priceMode, r.group,
                         r.cookTime, r.status});
    flex_->setUpdatesEnabled(false);
    qvui::SetRows(flex_, cells);
    // The rows are back in the order read, so a mark from an earlier heading sort no longer holds.
    qvui::ClearHeaderMarks(flex_);
    const int widths[] = {0, 1600, 800, 2400, 500, 900, 1000, 800, 1000, 1300, 1100, 1300, 700, 700};
    for (int c = 0; c < 14; ++c) qvui::SetColWidth(flex_, c, widths[c]);
    int select = -1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Must run before any sort, while grid row i still shows rows_[i].
        flex_->item(static_cast<int>(i), 0)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(rows_[i].id)));
        if (auto* cell = flex_->item(static_cast<int>(i), kColour)) cell->setBackground(ColourOfText(rows_[i].color));
        if (keepKey > 0 && rows_[i].id == keepKey) select = static_cast<int>(i);
    }
    // Held to the last row: after deleting row 9 of ten, nine are left and min(9, 8) selects row
    // 8.
    if (select < 0 && keepRow >= 0 && !rows_.empty()) select = std::min(keepRow, static_cast<int>(rows_.size()) - 1);
    MergeEqualRuns(flex_, kCategory); // the category once, over its items
    flex_->setUpdatesEnabled(true);
    if (select >= 0)
        qvui::SelectGridRow(flex_, select);
    else
        flex_->setCurrentCell(-1, -1);
    SetButtons();
}

void frmListFoodItems::AddNewItem()
{
    openItem(0, 0);
    // The old row count is the index one added item gives the last row: ten rows before, eleven
    // after, row 10 selected. If nothing was added, min(10, 9) selects the old last row.
    RefreshGrid(0, static_cast<int>(rows_.size()));
}

void frmListFoodItems::EditSelectedItem()
{
    const long key = CurrentKey();
    const int row = flex_->currentRow();
    if (key <= 0) {
        qv::ui().ShowMsg(qvui::Text(3152), 64, qvui::Text(2047), 0);
        return;
    }
    openItem(1, key);
    // The key finds the item even when the edit moved it; the row serves if the item has left the
    // list.
    RefreshGrid(key, row);
}

void frmListFoodItems::DeleteSelectedItem()
{
    const long key = CurrentKey();
    const int row = flex_->currentRow();
    if (key <= 0) {
        qv::ui().ShowMsg(qvui::Text(3152), 64, qvui::Text(2047), 0);
        return;
    }
    menuitems::DeleteFoodItem(key);
    // No key to keep, so the selection stays at the same position, on whatever item stands there
    // now.
    RefreshGrid(0, row);
}

void frmListFoodItems::LocateFood()
{
    const QString text = qv::ui().InputBox(qvui::Text(4185), qvui::Text(4188), QString());
    if (text.isEmpty()) return; // cancelled
    // In the order shown, which a heading touch may have changed.
    QStringList names;
    // Names are taken row by row from column 3, so the index found is also the grid row to select.
    for (int r = 0; r < flex_->rowCount(); ++r) names << qvui::CellText(flex_, r, 3);
    const int row = qv::ListPickerLogic::FindByName(names, text);
    if (row < 0) {
        qv::ui().ShowMsg(qvui::Text(4059), 48, QString(), 0);
        return;
    }
    qvui::SelectGridRow(flex_, row);
    SetButtons();
}

void ShowListFoodItems(QWidget* parent)
{
    frmListFoodItems f(parent);
    f.exec();
}
