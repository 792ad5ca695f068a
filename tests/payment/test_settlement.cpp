// The tender form's settlement: which payment rows a list of tenders becomes, the tip, the
// check, its tables and the register figures, in both modes, and that a refused step writes
// nothing.
#include "PaymentFixture.h"
#include "core/LangText.h"
#include "menu/MenuHooks.h"
#include "payment/CashierLogic.h"
#include "payment/QuickCash.h"

using namespace paymenttest;
using qv::payment::CashierLogic;
using qv::payment::PayMethod;
using qv::payment::SettleResult;

namespace {

// One tender as the cashier keys it: a payment method id and the amount as text, which Cur turns
// into Currency. The id is looked up by Settlement::Method unless it is 0.
struct Tender {
    long method; // 0 cash
    const char* amount;
};

// One row of the settlement table. When settles is false the loop stops after the change and the
// list size, so rows, checkTips and the two figures are not read for that case.
struct SettleCase {
    const char* name;
    const char* due;
    std::vector<Tender> tenders;
    bool settles;
    // For example "0 80 100 0 C 5" is cash that pays 80 out of 100 handed over, without a tip,
    // status C, in session 5. A "-" in the third place, as in later tests, is a row without a
    // tendered amount.
    QStringList rows; // "method amount tendered tips status session"
    const char* checkTips;
    // Tendered minus due, so it is negative while the tenders fall short: 50 of 80 gives -30.
    const char* change;
    const char* cashFigure;
    const char* cardFigure;
};

class Settlement : public PaymentTest {
protected:
    // Reads the methods from the database on each call. An unknown id gives a default PayMethod,
    // which AddMethod ignores, so a wrong id in a table shows up as a missing line and not as an
    // error here.
    PayMethod Method(long id)
    {
        for (const auto& m : qv::payment::ReadPayMethods())
            if (m.id == id) return m;
        return {};
    }
    // Drops the result of AddCash and AddMethod, so a refused tender is noticed only by what the
    // test expects afterwards. Tests that are about the refusal itself call the two methods
    // directly.
    void Tend(CashierLogic& logic, const Tender& t)
    {
        if (t.method == 0)
            logic.AddCash(Cur(t.amount));
        else
            logic.AddMethod(Method(t.method), Cur(t.amount));
    }
};

TEST_F(Settlement, TendersBecomePaymentRowsTheTipAndAClosedCheck)
{
    // The cash figure takes what cash pays, not what was handed over: card 50 and cash 50 on 80
    // count 30 in cash. The card figure includes the tip, so a card of 100 on 80 counts 100. A
    // voucher enters neither. With a voucher of 50 first, 30 remains, so a card of 100 leaves 100
    // - 30 = 70 as the tip.
    const std::vector<SettleCase> cases = {
        {"cash over the due keeps the due, notes the tender", "80", {{0, "100"}}, true, {"0 80 100 0 C 5"}, "0", "20", "80", "0"},
        {"two cards make the due",
         "80",
         {{kCard, "60"}, {kCard, "20"}},
         true,
         {"1 60 60 0 C 5", "1 20 20 0 C 5"},
         "0",
         "0",
         "0",
         "80"},
        {"card below due, cash pays the rest",
         "80",
         {{kCard, "50"}, {0, "50"}},
         true,
         {"1 50 50 0 C 5", "0 30 50 0 C 5"},
         "0",
         "20",
         "30",
         "50"},
        {"cash with a card of what remains",
         "80",
         {{0, "10"}, {kCard, "70"}},
         true,
         {"0 10 10 0 C 5", "1 70 70 0 C 5"},
         "0",
         "0",
         "10",
         "70"},
        {"a second cash tender replaces the first", "80", {{0, "30"}, {0, "50"}}, false, {}, "0", "-30", "0", "0"},
        {"a voucher of the due", "80", {{kVoucher, "80"}}, true, {"2 80 80 0 C 5"}, "0", "0", "0", "0"},
        // A card's surplus over the due is the guest's tip, kept on the first card row and the
        // check; none of it goes back as change.
        {"a card above the due leaves its surplus as the tip",
         "80",
         {{kCard, "100"}},
         true,
         {"1 100 100 20 C 5"},
         "20",
         "0",
         "0",
         "100"},
        {"two cards above the due: the first carries the tip",
         "80",
         {{kCard, "60"}, {kCard, "40"}},
         true,
         {"1 60 60 20 C 5", "1 40 40 0 C 5"},
         "20",
         "0",
         "0",
         "100"},
        {"a voucher, then a card above what remains: the card's surplus is the tip",
         "80",
         {{kVoucher, "50"}, {kCard, "100"}},
         true,
         {"2 50 50 0 C 5", "1 100 100 70 C 5"},
         "70",
         "0",
         "0",
         "100"},
        {"the due is rounded as tenders are", "12.36", {{0, "12.4"}}, true, {"0 12.4 12.4 0 C 5"}, "0", "0", "12.4", "0"},
        {"two decimals are held at one", "80", {{0, "80.04"}}, true, {"0 80 80 0 C 5"}, "0", "0", "80", "0"},
        {"nothing due settles on a tender of 0", "0", {{0, "0"}}, true, {"0 0 0 0 C 5"}, "0", "0", "0", "0"},
    };
    // The cases share one database, so each starts by undoing what the one before wrote: payments,
    // the closed check, the billed tables and the register figures.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_Payment");
        Exec("UPDATE P_Check SET CheckStatus='O',Tips=0,CloseCheckTime=NULL,CashierID=NULL");
        Exec("UPDATE P_Tables SET TableStatus='ORDERED'");
        Exec("UPDATE P_CashRegHistory SET CalCashPaymentReceived=0,CalCCPaymentReceived=0");
        // The stored amount must agree with the due given to CashierLogic, because UpdateDB
        // compares them again and answers AmountChanged when they differ.
        Exec("UPDATE P_Check SET ItemSubTotal=?", {Cur(c.due)});
        CashierLogic logic(kCheck, Cur(c.due), 0);
        ASSERT_TRUE(logic.Load());
        EXPECT_EQ(logic.SessionId(), kSession);
        for (const auto& t : c.tenders) Tend(logic, t);
        EXPECT_EQ(logic.ReachedDue(), c.settles);
        EXPECT_EQ(logic.Change(), Cur(c.change));
        if (!c.settles) {
            // The amounts of this case tell replacing from adding: 30 + 50 would reach the due of
            // 80, while a replaced first tender leaves one line of 50.
            EXPECT_EQ(logic.Lines().size(), 1u);
            EXPECT_EQ(Count("P_Payment"), 0);
            continue;
        }
        // Without a settled check the expectations below would only add noise, so a failure here
        // ends the test, including the cases still to come.
        ASSERT_EQ(logic.UpdateDB(false), SettleResult::Ok);
        EXPECT_EQ(PaymentRows(kCheck), c.rows);
        EXPECT_EQ(CheckStatus(kCheck), "C");
        EXPECT_EQ(One("SELECT Tips FROM P_Check WHERE id=?", {kCheck}).toCurrency(), Cur(c.checkTips));
        EXPECT_EQ(One("SELECT CashierID FROM P_Check WHERE id=?", {kCheck}).toInt(), 7);
        EXPECT_FALSE(One("SELECT CloseCheckTime FROM P_Check WHERE id=?", {kCheck}).isNothing());
        // Both tables of the check, not only the first, are billed.
        EXPECT_EQ(Count("P_Tables", "TableStatus='BILLED'"), 2);
        EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), Cur(c.cashFigure));
        EXPECT_EQ(Figure("CalCCPaymentReceived", kSession), Cur(c.cardFigure));
    }
}

