/*
 * Exercises the database, transaction, error-log and text helpers of bas_common, and the program
 * clock. The fixture opens the databases, creates a table t of two rows and pins the clock. Tests
 * then compare a helper's return value with its side effects: messages collected in user.shown,
 * the text from ErrorLog() and the activity time gLastDbAccessTime. Expected row counts build on
 * the two starting rows, so work that commits has to be counted or removed again.
 */
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QThread>
#include <functional>

using namespace bas_common;
using qv::Value;

class BasCommon : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        // The order matters: gConn is dereferenced right after, so the databases must be open by
        // then.
        QvTest::SetUp();
        OpenDatabases();
        // Row 2 holds a NULL name and id 3 is unused, which gives the tests a null value and a
        // missing row to tell apart.
        qv::g().gConn->ExecuteScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, Name TEXT);"
                                                    "INSERT INTO t VALUES (1,'a'),(2,NULL);"));
        // With a pinned clock an activity time can be compared for equality; a running one could
        // pass into the next second between the call and the check.
        qv::clock::SetOverride(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
    }
};

// A stored NULL comes back as a null Value, while a query without rows gives an empty one, so
// callers can tell the two apart.
TEST_F(BasCommon, GetSingleValueDistinguishesNoRowFromNull)
{
    EXPECT_EQ(GetSingleValue(QStringLiteral("SELECT Name FROM t WHERE id=?"), {1}, "m", "p").toString(), QStringLiteral("a"));
    EXPECT_TRUE(GetSingleValue(QStringLiteral("SELECT Name FROM t WHERE id=?"), {2}, "m", "p").isNull());
    EXPECT_TRUE(GetSingleValue(QStringLiteral("SELECT Name FROM t WHERE id=?"), {3}, "m", "p").isEmpty());
    EXPECT_EQ(qv::g().gLastDbAccessTime, qv::clock::Now());
}

TEST_F(BasCommon, EmptyStatementAndNoActivityLeaveTheActivityClockAlone)
{
    EXPECT_TRUE(GetSingleValue(QStringLiteral("  "), {}, "m", "p").isEmpty());
    EXPECT_FALSE(qv::g().gLastDbAccessTime.isValid());
    // The closing true keeps these calls from stamping gLastDbAccessTime. The statements
    // themselves succeed, so an unset time afterwards is due to that argument and not to a
    // failure.
    EXPECT_TRUE(RecFound(QStringLiteral("SELECT 1 FROM t"), {}, "m", "p", true));
    EXPECT_EQ(ExecuteSQL(QStringLiteral("UPDATE t SET Name='b'"), {}, "m", "p", true), 0);
    EXPECT_TRUE(OpenRecordset(QStringLiteral("SELECT * FROM t"), {}, "m", "p", adLockReadOnly, nullptr, true).IsOpen());
    EXPECT_FALSE(qv::g().gLastDbAccessTime.isValid());
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(BasCommon, FailuresAreReportedLoggedAndReturnDefaults)
{
    // The unknown column makes the statement fail, and the bound text is a marker searched for in
    // the log further down.
    const QString bad = QStringLiteral("SELECT nosuch FROM t WHERE Name=?");
    EXPECT_TRUE(GetSingleValue(bad, {QStringLiteral("pw-Secret1")}, "modX", "ProcX").isEmpty());
    EXPECT_FALSE(OpenRecordset(bad, {QStringLiteral("pw-Secret1")}, "modX", "ProcX").IsOpen());
    EXPECT_FALSE(RecFound(bad, {QStringLiteral("pw-Secret1")}, "modX", "ProcX"));
    // Starts at a value no call would return here, so the 0 checked later proves that the failing
    // call wrote it.
    int64_t rows = 99;
    EXPECT_NE(ExecuteSQL(QStringLiteral("UPDATE t SET nosuch=?"), {QStringLiteral("pw-Secret1")}, "modX", "ProcX", false, nullptr,
                         &rows),
              0);
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(user.shown.size(), 4u);
    EXPECT_EQ(user.shown[0].title, QStringLiteral("Error!"));
    // The second button of a yes/no box is No, so pressing Enter keeps the program running; Yes
    // ends it.
    EXPECT_EQ(user.shown[0].style, qv::vbYesNo | qv::vbCritical | qv::vbDefaultButton2);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("modX")));
    EXPECT_TRUE(user.shown[0].message.contains(ErrLogPath()));
    EXPECT_FALSE(user.shown[0].message.contains(QStringLiteral("%s")));
    const QString log = ErrorLog();
    EXPECT_EQ(log.count(QStringLiteral("An error occured! Date:")), 4);
    // The statement is logged with its ? marks in place, which is what keeps the bound values out.
    EXPECT_TRUE(log.contains(QStringLiteral("Statement:") + bad));
    // Bound values never reach the log.
    EXPECT_FALSE(log.contains(QStringLiteral("pw-Secret1")));
    EXPECT_FALSE(qv::g().gLastDbAccessTime.isValid());
}

