// The reference files on the busy year: storing a code-table row (the duplicate test, the key,
// the audited insert, one commit) is to cost no more than twice a bare single-row commit;
// opening the editor's seventeen pages (their queries and lists) no more than 20 ms. Checking
// a formula set of seven full formulas with price and quantity tags takes at most 5 ms on a
// menu of 2,000 items, and a discount saved with its grant at most 1.5 bare commits.
#include "BenchTable.h"
#include "LendConnection.h"
#include "reffiles/BusinessInfoLogic.h"
#include "reffiles/DiscountLogic.h"
#include "reffiles/MntFormulaLogic.h"
#include "reffiles/RefPageLogic.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times four jobs of the reference-file editors. The benchmarks share one pair of connections,
// opened once, and each lends it to the program state before anything else, because the clean-up
// statements and the item set-up go through qv::g().gConn. Test data is prepared ahead of the
// timed loops, except where loading the pages is itself the measurement. The two saving benchmarks
// delete what they stored while the clock is paused, so each pass starts from the same rows.
struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
};

// Opens the databases at the first call, which comes from a running benchmark, so registering the
// figures opens nothing.
Fixture& F()
{
    static Fixture f;
    return f;
}

void BM_CodeTableSave(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_CodeTableSave")) return;
    // The clean-up below deletes from P_PayoutType by this page's saved key, so the tab number and
    // that table name must change together.
    reffiles::RefPageLogic page(*reffiles::PageOfTab(11));
    page.Load(qv::g().gSystemType);
    int n = 0;
    for (auto _ : st) {
        page.List().StartNew();
        reffiles::RefRecord r;
        // A fresh number keeps the duplicate test from refusing the name. The count restarts at 1
        // when the library calls the function again, which works because the earlier rows are
        // gone.
        r.name = QStringLiteral("Bench payout %1").arg(++n);
        if (page.Save(r) != qv::MaintenanceLogic::SaveOutcome::Saved) {
            st.SkipWithError("the save failed: see resterr.log");
            return;
        }
        // The delete is a write of its own and would be charged to the save if the clock ran.
        st.PauseTiming();
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_PayoutType WHERE id=?"), {page.List().SavedKey()});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_CodeTableSave, "code-table save", qvbench::RatioOf(2, "bare single-row commit"));

void BM_RefFilesOpening(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    for (auto _ : st) {
        // Declared inside the loop, so freeing the pages at the end of a pass is timed as well.
        std::vector<std::unique_ptr<reffiles::RefPageLogic>> pages;
        for (const reffiles::PageDesc& d : reffiles::Pages()) {
            pages.push_back(std::make_unique<reffiles::RefPageLogic>(d));
            if (!pages.back()->Load(qv::g().gSystemType)) st.SkipWithError("a page could not be read");
        }
        reffiles::BusinessInfo info;
        if (!reffiles::BusinessInfoLogic::Load(info)) st.SkipWithError("the business record could not be read");
        benchmark::DoNotOptimize(pages.data());
    }
}
QV_FIGURE(BM_RefFilesOpening, "reference files opening", qvbench::AtMost(20));

// The menu grown to 2,000 items for the formula figure, and put back after it.
struct ExtraItems {
    // Tops the table up to 2,000 rows above the present highest id. With 1,200 items and a top id
    // of 1500, first is 1501 and 800 rows take ids 1501 to 2300; with 2,000 or more nothing is
    // added, and the destructor's delete finds no rows.
    ExtraItems()
    {
        qv::IConnection& c = *qv::g().gConn;
        first = c.Query(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 FROM P_FoodItem"))[0].toInt();
        const long long code = c.Query(QStringLiteral("SELECT COALESCE(MAX(FoodCode),0)+1 FROM P_FoodItem"))[0].toInt();
        const long long have = c.Query(QStringLiteral("SELECT COUNT(*) FROM P_FoodItem"))[0].toInt();
        // One transaction gives one commit for the whole batch instead of one per row.
        qv::Transaction tx(c);
        for (long long n = 0; n < 2000 - have; ++n)
            c.Execute(QStringLiteral("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType) VALUES (?,?,?,'F')"),
                      {first + n, code + n, QStringLiteral("Bench item %1").arg(n)});
        tx.Commit();
    }
    ~ExtraItems() { qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_FoodItem WHERE id>=?"), {first}); }
    long long first = 0;
};

void BM_FormulaSetCheck(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    // Must follow lend: locals are destroyed in reverse order, so the added items are deleted
    // while the connection is still lent.
    ExtraItems items;
    const long long code = qv::g().gConn->Query(QStringLiteral("SELECT MAX(FoodCode) FROM P_FoodItem"))[0].toInt();
    reffiles::MntFormulaLogic editor;
    editor.set.name = QStringLiteral("Bench");
    for (auto& slot : editor.set.slots) {
        // Both %1 marks take the same food code. The loop below then adds an eight-character term
        // while another still fits, which leaves the formula at most seven characters short of
        // kMaxFormula.
        QString f = QStringLiteral("<PRICE:%1>*<QUANTITY:%1>+iif(<NO_OF_GUEST>>8,<ORDER_SUBTOTAL>*0.1,0)").arg(code);
        while (f.size() + 8 <= reffiles::kMaxFormula) f += QStringLiteral("+0.05*10");
        slot.item = QStringLiteral("Line");
        slot.formula = f;
    }
    for (auto _ : st)
        if (!editor.ValidFormula()) st.SkipWithError("the bench formulas were refused");
}
QV_FIGURE(BM_FormulaSetCheck, "formula set check", qvbench::AtMost(5));

void BM_DiscountSaveWithGrant(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_DiscountSaveWithGrant")) return;
    reffiles::DiscountLogic discounts;
    discounts.Load();
    int n = 0;
    for (auto _ : st) {
        discounts.List().StartNew();
        reffiles::DiscountRecord r;
        r.name = QStringLiteral("Bench discount %1").arg(++n);
        r.percent = 10;
        if (discounts.Save(r) != qv::MaintenanceLogic::SaveOutcome::Saved) {
            st.SkipWithError("the save failed (the limit of 25 reached?): see resterr.log");
            return;
        }
        st.PauseTiming();
        const long key = discounts.List().SavedKey();
        // Removes the grant, then the discount it names. Left in place, the discounts would add up
        // towards the limit given in the message above.
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_LoginGroupDiscount WHERE DiscountID=?"), {key});
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM P_PromotionDiscount WHERE id=?"), {key});
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_DiscountSaveWithGrant, "discount save with grant", qvbench::RatioOf(1.5, "bare single-row commit"));

} // namespace
