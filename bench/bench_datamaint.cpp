// Figures of the data maintenance on the busy year: the check of the whole file, a backup set
// (the engine's copy and its check) and the migration of an older database into a current one,
// the last two compared with the check in the same run; and the reading and the import of a
// CSV file of 10,000 members.
#include "BenchTable.h"
#include "DemoData.h"
#include "Lend.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/DbMaintenance.h"
#include "core/Schema.h"
#include "settings/BackupLogic.h"
#include "settings/CsvReader.h"
#include "settings/DataImportLogic.h"
#include "staff/Password.h"
#include "utilities/ConvLogic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qvbench {

namespace {

constexpr int kMembers = 10000;

struct DataMaint {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    QString csv;
    bool ready = false;
};

DataMaint& D()
{
    static DataMaint d;
    if (d.ready) return d;
    d.ready = true;
    d.conn = qv::OpenDatabase(BusyYearPath());
    // 10,000 members of the 35 columns, quoted where a name holds a comma, without a header.
    d.csv = d.dir.path() + QStringLiteral("/members.csv");
    QFile f(d.csv);
    if (f.open(QIODevice::WriteOnly)) {
        QByteArray text;
        for (int i = 1; i <= kMembers; ++i) {
            QStringList cols;
            cols << QStringLiteral("BM%1").arg(i, 6, 10, QChar(u'0')) << QStringLiteral("\"Guest, %1\"").arg(i)
                 << QStringLiteral("Chan") << QStringLiteral("Mr") << QStringLiteral("1980-%1-%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'))
                 << QString() << QStringLiteral("guest%1@example.com").arg(i) << QStringLiteral("2555%1").arg(i, 4, 10, QChar(u'0'));
            while (cols.size() < 17) cols << QString();
            cols << QStringLiteral("2026-01-05") << QStringLiteral("2027-01-04") << QStringLiteral("imported");
            while (cols.size() < 35) cols << QString();
            text += cols.join(u',').toUtf8() + "\r\n";
        }
        f.write(text);
    }
    return d;
}

void BM_IntegrityCheck(benchmark::State& st)
{
    for (auto _ : st)
        if (!qv::CheckDatabase(BusyYearPath(), QString()).ok) return st.SkipWithError("the busy year failed its check");
}
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
[[maybe_unused]] const int kIntegrity = Register("BM_IntegrityCheck", "integrity check", NoTarget());

void BM_BackupSet(benchmark::State& st)
{
    const QString set = D().dir.path() + QStringLiteral("/sets/bench");
    QDir().mkpath(set);
    for (auto _ : st) {
        qv::datamaint::CopyFailure failure;
        if (!qv::datamaint::WriteCheckedSet(BusyYearPath(), set, failure))
            return st.SkipWithError(("the set was not written: " + failure.detail.toStdString()).c_str());
    }
}
BENCHMARK(BM_BackupSet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
[[maybe_unused]] const int kBackup = Register("BM_BackupSet", "backup set (copy, check)", RatioOf(1.6, "integrity check"));

// The older file: the busy year as version R1.2.0; the current one: an empty database of this
// version. Both with a super user whose password is hashed cheaply (the login is not what is
// measured).
void BM_Migration(benchmark::State& st)
{
    using namespace qv::utilities;
    staff::UseMinimalPasswordHashLimits();
    const QString oldPath = D().dir.path() + QStringLiteral("/old.mdb"), newPath = D().dir.path() + QStringLiteral("/Quorvane134.mdb");
    auto superUser = [](qv::IConnection& c) {
        c.Execute(QStringLiteral("INSERT OR REPLACE INTO P_LoginGroup (id, LoginGroupName, isSuperUser) VALUES (900, 'Owners', -1)"));
        c.Execute(QStringLiteral("INSERT OR REPLACE INTO P_Employee (EmployeeId, EmpId, EmployeeName, LoginId, LoginPassword,"
                                 " LoginGroupID2, IsSystem) VALUES (900900, 'BOSS', 'Owner', 'bench', ?, 900, 0)"),
                  {staff::HashPassword(QStringLiteral("benchpw"))});
    };
    if (!qv::CopyDatabase(BusyYearPath(), oldPath).ok) return st.SkipWithError("the older file was not made");
    {
        auto o = qv::OpenDatabase(oldPath, qv::OpenMode::Existing);
        o->Execute(QStringLiteral("UPDATE sysinfo SET paravalue='R1.2.0' WHERE paraname='DB_VERSION' AND paratype='VER'"));
        superUser(*o);
    }
    const QString fresh = D().dir.path() + QStringLiteral("/fresh.mdb");
    {
        auto n = qv::OpenDatabase(fresh, qv::OpenMode::Create);
        qv::schema::BuildMainDatabase(*n, QStringLiteral(QV_DB_SOURCE_DIR));
        superUser(*n);
    }
    const QString version = qv::CheckDatabase(fresh, QString()).version;
    const auto logins = [](bool, Credentials& c) {
        c = {QStringLiteral("bench"), QStringLiteral("benchpw")};
        return true;
    };
    for (auto _ : st) {
        st.PauseTiming();
        QFile::remove(newPath);
        const bool copied = qv::CopyDatabase(fresh, newPath).ok;
        st.ResumeTiming();
        if (!copied) return st.SkipWithError("the current file was not made");
        const ConvResult r = ConvLogic::Migrate(oldPath, newPath, version, logins);
        if (r.outcome != ConvOutcome::Migrated)
            return st.SkipWithError(("the migration failed: " + r.detail.toStdString()).c_str());
        st.counters["tables"] = r.tables;
    }
    staff::UseInteractivePasswordHashLimits();
}
BENCHMARK(BM_Migration)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
[[maybe_unused]] const int kMigration = Register("BM_Migration", "database migration", RatioOf(8, "integrity check"));

void BM_CsvReading(benchmark::State& st)
{
    const QString path = D().csv;
    for (auto _ : st) {
        const qv::datamaint::CsvResult r = qv::datamaint::ReadCsv(path, 35, 0);
        if (!r.ok() || r.records.size() != kMembers) return st.SkipWithError("the file was not read whole");
    }
}
QV_FIGURE(BM_CsvReading, "CSV reading, 10,000 member rows", AtMost(100));

// The import of the file read: the rows checked, then inserted in one transaction; the members
// are taken away again between iterations, outside the time.
void BM_MemberImport(benchmark::State& st)
{
    Lend lend(D().conn);
    auto& c = *qv::g().gConn;
    if (!WaitForWriters(c, st, "BM_MemberImport")) return;
    int inserted = 0;
    for (auto _ : st) {
        st.PauseTiming();
        c.Execute(QStringLiteral("DELETE FROM P_Customer WHERE membership_no LIKE 'BM%'"));
        qv::datamaint::DataImportLogic import(0);
        const bool loaded = import.Load(D().csv);
        st.ResumeTiming();
        if (!loaded) return st.SkipWithError("the file was not loaded");
        const auto out = import.Proceed();
        inserted = out.inserted;
        if (!out.errors.isEmpty()) return st.SkipWithError(("a row was refused: " + out.errors.first().toStdString()).c_str());
    }
    st.counters["inserted"] = inserted;
    if (inserted != kMembers) st.SkipWithError("not every member was inserted");
    c.Execute(QStringLiteral("DELETE FROM P_Customer WHERE membership_no LIKE 'BM%'"));
}
QV_FIGURE(BM_MemberImport, "member import, 10,000 rows", AtMost(500));

} // namespace

} // namespace qvbench
