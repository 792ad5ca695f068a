// Waiting tickets per day, meal period and queue: taken, given a table and the share given a
// table; a total after each meal period of a day and after each day.
#include "reports/ListingReports.h"

#include "core/VbFunctions.h"
#include "reports/SummedRows.h"

#include <algorithm>
#include <array>
#include <unordered_map>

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
    // A printed line: the tickets of a day, meal period and queue, the texts by their spellings.
    struct Key {
        int day, mealPeriod, queue;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept
        {
            return (static_cast<size_t>(k.day) << 24) ^ (static_cast<size_t>(k.mealPeriod) << 12) ^ static_cast<size_t>(k.queue);
        }
    };
    struct Run {
        // The three texts compare as plain text: they are made values (a cut date, joined names,
        // a queue's name read through a subquery), which the database groups byte by byte.
        TextKeys days{false}, mealPeriods{false}, queues{false};
        std::unordered_map<Key, Counts, KeyHash> lines;
        bool open = false; // a day is being printed
        QString day;       // the stored form of the day being printed
        QString mealPeriod;
        bool newDay = false;
        Counts period;
        Counts dayTotal;
    };
    void PrintFigures(int64_t tickets, int64_t assigned) const;
    void PrintTotal(const QString& label, Counts& counts, int lineFeeds) const;
    void PrintLine(const Value& dayValue, const Value& mealValue, const Value& queue, const Counts& counts);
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
    // The tickets as they come: the report counts them per day (the stored day at midnight),
    // meal period and queue itself, since the database would sort a year of tickets to group
    // them.
    return JoinFilter(QStringLiteral("select RecCreationDay,MealPeriodDesc,QueueName,IsAssigned from qrptWaitingList"),
                      Criteria());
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
    const Key key{run_.days.Of(row["RecCreationDay"]), run_.mealPeriods.Of(row["MealPeriodDesc"]),
                  run_.queues.Of(row["QueueName"])};
    Counts& counts = run_.lines[key];
    ++counts.tickets;
    // Given a table: a flag that is set (not 0); Null is not.
    const Value& assigned = row["IsAssigned"];
    if (assigned.isNumber() ? assigned.toDouble() != 0 : !assigned.isNothing()) ++counts.assigned;
}

void clsWaitingAnalysis::PrintLine(const Value& dayValue, const Value& mealValue, const Value& queue, const Counts& counts)
{
    const QString day = dayValue.toString();
    const QString meal = mealValue.toString();
    // The totals of what ended with the line before.
    if (run_.open && (day != run_.day || meal != run_.mealPeriod)) PrintTotal(QStringLiteral("Period Total "), run_.period, 2);
    if (run_.open && day != run_.day) PrintTotal(QStringLiteral("Day Total "), run_.dayTotal, 1);

    if (!run_.open || day != run_.day) {
        E().pReportLF();
        E().pReportLF();
        Item(Date(dayValue), 0.5, -1, false);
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
    Item(AsStored(queue), 1.0);
    PrintFigures(counts.tickets, counts.assigned);
    run_.period.tickets += counts.tickets;
    run_.period.assigned += counts.assigned;
    run_.dayTotal.tickets += counts.tickets;
    run_.dayTotal.assigned += counts.assigned;
    E().pReportLF();
}

void clsWaitingAnalysis::EndRows()
{
    // By day, meal period and queue, Null first.
    const std::vector<int> days = run_.days.Places(), meals = run_.mealPeriods.Places(), queues = run_.queues.Places();
    std::vector<std::pair<std::array<int, 3>, std::pair<const Key*, const Counts*>>> order;
    order.reserve(run_.lines.size());
    for (const auto& [key, counts] : run_.lines)
        order.push_back({{days[static_cast<size_t>(key.day)], meals[static_cast<size_t>(key.mealPeriod)],
                          queues[static_cast<size_t>(key.queue)]},
                         {&key, &counts}});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, line] : order)
        PrintLine(run_.days.Spelling(line.first->day), run_.mealPeriods.Spelling(line.first->mealPeriod),
                  run_.queues.Spelling(line.first->queue), *line.second);
    if (!run_.open) return;
    PrintTotal(QStringLiteral("Period Total "), run_.period, 2);
    PrintTotal(QStringLiteral("Day Total "), run_.dayTotal, 1);
}

std::unique_ptr<reportlib::IReport> NewWaitingAnalysis() { return std::make_unique<clsWaitingAnalysis>(); }

} // namespace qv::reports
