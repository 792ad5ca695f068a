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
    // One statement: each item's sales per meal period. The items' lines, their categories' split
    // by meal period and the range's sales (the base of every share) are all summed from it, so
    // the range is read once; the listing is printed at the end, when the base is known.
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1,"
                                         "COALESCE(MealPeriodDesc,'Other') as MealPeriod,"
                                         "sum(Quantity) as SumQuantity,Round(Sum(SalesTotal),4) as SumTotalSales "
                                         "from qrptItemSales"),
                          Criteria(),
                          QStringLiteral("group by CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1,MealPeriod "
                                         "order by CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1"));
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        const Value category = row["CategoryId"], itemId = row["ItemId"];
        const Value quantity = row["SumQuantity"], sales = row["SumTotalSales"];
        if (run_.items.empty() || !SameItem(run_.items.back(), row))
            run_.items.push_back({category, row["CategoryName"], itemId, row["FoodCode"], row["DescriptionLang1"], {}, {}});
        run_.items.back().quantity.Add(quantity);
        AddMoney(run_.items.back().sales, sales);
        AddMoney(run_.rangeSales, sales);
        Period& p = PeriodOf(category.toString(), row["MealPeriod"].toString());
        p.quantity.Add(quantity);
        AddMoney(p.sales, sales);
    }
    void EndRows() override
    {
        for (const ItemLine& line : run_.items) PrintItem(line);
        if (run_.key.IsOpen()) PrintCategoryEnd();
        E().pReportLF();
        Item(QStringLiteral("      *** Total ***"), 1.6);
        Item(run_.report.quantity.toString(), 4.5, 7, true, 1);
        Item(Money(run_.report.sales), 5.5, 12, true, 1);
        Item(ShareText(run_.report.share), 6.6, 12, false, 1);
        E().pReportLF();
    }

private:
    // A quantity summed exactly; Null while no row had one, as the database's sum.
    struct Quantity {
        Currency sum;
        bool any = false;
        void Add(const Value& v)
        {
            if (v.isNothing()) return;
            sum += v.toCurrency();
            any = true;
        }
        Value AsValue() const { return any ? Value(sum.toDouble()) : Value::null(); }
    };
    struct ItemLine {
        Value category, categoryName, itemId, foodCode, description;
        Quantity quantity;
        Currency sales;
    };
    struct Figures {
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
        double share = 0; // percent of the range's sales
    };
    struct Period {
        QString name;
        Quantity quantity;
        Currency sales;
    };
    struct Run {
        Currency rangeSales;
        std::vector<ItemLine> items;                    // in the listing's order
        std::map<QString, std::vector<Period>> periods; // by category id, as text
        GroupKey key;
        QString category;
        Figures group;
        Figures report;
    };

    // The rows of one item come together (the statement orders by item); an item is its
    // category and its id, the names going with them.
    static bool SameItem(const ItemLine& line, const ReportRow& row)
    {
        const auto same = [](const Value& a, const Value& b) {
            return a.isNothing() ? b.isNothing() : !b.isNothing() && a.toString() == b.toString();
        };
        return same(line.category, row["CategoryId"]) && same(line.itemId, row["ItemId"]);
    }
    // The category's meal period, kept in the order the database orders the period names (as
    // plain text: the name is a made value, compared byte by byte).
    Period& PeriodOf(const QString& category, const QString& name)
    {
        std::vector<Period>& list = run_.periods[category];
        const QByteArray key = name.toUtf8();
        auto at = list.begin();
        for (; at != list.end(); ++at) {
            const QByteArray other = at->name.toUtf8();
            if (other == key) return *at;
            if (key < other) break;
        }
        return *list.insert(at, Period{name, {}, {}});
    }

    void PrintItem(const ItemLine& line)
    {
        const bool inCategory = run_.key.IsOpen();
        if (run_.key.Starts(line.category)) {
            if (inCategory) PrintCategoryEnd();
            run_.category = line.category.toString();
            Item(AsStored(line.categoryName), 0.5, -1, false);
        }
        const Value quantity = line.quantity.AsValue();
        Item(AsStored(line.foodCode), 1.0);
        Item(AsStored(line.description), 1.8);
        Item(AsStored(quantity), 3.8, 7, true, 1);
        Item(Money(line.sales), 4.8, 12, true, 1);
        const std::optional<double> share = Share(line.sales);
        Item(share ? Money(*share) : QString(), 5.9, 12, false, 1);
        for (Figures* f : {&run_.group, &run_.report}) {
            AddMoney(f->quantity, quantity);
            f->sales += line.sales;
            if (share) f->share += *share;
        }
    }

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
                Item(AsStored(p.quantity.AsValue()), 4.5, 7, true, 1);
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
