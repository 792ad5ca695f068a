/*
 * Takes a register session from sign-in to sign-out against the test database. CashInLogic opens a
 * session, CashOutLogic closes it, and both hold the counted notes and coins in a CashCount. The
 * tests work in the order of a screen: Load, then set quantities or ticks, then Save, with true to
 * finish or false to keep the work for later. Some alter the tables between Load and Save, where
 * Save has to notice the difference and write nothing. What was stored is mostly read back with
 * SQL, not from the object that saved it.
 */
#include "RegisterFixture.h"
#include "menu/CashRegisterBinding.h"
#include "register/CashInLogic.h"
#include "register/CashOutLogic.h"

using namespace qv::cashreg;
using qv::Currency;

namespace {
Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
} // namespace

class CountTest : public qvtest::RegisterTest {};

TEST_F(CountTest, BoxTextsReadAsTheirLeadingNumber)
{
    // Reading stops at the first character that is not a digit, and text without a leading digit
    // gives 0. At most five digits are taken, so 1234567 becomes 12345.
    const struct {
        const char* text;
        int qty;
    } cases[] = {{"3a", 3}, {"", 0}, {"x", 0}, {"1.", 1}, {"12", 12}, {"1234567", 12345}};
    for (const auto& c : cases) EXPECT_EQ(CashCount::LeadingNumber(QString::fromLatin1(c.text)), c.qty) << c.text;
}

TEST_F(CountTest, DenominationsComeLargestFirstAndKeepTheirCents)
{
    CashCount count;
    ASSERT_TRUE(count.LoadUnits());
    ASSERT_EQ(count.Rows(), 4);
    // Rows are numbered by falling value, not by id: 0 is 100, 1 is 20, 2 is 1 and 3 is 0.25. The
    // quantities set in the other tests rely on this order.
    EXPECT_EQ(count.Unit(0), C("100"));
    EXPECT_EQ(count.Unit(3), C("0.25"));
    // SetQtyText returns the cleaned text, so the box can show what was really counted. Three
    // times 0.25 is 0.75, and with 2 x 20 the total is 40.75.
    EXPECT_EQ(count.SetQtyText(3, QStringLiteral("3a")), QStringLiteral("3"));
    count.SetQty(1, 2);
    EXPECT_EQ(count.LineTotal(3), C("0.75"));
    EXPECT_EQ(count.Total(), C("40.75"));
}

TEST_F(CountTest, MoreThanTwelveDenominationsAreRefused)
{
    // Nine more on top of the fixture's four make 13, one over the limit.
    Exec("INSERT INTO P_CashUnit (id, CashUnitAmt) VALUES "
         "(5,50),(6,10),(7,5),(8,2),(9,0.5),(10,0.1),(11,0.2),(12,1000),(13,500);");
    CashInLogic in;
    EXPECT_FALSE(in.Load(1));
    EXPECT_TRUE(in.TooManyUnits());
    // Save after a failed Load must refuse by itself and create no session.
    EXPECT_EQ(in.Save(true, 5), SaveOutcome::Refused);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory").toInt(), 0);
}

class SignInTest : public qvtest::RegisterTest {};

