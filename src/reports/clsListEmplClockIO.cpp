// The time cards: one line per clock-in, by employee code and clock-in time.
#include "reports/ListingReports.h"

namespace qv::reports {

namespace {

class clsListEmplClockIO : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.08 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListEmplClockIO"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void PrintRow(const ReportRow& row) override;
};

} // namespace

PagedReport::PageSetup clsListEmplClockIO::Setup() const
{
    return PageSetup::Of(
        1, 10, 0.5,
        QStringLiteral("Emp Id    Name                             Clock In               Clock Out\r\n"
                       "-------- ------------------------------- --------------------  ------------------------"));
}

QString clsListEmplClockIO::Statement() const
{
    return JoinFilter(QStringLiteral("select * from qlisEmployeeClockIO"), Criteria(),
                      QStringLiteral("order by EmpID,ClockInDateTime asc"));
}

void clsListEmplClockIO::PrintRow(const ReportRow& row)
{
    // The code has 0.8 inch before the name, 9 characters of the body font: a longer one ran
    // over the name, so it keeps its first 8 and a gap.
    Item(AsStored(row["EmpId"]), 0.5, 8);
    Item(AsStored(row["EmployeeName"]), TabPos(10), 30);
    Item(DefaultDateText(row["ClockInDateTime"]), TabPos(42), 20);
    Item(DefaultDateText(row["ClockOutDateTime"]), TabPos(66), 20);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListEmplClockIO() { return std::make_unique<clsListEmplClockIO>(); }

} // namespace qv::reports
