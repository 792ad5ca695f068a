// The layout editor on the busy year, on a plan of 200 tables of a venue of its own: saving
// the layout (every table moved) is to cost at most three bare single-row commits; opening
// the editor (the plan, its tables and blocks read, the figures built offscreen) at most twice
// the table screen's refresh of a 200-table plan in the same run. The venue, its tables and
// its plan are removed after each figure.
#include "BenchTable.h"
#include "LendConnection.h"
#include "floorsetup/SetupLayoutLogic.h"
#include "floorsetup/ui/frmSetupLayout.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Keys far above the year's, so they meet no row the generator wrote.
constexpr long kVenue = 900001;
constexpr long kPlan = 900001;
constexpr long kFirstTable = 900001;

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// Lent as a super user with the 200-table plan in place.
class Plan200 : public qvbench::LendConnection {
public:
    Plan200() : LendConnection(F().conn, &F().lang)
    {
        wasSuper_ = qv::g().gIsSuperUser;
        qv::g().gIsSuperUser = true;
        auto& c = *qv::g().gConn;
        qv::Transaction tx(c);
        c.Execute(QStringLiteral("INSERT INTO P_Venue (id, VenueName) VALUES (?, 'Bench hall')"), {kVenue});
        c.Execute(QStringLiteral("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId, LayoutImageWidth, LayoutImageHeight)"
                                 " VALUES (?, 'Bench hall', ?, 30000, 18000)"),
                  {kPlan, kVenue});
        // 200 tables in a grid of 20 × 10.
        c.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<199)"
                                 " INSERT INTO P_Tables (id, VenueId, TableName, Covers) SELECT ?+i, ?, 'B'||(i+1), 2+i%4 FROM n"),
                  {kFirstTable, kVenue});
        c.Execute(QStringLiteral("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId, Covers, Smoke, XPos, YPos, Shape,"
                                 " ShapeWidth, ShapeHeight) SELECT id, id, ?, Covers, 0, 300+((id-?)%20)*1450,"
                                 " 300+((id-?)/20)*1700, id%3, 3, 3 FROM P_Tables WHERE VenueId=?"),
                  {kPlan, kFirstTable, kFirstTable, kVenue});
        tx.Commit();
    }
    ~Plan200()
    {
        auto& c = *qv::g().gConn;
        qv::Transaction tx(c);
        c.Execute(QStringLiteral("DELETE FROM P_FloorTables WHERE FloorPlanId=?"), {kPlan});
        c.Execute(QStringLiteral("DELETE FROM P_Tables WHERE VenueId=?"), {kVenue});
        c.Execute(QStringLiteral("DELETE FROM P_FloorPlan WHERE Id=?"), {kPlan});
        c.Execute(QStringLiteral("DELETE FROM P_Venue WHERE id=?"), {kVenue});
        tx.Commit();
        qv::g().gIsSuperUser = wasSuper_;
    }

private:
    bool wasSuper_ = false;
};

LayoutRequest Request()
{
    LayoutRequest r;
    r.VenueID = kVenue;
    r.FloorPlanID = kPlan;
    r.ActionMode = 1;
    return r;
}

// Every table moved by a step, then the save: the plan row and 200 table rows, one commit.
void BM_LayoutSave200(benchmark::State& st)
{
    Plan200 plan;
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_LayoutSave200")) return;
    qv::floorsetup::SetupLayoutLogic logic;
    logic.VenueID = kVenue;
    logic.FloorPlanID = kPlan;
    logic.ActionMode = 1;
    if (!logic.Open() || logic.TableCount() != 200) {
        st.SkipWithError("the plan could not be read");
        return;
    }
    int step = 0;
    for (auto _ : st) {
        st.PauseTiming();
        step = step == 0 ? 15 : -step;
        for (int i = 0; i < logic.TableCount(); ++i) logic.Table(i).XPos += step;
        logic.SetDirty(true);
        st.ResumeTiming();
        if (logic.Save(QStringLiteral("Bench hall")) != qv::floorsetup::SetupLayoutLogic::SaveOutcome::Saved) {
            st.SkipWithError("the save failed: see resterr.log");
            break;
        }
    }
}
QV_FIGURE(BM_LayoutSave200, "layout save, 200 tables", qvbench::RatioOf(3, "bare single-row commit"));

void BM_LayoutEditorOpening200(benchmark::State& st)
{
    Plan200 plan;
    for (auto _ : st) {
        st.PauseTiming();
        auto editor = std::make_unique<frmSetupLayout>(Request());
        st.ResumeTiming();
        // Showing it loads it: the plan, its tables and blocks, and a figure per table.
        editor->show();
        st.PauseTiming();
        if (editor->Logic().TableCount() != 200) {
            st.SkipWithError("the plan was not read");
            break;
        }
        editor.reset();
        st.ResumeTiming();
    }
}
QV_FIGURE(BM_LayoutEditorOpening200, "layout editor opening, 200 tables", qvbench::RatioOf(2, "floor plan refresh, 200 tables"));

} // namespace
