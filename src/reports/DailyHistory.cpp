// The daily histories: sales (clsSalesHistory) and surcharges (clsSurCharge), one line per day,
// then a total line and the averages per day.
#include "reports/SalesReports.h"

#include "core/VbFunctions.h"

namespace qv::reports {

namespace {

// One line per day with a total line and a line of averages per day: the sales history and the
// surcharge history differ only in their list, amount column and positions.
class DailyHistory : public PagedReport {
protected:
    // What tells one history from the other. The doubles are horizontal positions in inches. The
    // two column pointers refer to string literals, so a copied Places stays valid.
    struct Places {
        QString query;
        const char* amountColumn = nullptr;
        const char* orderBy = nullptr;
        QString headline;
        int fontSize = 11;
        bool fontBeforeHeader = false;
        double weekday = 0, amount = 0, checks = 0, perCheck = 0, perCheckZero = 0, guests = 0, perGuest = 0;
        double checksPerDay = 0; // the average line's checks per day
        QString perDayFormat;    // checks and guests per day
    };
    // Setup(), Statement() and ClearRun() each call this on their own, so it must give the same
    // answer every time.
    virtual Places Describe() const = 0;

    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        // A fresh Run drops the sums of an earlier pass, which the new rows would otherwise be
        // added to.
        run_ = Run();
        places_ = Describe();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Run {
        Currency amount;
        int64_t checks = 0;
        int64_t guests = 0;
    };
    Run run_;
    Places places_; // the layout, read once per pass
};

class clsSalesHistory : public DailyHistory {
protected:
    QString ClassName() const override { return QStringLiteral("clsSalesHistory"); }
    Places Describe() const override;

public:
    // Character column n of the page, in inches.
    static double TabPos(int n) { return n * 0.08 + 0.5; }
};

class clsSurCharge : public DailyHistory {
protected:
    QString ClassName() const override { return QStringLiteral("clsSurcharge"); }
    Places Describe() const override;
};

} // namespace

PagedReport::PageSetup DailyHistory::Setup() const
{
    // Asks Describe() and not places_, so the result does not depend on ClearRun() having run
    // first.
    const Places d = Describe();
    PageSetup p = PageSetup::Of(1, d.fontSize, 0.5, d.headline);
    p.fontBeforeHeader = d.fontBeforeHeader;
    return p;
}

QString DailyHistory::Statement() const
{
    const Places d = Describe();
    // The criteria go between the select and the ordering, and orderBy is put in unchanged, so it
    // must be a valid column name of the list.
    return JoinFilter(QStringLiteral("select * from ") + d.query, Criteria(),
                      QStringLiteral("order by ") + QLatin1String(d.orderBy));
}

void DailyHistory::PrintRow(const ReportRow& row)
{
    const Places& d = places_;
    // The amount is read by the name in the layout: TotalPrice for sales, TotalSurcharge for
    // surcharges.
    const Value day = row["CheckDate"], amount = row[d.amountColumn], checks = row["NumberOfCheck"],
                guests = row["NumberOfGuest"];
    // The double serves only the averages of this line; the running total adds the stored amount
    // itself.
    const double value = amount.toCurrency().toDouble();
    Item(Date(day), 0.5);
    Item(WeekdayName(day), d.weekday);
    Item(Money(amount), d.amount, 12, true, 1);
    Item(AsStored(checks), d.checks, 6, true, 1);
    // A day without checks shows a plain 0; one without guests a 0 in the money format.
    if (checks.toDouble() > 0)
        Item(Money(value / checks.toDouble()), d.perCheck, 12, true, 1);
    else
        Item(QStringLiteral("0"), d.perCheckZero, 12, true, 1);
    // A day of 250.00 with 20 guests shows 12.50. The false ends the line, so this item must stay
    // the last.
    Item(Money(guests.toDouble() > 0 ? value / guests.toDouble() : 0.0), d.perGuest, 12, false, 1);
    AddMoney(run_.amount, amount);
    AddCount(run_.checks, checks);
    AddCount(run_.guests, guests);
}

void DailyHistory::EndRows()
{
    const Places& d = places_;
    // One row is one day, so a day without a row does not count: 700.00 over 5 rows averages
    // 140.00 a day even if the period spans 7.
    const int64_t days = RowCount();
    // Returning here also keeps the averages below from dividing by zero days.
    if (days == 0) {
        E().pReportLF();
        Item(QStringLiteral("**** No Record found ****"), 3.0);
        return;
    }
    // Both are doubles so that the averages keep their fraction: 7 checks over 2 days give 3.5,
    // not 3.
    const double amount = run_.amount.toDouble(), n = static_cast<double>(days);
    E().pReportLF();
    Item(QStringLiteral("  *** Total***"), 0.5);
    Item(Money(run_.amount), d.amount, 12, true, 1);
    Item(QString::number(run_.checks), d.checks, 6, true, 1);
    Item(QString::number(run_.guests), d.guests, 6, true, 1);
    // The guest total leaves its line open: the first feed ends it and the second sets the
    // averages apart.
    E().pReportLF();
    E().pReportLF();
    Item(QStringLiteral("  *** Avg/Day ***"), 0.5);
    Item(Money(amount / n), d.amount, 12, true, 1);
    // One character wider than the check total above, and placed by its own checksPerDay.
    Item(vb::FormatNumber(static_cast<double>(run_.checks) / n, d.perDayFormat), d.checksPerDay, 7, true, 1);
    if (run_.checks > 0) Item(Money(amount / static_cast<double>(run_.checks) / n), d.perCheck, 12, true, 1);
    Item(vb::FormatNumber(static_cast<double>(run_.guests) / n, d.perDayFormat), d.guests, 6, true, 1);
    if (run_.guests > 0) Item(Money(amount / static_cast<double>(run_.guests) / n), d.perGuest, 12, false, 1);
}

DailyHistory::Places clsSalesHistory::Describe() const
{
    Places p;
    p.query = QStringLiteral("qrptSalesHistory");
    p.amountColumn = "TotalPrice";
    p.orderBy = "ChkDate2";
    p.headline = QStringLiteral("Date       Day of Week   Sales Total   # Check  Per Check    # Guest  Per Guest\r\n"
                                "---------  ------------  ------------  -------  ------------ ------- ------------");
    p.fontSize = 10;
    p.fontBeforeHeader = false;
    // Each TabPos argument is the offset, counted from 0, at which the column starts in the
    // headline: "# Check" begins at character 39, so its figures go to TabPos(39) = 3.62. Change
    // the headline and these numbers together.
    p.weekday = TabPos(11);
    p.amount = TabPos(25);
    p.checks = TabPos(39);
    p.perCheck = p.perCheckZero = TabPos(48);
    p.guests = TabPos(61);
    p.perGuest = TabPos(70);
    p.checksPerDay = TabPos(39);
    p.perDayFormat = QStringLiteral("####0.0");
    return p;
}

DailyHistory::Places clsSurCharge::Describe() const
{
    Places p;
    p.query = QStringLiteral("qrptSurchargeHistory");
    p.amountColumn = "TotalSurcharge";
    p.orderBy = "CheckDate";
    p.headline = QStringLiteral("Date       Day of Week   Surcharge     # Check  Per Check    # Guest  Per Guest\r\n"
                                "---------  ------------  ------------  -------  ------------ ------- ------------");
    p.fontSize = 11;
    p.fontBeforeHeader = true;
    // These places are given directly in inches, not through TabPos, so a change to the headline's
    // spacing has to be carried over by hand.
    p.weekday = 1.5;
    p.amount = 2.7;
    p.checks = 4.1;
    p.perCheck = 4.9;
    // The plain 0 of a day without checks starts 0.1 inch left of the averages; the sales history
    // uses one place for both.
    p.perCheckZero = 4.8;
    p.guests = 6.1;
    p.perGuest = 6.8;
    p.checksPerDay = 4.0;
    // Two decimals where the sales history has one: 7 checks over 2 days print as 3.50.
    p.perDayFormat = QStringLiteral("####0.00");
    return p;
}

// The classes are local to this file, so other code gets them through these two functions and owns
// the report it receives.
std::unique_ptr<reportlib::IReport> NewSalesHistory() { return std::make_unique<clsSalesHistory>(); }
std::unique_ptr<reportlib::IReport> NewSurCharge() { return std::make_unique<clsSurCharge>(); }

} // namespace qv::reports
