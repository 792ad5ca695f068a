#include "core/CoreHooks.h"
#include "core/DbConnections.h"
#include "core/DbMaintenance.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/SqliteConnection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace bas_common;

class Connections : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        auto& s = qv::g();
        s.gLangConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*s.gLangConn, qvtest::DbSourceDir());
    }
    void TearDown() override
    {
        CloseDB();
        QvTest::TearDown();
    }
    QString DataDbPath() const { return qv::g().gDataPath + QStringLiteral("/Quorvane134.mdb"); }
    void SetVersion(const QString& path, const QString* version)
    {
        auto c = qv::OpenDatabase(path);
        if (version)
            c->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paraname='DB_VERSION'"), {*version});
        else
            c->Execute(QStringLiteral("DELETE FROM sysinfo WHERE paraname='DB_VERSION'"));
    }
};

TEST_F(Connections, NothingToOpenShowsThePathAndCreatesNoFile)
{
    EXPECT_FALSE(ConnectMainDB(QString()));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, GetLangText(2106) + u' ' + DataDbPath());
    EXPECT_EQ(user.shown[0].style, qv::vbCritical);
    EXPECT_FALSE(QFile::exists(DataDbPath()));
    EXPECT_FALSE(qv::g().gConn);

    qv::registry::SaveSetting(QStringLiteral("Quorvane"), QStringLiteral("SETTINGS"), QStringLiteral("DBNAME"),
                              dir.path() + QStringLiteral("/gone.mdb"));
    EXPECT_FALSE(ConnectMainDB(QString()));
    EXPECT_EQ(user.shown.back().message, GetLangText(2106) + u' ' + dir.path() + QStringLiteral("/gone.mdb"));
}

TEST_F(Connections, FallsBackToTheDataFolderAndRemembersThePath)
{
    QDir().mkpath(qv::g().gDataPath);
    const QString path = CreateMainDbFile(QStringLiteral("data/Quorvane134.mdb"));
    EXPECT_TRUE(ConnectMainDB(QString()));
    EXPECT_EQ(qv::g().gDbPath, path);
    EXPECT_EQ(qv::g().gDbFolder, qv::g().gDataPath + u'/');
    EXPECT_EQ(sysPara::GetDbName(), path);
    // A second connect reuses the open connection and still writes the path.
    qv::registry::DeleteSetting(QStringLiteral("Quorvane"), QStringLiteral("SETTINGS"), QStringLiteral("DBNAME"));
    auto* before = qv::g().gConn.get();
    EXPECT_TRUE(ConnectDB(QString()));
    EXPECT_EQ(qv::g().gConn.get(), before);
    EXPECT_EQ(sysPara::GetDbName(), path);
    // The registry path comes before the data folder.
    CloseDB();
    const QString other = CreateMainDbFile(QStringLiteral("other.mdb"));
    qv::registry::SaveSetting(QStringLiteral("Quorvane"), QStringLiteral("SETTINGS"), QStringLiteral("DBNAME"), other);
    qv::g().gDbPath.clear();
    EXPECT_TRUE(ConnectMainDB(QString()));
    EXPECT_EQ(qv::g().gDbPath, other);
}

TEST_F(Connections, VersionMustMatchExactly)
{
    const QString path = CreateMainDbFile(QStringLiteral("v.mdb"));
    struct Case {
        const char* version;
        bool ok;
    };
    const Case cases[] = {{"R1.3.4", true}, {"R1.3.3", false}, {"R1.3.5", false}, {"r1.3.4", false}, {nullptr, false}};
    for (const auto& c : cases) {
        CloseDB();
        const QString v = c.version ? QString::fromLatin1(c.version) : QString();
        SetVersion(path, c.version ? &v : nullptr);
        qv::registry::DeleteSetting(QStringLiteral("Quorvane"), QStringLiteral("SETTINGS"), QStringLiteral("DBNAME"));
        EXPECT_EQ(ConnectDB(path), c.ok) << (c.version ? c.version : "missing");
        // A mismatch leaves the connection open for the location dialog to close, and no DBNAME.
        EXPECT_TRUE(qv::g().gConn && qv::g().gConn->IsOpen());
        EXPECT_EQ(sysPara::GetDbName().isEmpty(), !c.ok);
    }
}

