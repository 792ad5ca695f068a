// Quick cash: one cash row and the close of the check in one transaction, the amount pad, the
// blind tender, the payment display and the receipt.
#include "PaymentFixture.h"
#include "payment/QuickCash.h"

using namespace paymenttest;
using qv::payment::SettleResult;

namespace {

class QuickCash : public PaymentTest {};

TEST_F(QuickCash, KeyedTendersSettleOrAreRefused)
{
    // An empty pad value means the pad is cancelled if it is shown at all. For the blind tender it
    // proves that the pad was not asked, since a cancel would have stopped the payment.
    struct Case {
        const char* name;
        const char* due;
        std::optional<Currency> pad;
        bool blind;
        bool settles;
        QStringList rows;
        bool padShown;
    };
    // Cash is rounded to tenths: 12.36 due is settled as 12.4, and the payment row holds 12.4 as
    // well. 79.9 against 80 is refused. With nothing due the payment is refused before the pad
    // opens, while a blind tender takes the due itself as the amount handed over.
    const std::vector<Case> cases = {
        {"tender over the due", "80", Cur("100"), false, true, {"0 80 100 0 C 5"}, true},
        {"exact tender", "12.36", Cur("12.4"), false, true, {"0 12.4 12.4 0 C 5"}, true},
        {"tender below the due", "80", Cur("79.9"), false, false, {}, true},
        {"pad cancelled", "80", std::nullopt, false, false, {}, true},
        {"nothing due", "0", Cur("0"), false, false, {}, false},
        {"blind tender takes the due", "80", std::nullopt, true, true, {"0 80 80 0 C 5"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one check, so its payments, status, amount and tables are set back each
        // time. The subtotal has to equal the due passed in, because a differing amount is refused
        // as changed.
        Exec("DELETE FROM P_Payment");
        Exec("UPDATE P_Check SET CheckStatus='O', ItemSubTotal=?", {Cur(c.due)});
        Exec("UPDATE P_Tables SET TableStatus='ORDERED'");
        // Replaces the whole queue, since cases that never open the pad leave their answer behind.
        padAnswers = {c.pad};
        padPresets.clear();
        displays.clear();
        receipts.clear();
        user.shown.clear();
        qv::g().gBlindSettleCashTender = c.blind;
        // Set anew for each case because the call may change this variable.
        long session = kSession;
        EXPECT_EQ(qv::payment::TakeCashPayment(kCheck, Cur(c.due), session), c.settles);
        EXPECT_EQ(PaymentRows(kCheck), c.rows);
        EXPECT_EQ(padPresets.size(), c.padShown ? 1u : 0u);
        if (c.padShown) {
            EXPECT_EQ(padPresets[0], qv::payment::RoundTender(Cur(c.due)));
        }
        EXPECT_EQ(CheckStatus(kCheck), c.settles ? "C" : "O");
        EXPECT_EQ(Count("P_Tables", "TableStatus='BILLED'"), c.settles ? 2 : 0);
        if (c.settles) {
            ASSERT_EQ(displays.size(), 1u);
            // A blind tender has no counted cash, so no change is shown. Otherwise the change is
            // the tender less the rounded due: 100 - 80 = 20, or 12.4 - 12.4 = 0.
            EXPECT_EQ(displays[0].showChange, !c.blind);
            EXPECT_EQ(displays[0].net, qv::payment::RoundTender(Cur(c.due)));
            if (!c.blind) {
                EXPECT_EQ(displays[0].change, *c.pad - qv::payment::RoundTender(Cur(c.due)));
            }
            ASSERT_EQ(receipts.size(), 1u);
            EXPECT_FALSE(One("SELECT CloseCheckTime FROM P_Check WHERE id=?", {kCheck}).isNothing());
            // The figure equals this payment alone although earlier cases paid into the same
            // session: their rows are deleted, and the figure is recomputed from what remains, not
            // added to.
            EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), qv::payment::RoundTender(Cur(c.due)));
        } else {
            EXPECT_TRUE(displays.empty());
            EXPECT_TRUE(receipts.empty());
        }
    }
    qv::g().gBlindSettleCashTender = false;
}

TEST_F(QuickCash, ATenderBelowTheDueIsNamed)
{
    padAnswers = {Cur("50")};
    long session = kSession;
    EXPECT_FALSE(qv::payment::TakeCashPayment(kCheck, Cur("80"), session));
    EXPECT_TRUE(WasShown(4295));
}

TEST_F(QuickCash, ANegativeAmountDueIsNeverPaidOutInCash)
{
    // A refund line left the check owing the guest 5.
    Exec("UPDATE P_Check SET ItemSubTotal=10, DiscountTotal=-15 WHERE id=?", {kCheck});
    // An answer is ready, yet padPresets must stay empty: the refusal has to come before the pad
    // opens.
    padAnswers = {Cur("0")};
    long session = kSession;
    EXPECT_FALSE(qv::payment::TakeCashPayment(kCheck, Cur("-5"), session));
    EXPECT_TRUE(WasShown(95008));
    EXPECT_TRUE(padPresets.empty());
    // The settle call refuses by itself too, so a caller that skips TakeCashPayment cannot pay
    // cash out, even with a tender equal to the due.
    EXPECT_EQ(qv::payment::QuickCashSettle(kCheck, kSession, Cur("-5"), Cur("-5")), SettleResult::Failed);
    EXPECT_EQ(Count("P_Payment"), 0);
    EXPECT_EQ(CheckStatus(kCheck), "O");
}

TEST_F(QuickCash, AnAmountChangedSinceTheListWasReadIsNotSettled)
{
    // 100 covers both the old 80 and the new 92, so the refusal can only come from the changed
    // amount and not from a short tender.
    padAnswers = {Cur("100")};
    Exec("UPDATE P_Check SET ItemSubTotal=92 WHERE id=?", {kCheck});
    long session = kSession;
    EXPECT_FALSE(qv::payment::TakeCashPayment(kCheck, Cur("80"), session));
    EXPECT_TRUE(WasShown(35500));
    EXPECT_EQ(Count("P_Payment"), 0);
    EXPECT_EQ(CheckStatus(kCheck), "O");
    EXPECT_TRUE(receipts.empty());
}

TEST_F(QuickCash, TheCheckClosesOnlyWithItsPayment)
{
    // Breaks the writes one table at a time. With P_Payment failing the check must stay open; with
    // P_Tables failing the payment row and the close must both be undone.
    FailWritesOf("P_Payment");
    EXPECT_EQ(qv::payment::QuickCashSettle(kCheck, kSession, Cur("80"), Cur("100")), SettleResult::Failed);
    EXPECT_EQ(CheckStatus(kCheck), "O");
    // Both triggers are dropped so that the second failure can come from P_Tables alone.
    Exec("DROP TRIGGER fail_P_Payment");
    Exec("DROP TRIGGER faili_P_Payment");
    FailWritesOf("P_Tables");
    EXPECT_EQ(qv::payment::QuickCashSettle(kCheck, kSession, Cur("80"), Cur("100")), SettleResult::Failed);
    EXPECT_EQ(Count("P_Payment"), 0);
    EXPECT_EQ(CheckStatus(kCheck), "O");
}

TEST_F(QuickCash, TwoCashiersNeverSettleOneCheck)
{
    EXPECT_EQ(qv::payment::QuickCashSettle(kCheck, kSession, Cur("80"), Cur("80")), SettleResult::Ok);
    // The same arguments as before, but the check is now closed; the second call has to notice
    // that from the database and add no row.
    EXPECT_EQ(qv::payment::QuickCashSettle(kCheck, kSession, Cur("80"), Cur("80")), SettleResult::CheckChanged);
    EXPECT_EQ(Count("P_Payment"), 1);
    // What the second cashier is told.
    padAnswers = {Cur("80")};
    long session = kSession;
    EXPECT_FALSE(qv::payment::TakeCashPayment(kCheck, Cur("80"), session));
    EXPECT_TRUE(WasShown(9811));
    EXPECT_TRUE(receipts.empty());
}

TEST_F(QuickCash, AClosedSessionIsRefusedAndTheRegisterChoiceOffered)
{
    // Closes session 5 before session 6 is added; the other way round, this update without a WHERE
    // would close both.
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-03-04 11:59:00', SignIOStatus='O'");
    AddSession(6, 3);
    chooseRegister = 3;
    // Register 2 now has no session and register 3 has session 6, so the choice below leads to a
    // usable one.
    qv::payment::hooks().GetCashRegHistId.Install([](long reg) { return reg == 3 ? 6L : 0L; });
    padAnswers = {Cur("80")};
    long session = kSession;
    // The first call takes no money even though a new register was chosen. It only moves session
    // to 6, and the cashier has to start the payment again.
    EXPECT_FALSE(qv::payment::TakeCashPayment(kCheck, Cur("80"), session));
    EXPECT_TRUE(WasShown(9812));
    EXPECT_EQ(registerChoices, 1);
    EXPECT_EQ(session, 6);
    EXPECT_EQ(Count("P_Payment"), 0);
    // Scripts the pad afresh, so the second call does not depend on whether the first one used its
    // answer.
    padAnswers = {Cur("80")};
    EXPECT_TRUE(qv::payment::TakeCashPayment(kCheck, Cur("80"), session));
    EXPECT_EQ(PaymentRows(kCheck), QStringList{"0 80 80 0 C 6"});
}

TEST_F(QuickCash, TheCashGoesIntoTheRegisterNowInUse)
{
    // The list was read on register 2; the settle test has since moved the workstation to
    // register 3, while register 2's session is still open for someone else.
    AddSession(6, 3);
    // The scripted GetCashRegHistId answers 0 for register 3, so only the row added above ties
    // that register to session 6.
    qv::g().gCashRegisterId = 3;
    padAnswers = {Cur("100")};
    long session = kSession;
    EXPECT_TRUE(qv::payment::TakeCashPayment(kCheck, Cur("80"), session));
    EXPECT_EQ(PaymentRows(kCheck), QStringList{"0 80 100 0 C 6"});
    // The caller's variable is updated as well, so its next payment starts from the right session.
    EXPECT_EQ(session, 6);
    EXPECT_EQ(Figure("CalCashPaymentReceived", 6), Cur("80"));
    // Nothing may reach session 5, although it is still open and was the one passed in.
    EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), Currency());
}

