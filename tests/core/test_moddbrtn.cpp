/*
 * Runs the save, delete and key-drawing functions of modDBRtn against a database and checks the
 * rows, messages and log entries they leave. The functions take the login, site and replication
 * group from the globals in qv::g(), so each test sets those before the call whose behaviour
 * depends on them. Direct SQL through conn() prepares rows and reads results, bypassing the audit
 * and group rules under test. Status 0 means done and -1 means refused, while a delete that the
 * database itself rejects gives a positive number. The key functions return 0 when no key could be
 * drawn.
 */
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "support/TestSupport.h"

#include <QSet>
#include <memory>
#include <thread>

using namespace modDBRtn;

class ModDBRtn : public qvtest::QvTest {
protected:
    // The script comes last because conn() dereferences gConn, which needs the databases open.
    // Login 17 and site 3 reappear as literals in the expected texts and rows. P_Thing is listed
    // for group 1 without forced delete, and tests that need another listing change that row.
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gLoginEmployeeId = 17;
        qv::g().gCurrentSiteId = 3;
        conn().ExecuteScript(
            QStringLiteral("CREATE TABLE P_Thing (id INTEGER PRIMARY KEY, Name TEXT, LastUpdated TEXT, LastUpdatedBy INTEGER,"
                           " Posted INTEGER DEFAULT 0, ChangePosted INTEGER DEFAULT 0, SourceSiteId REAL);"
                           "INSERT INTO S_ReplicationTable (TableName, RepGroupId, isForceDelete) VALUES ('P_Thing', 1, 0);"));
    }
    qv::IConnection& conn() { return *qv::g().gConn; }
    // Reads the first column of the first row, so the query must return one. An aggregate does so
    // even on an empty table.
    int64_t Count(const QString& sql) { return conn().Query(sql)[0].toInt(); }
};

TEST_F(ModDBRtn, MarkersExpandByStatementKind)
{
    // In an INSERT, &s1 becomes the five audit column names and &s2 their values in the same
    // order, so the two must be used together. The outer spaces are trimmed and the keyword keeps
    // its case.
    QString ins = QStringLiteral("  insert into P_Thing (id,Name,&s1) values (1,'x',&s2)  ");
    ExpandAuditMarks(ins);
    EXPECT_EQ(ins, QStringLiteral("insert into P_Thing (id,Name,LastUpdated,LastUpdatedBy,Posted,ChangePosted,SourceSiteId)"
                                  " values (1,'x',qv_now(),17,0,0,3)"));
    // In an UPDATE, &s1 becomes four assignments without SourceSiteId, so a later edit does not
    // change the site a row came from. All three markers are replaced, even in the WHERE clause;
    // this text is only compared, not run.
    QString upd = QStringLiteral("UPDATE P_Thing SET Name='y',&s1 where id=1 and &s1=&s1");
    ExpandAuditMarks(upd);
    EXPECT_EQ(upd.count(QStringLiteral("LastUpdated=qv_now(), LastUpdatedBy=17, Posted=0, ChangePosted=0")), 3);
    EXPECT_FALSE(upd.contains(QStringLiteral("&s1")));
    // Other kinds of statement pass through unchanged. The function edits its argument in place
    // and also returns it, which is why the result can be compared directly.
    QString sel = QStringLiteral("select '&s1'");
    EXPECT_EQ(ExpandAuditMarks(sel), QStringLiteral("select '&s1'"));
}

TEST_F(ModDBRtn, SaveRecordFillsAuditColumnsAndStoresMarkersInValuesAsTyped)
{
    QString sql = QStringLiteral("INSERT INTO P_Thing (id,Name,&s1) VALUES (?,?,&s2)");
    // The markers inside the bound name must survive, because expansion applies to the statement
    // text and not to its parameters.
    EXPECT_EQ(SaveRecord(sql, {1, QStringLiteral("a &s1 b &s2")}, "m", "p").status, 0);
    auto rs = conn().Query(QStringLiteral("SELECT * FROM P_Thing"));
    EXPECT_EQ(rs["Name"].toString(), QStringLiteral("a &s1 b &s2"));
    EXPECT_EQ(rs["LastUpdatedBy"].toInt(), 17);
    EXPECT_EQ(rs["SourceSiteId"].toInt(), 3);
    EXPECT_TRUE(rs["LastUpdated"].toDateTime().isValid());
    // The caller's statement is left as written.
    EXPECT_EQ(sql, QStringLiteral("INSERT INTO P_Thing (id,Name,&s1) VALUES (?,?,&s2)"));

    qv::g().gLoginEmployeeId = 18;
    // Marks the row as posted behind SaveRecord's back, so the 0 read at the end can only come
    // from the expanded marker. An edited row has to count as unposted again.
    conn().Execute(QStringLiteral("UPDATE P_Thing SET Posted=-1"));
    // Lower case and leading spaces must not hide the statement kind or the table name.
    QString upd = QStringLiteral("  update p_thing set Name=?,&s1 where id=?");
    const auto saved = SaveRecord(upd, {QStringLiteral("b"), 1}, "m", "p");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.rows, 1);
    rs = conn().Query(QStringLiteral("SELECT * FROM P_Thing"));
    EXPECT_EQ(rs["LastUpdatedBy"].toInt(), 18);
    EXPECT_EQ(rs["Posted"].toInt(), 0);
}

