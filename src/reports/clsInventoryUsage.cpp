// The stock used in a period by inventory group: per stock item the recipe units used, the
// cost of one unit and the extended cost; a cost subtotal per group and a grand total.
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

class clsInventoryUsage : public StockGroupReport {
public:
    static double TabPos(int n) { return n * 0.078 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsInventoryUsage"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void PrintRow(const ReportRow& row) override;
    double LabelLeft() const override { return TabPos(50); }
    double AmountLeft() const override { return TabPos(72); }
};

} // namespace

PagedReport::PageSetup clsInventoryUsage::Setup() const
{
    return PageSetup::Of(1, 10, 0.75,
                         QStringLiteral("Id    Description                Use Qty     Unit          Unit Cost    Ext. Cost\r\n"
                                        "----- ------------------------- ---------- ------------- -----------  -----------"));
}

// The list holds a row per item and day of use: the period's days of one item add up to its
// one line.
QString clsInventoryUsage::Statement() const
{
    return JoinFilter(QStringLiteral("select GroupId, InventoryGroupName, DisplaySequence, InventoryItemId, InventoryItemName, "
                                     "sum(UnitUse) AS UnitUse, RecipeUnitName, CostPerPackSizeQty, RecipeUnitPerPack "
                                     "from qrptInventoryUsage"),
                      Criteria(),
                      QStringLiteral("group by GroupId, InventoryGroupName, DisplaySequence, InventoryItemId, "
                                     "InventoryItemName, RecipeUnitName, CostPerPackSizeQty, RecipeUnitPerPack "
                                     "order by GroupId,DisplaySequence,InventoryItemName asc"));
}

void clsInventoryUsage::PrintRow(const ReportRow& row)
{
    StartRow(row["GroupId"], row["InventoryGroupName"]);
    // The unit cost is rounded to the ten-thousandth before it is multiplied.
    const Value use = row["UnitUse"];
    const Currency unitCost = RecipeUnitCost(row["CostPerPackSizeQty"], row["RecipeUnitPerPack"]);
    const Currency extended = use.isNothing() ? Currency() : unitCost * use.toDouble();
    AddToGroup(extended);

    Item(AsStored(row["InventoryItemId"]), 0.75);
    Item(AsStored(row["InventoryItemName"]), TabPos(7), 20);
    Item(NumberText(use, kStockQty), TabPos(26), 15, true, 1);
    Item(AsStored(row["RecipeUnitName"]), TabPos(47), 10);
    Item(NumberText(unitCost.toDouble(), kStockQty), TabPos(58), 12, true, 1);
    Item(use.isNothing() ? QString() : NumberText(extended.toDouble(), kStockQty), TabPos(72), 12, true, 1);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewInventoryUsage() { return std::make_unique<clsInventoryUsage>(); }

} // namespace qv::reports
