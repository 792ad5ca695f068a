// Baseline figures of the data layer, on a database file like the one workstations share.
#include "core/AppState.h"
#include "core/Schema.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        auto& s = qv::g();
        s.gAppPath = dir.path() + u'/';
        const QString path = dir.path() + QStringLiteral("/bench.mdb");
        {
            auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
            c->ExecuteScript(QStringLiteral(
                "CREATE TABLE P_Bench (id INTEGER PRIMARY KEY, c1 TEXT, c2 INTEGER, c3 REAL, c4 TEXT, c5 INTEGER,"
                " c6 REAL, c7 TEXT, c8 INTEGER, c9 TEXT, LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER,"
                " ChangePosted INTEGER, SourceSiteId REAL);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
                " INSERT INTO P_Bench (id,c1,c2,c3,c4,c5,c6,c7,c8,c9)"
                " SELECT i,'name '||i,i*3,i*1.25,'text',i%7,i/3.0,'more text',i%100,'2026-12-13 10:00:00' FROM n;"));
        }
        s.gConn = qv::OpenDatabase(path);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = 1;
    }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

void BM_GetSingleValue(benchmark::State& st)
{
    F();
    long id = 1;
    for (auto _ : st) {
        benchmark::DoNotOptimize(bas_common::GetSingleValue(QStringLiteral("SELECT c1 FROM P_Bench WHERE id=?"),
                                                            {static_cast<int>(id)}, "bench", "GetSingleValue"));
        id = id % 100000 + 1;
    }
}
BENCHMARK(BM_GetSingleValue);

void BM_OpenRecordset100k(benchmark::State& st)
{
    F();
    for (auto _ : st) {
        auto rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,c1,c2,c3,c4,c5,c6,c7,c8,c9 FROM P_Bench"), {}, "bench",
                                            "OpenRecordset");
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_OpenRecordset100k)->Unit(benchmark::kMillisecond);

void BM_GetPk(benchmark::State& st)
{
    F();
    for (auto _ : st) benchmark::DoNotOptimize(modDBRtn::GetPk(QStringLiteral("P_Bench")));
}
BENCHMARK(BM_GetPk)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordInsert(benchmark::State& st)
{
    F();
    static long id = 1000000; // grows across the repeated runs of this benchmark
    for (auto _ : st) {
        QString sql = QStringLiteral("INSERT INTO P_Bench (id,c1,c2,&s1) VALUES (?,?,?,&s2)");
        benchmark::DoNotOptimize(modDBRtn::SaveRecord(sql, {static_cast<int>(++id), QStringLiteral("x"), 1}, "bench", "Save"));
    }
}
BENCHMARK(BM_SaveRecordInsert)->Unit(benchmark::kMicrosecond);

} // namespace
