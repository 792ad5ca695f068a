#include "core/Db.h"
#include "core/OpenAhead.h"
#include "core/SqliteConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <chrono>
#include <thread>
#include <set>
#include <sqlite3.h>

using namespace qv;

namespace {
std::unique_ptr<IConnection> Memory()
{
    auto c = OpenDatabase(QStringLiteral(":memory:"), OpenMode::Create);
    c->ExecuteScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Amount REAL);"));
    return c;
}
} // namespace

TEST(Db, RecordsetIsStaticWithCaseInsensitiveFields)
{
    auto c = Memory();
    c->Execute(QStringLiteral("INSERT INTO t VALUES (?,?,?)"), {1, QStringLiteral("Tea"), 2.5});
    c->Execute(QStringLiteral("INSERT INTO t VALUES (?,?,?)"), {2, Value::null(), 3});
    Recordset rs = c->Query(QStringLiteral("SELECT id, Name, Amount FROM t ORDER BY id"));
    // Rows written after the open are not seen: the recordset is a copy.
    c->Execute(QStringLiteral("DELETE FROM t"));
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.FieldCount(), 3);
    EXPECT_EQ(rs.FieldName(1), QStringLiteral("Name"));
    EXPECT_EQ(rs[QStringLiteral("NAME")].toString(), QStringLiteral("Tea"));
    EXPECT_EQ(rs["amount"].toDouble(), 2.5);
    rs.MoveNext();
    EXPECT_TRUE(rs["name"].isNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs[0], DbError);
    rs.MoveFirst();
    EXPECT_EQ(rs[0].toInt(), 1);
    EXPECT_THROW(rs["nosuchfield"], DbError);
}

TEST(Db, ValuesAreBoundNeverSpliced)
{
    auto c = Memory();
    const QString evil = QStringLiteral("x'); DROP TABLE t; --");
    c->Execute(QStringLiteral("INSERT INTO t (id, Name) VALUES (?,?)"), {1, evil});
    EXPECT_EQ(c->Query(QStringLiteral("SELECT Name FROM t WHERE Name=?"), {evil})[0].toString(), evil);
    EXPECT_THROW(c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (?)"), {}), DbError);
    EXPECT_THROW(c->Execute(QStringLiteral("SELECT 1; DELETE FROM t")), DbError);
    EXPECT_EQ(c->Query(QStringLiteral("SELECT count(*) FROM t"))[0].toInt(), 1);
}

TEST(Db, ScopedTransactionsNestAndRollBack)
{
    auto c = Memory();
    {
        Transaction outer(*c);
        c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        {
            Transaction inner(*c);
            c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
            // Not committed: only the inner work is undone.
        }
        outer.Commit();
    }
    EXPECT_EQ(c->Query(QStringLiteral("SELECT count(*) FROM t"))[0].toInt(), 1);
    {
        Transaction outer(*c);
        c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
        Transaction inner(*c);
        c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (4)"));
        inner.Commit();
        // The outer scope ends without a commit: everything goes.
    }
    EXPECT_EQ(c->Query(QStringLiteral("SELECT count(*) FROM t"))[0].toInt(), 1);
    EXPECT_EQ(c->TransactionDepth(), 0);
}

// A write the disk has no room for makes the engine drop the whole transaction, savepoints and
// all. What the caller runs after it in that scope (a write whose failure it let pass, a nested
// scope's commit) must not be written on its own, statement by statement: it fails, the commit
// fails, nothing of the scope stands, and the next transaction works as usual.
TEST(Db, ATransactionTheEngineDroppedWritesNothingMore)
{
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "dropped inside a nested scope" : "dropped in the outermost scope");
        auto c = Memory();
        c->ExecuteScript(QStringLiteral("CREATE TABLE big (b BLOB);"));
        const int64_t pages = c->Query(QStringLiteral("PRAGMA page_count"))[0].toInt();
        c->Query(QStringLiteral("PRAGMA max_page_count=%1").arg(pages + 2));
        const auto count = [&c] { return c->Query(QStringLiteral("SELECT count(*) FROM t"))[0].toInt(); };
        {
            Transaction outer(*c);
            c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
            std::optional<Transaction> inner;
            if (nested) inner.emplace(*c);
            EXPECT_THROW(c->Execute(QStringLiteral("INSERT INTO big VALUES (zeroblob(100000))")), DbError);
            EXPECT_THROW(c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (2)")), DbError);
            EXPECT_THROW(Transaction scope(*c), DbError);
            // A read answers from what is committed, as for any other workstation.
            EXPECT_EQ(count(), 0);
            if (inner) {
                EXPECT_THROW(inner->Commit(), DbError);
            }
            EXPECT_THROW(outer.Commit(), DbError);
        }
        EXPECT_EQ(c->TransactionDepth(), 0);
        EXPECT_EQ(c->TransactionId(), 0u);
        EXPECT_EQ(count(), 0);
        {
            Transaction tx(*c);
            c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
            Transaction inner(*c);
            c->Execute(QStringLiteral("INSERT INTO t (id) VALUES (4)"));
            inner.Commit();
            tx.Commit();
        }
        EXPECT_EQ(count(), 2);
    }
}

