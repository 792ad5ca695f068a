// The payments of the period grouped by pay type: each payment's amount, tips, their sum and the
// time of payment; a subtotal and a count per pay type, then the report's.
#include "reports/SalesReports.h"

#include <optional>

namespace qv::reports {

namespace {

// The payments of the period by pay type, with subtotals and a total.
class clsCheckByPayType : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsCheckByPayType"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        run_ = Run();
        columns_.reset();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Figures {
        Currency amount;
        Currency tips;
        int64_t checks = 0;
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
    void PrintTrailer(const QString& label, const Figures& f) const;
    Run run_;
    std::optional<Columns> columns_;
};

} // namespace

PagedReport::PageSetup clsCheckByPayType::Setup() const
{
    PageSetup p;
    p.orientation = 1;
    p.bodyFontSize = 11;
    p.headMargin = 1.0;
    p.headline = QStringLiteral("Check#           Amount        Tips          Total      Pay Time \r\n"
                                "--------   ------------  ------------  ------------  -------------");
    return p;
}

QString clsCheckByPayType::Statement() const
{
    // Ordered by the pay type: a pay type's payments together, whatever the engine's row order.
    // Only the columns printed: every other one would be carried through the sort of a year's
    // payments for nothing.
    return JoinFilter(QStringLiteral("select Id,PaymentMethod,CheckSerial,PaymentAmount,Tips,PayDate "
                                     "from qrptCheckListingByPayType"),
                      Criteria(), QStringLiteral("order by Id,PayDate,CheckId"));
}

void clsCheckByPayType::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    const bool inGroup = run_.key.IsOpen();
    if (run_.key.Starts(row.At(c.type))) {
        if (inGroup) {
            PrintTrailer(QStringLiteral("Sub Total  : "), run_.group);
            run_.group = Figures();
        }
        E().pReportLF();
        Item(reportlib::RptNVL(row.At(c.method), QStringLiteral("Cash")).toString(), 0.75, -1, false);
        E().pReportLF();
    }
    const Value &amount = row.At(c.amount), &tips = row.At(c.tips), &paid = row.At(c.paid);
    Item(AsStored(row.At(c.serial)), 1.0);
    Item(Money(amount), 2.0, 12, true, 1);
    Item(Money(tips), 3.3, 12, true, 1);
    Item(amount.isNothing() || tips.isNothing() ? QString() : Money(amount.toCurrency() + tips.toCurrency()), 4.6, 12, true, 1);
    Item(TimeOfDay(paid, QStringLiteral("hh:mm:ss am/pm")), 6.0, -1, false);
    for (Figures* f : {&run_.group, &run_.report}) {
        ++f->checks;
        AddMoney(f->amount, amount);
        AddMoney(f->tips, tips);
    }
}

void clsCheckByPayType::EndRows()
{
    if (run_.key.IsOpen()) PrintTrailer(QStringLiteral("Sub Total  : "), run_.group);
    PrintTrailer(QStringLiteral("    Total : "), run_.report);
}

void clsCheckByPayType::PrintTrailer(const QString& label, const Figures& f) const
{
    E().pReportLF();
    Item(label, 1.0);
    Item(Money(f.amount), 2.0, 12, true, 1);
    Item(Money(f.tips), 3.3, 12, true, 1);
    Item(Money(f.amount + f.tips), 4.6, 12, false, 1);
    Item(QStringLiteral("# of Checks: ") + QString::number(f.checks), 1.0, -1, false);
}

std::unique_ptr<reportlib::IReport> NewCheckByPayType() { return std::make_unique<clsCheckByPayType>(); }

} // namespace qv::reports
