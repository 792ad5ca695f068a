// Figures on the busy year: the demo restaurant with a year of business, written by the
// generator into a file with the program's journal and sync settings.
#include "BenchTable.h"
#include "DemoData.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "floorplan/TableLayoutLogic.h"
#include "menu/CashRegisterBinding.h"
#include "payment/CashierLogic.h"
#include "register/CashInLogic.h"
#include "rules/Totals.h"
#include "rules/CheckLines.h"
#include "rules/Checks.h"
#include "rules/ItemPress.h"
#include "rules/TableColors.h"
#include "rules/TableStatus.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

namespace qvbench {

namespace {

using qv::Currency;

struct Year {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> lang; // texts of the table screen's captions
    QDate today;
    long check50 = 0; // an open check of 50 lines
    long table50 = 0; // its table
    long settleCheck = 0;
    long settleTable = 0;
    long register1 = 1;
    long session1 = 0;       // the register's open session today
    long signInRegister = 0; // a register without a session, for the sign-in
    long cashier = 1;
    // Items of the menu sold without a daily limit: a limited one sells out within a run of
    // presses, and its next line is then refused, as at the register.
    std::vector<long> freeItems;
};

Year& Y()
{
    static Year y;
    return y;
}

long One(qv::IConnection& c, const QString& sql, const qv::Params& p = {})
{
    return static_cast<long>(c.Query(sql, p)[0].toInt());
}

// A line as an item button writes it.
qv::rules::CheckDtlRecord ItemLine(long checkId, int variant)
{
    qv::rules::CheckDtlRecord line;
    line.CheckId = checkId;
    const std::vector<long>& items = Y().freeItems;
    line.ItemId = items.empty() ? 1 + variant % 170 : items[static_cast<size_t>(variant) % items.size()];
    line.ItemName = QStringLiteral("Item %1").arg(line.ItemId);
    line.ItemType = QStringLiteral("F");
    line.Quantity = 1;
    // The price changes with every press, so every write changes what is stored.
    line.Price = Currency::fromUnits(40 + variant % 17);
    line.EmployeeId = qv::g().gLoginEmployeeId;
    line.ItemLevel = 1;
    return line;
}

void Fail(benchmark::State& st, const char* what) { st.SkipWithError((std::string(what) + " failed: see resterr.log").c_str()); }

// ---- the baseline: one bare single-row commit ----

void BM_BareCommit(benchmark::State& st)
{
    auto& c = *Y().conn;
    if (!WaitForWriters(c, st, "BM_BareCommit")) return;
    for (auto _ : st) c.Execute(QStringLiteral("UPDATE bench_commit SET v=v+1 WHERE id=1"));
}
QV_FIGURE(BM_BareCommit, "bare single-row commit", NoTarget());

// ---- an item press: line, dependants and totals in one write transaction ----

void BM_ItemPress(benchmark::State& st)
{
    Lend lend(Y().conn, Y().cashier);
    if (!WaitForWriters(*qv::g().gConn, st, "BM_ItemPress")) return;
    int n = 0;
    for (auto _ : st) {
        const long id = qv::rules::AddCheckLine(ItemLine(Y().check50, ++n), 2);
        if (id < 1) return Fail(st, "the press");
        st.PauseTiming();
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_CheckDtls WHERE id=?"), {id});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_ItemPress, "item press: line + totals, 50-line check", RatioOf(1.5, "bare single-row commit"));

void BM_ItemPressTwoCommits(benchmark::State& st)
{
    Lend lend(Y().conn, Y().cashier);
    if (!WaitForWriters(*qv::g().gConn, st, "BM_ItemPressTwoCommits")) return;
    int n = 0;
    for (auto _ : st) {
        const long id = qv::rules::NewCheckDtl(ItemLine(Y().check50, ++n));
        if (id < 1 || !qv::rules::WriteCheckTotals(Y().check50, 2)) return Fail(st, "the press");
        st.PauseTiming();
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_CheckDtls WHERE id=?"), {id});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_ItemPressTwoCommits, "item press as two commits (line, then refresh)", NoTarget());

void BM_QuantityAndTotals(benchmark::State& st)
{
    Lend lend(Y().conn, Y().cashier);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_QuantityAndTotals")) return;
    const long line = One(c, QStringLiteral("SELECT MIN(id) FROM P_CheckDtls WHERE CheckId=? AND ItemType='F'"), {Y().check50});
    int n = 0;
    for (auto _ : st) {
        const bool ok = bas_common::RunInTransaction(QStringLiteral("bench"), QStringLiteral("quantity"), [&] {
            c.Execute(QStringLiteral("UPDATE P_CheckDtls SET Quantity=? WHERE id=?"), {1 + (++n % 3), line});
            return qv::rules::WriteCheckTotals(Y().check50, 2);
        });
        if (!ok) return Fail(st, "the refresh");
    }
}
QV_FIGURE(BM_QuantityAndTotals, "quantity change + totals refresh, 50-line check", RatioOf(1.5, "bare single-row commit"));

// ---- a new check with ten lines, one transaction ----

void BM_NewCheck10Lines(benchmark::State& st)
{
    Lend lend(Y().conn, Y().cashier);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_NewCheck10Lines")) return;
    int n = 0;
    for (auto _ : st) {
        qv::Transaction tx(c);
        qv::rules::CheckRecord rec;
        rec.TableId = 1 + n % 200;
        rec.MealPeriodId = 2;
        rec.Guests = 2;
        long checkId = 0;
        if (!qv::rules::CrNewCheck(rec, checkId, false)) return Fail(st, "the new check");
        for (int k = 0; k < 10; ++k)
            if (qv::rules::AddCheckLine(ItemLine(checkId, ++n), 2) < 1) return Fail(st, "a line");
        tx.Commit();
    }
}
QV_FIGURE(BM_NewCheck10Lines, "new check with 10 lines, one transaction", NoTarget());

// ---- keys and check numbers ----
// Both inside one open write transaction, so the figures are the reads and writes of a draw and
// not the disk's sync, which a commit of either pays alike.

void BM_GetPk(benchmark::State& st)
{
    Lend lend(Y().conn);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_GetPk")) return;
    qv::Transaction tx(c);
    for (auto _ : st)
        if (modDBRtn::GetPk(QStringLiteral("P_CheckDtls")) < 1) return Fail(st, "GetPk");
}
QV_FIGURE(BM_GetPk, "key draw (GetPk), 1,000,000 lines, in a transaction", NoTarget());

void BM_DrawCheckNo(benchmark::State& st)
{
    Lend lend(Y().conn);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_DrawCheckNo")) return;
    qv::Transaction tx(c);
    for (auto _ : st)
        if (qv::rules::DrawCheckNo() < 1) return Fail(st, "the check number");
}
QV_FIGURE(BM_DrawCheckNo, "check number draw, 150,000 checks, in a transaction",
          RatioOf(1.5, "key draw (GetPk), 1,000,000 lines, in a transaction"));

// ---- the register and the bill ----

// The sign-in's "Done" on a register with no open session: the counted float by denomination
// and the session row, in one transaction, as the sign-in screen saves them. Every register of
// the year is signed in today (one open session each), so the figure signs in on a register
// of its own and signs it out again between turns.
void BM_SignIn(benchmark::State& st)
{
    Lend lend(Y().conn, Y().cashier);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_SignIn")) return;
    const long reg = Y().signInRegister;
    int n = 0;
    for (auto _ : st) {
        st.PauseTiming();
        qv::cashreg::CashInLogic signIn;
        if (!signIn.Load(reg) || signIn.OpenSessionId() != 0) return Fail(st, "the sign-in screen");
        for (int k = 0; k < signIn.Count().Rows(); ++k) signIn.Count().SetQty(k, 1 + (++n + k) % 20);
        st.ResumeTiming();
        if (signIn.Save(true, Y().cashier) != qv::cashreg::SaveOutcome::Saved) return Fail(st, "the sign-in");
        st.PauseTiming();
        c.Execute(
            QStringLiteral("UPDATE P_CashRegHistory SET CashOutDate=qv_now() WHERE CashRegisterId=? AND CashOutDate IS NULL"),
            {reg});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_SignIn, "register sign-in", NoTarget());

// Two tenders on an open check through the tender form's own settlement: the tests of the
// session and of the amount shown, the payments, the closed check, the register's figures and
// the table's status, in one transaction.
void BM_Settle2(benchmark::State& st)
{
    Lend lend(Y().conn, Y().cashier);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_Settle2")) return;
    qv::g().gCashRegisterId = Y().register1;
    const long check = Y().settleCheck;
    Currency due;
    if (!qv::rules::ReadAmountDue(check, due)) return Fail(st, "reading the amount due");
    qv::payment::PayMethod card;
    for (const auto& m : qv::payment::ReadPayMethods())
        if (m.isCreditCard) card = m;
    for (auto _ : st) {
        st.PauseTiming();
        qv::payment::CashierLogic logic(check, due, 0);
        const bool loaded = logic.Load();
        // Half on the card, the rest in cash with change.
        const Currency onCard = qv::payment::RoundTender(Currency::fromRaw(logic.NetPrice().raw() / 2));
        if (card.id > 0) logic.AddMethod(card, onCard);
        logic.AddCash(logic.Remaining() + Currency::fromUnits(10));
        st.ResumeTiming();
        if (!loaded || logic.UpdateDB(false) != qv::payment::SettleResult::Ok) return Fail(st, "the settlement");
        st.PauseTiming();
        c.Execute(QStringLiteral("DELETE FROM P_Payment WHERE CheckID=?"), {check});
        // Each run is a first close: what the last one took from stock is forgotten with it.
        c.Execute(QStringLiteral("DELETE FROM P_CheckStockUse WHERE CheckId=?"), {check});
        c.Execute(QStringLiteral("UPDATE P_Check SET CheckStatus='O' WHERE id=?"), {check});
        c.Execute(QStringLiteral("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=?"), {Y().settleTable});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_Settle2, "settlement with two tenders", RatioOf(3, "bare single-row commit"));

// ---- what the screens read ----

void BM_FloorPlanRules(benchmark::State& st)
{
    Lend lend(Y().conn);
    for (auto _ : st) {
        benchmark::DoNotOptimize(qv::rules::GetUnavailTableList(2, Y().today));
        std::array<int16_t, 2> totals{};
        qv::rules::getTableStatusTotal(1, 1, 2, Y().today, totals);
        benchmark::DoNotOptimize(totals);
    }
}
QV_FIGURE(BM_FloorPlanRules, "floor plan: unavailable tables and counts (rules part)", AtMost(20));

// The table screen's 60-second refresh of the busiest plan of the busy year, at dinner today:
// the window, the readers, tags, captions, colours and counters.
void BM_FloorPlanRefresh(benchmark::State& st)
{
    Lend lend(Y().conn);
    auto& s = qv::g();
    std::swap(s.gLangConn, Y().lang);
    s.gSystemType = qv::enDineIn;
    const QDateTime now(Y().today, QTime(20, 0));
    s.gCurrentTime = now;
    qv::clock::SetOverride(now);
    {
        const qv::Recordset plan = s.gConn->Query(
            QStringLiteral("SELECT p.VenueId, COUNT(*) FROM P_FloorTables f JOIN P_FloorPlan p ON p.Id=f.FloorPlanId"
                           " JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId=p.Id WHERE m.service_item_id=2"
                           " GROUP BY p.Id ORDER BY COUNT(*) DESC LIMIT 1"));
        menu::TableLayoutRequest r;
        r.AppMode = qv::floorplan::kModeDineIn;
        r.ServiceItemId = 2;
        r.VenueID = plan.eof() ? 1 : static_cast<long>(plan[0].toInt());
        r.IsWalkin = true;
        qv::floorplan::TableLayoutLogic l(r);
        if (!l.InitService() || !l.InitVenue()) {
            st.SkipWithError("no meal period or venue");
        } else {
            l.SetShownDate(Y().today);
            l.LoadFloorPlan();
            l.SetReady(true);
            qv::rules::GetTableColorScheme();
            for (auto _ : st) {
                if (l.RefreshModel() != qv::floorplan::TableLayoutLogic::RefreshResult::Done) {
                    st.SkipWithError("refresh failed");
                    break;
                }
                long colours = 0;
                for (const auto& t : l.Tables())
                    colours += qv::rules::GetTableStateColor(static_cast<int>(t.DisplayState)).toInt();
                benchmark::DoNotOptimize(colours);
            }
            st.counters["tables"] = static_cast<double>(l.Tables().size());
        }
    }
    qv::clock::SetOverride(std::nullopt);
    std::swap(s.gLangConn, Y().lang);
}
QV_FIGURE(BM_FloorPlanRefresh, "floor plan refresh, busiest plan of the busy year", AtMost(20));

void BM_KitchenLines(benchmark::State& st)
{
    auto& c = *Y().conn;
    const QString sql = QStringLiteral(
        "SELECT d.id, d.CheckId, d.ItemName, d.Quantity, d.OrderItemStatus, d.OrderedTime, d.IsPrepared, d.ReadyTime,"
        " d.HoldUntilTime, c.CheckSerial FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id"
        " WHERE c.CheckStatus='O' AND d.ItemType IN ('B','F','C','P') AND d.OrderItemStatus NOT IN ('S','V')"
        " ORDER BY d.OrderedTime, d.id");
    for (auto _ : st) benchmark::DoNotOptimize(c.Query(sql).RecordCount());
}
QV_FIGURE(BM_KitchenLines, "kitchen query: unserved lines of the open checks", AtMost(10));

void BM_DailySales(benchmark::State& st)
{
    auto& c = *Y().conn;
    const QString sql =
        QStringLiteral("SELECT CheckDate, SUM(ItemSubTotal), SUM(DiscountTotal), SUM(SurchargeTotal), SUM(ExtraTotal),"
                       " SUM(NumberOfGuest), COUNT(*) FROM P_Check WHERE CheckDate>=? AND CheckDate<? AND CheckStatus='C'"
                       " GROUP BY CheckDate ORDER BY CheckDate");
    const QString from = Y().today.addDays(-365).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString to = Y().today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    for (auto _ : st) benchmark::DoNotOptimize(c.Query(sql, {from, to}).RecordCount());
}
QV_FIGURE(BM_DailySales, "daily sales of the year", AtMost(250));

void BM_DailyItemSalesOfLines(benchmark::State& st)
{
    auto& c = *Y().conn;
    const QString sql =
        QStringLiteral("SELECT c.CheckDate, d.ItemId, SUM(d.Quantity), SUM(d.Quantity*(d.Price+d.Adjustment))"
                       " FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id"
                       " WHERE c.CheckDate>=? AND c.CheckDate<? AND c.CheckStatus='C' AND d.ItemType IN ('B','F','C','P')"
                       " AND d.OrderItemStatus<>'V' GROUP BY c.CheckDate, d.ItemId");
    const QString from = Y().today.addDays(-365).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString to = Y().today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    for (auto _ : st) benchmark::DoNotOptimize(c.Query(sql, {from, to}).RecordCount());
}
QV_FIGURE(BM_DailyItemSalesOfLines, "daily item sales of the year, grouped from the lines", NoTarget());

// What the report reads: the sums the triggers keep per business day and item.
void BM_DailyItemSales(benchmark::State& st)
{
    auto& c = *Y().conn;
    const QString sql = QStringLiteral("SELECT SalesDate, ItemId, Quantity, Amount FROM S_DailyItemSales"
                                       " WHERE SalesDate>=? AND SalesDate<? ORDER BY SalesDate, ItemId");
    const QString from = Y().today.addDays(-365).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const QString to = Y().today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    for (auto _ : st) benchmark::DoNotOptimize(c.Query(sql, {from, to}).RecordCount());
}
QV_FIGURE(BM_DailyItemSales, "daily item sales of the year", AtMost(500));

} // namespace

QString BusyYearPath() { return Y().path; }
QDate BusyYearToday() { return Y().today; }

void PrepareBusyYear()
{
    Year& y = Y();
    y.path = y.dir.path() + QStringLiteral("/Quorvane134.mdb");
    qv::g().gAppPath = y.dir.path() + u'/';
    qvdbgen::Options o;
    const char* scale = std::getenv("QV_BENCH_SCALE");
    if (scale && *scale) o.scale = std::atof(scale);
    y.today = QDate::currentDate();
    o.today = y.today;
    std::fprintf(stderr, "Writing the busy year (scale %.2f)...\n", o.scale);
    QElapsedTimer t;
    t.start();
    const double cpu = ProcessCpuMs();
    QString error;
    if (!qvdbgen::WriteDatabase(y.path, QStringLiteral(QV_DB_SOURCE_DIR), true, true, o, &error)) {
        std::fprintf(stderr, "qv_bench: %s\n", qPrintable(error));
        std::exit(2);
    }
    Record("busy year build (qvdbgen --busy-year)", static_cast<double>(t.elapsed()), o.scale == 1.0 ? AtMost(60000) : NoTarget(),
           o.scale == 1.0 ? std::string() : "scale " + std::to_string(o.scale), ProcessCpuMs() - cpu);
    y.conn = qv::OpenDatabase(y.path);
    y.lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildLangDatabase(*y.lang, QStringLiteral(QV_DB_SOURCE_DIR));
    auto& c = *y.conn;
    c.ExecuteScript(
        QStringLiteral("CREATE TABLE bench_commit (id INTEGER PRIMARY KEY, v INTEGER); INSERT INTO bench_commit VALUES (1,0);"));
    y.cashier = One(c, QStringLiteral("SELECT MIN(EmployeeId) FROM P_Employee WHERE LoginGroupID=3"));
    y.session1 = One(c, QStringLiteral("SELECT MAX(id) FROM P_CashRegHistory WHERE CashRegisterId=1 AND CashOutDate IS NULL"));
    y.signInRegister = One(c, QStringLiteral("SELECT MAX(CashRegisterId)+1 FROM P_CashRegister"));
    c.Execute(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName) VALUES (?,'Bench')"),
              {y.signInRegister});
    const qv::Recordset free =
        c.Query(QStringLiteral("SELECT id FROM P_FoodItem WHERE COALESCE(RestrictedQtyMax,0)<=0 AND id<=170 ORDER BY id"));
    for (const auto& r : free.Rows()) y.freeItems.push_back(static_cast<long>(r[0].toInt()));
    // The open check with the most lines, filled up to 50 the way the order screen writes them.
    y.check50 = One(c, QStringLiteral("SELECT c.id FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id WHERE c.CheckStatus='O'"
                                      " GROUP BY c.id ORDER BY COUNT(*) DESC, c.id LIMIT 1"));
    y.table50 = One(c, QStringLiteral("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?"), {y.check50});
    y.settleCheck = One(c, QStringLiteral("SELECT MAX(id) FROM P_Check WHERE CheckStatus='O' AND id<>?"), {y.check50});
    y.settleTable = One(c, QStringLiteral("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?"), {y.settleCheck});
    {
        Lend lend(y.conn, y.cashier);
        qv::g().gSessionId = 1;
        qv::g().gCashRegisterId = 1;
        qv::Transaction tx(*qv::g().gConn);
        int n = 0;
        while (One(*qv::g().gConn, QStringLiteral("SELECT COUNT(*) FROM P_CheckDtls WHERE CheckId=?"), {y.check50}) < 50)
            if (qv::rules::AddCheckLine(ItemLine(y.check50, ++n), 2) < 1) break;
        tx.Commit();
    }
}

// Figures whose code has not landed yet are named here, so the table shows what is missing.
void AddPendingFigures() {}

} // namespace qvbench