// Work that may skip its turn does not wait for another workstation's write: it begins
// nothing and the connection keeps waiting as before for everything else.
TEST(Db, ATransactionThatDoesNotWaitGivesWayToAnotherWriter)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/shared.mdb");
    auto a = OpenDatabase(path, OpenMode::Create);
    a->ExecuteScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    auto b = OpenDatabase(path);
    b->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    {
        Transaction tx(*a, kDontWait);
        EXPECT_FALSE(tx.Active());
        EXPECT_EQ(a->TransactionDepth(), 0);
    }
    b->Execute(QStringLiteral("ROLLBACK"));
    {
        Transaction tx(*a, kDontWait);
        ASSERT_TRUE(tx.Active());
        a->Execute(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        // Inside it, a nested one is a savepoint as usual.
        Transaction inner(*a, kDontWait);
        EXPECT_TRUE(inner.Active());
        EXPECT_EQ(a->TransactionDepth(), 2);
        inner.Commit();
        tx.Commit();
    }
    EXPECT_EQ(b->Query(QStringLiteral("SELECT count(*) FROM t"))[0].toInt(), 1);
}

// Each outermost transaction is told apart from the one before, whichever way it began: the
// first failure of a transaction is reported even when the one before it reported its own.
TEST(Db, EveryOutermostTransactionHasAnIdOfItsOwn)
{
    auto c = OpenDatabase(QStringLiteral(":memory:"), OpenMode::Create);
    std::set<uint64_t> ids;
    for (int round = 0; round < 2; ++round) {
        for (const bool waits : {true, false}) {
            SCOPED_TRACE(waits ? "waits" : "does not wait");
            auto tx = waits ? std::make_unique<Transaction>(*c) : std::make_unique<Transaction>(*c, kDontWait);
            ASSERT_TRUE(tx->Active());
            EXPECT_NE(c->TransactionId(), 0u);
            ids.insert(c->TransactionId());
            tx->Commit();
            EXPECT_EQ(c->TransactionId(), 0u);
        }
    }
    EXPECT_EQ(ids.size(), 4u);
}

