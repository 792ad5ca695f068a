// What the user meets when the database fails: the report of a failure inside a transaction
// waits until the write lock is released, one box per failed operation, and a file that
// cannot be written or a duplicate said plainly.
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "support/TestSupport.h"

#include <QFile>
#include <functional>

using namespace bas_common;

namespace {

// The scripted user, who, while a box is up, looks at what the rest of the site could do:
// whether another workstation could write, and what the error log holds already.
class ProbingUser : public qvtest::ScriptedInteraction {
public:
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        if (!dbPath.isEmpty()) {
            try {
                auto other = qv::OpenDatabase(dbPath);
                other->Execute(QStringLiteral("PRAGMA busy_timeout=0"));
                other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
                other->Execute(QStringLiteral("ROLLBACK"));
                otherCouldWrite.push_back(true);
            } catch (const qv::DbError&) {
                otherCouldWrite.push_back(false);
            }
        }
        QFile log(ErrLogPath());
        logAtBox.push_back(log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
        return ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
    }
    QString dbPath;
    std::vector<bool> otherCouldWrite;
    std::vector<QString> logAtBox;
};

class DbFailures : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        qv::SetUserInteraction(&probe);
        OpenDatabases();
        path = CreateMainDbFile();
        qv::g().gConn = qv::OpenDatabase(path);
        probe.dbPath = path;
        AddThings();
    }
    static void AddThings()
    {
        Exec("CREATE TABLE P_Thing (id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE UNIQUE, LastUpdated TEXT,"
             " LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0, ChangePosted INTEGER DEFAULT 0, SourceSiteId REAL)");
    }
    void TearDown() override
    {
        qv::g().gConn.reset();
        qv::SetUserInteraction(&user);
        QvTest::TearDown();
    }
    static void Exec(const char* sql) { qv::g().gConn->Execute(QString::fromLatin1(sql)); }
    static bool Insert(int id, const QString& name)
    {
        return modDBRtn::SaveRecord(QStringLiteral("INSERT INTO P_Thing (id,Name,&s1) VALUES (?,?,&s2)"), {id, name},
                                    QStringLiteral("modX"), QStringLiteral("ProcX"))
            .ok();
    }
    int64_t Things() { return qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM P_Thing"))[0].toInt(); }

    ProbingUser probe;
    QString path;
};

TEST_F(DbFailures, AFailureInsideATransactionIsShownOnceTheLockIsReleased)
{
    // Two writes fail in one operation: the second fails as the first did.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON P_Thing WHEN NEW.id > 1 BEGIN SELECT RAISE(ABORT,'refused'); END");
    const bool ok = RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), [] {
        if (!Insert(1, QStringLiteral("a"))) return false;
        const bool second = Insert(2, QStringLiteral("b"));
        Insert(3, QStringLiteral("c"));
        return second;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Things(), 0); // rolled back whole
    // One box, shown when another workstation could write again, after the log had the line.
    ASSERT_EQ(probe.shown.size(), 1u);
    EXPECT_TRUE(probe.shown[0].message.contains(QStringLiteral("refused")));
    ASSERT_EQ(probe.otherCouldWrite.size(), 1u);
    EXPECT_TRUE(probe.otherCouldWrite[0]);
    EXPECT_TRUE(probe.logAtBox[0].contains(QStringLiteral("Procedure: ProcX")));
    // Both failures are in the log.
    EXPECT_EQ(ErrorLog().count(QStringLiteral("refused")), 2);
}

