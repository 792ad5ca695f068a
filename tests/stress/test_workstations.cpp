// Several workstations on one database file: four writer processes at once, and a writer
// killed (SIGKILL) at random moments. After each, the file is intact and every operation a
// writer reported is there exactly once, with no number or key handed out twice and totals
// that agree with the lines.
#include "DemoData.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "menu/CashRegisterBinding.h"
#include "rules/Totals.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Reported {
    QSet<long> checks, settled, voided;
    QHash<long, long> lineCheck; // line -> check
    QSet<long> serials;
    int failures = 0;
    int kills = 0; // each kill may cut off the report of the one operation it interrupted
    QStringList duplicates;
};

// Reads a worker's output into what it reported; a line cut short by a kill is ignored.
void Parse(const QByteArray& out, Reported& r)
{
    for (const QByteArray& raw : out.split('\n')) {
        const QList<QByteArray> f = raw.trimmed().split(' ');
        if (f.size() < 2) continue;
        const long a = f[1].toLong();
        if (f[0] == "CHECK" && f.size() == 3) {
            if (r.checks.contains(a)) r.duplicates << QStringLiteral("check %1").arg(a);
            if (r.serials.contains(f[2].toLong())) r.duplicates << QStringLiteral("serial %1").arg(QString::fromLatin1(f[2]));
            r.checks.insert(a);
            r.serials.insert(f[2].toLong());
        } else if (f[0] == "LINE" && f.size() == 3) {
            if (r.lineCheck.contains(a)) r.duplicates << QStringLiteral("line %1").arg(a);
            r.lineCheck.insert(a, f[2].toLong());
        } else if (f[0] == "SETTLE") {
            r.settled.insert(a);
        } else if (f[0] == "VOID") {
            r.voided.insert(a);
        } else if (f[0] == "FAIL") {
            ++r.failures;
        }
    }
}

class WorkstationsTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // The demo restaurant with today's business day: open register sessions to pay into.
        path = dir.path() + QStringLiteral("/Quorvane134.mdb");
        qvdbgen::Options o;
        o.days = 0;
        o.scale = 0.02;
        o.cheapHashes = true;
        QString error;
        ASSERT_TRUE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, o, &error)) << error.toStdString();
        auto c = qv::OpenDatabase(path);
        // The void reasons of the reference files, until their table is part of the schema.
        c->ExecuteScript(
            QStringLiteral("CREATE TABLE IF NOT EXISTS p_VoidReason (id INTEGER PRIMARY KEY, VoidReason TEXT, rec_status TEXT,"
                           " LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0, ChangePosted INTEGER DEFAULT 0,"
                           " SourceSiteId REAL);"
                           "INSERT OR IGNORE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (1,'Entered in error','A');"));
    }

    QProcess* Start(int ws, int operations, uint64_t seed)
    {
        auto* p = new QProcess;
        p->setProgram(QStringLiteral(QV_STRESS_WORKER));
        p->setArguments({path, QString::number(ws), QString::number(operations), QString::number(seed)});
        p->start();
        return p;
    }

    // Everything the workers reported is there once, and the database keeps its rules.
    void CheckDatabase(const Reported& r, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(r.duplicates.isEmpty()) << r.duplicates.join(u',').toStdString();
        auto& s = qv::g();
        s.gConn = qv::OpenDatabase(path);
        s.gRepGroupId = 99;
        auto one = [&](const QString& sql, const qv::Params& p = {}) {
            const qv::Recordset rs = s.gConn->Query(sql, p);
            return rs.eof() ? qv::Value() : rs[0];
        };
        ASSERT_EQ(one(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CAST(CheckSerial AS INTEGER)) FROM P_Check")).toInt(), 0);
        for (long id : r.checks)
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM P_Check WHERE id=?"), {id}).toInt(), 1) << "check " << id;
        for (auto it = r.lineCheck.cbegin(); it != r.lineCheck.cend(); ++it)
            EXPECT_EQ(one(QStringLiteral("SELECT CheckId FROM P_CheckDtls WHERE id=?"), {it.key()}).toInt(), it.value())
                << "line " << it.key();
        for (long id : r.voided)
            EXPECT_EQ(one(QStringLiteral("SELECT CheckStatus FROM P_Check WHERE id=?"), {id}).toString(), "V");
        // A worker killed after its void committed but before it said so leaves a settled check
        // voided without a report: at most one such check for each kill.
        int voidedUnreported = 0;
        for (long id : r.settled) {
            if (r.voided.contains(id)) continue;
            const QString status = one(QStringLiteral("SELECT CheckStatus FROM P_Check WHERE id=?"), {id}).toString();
            if (status == QLatin1String("V") && voidedUnreported < r.kills) {
                ++voidedUnreported;
                continue;
            }
            EXPECT_EQ(status, "C") << id;
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM P_Payment WHERE CheckID=?"), {id}).toInt(), 2) << id;
        }
        // Keys and numbers drawn stand below their sequences.
        for (const char* t : {"P_Check", "P_CheckDtls", "P_Payment", "P_ResTableCheck"}) {
            const int64_t max = one(QStringLiteral("SELECT MAX(id) FROM %1").arg(QLatin1String(t))).toInt();
            EXPECT_GT(one(QStringLiteral("SELECT NextKey FROM S_KeySequence WHERE TableName=? AND ColumnName='id'"),
                          {QString::fromLatin1(t)})
                          .toInt(),
                      max)
                << t;
        }
        EXPECT_GT(one(QStringLiteral("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName='CheckSerial'"))
                      .toInt(),
                  one(QStringLiteral("SELECT MAX(CAST(CheckSerial AS INTEGER)) FROM P_Check")).toInt());
        // Totals agree with the lines on every check still standing; settled ones are paid in full.
        const qv::Recordset checks =
            s.gConn->Query(QStringLiteral("SELECT id, ItemSubTotal, SurchargeTotal, DiscountTotal, ExtraTotal, CheckStatus FROM "
                                          "P_Check WHERE CheckStatus<>'V'"));
        for (const auto& row : checks.Rows()) {
            const long id = static_cast<long>(row[0].toInt());
            qv::rules::CheckTotals t;
            ASSERT_TRUE(qv::rules::getTotals(t, id));
            EXPECT_EQ(row[1].toCurrency(), t.SubTotal) << "check " << id;
            EXPECT_EQ(row[2].toCurrency(), t.SurchargeTotal) << "check " << id;
            EXPECT_EQ(row[3].toCurrency(), t.DiscountTotal) << "check " << id;
            EXPECT_EQ(row[4].toCurrency(), t.ExtraTotal + t.SurchargeTotal) << "check " << id;
            if (row[5].toString() == QLatin1String("C")) {
                EXPECT_EQ(one(QStringLiteral("SELECT SUM(Amount) FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V'"), {id})
                              .toCurrency(),
                          t.Total)
                    << "check " << id;
            }
        }
        // The register figures are those of the payments.
        const qv::Recordset sessions = s.gConn->Query(
            QStringLiteral("SELECT id, CalCashPaymentReceived, CalCCPaymentReceived, CalCCCount FROM P_CashRegHistory"));
        for (const auto& row : sessions.Rows()) {
            CommonRoutines::CashRegPayments f;
            CommonRoutines::CalcCashRegPayments(static_cast<long>(row[0].toInt()), f);
            EXPECT_EQ(row[1].toCurrency(), f.cashAmount) << "session " << row[0].toInt();
            EXPECT_EQ(row[2].toCurrency(), f.cardAmount) << "session " << row[0].toInt();
            EXPECT_EQ(row[3].toInt(), f.cardCount) << "session " << row[0].toInt();
        }
        s.gConn.reset();
    }

    QString path;
};

