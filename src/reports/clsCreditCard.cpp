// The card slips of the period by pay type: one line per payment with its tip and time, a
// subtotal and a count of slips per pay type, then the totals.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

class clsCreditCard : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsCreditCard"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.fontBeforeHeader = true;
        p.headline = QStringLiteral("Check#           Amount        Tips          Total      Pay Time \r\n"
                                    "--------   ------------  ------------  ------------  -------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select * from qrptCreditCard"), Criteria(),
                          QStringLiteral("order by Id,PaymentMethod,CheckSerial,PaymentId"));
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        const bool inType = run_.key.IsOpen();
        if (run_.key.Starts(row["Id"])) {
            if (inType) PrintSubtotal();
            E().pReportLF();
            Item(AsStored(row["PaymentMethod"]), 0.75, -1, false);
            E().pReportLF();
        }
        const Value amount = row["PaymentAmount"], tips = row["Tips"];
        Currency sum;
        AddMoney(sum, amount);
        AddMoney(sum, tips);
        Item(AsStored(row["CheckSerial"]), 1.0);
        Item(Money(amount), 2.0, 12, true, 1);
        Item(Money(tips), 3.3, 12, true, 1);
        Item(Money(sum), 4.6, 12, true, 1);
        const Value paid = row["PayDate"];
        Item(TimeOfDay(paid, QStringLiteral("hh:mm:ss am/pm")), 6.0, -1, false);
        for (Figures* f : {&run_.group, &run_.report}) {
            ++f->slips;
            AddMoney(f->amount, amount);
            AddMoney(f->tips, tips);
        }
    }
    void EndRows() override
    {
        if (run_.key.IsOpen()) PrintSubtotal();
        E().pReportLF();
        PrintFigures(QStringLiteral("    Total : "), run_.report);
    }

private:
    struct Figures {
        int64_t slips = 0;
        Currency amount;
        Currency tips;
    };
    using Run = GroupedRun<Figures>;
    void PrintFigures(const QString& label, const Figures& f) const
    {
        Item(label, 1.0);
        Item(Money(f.amount), 2.0, 12, true, 1);
        Item(Money(f.tips), 3.3, 12, true, 1);
        Item(Money(f.amount + f.tips), 4.6, 12, false, 1);
        Item(QStringLiteral("    Slips : ") + QString::number(f.slips), 1.0, -1, false);
    }
    void PrintSubtotal()
    {
        E().pReportLF();
        PrintFigures(QStringLiteral("Sub Total : "), run_.group);
        run_.group = Figures();
    }

    Run run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewCreditCard() { return std::make_unique<clsCreditCard>(); }

} // namespace qv::reports