// The line under the tenders reads what is still due until the tenders reach the amount due,
// and only then the change: "Change due -186.0" before anything was paid told the cashier to
// hand money back.
TEST_F(Settlement, TheScreenSaysWhatIsStillDueUntilTheTendersPassIt)
{
    // caption is the id of the text shown and amount the figure beside it, which is positive under
    // both captions.
    struct Case {
        const char* name;
        std::vector<Tender> tenders;
        long caption;
        const char* amount;
    };
    // Reaching the due exactly already switches the caption: 100 + 86 = 186 reads as change of 0.
    // Cash of 100 after the card gives 200 - 186 = 14 back, while a card of 200 gives 0 because
    // its 14 is tip.
    const Case cases[] = {
        {"nothing tendered yet", {}, CashierLogic::kTextBalanceDue, "186"},
        {"a card of part", {{kCard, "100"}}, CashierLogic::kTextBalanceDue, "86"},
        {"the exact amount", {{kCard, "100"}, {0, "86"}}, CashierLogic::kTextChange, "0"},
        {"cash above what remains", {{kCard, "100"}, {0, "100"}}, CashierLogic::kTextChange, "14"},
        {"a card above the due: its surplus is the tip, no change", {{kCard, "200"}}, CashierLogic::kTextChange, "0"},
    };
    // Set once for all cases, since none of them calls UpdateDB and the check stays as it is.
    Exec("UPDATE P_Check SET ItemSubTotal=186");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashierLogic logic(kCheck, Cur("186"), 0);
        ASSERT_TRUE(logic.Load());
        for (const auto& t : c.tenders) Tend(logic, t);
        const auto owed = logic.Outstanding();
        EXPECT_EQ(owed.caption, c.caption);
        EXPECT_EQ(owed.amount, Cur(c.amount));
    }
    // Ties the caption id to its wording, so that a changed id or text is caught even though the
    // cases above compare ids only.
    EXPECT_EQ(bas_common::GetLangText(CashierLogic::kTextBalanceDue), QStringLiteral("Balance due"));
}