TEST_F(Connections, AnotherVersionIsNamedPlainlyWithoutAMigration)
{
    const QString path = CreateMainDbFile(QStringLiteral("old.mdb"));
    const QString old = QStringLiteral("R1.3.3");
    SetVersion(path, &old);
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    EXPECT_FALSE(ConnectDB(path));
    ASSERT_EQ(user.shown.size(), 1u);
    QString expected = ExpandTextMarks(13007);
    expected.replace(QStringLiteral("%s1"), path)
        .replace(QStringLiteral("%s2"), old)
        .replace(QStringLiteral("%s3"), QStringLiteral("R1.3.4"));
    EXPECT_EQ(user.shown[0].message, expected);
    EXPECT_EQ(user.shown[0].style & 7, qv::vbOKOnly); // nothing to answer: there is no conversion
    // A file without a version says so.
    CloseDB();
    SetVersion(path, nullptr);
    EXPECT_FALSE(ConnectDB(path));
    EXPECT_TRUE(user.shown.back().message.contains(GetLangText(13008)));

    // With a migration the conversion is offered; Yes converts and ends the program.
    CloseDB();
    bool migrated = false;
    const auto migration = qv::coreHooks().RunDatabaseMigration.InstallScoped([&](const QString& p) {
        migrated = p == path;
        return dir.path() + QStringLiteral("/Quorvane134.mdb");
    });
    user.Answer(qv::vbNo);
    EXPECT_FALSE(ConnectDB(path));
    EXPECT_EQ(user.shown.back().message, ExpandTextMarks(2105));
    EXPECT_FALSE(migrated);
    CloseDB();
    user.Answer(qv::vbYes);
    EXPECT_THROW(ConnectDB(path), qvtest::ProgramEnded);
    EXPECT_TRUE(migrated);
    EXPECT_EQ(user.shown.back().message, GetLangText(4661));
}

TEST_F(Connections, AfterAMigrationTheNextStartOpensTheConvertedFile)
{
    // The older file the earlier release remembered, and the file of this release beside it.
    const QString oldPath = CreateMainDbFile(QStringLiteral("Quorvane133.mdb"));
    const QString old = QStringLiteral("R1.3.3");
    SetVersion(oldPath, &old);
    const QString newPath = CreateMainDbFile(QStringLiteral("Quorvane134.mdb"));
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    struct Case {
        const char* name;
        QString migratedTo; // what the migration window gives back
        QString opensNext;
    };
    const Case cases[] = {
        {"cancelled or refused", QString(), oldPath},
        {"converted", newPath, newPath},
    };
    for (const Case& c : cases) {
        CloseDB();
        qv::g().gDbPath.clear();
        sysPara::SaveDbName(oldPath);
        const auto migration = qv::coreHooks().RunDatabaseMigration.InstallScoped([&](const QString&) { return c.migratedTo; });
        user.Answer(qv::vbYes);
        EXPECT_THROW(ConnectMainDB(qv::g().gDbPath), qvtest::ProgramEnded) << c.name;
        EXPECT_EQ(user.shown.back().message == GetLangText(4661), !c.migratedTo.isEmpty()) << c.name;
        EXPECT_EQ(MainDbPath(QString()).toStdString(), c.opensNext.toStdString()) << c.name;
    }
    // So the next start runs on the converted data, without the migration question.
    CloseDB();
    qv::g().gDbPath.clear();
    const size_t asked = user.shown.size();
    EXPECT_TRUE(ConnectMainDB(qv::g().gDbPath));
    EXPECT_EQ(qv::g().gDbPath, newPath);
    EXPECT_EQ(user.shown.size(), asked);
}

TEST_F(Connections, AnEmptyOrForeignFileIsRefusedWithAMessage)
{
    const QString empty = dir.path() + QStringLiteral("/empty.mdb");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(ConnectDB(empty));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, ExpandTextMarks(13005).replace(QStringLiteral("%s1"), empty));
    EXPECT_FALSE(qv::g().gConn);
    EXPECT_EQ(QFileInfo(empty).size(), 0); // left as it was

    const QString foreign = dir.path() + QStringLiteral("/foreign.mdb");
    qv::OpenDatabase(foreign, qv::OpenMode::Create)->Execute(QStringLiteral("CREATE TABLE x (a)"));
    EXPECT_FALSE(ConnectDB(foreign));
    EXPECT_EQ(user.shown.back().message, ExpandTextMarks(13006).replace(QStringLiteral("%s1"), foreign));
    EXPECT_TRUE(sysPara::GetDbName().isEmpty());
}

