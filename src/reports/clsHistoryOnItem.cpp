// The sales history of each food category: one line per year, month and meal period with its
// quantity and sales, then per category a total and the average per month sold. It reads the
// kept day rows. Months are told apart by year and month, so March of two years counts twice;
// quantities add exactly and are rounded only in print.
#include "reports/SalesReports.h"
#include "reports/SummedRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace qv::reports {

namespace {

class clsHistoryOnItem : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsHistoryOnItem"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.headline = QStringLiteral("Year   Month      Period                     Qty         Total \r\n"
                                    "----   -----   -------------------------   ------  ------------");
        return p;
    }
    // The day rows as they are kept: they are summed by category, month and meal period here, in
    // the statement's group and order, since the database would sort every day row of the range
    // to group them.
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select Id,CategoryName,CheckYear,CheckMonth,MealPeriodDesc,SumQty,SumTotalPrice "
                                         "from qrptHistoryOnItemAnalysis"),
                          Criteria());
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        if (!run_.columns) run_.columns.emplace(row);
        const Columns& c = *run_.columns;
        const Value& year = row.At(c.year);
        const Value& month = row.At(c.month);
        const Key key{row.At(c.id).toInt(), year.toInt() * 100 + month.toInt(),
                      run_.periods.GroupOf(run_.periods.Of(row.At(c.period))),
                      run_.categories.GroupOf(run_.categories.Of(row.At(c.categoryName)))};
        auto [at, added] = run_.lines.try_emplace(key);
        Line& line = at->second;
        if (added) {
            line.id = row.At(c.id);
            line.categoryName = row.At(c.categoryName);
            line.year = year;
            line.month = month;
            line.period = row.At(c.period);
        }
        line.quantity.Add(row.At(c.quantity));
        AddMoney(line.sales, row.At(c.sales));
    }
    void EndRows() override
    {
        // In the statement's order: category, year, month, then meal period as the column orders
        // its names (Null first).
        const std::vector<int> periodPlaces = run_.periods.GroupPlaces(), categoryPlaces = run_.categories.GroupPlaces();
        std::vector<std::pair<std::array<int64_t, 4>, const Line*>> order;
        order.reserve(run_.lines.size());
        for (const auto& [key, line] : run_.lines)
            order.push_back({{key.id, key.month, periodPlaces[static_cast<size_t>(key.period)],
                              categoryPlaces[static_cast<size_t>(key.categoryName)]},
                             &line});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : order) PrintLine(*entry.second);
        if (run_.key.IsOpen()) PrintGroupEnd();
    }

private:
    // The positions of the statement's columns, found on the first row of a pass.
    struct Columns {
        int id, categoryName, year, month, period, quantity, sales;
        explicit Columns(const ReportRow& r)
            : id(r.Position("Id")), categoryName(r.Position("CategoryName")), year(r.Position("CheckYear")),
              month(r.Position("CheckMonth")), period(r.Position("MealPeriodDesc")), quantity(r.Position("SumQty")),
              sales(r.Position("SumTotalPrice"))
        {
        }
    };
    // A printed line: the statement's group (the category's name and the meal period by their
    // groups of spellings, as the database groups the text columns).
    struct Key {
        int64_t id;
        int64_t month; // year * 100 + month
        int period;
        int categoryName;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept
        {
            return std::hash<int64_t>()(k.id * 1000003 + k.month) ^ (static_cast<size_t>(k.period) << 20) ^
                   static_cast<size_t>(k.categoryName);
        }
    };
    struct Line {
        Value id, categoryName, year, month, period; // as the group's first day row has them
        SummedQuantity quantity;
        Currency sales;
    };
    struct Run {
        std::optional<Columns> columns;
        TextKeys periods{true};
        TextKeys categories{true};
        std::unordered_map<Key, Line, KeyHash> lines;
        GroupKey key;
        int64_t lastMonth = 0; // year * 100 + month
        int64_t months = 0;
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
    };

    void PrintLine(const Line& line)
    {
        const bool inGroup = run_.key.IsOpen();
        if (run_.key.Starts(line.id)) {
            if (inGroup) PrintGroupEnd();
            E().pReportLF();
            Item(AsStored(line.categoryName), 0.75, -1, false);
            E().pReportLF();
        }
        const int64_t month = line.year.toInt() * 100LL + line.month.toInt();
        if (month != run_.lastMonth) {
            ++run_.months;
            run_.lastMonth = month;
        }
        const Value quantity = line.quantity.AsValue();
        Item(AsStored(line.year), 1.0);
        Item(AsStored(line.month), 2.0);
        Item(AsStored(line.period), 2.4, 25);
        Item(AsStored(quantity), 5.0, 6, true, 1);
        Item(Money(line.sales), 5.6, 12, false, 1);
        AddMoney(run_.quantity, quantity);
        run_.sales += line.sales;
    }

    static double Round2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

    void PrintGroupEnd()
    {
        E().pReportLF();
        Item(QStringLiteral("  ***Total***"), 3.5);
        Item(run_.quantity.toString(), 5.0, 6, true, 1);
        Item(Money(run_.sales), 5.6, 12, false, 1);
        // A group has at least its first row's month.
        const double months = static_cast<double>(run_.months);
        Item(QStringLiteral("**Avg/Month**"), 3.5);
        // Written as the quantities are: a short form of six digits showed 12345.67 a month as
        // 12345.7 and a million as 1.23457e+06.
        Item(AsStored(Value(Round2(run_.quantity.toDouble() / months))), 5.0, 6, true, 1);
        Item(Money(Round2(run_.sales.toDouble() / months)), 5.6, 12, false, 1);
        run_.lastMonth = 0;
        run_.months = 0;
        run_.quantity = Currency();
        run_.sales = Currency();
    }

    Run run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewHistoryOnItem() { return std::make_unique<clsHistoryOnItem>(); }

} // namespace qv::reports