TEST_F(Settlement, RefusedOrFailedStepsWriteNothing)
{
    // failingTable names the table whose writes are made to fail, or is null when the refusal
    // comes from the data. checkStatus is what the check holds at the time of settling, and must
    // still hold afterwards.
    struct FailCase {
        const char* name;
        const char* failingTable;
        const char* checkStatus;
        bool sessionOpen;
        SettleResult result;
    };
    const std::vector<FailCase> cases = {
        {"payment insert fails", "P_Payment", "O", true, SettleResult::Failed},
        {"table status write fails", "P_Tables", "O", true, SettleResult::Failed},
        {"session figures fail", "P_CashRegHistory", "O", true, SettleResult::Failed},
        {"settled elsewhere meanwhile", nullptr, "C", true, SettleResult::CheckChanged},
        {"voided elsewhere meanwhile", nullptr, "V", true, SettleResult::CheckChanged},
        {"register session closed meanwhile", nullptr, "O", false, SettleResult::SessionClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CashierLogic logic(kCheck, Cur("80"), 0);
        ASSERT_TRUE(logic.Load());
        // Card 50 leaves 30 for the cash of 50, so there are two payment rows to write and a
        // failure in a later step has something to undo.
        logic.AddMethod(Method(kCard), Cur("50"));
        logic.AddCash(Cur("50"));
        // Changed after Load and the tenders, so that the logic still works from an open check and
        // only UpdateDB can find the new state.
        Exec("UPDATE P_Check SET CheckStatus=?", {QString::fromLatin1(c.checkStatus)});
        if (!c.sessionOpen) Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-03-04 11:59:00', SignIOStatus='O'");
        // Armed last, because the statements above write to P_Check and P_CashRegHistory
        // themselves and must not be stopped by the triggers.
        if (c.failingTable) FailWritesOf(c.failingTable);
        EXPECT_EQ(logic.UpdateDB(false), c.result);
        // The triggers have to go before the resets at the end of the loop, one of which writes
        // P_CashRegHistory, and before the next case arms its own.
        if (c.failingTable) {
            Exec(QStringLiteral("DROP TRIGGER fail_%1").arg(QString::fromLatin1(c.failingTable)));
            Exec(QStringLiteral("DROP TRIGGER faili_%1").arg(QString::fromLatin1(c.failingTable)));
        }
        EXPECT_EQ(Count("P_Payment"), 0);
        EXPECT_EQ(CheckStatus(kCheck), QString::fromLatin1(c.checkStatus));
        // Also holds for the case with status C: the test changed only the status, so a close time
        // could come only from the settlement.
        EXPECT_TRUE(One("SELECT CloseCheckTime FROM P_Check WHERE id=?", {kCheck}).isNothing());
        EXPECT_EQ(Count("P_Tables", "TableStatus='ORDERED'"), 2);
        // A default Currency is zero, so this says that the cash figure has not moved.
        EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), Currency());
        Exec("UPDATE P_Check SET CheckStatus='O'");
        Exec("UPDATE P_CashRegHistory SET CashOutDate=NULL, SignIOStatus='I'");
    }
}

TEST_F(Settlement, AnAmountChangedSinceTheScreenReadItWritesNothing)
{
    // Mode 0 settles an open check, mode 1 re-pays a closed one: both at the amount shown.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Exec("UPDATE P_Check SET CheckStatus=?, ItemSubTotal=80", {mode == 0 ? QStringLiteral("O") : QStringLiteral("C")});
        // Both modes expect the same message, so one left over from mode 0 would let mode 1 pass
        // without showing anything.
        user.shown.clear();
        CashierLogic logic(kCheck, Cur("80"), mode);
        ASSERT_TRUE(logic.Load());
        logic.AddCash(Cur("80"));
        // Another workstation adds an item of 12 meanwhile.
        Exec("UPDATE P_Check SET ItemSubTotal=92");
        // The logic was built with 80 and the check now holds 92. Cash of 80 still reaches the due
        // as the logic knows it, so only the comparison with the database can refuse it.
        EXPECT_EQ(logic.UpdateDB(false), SettleResult::AmountChanged);
        EXPECT_EQ(Count("P_Payment"), 0);
        EXPECT_TRUE(One("SELECT CloseCheckTime FROM P_Check WHERE id=?", {kCheck}).isNothing());
        EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), Currency());
        long unused = 0;
        // UpdateDB gives back a result code, and this call turns it into the message for the
        // cashier.
        qv::payment::ReportSettleFailure(SettleResult::AmountChanged, unused);
        EXPECT_TRUE(WasShown(35500));
    }
}

