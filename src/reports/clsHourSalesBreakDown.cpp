// Sales per venue and hour of the day: one line per time slot with the checks, guests and their
// averages, a subtotal per venue (each venue on a page of its own) and a total.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

class clsHourSalesBreakDown : public PagedReport {
public:
    // Character column n of the page, in inches.
    static double TabPos(int n) { return n * 0.09 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsHourSalesBreakDown"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headFontSize = 10;
        p.bodyFontSize = 10;
        p.headMargin = 1.0;
        p.fontBeforeHeader = true;
        p.headline = QStringLiteral("Time slot         Check total   # Check  Per Check   # Guest    Per Guest\r\n"
                                    "----------------  ------------  -------  ----------- -------  ------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select VenueId,VenueName,StartTime,EndTime,Round(Sum(SumTotal),4) as SumTotal,"
                                         "Sum(NumCheck) as NumCheck,Sum(NumGuest) as NumGuest from qrpthoursalesbreakdown"),
                          Criteria(),
                          QStringLiteral("group by VenueId,VenueName,StartTime,EndTime order by VenueId,VenueName,StartTime"));
    }
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override
    {
        const Value venue = row["VenueId"];
        const bool inVenue = run_.key.IsOpen();
        if (run_.key.Starts(venue)) {
            // Every venue after the first on a page of its own, the checks without a table too.
            if (inVenue) {
                PrintSubtotal();
                NextPageWithHeader();
            }
            E().pReportLF();
            Item(venue.toInt() == 0 ? Text(kNoTableVenueText) : AsStored(row["VenueName"]), 0.75, -1, false);
            E().pReportLF();
        }
        Figures f;
        AddMoney(f.sales, row["SumTotal"]);
        AddCount(f.checks, row["NumCheck"]);
        AddCount(f.guests, row["NumGuest"]);
        PrintFigures(AsStored(row["StartTime"]) + u'-' + AsStored(row["EndTime"]), 1.0, f);
        for (Figures* sum : {&run_.group, &run_.report}) {
            sum->sales += f.sales;
            sum->checks += f.checks;
            sum->guests += f.guests;
        }
    }
    void EndRows() override
    {
        if (run_.key.IsOpen()) PrintSubtotal();
        PrintFigures(QStringLiteral("  *** Total***"), 0.5, run_.report);
    }

private:
    struct Figures {
        Currency sales;
        int64_t checks = 0;
        int64_t guests = 0;
    };
    using Run = GroupedRun<Figures>;
    // An average only over a count above 0; the line ends in any case.
    void PrintFigures(const QString& label, double left, const Figures& f) const
    {
        const double sales = f.sales.toDouble();
        Item(label, left);
        Item(Money(f.sales), TabPos(19), 12, true, 1);
        Item(QString::number(f.checks), TabPos(33), 7, true, 1);
        Item(f.checks > 0 ? Money(sales / static_cast<double>(f.checks)) : QString(), TabPos(42), 12, true, 1);
        Item(QString::number(f.guests), TabPos(54), 7, true, 1);
        Item(f.guests > 0 ? Money(sales / static_cast<double>(f.guests)) : QString(), TabPos(62), 12, false, 1);
    }
    void PrintSubtotal()
    {
        E().pReportLF();
        PrintFigures(QStringLiteral("  *** Sub Total***"), 0.5, run_.group);
        run_.group = Figures();
    }

    Run run_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewHourSalesBreakDown() { return std::make_unique<clsHourSalesBreakDown>(); }

} // namespace qv::reports
