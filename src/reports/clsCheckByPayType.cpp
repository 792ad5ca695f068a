// The payments of the period grouped by pay type: each payment's amount, tips, their sum and the
// time of payment; a subtotal and a count per pay type, then the report's.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

// The payments of the period by pay type, with subtotals and a total.
class clsCheckByPayType : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsCheckByPayType"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Figures {
        Currency amount;
        Currency tips;
        int64_t checks = 0;
    };
    using Run = GroupedRun<Figures>;
    void PrintTrailer(const QString& label, const Figures& f) const;
    Run run_;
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
    return JoinFilter(QStringLiteral("select * from qrptCheckListingByPayType"), Criteria(),
                      QStringLiteral("order by Id,PayDate,CheckId"));
}

void clsCheckByPayType::PrintRow(const ReportRow& row)
{
    const bool inGroup = run_.key.IsOpen();
    if (run_.key.Starts(row["Id"])) {
        if (inGroup) {
            PrintTrailer(QStringLiteral("Sub Total  : "), run_.group);
            run_.group = Figures();
        }
        E().pReportLF();
        Item(reportlib::RptNVL(row["PaymentMethod"], QStringLiteral("Cash")).toString(), 0.75, -1, false);
        E().pReportLF();
    }
    const Value amount = row["PaymentAmount"], tips = row["Tips"], paid = row["PayDate"];
    Item(AsStored(row["CheckSerial"]), 1.0);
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