TEST_F(QuickCash, CloseTimeDepletionFollowsTheSettings)
{
    AddItem(1, QStringLiteral("F1"), QStringLiteral("F"), 10);
    AddLine(kCheck, 1, QStringLiteral("F"), 2, 10);
    Exec("INSERT INTO P_InventoryItem (id,RecipeUnitPerPack,rec_status) VALUES (1,1,'A')");
    Exec("INSERT INTO P_FoodItemInventory (FoodItemId,InventoryItemId,UnitUse) VALUES (1,1,1)");
    const auto used = [] { return One("SELECT COUNT(*) FROM P_InventoryUsage").toInt(); };
    AddDineInCheck(11, "0011", {}, 10);
    AddLine(11, 1, QStringLiteral("F"), 1, 10);
    // Brings the check's amount in line with its one food line, 2 at 10, so that the due of 20
    // passed below matches.
    Exec("UPDATE P_Check SET ItemSubTotal=20 WHERE id=?", {kCheck});
    qv::g().gAutoDepleteInventory = true;
    // Automatic depletion alone writes no usage when a check closes. The second setting is turned
    // on afterwards and tried on another check, because check 11 is already closed.
    ASSERT_EQ(qv::payment::QuickCashSettle(11, kSession, Cur("10"), Cur("10")), SettleResult::Ok);
    EXPECT_EQ(used(), 0);
    qv::g().gDepleteInvWhenCloseCheck = true;
    ASSERT_EQ(qv::payment::QuickCashSettle(kCheck, kSession, Cur("20"), Cur("20")), SettleResult::Ok);
    EXPECT_GT(used(), 0);
    qv::g().gAutoDepleteInventory = false;
    qv::g().gDepleteInvWhenCloseCheck = false;
}

} // namespace
