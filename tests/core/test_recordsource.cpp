#include "core/LangText.h"
#include "core/RecordSource.h"
#include "support/TestSupport.h"

using qv::RecordSource;
using qv::Value;

class RecordSourceTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gLoginEmployeeId = 17;
        qv::g().gCurrentSiteId = 3;
        conn().ExecuteScript(
            QStringLiteral("CREATE TABLE P_Sample (id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Qty INTEGER, Opened TEXT,"
                           " LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0, ChangePosted INTEGER DEFAULT 0,"
                           " SourceSiteId REAL);"
                           "INSERT INTO P_Sample (id, Name, Qty, Opened, LastUpdated, Posted) VALUES"
                           " (1, 'Alpha', 5, '2024-03-01 00:00:00', '2024-01-01 10:00:00', 0),"
                           " (2, 'beta', 10, NULL, '2024-01-01 10:00:00', -1),"
                           " (4, 'Gamma', 5, NULL, '2024-01-01 10:00:00', 0);"
                           "INSERT INTO S_ReplicationTable (TableName, RepGroupId, isForceDelete) VALUES ('P_Sample', 1, -1);"
                           "CREATE TABLE P_Plain (Code TEXT PRIMARY KEY, Title TEXT);"
                           "INSERT INTO P_Plain VALUES ('A', 'first'), ('B', 'second');"));
    }
    qv::IConnection& conn() { return *qv::g().gConn; }
    qv::Recordset Row(int id) { return conn().Query(QStringLiteral("SELECT * FROM P_Sample WHERE id=?"), {id}); }
    static const QString kSql;
};

const QString RecordSourceTest::kSql = QStringLiteral("select * from P_Sample order by id");

