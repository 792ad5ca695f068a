// Every item sold in the range, grouped by food category: per item its code, name, quantity,
// sales and share of the range's sales; per category a subtotal and a split by meal period; a
// grand total. It reads the kept day rows, so a year costs no more than its days and items.
// Quantities add exactly and are rounded only in print; a share of a range whose sales add up
// to 0 is left blank.
#include "reports/SalesReports.h"

#include <map>

namespace qv::reports {

namespace {

class clsItemSalesAnalysis : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsItemSalesAnalysis"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.headline = QStringLiteral("Code      Item Name            Sales Qty   Sales           Sales %\r\n"
                                    "-------  --------------------  ---------  --------------  --------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1,"
                                         "sum(Quantity) as SumQuantity,Round(Sum(SalesTotal),4) as SumTotalSales "
                                         "from qrptItemSales"),
                          Criteria(),
                          QStringLiteral("group by CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1 "
                                         "order by CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1"));
    }
    // The range's sales, the base of every share, and the meal-period split of every category,
    // each read with one statement.
    void ClearRun() override
    {
        run_ = Run();
        ForEachRow(JoinFilter(QStringLiteral("select Round(Sum(SalesTotal),4) as RangeSales from qrptItemSales"), Criteria()),
                   Criteria().values, [this](const ReportRow& row) { AddMoney(run_.rangeSales, row["RangeSales"]); });
        ForEachRow(JoinFilter(QStringLiteral("select CategoryId,COALESCE(MealPeriodDesc,'Other') as MealPeriod,"
                                             "Sum(Quantity) as Quantity,Round(Sum(SalesTotal),4) as SalesTotal "
                                             "from qrptItemSales"),
                              Criteria(), QStringLiteral("group by CategoryId,MealPeriod order by CategoryId,MealPeriod")),
                   Criteria().values, [this](const ReportRow& row) {
                       run_.periods[row["CategoryId"].toString()].push_back(
                           {row["MealPeriod"].toString(), row["Quantity"], row["SalesTotal"]});
                   });
    }
    void PrintRow(const ReportRow& row) override
    {
        const Value category = row["CategoryId"];
        const bool inCategory = run_.key.IsOpen();
        if (run_.key.Starts(category)) {
            if (inCategory) PrintCategoryEnd();
            run_.category = category.toString();
            Item(AsStored(row["CategoryName"]), 0.5, -1, false);
        }
        const Value quantity = row["SumQuantity"], sales = row["SumTotalSales"];
        Item(AsStored(row["FoodCode"]), 1.0);
        Item(AsStored(row["DescriptionLang1"]), 1.8);
        Item(AsStored(quantity), 3.8, 7, true, 1);
        Item(Money(sales), 4.8, 12, true, 1);
        Currency amount;
        AddMoney(amount, sales);
        const std::optional<double> share = Share(amount);
        Item(share ? Money(*share) : QString(), 5.9, 12, false, 1);
        for (Figures* f : {&run_.group, &run_.report}) {
            AddMoney(f->quantity, quantity);
            f->sales += amount;
            if (share) f->share += *share;
        }
    }
    void EndRows() override
    {
        if (run_.key.IsOpen()) PrintCategoryEnd();
        E().pReportLF();
        Item(QStringLiteral("      *** Total ***"), 1.6);
        Item(run_.report.quantity.toString(), 4.5, 7, true, 1);
        Item(Money(run_.report.sales), 5.5, 12, true, 1);
        Item(ShareText(run_.report.share), 6.6, 12, false, 1);
        E().pReportLF();
    }

private:
    struct Figures {
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
        double share = 0; // percent of the range's sales
    };
    struct Period {
        QString name;
        Value quantity;
        Value sales;
    };
    struct Run {
        Currency rangeSales;
        std::map<QString, std::vector<Period>> periods; // by category id, as text
        GroupKey key;
        QString category;
        Figures group;
        Figures report;
    };

    // The amount's share of the range's sales in percent; none when the range adds up to 0.
    std::optional<double> Share(Currency amount) const
    {
        if (run_.rangeSales == Currency()) return std::nullopt;
        return amount.toDouble() / run_.rangeSales.toDouble() * 100.0;
    }
    QString ShareText(double share) const { return run_.rangeSales == Currency() ? QString() : Money(share); }

    void PrintCategoryEnd()
    {
        E().pReportLF();
        Item(QStringLiteral("*** Subtotal ***"), 1.6);
        Item(run_.group.quantity.toString(), 3.8, 7, true, 1);
        Item(Money(run_.group.sales), 4.8, 12, true, 1);
        Item(ShareText(run_.group.share), 5.9, 12, false, 1);
        E().pReportLF();
        run_.group = Figures();
        E().pReportLF();
        const auto it = run_.periods.find(run_.category);
        if (it != run_.periods.end()) {
            for (const Period& p : it->second) {
                Item(p.name, 2.0);
                Item(AsStored(p.quantity), 4.5, 7, true, 1);
                Item(Money(p.sales), 5.5, 12, false, 1);
            }
        }
        E().pReportLF();
    }

    Run run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewItemSalesAnalysis() { return std::make_unique<clsItemSalesAnalysis>(); }

} // namespace qv::reports