TEST_F(WorkstationsTest, FourWorkstationsWriteAtOnce)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int ws = 0; ws < 4; ++ws) workers.emplace_back(Start(ws, 70, 11));
    Reported r;
    int operations = 0;
    QByteArray messages;
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(300000));
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        messages += w->readAllStandardError();
        EXPECT_EQ(w->exitCode(), 0) << messages.toStdString();
        const QByteArray out = w->readAllStandardOutput();
        operations += static_cast<int>(out.count('\n'));
        Parse(out, r);
    }
    // A write may time out waiting for the others on a loaded machine: it is then reported as
    // failed and left nothing behind (the checks below), and the error log says why.
    QStringList reasons;
    QFile log(dir.path() + QStringLiteral("/resterr.log"));
    if (log.open(QIODevice::ReadOnly))
        for (const QByteArray& l : log.readAll().split('\n'))
            if (l.startsWith("Description:")) reasons << QString::fromUtf8(l.mid(12)).trimmed();
    for (const QString& why : reasons)
        EXPECT_TRUE(why.contains(QLatin1String("locked")) || why.contains(QLatin1String("busy"))) << why.toStdString();
    EXPECT_LE(r.failures * 20, operations) << messages.toStdString();
    EXPECT_GE(operations, 280);
    EXPECT_GT(r.settled.size(), 10);
    EXPECT_GT(r.voided.size(), 5);
    CheckDatabase(r, "after four workstations");
}

TEST_F(WorkstationsTest, AKilledWriterLeavesAnIntactDatabase)
{
    Reported r;
    QElapsedTimer started;
    for (int round = 0; round < 30; ++round) {
        std::unique_ptr<QProcess> w(Start(round % 4, 0, 100 + static_cast<uint64_t>(round)));
        ASSERT_TRUE(w->waitForStarted());
        // Wait for its first committed operation, then a random while longer.
        started.start();
        while (!w->canReadLine() && started.elapsed() < 20000) w->waitForReadyRead(100);
        QThread::msleep(static_cast<unsigned long>(5 + (round * 37) % 120));
        w->kill(); // SIGKILL
        // A process killed inside a disk write ends when the write does: on a loaded machine
        // that can take seconds.
        ASSERT_TRUE(w->waitForFinished(60000));
        ++r.kills;
        Parse(w->readAllStandardOutput(), r);
        CheckDatabase(r, qPrintable(QStringLiteral("after kill %1").arg(round)));
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(r.checks.size(), 30); // each round committed at least its first check
}

} // namespace
