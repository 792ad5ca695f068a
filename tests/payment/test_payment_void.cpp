// The payment void: the paid-check list and the void of a check's payments with its reopening.
#include "PaymentFixture.h"
#include "payment/CashierLogic.h"
#include "payment/QuickCash.h"
#include "payment/RevertPaymentLogic.h"

using namespace paymenttest;
using qv::payment::SettleResult;

namespace {

// Works on a closed check whose payments lie in two register sessions. The right to void comes
// from the super user flag, which a test can take away.
class PaymentVoid : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        Exec("INSERT INTO P_Session (id,EmployeeID,SessStatus) VALUES (3,7,'A')");
        Exec("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName) VALUES (7,'E7','Amy')");
        qv::g().gIsSuperUser = true;
        // A second session on another register, so that a void has to correct the figures of more
        // than one session.
        AddSession(4, 3);
        // Check 10 (on T1 and T2), closed and paid by cash in session 4 and card in session 5,
        // with an earlier void payment.
        Exec("UPDATE P_Check SET CheckStatus='C',Tips=5,CloseCheckTime='2026-03-04 11:00:00',"
             "CheckCreationTime='2026-03-04 10:00:00',ItemSubTotal=80 WHERE id=10");
        Exec("UPDATE P_Tables SET TableStatus='BILLED'");
        // The current payments are 30 in cash and 55 by card, together 85: the 80 of the check
        // plus 5 in tips. The void row of 80 must not count towards them.
        Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount) VALUES (1,NULL,4,10,30)");
        Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,Tips) VALUES (2,1,5,10,55,5)");
        Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,PaymentStatus,VoidDate,VoidBy) "
             "VALUES (3,1,5,10,80,'V','2026-03-04 09:00:00',9)");
        // The stored figures agree with the current rows, so a zero found after a void can only
        // come from recomputing.
        Exec("UPDATE P_CashRegHistory SET CalCashPaymentReceived=30 WHERE id=4");
        Exec("UPDATE P_CashRegHistory SET CalCCPaymentReceived=55,CalCCCount=1 WHERE id=5");
    }
    void TearDown() override
    {
        // The flag is global; it is cleared here so that it ends with the test even when an
        // assertion stops the body early.
        qv::g().gIsSuperUser = false;
        PaymentTest::TearDown();
    }
};

TEST_F(PaymentVoid, TheListHoldsClosedCheckWithCurrentPaymentsInTheRange)
{
    AddDineInCheck(11, "0011", {}, 20, "C"); // closed, its only payment void
    Exec("INSERT INTO P_Payment (id,CashRegHistId,CheckID,Amount,PaymentStatus) VALUES (4,5,11,20,'V')");
    AddDineInCheck(12, "0009", {}, 20, "C"); // paid the next day
    // The range is judged by CheckCreationTime. Midnight of the 5th lies just outside a range
    // ending on the 4th, while 23:59:59 on the 4th, given to check 13 below, lies inside, so the
    // last day counts in full and the next midnight does not.
    Exec("UPDATE P_Check SET CheckCreationTime='2026-03-05 00:00:00' WHERE id=12");
    Exec("INSERT INTO P_Payment (id,CashRegHistId,CheckID,Amount) VALUES (5,5,12,20)");
    AddDineInCheck(13, "0008", {}, 20, "C"); // paid at the last second of the day
    Exec("UPDATE P_Check SET CheckCreationTime='2026-03-04 23:59:59' WHERE id=13");
    Exec("INSERT INTO P_Payment (id,CashRegHistId,CheckID,Amount) VALUES (6,5,13,20)");
    const QDate day(2026, 3, 4);
    const auto ids = [](const std::vector<qv::payment::PaidCheck>& list) {
        std::vector<long> out;
        for (const auto& c : list) out.push_back(c.id);
        return out;
    };
    // The expected order matches rising serials, 0008 before 0010, not the creation times: check
    // 13 was created later than check 10.
    EXPECT_EQ(ids(qv::payment::ListPaidChecks(day, day)), (std::vector<long>{13, 10}));
    // A missing end date leaves the range open, which lets in check 12 from the next day.
    EXPECT_EQ(ids(qv::payment::ListPaidChecks(day, std::nullopt)), (std::vector<long>{13, 12, 10}));
    // A start after the end gives an empty list, not an error.
    EXPECT_TRUE(qv::payment::ListPaidChecks(day.addDays(1), day).empty());
    const auto list = qv::payment::ListPaidChecks(day, day);
    EXPECT_EQ(list[1].priceText, "80.0");
    EXPECT_EQ(list[1].server, "Amy");
    // The check's date as every list shows it: the settings' date format and the one time format.
    EXPECT_EQ(list[0].checkDate, "2026/03/04 11:59 PM");
}

