// Voiding a check and reverting the void: reasons, lines, payments, quantities, tables and
// register sessions, each as one transaction.
#include "RulesFixture.h"
#include "rules/Voids.h"

using namespace qv::rules;

namespace {

// Each test starts from check 1, open, with three lines of item 10: 2 units live, 1 served, and 3
// already void. Only the live line may move the sold counter, so it goes 6 to 4 on a void and back
// to 6 on a revert. The different quantities make a wrongly counted line show up in the total.
class Voids : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddItem(10, 12, "F", 8, 10, 6); // restricted, 6 sold
        AddCheck(1, 2, "O");
        live = AddLine(1, 10, "F", 2, 8);
        served = AddLine(1, 10, "F", 1, 8, 0, 0, "S");
        earlierVoid = AddLine(1, 10, "F", 3, 8, 0, 0, "V");
        // Reason 9 and employee 5 differ from the reason 4 and user 7 of the voids under test, so
        // overwriting this line's own void data would be noticed.
        Exec("UPDATE P_CheckDtls SET VoidReasonId=9,VoidDate='2026-03-04 11:00:00',VoidBy=5 WHERE id=?", {earlierVoid});
        // Two payments in two register sessions, one voided on its own before the check void.
        Exec("INSERT INTO P_Payment (id,CheckID,CashRegHistId,Amount,PaymentStatus) VALUES (1,1,20,10,'C')");
        Exec("INSERT INTO P_Payment (id,CheckID,CashRegHistId,Amount,PaymentStatus) VALUES (2,1,21,6,'C')");
        // Session 22 belongs to this payment alone. If it turned up among the updated sessions,
        // the check void would have touched a payment that was already void.
        Exec("INSERT INTO P_Payment (id,CheckID,CashRegHistId,Amount,PaymentStatus,VoidDate,VoidBy) VALUES"
             " (3,1,22,4,'V','2026-03-04 11:30:00',5)");
        // The check sits at two tables (combined), and another check elsewhere.
        Exec("INSERT INTO P_ResTableCheck (id,CheckId,table_id) VALUES (1,1,1),(2,1,2)");
    }
    static double Sold() { return One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=10").toDouble(); }
    static QString Status(long line) { return One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=?", {line}).toString(); }
    static QString PayStatus(long id) { return One("SELECT PaymentStatus FROM P_Payment WHERE id=?", {id}).toString(); }
    long live = 0, served = 0, earlierVoid = 0;
};

TEST_F(Voids, VoidOfAnOpenCheckAndItsReversalRestoreExactlyWhatChanged)
{
    // Queued answers are used up by the reason prompt, so each void that gets as far as asking
    // needs its own push beforehand.
    user.pickAnswers.push_back(4);
    ASSERT_TRUE(VoidCheckProc(1, false));
    ASSERT_EQ(user.pickAsked.size(), 1u);
    EXPECT_TRUE(user.pickAsked[0].contains(QStringLiteral("p_VoidReason")));
    qv::Recordset c = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Check WHERE id=1"));
    EXPECT_EQ(c["CheckStatus"].toString(), QStringLiteral("V"));
    EXPECT_EQ(c["LastCheckStatus"].toString(), QStringLiteral("O"));
    EXPECT_EQ(c["VoidReasonId"].toInt(), 4);
    EXPECT_EQ(c["VoidBy"].toInt(), 7);
    EXPECT_EQ(c["VoidDate"].toString(), QStringLiteral("2026-03-04 12:00:00"));
    for (long l : {live, served, earlierVoid}) EXPECT_EQ(Status(l), QStringLiteral("V"));
    EXPECT_TRUE(One("SELECT StatusChanged FROM P_CheckDtls WHERE id=?", {live}).toBool());
    // The earlier void keeps its own data.
    EXPECT_EQ(One("SELECT VoidReasonId FROM P_CheckDtls WHERE id=?", {earlierVoid}).toInt(), 9);
    // 6 sold less the live 2 gives 4. Returning the served unit as well would give 3, and
    // returning the earlier void again would give 1.
    EXPECT_EQ(Sold(), 4); // only the live 2 come back
    EXPECT_EQ(PayStatus(1), QStringLiteral("V"));
    EXPECT_EQ(PayStatus(2), QStringLiteral("V"));
    EXPECT_EQ(One("SELECT VoidBy FROM P_Payment WHERE id=3").toInt(), 5);
    // The vector comparison also fixes order and count: each session is updated once, 20 before
    // 21.
    EXPECT_EQ(sessionsUpdated, (std::vector<long>{20, 21}));
    EXPECT_EQ(tablesSynced, (std::vector<long>{1, 2}));
    EXPECT_TRUE(WasShown(4241));
    EXPECT_TRUE(voidTicketsPrinted.empty());

    // Both lists grow with every call, so they are emptied here to let the later comparisons see
    // the revert's calls alone.
    sessionsUpdated.clear();
    tablesSynced.clear();
    ASSERT_TRUE(RevertVoidCheckProc(1));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("O"));
    EXPECT_TRUE(One("SELECT LastCheckStatus FROM P_Check WHERE id=1").isNull());
    EXPECT_TRUE(One("SELECT VoidReasonId FROM P_Check WHERE id=1").isNull());
    EXPECT_EQ(Status(live), QStringLiteral("N"));
    EXPECT_EQ(Status(served), QStringLiteral("S"));
    EXPECT_EQ(Status(earlierVoid), QStringLiteral("V"));
    EXPECT_EQ(One("SELECT VoidBy FROM P_CheckDtls WHERE id=?", {earlierVoid}).toInt(), 5);
    // 4 plus the live 2 is 6 again; adding the served unit too would give 7.
    EXPECT_EQ(Sold(), 6); // the served line is not counted twice
    EXPECT_EQ(PayStatus(1), QStringLiteral("C"));
    EXPECT_EQ(PayStatus(2), QStringLiteral("C"));
    EXPECT_EQ(PayStatus(3), QStringLiteral("V")); // voided on its own: stays void
    EXPECT_EQ(One("SELECT VoidDate FROM P_Payment WHERE id=3").toString(), QStringLiteral("2026-03-04 11:30:00"));
    EXPECT_EQ(sessionsUpdated, (std::vector<long>{20, 21}));
    EXPECT_EQ(tablesSynced, (std::vector<long>{1, 2}));

    EXPECT_FALSE(RevertVoidCheckProc(1)); // not void any more
}