TEST_F(SignInTest, SaveThenDoneKeepsOneSessionAndWritesTheFloatOnlyAtDone)
{
    CashInLogic in;
    ASSERT_TRUE(in.Load(1));
    in.Count().SetQty(1, 2); // 2 x 20
    in.Count().SetQty(3, 4); // 4 x 0.25
    ASSERT_EQ(in.Save(false, 5), SaveOutcome::Saved);
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT id, SignIOStatus, CashInDate, CashInAmount FROM P_CashRegHistory"));
    ASSERT_EQ(rs.RecordCount(), 1);
    // 'I' marks a sign-in that is saved but not finished. CashInDate stays NULL until Save is
    // called with true, which also sets the status to 'C'.
    EXPECT_EQ(rs[1].toString(), QStringLiteral("I"));
    EXPECT_TRUE(rs[2].isNothing());

    // The saved count comes back on the next sign-in screen, which continues the session.
    CashInLogic again;
    ASSERT_TRUE(again.Load(1));
    EXPECT_EQ(again.Count().Qty(3), 4);
    EXPECT_EQ(again.OpenSessionId(), rs[0].toInt());
    // Nothing is counted again here, so the float of 41 (2 x 20 + 4 x 0.25) comes wholly from the
    // loaded count. The cashier stored is the one who finishes, 6, not the 5 who began.
    ASSERT_EQ(again.Save(true, 6), SaveOutcome::Saved);
    rs = qv::g().gConn->Query(
        QStringLiteral("SELECT SignIOStatus, CashInDate, CashInAmount, CashInCashierID, PayOut FROM P_CashRegHistory"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs[0].toString(), QStringLiteral("C"));
    EXPECT_FALSE(rs[1].isNothing());
    EXPECT_EQ(rs[2].toCurrency(), C("41"));
    EXPECT_EQ(rs[3].toInt(), 6);
    EXPECT_EQ(rs[4].toCurrency(), Currency());
    EXPECT_EQ(One("SELECT InOutType FROM P_CashRegCashItems WHERE CashRegisterId=1").toString(), QStringLiteral("I"));

    // Signed out since: the next sign-in counts afresh, not from the last one's count.
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 22:00:00',SignIOStatus='O'");
    // The count lines of the closed session are still in P_CashRegCashItems, so Load must not take
    // them up just because they belong to the same register. An OpenSessionId of 0 means that no
    // session is open.
    CashInLogic fresh;
    ASSERT_TRUE(fresh.Load(1));
    EXPECT_EQ(fresh.OpenSessionId(), 0);
    EXPECT_EQ(fresh.Count().Qty(1), 0);
    EXPECT_EQ(fresh.Count().Qty(3), 0);
    EXPECT_EQ(fresh.Count().Total(), Currency());
}

TEST_F(SignInTest, ASignInOfAnotherWorkstationInBetweenWritesNothing)
{
    CashInLogic in;
    ASSERT_TRUE(in.Load(1));
    in.Count().SetQty(0, 1);
    // Load saw no open session, but by the time of Save there is one. Save must neither add a
    // second nor take over the other cashier's, and its count lines must not be left behind
    // either.
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, SignIOStatus) "
         "VALUES (3,1,6,'2026-12-13 09:00:00',80,'C');");
    EXPECT_EQ(in.Save(true, 5), SaveOutcome::Changed);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory").toInt(), 1);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegCashItems").toInt(), 0);
}

TEST_F(SignInTest, OneOpenSessionPerRegisterIsKeptByTheDatabase)
{
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, SignIOStatus) VALUES (1,1,'C');");
    // Execute is called directly so that the refusal comes from the database itself and not from a
    // check in CashInLogic. The differing status 'I' does not help: what counts is that both
    // sessions are open on register 1.
    EXPECT_ANY_THROW(qv::g().gConn->Execute(
        QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, SignIOStatus) VALUES (2,1,'I')")));
    // Closed sessions and other registers are not held back.
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, SignIOStatus) VALUES (3,2,'C');"
         "INSERT INTO P_CashRegHistory (id, CashRegisterId, SignIOStatus, CashOutDate) VALUES (4,1,'C','2026-12-12 20:00:00');");
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory").toInt(), 3);
}

TEST_F(SignInTest, AFailedWriteLeavesNothingHalfDone)
{
    CashInLogic in;
    ASSERT_TRUE(in.Load(1));
    in.Count().SetQty(0, 1);
    // The trigger makes the insert of the session fail in the middle of Save. The count lines must
    // be gone as well, so both writes stand or fall together.
    Exec("CREATE TEMP TRIGGER fail BEFORE INSERT ON P_CashRegHistory BEGIN SELECT RAISE(ABORT,'refused'); END;");
    EXPECT_EQ(in.Save(true, 5), SaveOutcome::Failed);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegCashItems").toInt(), 0);
}

class SignOutTest : public qvtest::RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        OpenSessionWithPayments();
    }
};

