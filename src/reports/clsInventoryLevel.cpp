// The stock items by inventory group with pack size, recipe units, cost per pack, reorder
// level, quantity on hand and stock value; a value subtotal per group and a grand total. An
// item at or below its reorder level is marked "* ".
#include "core/LeftChars.h"
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

class clsInventoryLevel : public StockGroupReport {
public:
    static double TabPos(int n) { return n * 0.078 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsInventoryLevel"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;
    double LabelLeft() const override { return TabPos(90); }
    double AmountLeft() const override { return TabPos(108); }
};

} // namespace

PagedReport::PageSetup clsInventoryLevel::Setup() const
{
    return PageSetup::Of(
        2, 10, 0.75,
        QStringLiteral(
            "Id    Item               Pack size Description Unit/Pack Unit name  Cost/Pack  Reorder level Current Qty Total "
            "Cost\r\n"
            "----- ------------------ --------------------- --------- ---------- ---------- ------------- ----------- "
            "----------"));
}

QString clsInventoryLevel::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qrptInventoryLevel"), Criteria(),
                      QStringLiteral("order by GroupId,DisplaySequence,InventoryItemName asc"));
}

void clsInventoryLevel::PrintRow(const ReportRow& row)
{
    StartRow(row["GroupId"], row["InventoryGroupName"]);
    // A Null quantity or cost has no value: it adds 0 and prints blank.
    const Value onHand = row["PackSizeQtyOnHand"], cost = row["CostPerPackSizeQty"];
    const bool valued = !onHand.isNothing() && !cost.isNothing();
    // The average cost that receiving leaves has more decimals than an amount: cut to four first,
    // 15 packs at 2.3333... came to 34.9995 where they are worth 35.
    const Currency value = valued ? Currency::fromDouble(cost.toDouble() * onHand.toDouble()) : Currency();
    AddToGroup(value);

    // At the reorder level counts as low already; without a reorder level nothing is low.
    const Value reorder = row["PackSizeReorderPoint"];
    QString name = AsStored(row["InventoryItemName"]);
    if (!onHand.isNothing() && !reorder.isNothing() && onHand.toDouble() <= reorder.toDouble())
        name = QStringLiteral("* ") + name;

    Item(AsStored(row["Id"]), 0.75);
    Item(name, TabPos(7), 20);
    // Cut before it is set to the right: the engine lets a right-aligned text wider than its
    // field grow to the left, and a long pack size ran back over the item's name.
    Item(LeftChars(AsStored(row["PackSizeDescription"]), 15), TabPos(26), 15, true, 1);
    Item(NumberText(row["RecipeUnitPerPack"], kStockQty), TabPos(50), 9, true, 1);
    Item(AsStored(row["RecipeUnitName"]), TabPos(61), 10);
    Item(NumberText(cost, QStringLiteral("$#,###,##.00")), TabPos(65), 15, true, 1);
    Item(NumberText(reorder, kStockQty), TabPos(82), 12, true, 1);
    Item(NumberText(onHand, kStockQty), TabPos(96), 12, true, 1);
    Item(valued ? NumberText(value.toDouble(), kStockQty) : QString(), TabPos(108), 12, true, 1);
    E().pReportLF();
}

void clsInventoryLevel::EndRows()
{
    StockGroupReport::EndRows();
    Item(QStringLiteral("* - Quantity below reorder level"), 0.75);
}

std::unique_ptr<reportlib::IReport> NewInventoryLevel() { return std::make_unique<clsInventoryLevel>(); }

} // namespace qv::reports
