// Figures of the kitchen screens on the busy year: the kitchen list's reload with 500 open
// lines of one kitchen (query and rows, and the same on the screen), and the quick-service
// display's reload (ten orders of the day and their tickets). Both must start from the open or the day's checks: a plan
// that scans the year's check lines fails the figure.
#include "BenchTable.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "kitchen/KitchenDSLogic.h"
#include "kitchen/KitchenListLogic.h"
#include "kitchen/ui/frmKitchen.h"

#include <QApplication>
#include <QDateTime>
#include <QTableWidget>

namespace qvbench {

// Times three reloads against one prepared copy of the data. The first benchmark to call K() opens
// the busy year's file, tops it up and commits. The others get the same static Kitchen back, so
// all three measure the same rows. Each benchmark lends that connection to the program for its
// run, and the two that time the logic alone first have NoLineScan check the query plans. After
// the timed loop each one compares its row count with a minimum, so a quick reload of an almost
// empty list cannot pass as a good figure.
QString BusyYearPath();

namespace {

struct Kitchen {
    std::unique_ptr<qv::IConnection> conn;
    long kitchen = 0;
    long openLines = 0;
    QDate today;
    bool ready = false;
};

// Reads the first column of the first row without testing for an empty result, so the statement
// must return a row. COUNT and MAX without GROUP BY do so even on an empty table.
long One(qv::IConnection& c, const QString& sql, const qv::Params& p = {})
{
    return static_cast<long>(c.Query(sql, p)[0].toInt());
}

// A line counts only while both its status and its ready quantity are non-NULL, because a
// comparison with NULL is not true in SQL. The inserts in K() leave TotalReadyQuantity to its
// column default.
const QString kOpenLines =
    QStringLiteral("SELECT COUNT(*) FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id JOIN P_FoodItem i ON i.id=d.ItemId"
                   " WHERE c.CheckStatus='O' AND d.ItemType IN ('B','F') AND d.OrderItemStatus NOT IN ('V','S')"
                   " AND d.TotalReadyQuantity<d.Quantity AND i.KitchenId=?");

// The busy kitchen of the year, topped up to 500 outstanding lines on the open checks (a third
// with a modifier), and thirty quick-service orders of today.
Kitchen& K()
{
    static Kitchen k;
    if (k.ready) return k;
    k.ready = true;
    k.conn = qv::OpenDatabase(BusyYearPath());
    auto& c = *k.conn;
    k.today = QDate::currentDate();
    k.kitchen = One(c, QStringLiteral("SELECT KitchenId FROM P_FoodItem WHERE KitchenId IS NOT NULL GROUP BY KitchenId"
                                      " ORDER BY COUNT(*) DESC LIMIT 1"));
    // Every added line uses this one item, which ties it to the chosen kitchen through the join on
    // P_FoodItem.
    const long item = One(c, QStringLiteral("SELECT MIN(id) FROM P_FoodItem WHERE KitchenId=?"), {k.kitchen});
    const long missing = 500 - One(c, kOpenLines, {k.kitchen});
    qv::Transaction tx(c);
    // The guard is needed because the recursive n yields its first row before testing the limit,
    // so a missing of 0 would still insert one line. Lines go round the open checks in turn: with
    // 40 open checks, i=39 lands on the 40th, i=40 on the first. Both statuses written, R and N,
    // pass the filter of kOpenLines.
    if (missing > 0)
        c.Execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?),"
                      " o(rn,id) AS (SELECT ROW_NUMBER() OVER (ORDER BY id),id FROM P_Check WHERE CheckStatus='O'),"
                      " m(base,cnt) AS (SELECT (SELECT MAX(id) FROM P_CheckDtls),(SELECT COUNT(*) FROM o))"
                      " INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,OrderItemStatus,OrderedTime)"
                      " SELECT m.base+i,(SELECT id FROM o WHERE rn=1+i%m.cnt),?,'Bench','F',2,5,"
                      " CASE WHEN i%25=0 THEN 'R' ELSE 'N' END,qv_now() FROM n,m"),
                  {static_cast<long long>(missing), item});
    // Ids continue after the lines just inserted, so this must run second. Type P keeps the
    // modifiers out of the kOpenLines count.
    c.Execute(QStringLiteral(
        "INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,ParentId,SubParentId)"
        " SELECT (SELECT MAX(id) FROM P_CheckDtls)+ROW_NUMBER() OVER (ORDER BY d.id),d.CheckId,'Extra sauce','P',1,"
        "d.id,d.id FROM P_CheckDtls d WHERE d.ItemName='Bench' AND d.id%3=0"));
    const QString day = k.today.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    for (int i = 0; i < 30; ++i) {
        // Read again on each pass, so it sees the check inserted by the pass before and the ids
        // stay unique.
        const long check = One(c, QStringLiteral("SELECT MAX(id)+1 FROM P_Check"));
        c.Execute(QStringLiteral("INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckType,CheckStatus,OrderTicketNbr)"
                                 " VALUES (?,?,?,'S','O',?)"),
                  {check, day, QStringLiteral("Q%1").arg(i), i + 1});
        c.Execute(QStringLiteral("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price)"
                                 " SELECT (SELECT MAX(id) FROM P_CheckDtls)+1,?,?,'QS','F',1,5"),
                  {check, item});
    }
    tx.Commit();
    // Runs after the inserts so that the planner's statistics, and with them the plans NoLineScan
    // examines, reflect the added rows.
    c.Execute(QStringLiteral("ANALYZE"));
    k.openLines = One(c, kOpenLines, {k.kitchen});
    return k;
}

