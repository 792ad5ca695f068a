// The reference files on the busy year: storing a code-table row (the duplicate test, the key,
// the audited insert, one commit) is to cost no more than twice a bare single-row commit;
// opening the editor's seventeen pages (their queries and lists) no more than 20 ms.
#include "BenchTable.h"
#include "LendConnection.h"
#include "reffiles/BusinessInfoLogic.h"
#include "reffiles/RefPageLogic.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
};

Fixture& F()
{
    static Fixture f;
    return f;
}

void BM_CodeTableSave(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_CodeTableSave")) return;
    reffiles::RefPageLogic page(*reffiles::PageOfTab(11));
    page.Load(qv::g().gSystemType);
    int n = 0;
    for (auto _ : st) {
        page.List().StartNew();
        reffiles::RefRecord r;
        r.name = QStringLiteral("Bench payout %1").arg(++n);
        if (page.Save(r) != qv::MaintenanceLogic::SaveOutcome::Saved) {
            st.SkipWithError("the save failed: see resterr.log");
            return;
        }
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

} // namespace