TEST_F(Connections, ADatabaseLockedElsewhereIsNotCalledForeign)
{
    const QString path = CreateMainDbFile(QStringLiteral("locked.mdb"));
    qv::g().gConn = qv::OpenDatabase(path, qv::OpenMode::Existing);
    // The wait runs out at once, instead of after the usual seconds.
    sqlite3_busy_timeout(dynamic_cast<qv::SqliteConnection&>(*qv::g().gConn).Handle(), 0);
    auto other = qv::OpenDatabase(path, qv::OpenMode::Existing);
    other->Execute(QStringLiteral("BEGIN EXCLUSIVE"));

    EXPECT_FALSE(CheckDbVersion());
    ASSERT_FALSE(user.shown.empty());
    EXPECT_NE(user.shown.back().message, ExpandTextMarks(13006).replace(QStringLiteral("%s1"), path));
    EXPECT_EQ(user.shown.back().title, QStringLiteral("Error!"));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Procedure: CheckDbVersion")));

    other->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(CheckDbVersion());
}

TEST_F(Connections, WholeFileWorkWaitsForOtherSessionsAndForASessionListItCannotRead)
{
    const QString path = CreateMainDbFile(QStringLiteral("sessions.mdb"));
    auto& s = qv::g();
    s.gConn = qv::OpenDatabase(path, qv::OpenMode::Existing);
    s.gLoginEmployeeId = 7;
    s.gWorkstationName = QStringLiteral("TILL1");
    struct Case {
        const char* what;
        long employee;
        const char* workstation;
        const char* status;
        bool active;
    };
    const Case cases[] = {
        {"own session here", 7, "TILL1", "A", false},
        {"another employee", 8, "TILL1", "A", true},
        {"own session elsewhere", 7, "TILL2", "A", true},
        {"another employee logged off", 8, "TILL2", "O", false},
    };
    for (const Case& c : cases) {
        s.gConn->Execute(QStringLiteral("DELETE FROM P_Session"));
        s.gConn->Execute(QStringLiteral("INSERT INTO P_Session (EmployeeID, WorkStationName, SessStatus) VALUES (?,?,?)"),
                         {qv::Value(c.employee), QString::fromLatin1(c.workstation), QString::fromLatin1(c.status)});
        EXPECT_EQ(qv::OtherSessionActive(), c.active) << c.what;
    }

    // Another workstation holds the file locked: the sessions cannot be read, so none are taken
    // to be gone. The wait runs out at once, instead of after the usual seconds.
    s.gConn->Execute(QStringLiteral("DELETE FROM P_Session"));
    ASSERT_FALSE(qv::OtherSessionActive());
    sqlite3_busy_timeout(dynamic_cast<qv::SqliteConnection&>(*s.gConn).Handle(), 0);
    auto other = qv::OpenDatabase(path, qv::OpenMode::Existing);
    other->Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    const size_t before = user.shown.size();
    EXPECT_TRUE(qv::OtherSessionActive());
    EXPECT_GT(user.shown.size(), before);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Procedure: OtherSessionActive")));
    other->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(qv::OtherSessionActive());
}

TEST_F(Connections, LanguageAndSystemConnectionsOpenOnceAndCloseQuietly)
{
    CloseLangDB();
    EXPECT_FALSE(qv::g().gLangConn);
    CloseLangDB();
    CloseSysDB();
    CloseDB();
    EXPECT_FALSE(OpenSysDB(dir.path() + QStringLiteral("/qvSys.mdb")));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/qvSys.mdb")));
    {
        auto c = qv::OpenDatabase(dir.path() + QStringLiteral("/qvSys.mdb"), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*c, qvtest::DbSourceDir(), 2);
    }
    EXPECT_TRUE(OpenSysDB(dir.path() + QStringLiteral("/qvSys.mdb")));
    auto* first = qv::g().gSysConn.get();
    EXPECT_TRUE(OpenSysDB(QStringLiteral("/elsewhere.mdb")));
    EXPECT_EQ(qv::g().gSysConn.get(), first);
    CloseSysDB();
    EXPECT_FALSE(qv::g().gSysConn);
}

