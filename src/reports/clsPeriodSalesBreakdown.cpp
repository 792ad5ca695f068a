// Sales per venue and meal period: one line per meal period under its venue, a subtotal per
// venue and a report total, each with its averages per check and per guest.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

// Sales per venue and meal period, with venue subtotals and a total.
class clsPeriodSalesBreakdown : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsPeriodSalesBreakDown"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Figures {
        Currency sales;
        int64_t checks = 0;
        int64_t guests = 0;
    };
    using Run = GroupedRun<Figures>;
    void PrintFigures(const QString& label, const Figures& f) const;
    Run run_;
};

} // namespace

PagedReport::PageSetup clsPeriodSalesBreakdown::Setup() const
{
    return PageSetup::Of(1, 10, 1.0,
                         QStringLiteral("Period             Check total   # Check  Per Check   # Guest    Per Guest\r\n"
                                        "----------------  ------------   ------- -----------  -------  ------------"));
}

QString clsPeriodSalesBreakdown::Statement() const
{
    // Ordered by the venue key: the venue breaks need a venue's rows together, whatever order
    // the engine would group them in.
    return JoinFilter(QStringLiteral("select Id,VenueName,MealPeriodDesc,Round(Sum(TotalPrice),4) as TotalPrice, "
                                     "Sum(NumberOfGuest) as NumberOfGuest, Count(*) as NumberOfCheck "
                                     "from qrptPeriodicSalesBreakdown"),
                      Criteria(), QStringLiteral("group by Id,VenueName,MealPeriodDesc order by Id,VenueName,MealPeriodDesc"));
}

void clsPeriodSalesBreakdown::PrintRow(const ReportRow& row)
{
    const Value id = row["Id"];
    const bool inVenue = run_.key.IsOpen();
    if (run_.key.Starts(id)) {
        if (inVenue) {
            E().pReportLF();
            PrintFigures(QStringLiteral("  *** Sub Total***"), run_.group);
            run_.group = Figures();
        }
        E().pReportLF();
        E().pReportLF();
        const QString name = id.toInt() == 0 ? Ctx().GetRptLangText(kNoTableVenueText) : AsStored(row["VenueName"]);
        Item(name, 0.75, -1, false);
        E().pReportLF();
    }
    const Value sales = row["TotalPrice"], checks = row["NumberOfCheck"], guests = row["NumberOfGuest"];
    Item(AsStored(row["MealPeriodDesc"]), 1.0);
    Item(Money(sales), 2.4, 12, true, 1);
    Item(AsStored(checks), 3.7, 6, true, 1);
    if (checks.toDouble() > 0) Item(Money(sales.toCurrency().toDouble() / checks.toDouble()), 4.2, 12, true, 1);
    Item(AsStored(guests), 5.4, 6, true, 1);
    Item(guests.toDouble() > 0 ? Money(sales.toCurrency().toDouble() / guests.toDouble()) : QString(), 6.0, 12, false, 1);
    for (Figures* f : {&run_.group, &run_.report}) {
        AddMoney(f->sales, sales);
        AddCount(f->checks, checks);
        AddCount(f->guests, guests);
    }
}

void clsPeriodSalesBreakdown::EndRows()
{
    if (run_.key.IsOpen()) {
        E().pReportLF();
        PrintFigures(QStringLiteral("  *** Sub Total***"), run_.group);
    }
    E().pReportLF();
    PrintFigures(QStringLiteral("  *** Total***"), run_.report);
}

// A subtotal or total line. Without guests the line stays open: the next line feed ends it.
void clsPeriodSalesBreakdown::PrintFigures(const QString& label, const Figures& f) const
{
    const double sales = f.sales.toDouble();
    Item(label, 0.5);
    Item(Money(f.sales), 2.4, 12, true, 1);
    Item(QString::number(f.checks), 3.7, 6, true, 1);
    if (f.checks > 0) Item(Money(sales / static_cast<double>(f.checks)), 4.2, 12, true, 1);
    Item(QString::number(f.guests), 5.4, 6, true, 1);
    if (f.guests > 0) Item(Money(sales / static_cast<double>(f.guests)), 6.0, 12, false, 1);
}

std::unique_ptr<reportlib::IReport> NewPeriodSalesBreakdown() { return std::make_unique<clsPeriodSalesBreakdown>(); }

} // namespace qv::reports
