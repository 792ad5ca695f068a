/*
 * Prints stock rows by group, with a subtotal when the key changes and a grand total at the end.
 * StartRow must run before AddToGroup for a row, since it prints and clears the previous group's
 * sum.
 */
#include "reports/InventoryReports.h"

namespace qv::reports {

Currency RecipeUnitCost(const Value& costPerPack, const Value& unitsPerPack)
{
    const double units = unitsPerPack.toDouble();
    // A pack of 24 costing 12.00 gives 0.50 a unit; zero units give zero instead of a division by
    // zero.
    if (costPerPack.isNothing() || units == 0) return Currency();
    return Currency::fromDouble(costPerPack.toDouble() / units);
}

void StockGroupReport::ClearRun()
{
    key_.Reset();
    group_ = Currency();
    report_ = Currency();
}

void StockGroupReport::StartRow(const Value& groupKey, const Value& groupName)
{
    if (groupKey.isNothing() && key_.IsOpen()) return;
    if (!key_.Starts(groupKey)) return;
    // Rows before this one belong to a group that ends here.
    if (RowCount() > 1) TotalLine(QStringLiteral("***  Subtotal  ***"), group_);
    group_ = Currency();
    // Only a Null key that opens the pass gets here: its rows are summed without a heading.
    if (groupKey.isNothing()) return;
    E().pReportLF();
    Item(AsStored(groupName), 0.5, -1, false);
    E().pReportLF();
}

void StockGroupReport::AddToGroup(Currency amount)
{
    group_ += amount;
    report_ += amount;
}

void StockGroupReport::EndRows()
{
    if (RowCount() == 0) return;
    TotalLine(QStringLiteral("***  Subtotal  ***"), group_);
    TotalLine(QStringLiteral("*** Grand total ***"), report_);
}

void StockGroupReport::TotalLine(const QString& label, Currency amount) const
{
    E().pReportLF();
    Item(label, LabelLeft());
    Item(Money(amount), AmountLeft(), 12, false, 1);
    E().pReportLF();
}

} // namespace qv::reports
