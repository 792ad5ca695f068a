// The pay-outs of the period per cash register: name, amount, time, the employee paid and the
// description; no sums.
#include "reports/SalesReports.h"

#include "core/LeftChars.h"

#include <optional>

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
    void ClearRun() override
    {
        register_.Reset();
        columns_.reset();
    }
    void PrintRow(const ReportRow& row) override;

private:
    // The positions of the list's columns, found on the first row of a pass.
    struct Columns {
        int empId, employee, date, amount, name, registerId, registerName, description;
        explicit Columns(const ReportRow& r)
            : empId(r.Position("EmpId")), employee(r.Position("EmployeeName")), date(r.Position("PayOutDate")),
              amount(r.Position("PayOutAmount")), name(r.Position("PayOutName")), registerId(r.Position("CashRegisterId")),
              registerName(r.Position("CashRegisterName")), description(r.Position("PayDescription"))
        {}
    };
    GroupKey register_;
    std::optional<Columns> columns_;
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
    // The register's key follows its name: two registers of one name are two groups, each
    // listed once, where the name alone interleaved their pay-outs under repeated headings.
    return JoinFilter(QStringLiteral("select EmpId,EmployeeName,PayOutDate,PayOutAmount,PayOutName,CashRegisterId,"
                                     "CashRegisterName,PayDescription from qrptPayOut"),
                      Criteria(), QStringLiteral("order by CashRegisterName,CashRegisterId,PayOutName,PayOutDate asc"));
}

void clsPayOut::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    if (register_.Starts(row.At(c.registerId))) {
        Item(AsStored(row.At(c.registerName)), 0.5, -1, false);
        E().pReportLF();
    }
    Item(AsStored(row.At(c.name)), 0.75);
    Item(Money(row.At(c.amount)), TabPos(27), 15, true, 1);
    Item(DateTime(row.At(c.date), QStringLiteral(" hh:mm am/pm")), TabPos(47), 20);
    // A code longer than its right-aligned column would run back over the date: it is cut on the
    // right like the texts after it.
    Item(LeftChars(AsStored(row.At(c.empId)), 10), TabPos(66), 10, true, 1);
    Item(AsStored(row.At(c.employee)), TabPos(79), 18);
    Item(AsStored(row.At(c.description)), TabPos(99), 27);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewPayOut() { return std::make_unique<clsPayOut>(); }

} // namespace qv::reports