// A sort larger than the cache is shared with helper threads and still comes out in order.
TEST(Db, ALargeSortIsHelpedByThreadsAndKeepsItsOrder)
{
    QTemporaryDir dir;
    auto c = OpenDatabase(dir.path() + QStringLiteral("/sort.mdb"), OpenMode::Create);
    EXPECT_EQ(c->Query(QStringLiteral("PRAGMA threads"))[0].toInt(), 2);
    // A small cache makes the sort spill to sorted runs, which the helpers sort and merge.
    c->Query(QStringLiteral("PRAGMA cache_size=-64"));
    c->ExecuteScript(QStringLiteral(
        "CREATE TABLE s (id INTEGER PRIMARY KEY, k TEXT COLLATE NOCASE, n INTEGER);"
        "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM r WHERE i<30000)"
        " INSERT INTO s SELECT i, printf('%c%05d', 65 + (i * 7919) % 26 + 32 * (i % 2), (i * 104729) % 30011), i FROM r;"));
    long long rows = 0;
    QString last;
    qint64 lastId = 0;
    QueryForward(*c, QStringLiteral("SELECT k, id FROM s ORDER BY k, id"), {},
                 [&](const QStringList&, const std::vector<Value>& r) {
                     const QString k = r[0].toString();
                     const qint64 id = r[1].toInt();
                     if (rows > 0) {
                         const int d = QString::compare(last, k, Qt::CaseInsensitive);
                         EXPECT_TRUE(d < 0 || (d == 0 && lastId < id)) << qPrintable(last) << " then " << qPrintable(k);
                     }
                     last = k;
                     lastId = id;
                     ++rows;
                     return true;
                 });
    EXPECT_EQ(rows, 30000);
}

namespace {
// `rows` rows of every kind of value: text, whole number, real, Null and blob.
std::unique_ptr<IConnection> MixedRows(int rows)
{
    auto c = OpenDatabase(QStringLiteral(":memory:"), OpenMode::Create);
    c->ExecuteScript(QStringLiteral(
                         "CREATE TABLE m (id INTEGER PRIMARY KEY, t TEXT, n INTEGER, r REAL, z TEXT, b BLOB);"
                         "WITH RECURSIVE q(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM q WHERE i<%1)"
                         " INSERT INTO m SELECT i, 'name ' || i || ' é中', i * 3, i / 4.0,"
                         " CASE WHEN i % 5 = 0 THEN NULL WHEN i % 5 = 1 THEN '' ELSE 'x' END,"
                         " CASE WHEN i % 4 = 0 THEN x'' ELSE x'00ff' || randomblob(i % 3) END FROM q;")
                         .arg(rows));
    return c;
}

std::vector<std::vector<Value>> ReadAhead(IConnection& c, const QString& sql, const Params& params = {})
{
    std::vector<std::vector<Value>> rows;
    QueryForwardAhead(c, sql, params, [&](const QStringList& names, const std::vector<Value>& r) {
        EXPECT_EQ(names.size(), static_cast<qsizetype>(r.size()));
        rows.push_back(r);
        return true;
    });
    return rows;
}

const QString kAllRows = QStringLiteral("SELECT id, t, n, r, z, b FROM m WHERE id <= ? ORDER BY id");
} // namespace

// Read ahead or all at once, a list gives the same rows in the same order, whether it ends within
// the first batch, on a batch's edge or many batches on.
TEST(Db, AReadAheadGivesEveryRowInOrder)
{
    auto c = MixedRows(5000);
    for (const int count : {0, 1, 127, 128, 129, 256, 1025, 5000}) {
        SCOPED_TRACE(count);
        const Recordset all = c->Query(kAllRows, {count});
        const auto ahead = ReadAhead(*c, kAllRows, {count});
        ASSERT_EQ(ahead.size(), all.Rows().size());
        for (size_t i = 0; i < ahead.size(); ++i) {
            ASSERT_EQ(ahead[i].size(), all.Rows()[i].size());
            for (size_t k = 0; k < ahead[i].size(); ++k) {
                EXPECT_EQ(ahead[i][k].type(), all.Rows()[i][k].type()) << i << "," << k;
                EXPECT_EQ(ahead[i][k].toString(), all.Rows()[i][k].toString()) << i << "," << k;
                EXPECT_EQ(ahead[i][k].toString().isNull(), all.Rows()[i][k].toString().isNull()) << i << "," << k;
                EXPECT_EQ(ahead[i][k].toBlob().isNull(), all.Rows()[i][k].toBlob().isNull()) << i << "," << k;
            }
        }
    }
}

