// The staff screens on the busy year (its employees, a year of time cards and sessions):
// saving a login group with every function ticked is to cost at most three bare single-row
// commits; one employee's time cards (the query and the grid's rows) and the connection
// manager's two lists at most 10 ms each. The functions come from the system database built
// from the sources.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/Schema.h"
#include "core/ui/ListGrid.h"
#include "staff/ManageConnectionsLogic.h"
#include "staff/MntLoginGroupLogic.h"
#include "staff/MntTimeCardLogic.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
    std::unique_ptr<qv::IConnection> sys;
    Fixture()
    {
        sys = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*sys, QStringLiteral(QV_DB_SOURCE_DIR), qv::g().gSystemType);
    }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// The connection, the texts and the system database lent, as a super user.
class Lend : public qvbench::LendConnection {
public:
    Lend() : LendConnection(F().conn, &F().lang)
    {
        std::swap(qv::g().gSysConn, F().sys);
        wasSuper_ = qv::g().gIsSuperUser;
        qv::g().gIsSuperUser = true;
    }
    ~Lend()
    {
        qv::g().gIsSuperUser = wasSuper_;
        std::swap(qv::g().gSysConn, F().sys);
    }

private:
    bool wasSuper_ = false;
};

long One(const QString& sql) { return static_cast<long>(qv::g().gConn->Query(sql)[0].toInt()); }

// The role with the most functions, every one ticked with its modify flag: the largest save.
void BM_LoginGroupSave(benchmark::State& st)
{
    Lend lend;
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_LoginGroupSave")) return;
    staff::MntLoginGroupLogic logic(true);
    if (!logic.InitDefaultMenu()) {
        st.SkipWithError("the system database could not be read");
        return;
    }
    long role = 0;
    size_t most = 0;
    for (const auto& r : logic.Roles()) {
        logic.ChangeRole(r.first);
        if (logic.Functions().size() > most) most = logic.Functions().size(), role = r.first;
    }
    logic.ShowList(role);
    for (size_t i = 0; i < logic.Functions().size(); ++i) logic.Tick(i, true), logic.SetAllowModify(i, true);
    for (size_t i = 0; i < logic.Discounts().size(); ++i) logic.TickDiscount(i, true);
    if (!logic.Save(QStringLiteral("Bench group"), true)) {
        st.SkipWithError("the group could not be made: see resterr.log");
        return;
    }
    const long group = logic.GroupId();
    int n = 0;
    for (auto _ : st) {
        // A name of another length each time, so the row really changes.
        if (!logic.Save(QStringLiteral("Bench group %1").arg(++n % 2 ? QStringLiteral("A") : QStringLiteral("BB")), false)) {
            st.SkipWithError("the save failed: see resterr.log");
            break;
        }
    }
    st.counters["functions"] = static_cast<double>(logic.Functions().size());
    qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_LoginGroupDtl WHERE LoginGroupId=?"), {group});
    qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_LoginGroupDiscount WHERE LoginGroupId=?"), {group});
    qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_LoginGroup WHERE id=?"), {group});
}
QV_FIGURE(BM_LoginGroupSave, "login-group save, every function ticked", qvbench::RatioOf(3, "bare single-row commit"));

// The employee with the most time cards, read and put in the screen's grid.
void BM_TimeCardsOfOneEmployee(benchmark::State& st)
{
    Lend lend;
    const long employee = One(QStringLiteral(
        "SELECT EmployeeID FROM P_EmployeeClockInOut GROUP BY EmployeeID ORDER BY COUNT(*) DESC LIMIT 1"));
    QTableWidget* grid = qvui::NewListGrid(QStringLiteral("flex"), nullptr);
    qvui::SetFormatString(grid, QStringLiteral("Id|In|Out"));
    staff::MntTimeCardLogic logic(true);
    for (auto _ : st) {
        logic.ShowEmployee(employee);
        std::vector<QStringList> rows;
        rows.reserve(logic.TimeCards().size());
        for (const auto& c : logic.TimeCards())
            rows.push_back({QString::number(c.id), c.clockIn.toString(QStringLiteral("yyyy/MM/dd hh:mm")),
                            c.clockOut.isValid() ? c.clockOut.toString(QStringLiteral("yyyy/MM/dd hh:mm")) : QString()});
        qvui::SetRows(grid, rows);
    }
    st.counters["cards"] = static_cast<double>(logic.TimeCards().size());
    delete grid;
}
QV_FIGURE(BM_TimeCardsOfOneEmployee, "time cards of one employee", qvbench::AtMost(10));

// Both lists of the connection manager: the active sessions and every register.
void BM_ConnectionList(benchmark::State& st)
{
    Lend lend;
    QTableWidget* sessions = qvui::NewListGrid(QStringLiteral("fxgSession"), nullptr);
    QTableWidget* registers = qvui::NewListGrid(QStringLiteral("fxgRegister"), nullptr);
    qvui::SetFormatString(sessions, QStringLiteral("Id|Employee|Login|Register|Workstation"));
    qvui::SetFormatString(registers, QStringLiteral("Id|Register|Used by|Login"));
    staff::ManageConnectionsLogic logic;
    for (auto _ : st) {
        logic.RefreshList();
        std::vector<QStringList> s, r;
        for (const auto& row : logic.Sessions())
            s.push_back({QString::number(row.id), row.employeeName, row.loginTime.toString(Qt::ISODate), row.registerName,
                         row.workstation});
        for (const auto& row : logic.Registers())
            r.push_back({QString::number(row.id), row.name, row.usedBy, row.loginTime.toString(Qt::ISODate)});
        qvui::SetRows(sessions, s);
        qvui::SetRows(registers, r);
    }
    st.counters["sessions"] = static_cast<double>(logic.Sessions().size());
    st.counters["registers"] = static_cast<double>(logic.Registers().size());
    delete sessions;
    delete registers;
}
QV_FIGURE(BM_ConnectionList, "connection list (both lists)", qvbench::AtMost(10));

} // namespace
