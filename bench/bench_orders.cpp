// Figures of the order screen on a database file of a busy year: 100,000 earlier checks,
// 2,000 items priced for 6 meal periods, and a menu of 2,000 buttons in categories of 60.
//  - an item press on a 50-line check (merge test, line write, totals, grid) against a bare
//    single-row commit on the same file, timed in turns in one run; target: at most 3 times;
//  - a category switch on the offscreen order screen (query, 60 records, the existing buttons
//    restyled); target: at most 10 ms.
#include "core/AppState.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "orders/OrderItemsLogic.h"
#include "orders/ui/MenuButton.h"
#include "orders/ui/frmOrderItems.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

constexpr long kCheck = 100001;
constexpr int kItems = 2000;
constexpr int kPerCategory = 60;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> lang;
    Fixture()
    {
        const QString path = dir.path() + QStringLiteral("/orders.mdb");
        {
            auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
            c->ExecuteScript(QStringLiteral(
                "CREATE TABLE bench_commit (id INTEGER PRIMARY KEY, v INTEGER);"
                "INSERT INTO P_Tables (id,TableName) VALUES (1,'T1');"
                "INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily');"
                "INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'Restaurant');"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<6)"
                " INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item) SELECT i,1,'Period '||i FROM n;"
                // 2,000 items, each priced for the six meal periods.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000)"
                " INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,descriptionLang2,ItemType,defaultprice,ShowPriceMode)"
                " SELECT i,i,'Item '||i,'Item '||i||' B',CASE WHEN i%10=0 THEN 'B' ELSE 'F' END,1+i%37*0.5,'A' FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<11999)"
                " INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) SELECT i+1,1+i/2000,1+i%2000,2+i%23*0.25 FROM n;"
                // One menu: categories of 60 buttons, 2,000 buttons in all.
                "INSERT INTO P_OrderMenu (id,MenuName,isDefault,isShowPrice,isEverySun,isEveryMon,isEveryTue,isEveryWed,"
                "isEveryThu,isEveryFri,isEverySat,MenuStatus) VALUES (1,'Busy',-1,-1,-1,-1,-1,-1,-1,-1,-1,'A');"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<33)"
                " INSERT INTO P_ItemCatMenu (Id,MenuId,ButtonText,ButtonNo,PageNo) SELECT 100+i,1,'Cat '||i,i%17,1+i/17 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<1999)"
                " INSERT INTO P_ItemMenu (id,MenuId,ItemId,MenuLevel,ItemCatId,ButtonNo,PriceMethod,ShowPriceMode)"
                " SELECT 10000+i,1,1+i,1,100+i/60,i%60,1,'A' FROM n;"
                // 100,000 earlier checks of three lines.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
                " INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckType,CheckStatus,NumberOfGuest,service_item_id)"
                " SELECT i,'2026-01-01 00:00:00',printf('%05d',i),'D','C',2,1+i%6 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300000)"
                " INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,OrderItemStatus,Printed)"
                " SELECT i,(i-1)/3+1,1+i%2000,'x','F',1,3.3,'S',-1 FROM n;"
                // The open check of 50 lines on table 1: items with modifiers and discounts, a
                // surcharge and a check discount priced by formula.
                "INSERT INTO P_Check (id,CheckSerial,CheckStatus,CheckType,NumberOfGuest,service_item_id)"
                " VALUES (100001,'100001','O','D',4,2);"
                "INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,1,100001);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<46)"
                " INSERT INTO P_CheckDtls "
                "(id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId,itemLevel,Printed)"
                " SELECT 400000+i,100001,100+i,'x',CASE WHEN i%5=0 THEN 'P' WHEN i%7=0 THEN 'D' ELSE 'F' END,1+i%3,3.35,0.5,"
                " CASE WHEN i%5=0 OR i%7=0 THEN 400000+i-1 END,1,-1 FROM n;"
                "INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price) VALUES"
                " (400100,100001,'Service','S',1,0),(400101,100001,'Disc','Z',1,0),(400102,100001,'Adj','A',1,-0.3),"
                " (400103,100001,'Extra','X',0,2);"
                "INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES"
                " (1,400100,'<TOTAL>*10/100','S'),(2,400101,'<TOTAL>*5/100','C'),(3,400107,'<TOTAL>*10/100','D');"
                "ANALYZE;"));
        }
        conn = qv::OpenDatabase(path);
        lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*lang, QStringLiteral(QV_DB_SOURCE_DIR));
        qv::registry::SetRootForTests(dir.path() + QStringLiteral("/registry"));
    }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// The fixture's connections stand in for the program's while one benchmark runs.
