// Takings by calendar month and pay type: the amounts and tips of each month with a subtotal,
// a summary per pay type with its averages per month of the report, and the grand totals.
#include "reports/SalesReports.h"

#include <algorithm>

namespace qv::reports {

namespace {

class clsPaymentHistory : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsPaymentHistory"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.headline = QStringLiteral("Year  Month   Pay Type           Pay Amount        Tips \r\n"
                                    "----  -----  ------------------  ------------  ------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select CheckYear,CheckMonth,PaymentMethod,Round(Sum(Amount),4) as Amount,"
                                         "Round(Sum(Tips),4) as Tips from qrptPaymentHistory"),
                          Criteria(),
                          QStringLiteral("group by CheckYear,CheckMonth,PaymentMethod "
                                         "order by CheckYear,CheckMonth,PaymentMethod"));
    }
    void ClearRun() override
    {
        run_ = Run();
        cash_ = Text(kCashText);
    }
    void PrintRow(const ReportRow& row) override
    {
        const Value year = row["CheckYear"], month = row["CheckMonth"];
        const Value key =
            year.isNothing() && month.isNothing() ? Value::null() : Value(year.toString() + u'-' + month.toString());
        const bool inMonth = run_.month.IsOpen();
        if (run_.month.Starts(key)) {
            if (inMonth) PrintSubtotal();
            ++run_.months;
        }
        Item(AsStored(year), 1.0);
        Item(AsStored(month), 1.8);
        Item(Method(row), 2.2, 18);
        Item(Money(row["Amount"]), 4.0, 12, true, 1);
        Item(Money(row["Tips"]), 5.3, 12, false, 1);
        for (Currency* sum : {&run_.monthAmount, &run_.amount}) AddMoney(*sum, row["Amount"]);
        for (Currency* sum : {&run_.monthTips, &run_.tips}) AddMoney(*sum, row["Tips"]);
        MethodTotal& m = MethodOf(row["PaymentMethod"]);
        AddMoney(m.amount, row["Amount"]);
        AddMoney(m.tips, row["Tips"]);
    }
    void EndRows() override
    {
        if (run_.month.IsOpen()) PrintSubtotal();
        E().pReportLF();
        Item(QStringLiteral("Pay Type            Amount Total   Tips Total   Avg Amt/Mon   Avg Tips/Mon"), 1.0, -1, false);
        Item(QStringLiteral("------------------  ------------  ------------  ------------  ------------"), 1.0, -1, false);
        const double months = static_cast<double>(run_.months);
        for (const MethodTotal& m : SortedMethods()) {
            Item(m.method.isNothing() ? cash_ : m.method.toString(), 1.0, 18);
            Item(Money(m.amount), 3.0, 10, true, 1);
            Item(Money(m.tips), 4.3, 10, true, 1);
            // Without a month in the listing there is nothing to average over.
            const bool some = months > 0;
            Item(some ? Money(m.amount.toDouble() / months) : QString(), 5.6, 10, true, 1);
            Item(some ? Money(m.tips.toDouble() / months) : QString(), 6.9, 10, false, 1);
        }
        E().pReportLF();
        E().pReportLF();
        const auto line = [this](const char* label, double value) {
            Item(QString::fromLatin1(label), 1.0);
            Item(Money(value), 4.0, 10, false, 1);
        };
        line("Total Pay Amount     : ", run_.amount.toDouble());
        line("Total Pay Tips     : ", run_.tips.toDouble());
        line("Total Pay Amt/Month  : ", months > 0 ? run_.amount.toDouble() / months : 0.0);
        line("Total Pay Tips/Month : ", months > 0 ? run_.tips.toDouble() / months : 0.0);
    }

private:
    // A pay type's figures over the whole range, for the summary: summed from the listing's
    // rows, so the range is read once.
    struct MethodTotal {
        Value method; // Null for cash
        Currency amount, tips;
    };
    struct Run {
        GroupKey month;
        int64_t months = 0;
        Currency monthAmount, monthTips;
        Currency amount, tips;
        std::vector<MethodTotal> methods;
    };
    // The pay type's figures; pay types are told apart as the list groups them (letters in any
    // case are one name).
    MethodTotal& MethodOf(const Value& method)
    {
        for (MethodTotal& m : run_.methods)
            if (m.method.isNothing() ? method.isNothing() : !method.isNothing() && SameName(m.method, method)) return m;
        run_.methods.push_back({method.isNothing() ? Value::null() : method, {}, {}});
        return run_.methods.back();
    }
    // The summary's order, as the list orders names: cash first, then by name, letters in any case
    // alike.
    std::vector<MethodTotal> SortedMethods() const
    {
        std::vector<MethodTotal> sorted = run_.methods;
        std::stable_sort(sorted.begin(), sorted.end(), [](const MethodTotal& a, const MethodTotal& b) {
            if (a.method.isNothing() || b.method.isNothing()) return a.method.isNothing() && !b.method.isNothing();
            return CompareNames(a.method, b.method) < 0;
        });
        return sorted;
    }
    // Cash has no pay method of its own.
    QString Method(const ReportRow& row) const
    {
        const Value method = row["PaymentMethod"];
        return method.isNothing() ? cash_ : method.toString();
    }
    void PrintSubtotal()
    {
        E().pReportLF();
        Item(QStringLiteral("SubTotal:"), 1.5);
        Item(Money(run_.monthAmount), 4.0, 12, true, 1);
        Item(Money(run_.monthTips), 5.3, 12, false, 1);
        E().pReportLF();
        E().pReportLF();
        run_.monthAmount = run_.monthTips = Currency();
    }

    Run run_;
    QString cash_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewPaymentHistory() { return std::make_unique<clsPaymentHistory>(); }

} // namespace qv::reports
