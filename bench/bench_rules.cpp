// Figures of the check rules on a database file holding 100,000 earlier checks.
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "rules/CheckLines.h"
#include "rules/Checks.h"
#include "rules/Totals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

// Times two check rules: recomputing the total of a check of 50 lines, and writing a new check
// with ten lines. The fixture builds a database file in a temporary directory once, closes it and
// opens it again for the benchmarks. Each benchmark lends that connection to the program state
// before calling the rules, which are handed no connection themselves. Both work on the same file,
// so the rows the second writes join the earlier checks.
struct Fixture {
    // Declared before conn so that it is destroyed after it: the database is closed before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    long check50 = 0;
    Fixture()
    {
        auto& s = qv::g();
        // Filled in only when nothing has set it yet. The directory lasts as long as the static
        // fixture, so the path stays valid for every benchmark here.
        if (s.gAppPath.isEmpty()) s.gAppPath = dir.path() + u'/';
        const QString path = dir.path() + QStringLiteral("/bench.mdb");
        {
            // This connection lives only in the inner block, so the building is finished and its
            // connection gone before the file is opened again below.
            auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
            // Neighbouring tables the check writers touch, when their schema is not built here.
            c->ExecuteScript(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS P_Tables (id INTEGER PRIMARY KEY, TableName TEXT, TableStatus TEXT,"
                " LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0, ChangePosted INTEGER DEFAULT 0,"
                " SourceSiteId REAL);"
                "CREATE TABLE IF NOT EXISTS P_MealPeriodItem (service_item_id INTEGER PRIMARY KEY, formula_id INTEGER);"
                "INSERT OR IGNORE INTO P_Tables (id,TableName) VALUES (1,'T1');"
                "INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType,defaultprice,RestrictedQtyMax)"
                " VALUES (1,1,'Soup','F',4.5,0),(2,2,'Tea','B',2.2,0),(3,3,'Cake','F',3.3,100000000);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
                " INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckType,CheckStatus,NumberOfGuest)"
                " SELECT i,'2026-01-01 00:00:00',printf('%04d',i),'D','C',2 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300000)"
                " INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,OrderItemStatus)"
                " SELECT i,(i-1)/3+1,1+i%3,'x',CASE i%3 WHEN 1 THEN 'B' ELSE 'F' END,1,3.3,'S' FROM n;"
                // The check of 50 lines: items, modifiers, discounts, a surcharge and a check discount.
                "INSERT INTO P_Check (id,CheckSerial,CheckStatus,NumberOfGuest) VALUES (100001,'100001','O',4);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<44)"
                " INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId)"
                " SELECT 400000+i,100001,1+i%3,'x',CASE WHEN i%5=0 THEN 'P' WHEN i%7=0 THEN 'D' ELSE 'F' END,"
                " 1+i%3,3.35,0.5,CASE WHEN i%5=0 OR i%7=0 THEN 400000+i-1 END FROM n;"
                "INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price) VALUES"
                " (400100,100001,'Service','S',1,0),(400101,100001,'Disc','Z',1,0),(400102,100001,'Tip','S',1,0),"
                " (400103,100001,'Extra','X',0,2),(400104,100001,'Adj','A',1,-0.3),(400105,100001,'Note','I',0,0);"
                "INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES"
                " (1,400100,'<TOTAL>*10/100','S'),(2,400101,'<TOTAL>*5/100','C'),(3,400102,'2','S');"));
        }
        conn = qv::OpenDatabase(path);
        // The id the script gives the large check, next after the 100,000 earlier ones. Its 50
        // lines are 44 generated and 6 written out, three of those with a formula. A generated
        // line whose number divides by 5 or 7 hangs on the line before it: 400010 has parent
        // 400009.
        check50 = 100001;
    }
};

class Lend : public qvbench::LendConnection {
public:
    explicit Lend(Fixture& f) : LendConnection(f.conn) {}
};

// The first call builds the whole database. Both benchmarks make it ahead of their loops, so the
// building is not timed.
Fixture& F()
{
    static Fixture f;
    return f;
}

void BM_RefreshCheckTotal50Lines(benchmark::State& st)
{
    Lend lend(F());
    for (auto _ : st) benchmark::DoNotOptimize(qv::rules::RefreshCheckTotal(1, F().check50));
}
// Registered with the library directly, so unlike a QV_FIGURE it carries no label or target.
BENCHMARK(BM_RefreshCheckTotal50Lines);

void BM_CrNewCheckAnd10Lines(benchmark::State& st)
{
    Lend lend(F());
    for (auto _ : st) {
        qv::rules::CheckRecord rec;
        rec.TableId = 1;
        rec.MealPeriodId = 1;
        rec.Guests = 2;
        // Handed to CrNewCheck to receive the new check's id, which the ten lines below need, so
        // the check has to be written first.
        long checkId = 0;
        qv::rules::CrNewCheck(rec, checkId, false);
        for (int i = 0; i < 10; ++i) {
            qv::rules::CheckDtlRecord line;
            line.CheckId = checkId;
            // Cycles through the three items the fixture inserted: i = 0, 1, 2, 3 gives 1, 2, 3,
            // 1.
            line.ItemId = 1 + i % 3;
            line.ItemName = QStringLiteral("Item");
            line.ItemType = QStringLiteral("F");
            line.Quantity = 1;
            line.Price = qv::Currency::fromUnits(4);
            line.EmployeeId = 1;
            benchmark::DoNotOptimize(qv::rules::NewCheckDtl(line));
        }
    }
}
BENCHMARK(BM_CrNewCheckAnd10Lines);

} // namespace