TEST_F(ModDBRtn, SaveRecordRefusesOtherStatementsAndForeignTables)
{
    QString sel = QStringLiteral("select * from P_Thing");
    EXPECT_EQ(SaveRecord(sel, {}, "m", "p").status, -1);
    ASSERT_EQ(user.shown.size(), 1u);
    // The message names the refused verb in upper case, although the statement was written in
    // lower case.
    EXPECT_TRUE(user.shown[0].message.startsWith(bas_common::GetLangText(4041) + QStringLiteral(" - SELECT")));

    // A site of group 2 may not write a table listed only for group 1; the statement does not run.
    qv::g().gRepGroupId = 2;
    // The table is empty, so only the INSERT could show in the row count that a refused statement
    // ran after all. The second text also checks that the table is recognised in lower case with
    // leading spaces.
    for (const char* text : {"UPDATE P_Thing SET Name='z',&s1", "  insert into p_thing (id,&s1) values (5,&s2)"}) {
        QString s = QString::fromUtf8(text);
        EXPECT_EQ(SaveRecord(s, {}, "modY", "procY").status, -1) << text;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing")), 0);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(4040));
    // One entry for each of the two group refusals, with number 0 since no database error
    // occurred. The refused SELECT above adds none. The statement is logged as the caller wrote
    // it, with its marker unexpanded.
    EXPECT_EQ(ErrorLog().count(QStringLiteral("Error: 0")), 2);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Statement:UPDATE P_Thing SET Name='z',&s1")));

    // Group 1 may; group 99 writes everything, listed or not.
    qv::g().gRepGroupId = 1;
    QString ok1 = QStringLiteral("INSERT INTO P_Thing (id,&s1) VALUES (1,&s2)");
    EXPECT_EQ(SaveRecord(ok1, {}, "m", "p").status, 0);
    qv::g().gRepGroupId = 99;
    // This table needs the five audit columns because the expanded markers name them, but it gets
    // no row in S_ReplicationTable.
    conn().ExecuteScript(
        QStringLiteral("CREATE TABLE P_Other (id INTEGER, LastUpdated, LastUpdatedBy, Posted, ChangePosted, SourceSiteId)"));
    QString ok2 = QStringLiteral("INSERT INTO P_Other (id,&s1) VALUES (1,&s2)");
    EXPECT_EQ(SaveRecord(ok2, {}, "m", "p").status, 0);
}

// A save of many rows passes one statement text for each: every row is stamped with the login
// and site of its own save, and the table's listing is read again in each transaction.
TEST_F(ModDBRtn, OneStatementSavedAgainIsStampedAndCheckedAsOfItsSave)
{
    const QString ins = QStringLiteral("INSERT INTO P_Thing (id,Name,&s1) VALUES (?,?,&s2)");
    // A second text between the rows (a record and its dependant): each keeps its own expansion.
    const QString upd = QStringLiteral("UPDATE P_Thing SET Name=?,&s1 WHERE id=?");
    qv::g().gRepGroupId = 1;
    {
        qv::Transaction tx(conn());
        for (int id : {1, 2}) {
            EXPECT_EQ(SaveRecord(ins, {id, QStringLiteral("t")}, "m", "p").status, 0) << id;
            EXPECT_EQ(SaveRecord(upd, {QStringLiteral("u"), id}, "m", "p").rows, 1) << id;
        }
        tx.Commit();
    }
    // The text is the same as before but the login and site are not, so an expansion reused from
    // the first saves would stamp row 3 with 17 and 3 instead of 18 and 4.
    qv::g().gLoginEmployeeId = 18;
    qv::g().gCurrentSiteId = 4;
    EXPECT_EQ(SaveRecord(ins, {3, QStringLiteral("t")}, "m", "p").status, 0);
    EXPECT_EQ(SaveRecord(upd, {QStringLiteral("v"), 1}, "m", "p").rows, 1);
    // Row 2 was not saved again, so it keeps the first login and site. Row 1 was updated after the
    // change and must carry 18.
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM P_Thing WHERE id=2 AND Name='u' AND LastUpdatedBy=17 AND SourceSiteId=3")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing WHERE id=3 AND LastUpdatedBy=18 AND SourceSiteId=4")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing WHERE id=1 AND Name='v' AND LastUpdatedBy=18")), 1);

    // The table leaves group 1's list: no later save writes it, in a transaction or not.
    conn().Execute(QStringLiteral("DELETE FROM S_ReplicationTable WHERE TableName='P_Thing'"));
    for (const bool inTransaction : {true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
        // Held by pointer because only the first pass opens a transaction. A refused save leaves
        // it open, so the caller still has to end it.
        std::unique_ptr<qv::Transaction> tx;
        if (inTransaction) tx = std::make_unique<qv::Transaction>(conn());
        EXPECT_EQ(SaveRecord(ins, {inTransaction ? 4 : 5, QStringLiteral("t")}, "m", "p").status, -1);
        if (tx) tx->Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing")), 3);
}

TEST_F(ModDBRtn, DeleteInGroupOne)
{
    qv::g().gRepGroupId = 1;
    // Posted is -1 for rows 1 and 2 and 0 for row 3. The table is not marked for forced delete, so
    // id<3 finds only posted rows and is refused, while id=3 is allowed.
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id, Posted) VALUES (1,-1),(2,-1),(3,0)"));
    // Only posted rows match: refused.
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id<?"), {3}), -1);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(4029));
    // Nothing matches at all: allowed, so "delete if present" works.
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id=?"), {42}), 0);
    // An unposted row matches.
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id=?"), {3}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing")), 2);
    // The condition cannot widen the guard: "OR" stays inside its parentheses.
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id=1 OR id=2")), -1);
}

