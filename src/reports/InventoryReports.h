#pragma once
// The listings of formulas, meal periods, prices and members, and the stock reports: stock
// level, count sheet, recipe costs, stock used and the purchase order sent to a vendor. Each
// reads its list of the main database (db/main/26_reports_inventory.sql and the tables of the
// inventory) through PagedReport's print cycle.
#include "reports/ReportRun.h"

#include <memory>

namespace qv::reports {

// The report classes, each in its own file and made by its function.
std::unique_ptr<reportlib::IReport> NewListFormula();
std::unique_ptr<reportlib::IReport> NewListMealPeriod();
std::unique_ptr<reportlib::IReport> NewListFoodPrice();
std::unique_ptr<reportlib::IReport> NewCustomerList();
std::unique_ptr<reportlib::IReport> NewPurchaseOrder();
std::unique_ptr<reportlib::IReport> NewInventoryLevel();
std::unique_ptr<reportlib::IReport> NewInventoryCount();
std::unique_ptr<reportlib::IReport> NewRecipeCostList();
std::unique_ptr<reportlib::IReport> NewInventoryUsage();

// The pattern of the stock reports' quantities and unit costs.
inline const QString kStockQty = QStringLiteral("###,###.00");

// The cost of one recipe unit of a stock item: the pack's cost over its recipe units, to the
// ten-thousandth. A pack of no recipe units (or a Null figure) costs 0 a unit.
Currency RecipeUnitCost(const Value& costPerPack, const Value& unitsPerPack);

// A stock report grouped by inventory group: a heading per group key, a subtotal per group
// and a grand total of the money the rows add.
//   - A row whose group key is Null starts no group and ends none: it counts in the group above
//     it; such rows at the start print without a heading and get a subtotal of their own.
//   - Two groups of one name are two groups: the break follows the key.
class StockGroupReport : public PagedReport {
protected:
    // The column of the total labels and of their amounts.
    virtual double LabelLeft() const = 0;
    virtual double AmountLeft() const = 0;

    void ClearRun() override;
    // Before a row is printed: the trailer of the group it ends and the heading of the group it
    // starts.
    void StartRow(const Value& groupKey, const Value& groupName);
    void AddToGroup(Currency amount);
    void EndRows() override;

private:
    void TotalLine(const QString& label, Currency amount) const;

    GroupKey key_;
    Currency group_;
    Currency report_;
};

} // namespace qv::reports
