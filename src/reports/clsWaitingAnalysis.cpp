// Waiting tickets per day, meal period and queue: taken, given a table and the share given a
// table; a total after each meal period of a day and after each day.
#include "reports/ListingReports.h"

#include "core/VbFunctions.h"
#include "core/modSQLConv.h"

namespace qv::reports {

namespace {

class clsWaitingAnalysis : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.08 + 1; }

protected:
    QString ClassName() const override { return QStringLiteral("clsWaitingAnalysis"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override { run_ = Run(); }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    struct Counts {
        int64_t tickets = 0;
        int64_t assigned = 0;
    };
    struct Run {
        bool open = false; // a day is being printed
        QString day;       // the stored form of the day being printed
        QString mealPeriod;
        bool newDay = false;
        Counts period;
        Counts dayTotal;
    };
    void PrintFigures(int64_t tickets, int64_t assigned) const;
    void PrintTotal(const QString& label, Counts& counts, int lineFeeds) const;
    Run run_;
};

// The share given a table, to two decimals half to even, in its plain number form: 2 of 3 is
// 66.67, 1 of 2 is 50; none of none is 0.
QString Share(int64_t assigned, int64_t tickets)
{
    const double share = tickets == 0 ? 0.0 : static_cast<double>(assigned) / static_cast<double>(tickets) * 100.0;
    return vb::FormatNumber(vb::RoundHalfEven(share, 2), QString());
}

} // namespace

PagedReport::PageSetup clsWaitingAnalysis::Setup() const
{
    return PageSetup::Of(1, 10, 1.0,
                         QStringLiteral("Queue name            Ticket Count    Assigned     % Assigned\r\n"
                                        "--------------------  ------------  -------------  -----------"));
}

QString clsWaitingAnalysis::Statement() const
{
    // The list's day (the stored day at midnight) groups the tickets; the rows of a day, and
    // within it of a meal period, come together whatever order the engine groups them in.
    const QString assigned = modSQLConv::SQLIif(QStringLiteral("IsAssigned <> 0"), QStringLiteral("1"), QStringLiteral("0"));
    return JoinFilter(QStringLiteral("select RecCreationDay,MealPeriodDesc,QueueName,Count(*) as TicketCount,Sum(") + assigned +
                          QStringLiteral(") as AssignCount from qrptWaitingList"),
                      Criteria(),
                      QStringLiteral("group by RecCreationDay,MealPeriodDesc,QueueName "
                                     "order by RecCreationDay,MealPeriodDesc,QueueName"));
}

void clsWaitingAnalysis::PrintFigures(int64_t tickets, int64_t assigned) const
{
    Item(QString::number(tickets), TabPos(23), 10, true, 1);
    Item(QString::number(assigned), TabPos(37), 10, true, 1);
    Item(Share(assigned, tickets), TabPos(50), 10, true, 1);
}

void clsWaitingAnalysis::PrintTotal(const QString& label, Counts& counts, int lineFeeds) const
{
    Item(QStringLiteral("------------"), TabPos(23));
    Item(QStringLiteral("-------------"), TabPos(37));
    Item(QStringLiteral("-----------"), TabPos(50));
    E().pReportLF();
    Item(label, 0.75);
    PrintFigures(counts.tickets, counts.assigned);
    for (int i = 0; i < lineFeeds; ++i) E().pReportLF();
    counts = Counts();
}

void clsWaitingAnalysis::PrintRow(const ReportRow& row)
{
    const QString day = row["RecCreationDay"].toString();
    const QString meal = row["MealPeriodDesc"].toString();
    // The totals of what ended with the row before.
    if (run_.open && (day != run_.day || meal != run_.mealPeriod)) PrintTotal(QStringLiteral("Period Total "), run_.period, 2);
    if (run_.open && day != run_.day) PrintTotal(QStringLiteral("Day Total "), run_.dayTotal, 1);

    if (!run_.open || day != run_.day) {
        E().pReportLF();
        E().pReportLF();
        Item(Date(row["RecCreationDay"]), 0.5, -1, false);
        E().pReportLF();
        run_.open = true;
        run_.day = day;
        run_.newDay = true;
    }
    // The same meal period under a new day gets its heading again.
    if (meal != run_.mealPeriod || run_.newDay) {
        Item(meal, 0.75, -1, false);
        E().pReportLF();
        run_.mealPeriod = meal;
        run_.newDay = false;
    }
    int64_t tickets = 0, assigned = 0;
    AddCount(tickets, row["TicketCount"]);
    AddCount(assigned, row["AssignCount"]);
    Item(AsStored(row["QueueName"]), 1.0);
    PrintFigures(tickets, assigned);
    run_.period.tickets += tickets;
    run_.period.assigned += assigned;
    run_.dayTotal.tickets += tickets;
    run_.dayTotal.assigned += assigned;
    E().pReportLF();
}

void clsWaitingAnalysis::EndRows()
{
    if (!run_.open) return;
    PrintTotal(QStringLiteral("Period Total "), run_.period, 2);
    PrintTotal(QStringLiteral("Day Total "), run_.dayTotal, 1);
}

std::unique_ptr<reportlib::IReport> NewWaitingAnalysis() { return std::make_unique<clsWaitingAnalysis>(); }

} // namespace qv::reports