TEST_F(PaymentVoid, VoidingReopensTheCheckAndRecomputesEverySession)
{
    ASSERT_EQ(qv::payment::VoidPayment(kCheck), SettleResult::Ok);
    // Three void rows are the two current payments plus the earlier one; the next line counts only
    // those voided by this call, under employee 7.
    EXPECT_EQ(Count("P_Payment", "PaymentStatus='V'"), 3);
    EXPECT_EQ(Count("P_Payment", "PaymentStatus='V' AND VoidBy=7 AND VoidDate IS NOT NULL"), 2);
    // The earlier void keeps its own time and voider.
    EXPECT_EQ(One("SELECT VoidBy FROM P_Payment WHERE id=3").toInt(), 9);
    EXPECT_EQ(CheckStatus(kCheck), "O");
    EXPECT_TRUE(One("SELECT CloseCheckTime FROM P_Check WHERE id=10").isNothing());
    EXPECT_EQ(One("SELECT Tips FROM P_Check WHERE id=10").toCurrency(), Currency());
    // With no current payment left, cash in session 4 falls from 30 to 0 and card in session 5
    // from 55 to 0.
    EXPECT_EQ(Figure("CalCashPaymentReceived", 4), Currency());
    EXPECT_EQ(Figure("CalCCPaymentReceived", 5), Currency());
    EXPECT_EQ(Count("P_Tables", "TableStatus='ORDERED'"), 2);
    EXPECT_TRUE(WasShown(3678));
    // The rows still exist but are all void, and the check is open again, so it leaves the list
    // even with no date limits.
    EXPECT_TRUE(qv::payment::ListPaidChecks(std::nullopt, std::nullopt).empty());
}