TEST_F(RecordSourceTest, OpensOnlyASelectOnOneTable)
{
    RecordSource rs;
    for (const char* bad : {"select * from P_Sample, P_Plain", "select * from P_Sample s join P_Plain p on 1=1",
                            "select Qty, count(*) from P_Sample group by Qty", "update P_Sample set Qty=1",
                            "select * from P_Sample x", "select 1"}) {
        EXPECT_THROW(rs.Open(QString::fromUtf8(bad)), qv::DbError) << bad;
    }
    ASSERT_EQ(rs.Open(QStringLiteral("  SELECT id, Name FROM P_Sample WHERE Qty = 5 ORDER BY Name DESC")), 0);
    EXPECT_EQ(rs.Table(), QStringLiteral("P_Sample"));
    EXPECT_EQ(rs.Count(), 2);
    EXPECT_EQ(rs.Field("Name").toString(), QStringLiteral("Gamma"));
    EXPECT_TRUE(rs.HasAuditColumns());
    EXPECT_EQ(rs.TableColumns().size(), 9);

    // The key: the one named, else "id", else the first field; a name the query lacks is refused.
    EXPECT_EQ(rs.KeyColumn(), QStringLiteral("id"));
    ASSERT_EQ(rs.Open(QStringLiteral("select * from P_Plain"), QStringLiteral("title")), 0);
    EXPECT_EQ(rs.KeyColumn(), QStringLiteral("Title"));
    ASSERT_EQ(rs.Open(QStringLiteral("select * from P_Plain")), 0);
    EXPECT_EQ(rs.KeyColumn(), QStringLiteral("Code"));
    EXPECT_FALSE(rs.HasAuditColumns());
    EXPECT_THROW(rs.Open(QStringLiteral("select * from P_Plain"), QStringLiteral("Nope")), qv::DbError);

    // A statement that fails is reported by the data layer and gives a status.
    user.Answer(qv::vbNo);
    EXPECT_EQ(rs.Open(QStringLiteral("select * from P_Missing")), -1);
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(RecordSourceTest, FindComparesInTheProgramAsTheDatabaseWould)
{
    RecordSource rs;
    ASSERT_EQ(rs.Open(kSql), 0);
    struct Case {
        const char* criteria;
        bool fromFirst;
        int wantId; // 0: not found
    };
    const Case cases[] = {
        {"Name='BETA'", true, 2},             // text ignores case
        {"name = gamma", true, 4},            // bare text
        {"Qty=5 AND Name<>'alpha'", true, 4}, // several clauses
        {"Qty>=10", true, 2},
        {"Qty = '10'", true, 2},          // a quoted number still compares as a number
        {"Opened='2024/03/01'", true, 1}, // a typed date meets the stored date-time
        {"Name='O''Brien'", true, 0},
        {"Name='x'' OR ''1''=''1'", true, 0}, // a typed value is only ever a value
        {"Qty=abc", true, 0},                 // not a number: no row
        {"Opened='2024-03-01 00:00:00' and Qty=5", true, 1},
    };
    for (const Case& c : cases) {
        const bool found = rs.Find(QString::fromUtf8(c.criteria), c.fromFirst);
        EXPECT_EQ(found, c.wantId != 0) << c.criteria;
        if (c.wantId)
            EXPECT_EQ(rs.Bookmark().toInt(), c.wantId) << c.criteria;
        else
            EXPECT_TRUE(rs.eof()) << c.criteria;
    }
    // Forward from the current row, the current row included.
    rs.Move(1);
    EXPECT_TRUE(rs.Find(QStringLiteral("Qty=5"), false));
    EXPECT_EQ(rs.Bookmark().toInt(), 4);
    EXPECT_TRUE(rs.Find(QStringLiteral("Qty=5"), false));
    EXPECT_EQ(rs.Bookmark().toInt(), 4);

    EXPECT_TRUE(rs.FindEqual(QStringLiteral("NAME"), QStringLiteral("alpha"), true));
    EXPECT_EQ(rs.Bookmark().toInt(), 1);

    for (const char* bad : {"Name", "Name='open", "Nope=1", "Name=1 OR Qty=2", "=1"})
        EXPECT_THROW(rs.Find(QString::fromUtf8(bad), true), qv::DbError) << bad;
}

TEST_F(RecordSourceTest, InsertCarriesTheAuditColumnsAndSelectsTheNewRowByKey)
{
    RecordSource rs;
    // Ordered by name, the new row is neither first nor last.
    ASSERT_EQ(rs.Open(QStringLiteral("select * from P_Sample order by Name")), 0);
    rs.BeginAdd();
    // The form's audit values are ignored: the audited write stamps them itself.
    ASSERT_EQ(rs.Insert({{QStringLiteral("NAME"), QStringLiteral("Delta")},
                         {QStringLiteral("Qty"), Value(3)},
                         {QStringLiteral("LastUpdatedBy"), Value(999)},
                         {QStringLiteral("id"), Value::null()}}),
              0);
    EXPECT_FALSE(rs.IsAdding());
    EXPECT_EQ(rs.Count(), 4);
    const int64_t key = rs.Bookmark().toInt();
    EXPECT_EQ(key, 5); // drawn from the key sequence, above the largest key
    EXPECT_EQ(rs.Field("Name").toString(), QStringLiteral("Delta"));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    auto row = Row(5);
    EXPECT_EQ(row["LastUpdatedBy"].toInt(), 17);
    EXPECT_EQ(row["SourceSiteId"].toInt(), 3);
    EXPECT_TRUE(row["LastUpdated"].toDateTime().isValid());

    // A key the form chose is kept; a column the table lacks is refused before any SQL runs.
    rs.BeginAdd();
    ASSERT_EQ(rs.Insert({{QStringLiteral("id"), QStringLiteral("40")}, {QStringLiteral("Name"), QStringLiteral("Zeta")}}), 0);
    EXPECT_EQ(rs.Bookmark().toInt(), 40);
    EXPECT_THROW(rs.Insert({{QStringLiteral("Name) VALUES (1); --"), QStringLiteral("x")}}), qv::DbError);
    EXPECT_EQ(conn().Query(QStringLiteral("SELECT count(*) FROM P_Sample"))[0].toInt(), 5);
}

TEST_F(RecordSourceTest, UpdateStampsTheRowAndKeepsItSelectedWhenItsPlaceMoves)
{
    RecordSource rs;
    ASSERT_EQ(rs.Open(QStringLiteral("select * from P_Sample order by Name")), 0);
    ASSERT_TRUE(rs.Find(QStringLiteral("id=1"), true));
    conn().Execute(QStringLiteral("UPDATE P_Sample SET Posted=-1 WHERE id=1"));
    ASSERT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("Zulu")}, {QStringLiteral("Qty"), Value::null()}}), 0);
    EXPECT_EQ(rs.Bookmark().toInt(), 1);
    EXPECT_EQ(rs.AbsolutePosition(), 2); // now sorted last
    EXPECT_EQ(rs.Field("Name").toString(), QStringLiteral("Zulu"));
    auto row = Row(1);
    EXPECT_TRUE(row["Qty"].isNull());
    EXPECT_EQ(row["LastUpdatedBy"].toInt(), 17);
    EXPECT_EQ(row["Posted"].toInt(), 0);
    EXPECT_NE(row["LastUpdated"].toString(), QStringLiteral("2024-01-01 10:00:00"));
}