TEST_F(BasCommon, AnsweringYesEndsTheProgramAfterLogging)
{
    user.Answer(qv::vbYes);
    EXPECT_THROW(ExecuteSQL(QStringLiteral("DELETE FROM nosuch"), {}, "m", "p"), qvtest::ProgramEnded);
    // ExecuteSQL was left through the exception, so this entry must have been written before the
    // program was ended.
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Statement:DELETE FROM nosuch")));
}

namespace {

int64_t RowsOfT() { return qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM t"))[0].toInt(); }

// A failing insert throws instead of returning false, so the constant true lets inserts be chained
// with && as a work's result.
bool InsertRow(int id)
{
    qv::g().gConn->Execute(QStringLiteral("INSERT INTO t VALUES (?,'x')"), {id});
    return true;
}

} // namespace

TEST_F(BasCommon, RunInTransactionCommitsOnlyWhatSucceeded)
{
    struct Case {
        const char* name;
        std::function<bool()> work;
        bool result;
        int64_t rows; // rows of t afterwards; the fixture starts with two
        // Work that returns false is rolled back without a message; a thrown database error is
        // rolled back and reported.
        bool reported;
    };
    const Case cases[] = {
        {"work succeeds", [] { return InsertRow(3) && InsertRow(4); }, true, 4, false},
        {"work fails",
         [] {
             InsertRow(3);
             return false;
         },
         false, 2, false},
        {"statement throws inside work",
         [] {
             InsertRow(3);
             // Throws, so the return below is not reached and row 3 has to be undone.
             qv::g().gConn->Execute(QStringLiteral("UPDATE t SET nosuch=1"));
             return true;
         },
         false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case because the message count below is per case; the log is not
        // cleared and is counted once after the loop.
        user.shown.clear();
        EXPECT_EQ(RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), c.work), c.result);
        EXPECT_EQ(qv::g().gConn->TransactionDepth(), 0);
        EXPECT_EQ(RowsOfT(), c.rows);
        ASSERT_EQ(user.shown.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("modX")));
            EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("ProcX")));
        }
        // Removes the rows 3 and 4 committed by the first case, so that the next one starts from
        // two rows again.
        qv::g().gConn->Execute(QStringLiteral("DELETE FROM t WHERE id>2"));
    }
    EXPECT_EQ(ErrorLog().count(QStringLiteral("Procedure: ProcX")), 1);
}