TEST_F(ModDBRtn, DeleteOfAnotherGroupsTableIsRefusedAndLogged)
{
    qv::g().gRepGroupId = 2;
    // Posted defaults to 0 here, so the refusal comes from the group and not from the posted
    // check, as its different message text confirms.
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id) VALUES (1)"));
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id=?"), {1}), -1);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(4055));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Procedure: DeleteOK")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing")), 1);
}

TEST_F(ModDBRtn, ForcedDeleteLogsPostedKeysWithTheDeleteInOneTransaction)
{
    qv::g().gRepGroupId = 1;
    conn().ExecuteScript(QStringLiteral("UPDATE S_ReplicationTable SET isForceDelete=-1 WHERE TableName='P_Thing';"
                                        "INSERT INTO P_Thing (id, Posted) VALUES (1,-1),(2,-1),(3,0),(4,-1);"));
    // Matches rows 1, 2 and 3 and deletes them all, but only the posted keys 1 and 2 are logged.
    // Row 4 stays for the failing delete below.
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id<=?"), {3}), 0);
    auto rs =
        conn().Query(QStringLiteral("SELECT ReplicationTableName, TablePK, UpdateAction FROM S_RepChangeLog ORDER BY TablePK"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[0].toString(), QStringLiteral("P_Thing"));
    EXPECT_EQ(rs[1].toInt(), 1);
    EXPECT_EQ(rs[2].toString(), QStringLiteral("D"));

    // A delete that fails leaves no change-log rows behind.
    conn().ExecuteScript(
        QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON P_Thing BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    // Row 4 is posted, so its key would be logged. The trigger aborts the delete, and the log must
    // stay at two rows and the table at one.
    EXPECT_GT(DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id=?"), {4}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM S_RepChangeLog")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing")), 1);
}

TEST_F(ModDBRtn, EmptyConditionDeletesEveryRow)
{
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id) VALUES (1),(2)"));
    // Leaving out the condition means no filter, not a refusal, so a caller that builds its
    // condition must make sure it is not empty by accident.
    EXPECT_EQ(DeleteRecord(QStringLiteral("P_Thing")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing")), 0);
}

TEST_F(ModDBRtn, KeysComeFromTheSequenceAndAreNeverReused)
{
    EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 1);
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id) VALUES (41)"));
    // Row 41 was inserted without drawing a key, yet the sequence moves past it: 42, not 2. After
    // every row is deleted the next key is still 43, because the sequence remembers what the table
    // no longer holds.
    EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 42);
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id) VALUES (42); DELETE FROM P_Thing;"));
    EXPECT_EQ(GetPk(QStringLiteral("p_thing"), QStringLiteral("ID")), 43);
    // Text that is not a plain table name is refused with 0, so callers must test for 0 before
    // using the result as a key.
    EXPECT_EQ(GetPk(QStringLiteral("P_Thing; DROP TABLE x")), 0);
}

