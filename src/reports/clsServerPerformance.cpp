// Takings per server and payment method: amount, tips, the number of payments and the largest
// and smallest check; a subtotal per server.
#include "reports/SalesReports.h"

#include <cmath>

namespace qv::reports {

namespace {

// Takings per server and payment method, with a subtotal per server.
class clsServerPerformance : public PagedReport {
public:
    // Character column n of the page, in inches (to a tenth).
    static double TabPos(int n);

protected:
    QString ClassName() const override { return QStringLiteral("clsServerPerformance"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    // A fresh Run closes the employee key and zeroes the sums together, so a second run of the
    // same report object does not start with the last server's block still open.
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    // Holds the block of one server only: the key tells where a block ends, and the sums cover the
    // rows printed since the last trailer. There is no report-wide total.
    struct Run {
        GroupKey employee;
        Currency amount;
        Currency tips;
        int64_t checks = 0;
    };
    void PrintTrailer();
    Run run_;
};

} // namespace

// A character is 0.08 inch wide, counted from the 0.5 inch margin. Column 81 gives 64.8, rounded
// to 65, so 6.5 + 0.5 = 7.0 inches.
double clsServerPerformance::TabPos(int n) { return std::round(n * 0.8) / 10.0 + 0.5; }

PagedReport::PageSetup clsServerPerformance::Setup() const
{
    // The slash and 79 blanks put "No. of" at character 80, right above "Checks" in the second
    // line.
    return PageSetup::Of(
        2, 10, 0.5,
        QStringLiteral("/") + QString(79, u' ') + QStringLiteral("No. of     Max         Min\r\n") +
            QStringLiteral("Emp Id  Name               Title       Payment method  Check total  Tips Total  Checks  "
                           "Chk Amount  Chk Amount \r\n"
                           "------ -------------------- ---------- --------------- ------------ ---------- ------- "
                           "----------- -----------"));
}

// Count takes payment rows that have a CheckID, not distinct checks: a check with two payments by
// one method counts twice.
QString clsServerPerformance::Statement() const
{
    // Ordered by the server: a server's rows together, whatever order the engine groups them in.
    return JoinFilter(QStringLiteral("select EmployeeId,EmpID,EmployeeName,Title,PaymentMethod,"
                                     "Round(Sum(Amount),4) as SumAmount, Round(Sum(Tips),4) as SumTips, "
                                     "Count(CheckID) as CountCheckId,"
                                     "Max(TotalPrice) as MaxTotalPrice, Min(TotalPrice) as MinTotalPrice "
                                     "from qrptServerPerformance"),
                      Criteria(),
                      QStringLiteral("group by EmployeeId,EmpId,EmployeeName,Title,PaymentMethod "
                                     "order by EmployeeId,PaymentMethod"));
}

void clsServerPerformance::PrintRow(const ReportRow& row)
{
    // Read before Starts, which opens the key: on the first row there is no earlier block to
    // close.
    const bool inBlock = run_.employee.IsOpen();
    if (run_.employee.Starts(row["EmployeeId"])) {
        // The trailer must come before this row is added below, or the new server's first amounts
        // would land in the old subtotal.
        if (inBlock) PrintTrailer();
        E().pReportLF();
        Item(AsStored(row["EmpID"]), 0.5);
        Item(AsStored(row["EmployeeName"]), TabPos(9), 20);
        Item(AsStored(row["Title"]), TabPos(29), 10);
    }
    // Payments without a method form a group of their own in the statement and are printed as
    // Cash.
    Item(reportlib::RptNVL(row["PaymentMethod"], QStringLiteral("Cash")).toString(), TabPos(39), 20);
    Item(Money(row["SumAmount"]), TabPos(55), 12, true, 1);
    Item(Money(row["SumTips"]), TabPos(68), 12, true, 1);
    Item(AsStored(row["CountCheckId"]), TabPos(81), 5, true, 1);
    Item(Money(row["MaxTotalPrice"]), TabPos(87), 12, true, 1);
    Item(Money(row["MinTotalPrice"]), TabPos(99), 12, true, 1);
    E().pReportLF();
    AddMoney(run_.amount, row["SumAmount"]);
    AddMoney(run_.tips, row["SumTips"]);
    AddCount(run_.checks, row["CountCheckId"]);
}

void clsServerPerformance::EndRows()
{
    // No later row closes the last server's block, so it is closed here; a run without rows never
    // opened one and prints no trailer.
    if (run_.employee.IsOpen()) PrintTrailer();
}

void clsServerPerformance::PrintTrailer()
{
    Item(QStringLiteral("-----------"), TabPos(55), 12, true, 1);
    Item(QStringLiteral("-----------"), TabPos(68), 12, true, 1);
    Item(QStringLiteral("-------"), TabPos(81), 7, true, 1);
    E().pReportLF();
    Item(Money(run_.amount), TabPos(55), 12, true, 1);
    Item(Money(run_.tips), TabPos(68), 12, true, 1);
    Item(QString::number(run_.checks), TabPos(81), 5, true, 1);
    E().pReportLF();
    // The sums are cleared here, but the key is not: when called from PrintRow it already belongs
    // to the next server.
    run_.amount = run_.tips = Currency();
    run_.checks = 0;
}

std::unique_ptr<reportlib::IReport> NewServerPerformance() { return std::make_unique<clsServerPerformance>(); }

} // namespace qv::reports