TEST_F(Settlement, ATenderOtherThanCashAboveWhatRemainsIsRefused)
{
    // before is the list of tenders already accepted, refused the one that must leave that list
    // untouched.
    struct Case {
        const char* name;
        std::vector<Tender> before;
        Tender refused;
    };
    // With a due of 80, cash of 10 leaves 70, so a card of 100 is refused, although the same card
    // alone would be taken with a tip of 20. A card of 60 leaves 20, so a voucher of 40 is too
    // much. The voucher of 80.1 is over by the smallest step that amounts are held in.
    const std::vector<Case> cases = {
        {"a card over cash: change would come from the card", {{0, "10"}}, {kCard, "100"}},
        {"a voucher above the due", {}, {kVoucher, "80.1"}},
        {"a voucher above what a card left", {{kCard, "60"}}, {kVoucher, "40"}},
        {"a card after cash reached the due", {{0, "100"}}, {kCard, "1"}},
        {"a negative card", {}, {kCard, "-10"}},
        {"negative cash", {}, {0, "-10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.shown.clear();
        CashierLogic logic(kCheck, Cur("80"), 0);
        ASSERT_TRUE(logic.Load());
        for (const auto& t : c.before) Tend(logic, t);
        // Taken after the accepted tenders, so the comparison below shows that the refusal neither
        // added, replaced nor removed a line.
        const auto paid = logic.PaidTotal();
        const auto lines = logic.Lines().size();
        // Tend would lose the result, which is what this test is about.
        const bool added = c.refused.method == 0 ? logic.AddCash(Cur(c.refused.amount))
                                                 : logic.AddMethod(Method(c.refused.method), Cur(c.refused.amount));
        EXPECT_FALSE(added);
        // Exactly one message: a refusal must be told to the cashier, but not twice.
        EXPECT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(logic.PaidTotal(), paid);
        EXPECT_EQ(logic.Lines().size(), lines);
    }
    // Due 80, cash 10 and a card of what remains: the drawer, the register and the display agree.
    CashierLogic logic(kCheck, Cur("80"), 0);
    ASSERT_TRUE(logic.Load());
    EXPECT_TRUE(logic.AddCash(Cur("10")));
    EXPECT_FALSE(logic.AddMethod(Method(kCard), Cur("100")));
    EXPECT_TRUE(WasShown(35501));
    // The refused card left the cash of 10 in place, so 80 - 10 = 70 is accepted and pays the due
    // exactly.
    EXPECT_TRUE(logic.AddMethod(Method(kCard), Cur("70")));
    EXPECT_EQ(logic.Change(), Currency());
    ASSERT_EQ(logic.UpdateDB(false), SettleResult::Ok);
    EXPECT_EQ(PaymentRows(kCheck), (QStringList{"0 10 10 0 C 5", "1 70 70 0 C 5"}));
    EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), Cur("10"));
}