// A save or delete refused for a table this site may not change, inside an operation's
// transaction, is said once the lock is released, and nothing of the operation is kept.
TEST_F(DbFailures, ARefusalOfAnotherSitesTableIsShownOnceTheLockIsReleased)
{
    Exec("INSERT INTO S_ReplicationTable (TableName, RepGroupId, isForceDelete) VALUES ('P_Thing', 1, 0)");
    Exec("INSERT INTO P_Thing (id, Name) VALUES (7, 'kept')");
    qv::g().gRepGroupId = 2;
    struct Case {
        const char* what;
        std::function<bool()> work;
        long text;
    };
    const Case cases[] = {
        {"save", [] { return Insert(1, QStringLiteral("a")); }, 4040},
        {"check", [] { return modDBRtn::CheckTableRepGroup(QStringLiteral("P_Thing")); }, 4040},
        {"delete", [] { return modDBRtn::DeleteRecord(QStringLiteral("P_Thing"), QStringLiteral("id=7"), {}) == 0; }, 4055},
    };
    for (const Case& c : cases) {
        probe.shown.clear();
        probe.otherCouldWrite.clear();
        EXPECT_FALSE(RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), c.work)) << c.what;
        ASSERT_EQ(probe.shown.size(), 1u) << c.what;
        EXPECT_EQ(probe.shown[0].message, GetLangText(c.text)) << c.what;
        EXPECT_TRUE(probe.otherCouldWrite[0]) << c.what;
        EXPECT_EQ(Things(), 1) << c.what;
    }
}

TEST_F(DbFailures, AScopedTransactionShowsItsReportAfterTheRollback)
{
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON P_Thing BEGIN SELECT RAISE(ABORT,'refused'); END");
    {
        qv::Transaction tx(*qv::g().gConn);
        EXPECT_FALSE(Insert(1, QStringLiteral("a")));
        EXPECT_TRUE(probe.shown.empty()); // not while the lock is held
    }
    ASSERT_EQ(probe.shown.size(), 1u);
    EXPECT_TRUE(probe.otherCouldWrite[0]);
    // Outside a transaction the box comes at once.
    EXPECT_FALSE(Insert(2, QStringLiteral("b")));
    EXPECT_EQ(probe.shown.size(), 2u);
}

TEST_F(DbFailures, ADatabaseThatCannotBeWrittenIsSaidPlainlyOnce)
{
    struct Case {
        const char* what;
        std::function<void(const QString& file)> breakIt;
    };
    const Case cases[] = {
        {"read-only", [](const QString&) { Exec("PRAGMA query_only=ON"); }},
        // SQLite refuses to write a file that was deleted or moved while open.
        {"vanished", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = CreateMainDbFile(QString::fromLatin1(c.what) + QStringLiteral(".mdb"));
        qv::g().gConn = qv::OpenDatabase(file);
        probe.dbPath.clear();
        AddThings();
        ASSERT_TRUE(Insert(10, QStringLiteral("before"))); // a write that works re-arms the message
        probe.shown.clear();
        c.breakIt(file);
        EXPECT_FALSE(Insert(1, QStringLiteral("a")));
        EXPECT_EQ(modDBRtn::GetPk(QStringLiteral("P_Thing")), 0);
        EXPECT_FALSE(
            RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), [] { return Insert(2, QStringLiteral("b")); }));
        ASSERT_EQ(probe.shown.size(), 1u);
        EXPECT_EQ(probe.shown[0].message, ExpandTextMarks(13001).replace(QStringLiteral("%s1"), file));
        EXPECT_EQ(probe.shown[0].style, qv::vbCritical);
        EXPECT_GE(ErrorLog().count(QStringLiteral("ProcX")), 1);
        qv::g().gConn.reset();
    }
}

TEST_F(DbFailures, ADuplicateRefusedByTheDatabaseIsSaidInTheUsersLanguage)
{
    ASSERT_TRUE(Insert(1, QStringLiteral("Soup")));
    qv::g().gLangIndex = 1;
    EXPECT_FALSE(Insert(2, QStringLiteral("soup"))); // names compare without case
    ASSERT_EQ(probe.shown.size(), 1u);
    EXPECT_EQ(probe.shown[0].message, ExpandTextMarks(13002));
    EXPECT_FALSE(probe.shown[0].message.contains(QStringLiteral("UNIQUE")));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("UNIQUE constraint failed")));
}

} // namespace