TEST_F(Voids, VoidingAVoidCheckIsRefused)
{
    user.pickAnswers.push_back(4);
    ASSERT_TRUE(VoidCheckProc(1, false));
    // Cleared so that text 90801 can only come from the second attempt.
    user.shown.clear();
    user.pickAnswers.push_back(4);
    EXPECT_FALSE(VoidCheckProc(1, false));
    EXPECT_TRUE(WasShown(90801));
    // Still one prompt, although a second answer was queued: the refusal comes before the reason
    // is asked for.
    EXPECT_EQ(user.pickAsked.size(), 1u);
    // A second void that ran through would save "V" over the remembered "O", and a later revert
    // could no longer reopen the check. The same holds for the line's OldOrderItemStatus below.
    EXPECT_EQ(One("SELECT LastCheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("O"));
    EXPECT_EQ(One("SELECT OldOrderItemStatus FROM P_CheckDtls WHERE id=?", {live}).toString(), QStringLiteral("N"));
    EXPECT_EQ(Sold(), 4);
}

TEST_F(Voids, CancellingTheReasonChangesNothing)
{
    // No answer is queued, so the reason choice counts as cancelled. Tickets are requested with
    // true, yet nothing may be shown: the cancel ends the call before any ticket question.
    EXPECT_FALSE(VoidCheckProc(1, true));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("O"));
    EXPECT_EQ(Status(live), QStringLiteral("N"));
    EXPECT_EQ(Sold(), 6);
    EXPECT_EQ(PayStatus(1), QStringLiteral("C"));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Voids, AFailureHalfWayLeavesTheCheckAsItWas)
{
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves earlier changes of the open
    // transaction in place. The check, line and quantity therefore read as before only if the void
    // rolls back the whole transaction.
    Exec("CREATE TEMP TRIGGER refuse_pay BEFORE UPDATE ON P_Payment BEGIN SELECT RAISE(ABORT,'refused'); END");
    user.pickAnswers.push_back(4);
    EXPECT_FALSE(VoidCheckProc(1, false));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("O"));
    EXPECT_EQ(Status(live), QStringLiteral("N"));
    EXPECT_EQ(Sold(), 6);
    EXPECT_TRUE(sessionsUpdated.empty());
    EXPECT_FALSE(WasShown(4241));

    // The revert needs a void check to work on, so the block is lifted for one successful void,
    // and the lines are then blocked instead.
    Exec("DROP TRIGGER refuse_pay");
    user.pickAnswers.push_back(4);
    ASSERT_TRUE(VoidCheckProc(1, false));
    Exec("CREATE TEMP TRIGGER refuse_lines BEFORE UPDATE ON P_CheckDtls BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(RevertVoidCheckProc(1));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("V"));
    EXPECT_EQ(Sold(), 4);
    EXPECT_EQ(PayStatus(1), QStringLiteral("V"));
}

TEST_F(Voids, ARegisterSessionWhoseFiguresCannotBeWrittenUndoesTheVoidAndTheRevert)
{
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=1");
    bool failing = true;
    // The lambda holds failing by reference, so the flag switches the refusal on and off without
    // installing the hook again. Only session 21 refuses; payment 1 in session 20 must be undone
    // along with it.
    qv::rules::hooks().UpdateCashRegHistory.Install([&](long session) { return !(failing && session == 21); });
    user.pickAnswers.push_back(4);
    EXPECT_FALSE(VoidCheckProc(1, false));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("C"));
    EXPECT_EQ(PayStatus(1), QStringLiteral("C"));
    EXPECT_EQ(PayStatus(2), QStringLiteral("C"));
    EXPECT_EQ(Status(live), QStringLiteral("N"));
    EXPECT_FALSE(WasShown(4241));

    failing = false;
    user.pickAnswers.push_back(4);
    ASSERT_TRUE(VoidCheckProc(1, false));
    failing = true;
    EXPECT_FALSE(RevertVoidCheckProc(1));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("V"));
    EXPECT_EQ(PayStatus(1), QStringLiteral("V"));
    EXPECT_EQ(PayStatus(2), QStringLiteral("V"));
    EXPECT_EQ(Status(live), QStringLiteral("V"));
}