// The caller watches for the reader's next batch awake for a short while, then sleeps: whether
// the batches come at once, slower than that watch (each row here counts the rows before it, so
// the reader slows as it goes) or pile up while the caller is busy, every row comes once, in order.
TEST(Db, AReadAheadGivesEveryRowHoweverLongItsCallerWaits)
{
    auto c = MixedRows(3000);
    const QString sql =
        QStringLiteral("SELECT id, (SELECT count(*) FROM m x WHERE x.id < m.id) FROM m WHERE id <= ? ORDER BY id");
    int handed = 0;
    QueryForwardAhead(*c, sql, {3000}, [&](const QStringList&, const std::vector<Value>& r) {
        ++handed;
        EXPECT_EQ(r[0].toInt(), handed);
        EXPECT_EQ(r[1].toInt(), handed - 1);
        if (handed % 700 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    });
    EXPECT_EQ(handed, 3000);
}

// Texts a read repeats (names of employees, registers) share one copy: in a list of a few
// thousand rows a name is made a few times, not once for each row. Texts that hardly repeat,
// long ones and empty ones read as they are.
TEST(Db, AReadAheadSharesTheTextsItRepeats)
{
    auto c = OpenDatabase(QStringLiteral(":memory:"), OpenMode::Create);
    c->ExecuteScript(QStringLiteral(
        "CREATE TABLE p (id INTEGER PRIMARY KEY, name TEXT, note TEXT, slip TEXT, what TEXT);"
        "WITH RECURSIVE q(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM q WHERE i<3000)"
        " INSERT INTO p SELECT i, CASE WHEN i % 3 = 0 THEN '陳大文 ' || (i % 40) ELSE 'Sam ' || (i % 40) END,"
        " 'A description of the pay-out long enough not to be kept ' || (i % 2),"
        " '2026-07-' || i, CASE WHEN i % 7 = 0 THEN '' WHEN i % 7 = 1 THEN NULL ELSE 'Taxi' END FROM q;"));
    const QString sql = QStringLiteral("SELECT name, note, slip, what FROM p ORDER BY id");
    const Recordset all = c->Query(sql);
    const auto ahead = ReadAhead(*c, sql);
    ASSERT_EQ(ahead.size(), all.Rows().size());
    for (size_t i = 0; i < ahead.size(); ++i)
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(ahead[i][k].type(), all.Rows()[i][k].type()) << i << "," << k;
            EXPECT_EQ(ahead[i][k].toString(), all.Rows()[i][k].toString()) << i << "," << k;
            EXPECT_EQ(ahead[i][k].isNothing(), all.Rows()[i][k].isNothing()) << i << "," << k;
        }
    // The copies of each column's texts.
    const auto copies = [&](size_t k) {
        std::set<const QChar*> at;
        for (const auto& r : ahead)
            if (const QString* t = r[k].text(); t && !t->isEmpty()) at.insert(t->constData());
        return at.size();
    };
    EXPECT_LT(copies(0), 300u); // 80 names in 3000 rows
    EXPECT_LE(copies(3), 50u);  // one word
    EXPECT_GT(copies(2), 2900u); // every slip its own
}

// A reader that stops, or fails, ends the read at once; the statement then reads afresh.
TEST(Db, AReadAheadEndsWhereItsReaderStops)
{
    auto c = MixedRows(3000);
    for (const int stopAt : {1, 100, 128, 129, 500, 2999}) {
        SCOPED_TRACE(stopAt);
        for (const bool fails : {false, true}) {
            int handed = 0;
            auto read = [&] {
                QueryForwardAhead(*c, kAllRows, {3000}, [&](const QStringList&, const std::vector<Value>& r) {
                    EXPECT_EQ(r[0].toInt(), ++handed);
                    if (handed < stopAt) return true;
                    if (fails) throw std::runtime_error("the reader failed");
                    return false;
                });
            };
            if (fails)
                EXPECT_THROW(read(), std::runtime_error);
            else
                read();
            EXPECT_EQ(handed, stopAt);
        }
        EXPECT_EQ(ReadAhead(*c, kAllRows, {3000}).size(), 3000u);
    }
}

