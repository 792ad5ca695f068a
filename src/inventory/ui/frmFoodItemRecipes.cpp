/*
 * Shows food items on the left and the recipe of the current one on the right, and lets stock
 * items be added to or deleted from that recipe. A change of category reads the foods again, which
 * reads the recipe again, which drops a stock item picked but not yet added. The rows of both
 * grids match foods_ and recipe_ by position, so a grid and its vector must be refreshed together.
 * Keys come from the vectors, not from the cell texts.
 */
#include "inventory/ui/frmFoodItemRecipes.h"

#include "core/MaintenanceLogic.h"
#include "core/VbFunctions.h"
#include "core/ui/ListGrid.h"
#include "core/ui/MaintenanceFrame.h"
#include "inventory/ui/InventoryWidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using inventory::FoodItemRecipesLogic;
using inventory_ui::NewLabel;

// Builds the widgets and their connections without reading any food or recipe; Load brings in the
// data.
frmFoodItemRecipes::frmFoodItemRecipes(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmFoodItemRecipes"));
    setWindowTitle(qvui::Text(4457));
    resize(1000, 700);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 2);
    auto* cat = new QHBoxLayout;
    cat->addWidget(NewLabel(QStringLiteral("lbpFoodItem"), qvui::Text(3296), this));
    cboCategory_ = inventory_ui::NewCombo(QStringLiteral("cboCategory"), this);
    cat->addWidget(cboCategory_, 1);
    left->addLayout(cat);
    fxgFoodItem_ = qvui::NewListGrid(QStringLiteral("fxgFoodItem"), this);
    left->addWidget(fxgFoodItem_, 1);

    auto* right = new QVBoxLayout;
    root->addLayout(right, 3);
    fxgRecipe_ = qvui::NewListGrid(QStringLiteral("fxgRecipe"), this);
    right->addWidget(fxgRecipe_, 1);
    auto* g = new QGridLayout;
    right->addLayout(g);
    g->addWidget(NewLabel(QStringLiteral("lbpInventoryItem"), qvui::Text(4436), this), 0, 0);
    lblItemName_ = NewLabel(QStringLiteral("lblInventoryItemName"), QString(), this);
    g->addWidget(lblItemName_, 0, 1);
    auto* pick = qvui::TouchButton(QStringLiteral("cmdListInventory"), QStringLiteral("?"), this, qvui::kMinTouch);
    g->addWidget(pick, 0, 2);
    g->addWidget(NewLabel(QStringLiteral("lbpUnitUse"), qvui::Text(4458), this), 1, 0);
    medUnitUsed_ = inventory_ui::NewEdit(QStringLiteral("medUnitUsed"), 12, this);
    medUnitUsed_->setAlignment(Qt::AlignRight);
    g->addWidget(medUnitUsed_, 1, 1);
    lblUnitName_ = NewLabel(QStringLiteral("lblUnitName"), QString(), this);
    g->addWidget(lblUnitName_, 1, 2);
    g->addWidget(NewLabel(QStringLiteral("lbpTotalRecipeCost"), qvui::Text(4772), this), 2, 0);
    lblTotalCost_ = NewLabel(QStringLiteral("lblTotalCost"), QString(), this);
    g->addWidget(lblTotalCost_, 2, 1);
    g->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = qvui::TouchButton(QStringLiteral("cmdAdd"), qvui::Text(248), this);
    auto* del = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), this);
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), this);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    buttons->addWidget(close);
    right->addLayout(buttons);

    // Filling the list moves its current index and so raises this signal. The loaded_ test keeps
    // such early changes from reading the foods, which Load does itself once the list is complete.
    connect(cboCategory_, &QComboBox::currentIndexChanged, this, [this] {
        if (loaded_) RefreshFxgFoodItem();
    });
    // Moving between cells of one row must not refresh: the refresh ends in ClearPending, which
    // would discard the picked stock item and the use typed for it.
    connect(fxgFoodItem_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) RefreshFxgRecipe();
    });
    connect(pick, &QPushButton::clicked, this, [this] { PickItem(); });
    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(close, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(medUnitUsed_, &QLineEdit::editingFinished, this,
            [this] { medUnitUsed_->setText(qv::MaintenanceLogic::PlainNumber(medUnitUsed_->text())); });
}

void frmFoodItemRecipes::Load()
{
    medUnitUsed_->setText(QStringLiteral("0"));
    // The leading entry has key 0, which RefreshFxgFoodItem takes as no single category: the
    // category column is then shown.
    inventory_ui::FillChoices(cboCategory_, inventory::ActiveChoices(inventory::ListKind::FoodCategory),
                              QStringLiteral("--") + qvui::Text(3458) + QStringLiteral("--"));
    cboCategory_->setCurrentIndex(0);
    RefreshFxgFoodItem();
}

