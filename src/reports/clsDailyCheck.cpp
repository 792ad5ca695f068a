// Every closed check of the period, dine-in checks and quick-service checks in two sections: one
// line per check with its item total, discount, surcharge, extras and total, its payments beside
// and under it; a subtotal per section and a total.
#include "reports/SalesReports.h"

#include <optional>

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
        columns_.reset();
    }
    void PrintRow(const ReportRow& row) override
    {
        if (!columns_) columns_.emplace(row);
        const Columns& c = *columns_;
        const Value& type = row.At(c.type);
        const bool inSection = run_.section.IsOpen();
        if (run_.section.Starts(type)) {
            if (inSection) {
                PrintSubtotal();
                NextPageWithHeader();
            }
            Item(type.toString() == QLatin1String("D") ? QStringLiteral("Dine in") : QStringLiteral("Quick Service"), 0.5, -1,
                 false);
        }
        if (run_.check.Starts(row.At(c.check))) {
            Item(AsStored(row.At(c.serial)), 0.5);
            Item(AsStored(row.At(c.date)).left(10), 1.1, 10, true, 1);
            const Value &items = row.At(c.items), &discount = row.At(c.discount), &surcharge = row.At(c.surcharge),
                        &extra = row.At(c.extra), &total = row.At(c.total);
            Figures f;
            AddMoney(f.items, items);
            AddMoney(f.discount, discount);
            AddMoney(f.surcharge, surcharge);
            AddMoney(f.extra, extra);
            AddMoney(f.total, total);
            Item(Money(items), 2.1, 12, true, 1);
            Item(Money(discount), 3.2, 12, true, 1);
            Item(Money(surcharge), 4.3, 12, true, 1);
            Item(Money(extra), 5.4, 12, true, 1);
            Item(Money(total), 6.5, 12, true, 1);
            run_.group.Add(f);
            run_.report.Add(f);
        }
        // A check without a payment has no pay method either.
        const Value& method = row.At(c.method);
        const QString payType = row.At(c.payment).isNothing() ? QString() : method.isNothing() ? cash_ : method.toString();
        const Value& amount = row.At(c.amount);
        Item(Money(amount), 7.6, 12, true, 1);
        Item(payType, 8.8, 15, false);
        AddMoney(run_.group.paid, amount);
        AddMoney(run_.report.paid, amount);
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
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int type, check, serial, date, items, discount, surcharge, extra, total, amount, method, payment;
        explicit Columns(const ReportRow& r)
            : type(r.Position("CheckType")), check(r.Position("CheckId")), serial(r.Position("CheckSerial")),
              date(r.Position("CheckDate")), items(r.Position("ItemSubTotal")), discount(r.Position("DiscountTotal")),
              surcharge(r.Position("SurchargeTotal")), extra(r.Position("ExtraTotal")), total(r.Position("TotalPrice")),
              amount(r.Position("Amount")), method(r.Position("PaymentMethod")), payment(r.Position("PaymentId"))
        {}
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
    std::optional<Columns> columns_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewDailyCheck() { return std::make_unique<clsDailyCheck>(); }

} // namespace qv::reports
