// One user action, one write transaction: an item press and a new check with its lines commit
// once, and a failure half-way leaves nothing of the action. The check number is found in its
// index, not by reading every check.
#include "RulesFixture.h"
#include "core/SqliteConnection.h"
#include "rules/CheckLines.h"
#include "rules/Checks.h"
#include "rules/ItemPress.h"
#include "rules/Totals.h"

#include <sqlite3.h>

using namespace qv::rules;

namespace {

int CountCommit(void* n)
{
    ++*static_cast<int*>(n);
    return 0; // let it commit
}

class ItemPress : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddItem(1, 101, QStringLiteral("F"), 12.5);
        AddCheck(1, 2);
        AddLine(1, 1, QStringLiteral("F"), 1, 12.5);
        // A service charge on the check, priced from the items.
        const long s = AddLine(1, 0, QStringLiteral("S"), 1, 0);
        AddFormulaRow(s, QStringLiteral("<TOTAL>*10/100"), QStringLiteral("S"));
        sqlite3_commit_hook(Handle(), CountCommit, &commits);
    }
    void TearDown() override
    {
        sqlite3_commit_hook(Handle(), nullptr, nullptr);
        RulesTest::TearDown();
    }
    static sqlite3* Handle() { return dynamic_cast<qv::SqliteConnection&>(*qv::g().gConn).Handle(); }
    static CheckDtlRecord Line(long checkId, double price)
    {
        CheckDtlRecord l;
        l.CheckId = checkId;
        l.ItemId = 1;
        l.ItemName = QStringLiteral("Soup");
        l.ItemType = QStringLiteral("F");
        l.Quantity = 2;
        l.Price = qv::Currency::fromDouble(price);
        l.EmployeeId = 7;
        return l;
    }
    int commits = 0;
};

TEST_F(ItemPress, APressWritesLineAndTotalsInOneCommit)
{
    const long id = AddCheckLine(Line(1, 10), 2);
    ASSERT_GT(id, 0);
    EXPECT_EQ(commits, 1);
    // Items 12.5 + 2 x 10; the surcharge line follows them.
    EXPECT_EQ(One("SELECT ItemSubTotal FROM P_Check WHERE id=1").toCurrency(), qv::Currency::fromDouble(32.5));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE CheckId=1 AND ItemType='S'").toCurrency(), qv::Currency::fromDouble(3.25));
    // Stored as the order screen keeps them, sums to one decimal: the extra total carries the surcharge.
    EXPECT_EQ(One("SELECT SurchargeTotal FROM P_Check WHERE id=1").toCurrency(), qv::Currency::fromDouble(3.3));
    EXPECT_EQ(One("SELECT ExtraTotal FROM P_Check WHERE id=1").toCurrency(), qv::Currency::fromDouble(3.3));
    // The same steps called one by one commit once each.
    commits = 0;
    ASSERT_GT(NewCheckDtl(Line(1, 10)), 0);
    ASSERT_TRUE(WriteCheckTotals(1, 2));
    EXPECT_EQ(commits, 2);
}

TEST_F(ItemPress, APressWhoseTotalsFailLeavesNoLine)
{
    Exec("CREATE TEMP TRIGGER no_totals BEFORE UPDATE OF ItemSubTotal ON P_Check BEGIN SELECT RAISE(ABORT,'injected'); END");
    commits = 0;
    const int64_t lines = Count(QStringLiteral("P_CheckDtls"));
    EXPECT_EQ(AddCheckLine(Line(1, 10), 2), 0);
    EXPECT_EQ(Count(QStringLiteral("P_CheckDtls")), lines);
    EXPECT_EQ(commits, 0);
}

TEST_F(ItemPress, ANewCheckWithTenLinesInTheCallersTransactionCommitsOnce)
{
    auto& c = *qv::g().gConn;
    const int64_t checks = Count(QStringLiteral("P_Check"));
    {
        qv::Transaction tx(c);
        CheckRecord rec;
        rec.TableId = 1;
        rec.MealPeriodId = 2;
        rec.Guests = 2;
        long checkId = 0;
        ASSERT_TRUE(CrNewCheck(rec, checkId, false));
        for (int k = 0; k < 10; ++k) ASSERT_GT(AddCheckLine(Line(checkId, 5 + k), 2), 0);
        tx.Commit();
    }
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Count(QStringLiteral("P_Check")), checks + 1);
    // A line that fails half-way undoes the whole action: no check, no lines, no number used.
    const int64_t next = One("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName='CheckSerial'").toInt();
    Exec("CREATE TEMP TRIGGER fifth_line BEFORE INSERT ON P_CheckDtls WHEN (SELECT COUNT(*) FROM P_CheckDtls WHERE "
         "CheckId=NEW.CheckId)"
         " >= 5 BEGIN SELECT RAISE(ABORT,'injected'); END");
    commits = 0;
    {
        qv::Transaction tx(c);
        CheckRecord rec;
        rec.TableId = 2;
        rec.MealPeriodId = 2;
        long checkId = 0;
        ASSERT_TRUE(CrNewCheck(rec, checkId, false));
        bool all = true;
        for (int k = 0; k < 10 && all; ++k) all = AddCheckLine(Line(checkId, 5), 2) > 0;
        EXPECT_FALSE(all);
    }
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(Count(QStringLiteral("P_Check")), checks + 1);
    EXPECT_EQ(One("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName='CheckSerial'").toInt(), next);
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=2").toString(), QString());
}

TEST_F(ItemPress, TheNextCheckNumberIsFoundInItsIndex)
{
    const qv::Recordset plan = qv::g().gConn->Query(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT MAX(CAST(CheckSerial COLLATE BINARY AS INTEGER)) FROM P_Check"));
    QString steps;
    for (const auto& r : plan.Rows()) steps += r[3].toString() + u'\n';
    EXPECT_TRUE(steps.contains(QLatin1String("USING INDEX ix_p_check_serialno")) ||
                steps.contains(QLatin1String("USING COVERING INDEX ix_p_check_serialno")))
        << steps.toStdString();
    // And the number follows the numeric maximum, padded or not.
    Exec("INSERT INTO P_Check (id,CheckSerial) VALUES (20,'0999'),(21,'1000'),(22,'998')");
    EXPECT_EQ(DrawCheckNo(), 1001);
}

} // namespace