TEST_F(SignOutTest, ThePaymentFixtureGivesTheSameFiguresEverywhere)
{
    CashOutLogic out;
    ASSERT_TRUE(out.Load(1));
    ASSERT_EQ(out.Items(CashOutLogic::Cards).size(), 2u);
    ASSERT_EQ(out.Items(CashOutLogic::Slips).size(), 2u);
    // Payment 4 has Verified 0 and therefore loads without a tick.
    EXPECT_FALSE(out.Items(CashOutLogic::Cards)[1].ticked);
    CashRegFigures f = out.Figures();
    // Cash is 10.25 + 4.75, as a NULL method and method 0 both mean cash. Cards are 30 + 12.26,
    // without the voided 99, and only the ticked 30 is actual. Expected cash adds the float of 50
    // to 15, giving 65; with cards 42.26 and slips 10 the total is 117.26.
    EXPECT_EQ(f.CalCashPaymentReceived, C("15"));
    EXPECT_EQ(f.CalCCPaymentReceived, C("42.26"));
    EXPECT_EQ(f.CalCCCount, 2);
    EXPECT_EQ(f.ActCCPaymentReceived, C("30"));
    EXPECT_EQ(f.CalSlipsPaymentReceived, C("10"));
    EXPECT_EQ(f.ActSlipsCount, 1);
    EXPECT_EQ(f.ExpectedCash(), C("65"));
    EXPECT_EQ(f.ExpectedTotal(), C("117.26"));

    // Ticking 12.26 moves the card figures by 12.26 exactly: no false discrepancy.
    out.Toggle(CashOutLogic::Cards, 1);
    out.VerifyAll(CashOutLogic::Slips);
    out.Count().SetQty(1, 3); // 60
    out.Count().SetQty(2, 5); // 5
    // The figures are fetched again because f still holds those from before the ticks and the
    // count.
    f = out.Figures();
    EXPECT_EQ(f.CCDiscrepancy(), Currency());
    EXPECT_EQ(f.SlipsCountDiscrepancy(), 0);
    EXPECT_EQ(f.TotalDiscrepancy(), Currency());
    ASSERT_EQ(out.Save(true, 5), SaveOutcome::Saved);

    // The stored session, its view and a recomputation agree with the screen.
    auto rs = qv::g().gConn->Query(
        QStringLiteral("SELECT CashOutAmount, ActCCPaymentReceived, ActCCCount, CashOutDate, ExpectedBalance, ActBalance, "
                       "BalanceDiscrepancies, CashOutCashierID FROM qryCashRegHistory WHERE id=7"));
    EXPECT_EQ(rs[0].toCurrency(), C("65"));
    EXPECT_EQ(rs[1].toCurrency(), C("42.26"));
    EXPECT_EQ(rs[2].toInt(), 2);
    EXPECT_FALSE(rs[3].isNothing());
    EXPECT_EQ(rs[4].toCurrency(), f.ExpectedTotal());
    EXPECT_EQ(rs[5].toCurrency(), f.ActualTotal());
    EXPECT_EQ(rs[6].toCurrency(), Currency());
    EXPECT_EQ(rs[7].toInt(), 5);
    // The recomputation works from the stored payments, so it gives 42.26 only if Save wrote the
    // new tick to payment 4 too.
    ASSERT_TRUE(CommonRoutines::UpdateCashRegHistory(7));
    EXPECT_EQ(One("SELECT ActCCPaymentReceived FROM P_CashRegHistory WHERE id=7").toCurrency(), C("42.26"));
    // The four are payments 3 to 6. Those ticked beforehand are also marked with the cashier who
    // signs out, while the cash payments are not verified at all.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment WHERE Verified<>0 AND VerifiedBy=5").toInt(), 4);
    EXPECT_EQ(One("SELECT Verified FROM P_Payment WHERE id=7").toInt(), -1); // the void is not touched
    EXPECT_TRUE(One("SELECT VerifiedBy FROM P_Payment WHERE id=7").isNothing());
}