// True when the plan of the statement reads the check lines only through an index.
bool NoLineScan(qv::IConnection& c, const QString& sql, const qv::Params& p, const QString& alias, benchmark::State& st)
{
    qv::Recordset plan = c.Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p);
    for (const auto& row : plan.Rows()) {
        // The last column of EXPLAIN QUERY PLAN holds the text of the step.
        const QString step = row.back().toString();
        // The alias must end the text or be followed by a space, so alias a does not match a step
        // on another name beginning with a.
        const bool lines = step == QStringLiteral("SCAN ") + alias || step.startsWith(QStringLiteral("SCAN ") + alias + u' ') ||
                           step.startsWith(QStringLiteral("SCAN P_CheckDtls"));
        // "SCAN d" fails here, while "SCAN d USING COVERING INDEX ..." passes, as does any SEARCH
        // step, which never sets lines.
        if (lines && !step.contains(QStringLiteral("USING"))) {
            st.SkipWithError(("the plan scans the check lines: " + step.toStdString()).c_str());
            return false;
        }
    }
    return true;
}

void BM_KitchenListRefresh(benchmark::State& st)
{
    Kitchen& k = K();
    Lend lend(k.conn);
    // Taken once, so every iteration lists the lines for the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    qv::kitchen::KitchenListLogic list;
    list.SetKitchen(k.kitchen);
    if (!NoLineScan(*qv::g().gConn, qv::kitchen::KitchenListLogic::ListSql(), {k.kitchen}, QStringLiteral("a"), st)) return;
    if (!NoLineScan(*qv::g().gConn, qv::kitchen::KitchenListLogic::SubLinesSql(), {}, QStringLiteral("s"), st)) return;
    size_t rows = 0;
    for (auto _ : st) rows = list.Refresh(now).size();
    st.counters["rows"] = static_cast<double>(rows);
    if (rows < 500) st.SkipWithError("fewer than 500 lines listed");
}
QV_FIGURE(BM_KitchenListRefresh, "kitchen list refresh, 500 open lines", AtMost(10));

// The screen's reload: the rows above, put into the list with redrawing off.
void BM_KitchenScreenRefresh(benchmark::State& st)
{
    Kitchen& k = K();
    Lend lend(k.conn);
    qv::g().gCurrentTime = QDateTime::currentDateTime();
    frmKitchen form;
    form.Logic().SetKitchen(k.kitchen);
    form.show();
    // Handles the events of the first showing before the loop, to keep them out of the timing.
    QApplication::processEvents();
    // Found by object name, so this string must match the name the form gives its grid.
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("fxgList"));
    for (auto _ : st) form.RefreshKitchenList();
    st.counters["rows"] = grid->rowCount();
    if (grid->rowCount() < 500) st.SkipWithError("fewer than 500 lines listed");
    form.hide();
}
QV_FIGURE(BM_KitchenScreenRefresh, "kitchen screen refresh, 500 open lines", AtMost(10));

void BM_KitchenDisplayRefresh(benchmark::State& st)
{
    Kitchen& k = K();
    Lend lend(k.conn);
    qv::kitchen::KitchenDSLogic display;
    const QString day = k.today.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    if (!NoLineScan(*qv::g().gConn, qv::kitchen::KitchenDSLogic::TicketsSql(), {day, k.kitchen, 10}, QStringLiteral("d"), st))
        return;
    size_t lines = 0;
    for (auto _ : st) {
        // Reset on each pass, so the counter reports one reload and not the sum of them all.
        lines = 0;
        for (const auto& t : display.LoadTickets(k.kitchen, k.today))
            lines += display.TicketLines(t.checkId, k.kitchen, 1).size();
    }
    st.counters["lines"] = static_cast<double>(lines);
    // Each order added by K() has one line, so ten of them shown give at least ten lines.
    if (lines < 10) st.SkipWithError("fewer than ten tickets shown");
}
QV_FIGURE(BM_KitchenDisplayRefresh, "quick-service display refresh, 10 orders of the day", AtMost(10));

} // namespace

} // namespace qvbench
