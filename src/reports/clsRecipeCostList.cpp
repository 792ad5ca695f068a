// Each food item's recipe: the stock items it uses with quantity, unit, unit cost and line
// cost; the item's total cost and its share of the default price; and, where the item has
// meal-period prices, the cost's share of each.
#include "core/VbFunctions.h"
#include "reports/InventoryReports.h"

#include <utility>
#include <vector>

namespace qv::reports {

namespace {

const QString kDollars = QStringLiteral("$#,###,###.00");

// The cost as a share of a price; a price of 0 (or none) gives no share.
QString CostShare(Currency cost, Currency price)
{
    if (price == Currency()) return QStringLiteral("0.00%");
    return vb::FormatNumber(cost.toDouble() / price.toDouble(), QStringLiteral("0.00%"));
}

class clsRecipeCostList : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.08 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsRecipeCostList"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        food_.Reset();
        defaultPrice_ = total_ = Currency();
        prices_.clear();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override
    {
        if (RowCount() > 0) PrintFoodTotals();
    }

private:
    void PrintFoodHeader(const ReportRow& row);
    void PrintFoodTotals();

    GroupKey food_;
    Currency defaultPrice_;
    Currency total_;
    // The food item's meal periods and their prices, as the database gives them.
    std::vector<std::pair<QString, Value>> prices_;
};

} // namespace

PagedReport::PageSetup clsRecipeCostList::Setup() const
{
    PageSetup p = PageSetup::Of(1, 10, 0.75);
    // Each food item prints its own headings.
    p.headline = QString();
    return p;
}

QString clsRecipeCostList::Statement() const
{
    // The range chooses dishes, not lines: a dish whose recipe was entered over several days is
    // listed whole, its cost over all its lines, when any of them changed within the range.
    if (Criteria().IsEmpty())
        return QStringLiteral("select * from qrptRecipeCostListing order by Id, InventoryItemName asc");
    return JoinFilter(QStringLiteral("select * from qrptRecipeCostListing where Id in (select Id from qrptRecipeCostListing"),
                      Criteria(), QStringLiteral(") order by Id, InventoryItemName asc"));
}

void clsRecipeCostList::PrintRow(const ReportRow& row)
{
    if (food_.Starts(row["FoodItemId"])) {
        if (RowCount() > 1) PrintFoodTotals();
        PrintFoodHeader(row);
    }
    // The unit cost is rounded to the ten-thousandth before it is multiplied; the line cost
    // shown is the product itself, the total adds the rounded line costs.
    const Value use = row["UnitUse"];
    const Currency unitCost = RecipeUnitCost(row["CostPerPackSizeQty"], row["RecipeUnitPerPack"]);
    if (!use.isNothing()) total_ += unitCost * use.toDouble();

    Item(AsStored(row["InventoryItemId"]), 0.75, 25);
    Item(AsStored(row["InventoryItemName"]), TabPos(9), 25);
    Item(DefaultForm(use), TabPos(35), 9, true, 1);
    Item(AsStored(row["RecipeUnitName"]), TabPos(46), 10);
    Item(vb::FormatNumber(unitCost.toDouble(), kDollars), TabPos(56), 10, true, 1);
    Item(use.isNothing() ? QString() : vb::FormatNumber(use.toDouble() * unitCost.toDouble(), kDollars), TabPos(68), 10, true, 1);
    E().pReportLF();
}

void clsRecipeCostList::PrintFoodHeader(const ReportRow& row)
{
    E().pReportLF();
    E().pMultiline(QStringLiteral("Code   Food item name              Default price\r\n"
                                  "------ -------------------------   -------------"),
                   0.75, -1, QString(), false, true);
    Item(AsStored(row["FoodCode"]), 0.75);
    Item(AsStored(row["DescriptionLang1"]), TabPos(8), 25);
    Item(Money(row["DefaultPrice"]), TabPos(36), 12, true, 1);
    defaultPrice_ = Currency();
    AddMoney(defaultPrice_, row["DefaultPrice"]);
    E().pReportLF();

    // One statement for every food item, its key bound; only active meal periods count.
    prices_.clear();
    ForEachRow(QStringLiteral("select p.Price, m.MealPeriodDesc from P_PriceLevel p "
                              "join qryMealPeriod m on m.service_item_id = p.service_item_id "
                              "where p.FoodItemId = ? and m.rec_status = 'A'"),
               {row["FoodItemId"]},
               [this](const ReportRow& price) { prices_.emplace_back(AsStored(price["MealPeriodDesc"]), price["Price"]); });
    if (!prices_.empty()) {
        E().pReportLF();
        E().pReportLF();
    }
    E().pReportLF();
    E().pMultiline(QStringLiteral("Item Id Name                      Quantity     Unit    Unit cost   Ext. Cost\r\n"
                                  "------- ------------------------- ---------  --------- ---------- -----------"),
                   0.75, -1, QString(), false, true);
    E().pReportLF();
}

void clsRecipeCostList::PrintFoodTotals()
{
    E().pReportLF();
    Item(QStringLiteral("***  Total Cost :"), TabPos(50));
    Item(vb::FormatNumber(total_.toDouble(), QStringLiteral("$###,###,###.00")), TabPos(66), 12, false, 1);
    Item(QStringLiteral("*** Cost/Default price :"), TabPos(43));
    Item(CostShare(total_, defaultPrice_), TabPos(66), 12, false, 1);
    if (!prices_.empty()) {
        E().pReportLF();
        E().pMultiline(QStringLiteral("Meal period                     Price      Cost%\r\n"
                                      "-------------------------  ------------   ---------"),
                       TabPos(8), -1, QString(), false, true);
        for (const auto& [name, price] : prices_) {
            Item(name, TabPos(8), 25);
            Item(Money(price), TabPos(35), 12, true, 1);
            Item(price.isNothing() ? QString() : CostShare(total_, price.toCurrency()), TabPos(47), 10, true, 1);
            E().pReportLF();
        }
    }
    E().pReportLF();
    total_ = Currency();
}

std::unique_ptr<reportlib::IReport> NewRecipeCostList() { return std::make_unique<clsRecipeCostList>(); }

} // namespace qv::reports
