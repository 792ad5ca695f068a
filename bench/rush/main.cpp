// The rush benchmark: N workstations (processes) on one database file, each touching checks at
// R touches a second on average at random intervals, for S seconds, with the mix of a busy
// evening (item presses, quantity changes, discounts, splits, combines, table moves,
// settlements, payment voids). Prints the 50th and 99th percentile and the slowest touch of
// each kind and of all, the touches that gave up on a locked database, the machine's load
// before and after, and checks that no money was lost or miscounted.
//
//   qv_rush [--processes N] [--rate R] [--seconds S] [--db FILE | --keep FILE] [--seed N]
//
// --rate 0 runs every workstation flat out. Without --db the busy year is written first into a
// temporary folder (QV_BENCH_SCALE=0.1 for a tenth of its volume); a file given is changed by
// the run. Not part of CI.
#include "DemoData.h"
#include "Rush.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/DbMaintenance.h"
#include "menu/CashRegisterBinding.h"
#include "rules/Money.h"
#include "rules/Totals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using rush::Kind;
using rush::Outcome;

// The first three fields of the file are the 1, 5 and 15 minute averages: "0.52 0.58 0.59 3/602
// 12345" becomes "0.52 0.58 0.59". Where the file cannot be read the report shows "?".
QString LoadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// The touches of one kind: times in microseconds in the order they were read, and a count for each
// outcome, indexed by the value of Outcome. The braces set the counts to zero.
struct Samples {
    std::vector<int64_t> us;
    std::array<int, 4> outcomes{};
};

double Percentile(std::vector<int64_t> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value at or above p of the samples.
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    // Ranks count from 1, so a rank of 0 would read before the start of the list.
    rank = std::clamp<size_t>(rank, 1, v.size());
    return static_cast<double>(v[rank - 1]) / 1000.0;
}

// Adds one workstation's output to the totals of all. READY and other lines that are not four
// fields beginning with T are passed over, as are kinds outside the enum, which would index past
// the array.
void Parse(const QByteArray& out, std::array<Samples, rush::kKindCount>& kinds)
{
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() != 4 || f[0] != "T") continue;
        const int kind = f[1].toInt();
        if (kind < 0 || kind >= rush::kKindCount) continue;
        // Starts at 3, the value of Failed, so a word that matches no outcome is counted as a
        // failure instead of being lost.
        int outcome = 3;
        for (int o = 0; o < 4; ++o)
            if (f[2] == rush::OutcomeName(static_cast<Outcome>(o))) outcome = o;
        kinds[static_cast<size_t>(kind)].us.push_back(f[3].toLongLong());
        ++kinds[static_cast<size_t>(kind)].outcomes[static_cast<size_t>(outcome)];
    }
}

