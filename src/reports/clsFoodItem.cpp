// The food items by category: code, descriptions, level, type, cooking time, printer,
// kitchen, price mode, the ask-quantity and pending flags and the unit, the second-language
// description on a line of its own, then the item's sub-items with their quantities.
#include "reports/ListingReports.h"

namespace qv::reports {

namespace {

// Lists the food items in category and code order, each with a main line, a second description if
// it has one, and its sub-items. PrintRow does this for each row of the main statement and calls
// PrintSubItems, which runs a further query for that item. category_ carries the current heading
// from row to row, so the rows of a category must arrive together; ClearRun empties it for a new
// pass.
class clsFoodItem : public PagedReport {
public:
    // Character column n of the headline as a page position: column 10, where the description
    // starts, lies at 1.02.
    static double TabPos(int n) { return n * 0.072 + 0.3; }

protected:
    QString ClassName() const override { return QStringLiteral("clsFoodItem"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { category_.clear(); }
    void PrintRow(const ReportRow& row) override;

private:
    void PrintSubItems(const Value& itemId);
    QString category_; // the last category heading of the pass
};

// A single letter, since the Qty and Pend columns are only three and four characters wide.
QString YesNoLetter(const Value& v) { return v.toBool() ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

PagedReport::PageSetup clsFoodItem::Setup() const
{
    // The runs of spaces put Menu over column 62, Cook over 79 and Ask over 128, above "level",
    // "(min)" and "Qty" in the next line.
    return PageSetup::Of(
        2, 8, 0.3,
        QStringLiteral("/") + QString(61, u' ') + QStringLiteral("Menu") + QString(13, u' ') + QStringLiteral("Cook") +
            QString(45, u' ') + QStringLiteral("Ask") + QString(10, u' ') +
            QStringLiteral("\r\nFood Code Description               Kitchen description       level Menu Type  (min)  Printer "
                           "       Kitchen         Price Mode Qty Pend  Unit\r\n"
                           "--------- ------------------------- ------------------------- ----- ---------- ------ "
                           "-------------- --------------- ---------- --- ---- -----"));
}

QString clsFoodItem::Statement() const
{
    // Ordering by category first keeps each category under a single heading.
    return JoinFilter(QStringLiteral("select * from qlisFoodItem"), Criteria(), QStringLiteral("order by CategoryName,FoodCode"));
}

void clsFoodItem::PrintRow(const ReportRow& row)
{
    CategoryHeading(category_, row["CategoryName"], 0.3);
    const Value status = row["rec_status"];
    // An item whose status is set and differs from A gets a star to the left of its code; a Null
    // status gets none.
    if (!status.isNothing() && status.toString() != QLatin1String("A")) Item(QStringLiteral("*"), 0.1);
    Item(AsStored(row["FoodCode"]), 0.3);
    Item(AsStored(row["DescriptionLang1"]), TabPos(10), 25);
    Item(AsStored(row["KitchenDescription"]), TabPos(36), 25);
    Item(NumberText(row["ItemLevel"]), TabPos(62), 10);
    Item(reportlib::GetItemTypeDesc(row["ItemType"].toString()), TabPos(68), 10);
    Item(NumberText(row["CookTime"]), TabPos(79), 5);
    Item(AsStored(row["PrinterName"]), TabPos(86), 15);
    Item(AsStored(row["KitchenName"]), TabPos(103), 15);
    Item(reportlib::GetPriceModeDesc(row["ShowPriceMode"].toString()), TabPos(117), 10);
    Item(YesNoLetter(row["IsAskQuantity"]), TabPos(128), 1);
    Item(YesNoLetter(row["IsPending"]), TabPos(133), 1);
    Item(AsStored(row["UnitName"]), TabPos(136), 8, false);
    const QString second = AsStored(row["DescriptionLang2"]);
    // Items without a second description take up no extra line.
    if (!second.isEmpty()) Item(second, TabPos(10), 25, false);
    PrintSubItems(row["Id"]);
    E().pReportLF();
}

void clsFoodItem::PrintSubItems(const Value& itemId)
{
    // The heading waits for the first sub-item, so an item without any prints nothing here.
    bool first = true;
    // One statement text for every item, its key bound: prepared once per pass.
    ForEachRow(QStringLiteral("select a.FoodCode,a.DescriptionLang1,b.SubItemQuantity from P_FoodItem a "
                              "join P_ItemSubItem b on a.id=b.SubItemId where b.ItemId=? order by b.id"),
               {itemId}, [&](const ReportRow& sub) {
                   if (first) {
                       first = false;
                       E().pReportLF();
                       Item(QStringLiteral("Subitem:  Food Code   Description              Quantity"), 0.3, -1, false);
                       Item(QStringLiteral("          ---------  ------------------------- --------"), 0.3, -1, false);
                   }
                   // Columns 10 and 21 match the dashes of the sub-item heading, not those of the
                   // page headline.
                   Item(AsStored(sub["FoodCode"]), TabPos(10), 10);
                   Item(AsStored(sub["DescriptionLang1"]), TabPos(21), 25);
                   Item(NumberText(sub["SubItemQuantity"]), TabPos(48), 5, false);
               });
}

std::unique_ptr<reportlib::IReport> NewFoodItem() { return std::make_unique<clsFoodItem>(); }

} // namespace qv::reports