// Records, for each message, how many payment rows the database held when it was shown.
class PaymentsAtMessage : public qv::IUserInteraction {
public:
    // The count runs on the program's own connection, which sees its own uncommitted rows, so
    // payments not yet rolled back would be counted. The low three bits of style choose the
    // buttons: a yes/no box is answered No, any other OK.
    int ShowMsg(const QString& message, int style, const QString&, int) override
    {
        shown.push_back({message, qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM P_Payment"))[0].toInt()});
        return (style & 7) == qv::vbYesNo ? qv::vbNo : qv::vbOK;
    }
    // Only notes the request, so the test goes on and can check that a failed settlement does not
    // end the program.
    void EndProgram(int) override { ended = true; }
    std::vector<std::pair<QString, int64_t>> shown;
    bool ended = false;
};

TEST_F(Settlement, TheErrorBoxComesAfterTheRollback)
{
    CashierLogic logic(kCheck, Cur("80"), 0);
    ASSERT_TRUE(logic.Load());
    logic.AddMethod(Method(kCard), Cur("50"));
    logic.AddCash(Cur("50"));
    // The payments are written, then the tables' write fails.
    FailWritesOf("P_Tables");
    PaymentsAtMessage probe;
    // The probe takes the place of the fixture's user for the length of UpdateDB only.
    qv::SetUserInteraction(&probe);
    const SettleResult result = logic.UpdateDB(false);
    // Put back before the first ASSERT, which may leave the test early: the probe is a local and
    // must not stay installed after it is gone.
    qv::SetUserInteraction(&user);
    EXPECT_EQ(result, SettleResult::Failed);
    // Without a message the loop below would have nothing to check and would pass.
    ASSERT_FALSE(probe.shown.empty());
    for (const auto& [message, payments] : probe.shown) EXPECT_EQ(payments, 0) << message.toStdString();
    EXPECT_FALSE(probe.ended);
}

TEST_F(Settlement, NoOpenSessionMeansNoPaymentsAtAll)
{
    // The register has no open session, so Load fails. The logic still takes the cash, and it is
    // UpdateDB that must refuse, even though the tender reaches the due.
    sessionOfRegister2 = 0;
    CashierLogic logic(kCheck, Cur("80"), 0);
    EXPECT_FALSE(logic.Load());
    logic.AddCash(Cur("80"));
    EXPECT_EQ(logic.UpdateDB(false), SettleResult::SessionClosed);
    EXPECT_EQ(Count("P_Payment"), 0);
    EXPECT_EQ(CheckStatus(kCheck), "O");
}

TEST_F(Settlement, ANegativeAmountDueIsNeverSettledAsChangeFromTheDrawer)
{
    // A discount larger than the items left the check owing the guest 5.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // 10 of items less 15 of discount gives the -5 that the logic is built with, so the
        // refusal comes from the sign and not from a changed amount.
        Exec("UPDATE P_Check SET CheckStatus=?, ItemSubTotal=10, DiscountTotal=-15",
             {mode == 0 ? QStringLiteral("O") : QStringLiteral("C")});
        user.shown.clear();
        CashierLogic logic(kCheck, Cur("-5"), mode);
        EXPECT_FALSE(logic.Load());
        EXPECT_TRUE(WasShown(95008));
        // Not even a session chosen afterwards takes it.
        chooseRegister = 2;
        ASSERT_TRUE(logic.ChooseSession());
        // A tender of 0 lies above -5, so a plain comparison of paid against due would settle the
        // check and give 5 as change.
        logic.AddCash(Cur("0"));
        // Failed and not SessionClosed: a session has been chosen by now, so what refuses is the
        // amount.
        EXPECT_EQ(logic.UpdateDB(false), SettleResult::Failed);
        EXPECT_EQ(Count("P_Payment"), 0);
        EXPECT_EQ(CheckStatus(kCheck), mode == 0 ? "O" : "C");
        EXPECT_TRUE(One("SELECT CloseCheckTime FROM P_Check WHERE id=?", {kCheck}).isNothing());
    }
}

TEST_F(Settlement, AClosedSessionOffersTheRegisterChoiceAndSettlesIntoTheChosenOne)
{
    CashierLogic logic(kCheck, Cur("80"), 0);
    ASSERT_TRUE(logic.Load());
    logic.AddCash(Cur("80"));
    // Closed after the cash was keyed, as when the register is signed out while the form stands
    // open.
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-03-04 11:59:00', SignIOStatus='O' WHERE id=5");
    ASSERT_EQ(logic.UpdateDB(false), SettleResult::SessionClosed);
    // Session 6 on register 3, the one the scripted choice below picks.
    AddSession(6, 3);
    chooseRegister = 3;
    sessionOfRegister2 = 0;
    registersAsked.clear();
    // Register 3's open session, as the register's own routine finds it.
    qv::payment::hooks().GetCashRegHistId.Install([](long reg) { return reg == 3 ? 6L : 0L; });
    ASSERT_TRUE(logic.ChooseSession());
    EXPECT_EQ(logic.SessionId(), 6);
    // No tender is keyed again: the list outlives the refused attempt, and the same 80 now goes
    // into session 6.
    ASSERT_EQ(logic.UpdateDB(false), SettleResult::Ok);
    EXPECT_EQ(PaymentRows(kCheck), QStringList{"0 80 80 0 C 6"});
}

TEST_F(Settlement, TheRegisterChoiceOffersTheRegistersThatCanTakePayments)
{
    // The register routines as delivered, with the chooser scripted as the screen behaves:
    // register 3 is signed in, and a chooser asking for a register to sign in shows it disabled,
    // so the cashier can only leave.
    qv::payment::hooks().SelectCashRegister.Remove();
    qv::payment::hooks().GetCashRegHistId.Remove();
    AddSession(6, 3);
    std::vector<long> directions;
    // Notes the mode of each request and answers like the screen: mode 1 is left without a choice,
    // any other picks register 3. A caller that asked with mode 1 would therefore get no session.
    const auto choose = [&directions](const menu::SelectRegisterRequest& r, long& id) {
        directions.push_back(r.CashIOMode);
        if (r.CashIOMode == 1) return false;
        id = 3;
        return true;
    };
    decltype(menu::hooks().SelectRegister)::Scoped chooser(menu::hooks().SelectRegister, choose);

    // A settlement whose session was signed out meanwhile goes into the register chosen then.
    CashierLogic settle(kCheck, Cur("80"), 0);
    ASSERT_TRUE(settle.Load());
    settle.AddCash(Cur("80"));
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-03-04 11:59:00', SignIOStatus='O' WHERE id=5");
    ASSERT_EQ(settle.UpdateDB(false), SettleResult::SessionClosed);
    ASSERT_TRUE(settle.ChooseSession());
    ASSERT_EQ(settle.UpdateDB(false), SettleResult::Ok);
    EXPECT_EQ(PaymentRows(kCheck), QStringList{"0 80 80 0 C 6"});

    // A change of payments of a check without payments, on a workstation without a register.
    AddDineInCheck(11, "0011", {}, 30, "C");
    // With no register of its own and no payment to take a session from, Load has to ask for a
    // register itself, and it gets session 6 through register 3.
    qv::g().gCashRegisterId = 0;
    CashierLogic change(11, Cur("30"), 1);
    ASSERT_TRUE(change.Load());
    EXPECT_EQ(change.SessionId(), 6);
    // One request from ChooseSession and one from the second Load, both with mode 0.
    EXPECT_EQ(directions, (std::vector<long>{0, 0}));
}

TEST_F(Settlement, ChangingPaymentsReplacesOnlyCurrentRowsAndRecomputesEverySession)
{
    // A second session beside the fixture's, so that the old payments of one check lie in two
    // sessions and both need new figures.
    AddSession(4, 3);
    Exec("UPDATE P_Check SET CheckStatus='C',Tips=0,CloseCheckTime='2026-03-04 11:00:00'");
    // A cash payment in session 4, a voucher in session 5, and an old void card payment.
    Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,TenderedAmount) VALUES (1,NULL,4,10,30,50)");
    Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount) VALUES (2,2,5,10,50)");
    Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,PaymentStatus,VoidDate,VoidBy) "
         "VALUES (3,1,5,10,80,'V','2026-03-04 10:00:00',7)");
    // Figures as the old payments left them. Session 5 must fall back to zero, which happens only
    // if sessions that merely lose a payment are recomputed as well.
    Exec("UPDATE P_CashRegHistory SET CalSlipsPaymentReceived=50 WHERE id=5");
    Exec("UPDATE P_CashRegHistory SET CalCashPaymentReceived=30 WHERE id=4");

    CashierLogic logic(kCheck, Cur("80"), 1);
    ASSERT_TRUE(logic.Load());
    // The session comes from the first payment row and not from the current register, whose
    // session is 5.
    EXPECT_EQ(logic.SessionId(), 4);
    // Two lines from three rows: the void card payment is not offered for change.
    ASSERT_EQ(logic.Lines().size(), 2u);
    // The list shows the cash handed over, as it was keyed.
    EXPECT_EQ(logic.Lines()[0].paid, Cur("50"));
    EXPECT_EQ(logic.Lines()[0].paymentId, 1);
    EXPECT_TRUE(logic.ReachedDue());

    // Removed from the back, so that the index of the other line does not shift.
    logic.RemoveLine(1);
    logic.RemoveLine(0);
    logic.AddMethod(Method(kCard), Cur("40"));
    // The card of 40 leaves 40, so cash of 50 is stored as amount 40, tendered 50.
    logic.AddCash(Cur("50"));
    ASSERT_EQ(logic.UpdateDB(false), SettleResult::Ok);
    // The void row stays as history; the rest is the new list, all in the first row's session.
    EXPECT_EQ(PaymentRows(kCheck), (QStringList{"1 80 - 0 V 5", "1 40 40 0 C 4", "0 40 50 0 C 4"}));
    EXPECT_EQ(CheckStatus(kCheck), "C");
    EXPECT_EQ(One("SELECT Tips FROM P_Check WHERE id=?", {kCheck}).toCurrency(), Cur("0"));
    // Replacing the payments closes the check anew, with a new close time.
    EXPECT_NE(One("SELECT CloseCheckTime FROM P_Check WHERE id=?", {kCheck}).toString(), "2026-03-04 11:00:00");
    // Session 5 lost its voucher, session 4 gained the card.
    EXPECT_EQ(Figure("CalSlipsPaymentReceived", 5), Currency());
    EXPECT_EQ(Figure("CalCashPaymentReceived", 4), Cur("40"));
    EXPECT_EQ(Figure("CalCCPaymentReceived", 4), Cur("40"));
}

