// The customers who spent most in a period: the sum of their checks, their visits, the average
// per visit and their last visit over all checks; a total line.
#include "reports/ListingReports.h"

namespace qv::reports {

namespace {

class clsTopCustomer : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.075 + 0.5; }
    // The places in the ranking listed; customers tied with the last one are listed too.
    static constexpr int kTop = 50;

protected:
    QString ClassName() const override { return QStringLiteral("clsTopCustomer"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Run {
        Currency spending;
        int64_t visits = 0;
    };
    Run run_;
};

} // namespace

PagedReport::PageSetup clsTopCustomer::Setup() const
{
    return PageSetup::Of(
        1, 9, 0.5,
        QStringLiteral("Membership#  Customer Name                   Check Total  Tot Visit Avg/Visit  Last Visit\r\n"
                       "-----------  ------------------------------ ------------- --------- ---------- ----------"));
}

QString clsTopCustomer::Statement() const
{
    // rank() gives every customer tied with the last place that place, so all of them stay in.
    const QString ranking =
        JoinFilter(QStringLiteral("select cust_id,membership_no,cust_name,Round(Sum(TotalPrice),4) as SumPrice,"
                                  "Count(*) as TotalVisit,rank() over (order by Round(Sum(TotalPrice),4) desc) as Place "
                                  "from qrptTopNCustomer"),
                   Criteria(), QStringLiteral("group by cust_id,membership_no,cust_name"));
    return QStringLiteral("select cust_id,membership_no,cust_name,SumPrice,TotalVisit from (") + ranking +
           QStringLiteral(") where Place <= %1 order by Place,cust_id").arg(kTop);
}

void clsTopCustomer::PrintRow(const ReportRow& row)
{
    const Value sum = row["SumPrice"];
    const Value visits = row["TotalVisit"];
    // Cut to the 11 characters of its dashes: the name follows one column later, and a longer
    // number ran into it.
    Item(AsStored(row["membership_no"]), 0.5, 11);
    Item(AsStored(row["cust_name"]), TabPos(12), 35);
    Item(Money(sum), TabPos(34), 20, true, 1);
    Item(AsStored(visits), TabPos(53), 10, true, 1);
    // A sum without a figure has no average either.
    if (!sum.isNothing() && visits.toInt() != 0) Item(Money(sum.toDouble() / visits.toDouble()), TabPos(59), 15, true, 1);
    AddMoney(run_.spending, sum);
    AddCount(run_.visits, visits);
    // The last visit over all the customer's checks, whatever the period.
    ForEachRow(QStringLiteral("select CheckDate from P_Check where Cust_id=? order by CheckDate desc limit 1"), {row["cust_id"]},
               [this](const ReportRow& last) { Item(Date(last["CheckDate"]), TabPos(76)); });
    E().pReportLF();
}

void clsTopCustomer::EndRows()
{
    Item(QStringLiteral("------------"), TabPos(35), 20, true, 1);
    Item(QStringLiteral("---------"), TabPos(54), 10, true, 1);
    Item(QStringLiteral("---------"), TabPos(60), 15, true, 1);
    E().pReportLF();
    Item(QStringLiteral("Total : "), 0.5);
    Item(Money(run_.spending), TabPos(34), 20, true, 1);
    Item(QString::number(run_.visits), TabPos(53), 10, true, 1);
    Item(Money(run_.visits == 0 ? 0.0 : run_.spending.toDouble() / static_cast<double>(run_.visits)), TabPos(59), 15, true, 1);
}

std::unique_ptr<reportlib::IReport> NewTopCustomer() { return std::make_unique<clsTopCustomer>(); }

} // namespace qv::reports
