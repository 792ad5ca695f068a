/*
 * Checks how the payments of one cash register session are added up and stored. The fixture fills
 * one register, its session 7 and eight payments; one test reads the computed figures directly,
 * the other has them written to the session's history row and reads that row back. Both tests rest
 * on the same payments, so an edit to the fixture can shift the expected values of both.
 */
#include "menu/CashRegisterBinding.h"
#include "support/TestSupport.h"

using namespace CommonRoutines;

class CashRegisterTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gLoginEmployeeId = 5;
        // A payment whose method is NULL or 0 counts as cash, a method with isCreditCard -1 as
        // card, one with 0 as slip. Payment 7 is void and payment 8 belongs to session 8, so
        // neither may enter the figures of session 7.
        qv::g().gConn->ExecuteScript(QStringLiteral(
            "INSERT INTO P_PaymentMethod (id, PaymentMethod, isCreditCard) VALUES (1,'Visa',-1),(2,'Voucher',0);"
            "INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (1,'Front');"
            "INSERT INTO P_CashRegHistory (id, CashRegisterId, SignIOStatus, CashOutAmount) VALUES (7,1,'O',123.5);"
            "INSERT INTO P_Payment (id, PayMethodId, CashRegHistId, CheckID, Amount, PaymentStatus, Verified) VALUES"
            " (1,NULL,7,1,10.25,'C',0),(2,0,7,1,4.75,'C',0),(3,1,7,2,30,'C',-1),(4,1,7,2,20,'C',0),"
            " (5,2,7,3,8,'C',-1),(6,2,7,3,2,'C',0),(7,1,7,4,99,'V',-1),(8,NULL,8,5,50,'C',0);"));
    }
};

TEST_F(CashRegisterTest, FiguresCountCashCardsAndSlipsOfTheSessionsValidPayments)
{
    CashRegPayments f;
    CalcCashRegPayments(7, f);
    // 10.25 without a method plus 4.75 with method 0.
    EXPECT_EQ(f.cashAmount.toString(), QStringLiteral("15"));
    EXPECT_EQ(f.cardAmount.toString(), QStringLiteral("50"));
    EXPECT_EQ(f.cardCount, 2);
    EXPECT_EQ(f.verifiedCardAmount.toString(), QStringLiteral("30"));
    EXPECT_EQ(f.verifiedCardCount, 1);
    EXPECT_EQ(f.slipAmount.toString(), QStringLiteral("10"));
    EXPECT_EQ(f.slipCount, 2);
    EXPECT_EQ(f.verifiedSlipAmount.toString(), QStringLiteral("8"));
    EXPECT_EQ(f.verifiedSlipCount, 1);
}

TEST_F(CashRegisterTest, UpdateWritesTheFiguresAndKeepsTheCountedCash)
{
    ASSERT_TRUE(UpdateCashRegHistory(7));
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_CashRegHistory WHERE id=7"));
    EXPECT_EQ(rs["CalCashPaymentReceived"].toCurrency().toString(), QStringLiteral("15"));
    EXPECT_EQ(rs["CalCCPaymentReceived"].toCurrency().toString(), QStringLiteral("50"));
    // The Act columns hold the verified payments: of the two slips, just payment 5 is verified.
    EXPECT_EQ(rs["ActSlipsCount"].toInt(), 1);
    EXPECT_EQ(rs["CashOutAmount"].toCurrency().toString(), QStringLiteral("123.5"));
    EXPECT_EQ(rs["LastUpdatedBy"].toInt(), 5);

    // A payment voided later comes out of the figures at the next recomputation.
    qv::g().gConn->Execute(QStringLiteral("UPDATE P_Payment SET PaymentStatus='V' WHERE id=3"));
    ASSERT_TRUE(UpdateCashRegHistory(7));
    rs = qv::g().gConn->Query(QStringLiteral("SELECT CalCCPaymentReceived, ActCCCount FROM P_CashRegHistory WHERE id=7"));
    // With payment 3 void, the unverified 20 of payment 4 remains, so the verified card count
    // drops to 0.
    EXPECT_EQ(rs[0].toCurrency().toString(), QStringLiteral("20"));
    EXPECT_EQ(rs[1].toInt(), 0);
}