// A fault while stepping comes after the rows read before it, with the statement.
TEST(Db, AReadAheadFaultComesAfterTheRowsBeforeIt)
{
    auto c = MixedRows(3000);
    const QString sql = QStringLiteral("SELECT id, abs(-9223372036854775807 - (id = ?)) FROM m ORDER BY id");
    for (const int faultAt : {1, 50, 129, 2000}) {
        SCOPED_TRACE(faultAt);
        int handed = 0;
        try {
            QueryForwardAhead(*c, sql, {faultAt}, [&](const QStringList&, const std::vector<Value>&) {
                ++handed;
                return true;
            });
            ADD_FAILURE() << "no fault";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sql(), sql);
            EXPECT_TRUE(e.message().contains(QStringLiteral("overflow"))) << qPrintable(e.message());
        }
        EXPECT_EQ(handed, faultAt - 1);
    }
    EXPECT_EQ(ReadAhead(*c, kAllRows, {3000}).size(), 3000u);
}

// The reader of a list may query the connection from its rows, the list's own statement included,
// and fill the statement cache past its size: the list reads on undisturbed.
TEST(Db, AListsReaderMayQueryTheConnection)
{
    auto c = MixedRows(2000);
    c->ExecuteScript(QStringLiteral("CREATE TEMP TABLE seen (id INTEGER);"));
    const QString sql = QStringLiteral("SELECT id FROM m WHERE id <= ? ORDER BY id");
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "read ahead" : "read forward");
        c->Execute(QStringLiteral("DELETE FROM seen"));
        int handed = 0;
        const RowReader reader = [&](const QStringList&, const std::vector<Value>& r) {
            const int id = static_cast<int>(r[0].toInt());
            EXPECT_EQ(id, ++handed);
            EXPECT_EQ(c->Query(QStringLiteral("SELECT t FROM m WHERE id = ?"), {id})[0].toString(),
                      QStringLiteral("name %1 \u00e9\u4e2d").arg(id));
            c->Execute(QStringLiteral("INSERT INTO seen VALUES (?)"), {id});
            if (id == 300) {
                // The list's own statement, from its own rows.
                EXPECT_EQ(c->Query(sql, {3}).RecordCount(), 3);
                int inner = 0;
                QueryForwardAhead(*c, sql, {200}, [&](const QStringList&, const std::vector<Value>&) { return ++inner > 0; });
                EXPECT_EQ(inner, 200);
                // More statements than the cache keeps.
                for (int k = 0; k < 300; ++k)
                    EXPECT_EQ(c->Query(QStringLiteral("SELECT %1 + id FROM m WHERE id = 1").arg(k))[0].toInt(), k + 1);
            }
            return true;
        };
        if (ahead)
            QueryForwardAhead(*c, sql, {2000}, reader);
        else
            QueryForward(*c, sql, {2000}, reader);
        EXPECT_EQ(handed, 2000);
        EXPECT_EQ(c->Query(QStringLiteral("SELECT count(*), sum(id) FROM seen"))[0].toInt(), 2000);
    }
}

// A list read to its end before its rows are all handed over (a short one, or one whose reader
// ran ahead to the end) keeps its statement while its reader fills the statement cache past its
// size: the read's last step, a reset, would otherwise touch a statement that is gone.
TEST(Db, AListReadToItsEndKeepsItsStatementWhileItsRowsAreHandedOver)
{
    auto c = MixedRows(1200);
    sqlite3* db = dynamic_cast<SqliteConnection&>(*c).Handle();
    const QString sql = QStringLiteral("SELECT id FROM m WHERE id <= ? ORDER BY id");
    const auto prepared = [&] {
        int n = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
            if (QString::fromUtf8(sqlite3_sql(st)) == sql) ++n;
        return n;
    };
    for (const int rows : {5, 1200}) {
        SCOPED_TRACE(rows);
        int handed = 0;
        QueryForwardAhead(*c, sql, {rows}, [&](const QStringList&, const std::vector<Value>& r) {
            EXPECT_EQ(r[0].toInt(), ++handed);
            if (handed == rows - 2) {
                for (int k = 0; k < 300; ++k)
                    EXPECT_EQ(c->Query(QStringLiteral("SELECT %1 + id FROM m WHERE id = 2").arg(k + rows * 1000))[0].toInt(),
                              k + rows * 1000 + 2);
                EXPECT_EQ(prepared(), 1);
            }
            return true;
        });
        EXPECT_EQ(handed, rows);
        EXPECT_EQ(c->Query(sql, {3}).RecordCount(), 3);
    }
}

