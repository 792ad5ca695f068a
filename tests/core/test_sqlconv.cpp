/*
 * Checks functions that return pieces of SQL by running the pieces, not by comparing their
 * wording. A test builds an expression, Eval selects it on the fixture's connection, and the
 * result is compared as text. A few tests look at the produced text itself, where its exact form
 * matters. The last test holds two implementations of one order together: the comparison used in
 * the program and the ORDER BY expression given to the engine.
 */
#include "core/Clock.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"
#include "core/NaturalOrder.h"
#include "support/TestSupport.h"

using namespace modSQLConv;

// The expressions run on the connection that OpenDatabases prepares, so it must be called before
// any Eval.
class SqlConv : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    // Puts the expression into a SELECT without a table and returns the only column of its only
    // row.
    QString Eval(const QString& expr) { return qv::g().gConn->Query(QStringLiteral("SELECT ") + expr)[0].toString(); }
};

TEST_F(SqlConv, FragmentsRunOnTheEngine)
{
    struct Case {
        QString expr;
        QString expected;
    };
    // Date differences count the boundaries crossed, not the time elapsed: 23:59 to 00:01 is one
    // day, 31 December to 1 January one year, and second 59 to the next second one minute. Adding
    // a month to 31 January stops at the last day of February. A time without a date is stored on
    // 1899-12-30, which is why SQLDateTime can join a day to such a value.
    const Case cases[] = {
        {SQLIif(QStringLiteral("1>2"), QStringLiteral("'a'"), QStringLiteral("'b'")), QStringLiteral("b")},
        {SQLNvl(QStringLiteral("NULL"), QStringLiteral("5")), QStringLiteral("5")},
        {SQLTrue(), QStringLiteral("-1")},
        {SQLFalse(), QStringLiteral("0")},
        {SQLDate(QStringLiteral("2026/02/28")), QStringLiteral("2026-02-28 00:00:00")},
        {SQLDate(QStringLiteral("2026-02-28 19:05")), QStringLiteral("2026-02-28 19:05:00")},
        {SQLDateKey(SQLDate(QStringLiteral("2026/03/01"))), QStringLiteral("20260301")},
        {SQLFormatAmount(QStringLiteral("1234.56")), QStringLiteral("1,234.6")},
        {SQLFormatAmount(QStringLiteral("0")), QStringLiteral("0.0")},
        {SQLFormatDate(QStringLiteral("'2026-03-01 10:00:00'")), QStringLiteral("2026/03/01")},
        {SQLWeekday(QStringLiteral("'2026-12-13 10:00:00'")), QStringLiteral("1")},
        {SQLDayName(QStringLiteral("'2026-12-14 10:00:00'")), QStringLiteral("Mon")},
        {SQLTimeValue(QStringLiteral("'2026-12-14 10:20:30'")), QStringLiteral("1899-12-30 10:20:30")},
        {SQLDateTime(QStringLiteral("'2026-12-14 00:00:00'"), QStringLiteral("'1899-12-30 19:30:00'")),
         QStringLiteral("2026-12-14 19:30:00")},
        {SQLDateDiff(SQLDatePartCode(4), QStringLiteral("'2026-12-13 23:59:00'"), QStringLiteral("'2026-12-14 00:01:00'")),
         QStringLiteral("1")},
        {SQLDateDiff(SQLDatePartCode(0), QStringLiteral("'2025-12-31 00:00:00'"), QStringLiteral("'2026-01-01 00:00:00'")),
         QStringLiteral("1")},
        {SQLDateDiff(SQLDatePartCode(7), QStringLiteral("'2026-12-14 10:00:59'"), QStringLiteral("'2026-12-14 10:01:00'")),
         QStringLiteral("1")},
        {SQLDatePart(SQLDatePartCode(2), QStringLiteral("'2026-12-14 10:00:00'")), QStringLiteral("12")},
        {SQLDateAdd(SQLDatePartCode(2), QStringLiteral("1"), QStringLiteral("'2026-01-31 08:00:00'")),
         QStringLiteral("2026-02-28 08:00:00")},
        {SQLRound(QStringLiteral("2.5"), 0), QStringLiteral("2")},
        {SQLDateValue(QStringLiteral("'2026-12-14 10:20:30'")), QStringLiteral("2026-12-14 00:00:00")},
        // The number a name starts with: "2" before "10", a name without one as 0.
        {SQLVal(QStringLiteral("'10A'")) + QStringLiteral(" = 10"), QStringLiteral("1")},
        {SQLVal(QStringLiteral("' 2'")) + QStringLiteral(" < ") + SQLVal(QStringLiteral("'10'")), QStringLiteral("1")},
        {SQLVal(QStringLiteral("'A1'")) + QStringLiteral(" = 0"), QStringLiteral("1")},
        {SQLRound(QStringLiteral("0.135"), 2), QStringLiteral("0.14")},
    };
    // Comparisons such as "= 10" come back as the engine's own 1, although SQLTrue is -1. Rounding
    // 2.5 to 2 shows that a half goes to the even digit. Sunday is weekday 1.
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << qPrintable(c.expr);
}