TEST_F(RecordSourceTest, UpdateFailsWhenAnotherWorkstationChangedTheRow)
{
    for (const char* sql : {"select * from P_Sample order by id", "select id, Name from P_Sample order by id"}) {
        SCOPED_TRACE(sql);
        RecordSource rs;
        ASSERT_EQ(rs.Open(QString::fromUtf8(sql)), 0);
        rs.Move(1);
        rs.BeginEdit();
        // Another workstation saves the row in the meantime.
        conn().Execute(QStringLiteral("UPDATE P_Sample SET Name='theirs', LastUpdated='2024-02-02 09:00:00' WHERE id=2"));
        user.shown.clear();
        EXPECT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("mine")}}), RecordSource::kConflict);
        EXPECT_EQ(Row(2)["Name"].toString(), QStringLiteral("theirs"));
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(RecordSource::kTextConflict));
        EXPECT_FALSE(user.shown[0].message.startsWith(u'?')); // the text exists

        // Read again, the same change goes through.
        ASSERT_EQ(rs.Requery(), 0);
        EXPECT_EQ(rs.Bookmark().toInt(), 2);
        rs.BeginEdit();
        EXPECT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("mine")}}), 0);
        EXPECT_EQ(Row(2)["Name"].toString(), QStringLiteral("mine"));
        conn().Execute(QStringLiteral("UPDATE P_Sample SET LastUpdated='2024-01-01 10:00:00' WHERE id=2"));
    }
    // A row deleted meanwhile is the same conflict.
    RecordSource rs;
    ASSERT_EQ(rs.Open(kSql), 0);
    conn().Execute(QStringLiteral("DELETE FROM P_Sample WHERE id=1"));
    EXPECT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("x")}}), RecordSource::kConflict);
    EXPECT_EQ(conn().Query(QStringLiteral("SELECT count(*) FROM P_Sample"))[0].toInt(), 2);
}

TEST_F(RecordSourceTest, AnEditStartsFromTheRowAsStoredWhenTheQueryDoesNotShowItsStamp)
{
    RecordSource rs;
    ASSERT_EQ(rs.Open(QStringLiteral("select id, Name, Qty from P_Sample order by id")), 0);
    rs.Move(1);
    // Another workstation saves the row after this list was read, before Edit is pressed.
    conn().Execute(QStringLiteral("UPDATE P_Sample SET Qty=77, LastUpdated='2024-02-02 09:00:00' WHERE id=2"));
    rs.BeginEdit();
    EXPECT_EQ(rs.Bookmark().toInt(), 2);
    EXPECT_EQ(rs.Field("Qty").toInt(), 77);
    // A form writes back every field it shows: their change stays.
    EXPECT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("mine")}, {QStringLiteral("Qty"), rs.Field("Qty")}}), 0);
    EXPECT_EQ(Row(2)["Name"].toString(), QStringLiteral("mine"));
    EXPECT_EQ(Row(2)["Qty"].toInt(), 77);

    // A row deleted before Edit stays shown as it was, and its save writes nothing.
    rs.Move(2);
    conn().Execute(QStringLiteral("DELETE FROM P_Sample WHERE id=4"));
    rs.BeginEdit();
    EXPECT_EQ(rs.Bookmark().toInt(), 4);
    EXPECT_EQ(rs.Field("Name").toString(), QStringLiteral("Gamma"));
    EXPECT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("gone")}}), RecordSource::kConflict);
    EXPECT_EQ(conn().Query(QStringLiteral("SELECT count(*) FROM P_Sample"))[0].toInt(), 2);
}