TEST_F(Voids, PaidCheckKeepsItsQuantitiesAndComesBackPaid)
{
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=1");
    user.pickAnswers.push_back(4);
    ASSERT_TRUE(VoidCheckProc(1, false));
    EXPECT_EQ(One("SELECT LastCheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("C"));
    // Unlike the open check, whose void brings the counter to 4, a check in status "C" leaves it
    // at 6 in both directions.
    EXPECT_EQ(Sold(), 6);
    ASSERT_TRUE(RevertVoidCheckProc(1));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=1").toString(), QStringLiteral("C"));
    EXPECT_EQ(Sold(), 6);
    EXPECT_EQ(PayStatus(1), QStringLiteral("C"));
}

TEST_F(Voids, AReversalTakesBackTheCancellationStillWaitingForTheKitchen)
{
    // A line the kitchen has, and one never sent, on a check voided without its tickets: brought
    // back, neither may go to the kitchen as cancelled, and the unsent one must still go as an
    // order. Once the cancellation was printed, the lines keep what the kitchen was told.
    struct Case {
        bool sent;
        bool cancellationPrinted;
        bool changeAfter;
        // A null QVariant means RequestAction must be NULL after the revert, which is different
        // from an expected 0.
        QVariant actionAfter;
        bool printedAfter;
    };
    const Case cases[] = {
        {false, false, false, QVariant(), false},
        {true, false, false, QVariant(), true},
        {true, true, false, QVariant(0), true},
    };
    // All cases share check 1 and its live line. Each round ends with a revert, so the next one
    // finds the check open again.
    for (const Case& c : cases) {
        // Resets what the previous round left in the kitchen columns; Printed is stored as -1 for
        // true.
        Exec("UPDATE P_CheckDtls SET Printed=?,StatusChanged=0,RequestAction=NULL,CancelPrinted=0 WHERE id=?",
             {c.sent ? -1 : 0, live});
        user.pickAnswers.push_back(4);
        ASSERT_TRUE(VoidCheckProc(1, false));
        // Stands in for printing the cancellation: it clears the pending change on the lines that
        // have one and marks them printed, so the revert finds nothing left to take back.
        if (c.cancellationPrinted)
            Exec("UPDATE P_CheckDtls SET StatusChanged=0,Printed=-1,CancelPrinted=-1 WHERE CheckId=1 AND StatusChanged<>0");
        ASSERT_TRUE(RevertVoidCheckProc(1));
        qv::Recordset r = qv::g().gConn->Query(
            QStringLiteral("SELECT StatusChanged,RequestAction,Printed FROM P_CheckDtls WHERE id=?"), {live});
        EXPECT_EQ(Status(live), QStringLiteral("N"));
        EXPECT_EQ(r[0].toBool(), c.changeAfter) << "sent " << c.sent << ", printed " << c.cancellationPrinted;
        // Nullness is compared before the value, because a null converts to 0 and would pass for
        // the 0 expected in the third case.
        EXPECT_EQ(r[1].isNull(), c.actionAfter.isNull()) << "sent " << c.sent << ", printed " << c.cancellationPrinted;
        if (!c.actionAfter.isNull()) EXPECT_EQ(r[1].toInt(), c.actionAfter.toInt());
        EXPECT_EQ(r[2].toBool(), c.printedAfter) << "sent " << c.sent << ", printed " << c.cancellationPrinted;
    }
}

TEST_F(Voids, QuickServiceCheckWithoutTableOrPayments)
{
    // This check gets no lines, payments or table rows, so the void must succeed with nothing to
    // update and must leave check 1's tables and sessions alone.
    AddCheck(2, 1, "O");
    user.pickAnswers.push_back(4);
    ASSERT_TRUE(VoidCheckProc(2, false));
    EXPECT_TRUE(tablesSynced.empty());
    EXPECT_TRUE(sessionsUpdated.empty());
}

TEST_F(Voids, VoidTicketsAreOfferedOnRequest)
{
    qv::g().gDinePrintPreviewKitchenTicket = true;
    user.pickAnswers.push_back(4);
    user.Answer(qv::vbYes);
    ASSERT_TRUE(VoidCheckProc(1, true));
    EXPECT_TRUE(WasShown(3659));
    // The whole list is compared: one ticket run, for check 1 and no other.
    EXPECT_EQ(voidTicketsPrinted, std::vector<long>{1});
    EXPECT_TRUE(WasShown(4241));
}

} // namespace
