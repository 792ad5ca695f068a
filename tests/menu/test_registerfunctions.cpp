/*
 * Tests cashier sign-in and sign-out, their reverts, and the binding of a register to a session.
 * The fixture makes employee 5 the login at register 1 and answers the register selection from a
 * hook, so no dialog opens. Each test writes the P_CashRegHistory or P_CashRegister rows it needs,
 * calls the function, then compares the tables, the globals, the hook counters or the last message
 * shown. What is allowed follows from the dates, the SignIOStatus and the cashier of the history
 * row taken together.
 */
#include "MenuFixture.h"
#include "menu/CashRegisterBinding.h"
#include "menu/RegisterFunctions.h"
#include "rules/Settlement.h"

namespace {

class RegisterFunctionsTest : public qvtest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        auto& s = qv::g();
        s.gLoginEmployeeId = 5;
        s.gCashRegisterId = 1;
        s.gConn->ExecuteScript(
            QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (1,'Front'),(2,'Bar');"));
        // Stands in for the selection dialog: the id handed back is pick, and a pick of 0 or less
        // answers false. The lambda reads the member at call time, so a test can change pick
        // between two calls.
        menu::hooks().SelectRegister.Install([this](const menu::SelectRegisterRequest& r, long& id) {
            requests.push_back(r);
            id = pick;
            return pick > 0;
        });
    }
    // Runs the text as a script, so one call can hold several statements; values are written into
    // the SQL, not bound.
    void Exec(const QString& sql) { qv::g().gConn->ExecuteScript(sql); }
    // Reads the first column of the first row, so the query has to be one that returns a row, such
    // as a COUNT(*).
    int Count(const QString& sql) { return static_cast<int>(qv::g().gConn->Query(sql)[0].toInt()); }
    long pick = 1;
    std::vector<menu::SelectRegisterRequest> requests;
};

} // namespace

TEST_F(RegisterFunctionsTest, TheNewestSessionGatesSignInAndSignOut)
{
    // (rows of register 1, sign-in gate, sign-out gate, status of the open row)
    const struct {
        const char* rows;
        // For both gates 0 lets the cashier through and a negative number is the kind of refusal.
        // An open 'C' row of employee 5 gives -1 for sign-in and 0 for sign-out; the same row
        // under employee 6 gives -2 for sign-out, because another cashier signed in. Once
        // CashOutDate is set, the gates answer as they do with no row.
        int in;
        int out;
        int status;
    } cases[] = {
        {"", 0, -1, 1},
        {"(1,1,5,NULL,'I',NULL)", -3, -1, 2},
        {"(1,1,5,'2026-12-14 09:00:00','C',NULL)", -1, 0, 0},
        {"(1,1,6,'2026-12-14 09:00:00','C',NULL)", -1, -2, 0},
        {"(1,1,5,'2026-12-14 09:00:00','O',NULL)", -1, -3, 2},
        {"(1,1,5,'2026-12-14 09:00:00','C','2026-12-14 18:00:00')", 0, -1, 1},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("DELETE FROM P_CashRegHistory;"));
        if (*c.rows)
            Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, SignIOStatus, "
                                "CashOutDate) VALUES %1;")
                     .arg(QString::fromLatin1(c.rows)));
        EXPECT_EQ(qv::rules::ValidCashierIn(0), c.in) << c.rows;
        EXPECT_EQ(qv::rules::ValidCashierIn(1), c.out) << c.rows;
        EXPECT_EQ(CommonRoutines::getCurrentCRStatus(1), c.status) << c.rows;
    }
}

TEST_F(RegisterFunctionsTest, SignInRefusedWhileASessionIsOpen)
{
    int shown = 0;
    menu::hooks().ShowCashIn.Install([&] { ++shown; });
    Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, SignIOStatus) VALUES "
                        "(1,1,5,'2026-12-14 09:00:00','C');"));
    SysFunction::CashierSignIn();
    EXPECT_EQ(shown, 0);
    // A refusal also changes the global: SetUp put 1 there, so later code cannot count on the old
    // register number.
    EXPECT_EQ(qv::g().gCashRegisterId, -1);
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3639));
}

TEST_F(RegisterFunctionsTest, SignOutRefusedWhileACheckIsOpen)
{
    int shown = 0;
    menu::hooks().ShowCashOut.Install([&] { ++shown; });
    // The session itself would pass the sign-out gate, so the open check on register 1 is the only
    // thing in the way. Closing that check below lets the same call reach the screen.
    Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, SignIOStatus) VALUES "
                        "(1,1,5,'2026-12-14 09:00:00','C');"
                        "INSERT INTO P_Check (id, CheckStatus, CashRegisterId) VALUES (1,'O',1);"));
    SysFunction::CashierSignOut();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(91102));
    Exec(QStringLiteral("UPDATE P_Check SET CheckStatus='C';"));
    SysFunction::CashierSignOut();
    EXPECT_EQ(shown, 1);
}