TEST_F(Settlement, ChangingPaymentsOfAnOpenCheckIsRefused)
{
    CashierLogic logic(kCheck, Cur("80"), 1);
    ASSERT_TRUE(logic.Load()); // no payments: the current register's session
    logic.AddCash(Cur("80"));
    // Mode 1 accepts only a closed check. This one is open, so it is refused although the session
    // is open and the cash pays the due.
    EXPECT_EQ(logic.UpdateDB(false), SettleResult::CheckChanged);
    EXPECT_EQ(Count("P_Payment"), 0);
}

TEST_F(Settlement, CashHandedBackWhenTheOtherTendersPaidTheDueIsNotCountedInTheDrawer)
{
    // A change of payments settles only after a tender: cash keyed on a check its card already
    // pays goes back to the guest whole, so the drawer and the receipt must not count it.
    struct Case {
        const char* name;
        const char* cardAmount;
        const char* cardTips;
        const char* cash;
        const char* change;
        QStringList rows;
        const char* cashFigure;
    };
    // A card of 100 with a tip of 20 pays exactly 80, so cash of 10 is stored as amount 0,
    // tendered 10, and the cash figure stays 0. Cash of 0 is a tender too and leaves a row of its
    // own.
    const std::vector<Case> cases = {
        {"a card of the due", "80", "0", "20", "20", {"1 80 80 0 C 5", "0 0 20 0 C 5"}, "0"},
        {"a card carrying a tip", "100", "20", "10", "10", {"1 100 100 20 C 5", "0 0 10 0 C 5"}, "0"},
        {"nothing keyed", "80", "0", "0", "0", {"1 80 80 0 C 5", "0 0 0 0 C 5"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_Payment");
        Exec("UPDATE P_Check SET CheckStatus='C',Tips=?", {Cur(c.cardTips)});
        // Stored directly, as an earlier settlement would have left it, so that Load finds the due
        // already paid.
        Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,TenderedAmount,Tips) VALUES (1,1,5,10,?,?,?)",
             {Cur(c.cardAmount), Cur(c.cardAmount), Cur(c.cardTips)});
        CashierLogic logic(kCheck, Cur("80"), 1);
        ASSERT_TRUE(logic.Load());
        // Cash is accepted even when nothing remains, unlike a card or voucher, since it can be
        // handed back.
        ASSERT_TRUE(logic.AddCash(Cur(c.cash)));
        EXPECT_EQ(logic.Change(), Cur(c.change));
        ASSERT_EQ(logic.UpdateDB(false), SettleResult::Ok);
        EXPECT_EQ(PaymentRows(kCheck), c.rows);
        EXPECT_EQ(Figure("CalCashPaymentReceived", kSession), Cur(c.cashFigure));
    }
}