// Every check of tonight and every open one: totals that agree with the lines, a closed check
// paid in full; every register session's figures those of its payments; an intact file.
bool MoneyCheck(const QString& path, QString& report)
{
    // The rules' functions called below take no connection, so the file is opened as the program's
    // global one and released again at the end.
    auto& s = qv::g();
    s.gConn = qv::OpenDatabase(path);
    s.gRepGroupId = 99;
    s.gCurrentSiteId = 1;
    auto& c = *s.gConn;
    QStringList faults;
    // SQLite answers an intact file with a single row "ok"; anything else is the first problem it
    // found.
    if (c.Query(QStringLiteral("PRAGMA integrity_check"))[0].toString() != QLatin1String("ok"))
        faults << QStringLiteral("integrity");
    // Midnight of today as text. ISO dates sort as text in the order of time, so a plain
    // comparison in the query is enough.
    const QString today = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    const qv::Recordset checks =
        c.Query(QStringLiteral("SELECT id, ItemSubTotal, SurchargeTotal, DiscountTotal, ExtraTotal, CheckStatus FROM P_Check"
                               " WHERE CheckStatus<>'V' AND (CheckDate>=? OR CheckStatus='O')"),
                {today});
    int agree = 0, paid = 0;
    for (const auto& row : checks.Rows()) {
        const long id = static_cast<long>(row[0].toInt());
        qv::rules::CheckTotals t;
        // Compares the stored columns with the totals worked out anew. The stored extra total
        // includes the surcharge, so with 3.00 of extras and 2.00 of surcharge the column has to
        // hold 5.00.
        if (!qv::rules::getTotals(t, id) || row[1].toCurrency() != t.SubTotal || row[2].toCurrency() != t.SurchargeTotal ||
            row[3].toCurrency() != t.DiscountTotal || row[4].toCurrency() != t.ExtraTotal + t.SurchargeTotal) {
            faults << QStringLiteral("totals of check %1").arg(id);
            // Skips the payment test for this check, because a total that is in doubt is no
            // measure for what was paid.
            continue;
        }
        ++agree;
        if (row[5].toString() == QLatin1String("C")) {
            const qv::Currency sum =
                c.Query(QStringLiteral("SELECT SUM(Amount) FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V'"), {id})[0]
                    .toCurrency();
            // Both sides are rounded by the same rule before they are compared, so a difference
            // that the rounding removes is not counted as a fault.
            if (qv::rules::RoundAmount(sum) != qv::rules::RoundAmount(t.Total))
                faults << QStringLiteral("payments of check %1").arg(id);
            else
                ++paid;
        }
    }
    const qv::Recordset sessions =
        c.Query(QStringLiteral("SELECT id, CalCashPaymentReceived, CalCCPaymentReceived, CalCCCount FROM P_CashRegHistory"
                               " WHERE CashOutDate IS NULL"));
    for (const auto& row : sessions.Rows()) {
        CommonRoutines::CashRegPayments f;
        // Works the session's figures out again from its payments; the stored ones are kept up
        // while the workstations settle and void, so an update lost between two of them would show
        // here.
        CommonRoutines::CalcCashRegPayments(static_cast<long>(row[0].toInt()), f);
        if (row[1].toCurrency() != f.cashAmount || row[2].toCurrency() != f.cardAmount || row[3].toInt() != f.cardCount)
            faults << QStringLiteral("figures of register session %1").arg(row[0].toInt());
    }
    report = QStringLiteral("%1 checks of tonight agree with their lines, %2 closed ones are paid in full, %3 open register "
                            "sessions agree with their payments; the file is %4.")
                 .arg(agree)
                 .arg(paid)
                 .arg(sessions.Rows().size())
                 .arg(faults.contains(QStringLiteral("integrity")) ? QStringLiteral("DAMAGED") : QStringLiteral("intact"));
    // Names at most the first 20 faults, while the result is false for a single one.
    if (!faults.isEmpty()) report += QStringLiteral("\nWRONG: ") + faults.mid(0, 20).join(QStringLiteral(", "));
    s.gConn.reset();
    return faults.isEmpty();
}