TEST_F(SignOutTest, AShortCountShowsTheShortageAndIsStored)
{
    CashOutLogic out;
    ASSERT_TRUE(out.Load(1));
    out.Count().SetQty(1, 3);
    out.Count().SetQty(2, 4);
    out.Count().SetQty(3, 3); // 64.75: 0.25 short
    const CashRegFigures f = out.Figures();
    // A discrepancy is actual minus expected, so a shortage is negative. The total adds cash
    // -0.25, cards -12.26 and slips -2 (8 ticked of 10), which makes -14.51. It does not keep the
    // session from being closed.
    EXPECT_EQ(f.CashDiscrepancy(), C("-0.25"));
    EXPECT_EQ(f.CCDiscrepancy(), C("-12.26"));
    EXPECT_EQ(f.CCCountDiscrepancy(), -1);
    EXPECT_EQ(f.TotalDiscrepancy(), C("-14.51"));
    ASSERT_EQ(out.Save(true, 5), SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT BalanceDiscrepancies FROM qryCashRegHistory WHERE id=7").toCurrency(), C("-14.51"));
}

TEST_F(SignOutTest, SaveOnlyKeepsTheSignInCashierAndComesBack)
{
    CashOutLogic out;
    ASSERT_TRUE(out.Load(1));
    out.Count().SetQty(2, 7);
    out.Toggle(CashOutLogic::Cards, 1);
    ASSERT_EQ(out.Save(false, 6), SaveOutcome::Saved);
    auto rs = qv::g().gConn->Query(
        QStringLiteral("SELECT SignIOStatus, CashInCashierID, CashOutDate FROM P_CashRegHistory WHERE id=7"));
    // Status 'O' alone does not close the session: without a CashOutDate it is still open, and the
    // next Load finds it with its count and ticks.
    EXPECT_EQ(rs[0].toString(), QStringLiteral("O"));
    EXPECT_EQ(rs[1].toInt(), 5);
    EXPECT_TRUE(rs[2].isNothing());

    CashOutLogic again;
    ASSERT_TRUE(again.Load(1));
    EXPECT_EQ(again.Count().Qty(2), 7);
    EXPECT_TRUE(again.Items(CashOutLogic::Cards)[1].ticked);
}

TEST_F(SignOutTest, DoneIsRefusedWhileTheStateChangedUnderTheScreen)
{
    Exec("DELETE FROM P_Payment; DELETE FROM P_CashRegHistory;");
    // An open check on the register gives Refused, since it bars the sign-out without altering the
    // session. The other cases change the session or its payments after they were shown, and give
    // Changed.
    const struct {
        const char* change;
        SaveOutcome outcome;
    } cases[] = {
        {"INSERT INTO P_Check (id, CheckStatus, CashRegisterId) VALUES (90,'O',1);", SaveOutcome::Refused},
        {"INSERT INTO P_Payment (id, PayMethodId, CashRegHistId, CheckID, Amount, PaymentStatus) VALUES (20,NULL,7,9,5,'C');",
         SaveOutcome::Changed},
        {"UPDATE P_Payment SET PaymentStatus='V' WHERE id=3;", SaveOutcome::Changed},
        {"UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 18:00:00' WHERE id=7;", SaveOutcome::Changed},
        // A pay-out taken at another workstation: the expected cash shown is no longer the session's.
        {"INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, PayTo) VALUES (1,7,1,20,'Market');"
         "UPDATE P_CashRegHistory SET PayOut=20 WHERE id=7;",
         SaveOutcome::Changed},
    };
    for (const auto& c : cases) {
        // Emptied for each case because OpenSessionWithPayments inserts the same ids again, and a
        // second open session on register 1 would be rejected.
        Exec("DELETE FROM P_Check; DELETE FROM P_Payment; DELETE FROM P_CashRegHistory; DELETE FROM P_CashRegCashItems;"
             "DELETE FROM P_PayOut;");
        OpenSessionWithPayments();
        CashOutLogic out;
        ASSERT_TRUE(out.Load(1));
        // One note of 100 gives Save a count line to write, so the check for no lines means
        // something. The loaded ticks do the same for VerifiedBy.
        out.Count().SetQty(0, 1);
        Exec(c.change);
        EXPECT_EQ(out.Save(true, 5), c.outcome) << c.change;
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegCashItems").toInt(), 0) << c.change;
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment WHERE VerifiedBy IS NOT NULL").toInt(), 0) << c.change;
    }
}

TEST_F(SignOutTest, ASessionSignedOutElsewhereIsNotSwappedForTheNextOne)
{
    // After the first change the register has no open session, after the second it has session 9.
    // The comparison of the two counts below therefore expects 0 and then 1.
    const char* const cases[] = {
        "UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 18:00:00' WHERE id=7;",
        // ... and another cashier has signed the register in again since.
        "UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 18:00:00' WHERE id=7;"
        "INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, SignIOStatus) "
        "VALUES (9,1,6,'2026-12-13 18:30:00',80,'C');",
    };
    for (const char* change : cases) {
        Exec("DELETE FROM P_CashRegHistory; DELETE FROM P_Payment; DELETE FROM P_CashRegCashItems;");
        OpenSessionWithPayments();
        CashOutLogic out;
        ASSERT_TRUE(out.Load(1));
        out.Count().SetQty(0, 1);
        Exec(change);
        ASSERT_EQ(out.Save(true, 5), SaveOutcome::Changed) << change;
        // Reload stays with the session that was loaded and fails when that one is closed. Moving
        // on to session 9 would sign out the other cashier with this count. From here Save answers
        // Refused, no longer Changed.
        EXPECT_FALSE(out.Reload()) << change;
        EXPECT_TRUE(out.ClosedElsewhere()) << change;
        EXPECT_FALSE(out.CanSave()) << change;
        EXPECT_EQ(out.Save(true, 5), SaveOutcome::Refused) << change;
        // The session signed in since stays open, for its own sign-out.
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory WHERE CashOutDate IS NULL").toInt(),
                  One("SELECT COUNT(*) FROM P_CashRegHistory WHERE id=9").toInt())
            << change;
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegCashItems").toInt(), 0) << change;
    }
}

