// Figures of the check operations on the busy year: the management list, the finder, a
// session's check summary, a month of closed checks, and a move on a 50-line check. Each
// statement is checked first for a full read of the check, line or payment table.
#include "BenchTable.h"
#include "Lend.h"
#include "checkops/ManageCheckLogic.h"
#include "checkops/SplitCheckLogic.h"
#include "core/AppState.h"
#include "core/Db.h"

#include <QStringList>

namespace qvbench {

QString BusyYearPath();

namespace {

// One connection and the ids picked from the data, filled once by O() and shared by the figures
// below. A line or toCheck of 0 means that nothing fitted, and BM_Move50 then skips itself.
struct Ops {
    std::unique_ptr<qv::IConnection> conn;
    long server = 0;  // the server with the most open checks
    long session = 0; // the session with the most payments
    long check50 = 0; // an open check of 50 lines and the line moved
    long line = 0;
    long toCheck = 0;
    QDate day;
    bool ready = false;
};

// Reads the first column of the first row with no eof test, so the statement has to yield a row. A
// bare MAX does so even when nothing matches.
long One(qv::IConnection& c, const QString& sql, const qv::Params& p = {})
{
    return static_cast<long>(c.Query(sql, p)[0].toInt());
}

// The first call opens the file and runs the picks, later calls return the same object. The picks
// go through o.conn and not the global connection, so O() can supply the arguments of a Lend that
// does not exist yet.
Ops& O()
{
    static Ops o;
    if (o.ready) return o;
    o.ready = true;
    o.conn = qv::OpenDatabase(BusyYearPath());
    auto& c = *o.conn;
    o.server = One(c, QStringLiteral("SELECT ServerId FROM P_Check WHERE CheckStatus='O' GROUP BY ServerId ORDER BY COUNT(*) "
                                     "DESC LIMIT 1"));
    // Without the NOT NULL test the payments of no session would form a group of their own, which
    // could come out as the largest.
    o.session = One(c, QStringLiteral("SELECT CashRegHistId FROM P_Payment WHERE CashRegHistId IS NOT NULL GROUP BY "
                                      "CashRegHistId ORDER BY COUNT(*) DESC LIMIT 1"));
    // The last day in the data stands for today, so the date ranges below do not depend on the day
    // of the run.
    o.day = c.Query(QStringLiteral("SELECT MAX(CheckDate) FROM P_Check"))[0].toDateTime().date();
    // The id breaks ties between checks with equally many lines, so repeated runs on the same data
    // pick the same check.
    o.check50 = One(c, QStringLiteral("SELECT c.id FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id WHERE c.CheckStatus='O'"
                                      " GROUP BY c.id ORDER BY COUNT(*) DESC, c.id LIMIT 1"));
    o.line = One(c,
                 QStringLiteral("SELECT MAX(id) FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F') AND ParentId IS "
                                "NULL AND SubParentId IS NULL AND Quantity>0"),
                 {o.check50});
    // The id<>? keeps the source check out, so the move runs between two different checks.
    o.toCheck = One(c,
                    QStringLiteral("SELECT MAX(id) FROM P_Check WHERE CheckStatus='O' AND CheckType='D' AND id<>? AND "
                                   "EXISTS (SELECT 1 FROM P_CheckDtls WHERE CheckId=P_Check.id AND ItemType='B')"),
                    {o.check50});
    return o;
}

// False (the benchmark skipped) when the plan reads a whole check, line or payment table.
bool NoScan(benchmark::State& st, const QString& sql, const qv::Params& p)
{
    // EXPLAIN QUERY PLAN returns SQLite's plan without running the statement. It goes through the
    // global connection, so a Lend must be in place before NoScan is called.
    qv::Recordset plan = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p);
    for (; !plan.eof(); plan.MoveNext()) {
        // The fourth column holds the readable plan step; the ones before it are numbers.
        const QString d = plan[3].toString();
        for (const char* t : {"SCAN k", "SCAN P_Check ", "SCAN P_CheckDtls", "SCAN P_Payment", "SCAN p ", "SCAN a "})
            if (d.startsWith(QLatin1String(t)) && !d.contains(QLatin1String("INDEX"))) {
                st.SkipWithError(("full read: " + d.toStdString()).c_str());
                return false;
            }
    }
    return true;
}

// Used only for the plan, so it selects just the id. The date argument goes into the text as a
// column name of P_Check, and the parameters must come from the same filter. The cast orders
// serials as numbers: descending, 10 comes before 9, while as text 9 would come first.
QString ListSql(const qv::checkops::SqlFilter& f, const char* date)
{
    return QStringLiteral("SELECT k.id FROM P_Check k LEFT JOIN P_Employee e ON e.EmployeeId=k.ServerId WHERE %1 ORDER BY "
                          "CAST(k.CheckSerial AS INTEGER) DESC, k.%2")
        .arg(f.where, QString::fromLatin1(date));
}

// The rows as the grid takes them.
size_t FillModel(const std::vector<qv::checkops::CheckListRow>& rows)
{
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const auto& r : rows)
        cells.push_back({QString::number(r.id), r.serial, r.dateText, r.totalText, r.employee, r.statusText});
    return cells.size();
}