TEST(ConnectionsPure, FolderOfAndPassword)
{
    EXPECT_EQ(FolderOf(QStringLiteral("/srv/qv/data/Quorvane134.mdb")), QStringLiteral("/srv/qv/data/"));
    EXPECT_EQ(FolderOf(QStringLiteral("Quorvane134.mdb")), QString());
    EXPECT_EQ(FolderOf(QStringLiteral("C:\\qv\\x.mdb")), QStringLiteral("C:\\qv\\"));
    EXPECT_EQ(GetDBPassword().size(), 8);
}

// A database made before the program's views changed: its list of a table's checks adds the
// surcharge twice and the amount-due view is missing. Opening it brings the program's views in,
// leaves a view of the site's own alone, and the next open writes nothing.
TEST_F(Connections, OpeningADatabaseOfAnEarlierBuildRenewsItsViews)
{
    const QString path = CreateMainDbFile(QStringLiteral("earlier.mdb"));
    {
        auto c = qv::OpenDatabase(path);
        c->ExecuteScript(QStringLiteral(
            "DROP VIEW qryTableCheckStatus; DROP VIEW qryPaidCheck; DROP VIEW qryCheckAmountDue;"
            "CREATE VIEW qryTableCheckStatus AS SELECT c.id, ROUND(c.ItemSubTotal + c.SurchargeTotal + c.DiscountTotal + "
            "c.ExtraTotal, 4) AS TotalPrice FROM P_Check c;"
            "CREATE VIEW qrySiteOwn AS SELECT id FROM P_Check;"
            // 50 of items, a 1.5 surcharge inside the 2.0 of extras: 52.0 due.
            "INSERT INTO P_Check (id, CheckSerial, CheckStatus, ItemSubTotal, DiscountTotal, SurchargeTotal, ExtraTotal) "
            "VALUES (1, '0001', 'O', 50, 0, 1.5, 2);"));
        ASSERT_EQ(c->Query(QStringLiteral("SELECT TotalPrice FROM qryTableCheckStatus WHERE id=1"))[0].toDouble(), 53.5);
    }
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    ASSERT_TRUE(ConnectDB(path));
    auto& conn = *qv::g().gConn;
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT TotalPrice FROM qryTableCheckStatus WHERE id=1"))[0].toDouble(), 52.0);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1"))[0].toDouble(), 52.0);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM qryPaidCheck"))[0].toInt(), 0);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='qrySiteOwn'"))[0].toInt(), 1);
    EXPECT_EQ(qv::schema::SyncProgramSchema(conn), 0);
    // The program's views are those its own database sources create, to the letter.
    auto fresh = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildMainDatabase(*fresh, qvtest::DbSourceDir());
    const QString views = QStringLiteral("SELECT group_concat(name || sql, '|') FROM (SELECT name, sql FROM sqlite_master "
                                         "WHERE type='view' AND name<>'qrySiteOwn' ORDER BY name)");
    EXPECT_EQ(conn.Query(views)[0].toString(), fresh->Query(views)[0].toString());
}

