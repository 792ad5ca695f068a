/*
 * Exercises pay-outs against the test database, starting from an open session 7 on register 1
 * without payments. Entries go in through AddPayOut; MntPayOutLogic lists them and edits or
 * deletes a row handed back to it. The session stores its own PayOut total beside the P_PayOut
 * rows, so the tests check that the two stay in step. Refresh has to run before Rows is used, and
 * the row passed to Edit or Delete stands for what the cashier saw.
 */
#include "RegisterFixture.h"
#include "register/PayOutLogic.h"

using namespace qv::cashreg;
using qv::Currency;

namespace {
// The parse result is dereferenced at once, so the text must be a well-formed amount.
Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// The defaults make a valid entry: type 1 is in the fixture, and employee 0 means none is chosen,
// so payTo has to name the payee.
PayOutEntry Entry(const char* amount, long type = 1, long employee = 0, const char* payTo = "Market")
{
    PayOutEntry e;
    e.payOutTypeId = type;
    e.employeeId = employee;
    e.payTo = QString::fromUtf8(payTo);
    e.amount = C(amount);
    return e;
}
} // namespace

class PayOutTest : public qvtest::RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, SignIOStatus) "
             "VALUES (7,1,5,'2026-12-13 09:00:00',50,'C');");
    }
    Currency PayOut() { return One("SELECT PayOut FROM P_CashRegHistory WHERE id=7").toCurrency(); }
};