TEST_F(Settlement, ChangingPaymentsChangedElsewhereMeanwhileWritesNothing)
{
    // other holds the statements the second workstation runs between Load and UpdateDB.
    struct Case {
        const char* name;
        std::vector<const char*> other;
        QStringList rows; // as the other workstation left them
    };
    // In both cases the check stays closed, its amount is still 80 and the new payment pays it in
    // full. Neither status nor amount gives the change away, only the payment rows themselves.
    const std::vector<Case> cases = {
        {"its payments were changed there",
         {"DELETE FROM P_Payment WHERE CheckID=10", "INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount) "
                                                    "VALUES (3,1,5,10,80)"},
         {"1 80 - 0 C 5"}},
        {"its payment was voided and the check paid again",
         {"UPDATE P_Payment SET PaymentStatus='V' WHERE CheckID=10",
          "INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,TenderedAmount) VALUES (3,NULL,5,10,80,100)"},
         {"0 80 80 0 V 5", "0 80 100 0 C 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_Payment");
        Exec("UPDATE P_Check SET CheckStatus='C'");
        Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,TenderedAmount) VALUES (1,NULL,5,10,80,80)");
        CashierLogic logic(kCheck, Cur("80"), 1);
        // The list now stands for row 1, which is deleted or void by the time UpdateDB runs.
        ASSERT_TRUE(logic.Load());
        for (const char* sql : c.other) Exec(sql);
        logic.RemoveLine(0);
        logic.AddMethod(Method(kVoucher), Cur("80"));
        EXPECT_EQ(logic.UpdateDB(false), SettleResult::CheckChanged);
        // The rows of the other workstation must survive: deleting them and writing the voucher of
        // 80 would lose a payment already taken.
        EXPECT_EQ(PaymentRows(kCheck), c.rows);
        EXPECT_EQ(CheckStatus(kCheck), "C");
    }
}