TEST_F(ModDBRtn, ABlockOfKeysIsReservedWholeAndTheNextKeyFollowsIt)
{
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id) VALUES (9)"));
    EXPECT_EQ(GetPkBlock(QStringLiteral("P_Thing"), 5), 10); // 10..14 are the caller's
    EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 15);
    EXPECT_EQ(GetPkBlock(QStringLiteral("P_Thing"), 0), 16); // an empty block still takes one key
    EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 17);
    EXPECT_EQ(GetPkBlock(QStringLiteral("P_Thing; DROP TABLE x"), 3), 0);
}

// Inside a caller's write transaction the key is drawn in it: it is the caller's once the caller
// commits, and a step that fails leaves the sequence and the caller's own rows as they were.
TEST_F(ModDBRtn, AKeyDrawnInsideTheCallersTransactionStandsOrFallsWithIt)
{
    conn().ExecuteScript(QStringLiteral("INSERT INTO P_Thing (id) VALUES (4)"));
    {
        qv::Transaction tx(conn());
        EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 5);
        tx.Rollback();
    }
    {
        qv::Transaction tx(conn());
        EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 5); // the rolled-back draw is undone with its caller
        conn().Execute(QStringLiteral("INSERT INTO P_Thing (id) VALUES (5)"));
        user.Answer(qv::vbNo); // the error report: do not end the program
        // Makes the step that advances the sequence fail, so GetPk has to give 0 without harming
        // the open transaction.
        conn().ExecuteScript(QStringLiteral(
            "CREATE TEMP TRIGGER no_step BEFORE UPDATE ON S_KeySequence BEGIN SELECT RAISE(ABORT,'refused'); END"));
        EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 0);
        EXPECT_EQ(GetPk(QStringLiteral("P_Missing")), 0);
        conn().ExecuteScript(QStringLiteral("DROP TRIGGER no_step"));
        // A failed draw must neither end the caller's transaction nor leave a nested one open. The
        // next key is 6, so the failures used up no numbers.
        EXPECT_EQ(conn().TransactionDepth(), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM P_Thing WHERE id=5")), 1);
        EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 6);
        tx.Commit();
    }
    EXPECT_EQ(GetPk(QStringLiteral("P_Thing")), 7);
    // NextKey holds the key to hand out next, not the last one given: 7 was just drawn, so it is
    // 8.
    EXPECT_EQ(Count(QStringLiteral("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Thing'")), 8);
}

TEST_F(ModDBRtn, TwoConnectionsNeverGetTheSameKey)
{
    const QString path = CreateMainDbFile(QStringLiteral("shared.mdb"));
    {
        auto c = qv::OpenDatabase(path);
        c->ExecuteScript(QStringLiteral("CREATE TABLE P_Thing (id INTEGER PRIMARY KEY)"));
    }
    auto a = qv::OpenDatabase(path);
    auto b = qv::OpenDatabase(path);
    std::vector<long> ka, kb;
    // Each thread has its own connection and its own vector, and the vectors are read only after
    // both joins, so no lock is needed here. No rows are inserted, so the keys can differ only
    // through the shared sequence.
    auto draw = [](qv::IConnection* c, std::vector<long>* out) {
        for (int i = 0; i < 150; ++i) out->push_back(GetPk(QStringLiteral("P_Thing"), QStringLiteral("id"), c));
    };
    std::thread ta(draw, a.get(), &ka);
    std::thread tb(draw, b.get(), &kb);
    ta.join();
    tb.join();
    QSet<long> all;
    for (long k : ka) all.insert(k);
    for (long k : kb) all.insert(k);
    EXPECT_EQ(all.size(), 300);
    // The size check alone is not enough: a single failed draw would add 0 as one more distinct
    // value and still give 300.
    EXPECT_FALSE(all.contains(0));
}
