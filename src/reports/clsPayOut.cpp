// The pay-outs of the period per cash register: name, amount, time, the employee paid and the
// description; no sums.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

// The pay-outs of the period per cash register.
class clsPayOut : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.075 + 0.75; }

protected:
    QString ClassName() const override { return QStringLiteral("clsPayOut"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { register_.Reset(); }
    void PrintRow(const ReportRow& row) override;

private:
    GroupKey register_;
};

} // namespace

PagedReport::PageSetup clsPayOut::Setup() const
{
    return PageSetup::Of(
        2, 10, 0.75,
        QStringLiteral("Payout name               Payout amount   Payout datetime     Emp Id    Name               "
                       "Description\r\n"
                       "------------------------  --------------  ------------------- --------- ------------------ "
                       "--------------------------"));
}

QString clsPayOut::Statement() const
{
    return JoinFilter(QStringLiteral("select EmpId,EmployeeName,PayOutDate,PayOutAmount,PayOutName,CashRegisterId,"
                                     "CashRegisterName,PayDescription from qrptPayOut"),
                      Criteria(), QStringLiteral("order by CashRegisterName,PayOutName,PayOutDate asc"));
}

void clsPayOut::PrintRow(const ReportRow& row)
{
    if (register_.Starts(row["CashRegisterId"])) {
        Item(AsStored(row["CashRegisterName"]), 0.5, -1, false);
        E().pReportLF();
    }
    Item(AsStored(row["PayOutName"]), 0.75);
    Item(Money(row["PayOutAmount"]), TabPos(27), 15, true, 1);
    Item(DateTime(row["PayOutDate"], QStringLiteral(" hh:mm am/pm")), TabPos(47), 20);
    Item(AsStored(row["EmpId"]), TabPos(66), 10, true, 1);
    Item(AsStored(row["EmployeeName"]), TabPos(79), 18);
    Item(AsStored(row["PayDescription"]), TabPos(99), 27);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewPayOut() { return std::make_unique<clsPayOut>(); }

} // namespace qv::reports