// Prepares the file and the sessions, starts the workers, releases them together, gathers their
// output and judges it. It returns 0 when the targets are met and the money agrees, 1 when either
// fails, and 2 when the run could not be set up.
int Coordinate(const QCommandLineParser& args)
{
    // At least one workstation; text that is not a number parses as 0 and becomes 1 too.
    const int processes = std::max(1, args.value(QStringLiteral("processes")).toInt());
    const double rate = args.value(QStringLiteral("rate")).toDouble();
    const double seconds = args.value(QStringLiteral("seconds")).toDouble();
    const uint64_t seed = args.value(QStringLiteral("seed")).toULongLong();
    // Deletes its folder with everything in it when this function returns, so it has to live until
    // after the money check. A generated year survives only as the copy made for --keep.
    QTemporaryDir dir;
    QString path = args.value(QStringLiteral("db"));
    QString what = QStringLiteral("the file given");
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("Quorvane134.mdb"));
        qvdbgen::Options o;
        const QByteArray scale = qgetenv("QV_BENCH_SCALE");
        if (!scale.isEmpty()) o.scale = scale.toDouble();
        o.today = QDate::currentDate();
        o.now = QTime(19, 30); // dinner: the busiest hour
        o.cheapHashes = true;
        std::fprintf(stderr, "Writing the busy year (scale %.2f)...\n", o.scale);
        QString error;
        if (!qvdbgen::WriteDatabase(path, QStringLiteral(QV_DB_SOURCE_DIR), true, true, o, &error)) {
            std::fprintf(stderr, "qv_rush: %s\n", qPrintable(error));
            return 2;
        }
        what = QStringLiteral("the busy year (scale %1, at 19:30)").arg(o.scale, 0, 'f', 2);
        // Kept as written, for further runs on the same year (--db on a copy of it).
        const QString keep = args.value(QStringLiteral("keep"));
        if (!keep.isEmpty() && !qv::CopyDatabase(path, keep).ok) {
            std::fprintf(stderr, "qv_rush: the busy year was not kept in %s\n", qPrintable(keep));
            return 2;
        }
    }
    // A session of the super user for each workstation.
    std::vector<long> sessionIds;
    long employee = 1;
    {
        auto conn = qv::OpenDatabase(path);
        // The lowest employee id serves all workstations; each gets a session of its own under it.
        employee = static_cast<long>(conn->Query(QStringLiteral("SELECT MIN(EmployeeId) FROM P_Employee"))[0].toInt());
        const long first =
            static_cast<long>(conn->Query(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 FROM P_Session"))[0].toInt());
        // The sessions are written in one transaction, and the connection ends with this block,
        // before a worker opens the file.
        qv::Transaction tx(*conn);
        for (int i = 0; i < processes; ++i) {
            conn->Execute(QStringLiteral("INSERT INTO P_Session (id, EmployeeID, LoginTime, WorkStationName, SessStatus)"
                                         " VALUES (?, ?, qv_now(), ?, 'A')"),
                          {first + i, employee, QStringLiteral("RUSH%1").arg(i + 1, 2, 10, QLatin1Char('0'))});
            sessionIds.push_back(first + i);
        }
        tx.Commit();
    }

    // Each worker is this same program started again with --worker, which sends main to RunWorker.
    // The path is passed on in any case, so all open the same file whether it was given or just
    // written.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--worker"), QString::number(i), QStringLiteral("--processes"),
                         QString::number(processes), QStringLiteral("--rate"), QString::number(rate), QStringLiteral("--seconds"),
                         QString::number(seconds), QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--db"), path,
                         QStringLiteral("--employee"), QString::number(employee), QStringLiteral("--session"),
                         QString::number(sessionIds[size_t(i)])});
        // Keeps error messages out of stdout, where they could break up the touch lines that Parse
        // reads.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start();
        workers.push_back(std::move(p));
    }
    std::vector<QByteArray> outs(workers.size());
    for (size_t i = 0; i < workers.size(); ++i) {
        QElapsedTimer t;
        t.start();
        // Output can arrive in pieces, so READY is looked for in all that was gathered so far. The
        // wait ends after two minutes for a worker or as soon as it has stopped, so a failed start
        // does not take the full time.
        while (!outs[i].contains("READY\n") && workers[i]->state() != QProcess::NotRunning && t.elapsed() < 120000) {
            workers[i]->waitForReadyRead(200);
            outs[i] += workers[i]->readAllStandardOutput();
        }
        if (!outs[i].contains("READY\n")) {
            std::fprintf(stderr, "workstation %zu did not start:\n%s\n", i, workers[i]->readAllStandardError().constData());
            // The workers already started may be waiting for their line, so all of them are ended
            // before giving up.
            for (auto& w : workers) w->kill();
            return 2;
        }
    }
    const QString loadBefore = LoadAverage();
    // Written through at once to every workstation: a write left in the buffer would go out only
    // when its worker's turn to be waited for came, and the workstations would run one by one.
    for (auto& w : workers) w->write("GO\n");
    for (auto& w : workers) w->waitForBytesWritten(5000);
    QElapsedTimer wall;
    wall.start();
    QByteArray errors;
    for (size_t i = 0; i < workers.size(); ++i) {
        // The workers are waited for one after the other, but they run side by side, so the loop
        // lasts about as long as the slowest.
        workers[i]->closeWriteChannel();
        while (workers[i]->state() != QProcess::NotRunning) {
            workers[i]->waitForFinished(500);
            outs[i] += workers[i]->readAllStandardOutput();
        }
        // Picks up what arrived between the last read and the end of the process.
        outs[i] += workers[i]->readAllStandardOutput();
        errors += workers[i]->readAllStandardError();
        if (workers[i]->exitCode() != 0) std::fprintf(stderr, "workstation %zu ended with %d\n", i, workers[i]->exitCode());
    }
    // Can exceed the seconds asked for, because touches begun before the end are finished and each
    // worker still has to close.
    const double ran = static_cast<double>(wall.elapsed()) / 1000.0;
    const QString loadAfter = LoadAverage();

    std::array<Samples, rush::kKindCount> kinds;
    for (const QByteArray& out : outs) Parse(out, kinds);
    Samples all;
    bool met = true;
    std::printf("Rush on %s: %d workstations, %s, %.0f s (ran %.1f s).\n", qPrintable(what), processes,
                rate > 0 ? qPrintable(QStringLiteral("%1 touches/s each at random intervals").arg(rate)) : "flat out", seconds,
                ran);
    std::printf("Machine load (1, 5, 15 min): %s before, %s after; %d processors.\n\n", qPrintable(loadBefore),
                qPrintable(loadAfter), QThread::idealThreadCount());
    std::printf("%-16s %6s %6s %8s %8s %7s %9s %9s %9s\n", "touch", "count", "done", "refused", "gave up", "failed", "p50 ms",
                "p99 ms", "max ms");
    // Prints one line of the table and tells whether it met the targets. The slowest touch is the
    // percentile 1.0, whose rank is the number of samples.
    auto row = [&](const char* name, const Samples& s) {
        const double p99 = Percentile(s.us, 0.99), max = Percentile(s.us, 1.0);
        std::printf("%-16s %6zu %6d %8d %8d %7d %9.1f %9.1f %9.1f\n", name, s.us.size(), s.outcomes[0], s.outcomes[1],
                    s.outcomes[2], s.outcomes[3], Percentile(s.us, 0.5), p99, max);
        // At a steady pace every kind is held to its times; flat out only to never giving up.
        return (rate <= 0 || (p99 <= 50 && max <= 250)) && s.outcomes[2] == 0;
    };
    for (int k = 0; k < rush::kKindCount; ++k) {
        const Samples& s = kinds[static_cast<size_t>(k)];
        // A kind without touches gets no row and cannot miss a target.
        if (s.us.empty()) continue;
        // The row is called before met is looked at; the other way round, the first miss would
        // stop the later rows from being printed.
        met = row(rush::KindName(k), s) && met;
        all.us.insert(all.us.end(), s.us.begin(), s.us.end());
        for (size_t o = 0; o < 4; ++o) all.outcomes[o] += s.outcomes[o];
    }
    // The touches of all kinds together are held to the same limits as each kind.
    met = row("all", all) && met;
    if (!errors.isEmpty()) std::fprintf(stderr, "\n%s", errors.left(4000).constData());
    QString money;
    // Runs after the last worker has ended, so it sees the final state of the file with nobody
    // writing to it.
    const bool sound = MoneyCheck(path, money);
    std::printf("\nMoney: %s\n", qPrintable(money));
    std::printf("Targets (%s): %s\n",
                rate > 0 ? "every kind: p99 <= 50 ms, slowest <= 250 ms; none gave up" : "flat out: none gave up",
                met ? "met" : "NOT met");
    return sound && met ? 0 : 1;
}

} // namespace