TEST_F(SignOutTest, WithoutAnOpenSessionNothingCanBeSaved)
{
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 18:00:00' WHERE id=7;");
    CashOutLogic out;
    EXPECT_FALSE(out.Load(1));
    EXPECT_TRUE(out.NoSession());
    EXPECT_FALSE(out.CanSave());
    // Even saving without finishing is refused, and no new session row is made for it.
    EXPECT_EQ(out.Save(false, 5), SaveOutcome::Refused);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory").toInt(), 1);
}

TEST_F(SignOutTest, UnreadPaymentsAreReportedAndNoFiguresWritten)
{
    // Without the view the payments cannot be read. The figures set here show whether a failed
    // read is mistaken for no payments, which would overwrite them with 0.
    Exec("UPDATE P_CashRegHistory SET CalCashPaymentReceived=15, CalCCPaymentReceived=42.26 WHERE id=7;"
         "DROP VIEW qryValidPayment;");
    // The register's recomputation after a settlement or a void.
    EXPECT_FALSE(CommonRoutines::UpdateCashRegHistory(7));
    EXPECT_EQ(One("SELECT CalCashPaymentReceived FROM P_CashRegHistory WHERE id=7").toCurrency(), C("15"));
    EXPECT_EQ(One("SELECT CalCCPaymentReceived FROM P_CashRegHistory WHERE id=7").toCurrency(), C("42.26"));
    // The sign-out: nothing may be saved on figures of 0.
    CashOutLogic out;
    EXPECT_FALSE(out.Load(1));
    // The session was found and only its payments are missing, so the two reasons for a failed
    // Load must stay distinct.
    EXPECT_FALSE(out.NoSession());
    EXPECT_TRUE(out.PaymentsUnread());
    EXPECT_FALSE(out.CanSave());
    EXPECT_EQ(out.Save(true, 5), SaveOutcome::Refused);
    EXPECT_TRUE(One("SELECT CashOutDate FROM P_CashRegHistory WHERE id=7").isNothing());
    EXPECT_EQ(One("SELECT CalCashPaymentReceived FROM P_CashRegHistory WHERE id=7").toCurrency(), C("15"));
}