TEST_F(PaymentVoid, RefusedRightsChangesOrFailuresWriteNothing)
{
    struct Case {
        const char* name;
        bool superUser;
        const char* checkStatus;
        const char* failingTable;
        SettleResult result;
    };
    // The last two cases break one table each. When the session figures cannot be written, the
    // payments and the check must still be as they were, so all the writes have to stand or fall
    // together.
    const std::vector<Case> cases = {
        {"right refused, no other login", false, "C", nullptr, SettleResult::Failed},
        {"reopened elsewhere meanwhile", true, "O", nullptr, SettleResult::CheckChanged},
        {"payment write fails", true, "C", "P_Payment", SettleResult::Failed},
        {"session figures fail", true, "C", "P_CashRegHistory", SettleResult::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the test for message 3678 sees only what this case
        // showed.
        user.shown.clear();
        qv::g().gIsSuperUser = c.superUser;
        // Without the right another login is asked for; the script cancels it, which makes the
        // refusal final.
        if (!c.superUser) user.ScriptLoginCancel();
        Exec("UPDATE P_Check SET CheckStatus=? WHERE id=10", {QString::fromLatin1(c.checkStatus)});
        if (c.failingTable) FailWritesOf(c.failingTable);
        EXPECT_EQ(qv::payment::VoidPayment(kCheck), c.result);
        // The triggers must go before the next case, or its failure could come from this one's.
        if (c.failingTable) {
            Exec(QStringLiteral("DROP TRIGGER fail_%1").arg(QString::fromLatin1(c.failingTable)));
            Exec(QStringLiteral("DROP TRIGGER faili_%1").arg(QString::fromLatin1(c.failingTable)));
        }
        // The one void row is the earlier payment from SetUp; a second would mean that a refused
        // call had written.
        EXPECT_EQ(Count("P_Payment", "PaymentStatus='V'"), 1);
        EXPECT_EQ(CheckStatus(kCheck), QString::fromLatin1(c.checkStatus));
        EXPECT_EQ(Figure("CalCCPaymentReceived", 5), Cur("55"));
        EXPECT_FALSE(WasShown(3678));
        // Undoes the "reopened elsewhere" status for the next case.
        Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=10");
    }
}

// A check's stock goes once for what it sold, however often its payments are voided and it is
// paid again, by quick cash or the tender form, or its payments are changed.
TEST_F(PaymentVoid, ACheckPaidAgainAfterItsPaymentVoidLosesItsStockOnce)
{
    // Each F1 uses one unit of item 1, one unit to a pack. The check sells 2 at 10, so the stock
    // should go from 100 to 98 once and its total is 20.
    AddItem(1, QStringLiteral("F1"), QStringLiteral("F"), 10);
    Exec("INSERT INTO P_InventoryItem (id,RecipeUnitPerPack,PackSizeQtyOnHand,rec_status) VALUES (1,1,100,'A')");
    Exec("INSERT INTO P_FoodItemInventory (FoodItemId,InventoryItemId,UnitUse) VALUES (1,1,1)");
    AddDineInCheck(11, "0011", {}, 20);
    AddLine(11, 1, QStringLiteral("F"), 2, 10);
    const auto onHand = [] { return One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(); };
    // Both settings are needed for stock to be taken when a check closes.
    qv::g().gAutoDepleteInventory = true;
    qv::g().gDepleteInvWhenCloseCheck = true;

    ASSERT_EQ(qv::payment::QuickCashSettle(11, kSession, Cur("20"), Cur("20")), SettleResult::Ok);
    EXPECT_EQ(onHand(), 98);
    ASSERT_EQ(qv::payment::VoidPayment(11), SettleResult::Ok);
    // The void does not put the stock back. That is why paying again must take nothing: a second
    // depletion would leave 96.
    EXPECT_EQ(onHand(), 98);
    ASSERT_EQ(qv::payment::QuickCashSettle(11, kSession, Cur("20"), Cur("20")), SettleResult::Ok);
    EXPECT_EQ(onHand(), 98);

    ASSERT_EQ(qv::payment::VoidPayment(11), SettleResult::Ok);
    // The last argument is 0 to settle the reopened check and 1, further down, to change the
    // payments of a closed one. Load has to succeed before lines are added or removed.
    qv::payment::CashierLogic settle(11, Cur("20"), 0);
    ASSERT_TRUE(settle.Load());
    settle.AddCash(Cur("20"));
    ASSERT_EQ(settle.UpdateDB(false), SettleResult::Ok);
    EXPECT_EQ(CheckStatus(11), "C");
    EXPECT_EQ(onHand(), 98);

    qv::payment::CashierLogic change(11, Cur("20"), 1);
    ASSERT_TRUE(change.Load());
    // Swaps the loaded cash line for an equal one, so the check is saved again with the same total
    // and nothing new sold.
    change.RemoveLine(0);
    change.AddCash(Cur("20"));
    ASSERT_EQ(change.UpdateDB(false), SettleResult::Ok);
    EXPECT_EQ(onHand(), 98);
    qv::g().gAutoDepleteInventory = false;
    qv::g().gDepleteInvWhenCloseCheck = false;
}

} // namespace
