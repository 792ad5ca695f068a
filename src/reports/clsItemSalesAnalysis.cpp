// Every item sold in the range, grouped by food category: per item its code, name, quantity,
// sales and share of the range's sales; per category a subtotal and a split by meal period; a
// grand total. It reads the kept day rows, so a year costs no more than its days and items.
// Quantities add exactly and are rounded only in print; a share of a range whose sales add up
// to 0 is left blank.
#include "reports/SalesReports.h"

#include "reports/SummedRows.h"

#include <algorithm>
#include <map>
#include <optional>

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
    // One statement: the day rows of the range, each an item's sales in a meal period. The
    // items' lines, their categories' split by meal period and the range's sales (the base of
    // every share) are all summed from it here, so the range is read once and never sorted; the
    // listing is printed at the end, when the base is known.
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select CategoryId,CategoryName,ItemId,FoodCode,DescriptionLang1,MealPeriodDesc,"
                                         "Quantity,SalesTotal from qrptItemSales"),
                          Criteria());
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        if (!run_.columns) run_.columns.emplace(row);
        const Columns& c = *run_.columns;
        const Value& category = row.At(c.category);
        const Value& itemId = row.At(c.itemId);
        auto [at, added] = run_.itemAt.try_emplace({category.toInt(), itemId.toInt()}, run_.items.size());
        if (added)
            run_.items.push_back(
                {category, row.At(c.categoryName), itemId, row.At(c.foodCode), row.At(c.description), {}, {}, {}});
        ItemLine& line = run_.items[at->second];
        const Value& quantity = row.At(c.quantity);
        const Value& sales = row.At(c.sales);
        line.quantity.Add(quantity);
        AddMoney(line.sales, sales);
        AddMoney(run_.rangeSales, sales);
        // A check without a meal period is under "Other".
        const Value& period = row.At(c.period);
        const QString name = period.isNothing() ? QStringLiteral("Other") : period.toString();
        auto p = std::find_if(line.periods.begin(), line.periods.end(), [&](const Period& x) { return x.name == name; });
        if (p == line.periods.end()) p = line.periods.insert(line.periods.end(), Period{name, {}, {}});
        p->quantity.Add(quantity);
        AddMoney(p->sales, sales);
    }
    void EndRows() override
    {
        // The items in the listing's order: category, its name, item, code and name.
        std::vector<const ItemLine*> order;
        order.reserve(run_.items.size());
        for (const ItemLine& line : run_.items) order.push_back(&line);
        std::sort(order.begin(), order.end(), [](const ItemLine* a, const ItemLine* b) { return ListedBefore(*a, *b); });
        for (const ItemLine* line : order) {
            for (const Period& p : line->periods) {
                Period& sum = PeriodOf(line->category.toString(), p.name);
                sum.quantity.Add(p.quantity);
                sum.sales += p.sales;
            }
            PrintItem(*line);
        }
        if (run_.key.IsOpen()) PrintCategoryEnd();
        E().pReportLF();
        Item(QStringLiteral("      *** Total ***"), 1.6);
        Item(run_.report.quantity.toString(), 4.5, 7, true, 1);
        Item(Money(run_.report.sales), 5.5, 12, true, 1);
        Item(ShareText(run_.report.share), 6.6, 12, false, 1);
        E().pReportLF();
    }

private:
    // The positions of the statement's columns, found on the first row of a pass.
    struct Columns {
        int category, categoryName, itemId, foodCode, description, period, quantity, sales;
        explicit Columns(const ReportRow& r)
            : category(r.Position("CategoryId")), categoryName(r.Position("CategoryName")), itemId(r.Position("ItemId")),
              foodCode(r.Position("FoodCode")), description(r.Position("DescriptionLang1")), period(r.Position("MealPeriodDesc")),
              quantity(r.Position("Quantity")), sales(r.Position("SalesTotal"))
        {
        }
    };
    struct Period {
        QString name;
        SummedQuantity quantity;
        Currency sales;
    };
    // An item's line: its category and its id, the names going with them, and its meal periods
    // in the order first read.
    struct ItemLine {
        Value category, categoryName, itemId, foodCode, description;
        SummedQuantity quantity;
        Currency sales;
        std::vector<Period> periods;
    };
    struct Figures {
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
        double share = 0; // percent of the range's sales
    };
    struct Run {
        std::optional<Columns> columns;
        Currency rangeSales;
        std::vector<ItemLine> items;                          // in the order first read
        std::map<std::pair<int64_t, int64_t>, size_t> itemAt; // category and item -> its line
        std::map<QString, std::vector<Period>> periods;       // by category id, as text
        GroupKey key;
        QString category;
        Figures group;
        Figures report;
    };

    // The statement's order: category, its name (as the column orders names, Null first), item,
    // code, item name. The category and the item make the line, so the names rarely decide.
    static bool ListedBefore(const ItemLine& a, const ItemLine& b)
    {
        const auto number = [](const Value& x, const Value& y) {
            const int64_t i = x.toInt(), j = y.toInt();
            return i < j ? -1 : i > j ? 1 : 0;
        };
        const auto name = [](const Value& x, const Value& y) {
            if (x.isNothing() || y.isNothing()) return int(y.isNothing()) - int(x.isNothing());
            return CompareNames(x, y);
        };
        for (const int d : {number(a.category, b.category), name(a.categoryName, b.categoryName), number(a.itemId, b.itemId),
                            number(a.foodCode, b.foodCode), name(a.description, b.description)})
            if (d != 0) return d < 0;
        return false;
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
