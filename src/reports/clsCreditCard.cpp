// The card slips of the period by pay type: one line per payment with its tip and time, a
// subtotal and a count of slips per pay type, then the totals.
#include "reports/SalesReports.h"

#include <optional>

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
        // Only the columns printed are carried through the sort of a year's slips. The pay
        // method's name follows from its Id, so it orders nothing the Id has not: comparing the
        // names of every two slips of one card would be the sort's dearest step.
        return JoinFilter(QStringLiteral("select Id,PaymentMethod,CheckSerial,PaymentAmount,Tips,PayDate from qrptCreditCard"),
                          Criteria(), QStringLiteral("order by Id,CheckSerial,PaymentId"));
    }
    void ClearRun() override
    {
        run_ = Run();
        columns_.reset();
    }
    void PrintRow(const ReportRow& row) override
    {
        if (!columns_) columns_.emplace(row);
        const Columns& c = *columns_;
        const bool inType = run_.key.IsOpen();
        if (run_.key.Starts(row.At(c.type))) {
            if (inType) PrintSubtotal();
            E().pReportLF();
            Item(AsStored(row.At(c.method)), 0.75, -1, false);
            E().pReportLF();
        }
        const Value &amount = row.At(c.amount), &tips = row.At(c.tips);
        Currency sum;
        AddMoney(sum, amount);
        AddMoney(sum, tips);
        Item(AsStored(row.At(c.serial)), 1.0);
        Item(Money(amount), 2.0, 12, true, 1);
        Item(Money(tips), 3.3, 12, true, 1);
        Item(Money(sum), 4.6, 12, true, 1);
        Item(TimeOfDay(row.At(c.paid), QStringLiteral("hh:mm:ss am/pm")), 6.0, -1, false);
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
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int type, method, serial, amount, tips, paid;
        explicit Columns(const ReportRow& r)
            : type(r.Position("Id")), method(r.Position("PaymentMethod")), serial(r.Position("CheckSerial")),
              amount(r.Position("PaymentAmount")), tips(r.Position("Tips")), paid(r.Position("PayDate"))
        {}
    };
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
    std::optional<Columns> columns_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewCreditCard() { return std::make_unique<clsCreditCard>(); }

} // namespace qv::reports
