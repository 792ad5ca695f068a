// The food items by category: code, description, item type, price mode and default price, and
// under an item with meal-period prices a small table of them.
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

// Lists food items as a running report. Setup gives the page and column heads, Statement the rows
// in category order, and PrintRow lays out one item per row, running a second query for that
// item's meal-period prices. The only state carried from row to row is the current category, which
// ClearRun empties.
class clsListFoodPrice : public PagedReport {
public:
    // Turns a character column into a left position, 0.09 a column from the 0.5 margin: TabPos(11)
    // is 1.49 and TabPos(60) is 5.9.
    static double TabPos(int n) { return n * 0.09 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListFoodPrice"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { category_.clear(); }
    void PrintRow(const ReportRow& row) override;

private:
    QString category_;
};

} // namespace

PagedReport::PageSetup clsListFoodPrice::Setup() const
{
    PageSetup p = PageSetup::Of(1, 11, 0.5,
                                QStringLiteral("Food Code Description               Menu Type  Price Mode Default Price\r\n"
                                               "--------- ------------------------- ---------- ---------- -------------"));
    p.bodyFontSize = 8;
    p.fontBeforeHeader = true;
    return p;
}

QString clsListFoodPrice::Statement() const
{
    // Sorting by CategoryName first keeps a category's items together; PrintRow carries just one
    // category at a time, so scattered rows would break the grouping.
    return JoinFilter(QStringLiteral("select * from qlisFoodItem"), Criteria(),
                      QStringLiteral("order by CategoryName, FoodCode"));
}

void clsListFoodPrice::PrintRow(const ReportRow& row)
{
    CategoryHeading(category_, row["CategoryName"], 0.5);
    Item(AsStored(row["FoodCode"]), 0.5);
    Item(AsStored(row["DescriptionLang1"]), TabPos(11), 25);
    Item(reportlib::GetItemTypeDesc(AsStored(row["ItemType"])), TabPos(37), 10);
    Item(reportlib::GetPriceModeDesc(AsStored(row["ShowPriceMode"])), TabPos(48), 10);
    Item(Money(row["DefaultPrice"]), TabPos(60), 17, true, 1);

    // One statement for every item, the item's key bound.
    bool first = true;
    // The inner join drops prices whose service_item_id has no match in qryMealPeriod, and without
    // an order by their sequence is left to the database.
    ForEachRow(QStringLiteral("select b.MealPeriodDesc, a.Price from P_PriceLevel a "
                              "join qryMealPeriod b on a.service_item_id = b.service_item_id where a.FoodItemId = ?"),
               {row["Id"]}, [&](const ReportRow& price) {
                   // The small table's heading waits for the first price row, so an item without
                   // prices gets none.
                   if (first) {
                       first = false;
                       E().pReportLF();
                       Item(QStringLiteral("Meal period                           Price"), TabPos(30), -1, false);
                       Item(QStringLiteral("------------------------------  ------------"), TabPos(30), -1, false);
                   }
                   Item(AsStored(price["MealPeriodDesc"]), TabPos(30), 30);
                   Item(Money(price["Price"]), TabPos(51), 17, false, 1);
               });
    // Ends the item's line when no price row did so; after a price table it is a further line
    // feed.
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListFoodPrice() { return std::make_unique<clsListFoodPrice>(); }

} // namespace qv::reports
