// Every closed check of the period, dine-in checks and quick-service checks in two sections: one
// line per check with its item total, discount, surcharge, extras and total, its payments beside
// and under it; a subtotal per section and a total.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

class clsDailyCheck : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsDailyCheck"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.orientation = 2;
        p.headMargin = 0.5;
        p.headline = QStringLiteral("Check#   Date     Item Total   Discount   Surcharge   Extra Total  Total       Pay Amt  "
                                    "     Pay type \r\n"
                                    "------- --------- ----------- ----------- ----------- ----------- ----------- "
                                    "----------- --------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select * from qrptDailyCheck"), Criteria(),
                          QStringLiteral("order by CheckType,CheckSerial,CheckId,PaymentId"));
    }
    void ClearRun() override
    {
        run_ = Run();
        cash_ = Text(kCashText);
    }
    void PrintRow(const ReportRow& row) override
    {
        const Value type = row["CheckType"];
        const bool inSection = run_.section.IsOpen();
        if (run_.section.Starts(type)) {
            if (inSection) {
                PrintSubtotal();
                NextPageWithHeader();
            }
            Item(type.toString() == QLatin1String("D") ? QStringLiteral("Dine in") : QStringLiteral("Quick Service"), 0.5, -1,
                 false);
        }
        if (run_.check.Starts(row["CheckId"])) {
            Item(AsStored(row["CheckSerial"]), 0.5);
            Item(AsStored(row["CheckDate"]).left(10), 1.1, 10, true, 1);
            Figures f;
            AddMoney(f.items, row["ItemSubTotal"]);
            AddMoney(f.discount, row["DiscountTotal"]);
            AddMoney(f.surcharge, row["SurchargeTotal"]);
            AddMoney(f.extra, row["ExtraTotal"]);
            AddMoney(f.total, row["TotalPrice"]);
            Item(Money(row["ItemSubTotal"]), 2.1, 12, true, 1);
            Item(Money(row["DiscountTotal"]), 3.2, 12, true, 1);
            Item(Money(row["SurchargeTotal"]), 4.3, 12, true, 1);
            Item(Money(row["ExtraTotal"]), 5.4, 12, true, 1);
            Item(Money(row["TotalPrice"]), 6.5, 12, true, 1);
            run_.group.Add(f);
            run_.report.Add(f);
        }
        // A check without a payment has no pay method either.
        const Value method = row["PaymentMethod"];
        const QString payType = row["PaymentId"].isNothing() ? QString() : method.isNothing() ? cash_ : method.toString();
        Item(Money(row["Amount"]), 7.6, 12, true, 1);
        Item(payType, 8.8, 15, false);
        AddMoney(run_.group.paid, row["Amount"]);
        AddMoney(run_.report.paid, row["Amount"]);
    }
    void EndRows() override
    {
        if (run_.section.IsOpen())
            PrintSubtotal();
        else
            E().pReportLF();
        E().pReportLF();
        PrintFigures(QStringLiteral("*** Total ***"), run_.report);
        E().pReportLF();
    }

private:
    struct Figures {
        Currency items, discount, surcharge, extra, total, paid;
        void Add(const Figures& f)
        {
            items += f.items;
            discount += f.discount;
            surcharge += f.surcharge;
            extra += f.extra;
            total += f.total;
        }
    };
    struct Run {
        GroupKey section;
        GroupKey check;
        Figures group;
        Figures report;
    };
    // The figures under the headings of the columns; the line ends.
    void PrintFigures(const QString& label, const Figures& f) const
    {
        Item(label, 0.5);
        Item(Money(f.items), 2.1, 12, true, 1);
        Item(Money(f.discount), 3.2, 12, true, 1);
        Item(Money(f.surcharge), 4.3, 12, true, 1);
        Item(Money(f.extra), 5.4, 12, true, 1);
        Item(Money(f.total), 6.5, 12, true, 1);
        Item(Money(f.paid), 7.6, 12, false, 1);
    }
    void PrintSubtotal()
    {
        E().pReportLF();
        PrintFigures(QStringLiteral("*** SubTotal ***"), run_.group);
        run_.group = Figures();
    }

    Run run_;
    QString cash_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewDailyCheck() { return std::make_unique<clsDailyCheck>(); }

} // namespace qv::reports