TEST(Db, OpeningAMissingFileCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/missing.mdb");
    EXPECT_THROW(OpenDatabase(path, OpenMode::Existing), DbError);
    EXPECT_FALSE(QFile::exists(path));
}

namespace {
// A database file holding one marker, to tell which file a connection reads.
void MarkedDatabase(const QString& path, const QString& marker)
{
    QFile::remove(path);
    auto c = OpenDatabase(path, OpenMode::Create);
    c->ExecuteScript(QStringLiteral("CREATE TABLE m (v TEXT);"));
    c->Execute(QStringLiteral("INSERT INTO m VALUES (?)"), {marker});
}

QString MarkerOf(IConnection& c) { return c.Query(QStringLiteral("SELECT v FROM m"))[0].toString(); }
} // namespace

TEST(Db, ConnectionsOpenedAheadGoEachToTheirOwnPathOnce)
{
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a.mdb"), b = dir.path() + QStringLiteral("/b.mdb");
    MarkedDatabase(a, QStringLiteral("A"));
    MarkedDatabase(b, QStringLiteral("B"));
    const QString missing = dir.path() + QStringLiteral("/missing.mdb");
    PreOpenDatabases({a, missing, b});
    // Taken out of order; a path that could not be opened ahead fails as it always does.
    auto cb = OpenDatabase(b);
    EXPECT_EQ(MarkerOf(*cb), QStringLiteral("B"));
    EXPECT_THROW(OpenDatabase(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));
    auto ca = OpenDatabase(a);
    EXPECT_EQ(MarkerOf(*ca), QStringLiteral("A"));
    // A second open of the same path is a connection of its own.
    auto ca2 = OpenDatabase(a);
    EXPECT_NE(ca.get(), ca2.get());
    ca2->Execute(QStringLiteral("UPDATE m SET v='A2'"));
    EXPECT_EQ(MarkerOf(*ca), QStringLiteral("A2"));
    EXPECT_EQ(DropPreOpenedDatabases(), 0);
}

TEST(Db, AConnectionOpenedAheadAndNotTakenIsNotHandedOutLater)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/main.mdb");
    MarkedDatabase(path, QStringLiteral("old"));
    PreOpenDatabases({path});
    EXPECT_EQ(DropPreOpenedDatabases(), 1);
    // Another file put in its place after the start-up: the next open reads the new file,
    // not the one opened ahead.
    MarkedDatabase(path, QStringLiteral("new"));
    auto c = OpenDatabase(path);
    EXPECT_EQ(MarkerOf(*c), QStringLiteral("new"));
    EXPECT_EQ(DropPreOpenedDatabases(), 0);
}

TEST(Db, AFileThatIsNotADatabaseIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/junk.mdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(OpenDatabase(path, OpenMode::Existing), DbError);
}

TEST(Db, ErrorsCarryTheStatementWithPlaceholdersOnly)
{
    auto c = Memory();
    try {
        c->Execute(QStringLiteral("INSERT INTO nosuch (a) VALUES (?)"), {QStringLiteral("s3cret")});
        FAIL();
    } catch (const DbError& e) {
        EXPECT_NE(e.code(), 0);
        EXPECT_EQ(e.sql(), QStringLiteral("INSERT INTO nosuch (a) VALUES (?)"));
        EXPECT_FALSE(e.message().contains(QStringLiteral("s3cret")));
    }
}