// Replaces foods_ before the grid rows, so a current-cell signal raised while the rows change
// already looks up its key in the new list.
void frmFoodItemRecipes::RefreshFxgFoodItem()
{
    const long category = inventory_ui::ChoiceId(cboCategory_);
    foods_ = FoodItemRecipesLogic::FoodItems(category);
    qvui::SetFormatString(fxgFoodItem_, qvui::Text(4456));
    // One category: its column says nothing, the description takes the room.
    const int widths[] = {0, 600, category == 0 ? 800 : 0, category == 0 ? 1500 : 2300};
    // Both sets of widths add up to 2900: 600 + 800 + 1500 with the category column, 600 + 0 +
    // 2300 without it. Column 0 holds the key and is hidden by its width of 0.
    for (int c = 0; c < 4; ++c) qvui::SetColWidth(fxgFoodItem_, c, widths[c]);
    std::vector<QStringList> rows;
    for (const auto& f : foods_) rows.push_back({QString::number(f.id), f.foodCode, f.categoryName, f.description});
    qvui::SetRows(fxgFoodItem_, rows);
    // Needed even though the grid has a row-change handler: if row 0 is current before and after,
    // the handler sees no change although the row may now hold another food.
    RefreshFxgRecipe();
}

// Gives 0 when no row is current (row -1) or the row lies outside foods_, so callers pass on 0 for
// "no food item".
long frmFoodItemRecipes::CurrentFoodItem() const
{
    const int row = fxgFoodItem_->currentRow();
    return row >= 0 && row < static_cast<int>(foods_.size()) ? foods_[static_cast<size_t>(row)].id : 0;
}

// Reads the recipe of the current food item from the database and takes the total from those same
// lines, so the grid and the cost below it agree.
void frmFoodItemRecipes::RefreshFxgRecipe()
{
    const long food = CurrentFoodItem();
    recipe_ = FoodItemRecipesLogic::Recipe(food);
    qvui::SetFormatString(fxgRecipe_, qvui::Text(4460));
    // Widths and row texts share one column order: line key, food key and stock item key, then
    // group, name, unit cost, use and unit. The food and stock item keys are hidden by width 0.
    const int widths[] = {400, 0, 0, 1200, 2000, 800, 800, 1000};
    for (int c = 0; c < 8; ++c) qvui::SetColWidth(fxgRecipe_, c, widths[c]);
    std::vector<QStringList> rows;
    for (const auto& l : recipe_)
        rows.push_back({QString::number(l.id), QString::number(l.foodItemId), QString::number(l.inventoryItemId), l.groupName,
                        l.itemName, qv::vb::FormatNumber(l.unitCost.toDouble(), QStringLiteral("#,###,##0.00")),
                        qv::vb::FormatNumber(l.unitUse, QStringLiteral("##,##0.00")), l.unitName});
    qvui::SetRows(fxgRecipe_, rows);
    lblTotalCost_->setText(
        qv::vb::FormatNumber(FoodItemRecipesLogic::TotalCost(recipe_).toDouble(), QStringLiteral("$#,###,##0.00")));
    ClearPending();
}

// A pick belongs to the food item whose recipe is shown.
void frmFoodItemRecipes::ClearPending()
{
    // 0 stands for no pick; Add looks at it to decide where the focus goes after a refusal.
    pendingItem_ = 0;
    lblItemName_->clear();
    medUnitUsed_->setText(QStringLiteral("0"));
}

// Nothing is stored here. The picked key waits in pendingItem_ until Add, and a cancelled or
// refused pick returns before the assignment, so an earlier pick stays in place.
void frmFoodItemRecipes::PickItem()
{
    const long id = inventory_ui::PickStockItem(FoodItemRecipesLogic::ItemPickSql(), {}, this);
    if (id <= 0) return;
    QString name, unit;
    if (!FoodItemRecipesLogic::Pick(CurrentFoodItem(), id, name, unit)) return;
    pendingItem_ = id;
    lblItemName_->setText(name);
    lblUnitName_->setText(unit);
    qvui::MaintenanceFrame::FocusField(medUnitUsed_);
}

// Adds the pending stock item with the typed use to the current food item. Once the add has gone
// through, the refresh also clears the pick and the use, ready for the next line.
void frmFoodItemRecipes::Add()
{
    const double use = qv::MaintenanceLogic::FieldNumber(medUnitUsed_->text());
    const auto outcome = FoodItemRecipesLogic::Add(CurrentFoodItem(), pendingItem_, lblItemName_->text(), use);
    if (outcome == FoodItemRecipesLogic::Outcome::Invalid) {
        // The focus goes to what is missing: the pick button without a picked item, else the use.
        // The button is no member and is found by its object name, which must match the one given
        // in the constructor.
        if (pendingItem_ <= 0)
            findChild<QPushButton*>(QStringLiteral("cmdListInventory"))->setFocus();
        else
            qvui::MaintenanceFrame::FocusField(medUnitUsed_);
        return;
    }
    // Without a food item there is nothing to read again, and the pick and the typed use stay.
    if (outcome == FoodItemRecipesLogic::Outcome::NoFoodItem) return;
    // A food item deleted elsewhere leaves the list as well.
    if (outcome == FoodItemRecipesLogic::Outcome::Gone)
        RefreshFxgFoodItem();
    else
        RefreshFxgRecipe();
}

void frmFoodItemRecipes::DeleteLine()
{
    const int row = fxgRecipe_->currentRow();
    // An empty grid has current row -1 and ends here. The key is then taken from recipe_, which is
    // why it must stay in step with the grid.
    if (row < 0 || row >= static_cast<int>(recipe_.size())) return;
    FoodItemRecipesLogic::DeleteLine(recipe_[static_cast<size_t>(row)].id);
    RefreshFxgRecipe();
}

void ShowFoodItemRecipes(QWidget* parent)
{
    frmFoodItemRecipes f(parent);
    f.exec();
}