// A database of an earlier build lacks a table with its delivered rows, a column a view now
// reads, an index, and holds a trigger as it was: opening it brings each in, rows kept.
TEST_F(Connections, OpeningADatabaseOfAnEarlierBuildGainsItsNewTablesAndColumns)
{
    const QString path = CreateMainDbFile(QStringLiteral("older.mdb"));
    QString freshTrigger;
    {
        auto c = qv::OpenDatabase(path);
        freshTrigger = c->Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='trigger' ORDER BY name LIMIT 1"))[0]
                           .toString();
        const QString trigger =
            c->Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger' ORDER BY name LIMIT 1"))[0].toString();
        QString views;
        for (qv::Recordset rs = c->Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='view'")); !rs.eof();
             rs.MoveNext())
            views += QStringLiteral("DROP VIEW \"%1\";").arg(rs[0].toString());
        c->ExecuteScript(views + QStringLiteral("DROP TABLE template; ALTER TABLE P_Reservation DROP COLUMN email_cc;"
                                                "DROP INDEX IF EXISTS ix_p_check_created;"
                                                "DROP TRIGGER \"%1\"; CREATE TRIGGER \"%1\" AFTER INSERT ON P_Check BEGIN "
                                                "SELECT 1; END;"
                                                "INSERT INTO P_Reservation (booking_id) VALUES (7);"
                                                // A closed check of the dinner period, counted by
                                                // the summary as it was before it knew periods.
                                                "INSERT INTO P_Check (id, CheckSerial, CheckStatus, CheckDate, "
                                                "service_item_id) VALUES (1, '0001', 'C', '2026-03-04', 2);"
                                                "INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemType, Quantity, Price, "
                                                "Adjustment, OrderItemStatus) VALUES (1, 1, 9, 'F', 2, 5, 0, 'O');"
                                                "DROP TABLE S_DailyItemSales; CREATE TABLE S_DailyItemSales (SalesDate TEXT "
                                                "NOT NULL, ItemId INTEGER NOT NULL, Quantity REAL, Amount REAL, LineCount "
                                                "INTEGER, PRIMARY KEY (SalesDate, ItemId)) WITHOUT ROWID;"
                                                "INSERT INTO S_DailyItemSales VALUES ('2026-03-04', 9, 2, 10, 1);")
                                       .arg(trigger));
    }
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    ASSERT_TRUE(ConnectDB(path));
    auto& conn = *qv::g().gConn;
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM template"))[0].toInt(), 5);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE booking_id=7 AND email_cc IS NULL"))[0].toInt(), 1);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='ix_p_check_created'"))[0].toInt(), 1);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='trigger' ORDER BY name LIMIT 1"))[0].toString(),
              freshTrigger);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(email_cc) FROM qryReserveCustomer"))[0].toInt(), 0);
    // The summary whose key gained the meal period is counted again from the lines.
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT service_item_id || '/' || Quantity || '/' || Amount FROM S_DailyItemSales"))[0]
                  .toString(),
              QStringLiteral("2/2.0/10.0"));
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM S_DailyItemSales"))[0].toInt(), 1);
    EXPECT_EQ(qv::schema::SyncProgramSchema(conn), 0);
    // Everything the program's own sources make is there, to the letter.
    auto fresh = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildMainDatabase(*fresh, qvtest::DbSourceDir());
    const QString objects = QStringLiteral("SELECT group_concat(type || name || COALESCE(sql, ''), '|') FROM (SELECT type, name, "
                                           "sql FROM sqlite_master WHERE type IN ('view','trigger','index') ORDER BY name)");
    EXPECT_EQ(conn.Query(objects)[0].toString(), fresh->Query(objects)[0].toString());
    // The column brought in compares text without regard to case, as every text column does.
    conn.Execute(QStringLiteral("UPDATE P_Reservation SET email_cc='Guest@Example.com' WHERE booking_id=7"));
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE email_cc='guest@example.com'"))[0].toInt(), 1);
}

// Day sums counted while the grouping counted a line by another rule (the exact product, where
// the check's item total rounds each line to the tenth) are counted again when the database is
// opened, and a database whose grouping is the program's keeps its sums as they are.
TEST_F(Connections, DaySumsCountedByAnEarlierRuleAreCountedAgain)
{
    const QString path = CreateMainDbFile(QStringLiteral("earlier-sums.mdb"));
    {
        auto c = qv::OpenDatabase(path);
        c->ExecuteScript(QStringLiteral(
            "INSERT INTO P_Check (id, CheckSerial, CheckStatus, CheckDate, service_item_id) VALUES "
            "(1, '0001', 'C', '2026-03-04 00:00:00', 2);"
            "INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemType, Quantity, Price, Adjustment, OrderItemStatus) VALUES "
            "(1, 1, 9, 'F', 0.5, 4.5, 0, 'S');"
            "DROP VIEW qryDailyItemSalesOfLines;"
            "CREATE VIEW qryDailyItemSalesOfLines AS SELECT c.CheckDate AS SalesDate, COALESCE(d.ItemId, 0) AS ItemId, "
            "SUM(d.Quantity) AS Quantity, ROUND(SUM(ROUND(d.Quantity * (d.Price + d.Adjustment), 4)), 4) AS Amount, "
            "COUNT(*) AS LineCount, COALESCE(c.service_item_id, 0) AS service_item_id FROM P_Check c JOIN P_CheckDtls d "
            "ON d.CheckId = c.id WHERE c.CheckStatus = 'C' AND c.CheckDate IS NOT NULL AND d.ItemType IN ('B', 'F', 'C', "
            "'P') AND d.OrderItemStatus <> 'V' GROUP BY c.CheckDate, COALESCE(d.ItemId, 0), COALESCE(c.service_item_id, 0);"
            "UPDATE S_DailyItemSales SET Amount = 2.25;"));
    }
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    ASSERT_TRUE(ConnectDB(path));
    auto& conn = *qv::g().gConn;
    const QString sums = QStringLiteral("SELECT group_concat(SalesDate || '/' || ItemId || '/' || Quantity || '/' || Amount || "
                                        "'/' || LineCount) FROM S_DailyItemSales");
    EXPECT_EQ(conn.Query(sums)[0].toString().toStdString(), "2026-03-04 00:00:00/9/0.5/2.2/1");
    // Counted as the program counts it, a sum is left alone.
    conn.Execute(QStringLiteral("UPDATE S_DailyItemSales SET LineCount = 7"));
    CloseDB();
    {
        auto c = qv::OpenDatabase(path);
        c->Execute(QStringLiteral("PRAGMA user_version=0"));
    }
    ASSERT_TRUE(ConnectDB(path));
    EXPECT_EQ(qv::g().gConn->Query(sums)[0].toString().toStdString(), "2026-03-04 00:00:00/9/0.5/2.2/7");
}