// Sets just the server and the last day and leaves the other criteria at their defaults. The plan
// is checked before the loop, so its cost stays out of the figure.
void BM_ManageDefault(benchmark::State& st)
{
    Lend lend(O().conn, O().server);
    qv::checkops::ManageCheckLogic l;
    l.criteria.employeeId = O().server;
    l.criteria.toDate = O().day;
    if (!NoScan(st, ListSql(qv::checkops::GetCheckCriteria(l.criteria), "CheckCreationTime"),
                qv::checkops::GetCheckCriteria(l.criteria).params))
        return;
    for (auto _ : st) {
        l.RefreshList();
        benchmark::DoNotOptimize(FillModel(l.Rows()));
    }
}
QV_FIGURE(BM_ManageDefault, "check management: default list (own open checks)", AtMost(20));

void BM_FinderDay(benchmark::State& st)
{
    Lend lend(O().conn, O().server);
    qv::checkops::ListCheckLogic l;
    l.CheckType = QStringLiteral("D");
    l.checkDate = O().day;
    l.showOpen = l.showClosed = l.showVoid = l.allServers = true;
    if (!NoScan(st, ListSql(l.GetCheckCriteria(), "CheckDate"), l.GetCheckCriteria().params)) return;
    for (auto _ : st) {
        l.RefreshList();
        benchmark::DoNotOptimize(FillModel(l.Rows()));
    }
}
QV_FIGURE(BM_FinderDay, "check finder: a business day, every status and server", AtMost(20));

void BM_SessionSummary(benchmark::State& st)
{
    Lend lend(O().conn, O().server);
    qv::checkops::ManageCheckLogic l;
    // The plan check reads only l.criteria, so the session and the statuses are set there as well
    // as the session in the request.
    l.request.ShowCRStatusOnly = true;
    l.request.CashRegHistoryId = O().session;
    l.criteria.allServers = true;
    l.criteria.showOpen = false;
    l.criteria.showClosed = l.criteria.showVoid = true;
    l.criteria.toDate = O().day;
    l.criteria.cashRegHistoryId = O().session;
    const auto f = qv::checkops::GetCheckCriteria(l.criteria);
    if (!NoScan(st, ListSql(f, "CheckCreationTime"), f.params)) return;
    for (auto _ : st) {
        l.RefreshList();
        benchmark::DoNotOptimize(FillModel(l.Rows()));
    }
}
QV_FIGURE(BM_SessionSummary, "register check summary of the busiest session", AtMost(20));

void BM_MonthClosed(benchmark::State& st)
{
    Lend lend(O().conn, O().server);
    qv::checkops::ManageCheckLogic l;
    l.criteria.allServers = true;
    l.criteria.showOpen = false;
    l.criteria.showClosed = true;
    // Going back 29 days gives 30 dates with both ends counted: from the 30th of a month back to
    // the 1st.
    l.criteria.fromDate = O().day.addDays(-29);
    l.criteria.toDate = O().day;
    const auto f = qv::checkops::GetCheckCriteria(l.criteria);
    if (!NoScan(st, ListSql(f, "CheckCreationTime"), f.params)) return;
    size_t rows = 0;
    for (auto _ : st) {
        l.RefreshList();
        rows = FillModel(l.Rows());
    }
    st.counters["rows"] = static_cast<double>(rows);
}
QV_FIGURE(BM_MonthClosed, "check management: a month of closed checks, model filled", AtMost(150));

void BM_Move50(benchmark::State& st)
{
    Lend lend(O().conn, 1);
    qv::g().gIsSuperUser = true;
    qv::checkops::SplitCheckLogic l;
    l.CheckId = O().check50;
    // Load() runs only when both ids were found, since the tests go from left to right.
    if (O().line == 0 || O().toCheck == 0 || !l.Load()) {
        st.SkipWithError("no 50-line check to move from");
        return;
    }
    qv::checkops::SplitCheckLogic::Row row;
    row.lineId = O().line;
    row.quantity = qv::g().gConn->Query(QStringLiteral("SELECT Quantity FROM P_CheckDtls WHERE id=?"), {O().line})[0].toDouble();
    bool there = false;
    for (auto _ : st) {
        // One move per iteration, there and back in turn, so the checks stay as they were.
        const long from = there ? O().toCheck : O().check50;
        const long to = there ? O().check50 : O().toCheck;
        // 0 is success. On a failure the loop ends before the flag is turned, so it still tells
        // which check the line was last moved to.
        if (l.WriteMove(from, to, row, row.quantity) != 0) {
            st.SkipWithError("the move failed");
            break;
        }
        there = !there;
    }
    // After an odd number of moves the line is in the other check: three iterations go there, back
    // and there. This untimed move returns it.
    if (there) l.WriteMove(O().toCheck, O().check50, row, row.quantity);
}
QV_FIGURE(BM_Move50, "split: move a line of a 50-line check", AtMost(20));

} // namespace

} // namespace qvbench