TEST_F(SqlConv, NowIsTheProgramClock)
{
    // A fixed moment long enough to tell apart from the real time: the engine's own clock would
    // not return it.
    qv::clock::SetOverride(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(Eval(SQLNow()), QStringLiteral("2026-01-02 03:04:05"));
}

TEST_F(SqlConv, DatePartCodesAndUnsafeInput)
{
    const char* codes[] = {"'yyyy'", "'q'", "'m'", "'y'", "'d'", "'w'", "'ww'", "'n'", "'s'"};
    // Codes 0 to 8 map to the interval names in this order, already quoted for use in a statement.
    // An index on either side of that range gives an empty literal and does not read past the
    // table.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(SQLDatePartCode(i), QString::fromLatin1(codes[i]));
    EXPECT_EQ(SQLDatePartCode(9), QStringLiteral("''"));
    EXPECT_EQ(SQLDatePartCode(-1), QStringLiteral("''"));
    // Only a real date becomes a literal; anything else is NULL, never text in the statement.
    EXPECT_EQ(SQLDate(QStringLiteral("2026/01/01' OR 1=1 --")), QStringLiteral("NULL"));
    // The first argument may be a long expression, so it must appear once in the result and not be
    // repeated.
    EXPECT_EQ(SQLNvl(QStringLiteral("x"), QStringLiteral("0")).count(QStringLiteral("x")), 1);
    // A quote in the amount format setting cannot break out of its literal.
    qv::g().gAmountFormat = QStringLiteral("0'0");
    EXPECT_NO_THROW(Eval(SQLFormatAmount(QStringLiteral("5"))));
    // Null dates stay Null.
    EXPECT_TRUE(qv::g().gConn->Query(QStringLiteral("SELECT ") + SQLWeekday(QStringLiteral("NULL")))[0].isNull());
}

// Where summer time begins at midnight (Cairo, 24 April 2026) the local clock has no 00:00 that
// day, and in New York none of 02:00 to 02:59 on 8 March 2026; the stored texts have them all.
TEST_F(SqlConv, ADayOrTimeTheLocalClockSkipsStillHasItsValue)
{
    struct Case {
        const char* zone;
        QString expr;
        QString expected;
    };
    // The expressions are built before any zone is set, so it is their evaluation that must not
    // pass through local time. Cutting 10:20:30 from the Cairo value has to give 00:00:00, an hour
    // that day does not have there.
    const Case cases[] = {
        {"Africa/Cairo", SQLDateValue(QStringLiteral("'2026-04-24 10:20:30'")), QStringLiteral("2026-04-24 00:00:00")},
        {"Africa/Cairo", SQLDateTime(QStringLiteral("'2026-04-24 00:00:00'"), QStringLiteral("'1899-12-30 00:30:00'")),
         QStringLiteral("2026-04-24 00:30:00")},
        {"America/New_York", SQLDateTime(QStringLiteral("'2026-03-08 00:00:00'"), QStringLiteral("'1899-12-30 02:30:00'")),
         QStringLiteral("2026-03-08 02:30:00")},
        {"America/New_York", SQLTimeValue(QStringLiteral("'2026-03-08 02:30:00'")), QStringLiteral("1899-12-30 02:30:00")},
    };
    for (const auto& c : cases) {
        // The zone has to be in force before Eval runs, and it lasts for one pass of the loop.
        qvtest::LocalZoneScope zone(c.zone);
        EXPECT_EQ(Eval(c.expr), c.expected) << c.zone << ' ' << qPrintable(c.expr);
    }
}

// Table names in the order people read them, in the program and on the engine alike: numbers
// by their value wherever they stand, letters without regard to case.
TEST_F(SqlConv, NamesSortNaturally)
{
    // R4 comes before R039 because 4 is less than 39. R039 and R39 have equal numbers, so the
    // leading zero decides and the order stays definite. "Bar 3" precedes "bar 12" in spite of the
    // capital, and a name that is the start of another comes first.
    const QStringList sorted = {"1", "2", "10", "B2", "Bar 3", "bar 12", "M1", "R4", "R039", "R39", "r40", "T", "T2a", "T2b", "T10"};
    // Neighbours are compared in both directions, so a comparison that favours its first argument
    // fails.
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_LT(qv::NaturalCompare(sorted[i], sorted[i + 1]), 0) << qPrintable(sorted[i] + " " + sorted[i + 1]);
        EXPECT_GT(qv::NaturalCompare(sorted[i + 1], sorted[i]), 0) << qPrintable(sorted[i + 1] + " " + sorted[i]);
    }
    EXPECT_EQ(qv::NaturalCompare(QStringLiteral("R4"), QStringLiteral("R4")), 0);
    auto& conn = *qv::g().gConn;
    conn.Execute(QStringLiteral("CREATE TEMP TABLE names (n TEXT)"));
    // Inserted backwards, so that reading the rows in the order they were stored could not pass
    // for sorting.
    for (qsizetype i = sorted.size() - 1; i >= 0; --i) conn.Execute(QStringLiteral("INSERT INTO names VALUES (?)"), {sorted[i]});
    QStringList read;
    const qv::Recordset rs = conn.Query(QStringLiteral("SELECT n FROM names ORDER BY ") + qv::SQLNaturalOrder(QStringLiteral("n")));
    for (const auto& row : rs.Rows()) read << row[0].toString();
    // The whole list must match, including the R039 and R39 pair, so the engine has to settle that
    // tie as the program does.
    EXPECT_EQ(read, sorted);
}