// Once a database is found to match, later opens compare nothing: they neither wait for another
// workstation's write nor write themselves. A change of the schema by anyone, or other scripts,
// is compared again.
TEST_F(Connections, AMatchingDatabaseIsComparedAgainOnlyOnceItOrTheScriptsChange)
{
    const QString path = CreateMainDbFile(QStringLiteral("marked.mdb"));
    auto conn = qv::OpenDatabase(path);
    const auto pragma = [&](const char* name) {
        return conn->Query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)))[0].toInt();
    };
    EXPECT_EQ(pragma("user_version"), 0);
    EXPECT_EQ(qv::schema::SyncProgramSchema(*conn), 0);
    const long long mark = pragma("user_version");
    EXPECT_NE(mark, 0);
    {
        // Another workstation in the middle of a write: the open neither waits nor writes.
        auto other = qv::OpenDatabase(path);
        qv::Transaction busy(*other);
        other->Execute(QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckStatus) VALUES (9, '0009', 'O')"));
        EXPECT_EQ(qv::schema::SyncProgramSchema(*conn), 0);
    }
    EXPECT_EQ(pragma("user_version"), mark);

    // A view of the program's changed by another connection is renewed at the next open.
    const QString views = QStringLiteral("SELECT group_concat(name || sql, '|') FROM (SELECT name, sql FROM sqlite_master "
                                         "WHERE type='view' ORDER BY name)");
    const QString asMade = conn->Query(views)[0].toString();
    qv::OpenDatabase(path)->ExecuteScript(QStringLiteral("DROP VIEW qryTableCheckStatus;"
                                                         "CREATE VIEW qryTableCheckStatus AS SELECT id FROM P_Check;"));
    EXPECT_EQ(qv::schema::SyncProgramSchema(*conn), 1);
    EXPECT_EQ(conn->Query(views)[0].toString(), asMade);
    EXPECT_EQ(qv::schema::SyncProgramSchema(*conn), 0);

    // Scripts of another build define a view otherwise: the database is brought to them.
    QTemporaryDir newer;
    const QString source = qvtest::DbSourceDir() + QStringLiteral("/main");
    for (const QString& name : QDir(source).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile in(source + u'/' + name);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        if (text.contains("CREATE VIEW IF NOT EXISTS qryTableCheckStatus AS"))
            text.append("\nCREATE VIEW IF NOT EXISTS qryNewerBuild AS SELECT id FROM P_Check;\n");
        QFile out(newer.path() + u'/' + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    EXPECT_EQ(qv::schema::SyncProgramSchema(*conn, newer.path()), 1);
    EXPECT_EQ(conn->Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='qryNewerBuild'"))[0].toInt(), 1);
    EXPECT_EQ(qv::schema::SyncProgramSchema(*conn, newer.path()), 0);
}

// A database of a build before the service address and FTP account settings lacks their rows:
// opening it adds each with its delivered value, under its own key where that is free, and
// leaves every stored setting and row of the site as it was.
TEST_F(Connections, OpeningADatabaseOfAnEarlierBuildGainsTheSettingsItLacks)
{
    const QString path = CreateMainDbFile(QStringLiteral("settings.mdb"));
    const QString read = QStringLiteral("SELECT id, paravalue FROM sysinfo WHERE paratype='INET' AND paraname=?");
    QHash<QString, std::pair<long long, QString>> delivered;
    {
        auto c = qv::OpenDatabase(path);
        for (const char* name : {"SERVICE_URL", "FTP_USER", "FTP_PASSWORD"}) {
            const qv::Recordset rs = c->Query(read, {QString::fromLatin1(name)});
            ASSERT_FALSE(rs.eof()) << name;
            delivered.insert(QString::fromLatin1(name), {rs[0].toInt(), rs[1].toString()});
        }
        c->Execute(QStringLiteral("DELETE FROM sysinfo WHERE paratype='INET' AND paraname IN "
                                  "('SERVICE_URL','FTP_USER','FTP_PASSWORD')"));
        c->Execute(QStringLiteral("UPDATE sysinfo SET paravalue='90' WHERE paratype='INET' AND paraname='CONNECT_TIMEOUT'"));
        // The site's own setting took the key the FTP password is delivered with.
        c->Execute(QStringLiteral("INSERT INTO sysinfo (id, paratype, paraname, paravalue) VALUES (?, 'SITE', 'OWN', 'kept')"),
                   {delivered.value(QStringLiteral("FTP_PASSWORD")).first});
    }
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    ASSERT_TRUE(ConnectDB(path));
    auto& conn = *qv::g().gConn;
    for (auto it = delivered.cbegin(); it != delivered.cend(); ++it) {
        const qv::Recordset rs = conn.Query(read, {it.key()});
        ASSERT_FALSE(rs.eof()) << qPrintable(it.key());
        EXPECT_EQ(rs[1].toString(), it.value().second) << qPrintable(it.key());
        if (it.key() == QLatin1String("FTP_PASSWORD"))
            EXPECT_NE(rs[0].toInt(), it.value().first);
        else
            EXPECT_EQ(rs[0].toInt(), it.value().first) << qPrintable(it.key());
    }
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='SITE' AND paraname='OWN' AND id=?"),
                         {delivered.value(QStringLiteral("FTP_PASSWORD")).first})[0]
                  .toString(),
              QStringLiteral("kept"));
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname='CONNECT_TIMEOUT'"))[0]
                  .toString(),
              QStringLiteral("90"));
    // A setting row the program saves by updating it is there to be updated.
    qv::g().gRepGroupId = 99;
    GeneralRoutines::updateSysPara(QStringLiteral("sysinfo"), QStringLiteral("https://booking.example.test/"),
                                   QStringLiteral("INET"), QStringLiteral("SERVICE_URL"));
    EXPECT_EQ(conn.Query(read, {QStringLiteral("SERVICE_URL")})[1].toString(), QStringLiteral("https://booking.example.test/"));
    EXPECT_EQ(qv::schema::SyncProgramSchema(conn), 0);
}

