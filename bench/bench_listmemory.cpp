// The memory a list holds over a long range. The payments by pay type, the card slips and the
// daily checks order their rows themselves, keeping what they read until the last row; past what
// a list may keep they read the range again in the database's order. Each list runs as a preview
// in a process of its own (qv_bench_listmemory) over five busy years and over the busy year, and
// its peak resident memory is the figure: five years must stay under 150 MB.
//
// Five busy years: the busy year's closed checks and their payments four times again, each copy
// 52 weeks earlier (weekdays kept), in a scratch copy of its file.
#include "BenchTable.h"

#include "core/Db.h"

#include <QProcess>
#include <QTemporaryDir>

namespace qvbench {

namespace {

struct FiveYears {
    QTemporaryDir dir;
    QString path;
    QString error;
    bool ready = false;
};

FiveYears& F()
{
    static FiveYears f;
    if (f.ready || !f.error.isEmpty()) return f;
    f.path = f.dir.path() + QStringLiteral("/five-years.mdb");
    try {
        qv::OpenDatabase(BusyYearPath())->Execute(QStringLiteral("VACUUM INTO ?"), {f.path});
        auto c = qv::OpenDatabase(f.path);
        // A scratch copy: the day sums its triggers would keep are not read.
        QStringList triggers;
        for (qv::Recordset rs = c->Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger'")); !rs.eof();
             rs.MoveNext())
            triggers << rs[0].toString();
        for (const QString& t : triggers) c->Execute(QStringLiteral("DROP TRIGGER \"%1\"").arg(t));
        qv::Transaction tx(*c);
        const qv::Value checks = c->Query(QStringLiteral("SELECT MAX(id) FROM P_Check"))[0];
        const qv::Value payments = c->Query(QStringLiteral("SELECT MAX(id) FROM P_Payment"))[0];
        for (int k = 1; k <= 4; ++k) {
            const QString shift = QStringLiteral("-%1 days").arg(364 * k);
            c->Execute(QStringLiteral(
                           "INSERT INTO P_Check (id, CheckDate, CheckSerial, CheckType, CheckStatus, ItemSubTotal, SurchargeTotal, "
                           "DiscountTotal, ExtraTotal, NumberOfGuest, CashierID, CashRegisterId, ServerId, service_item_id, "
                           "CloseCheckTime, CheckCreationTime) SELECT id + ? * ?, datetime(CheckDate, ?), CheckSerial, CheckType, "
                           "CheckStatus, ItemSubTotal, SurchargeTotal, DiscountTotal, ExtraTotal, NumberOfGuest, CashierID, "
                           "CashRegisterId, ServerId, service_item_id, datetime(CloseCheckTime, ?), datetime(CheckCreationTime, ?) "
                           "FROM P_Check WHERE id <= ? AND CheckStatus = 'C'"),
                       {k, checks, shift, shift, shift, checks});
            c->Execute(QStringLiteral("INSERT INTO P_Payment (id, PayMethodId, CashRegHistId, CheckID, Amount, Tips, PaymentStatus) "
                                      "SELECT p.id + ? * ?, p.PayMethodId, p.CashRegHistId, p.CheckID + ? * ?, p.Amount, p.Tips, "
                                      "p.PaymentStatus FROM P_Payment p JOIN P_Check c ON c.id = p.CheckID WHERE p.id <= ? "
                                      "AND c.CheckStatus = 'C'"),
                       {k, payments, k, checks, payments});
        }
        tx.Commit();
        f.ready = true;
    } catch (const qv::DbError& e) {
        f.error = e.message();
    }
    return f;
}

// The list previewed in its own process: its peak resident memory in MB, or -1 with `why`.
double PeakResidentMb(const QString& path, int report, const QDate& from, const QDate& to, QString& why)
{
    QProcess p;
    p.start(QStringLiteral(QV_BENCH_LISTMEMORY),
            {path, QString::number(report), from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = QStringLiteral("the list did not run: ") + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return -1;
    }
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    return out.value(0).toDouble() / 1024.0;
}

void BM_ListMemory(benchmark::State& st)
{
    for (auto _ : st) {
        const struct {
            int report;
            const char* name;
        } lists[] = {{17, "pay type"}, {3, "credit card"}, {18, "daily check"}};
        const FiveYears& five = F();
        const QDate today = BusyYearToday();
        for (const auto& l : lists) {
            const std::string name = l.name;
            QString why;
            const double year = PeakResidentMb(BusyYearPath(), l.report, today.addDays(-365), today, why);
            RecordMegabytes(name + " list, year: peak resident", year, -1, why.toStdString());
            if (!five.ready) {
                RecordMegabytes(name + " list, five busy years: peak resident", -1, 150,
                                "the five years were not written: " + five.error.toStdString());
                continue;
            }
            why.clear();
            const double years = PeakResidentMb(five.path, l.report, today.addDays(-365 - 4 * 364), today, why);
            RecordMegabytes(name + " list, five busy years: peak resident", years, 150, why.toStdString());
        }
    }
}
// Once: each run writes the five years and starts six processes; its rows are recorded in the table.
BENCHMARK(BM_ListMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace qvbench