TEST_F(RecordSourceTest, ARowNoLongerListedLeavesTheRowInItsPlaceCurrent)
{
    struct Case {
        const char* what;
        int from;     // position of the row that goes
        int expected; // key of the row current afterwards
    };
    for (const Case& c : {Case{"the last row", 2, 2}, Case{"an inner row", 1, 4}, Case{"the first row", 0, 2}}) {
        SCOPED_TRACE(c.what);
        RecordSource rs;
        ASSERT_EQ(rs.Open(kSql), 0);
        rs.Move(c.from);
        const long gone = static_cast<long>(rs.Bookmark().toInt());
        const Value qty = rs.Field("Qty");
        // Deleted at another workstation, then read again (a cancel after a refused save).
        conn().Execute(QStringLiteral("DELETE FROM P_Sample WHERE id=?"), {gone});
        ASSERT_EQ(rs.Requery(), 0);
        ASSERT_TRUE(rs.OnRow());
        EXPECT_EQ(rs.Bookmark().toInt(), c.expected);
        conn().Execute(QStringLiteral("INSERT INTO P_Sample (id, Name, Qty) VALUES (?, 'back', ?)"), {gone, qty});
    }
    // A save that takes the last row out of the query's WHERE.
    RecordSource rs;
    ASSERT_EQ(rs.Open(QStringLiteral("select * from P_Sample where Qty=5 order by id")), 0);
    rs.MoveLast();
    ASSERT_EQ(rs.Bookmark().toInt(), 4);
    ASSERT_EQ(rs.Update({{QStringLiteral("Qty"), Value(6)}}), 0);
    EXPECT_EQ(rs.Count(), 1);
    ASSERT_TRUE(rs.OnRow());
    EXPECT_EQ(rs.Bookmark().toInt(), 1);
    // Not on a row before: the position keeps its side.
    rs.Move(rs.Count());
    ASSERT_EQ(rs.Requery(), 0);
    EXPECT_TRUE(rs.eof());
}

TEST_F(RecordSourceTest, ReplicationGroupRefusesWritesOfAnotherGroup)
{
    RecordSource rs;
    ASSERT_EQ(rs.Open(kSql), 0);
    qv::g().gRepGroupId = 2; // the table is written by group 1 only
    EXPECT_EQ(rs.Update({{QStringLiteral("Name"), QStringLiteral("changed")}}), -1);
    EXPECT_EQ(Row(1)["Name"].toString(), QStringLiteral("Alpha"));
    rs.BeginAdd();
    EXPECT_EQ(rs.Insert({{QStringLiteral("id"), Value(9)}, {QStringLiteral("Name"), QStringLiteral("new")}}), -1);
    EXPECT_TRUE(rs.IsAdding()); // still adding: the input can be saved again or cancelled
    EXPECT_EQ(rs.Delete(), -1);
    EXPECT_EQ(conn().Query(QStringLiteral("SELECT count(*) FROM P_Sample"))[0].toInt(), 3);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(4055));
    EXPECT_EQ(rs.Bookmark().toInt(), 1);
}

TEST_F(RecordSourceTest, DeleteWritesTheChangeLogAndStandsBeforeTheNextRow)
{
    qv::g().gRepGroupId = 1; // this site writes the table; deletes of posted rows are logged
    RecordSource rs;
    ASSERT_EQ(rs.Open(kSql), 0);
    rs.Move(1); // id 2, posted: the other sites must hear of its delete
    ASSERT_EQ(rs.Delete(), 0);
    EXPECT_TRUE(Row(2).eof());
    auto log = conn().Query(QStringLiteral("SELECT ReplicationTableName, TablePK, UpdateAction FROM S_RepChangeLog"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log[1].toString(), QStringLiteral("2"));
    EXPECT_EQ(log[2].toString(), QStringLiteral("D"));
    EXPECT_EQ(rs.Count(), 2);
    EXPECT_EQ(rs.Bookmark().toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Bookmark().toInt(), 4);

    // Deleting the first row leaves the position before the (new) first row.
    rs.MoveFirst();
    ASSERT_EQ(rs.Delete(), 0);
    EXPECT_TRUE(rs.bof());
    rs.MoveNext();
    EXPECT_EQ(rs.Bookmark().toInt(), 4);
}

TEST_F(RecordSourceTest, BookmarksAreKeys)
{
    RecordSource rs;
    ASSERT_EQ(rs.Open(QStringLiteral("select * from P_Plain order by Code")), 0);
    EXPECT_EQ(rs.Bookmark().toString(), QStringLiteral("A"));
    EXPECT_TRUE(rs.GotoBookmark(QStringLiteral("b")));
    EXPECT_EQ(rs.Field("Title").toString(), QStringLiteral("second"));
    EXPECT_FALSE(rs.GotoBookmark(QStringLiteral("C")));
    EXPECT_EQ(rs.Bookmark().toString(), QStringLiteral("B"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Bookmark().isEmpty());
    // A table without audit columns is written without them.
    rs.MoveFirst();
    ASSERT_EQ(rs.Update({{QStringLiteral("Title"), QStringLiteral("one")}}), 0);
    EXPECT_EQ(conn().Query(QStringLiteral("SELECT Title FROM P_Plain WHERE Code='A'"))[0].toString(), QStringLiteral("one"));
}
