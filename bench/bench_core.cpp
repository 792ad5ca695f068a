// Baseline figures of the data layer, on a database file like the one workstations share.
#include "BenchTable.h"
#include "Lend.h"
#include "core/Schema.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QTemporaryDir>

namespace {

// The directory is declared before the connection and so destroyed after it: the database is
// closed before its folder is removed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    Fixture()
    {
        const QString path = dir.path() + QStringLiteral("/bench.mdb");
        {
            // The building connection lives only in this block, so it is closed before the
            // measured one opens the file.
            auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
            // Row 8, for example, gets 'name 8', 24, 10.0, 'text' and 1. The columns from
            // LastUpdated on stay NULL.
            c->ExecuteScript(QStringLiteral(
                "CREATE TABLE P_Bench (id INTEGER PRIMARY KEY, c1 TEXT, c2 INTEGER, c3 REAL, c4 TEXT, c5 INTEGER,"
                " c6 REAL, c7 TEXT, c8 INTEGER, c9 TEXT, LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER,"
                " ChangePosted INTEGER, SourceSiteId REAL);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
                " INSERT INTO P_Bench (id,c1,c2,c3,c4,c5,c6,c7,c8,c9)"
                " SELECT i,'name '||i,i*3,i*1.25,'text',i%7,i/3.0,'more text',i%100,'2026-12-13 10:00:00' FROM n;"));
        }
        conn = qv::OpenDatabase(path);
    }
};

// Built at the first call, ahead of the timed loop, and shared by the three figures.
Fixture& F()
{
    static Fixture f;
    return f;
}

void BM_GetSingleValue(benchmark::State& st)
{
    qvbench::Lend lend(F().conn);
    long id = 1;
    for (auto _ : st) {
        benchmark::DoNotOptimize(bas_common::GetSingleValue(QStringLiteral("SELECT c1 FROM P_Bench WHERE id=?"),
                                                            {static_cast<int>(id)}, "bench", "GetSingleValue"));
        // Walks the keys 1 to 100000 and wraps: 100000 % 100000 + 1 is 1 again, so each lookup
        // finds a row.
        id = id % 100000 + 1;
    }
}
QV_FIGURE(BM_GetSingleValue, "data layer: one value by key", qvbench::NoTarget());

void BM_OpenRecordset100k(benchmark::State& st)
{
    qvbench::Lend lend(F().conn);
    for (auto _ : st) {
        auto rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,c1,c2,c3,c4,c5,c6,c7,c8,c9 FROM P_Bench"), {}, "bench",
                                            "OpenRecordset");
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
QV_FIGURE(BM_OpenRecordset100k, "data layer: 100,000 rows read", qvbench::NoTarget());

void BM_SaveRecordInsert(benchmark::State& st)
{
    qvbench::Lend lend(F().conn);
    // Starts far above the fixture's 100,000 ids. The inserted rows stay in the table, so counting
    // from the start again would repeat primary keys.
    static long id = 1000000; // grows across the repeated runs of this benchmark
    for (auto _ : st) {
        // Built anew in each pass, so every call starts from a text with both markers in place.
        // The three values belong to the three question marks.
        QString sql = QStringLiteral("INSERT INTO P_Bench (id,c1,c2,&s1) VALUES (?,?,?,&s2)");
        benchmark::DoNotOptimize(modDBRtn::SaveRecord(sql, {static_cast<int>(++id), QStringLiteral("x"), 1}, "bench", "Save"));
    }
}
QV_FIGURE(BM_SaveRecordInsert, "data layer: one audited insert, own commit", qvbench::NoTarget());

} // namespace