// One program in two roles: without --worker it coordinates the rush, with it it is one of the
// workstations. The options marked internal are filled in by Coordinate when it starts the
// workers.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOptions(
        {{QStringLiteral("processes"), QStringLiteral("Workstations (processes)."), QStringLiteral("n"), QStringLiteral("16")},
         {QStringLiteral("rate"), QStringLiteral("Touches a second of each; 0 runs flat out."), QStringLiteral("r"),
          QStringLiteral("2")},
         {QStringLiteral("seconds"), QStringLiteral("Length of the rush."), QStringLiteral("s"), QStringLiteral("60")},
         {QStringLiteral("db"), QStringLiteral("Database file to run on (changed by the run)."), QStringLiteral("file")},
         {QStringLiteral("seed"), QStringLiteral("Seed of the random choices."), QStringLiteral("n"), QStringLiteral("1")},
         {QStringLiteral("keep"), QStringLiteral("Without --db: a copy of the busy year written, before the rush."),
          QStringLiteral("file")},
         {QStringLiteral("worker"), QStringLiteral("(internal) Run as this workstation."), QStringLiteral("i")},
         {QStringLiteral("employee"), QStringLiteral("(internal) Employee logged in."), QStringLiteral("id")},
         {QStringLiteral("session"), QStringLiteral("(internal) Session of the workstation."), QStringLiteral("id")}});
    // Ends the program by itself for --help and for options it does not know.
    args.process(app);
    if (!args.isSet(QStringLiteral("worker"))) return Coordinate(args);
    rush::WorkerOptions o;
    o.database = args.value(QStringLiteral("db"));
    o.workstation = args.value(QStringLiteral("worker")).toInt();
    // The number divides the table ids among the workstations, so it may not be 0; Coordinate
    // applies the same lower limit.
    o.workstations = std::max(1, args.value(QStringLiteral("processes")).toInt());
    o.rate = args.value(QStringLiteral("rate")).toDouble();
    o.seconds = args.value(QStringLiteral("seconds")).toDouble();
    o.seed = args.value(QStringLiteral("seed")).toULongLong();
    o.employeeId = args.value(QStringLiteral("employee")).toLong();
    o.sessionId = args.value(QStringLiteral("session")).toLong();
    return rush::RunWorker(o);
}
