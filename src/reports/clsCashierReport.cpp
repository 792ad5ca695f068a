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
    // The day's sums per employee and pay method, grouped from the payments themselves: the
    // range on the checks' close time then reaches the close-time index, where the grouped list
    // (one row per day of closing) had to be made for every day before the range applied. The
    // close time of a day's checks lies within the day's range exactly when its day does.
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select EmployeeID as EmployeeId,EmployeeName,PaymentMethod,"
                                         "Round(COALESCE(Sum(SumAmount),0),4) as SumAmount,"
                                         "Round(COALESCE(Sum(SumTips),0),4) as SumTips,"
                                         "Sum(CreditSlipsCount) as CreditSlipsCount from ") +
                              Payments(),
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
        ForEachRow(JoinFilter(QStringLiteral("select PaymentMethod,Round(COALESCE(Sum(SumAmount),0),4) as SumAmount,"
                                             "Round(COALESCE(Sum(SumTips),0),4) as SumTips,"
                                             "Sum(CreditSlipsCount) as CreditSlipsCount from ") +
                                  Payments(),
                              Criteria(), QStringLiteral("group by PaymentMethod order by PaymentMethod")),
                   Criteria().values, [this](const ReportRow& row) {
                       PrintAmounts(row);
                       Item(AsStored(row["CreditSlipsCount"]), 6.0, 6, false, 1);
                   });
    }

private:
    // The payments the report sums, one row each, with the columns of the cashier list
    // (qrptCashierReport) that the filter and the sums name. A payment is the takings of the
    // cashier of the register session that took it (a check settled across a change of shift is
    // in both drawers), of the check's cashier when no session took it.
    static QString Payments()
    {
        return QStringLiteral(
            "(select coalesce(h.CashInCashierID,c.CashierID) as EmployeeID,e.EmployeeName,m.PaymentMethod,"
            "p.Amount as SumAmount,p.Tips as SumTips,"
            "case when m.isCreditCard<>0 then 1 else 0 end as CreditSlipsCount,c.CheckDate,c.CloseCheckTime"
            " from P_Payment p join P_Check c on c.id=p.CheckID"
            " left join P_CashRegHistory h on h.id=p.CashRegHistId"
            " left join P_Employee e on e.EmployeeId=coalesce(h.CashInCashierID,c.CashierID)"
            " left join P_PaymentMethod m on m.id=p.PayMethodId"
            " where p.PaymentStatus<>'V' and c.CheckStatus='C')");
    }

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
