/*
 * Lets the user give one food item its own price in each meal period. RefreshGrid reads the prices
 * into rows_ and fills the grid from them, so grid row n stands for rows_[n]. A move to another
 * cell runs RowChosen, which puts that row's price in the box; Update stores what the box holds
 * for the current row and reads everything again. The row index is the sole link between grid and
 * records, so the two must be renewed together.
 */
#include "menuitems/ui/frmDefinePriceLevel.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "menuitems/FoodItem.h"
#include "menuitems/ui/ScreenParts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace menuitems_ui;

namespace {
// Two decimals at least, and every further one the amount holds: the box's text is what Update
// stores, so a price of 12.345 shown as 12.35 would be stored as 12.35.
QString Money(qv::Currency c)
{
    QString s = c.toString();
    // "12" has no point and becomes "12.00"; "12.5" has one digit after it and becomes "12.50";
    // "12.345" has three and stays as it is.
    const qsizetype point = s.indexOf(u'.');
    if (point < 0) return s + QStringLiteral(".00");
    return s.size() - point - 1 < 2 ? s + u'0' : s;
}
} // namespace

frmDefinePriceLevel::frmDefinePriceLevel(long foodItemId, qv::Currency defaultPrice, QWidget* parent)
    : TouchDialog(parent), foodItemId_(foodItemId), defaultPrice_(defaultPrice)
{
    setObjectName(QStringLiteral("frmDefinePriceLevel"));
    setWindowTitle(qvui::Text(3768));
    resize(760, 600);
    auto* g = new QGridLayout(this);
    const QString name =
        bas_common::GetSingleValue(QStringLiteral("SELECT descriptionLang1 FROM P_FoodItem WHERE id=?"),
                                   {static_cast<long long>(foodItemId)}, objectName(), QStringLiteral("FormLoad"))
            .toString();
    auto* item = NewLabel(QStringLiteral("lblFoodItem"), name, this);
    item->setFont(qvui::TouchFont(16));
    g->addWidget(item, 0, 0, 1, 3);
    g->addWidget(NewLabel(QStringLiteral("lbpDefaultPrice"), qvui::Text(3303), this), 1, 0);
    g->addWidget(NewLabel(QStringLiteral("lblDefaultPrice"), Money(defaultPrice), this), 1, 1);
    grid_ = qvui::NewListGrid(QStringLiteral("fxgMealPeriod"), this);
    qvui::SetFormatString(grid_, QStringLiteral("Id|") + qvui::Text(3034) + QStringLiteral("|>") + qvui::Text(3769));
    g->addWidget(grid_, 2, 0, 1, 3);
    g->setRowStretch(2, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpPrice"), qvui::Text(3769), this), 3, 0);
    price_ = NewEdit(QStringLiteral("medPrice"), 12, this);
    price_->setAlignment(Qt::AlignRight);
    g->addWidget(price_, 3, 1);
    auto* update = qvui::TouchButton(QStringLiteral("cmdUpdate"), QStringLiteral("<- ") + qvui::Text(3770), this);
    g->addWidget(update, 3, 2);
    auto* exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(113), this);
    g->addWidget(exit, 4, 2);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { RowChosen(); });
    connect(update, &QPushButton::clicked, this, [this] { Update(); });
    connect(exit, &QPushButton::clicked, this, [this] { Finish(false); });
    // Leaving the box rewrites the typed text as the amount it was parsed to, so the user sees
    // what would be stored.
    connect(price_, &QLineEdit::editingFinished, this,
            [this] { price_->setText(Money(menuitems::PriceOfText(price_->text()))); });
}

void frmDefinePriceLevel::Load() { RefreshGrid(); }

void frmDefinePriceLevel::RefreshGrid(int keepRow)
{
    rows_ = menuitems::PriceRows(foodItemId_, defaultPrice_);
    std::vector<QStringList> cells;
    for (const auto& r : rows_) cells.push_back({QString::number(r.periodId), r.periodName, Money(r.price)});
    qvui::SetRows(grid_, cells);
    qvui::SetColWidth(grid_, 0, 0);
    qvui::SetColWidth(grid_, 1, 4200);
    qvui::SetColWidth(grid_, 2, 1400);
    // The row is held inside the new list: keepRow 5 with four rows left selects row 3. An empty
    // list selects nothing.
    if (!rows_.empty()) qvui::SelectGridRow(grid_, std::min<int>(keepRow, static_cast<int>(rows_.size()) - 1));
    // Called outright because Qt signals a cell change only when the current cell really differs;
    // the same row with a new price would leave the old text in the box.
    RowChosen();
}

// The box takes the row's amount as stored, never the text the grid shows.
void frmDefinePriceLevel::RowChosen()
{
    const int row = grid_->currentRow();
    // The current row is -1 when no cell is chosen; the box then keeps its text.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    price_->setText(Money(rows_[static_cast<size_t>(row)].price));
}

void frmDefinePriceLevel::Update()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    // A reference into rows_, valid until RefreshGrid replaces the vector, so it must not be used
    // after that call.
    const menuitems::PriceRow& shown = rows_[static_cast<size_t>(row)];
    // Whatever came of it, the list then shows the prices as stored.
    menuitems::StorePrice(foodItemId_, shown.periodId, menuitems::PriceOfText(price_->text()), &shown);
    RefreshGrid(row);
}

// A field losing the focus while the screen is destroyed must not reach its handler.
frmDefinePriceLevel::~frmDefinePriceLevel()
{
    // Cuts every connection from the field to this dialog, whichever signal it hangs on.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}