TEST_F(BasCommon, RunInTransactionReportsAFailedCommitAndUndoesTheWork)
{
    // A deferred foreign key is checked at COMMIT, which then fails.
    auto& conn = *qv::g().gConn;
    conn.ExecuteScript(QStringLiteral("PRAGMA foreign_keys=ON;"
                                      "CREATE TABLE child (id INTEGER PRIMARY KEY, tid INTEGER"
                                      " REFERENCES t(id) DEFERRABLE INITIALLY DEFERRED);"));
    const bool ok = RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), [&] {
        InsertRow(3);
        // No row of t has id 99. The deferred check lets the insert pass, and the work returns
        // true.
        conn.Execute(QStringLiteral("INSERT INTO child VALUES (1, 99)"));
        return true;
    });
    EXPECT_FALSE(ok);
    // SQLite leaves the transaction open when COMMIT fails on a deferred key, so a depth of 0 and
    // the old row counts need an explicit rollback.
    EXPECT_EQ(conn.TransactionDepth(), 0);
    EXPECT_EQ(RowsOfT(), 2);
    EXPECT_EQ(conn.Query(QStringLiteral("SELECT COUNT(*) FROM child"))[0].toInt(), 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("ProcX")));
    // The connection takes the next transaction.
    EXPECT_TRUE(RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), [] { return InsertRow(5); }));
    EXPECT_EQ(RowsOfT(), 3);
}

TEST_F(BasCommon, RunInTransactionWithoutAConnectionReportsAndNeverRunsTheWork)
{
    bool ran = false;
    const auto work = [&] {
        ran = true;
        return true;
    };
    // Covers a closed connection first and then a null pointer; both are reported under the same
    // error number.
    qv::g().gConn->Close();
    EXPECT_FALSE(RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), work));
    qv::g().gConn.reset();
    EXPECT_FALSE(RunInTransaction(QStringLiteral("modX"), QStringLiteral("ProcX"), work));
    EXPECT_FALSE(ran);
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(user.shown[1].message.contains(QStringLiteral("ProcX")));
    EXPECT_EQ(ErrorLog().count(QStringLiteral("Error: 3709")), 2);
}

TEST_F(BasCommon, ErrorLogBlockHasItsExactLines)
{
    qv::g().gVersionText = QStringLiteral("1.3.4");
    qv::g().gDbVersion = QStringLiteral("R1.3.4");
    qv::g().gLangIndex = 2;
    // An empty statement leaves out the Statement line, which makes this block one line shorter
    // than the next.
    ErrLog(0, QStringLiteral("desc"), QStringLiteral("modA"), QStringLiteral("procB"), QString());
    ErrLog(7, QStringLiteral("d2"), QStringLiteral("m"), QStringLiteral("p"), QStringLiteral("SELECT ?"));
    const QStringList lines = ErrorLog().split(QStringLiteral("\r\n"));
    // Block one: eight lines and two empty ones; block two: nine and two empty ones.
    ASSERT_GE(lines.size(), 21);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("An error occured! Date:")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("   Time: ")));
    EXPECT_EQ(lines[1], QStringLiteral("Error: 0"));
    EXPECT_EQ(lines[2], QStringLiteral("Description:desc"));
    EXPECT_EQ(lines[3], QStringLiteral("ModuleName: modA"));
    EXPECT_EQ(lines[4], QStringLiteral("Procedure: procB"));
    EXPECT_EQ(lines[5], QStringLiteral("Version : 1.3.4"));
    EXPECT_EQ(lines[6], QStringLiteral("DB Version : R1.3.4"));
    EXPECT_EQ(lines[7], QStringLiteral("Lang : 2"));
    EXPECT_EQ(lines[8], QString());
    EXPECT_EQ(lines[9], QString());
    // Block two starts at index 10, after eight lines and two empty ones, so its error number is
    // at 11 and its ninth line, the statement, at 18.
    EXPECT_EQ(lines[11], QStringLiteral("Error: 7"));
    EXPECT_EQ(lines[18], QStringLiteral("Statement:SELECT ?"));
    EXPECT_EQ(lines[19], QString());
    EXPECT_EQ(lines[20], QString());
}

