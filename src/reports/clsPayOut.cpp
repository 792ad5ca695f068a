// The pay-outs of the period per cash register: name, amount, time, the employee paid and the
// description; no sums.
#include "reports/SalesReports.h"

#include "core/LeftChars.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv::reports {

namespace {

char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

// Two register or pay-out names alike as the database compares them (COLLATE NOCASE: the
// letters A-Z alike in either case); a Null name is like no other.
bool SameKeyName(const Value& a, const Value& b)
{
    if (a.isNothing() || b.isNothing()) return a.isNothing() && b.isNothing();
    return SameName(a, b);
}

// The order of an order by on names given by their NameOrderKey: Null first, then as the
// database compares them.
int KeyOrder(const std::optional<QByteArray>& a, const std::optional<QByteArray>& b)
{
    if (!a || !b) return int(bool(a)) - int(bool(b));
    return CompareNameKeys(*a, *b);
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
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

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
    // A pay-out's texts as its line prints them (the row's own: the names, employees and
    // descriptions a year repeats are shared as the rows were read), and the line laid out from
    // them while the rows are read: the list's order is known only once all are.
    struct PayOut {
        QString name, amount, date, empId, employee, description;
        reportlib::clsMultiPgPreview::DraftLine line;
    };
    // Puts each value of the pay-out's line: put(text, left, width, align).
    template <typename Put> static void EachValue(const PayOut& p, Put put)
    {
        put(p.name, 0.75, -1, 0);
        put(p.amount, TabPos(27), 15, 1);
        put(p.date, TabPos(47), 20, 0);
        put(p.empId, TabPos(66), 10, 1);
        put(p.employee, TabPos(79), 18, 0);
        put(p.description, TabPos(99), 27, 0);
    }
    // The pay-outs of one register under one pay-out name, in the order of their time.
    struct Group {
        Value registerId, registerName, name;
        std::vector<PayOut> payOuts;
    };
    Group& GroupOf(const ReportRow& row);
    static size_t KeyHash(const Value& registerId, const Value& registerName, const Value& name);
    void PrintPayOut(const PayOut& p);

    GroupKey register_;
    std::optional<Columns> columns_;
    // The list comes in the order of its time, which the date's index gives without a sort;
    // the few groups are ordered once all are read, as an order by register name, register and
    // pay-out name, then time, would list them. A year of pay-outs is not sorted row by row.
    std::vector<Group> groups_;
    // The groups by the hash of their key: a busy year has some sixty of them.
    std::unordered_multimap<size_t, size_t> byKey_;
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

// A hash alike for names the database takes as one (see SameKeyName).
size_t clsPayOut::KeyHash(const Value& registerId, const Value& registerName, const Value& name)
{
    size_t h = registerId.isNothing() ? 0x9e3779b9u : std::hash<int64_t>()(registerId.toInt());
    for (const Value* v : {&registerName, &name}) {
        h = h * 1000003u + (v->isNothing() ? 1u : 2u);
        if (v->isNothing()) continue;
        const QString* held = v->text();
        const QString copy = held ? QString() : v->toString();
        for (const QChar c : held ? *held : copy) h = h * 31u + Folded(c.unicode());
    }
    return h;
}

clsPayOut::Group& clsPayOut::GroupOf(const ReportRow& row)
{
    const Columns& c = *columns_;
    const Value& id = row.At(c.registerId);
    const Value& registerName = row.At(c.registerName);
    const Value& name = row.At(c.name);
    const size_t h = KeyHash(id, registerName, name);
    // The names as the database compares them: a name written in two cases is one group, as
    // the order by listed it.
    for (auto [at, end] = byKey_.equal_range(h); at != end; ++at) {
        Group& g = groups_[at->second];
        if (g.registerId == id && SameKeyName(g.name, name) && SameKeyName(g.registerName, registerName)) return g;
    }
    byKey_.emplace(h, groups_.size());
    groups_.push_back({id, registerName, name, {}});
    return groups_.back();
}

void clsPayOut::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    // A code longer than its right-aligned column would run back over the date: it is cut on the
    // right like the texts after it.
    // Each line shows its own name, as written: names alike but for their case are one group.
    PayOut& p = GroupOf(row).payOuts.emplace_back(
        PayOut{AsStored(row.At(c.name)), Money(row.At(c.amount)), DateTime(row.At(c.date), QStringLiteral(" hh:mm am/pm")),
               LeftChars(AsStored(row.At(c.empId)), 10), AsStored(row.At(c.employee)), AsStored(row.At(c.description)), {}});
    if (E().CanDraftLines())
        EachValue(p, [&](const QString& text, double left, double width, int align) { Draft(p.line, text, left, width, align); });
}

void clsPayOut::EndRows()
{
    // Register name, register, pay-out name, as the database orders them (Null first); a
    // group's rows keep the order of their time.
    // The names' order keys are made once, not at every comparison.
    struct Sorted {
        const Group* group;
        std::optional<QByteArray> registerName, name;
    };
    const auto key = [](const Value& name) {
        return name.isNothing() ? std::nullopt : std::optional<QByteArray>(NameOrderKey(name));
    };
    std::vector<Sorted> order;
    order.reserve(groups_.size());
    for (const Group& g : groups_) order.push_back({&g, key(g.registerName), key(g.name)});
    std::stable_sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) {
        if (const int d = KeyOrder(a.registerName, b.registerName)) return d < 0;
        if (const int d = CompareStored(a.group->registerId, b.group->registerId)) return d < 0;
        return KeyOrder(a.name, b.name) < 0;
    });
    for (const Sorted& sorted : order) {
        const Group* g = sorted.group;
        if (register_.Starts(g->registerId)) {
            Item(AsStored(g->registerName), 0.5, -1, false);
            E().pReportLF();
        }
        for (const PayOut& p : g->payOuts) PrintPayOut(p);
    }
}

void clsPayOut::PrintPayOut(const PayOut& p)
{
    if (E().pPrintDraft(p.line)) return;
    EachValue(p, [this](const QString& text, double left, double width, int align) { Item(text, left, width, true, align); });
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewPayOut() { return std::make_unique<clsPayOut>(); }

} // namespace qv::reports
