// The sales history of each food category: one line per year, month and meal period with its
// quantity and sales, then per category a total and the average per month sold. It reads the
// kept day rows. Months are told apart by year and month, so March of two years counts twice;
// quantities add exactly and are rounded only in print.
#include "reports/SalesReports.h"

#include <cmath>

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
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select Id,CategoryName,CheckYear,CheckMonth,MealPeriodDesc,sum(SumQty) as SumQty,"
                                         "Round(Sum(SumTotalPrice),4) as SumTotalPrice from qrptHistoryOnItemAnalysis"),
                          Criteria(),
                          QStringLiteral("group by Id,CategoryName,CheckYear,CheckMonth,MealPeriodDesc "
                                         "order by Id,CheckYear,CheckMonth,MealPeriodDesc"));
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        const bool inGroup = run_.key.IsOpen();
        if (run_.key.Starts(row["Id"])) {
            if (inGroup) PrintGroupEnd();
            E().pReportLF();
            Item(AsStored(row["CategoryName"]), 0.75, -1, false);
            E().pReportLF();
        }
        const int64_t month = row["CheckYear"].toInt() * 100LL + row["CheckMonth"].toInt();
        if (month != run_.lastMonth) {
            ++run_.months;
            run_.lastMonth = month;
        }
        const Value quantity = row["SumQty"], sales = row["SumTotalPrice"];
        Item(AsStored(row["CheckYear"]), 1.0);
        Item(AsStored(row["CheckMonth"]), 2.0);
        Item(AsStored(row["MealPeriodDesc"]), 2.4, 25);
        Item(AsStored(quantity), 5.0, 6, true, 1);
        Item(Money(sales), 5.6, 12, false, 1);
        AddMoney(run_.quantity, quantity);
        AddMoney(run_.sales, sales);
    }
    void EndRows() override
    {
        if (run_.key.IsOpen()) PrintGroupEnd();
    }

private:
    struct Run {
        GroupKey key;
        int64_t lastMonth = 0; // year * 100 + month
        int64_t months = 0;
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
    };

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
        Item(QString::number(Round2(run_.quantity.toDouble() / months)), 5.0, 6, true, 1);
        Item(Money(Round2(run_.sales.toDouble() / months)), 5.6, 12, false, 1);
        const GroupKey key = run_.key;
        run_ = Run();
        run_.key = key;
    }

    Run run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewHistoryOnItem() { return std::make_unique<clsHistoryOnItem>(); }

} // namespace qv::reports