TEST_F(BasCommon, UnwritableLogIsSilent)
{
    // The folder does not exist, so the log cannot be created; ErrLog must still return normally.
    qv::g().gAppPath = dir.path() + QStringLiteral("/no/such/folder/");
    ErrLog(1, QStringLiteral("x"), QStringLiteral("m"), QStringLiteral("p"), QString());
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST(BasCommonPure, NvlQuoteAndToSqlStr)
{
    // Zero counts as a value and is kept. Blank text, null and empty are replaced, and text that
    // is kept is not trimmed.
    EXPECT_EQ(NVL(Value(0), Value(5)).toInt(), 0);
    EXPECT_EQ(NVL(Value(QStringLiteral("  ")), Value(5)).toInt(), 5);
    EXPECT_EQ(NVL(Value::null(), Value(5)).toInt(), 5);
    EXPECT_EQ(NVL(Value(), Value(5)).toInt(), 5);
    EXPECT_EQ(NVL(Value(QStringLiteral(" a ")), Value(5)).toString(), QStringLiteral(" a "));
    // QuoteSQL only doubles the quotes, two becoming four; ToSQLStr also adds the outer pair, or
    // writes a bare null for blank text.
    EXPECT_EQ(QuoteSQL(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(ToSQLStr(Value(QStringLiteral("O'Hara "))), QStringLiteral("'O''Hara '"));
    EXPECT_EQ(ToSQLStr(Value(QStringLiteral("   "))), QStringLiteral("null"));
    EXPECT_EQ(ToSQLStr(Value::null()), QStringLiteral("null"));
    EXPECT_EQ(ToSQLStr(Value(QString())), QStringLiteral("null"));
}

TEST_F(BasCommon, CheckRequiredWarnsOnBlanks)
{
    EXPECT_TRUE(CheckRequired(QStringLiteral("Name"), Value(QStringLiteral("x"))));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_FALSE(CheckRequired(QStringLiteral("Name"), Value(QStringLiteral("   "))));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, QStringLiteral("Name ") + GetLangText(340));
    EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
}

TEST_F(BasCommon, GetCurrentTimeReadsTheDatabaseClockWithoutActivity)
{
    EXPECT_EQ(GetCurrentTime(), QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
    EXPECT_FALSE(qv::g().gLastDbAccessTime.isValid());
    // Without this table the query fails, and the result falls back to day zero of the OLE date
    // type.
    qv::g().gConn->ExecuteScript(QStringLiteral("DROP TABLE sdummy"));
    EXPECT_EQ(GetCurrentTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_F(BasCommon, LanguageTextsByIndex)
{
    EXPECT_EQ(GetLangText(305), QStringLiteral("Warning"));
    qv::g().gLangIndex = 1;
    EXPECT_EQ(GetLangText(305), QStringLiteral("警告"));
    qv::g().gLangIndex = 7; // out of range: first language
    EXPECT_EQ(GetLangText(305), QStringLiteral("Warning"));
    // An unknown id gives one question mark, a row whose text is NULL gives two.
    EXPECT_EQ(GetLangText(999999), QStringLiteral("?"));
    qv::g().gLangConn->Execute(QStringLiteral("INSERT INTO SysLang (id, Lang1) VALUES (999998, NULL)"));
    EXPECT_EQ(GetLangText(999998), QStringLiteral("??"));
    EXPECT_TRUE(ExpandTextMarks(2105).contains(QStringLiteral("\r\n")));
}

TEST(ProgramClock, NowIsTheLocalTimeToTheWholeSecondAndMovesOnWithTheClock)
{
    // Drops any pinned time, since this test needs the running clock.
    qv::clock::SetOverride(std::nullopt);
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = qv::clock::Now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    // Now() cuts off the milliseconds and may lie before the first reading: at 5.700 s it gives
    // 5.000 s, so the bound is lowered by the same 700 ms.
    EXPECT_GE(now, before.addMSecs(-before.time().msec()));
    EXPECT_LE(now, after);
    // Any wait over a full second reaches a new whole second, wherever in the second it began.
    QThread::msleep(1100);
    EXPECT_GT(qv::clock::Now(), now);
}
