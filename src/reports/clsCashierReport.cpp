// Takings per cashier: for each employee the amounts and tips per pay method with a subtotal and
// the number of credit slips, then a grand total per pay method over all employees.
#include "reports/SalesReports.h"

namespace qv::reports {

namespace {

class clsCashierReport : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsCashierReport"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        return p;
    }
    // The day's sums per employee and pay method: the list holds them per business day and day
    // of closing, so the range narrows the list before this grouping.
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select EmployeeID as EmployeeId,EmployeeName,PaymentMethod,"
                                         "Round(Sum(SumAmount),4) as SumAmount,Round(Sum(SumTips),4) as SumTips,"
                                         "Sum(CreditSlipsCount) as CreditSlipsCount from qrptCashierReport"),
                          Criteria(),
                          QStringLiteral("group by EmployeeID,EmployeeName,PaymentMethod order by EmployeeID,PaymentMethod"));
    }
    void ClearRun() override
    {
        run_ = Run();
        cash_ = Text(kCashText);
    }
    void PrintRow(const ReportRow& row) override
    {
        const bool inEmployee = run_.employee.IsOpen();
        if (run_.employee.Starts(row["EmployeeId"])) {
            if (inEmployee) PrintSubtotal();
            E().pReportLF();
            Item(AsStored(row["EmployeeName"]), 0.5, -1, false);
            E().pReportLF();
            PrintHeadings(false);
        }
        PrintAmounts(row);
        E().pReportLF();
        AddCount(run_.slips, row["CreditSlipsCount"]);
        AddMoney(run_.amount, row["SumAmount"]);
        AddMoney(run_.tips, row["SumTips"]);
    }
    void EndRows() override
    {
        if (run_.employee.IsOpen()) PrintSubtotal();
        E().pReportLF();
        E().pReportLF();
        E().SetFontBold(true);
        Item(QStringLiteral("Grand Total:"), 1.5, -1, false);
        E().SetFontBold(false);
        PrintHeadings(true);
        ForEachRow(JoinFilter(QStringLiteral("select PaymentMethod,Round(Sum(SumAmount),4) as SumAmount,"
                                             "Round(Sum(SumTips),4) as SumTips,Sum(CreditSlipsCount) as CreditSlipsCount "
                                             "from qrptCashierReport"),
                              Criteria(), QStringLiteral("group by PaymentMethod order by PaymentMethod")),
                   Criteria().values, [this](const ReportRow& row) {
                       PrintAmounts(row);
                       Item(AsStored(row["CreditSlipsCount"]), 6.0, 6, false, 1);
                   });
    }

private:
    struct Run {
        GroupKey employee;
        int64_t slips = 0;
        Currency amount;
        Currency tips;
    };

    // The column titles of an employee's lines, or with the slips of the grand total.
    void PrintHeadings(bool slips) const
    {
        Item(QStringLiteral("Pay method"), 1.5);
        Item(QStringLiteral("Pay Amount"), 3.0, 10, true, 1);
        Item(QStringLiteral("Tips"), 4.0, 10, true, 1);
        Item(QStringLiteral("Total"), 5.0, 10, slips, 1);
        if (slips) Item(QStringLiteral("Slips"), 6.0, 6, false, 1);
        Item(QStringLiteral("----------"), 1.5);
        Item(QStringLiteral("----------"), 3.0, 10);
        Item(QStringLiteral("----------"), 4.0, 10, true, 1);
        Item(QStringLiteral("----------"), 5.0, 10, slips, 1);
        if (slips) Item(QStringLiteral("------"), 6.0, 6, false, 1);
    }
    // Pay method, amount, tips and their sum, the line left open.
    void PrintAmounts(const ReportRow& row) const
    {
        const Value method = row["PaymentMethod"];
        Item(method.isNothing() || method.toString().isEmpty() ? cash_ : method.toString(), 1.5);
        Item(Money(row["SumAmount"]), 3.0, 10, true, 1);
        Item(Money(row["SumTips"]), 4.0, 10, true, 1);
        Currency sum;
        AddMoney(sum, row["SumAmount"]);
        AddMoney(sum, row["SumTips"]);
        Item(Money(sum), 5.0, 10, true, 1);
    }
    void PrintSubtotal()
    {
        E().pReportLF();
        Item(QStringLiteral("SubTotal:"), 1.5, -1, false);
        Item(QStringLiteral("Cred Slip"), 1.5, 10, true, 1);
        Item(QStringLiteral("All Pay amt"), 3.0, 12, true, 1);
        Item(QStringLiteral("Tips"), 4.0, 12, false, 1);
        Item(QStringLiteral("---------"), 1.5, 10, true, 1);
        Item(QStringLiteral("-----------"), 3.0, 12, true, 1);
        Item(QStringLiteral("----"), 4.0, 12, false, 1);
        Item(QString::number(run_.slips), 1.5, 10, true, 1);
        Item(run_.amount.toString(), 3.0, 12, true, 1);
        Item(run_.tips.toString(), 4.0, 12, false, 1);
        run_.slips = 0;
        run_.amount = run_.tips = Currency();
    }

    Run run_;
    QString cash_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewCashierReport() { return std::make_unique<clsCashierReport>(); }

} // namespace qv::reports