TEST_F(RegisterFunctionsTest, RevertSignInOnlyOnAnOpenCompletedSessionWithoutMoney)
{
    const struct {
        const char* setup;
        // 0 means the revert deleted the session, 1 that it was refused and the row is still
        // there. A payment or a payout linked through CashRegHistId blocks it with 3643; a row
        // with status 'I' or with a CashOutDate gives 91103.
        int remaining;
        long text;
    } cases[] = {
        {"INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInDate,SignIOStatus) VALUES (1,1,'2026-12-14 09:00:00','C');", 0,
         3644},
        {"INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInDate,SignIOStatus) VALUES (1,1,'2026-12-14 09:00:00','C');"
         "INSERT INTO P_Payment (id, CheckID, CashRegHistId, Amount, PaymentStatus) VALUES (1,1,1,5,'C');",
         1, 3643},
        {"INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInDate,SignIOStatus) VALUES (1,1,'2026-12-14 09:00:00','C');"
         "INSERT INTO P_PayOut (id, CashRegHistId, PayOutAmount) VALUES (1,1,5);",
         1, 3643},
        {"INSERT INTO P_CashRegHistory (id,CashRegisterId,SignIOStatus) VALUES (1,1,'I');", 1, 91103},
        {"INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInDate,SignIOStatus,CashOutDate) VALUES "
         "(1,1,'2026-12-14 09:00:00','C','2026-12-14 18:00:00');",
         1, 91103},
    };
    for (const auto& c : cases) {
        // The cases reuse id 1, so a payment left from one case would attach itself to the session
        // of the next.
        Exec(QStringLiteral("DELETE FROM P_CashRegHistory; DELETE FROM P_Payment; DELETE FROM P_PayOut;"));
        Exec(QString::fromLatin1(c.setup));
        SysFunction::RevertCashIn();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_CashRegHistory")), c.remaining) << c.setup;
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(c.text)) << c.setup;
    }
}

TEST_F(RegisterFunctionsTest, RevertSignOutReopensOnlyAClosedSession)
{
    Exec(QStringLiteral(
        "INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus,CashOutDate,"
        "CashOutCashierID,CashOutAmount,CalCCCount) VALUES (1,1,5,'2026-12-14 09:00:00','C','2026-12-14 18:00:00',5,80,3);"));
    SysFunction::RevertCashOut();
    auto rs = qv::g().gConn->Query(
        QStringLiteral("SELECT CashOutDate, CashOutAmount, CalCCCount, CashOutCashierID FROM P_CashRegHistory"));
    // The session row stays and only its closing data goes: date and cashier become null again,
    // while amount and count need only read as 0.
    EXPECT_TRUE(rs[0].isNothing());
    EXPECT_EQ(rs[1].toInt(), 0);
    EXPECT_EQ(rs[2].toInt(), 0);
    EXPECT_TRUE(rs[3].isNothing());
    // The sign-out gate answers 0, which shows that the session counts as open for employee 5
    // again.
    EXPECT_EQ(qv::rules::ValidCashierIn(1), 0);
    // Now open: a second revert is refused.
    SysFunction::RevertCashOut();
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(91104));
}

TEST_F(RegisterFunctionsTest, ARegisterIsBoundOnlyWhileFreeOrOurs)
{
    Exec(QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=77 WHERE CashRegisterId=2;"
                        "UPDATE P_CashRegister SET CurrentSessionId=10 WHERE CashRegisterId=1;"));
    // Register 2 belongs to session 77, so session 10 is refused. The refusal must leave both rows
    // alone, or session 10 would lose register 1 without gaining another.
    EXPECT_FALSE(CommonRoutines::MyRegister(2, 10));
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3657));
    EXPECT_EQ(Count(QStringLiteral("SELECT CurrentSessionId FROM P_CashRegister WHERE CashRegisterId=2")), 77);
    EXPECT_EQ(Count(QStringLiteral("SELECT CurrentSessionId FROM P_CashRegister WHERE CashRegisterId=1")), 10);
    Exec(QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=NULL WHERE CashRegisterId=2;"));
    EXPECT_TRUE(CommonRoutines::MyRegister(2, 10));
    EXPECT_EQ(Count(QStringLiteral("SELECT CurrentSessionId FROM P_CashRegister WHERE CashRegisterId=2")), 10);
    // A session holds one register at a time: binding register 2 has released register 1.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_CashRegister WHERE CurrentSessionId=10")), 1);
}

TEST_F(RegisterFunctionsTest, LoggingOffAnotherRegisterKeepsOurs)
{
    // Both registers get the same session, so the count of nulls below shows that only the chosen
    // one was released.
    Exec(QStringLiteral("UPDATE P_CashRegister SET CurrentSessionId=3;"));
    pick = 2;
    SysFunction::LogOffRegister();
    EXPECT_EQ(qv::g().gCashRegisterId, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_CashRegister WHERE CurrentSessionId IS NULL")), 1);
    pick = 1;
    SysFunction::LogOffRegister();
    EXPECT_EQ(qv::g().gCashRegisterId, 0);
}