class Lend {
public:
    Lend()
    {
        auto& s = qv::g();
        std::swap(s.gConn, F().conn);
        std::swap(s.gLangConn, F().lang);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = 1;
        s.gSessionId = 1;
        s.gOrderMenuSize = 2; // 64 buttons: a category of 60 fills a page
        s.gCurrentTime = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
    }
    ~Lend()
    {
        auto& s = qv::g();
        std::swap(s.gConn, F().conn);
        std::swap(s.gLangConn, F().lang);
    }
};

qv::orders::OrderScreenRequest TableOrder()
{
    qv::orders::OrderScreenRequest r;
    r.mode = qv::orders::kModeTable;
    r.menuId = 1;
    r.checkId = kCheck;
    r.tableId = 1;
    r.serviceItemId = 2;
    return r;
}

void BM_ItemPressAgainstSingleRowCommit(benchmark::State& st)
{
    Lend lend;
    qv::orders::OrderItemsLogic logic;
    logic.SetRequest(TableOrder());
    logic.Load();
    logic.PressItem(0); // the unprinted line every later press joins
    auto& conn = *qv::g().gConn;
    long long key = conn.Query(QStringLiteral("SELECT COALESCE(MAX(id),0) FROM bench_commit"))[0].toInt();
    double pressNs = 0, commitNs = 0;
    QElapsedTimer t;
    for (auto _ : st) {
        t.start();
        conn.Execute(QStringLiteral("INSERT INTO bench_commit (id,v) VALUES (?,1)"), {++key});
        commitNs += static_cast<double>(t.nsecsElapsed());
        t.start();
        logic.PressItem(0);
        pressNs += static_cast<double>(t.nsecsElapsed());
    }
    const double n = static_cast<double>(st.iterations());
    const double ratio = pressNs / commitNs;
    st.counters["press_ms"] = pressNs / n / 1e6;
    st.counters["commit_ms"] = commitNs / n / 1e6;
    st.counters["ratio"] = ratio;
    st.counters["within_3x"] = ratio <= 3.0 ? 1 : 0;
}
BENCHMARK(BM_ItemPressAgainstSingleRowCommit)->Unit(benchmark::kMillisecond)->Iterations(200);

QApplication& App()
{
    static int argc = 1;
    static char name[] = "qv_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Another benchmark of this program may have made the application already. Kept until the
    // process ends: destroyed among the other statics it would outlive its plugins.
    static QApplication* app = qApp ? qApp : new QApplication(argc, argv);
    return *app;
}

void BM_CategorySwitchOnTheScreen(benchmark::State& st)
{
    App();
    Lend lend;
    frmOrderItems form;
    form.SetRequest(TableOrder());
    form.show();
    QApplication::processEvents();
    int i = 0;
    double totalNs = 0;
    QElapsedTimer t;
    for (auto _ : st) {
        t.start();
        form.optItemCat(i % 17)->click();
        totalNs += static_cast<double>(t.nsecsElapsed());
        ++i;
    }
    const double ms = totalNs / static_cast<double>(st.iterations()) / 1e6;
    st.counters["switch_ms"] = ms;
    st.counters["within_10ms"] = ms <= 10.0 ? 1 : 0;
    st.counters["buttons_shown"] = form.Logic().ItemButtons()[0].Caption.isEmpty() ? 0 : 1;
    form.hide();
}
BENCHMARK(BM_CategorySwitchOnTheScreen)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