TEST_F(PayOutTest, BadInputIsRefusedWithItsText)
{
    // Text number 0 means accepted. An empty payee is refused only when no employee is given, a
    // single space counts as a payee, and 99999.99 still passes where 100000 does not.
    const struct {
        PayOutEntry e;
        long textNo;
    } cases[] = {
        {Entry("10", 0), 340},   {Entry("10", 1, 0, ""), 3689}, {Entry("0"), 3690},         {Entry("-5"), 3690},
        {Entry("100000"), 3165}, {Entry("99999.99"), 0},        {Entry("10", 1, 6, ""), 0}, {Entry("10", 1, 0, " "), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidatePayOut(c.e), c.textNo) << c.e.amount.toString().toStdString();
    long textNo = 0;
    EXPECT_EQ(AddPayOut(7, Entry("0"), textNo), SaveOutcome::Refused);
    EXPECT_EQ(textNo, 3690);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_PayOut").toInt(), 0);
}

TEST_F(PayOutTest, TheTotalFollowsEntriesEditsAndDeletes)
{
    long textNo = 0;
    // The apostrophe checks that a quote in the payee reaches the table unharmed.
    ASSERT_EQ(AddPayOut(7, Entry("10", 1, 6, "O'Brien"), textNo), SaveOutcome::Saved);
    ASSERT_EQ(AddPayOut(7, Entry("5"), textNo), SaveOutcome::Saved);
    EXPECT_EQ(PayOut(), C("15"));
    EXPECT_EQ(One("SELECT PayTo FROM P_PayOut WHERE EmployeeIdPayTo=6").toString(), QStringLiteral("O'Brien"));
    EXPECT_FALSE(One("SELECT PayOutDate FROM P_PayOut WHERE EmployeeIdPayTo=6").isNothing());

    MntPayOutLogic m;
    m.Refresh();
    ASSERT_EQ(m.Rows().size(), 2u);
    // Each row shows its own type and employee.
    EXPECT_EQ(m.Rows()[0].entry.employeeId, 6);
    // The row without an employee follows one with employee 6 and must not take over its value.
    EXPECT_EQ(m.Rows()[1].entry.employeeId, 0);
    EXPECT_EQ(m.Rows()[0].payOutName, QStringLiteral("Supplies"));

    PayOutEntry edited = m.Rows()[1].entry;
    edited.amount = C("7.5");
    edited.payOutTypeId = 2;
    ASSERT_EQ(m.Edit(m.Rows()[1], edited, textNo), SaveOutcome::Saved);
    EXPECT_EQ(PayOut(), C("17.5"));
    // Read again so that the row given to Delete holds the stored 7.5; a row that differs from the
    // database is answered with Changed.
    m.Refresh();
    ASSERT_EQ(m.Delete(m.Rows()[1]), SaveOutcome::Saved);
    EXPECT_EQ(PayOut(), C("10"));
}

TEST_F(PayOutTest, AStaleTotalIsMendedByTheNextEntry)
{
    // No pay-out stands behind the 99. The result is 4 and not 103, because the total is summed
    // from the rows again instead of being added to.
    Exec("UPDATE P_CashRegHistory SET PayOut=99 WHERE id=7;");
    long textNo = 0;
    ASSERT_EQ(AddPayOut(7, Entry("4"), textNo), SaveOutcome::Saved);
    EXPECT_EQ(PayOut(), C("4"));
}

TEST_F(PayOutTest, AClosedSessionTakesNoPayOut)
{
    // SignIOStatus stays 'C' here, so it is CashOutDate alone that closes the session.
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 18:00:00' WHERE id=7;");
    long textNo = 0;
    EXPECT_EQ(AddPayOut(7, Entry("4"), textNo), SaveOutcome::Refused);
    EXPECT_EQ(textNo, 3642);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_PayOut").toInt(), 0);
}

TEST_F(PayOutTest, APayOutChangedElsewhereIsNotOverwritten)
{
    long textNo = 0;
    ASSERT_EQ(AddPayOut(7, Entry("10"), textNo), SaveOutcome::Saved);
    MntPayOutLogic m;
    m.Refresh();
    // This copy keeps the amount of 10 while the table moves on to 12.
    const PayOutRow shown = m.Rows()[0];
    Exec("UPDATE P_PayOut SET PayOutAmount=12;");
    PayOutEntry edited = shown.entry;
    edited.amount = C("3");
    EXPECT_EQ(m.Edit(shown, edited, textNo), SaveOutcome::Changed);
    EXPECT_EQ(m.Delete(shown), SaveOutcome::Changed);
    EXPECT_EQ(One("SELECT PayOutAmount FROM P_PayOut").toCurrency(), C("12"));
}

TEST_F(PayOutTest, APayOutOfADeletedTypeStillCounts)
{
    long textNo = 0;
    ASSERT_EQ(AddPayOut(7, Entry("10", 2), textNo), SaveOutcome::Saved);
    Exec("DELETE FROM P_PayoutType WHERE id=2;");
    MntPayOutLogic m;
    m.Refresh();
    ASSERT_EQ(m.Rows().size(), 1u);
    // The row must stay listed with an empty name, though its type can no longer be looked up.
    EXPECT_EQ(m.Rows()[0].payOutName, QString());
    EXPECT_EQ(PayOut(), C("10"));
}

TEST_F(PayOutTest, ASignedOutSessionsPayOutsCanNeitherBeEditedNorDeleted)
{
    long textNo = 0;
    ASSERT_EQ(AddPayOut(7, Entry("10"), textNo), SaveOutcome::Saved);
    MntPayOutLogic m;
    m.Refresh();
    const PayOutRow shown = m.Rows()[0];
    // The pay-out itself is unchanged, so the answer is Refused for the closed session, not
    // Changed.
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 18:00:00', SignIOStatus='C' WHERE id=7;");
    PayOutEntry edited = shown.entry;
    edited.amount = C("3");
    EXPECT_EQ(m.Edit(shown, edited, textNo), SaveOutcome::Refused);
    EXPECT_EQ(textNo, MntPayOutLogic::kSessionSignedOut);
    EXPECT_EQ(m.Delete(shown), SaveOutcome::Refused);
    EXPECT_EQ(One("SELECT PayOutAmount FROM P_PayOut").toCurrency(), C("10"));
    EXPECT_EQ(PayOut(), C("10"));
}