// A view that cannot be renewed (a table of the site holds its name) leaves every view as it
// was and the program off the database, with the reason shown.
TEST_F(Connections, ViewsThatCannotBeRenewedLeaveTheDatabaseAsItWas)
{
    const QString path = CreateMainDbFile(QStringLiteral("clash.mdb"));
    const QString doubled = QStringLiteral("CREATE VIEW qryTableCheckStatus AS SELECT c.id, c.ItemSubTotal + c.SurchargeTotal + "
                                           "c.DiscountTotal + c.ExtraTotal AS TotalPrice FROM P_Check c");
    {
        auto c = qv::OpenDatabase(path);
        c->ExecuteScript(QStringLiteral("DROP VIEW qryTableCheckStatus; DROP VIEW qryCheckAmountDue;"
                                        "CREATE TABLE qryCheckAmountDue (CheckId INTEGER, AmountDue REAL);") +
                         doubled + u';');
    }
    qv::g().gAppVersion = QStringLiteral("R1.3.4");
    EXPECT_FALSE(ConnectDB(path));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.startsWith(GetLangText(2106) + u' ' + path)) << qPrintable(user.shown[0].message);
    EXPECT_EQ(user.shown[0].style, qv::vbCritical);
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='qryTableCheckStatus'"))[0].toString(),
              doubled);
    // Nothing marks it as matching: the next open tries again and says so again.
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("PRAGMA user_version"))[0].toInt(), 0);
    EXPECT_FALSE(ConnectDB(path));
    EXPECT_EQ(user.shown.size(), 2u);
}
