// The pay-outs of the period per cash register: name, amount, time, the employee paid and the
// description; no sums.
#include "reports/SalesReports.h"

#include "core/LeftChars.h"
#include "reports/SummedRows.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace qv::reports {

namespace {

// The order of an order by on a number: Null first.
int NumberOrder(const Value& a, const Value& b)
{
    if (a.isNothing() || b.isNothing()) return int(!a.isNothing()) - int(!b.isNothing());
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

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
        groups_.clear();
        byKey_.clear();
        registerNames_ = TextKeys(true);
        names_ = TextKeys(true);
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;
    bool ReadsAhead() const override { return false; }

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
    // A pay-out's texts as its line prints them.
    struct PayOut {
        QString name, amount, date, empId, employee, description;
    };
    // The pay-outs of one register under one pay-out name, in the order of their time.
    struct Group {
        Value registerId, registerName;
        int registerNameGroup = 0, nameGroup = 0; // in registerNames_ and names_
        std::vector<PayOut> payOuts;
    };
    Group& GroupOf(const ReportRow& row);
    void PrintPayOut(const PayOut& p);

    GroupKey register_;
    std::optional<Columns> columns_;
    // The list comes in the order of its time, which the date's index gives without a sort;
    // the few groups are ordered once all are read, as an order by register name, register and
    // pay-out name, then time, would list them. A year of pay-outs is not sorted row by row.
    std::vector<Group> groups_;
    // The names as the database compares them: a name written in two cases is one group, as
    // the order by listed it.
    TextKeys registerNames_{true};
    TextKeys names_{true};
    // The groups by register (Null apart), register name group and pay-out name group.
    std::map<std::tuple<bool, int64_t, int, int>, size_t> byKey_;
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
    // Ordered by time alone: the groups are put in order as the rows are kept (see groups_).
    return JoinFilter(QStringLiteral("select EmpId,EmployeeName,PayOutDate,PayOutAmount,PayOutName,CashRegisterId,"
                                     "CashRegisterName,PayDescription from qrptPayOut"),
                      Criteria(), QStringLiteral("order by PayOutDate asc"));
}

clsPayOut::Group& clsPayOut::GroupOf(const ReportRow& row)
{
    const Columns& c = *columns_;
    const Value& id = row.At(c.registerId);
    const Value& registerName = row.At(c.registerName);
    const Value& name = row.At(c.name);
    const int registerNameGroup = registerNames_.GroupOf(registerNames_.Of(registerName));
    const int nameGroup = names_.GroupOf(names_.Of(name));
    const auto [at, added] =
        byKey_.try_emplace({id.isNothing(), id.isNothing() ? 0 : id.toInt(), registerNameGroup, nameGroup}, groups_.size());
    if (added) groups_.push_back({id, registerName, registerNameGroup, nameGroup, {}});
    return groups_[at->second];
}

void clsPayOut::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    // A code longer than its right-aligned column would run back over the date: it is cut on the
    // right like the texts after it.
    // Each line shows its own name, as written: names alike but for their case are one group.
    GroupOf(row).payOuts.push_back({AsStored(row.At(c.name)), Money(row.At(c.amount)),
                                    DateTime(row.At(c.date), QStringLiteral(" hh:mm am/pm")),
                                    LeftChars(AsStored(row.At(c.empId)), 10), AsStored(row.At(c.employee)),
                                    AsStored(row.At(c.description))});
}

void clsPayOut::EndRows()
{
    // Register name, register, pay-out name, as the database orders them (Null first); a
    // group's rows keep the order of their time.
    const std::vector<int> registerNamePlace = registerNames_.GroupPlaces();
    const std::vector<int> namePlace = names_.GroupPlaces();
    const auto place = [](const std::vector<int>& places, int group) { return places[static_cast<size_t>(group)]; };
    std::vector<const Group*> order;
    order.reserve(groups_.size());
    for (const Group& g : groups_) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [&](const Group* a, const Group* b) {
        if (const int d = place(registerNamePlace, a->registerNameGroup) - place(registerNamePlace, b->registerNameGroup))
            return d < 0;
        if (const int d = NumberOrder(a->registerId, b->registerId)) return d < 0;
        return place(namePlace, a->nameGroup) < place(namePlace, b->nameGroup);
    });
    for (const Group* g : order) {
        if (register_.Starts(g->registerId)) {
            Item(AsStored(g->registerName), 0.5, -1, false);
            E().pReportLF();
        }
        for (const PayOut& p : g->payOuts) PrintPayOut(p);
    }
}

void clsPayOut::PrintPayOut(const PayOut& p)
{
    Item(p.name, 0.75);
    Item(p.amount, TabPos(27), 15, true, 1);
    Item(p.date, TabPos(47), 20);
    Item(p.empId, TabPos(66), 10, true, 1);
    Item(p.employee, TabPos(79), 18);
    Item(p.description, TabPos(99), 27);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewPayOut() { return std::make_unique<clsPayOut>(); }

} // namespace qv::reports