TEST_F(Settlement, RemovingLinesAndBlankMethodsChangeNothingElse)
{
    CashierLogic logic(kCheck, Cur("80"), 0);
    ASSERT_TRUE(logic.Load());
    // An index outside the list is ignored, here with an empty list and below with index 5 of two
    // lines.
    logic.RemoveLine(0);                     // no line
    logic.AddMethod(PayMethod{}, Cur("80")); // a button without a method
    EXPECT_TRUE(logic.Lines().empty());
    logic.AddMethod(Method(kVoucher), Cur("30"));
    // The same method twice makes two lines, 30 + 20 = 50, whereas a second cash tender replaces
    // the first.
    logic.AddMethod(Method(kVoucher), Cur("20"));
    EXPECT_EQ(logic.PaidTotal(), Cur("50"));
    EXPECT_EQ(logic.Remaining(), Cur("30"));
    logic.RemoveLine(5);
    // Takes out the voucher of 30 and leaves the one of 20.
    logic.RemoveLine(0);
    EXPECT_EQ(logic.PaidTotal(), Cur("20"));
    EXPECT_EQ(logic.UpdateDB(false), SettleResult::Failed); // below the due: nothing written
    EXPECT_EQ(Count("P_Payment"), 0);
}

TEST_F(Settlement, MoreThanTwentyMethodsPage)
{
    // Adds 23 methods to the two of the fixture, which makes 25 active ones.
    for (int i = 3; i <= 25; ++i)
        Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod) VALUES (?,?)", {i, QStringLiteral("M%1").arg(i)});
    // Inactive, so it must not appear: the list stays at 25.
    Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod,rec_status) VALUES (26,'Old','I')");
    CashierLogic logic(kCheck, Cur("80"), 0);
    logic.LoadMethods();
    ASSERT_EQ(logic.Methods().size(), 25u);
    // 25 methods at 20 to a page need a second page for the last five.
    EXPECT_EQ(logic.PageCount(), 2);
    // True is -1: the methods added on site come before the system ones, each by key.
    EXPECT_EQ(logic.Methods()[0].name, "Voucher");
    EXPECT_EQ(logic.Methods()[23].name, "M25");
    EXPECT_EQ(logic.Methods()[24].name, "Visa");
}

// Two workstations on one database file: what the other one commits while this one settles
// is seen by the settlement's own tests, made under the write lock.
class SettlementTwoWorkstations : public Settlement {
protected:
    // The fixture's data must exist before it is copied. VACUUM INTO writes the whole database to
    // a new file, and the program's connection is then moved to that file, so that a second
    // connection can open the same path.
    void SetUp() override
    {
        Settlement::SetUp();
        path = dir.path() + QStringLiteral("/Quorvane134.mdb");
        Exec("VACUUM INTO ?", {path});
        qv::g().gConn = qv::OpenDatabase(path);
    }
    // Kept for OtherWorkstation, which opens the same file.
    QString path;
};

TEST_F(SettlementTwoWorkstations, ASessionClosedOrACheckChangedMeanwhileTakesNoPayment)
{
    struct Case {
        const char* name;
        const char* other;
        SettleResult result;
    };
    const std::vector<Case> cases = {
        {"the session is signed out", "UPDATE P_CashRegHistory SET CashOutDate='2026-03-04 11:59:00', SignIOStatus='C'",
         SettleResult::SessionClosed},
        {"an item is added", "UPDATE P_Check SET ItemSubTotal=92", SettleResult::AmountChanged},
        // Combined into another check: its lines went over and its own row is gone.
        {"the check is combined into another", "DELETE FROM P_Check WHERE id=10", SettleResult::CheckChanged},
    };
    // A copy of the check, because one case deletes its row. A temporary table belongs to this
    // connection and is not part of the file.
    Exec("CREATE TEMP TABLE kept AS SELECT * FROM P_Check WHERE id=10");
    for (const auto& c : cases)
        for (bool quick : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (quick ? " (quick cash)" : " (tender form)"));
            Exec("UPDATE P_CashRegHistory SET CashOutDate=NULL, SignIOStatus='I'");
            // Brings the check back after the case that deleted it. Where the row is still there,
            // its key makes the insert do nothing.
            Exec("INSERT OR IGNORE INTO P_Check SELECT * FROM kept");
            // Comes after the row is restored, as it has to apply to the restored row as well as
            // to a changed one.
            Exec("UPDATE P_Check SET ItemSubTotal=80");
            CashierLogic logic(kCheck, Cur("80"), 0);
            ASSERT_TRUE(logic.Load());
            logic.AddCash(Cur("80"));
            SettleResult result = SettleResult::Ok;
            {
                // The other workstation lives only in this block, so it is gone before the results
                // are read.
                qvtest::OtherWorkstation other(path, {QString::fromLatin1(c.other)});
                // Both ways of settling are given the 80 the cashier saw and must find the change
                // on their own, with the same result.
                result = quick ? qv::payment::QuickCashSettle(kCheck, kSession, Cur("80"), Cur("80")) : logic.UpdateDB(false);
            }
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(Count("P_Payment"), 0);
            // In the combined case the check's row is gone, so there is no status to compare.
            if (c.result != SettleResult::CheckChanged) EXPECT_EQ(CheckStatus(kCheck), "O");
        }
}

} // namespace
