// The session status (screen and print-out), the list preview's two lists and its printing,
// the denominations and the session history.
#include "RegisterFixture.h"
#include "core/LangText.h"
#include "printing/RecordingOutput.h"
#include "register/CashOutLogic.h"
#include "register/CashRegStatus.h"
#include "register/CashUnitLogic.h"
#include "register/PrnList.h"
#include "register/SelectRegisterLogic.h"
#include "register/StatusCRHistoryLogic.h"

using namespace qv::cashreg;
using qv::Currency;
using qv::printing::PreviewOutput;
using qv::printing::RecordingDevices;
using qv::printing::RecordingSurface;

namespace {
Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
} // namespace

class StatusTest : public qvtest::RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        OpenSessionWithPayments();
        // Checks of the payments, closed; a pay-out whose type was deleted since, with a
        // description of two lines.
        Exec("INSERT INTO P_Check (id, CheckSerial, CheckStatus, CashRegisterId) VALUES"
             " (1,'A001','C',1),(2,'A002','C',1),(3,'A003','C',1),(4,'A004','C',1),(5,'A005','C',1);"
             "INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, PayTo, PayDescription, PayOutDate)"
             " VALUES (1,7,9,5,'Market','Eggs\r\nMilk','2026-12-13 11:15:00');"
             "UPDATE P_CashRegHistory SET PayOut=5 WHERE id=7;");
        devices = std::make_shared<RecordingDevices>(QStringList{"LASER"}, QStringLiteral("LASER"), 6600, 16000);
        PrintRoutines::SetPrintDevices(devices);
    }
    void TearDown() override
    {
        PrintRoutines::SetPrintDevices(nullptr);
        RegisterTest::TearDown();
    }
    // Signs session 7 out short: one card of 12.26 not found, the slips all there, 60 counted.
    void SignOutShort()
    {
        CashOutLogic out;
        ASSERT_TRUE(out.Load(1));
        out.VerifyAll(CashOutLogic::Slips);
        out.Count().SetQty(1, 3); // 3 x 20
        ASSERT_EQ(out.Save(true, 6), SaveOutcome::Saved);
        Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 22:30:00' WHERE id=7;");
    }
    QStringList Preview(long histId, long registerId)
    {
        devices->journal->Clear();
        PreviewOutput picture(std::make_unique<RecordingSurface>(devices->journal, QStringLiteral("preview"), 6600, 100000));
        ShowCashRegStatus(picture, histId, registerId);
        return devices->journal->Lines(QStringLiteral("preview"));
    }
    static QStringList From(const QStringList& lines, const char* first, int count)
    {
        const int at = lines.indexOf(QString::fromLatin1(first));
        EXPECT_GE(at, 0) << first;
        return at < 0 ? QStringList() : lines.mid(at, count);
    }
    std::shared_ptr<RecordingDevices> devices;
};

TEST_F(StatusTest, OpenSessionSumsItsPaymentsNowByOneTenderRule)
{
    CashRegStatus s;
    ASSERT_TRUE(s.Load(1, 0));
    EXPECT_EQ(s.SessionId, 7);
    EXPECT_FALSE(s.SignedOut);
    EXPECT_EQ(s.RegisterName, QStringLiteral("Front"));
    EXPECT_EQ(s.CashInEmployee, QStringLiteral("Ann"));
    // Cash with no method and with method 0 are one group; the void card counts nowhere.
    EXPECT_EQ(s.Figures.CalCashPaymentReceived, C("15"));
    EXPECT_EQ(s.Figures.CalCCPaymentReceived, C("42.26"));
    EXPECT_EQ(s.Figures.CalCCCount, 2);
    EXPECT_EQ(s.Figures.CalSlipsPaymentReceived, C("10"));
    EXPECT_EQ(s.Figures.ExpectedCash(), C("60"));
    EXPECT_EQ(s.ReceivedTotal(), C("67.26"));
    ASSERT_EQ(s.Methods.size(), 3u);
    EXPECT_EQ(s.Methods[0].method, bas_common::GetLangText(3210));
    EXPECT_EQ(s.Methods[0].amount, C("15"));
    EXPECT_EQ(s.MethodsTotal(), s.ReceivedTotal());
    ASSERT_EQ(s.Unverified.size(), 2u);
    EXPECT_EQ(s.Unverified[0].method, QStringLiteral("Visa"));
    EXPECT_EQ(s.Unverified[0].checkSerial, QStringLiteral("A002"));
    EXPECT_EQ(s.UnverifiedTotal(), C("14.26"));
    // The pay-out of a deleted type is listed all the same, with its payee.
    ASSERT_EQ(s.PayOuts.size(), 1u);
    EXPECT_EQ(s.PayOuts[0].type, QString());
    EXPECT_EQ(s.PayOuts[0].payTo, QStringLiteral("Market"));
}

TEST_F(StatusTest, SignedOutSessionShowsTheFiguresTheSignOutStored)
{
    SignOutShort();
    // A payment voided after the sign-out changes nothing the status shows until the
    // session's figures are recomputed: the status shows what was stored.
    Exec("UPDATE P_Payment SET PaymentStatus='V' WHERE id=1;");
    CashRegStatus s;
    ASSERT_TRUE(s.Load(0, 7));
    EXPECT_TRUE(s.SignedOut);
    EXPECT_EQ(s.CashRegisterId, 1);
    EXPECT_EQ(s.CashOutEmployee, QStringLiteral("Bob"));
    EXPECT_EQ(s.Figures.CashOutAmount, C("60"));
    EXPECT_EQ(s.Figures.CalCashPaymentReceived, C("15"));
    EXPECT_EQ(s.Figures.CashDiscrepancy(), Currency());
    EXPECT_EQ(s.Figures.CCDiscrepancy(), C("-12.26"));
    EXPECT_EQ(s.Figures.CCCountDiscrepancy(), -1);
    EXPECT_EQ(s.Figures.TotalDiscrepancy(), C("-12.26"));
    // The view the history reads agrees.
    EXPECT_EQ(One("SELECT BalanceDiscrepancies FROM qryCashRegHistory WHERE id=7").toCurrency(), C("-12.26"));
    EXPECT_EQ(One("SELECT ExpectedBalance FROM qryCashRegHistory WHERE id=7").toCurrency(), s.Figures.ExpectedTotal());
}

TEST_F(StatusTest, TheHistoryExpectsOfAnOpenSessionWhatItsStatusExpects)
{
    // Float 50, cash 15, cards 42.26, slips 10, less the pay-out of 5; the void counts nowhere.
    CashRegStatus s;
    ASSERT_TRUE(s.Load(1, 0));
    ASSERT_EQ(s.Figures.ExpectedTotal(), C("112.26"));
    StatusCRHistoryLogic h;
    h.Refresh(0, QDate(), QDate());
    ASSERT_EQ(h.Rows().size(), 1u);
    EXPECT_EQ(h.Rows()[0][7], AmountText(C("112.26")));
    EXPECT_EQ(h.Rows()[0][8], QString()); // nothing counted yet
}

TEST_F(StatusTest, NoSessionIsReportedAndTheListHoldsTheTitleAlone)
{
    CashRegStatus s;
    EXPECT_FALSE(s.Load(2, 0));
    EXPECT_FALSE(s.Load(0, 0));
    const QStringList lines = Preview(0, 2);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(3650));
    EXPECT_EQ(lines, QStringList{bas_common::GetLangText(3704)});
}

// The list names who is in charge of the register and prints its own words for an empty
// section: the pickers' "There is nothing to select." read on paper as a message to the reader.
TEST_F(StatusTest, TheCurrentCashierIsNamedAndAnEmptySectionSaysNone)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* cashier;
    };
    const Case cases[] = {
        {"held by no login: the cashier who signed it in", "", "Ann"},
        {"held by a login", "INSERT INTO P_Session (id,EmployeeID) VALUES (3,6); UPDATE P_CashRegister SET CurrentSessionId=3",
         "Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup) Exec(c.setup);
        CashRegStatus s;
        ASSERT_TRUE(s.Load(1, 0));
        EXPECT_EQ(s.CurrentCashier, QString::fromLatin1(c.cashier));
    }
    Exec("UPDATE P_CashRegister SET CurrentSessionId=NULL; UPDATE P_Payment SET Verified=-1;");
    SignOutShort();
    const QStringList lines = Preview(7, 0);
    EXPECT_EQ(From(lines, "*** Payment not verified ***", 2),
              (QStringList{QStringLiteral("*** Payment not verified ***"), QStringLiteral("(none)")}));
    EXPECT_FALSE(lines.join(u'\n').contains(bas_common::GetLangText(4019)));
}

TEST_F(StatusTest, ARegisterMadeInactiveWhileSignedInIsStillOfferedForItsSignOut)
{
    Exec("UPDATE P_CashRegister SET rec_status='I';");
    SelectRegisterLogic picker;
    picker.Load(0, false, false, false, false); // registers to sign out
    ASSERT_EQ(picker.Buttons().size(), 1u);
    EXPECT_EQ(picker.Buttons()[0].name, QStringLiteral("Front"));
    EXPECT_TRUE(picker.Buttons()[0].enabled);
    // Signed out, an inactive register is offered no more.
    SignOutShort();
    picker.Load(0, false, false, false, false);
    EXPECT_TRUE(picker.NoRegister());
}

TEST_F(StatusTest, OpenSessionListEndsAfterTheFloat)
{
    // A second, newer session of register 1 is the one listed by register.
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-12-13 22:30:00' WHERE id=7;"
         "INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, SignIOStatus) "
         "VALUES (9,1,6,'2026-12-14 08:05:00',1234.5,'C');");
    const QStringList lines = Preview(0, 1);
    const QStringList expected{
        QStringLiteral("Cash Register Status"),      QStringLiteral("Cash register|: Front"),
        QStringLiteral("Current cashier|: Bob"),     QStringLiteral("Status|: Signed in"),
        QStringLiteral("Signed in by|: Bob"),        QStringLiteral("Sign-in time|: 12/14 08:05 am"),
        QStringLiteral("Cash in amount|:  1,234.5"),
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(StatusTest, SignedOutListPrintsFiguresDifferencesAndTheThreeSections)
{
    SignOutShort();
    const QStringList lines = Preview(7, 0);
    const QStringList expected{
        QStringLiteral("Cash Register Status"),
        QStringLiteral("Cash register|: Front"),
        QStringLiteral("Current cashier|: (none)"),
        QStringLiteral("Status|: Signed out"),
        QStringLiteral("Signed in by|: Ann"),
        QStringLiteral("Sign-in time|: 12/13 09:00 am"),
        QStringLiteral("Signed out by|: Bob"),
        QStringLiteral("Sign-out time|: 12/13 10:30 pm"),
        QStringLiteral("Cash in amount|:     50.0"),
        QStringLiteral("Cash received|:     15.0"),
        QStringLiteral("Card amount|:     42.3"),
        QStringLiteral("Card count|:        2"),
        QStringLiteral("Slips amount|:     10.0"),
        QStringLiteral("Slip count|:        2"),
        QStringLiteral("Pay-out total|:      5.0"),
        QStringLiteral("Expected total|:    112.3"),
        // The cash was counted exactly: no difference line under it.
        QStringLiteral("Cash counted|:     60.0"),
        QStringLiteral("Cards counted|:     30.0"),
        QStringLiteral("(   -12.3)"),
        QStringLiteral("Card count counted|:        1"),
        QStringLiteral("(      -1)"),
        QStringLiteral("Slips counted|:     10.0"),
        QStringLiteral("Slip count counted|:        2"),
        QStringLiteral("Counted total|:    100.0"),
        QStringLiteral("(   -12.3)"),
        QStringLiteral("----------------------------"),
        QStringLiteral("*** Payments by method ***"),
        QStringLiteral("Cash|    15.0"),
        QStringLiteral("Visa|    42.3"),
        QStringLiteral("Voucher|    10.0"),
        QStringLiteral("--------"),
        QStringLiteral("    67.3"),
        QStringLiteral("*** Payment not verified ***"),
        QStringLiteral("Visa|A002|    12.3"),
        QStringLiteral("--------"),
        QStringLiteral("    12.3"),
        QStringLiteral("*** Pay-outs ***"),
        QStringLiteral("Date|: 12/13 11:15 am"),
        QStringLiteral("Type| : "),
        QStringLiteral("Amount| :        5.0"),
        QStringLiteral("Pay to| : Market"),
        QStringLiteral("Description : "),
        QStringLiteral("Eggs"),
        QStringLiteral("Milk"),
    };
    EXPECT_EQ(lines, expected);
    // The preview picture is cut to what was drawn, so it scrolls no further.
    EXPECT_EQ(devices->journal->Count(qv::printing::PrintRecord::Kind::Height), 1);
}

TEST_F(StatusTest, PrintingReachesThePrinterOrSaysWhyNot)
{
    PreviewPrnListLogic list;
    list.ListName = 1;
    list.CashRegisterId = 1;
    EXPECT_TRUE(list.Print().reachedPrinter);
    EXPECT_EQ(devices->journal->Count(qv::printing::PrintRecord::Kind::End, QStringLiteral("LASER")), 1);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3321));

    // A printer that refuses the document: the failure is shown, never "sent to the printer".
    devices->refuseEnd.insert(QStringLiteral("LASER"));
    user.shown.clear();
    EXPECT_FALSE(list.Print().reachedPrinter);
    for (const auto& m : user.shown) EXPECT_NE(m.message, bas_common::GetLangText(3321));
    EXPECT_FALSE(user.shown.empty());
}

TEST_F(StatusTest, MenuListPrintsEachMenuWithItsTree)
{
    Exec("INSERT INTO P_OrderMenu (id, MenuName, isDefault, isEverySun, isEverySat, EffectiveFrom) VALUES"
         " (1,'Lunch',-1,-1,-1,'2026-01-01 00:00:00'),(2,'Empty',0,0,0,NULL);"
         "INSERT INTO P_FoodItem (id, descriptionLang1, ItemType, defaultprice) VALUES (1,'Soup','I',0),(2,'Tea','I',3.5),"
         " (3,'Drinks','G',9);"
         "INSERT INTO P_ItemMenu (id, MenuId, ItemId, MenuLevel, ParentId, ButtonText, Price, Adjustment, PriceMethod,"
         " ShowPriceMode) VALUES (10,1,3,1,NULL,'',9,0,0,NULL),(11,1,2,2,10,'Hot tea',0,0,1,'A'),"
         " (12,1,1,1,NULL,'Soup of the day',6.5,0,0,NULL),(13,1,1,2,12,NULL,6.5,-1,0,NULL);");
    qv::g().gLangCap3287 = bas_common::GetLangText(3287); // the price modes' cached captions, as at start-up
    devices->journal->Clear();
    PreviewOutput picture(std::make_unique<RecordingSurface>(devices->journal, QStringLiteral("preview"), 6600, 100000));
    PreviewPrnListLogic list;
    list.ListName = 0;
    list.ShowList(picture);
    const QStringList expected{
        QStringLiteral("Menu List"),
        QStringLiteral("Item|Price|Price mode"),
        QStringLiteral("Menu:Lunch"),
        bas_common::GetLangText(3926),
        QStringLiteral("Effective : 2026/01/01 - "),
        QStringLiteral("Default ") + bas_common::GetLangText(341),
        QStringLiteral("Days  : YNNNNNY"),
        // A group gets no price; its children follow it, indented by level.
        QStringLiteral("*Drinks"),
        QStringLiteral("    Hot tea|       3.5|") + bas_common::GetLangText(3287),
        QStringLiteral("*Soup of the day|       6.5"),
        QStringLiteral("    Soup|      -1.0 Adj"),
    };
    EXPECT_EQ(devices->journal->Lines(QStringLiteral("preview")), expected);
}

class CashUnitTest : public qvtest::RegisterTest {};

TEST_F(CashUnitTest, DenominationsKeepTheirValueStayUniqueAndAtMostTwelve)
{
    MntCashUnitLogic l;
    l.Refresh();
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Rows().front().amount, C("0.25")); // smallest first, never rounded
    long textNo = 0, id = 0;
    const struct {
        const char* amount;
        SaveOutcome outcome;
        long textNo;
    } cases[] = {{"0.05", SaveOutcome::Saved, 0},    {"20", SaveOutcome::Refused, 3172},     {"0", SaveOutcome::Refused, 3166},
                 {"-1", SaveOutcome::Refused, 3166}, {"100000", SaveOutcome::Refused, 3165}, {"99999.99", SaveOutcome::Saved, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(l.Save(nullptr, C(c.amount), textNo, id), c.outcome) << c.amount;
        EXPECT_EQ(textNo, c.textNo) << c.amount;
    }
    EXPECT_EQ(One("SELECT CashUnitAmt FROM P_CashUnit WHERE id=(SELECT MAX(id) FROM P_CashUnit WHERE CashUnitAmt<1 AND "
                  "CashUnitAmt<>0.25)")
                  .toCurrency(),
              C("0.05"));
    // Up to twelve; the thirteenth is refused even when the list shown was older.
    for (const char* a : {"2", "5", "10", "50", "200", "500"}) ASSERT_EQ(l.Save(nullptr, C(a), textNo, id), SaveOutcome::Saved);
    l.Refresh();
    EXPECT_EQ(l.Count(), 12);
    EXPECT_FALSE(l.CanAdd());
    EXPECT_EQ(l.Save(nullptr, C("1000"), textNo, id), SaveOutcome::Refused);
    EXPECT_EQ(textNo, 3177);
}

TEST_F(CashUnitTest, ChangesMadeElsewhereAreCaught)
{
    MntCashUnitLogic l;
    l.Refresh();
    const CashUnitRow twenty = l.Rows()[2]; // 20
    ASSERT_EQ(twenty.amount, C("20"));
    long textNo = 0, id = 0;
    // Its own value again is no duplicate.
    EXPECT_EQ(l.Save(&twenty, C("20"), textNo, id), SaveOutcome::Saved);
    Exec("UPDATE P_CashUnit SET CashUnitAmt=25 WHERE id=2;");
    EXPECT_EQ(l.Save(&twenty, C("30"), textNo, id), SaveOutcome::Changed);
    EXPECT_EQ(l.Delete(twenty), SaveOutcome::Changed);
    EXPECT_EQ(One("SELECT CashUnitAmt FROM P_CashUnit WHERE id=2").toCurrency(), C("25"));
    l.Refresh();
    EXPECT_EQ(l.Delete(l.Rows()[2]), SaveOutcome::Saved);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashUnit").toInt(), 3);
}

class HistoryTest : public qvtest::RegisterTest {};

TEST_F(HistoryTest, SessionsOfActiveRegistersByDayNewestFirst)
{
    Exec("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName, rec_status) VALUES (3,'Old','I');"
         "INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, CashOutDate,"
         " CashOutAmount, SignIOStatus) VALUES"
         " (1,1,5,'2026-12-12 23:59:59',50,'2026-12-13 01:00:00',49,'O'),"
         " (2,2,5,'2026-12-13 00:00:00',20,NULL,0,'C'),"
         " (3,1,6,'2026-12-14 10:00:00',50,NULL,0,'C'),"
         " (4,3,6,'2026-12-13 10:00:00',50,NULL,0,'C');");
    StatusCRHistoryLogic h;
    const struct {
        long reg;
        QDate from, to;
        std::vector<long> ids;
    } cases[] = {
        {0, QDate(), QDate(), {3, 2, 1}},
        {0, QDate(2026, 12, 13), QDate(2026, 12, 13), {2}},
        {0, QDate(2026, 12, 12), QDate(2026, 12, 13), {2, 1}},
        {0, QDate(), QDate(2026, 12, 12), {1}},
        {1, QDate(), QDate(), {3, 1}},
        {3, QDate(), QDate(), {}},
    };
    for (const auto& c : cases) {
        h.Refresh(c.reg, c.from, c.to);
        std::vector<long> ids;
        for (int r = 0; r < static_cast<int>(h.Rows().size()); ++r) ids.push_back(h.SessionId(r));
        EXPECT_EQ(ids, c.ids) << c.reg << ' ' << c.from.toString().toStdString();
    }
    h.Refresh(0, QDate(), QDate());
    // An open session shows no sign-out time or counted amount; balances come formatted.
    EXPECT_EQ(h.Rows()[0][4], QString());
    EXPECT_EQ(h.Rows()[0][5], QString());
    // Times as every screen shows them: capitals in English, 上午/下午 in Chinese.
    EXPECT_EQ(h.Rows()[2][2], QStringLiteral("2026/12/12 11:59 PM"));
    EXPECT_EQ(h.Rows()[2][5], QStringLiteral("49.0"));
    EXPECT_EQ(h.Rows()[2][9], QStringLiteral("-1.0"));
    EXPECT_EQ(StatusCRHistoryLogic::Registers().size(), 3u); // all, Bar, Front
}

namespace {

// Each register the picker cannot offer has the reason the user is told; one it can has none.
TEST(RegisterPicker, EachRefusedRegisterHasItsReason)
{
    struct Case {
        int state;
        bool bound;
        long mode;
        bool ignoreSaved, allEnable, isLogOff;
        long refusal;
    } cases[] = {
        {0, true, 1, false, false, false, 38100}, // signed in, a sign-in wanted
        {0, true, 0, false, false, false, 0},
        {1, true, 0, false, false, false, 38101}, // signed out, a signed-in register wanted
        {1, true, 1, false, false, false, 0},
        {2, true, 0, true, false, false, 38102}, // a saved count where none may be
        {2, true, 0, false, false, false, 0},
        {0, false, 0, false, true, true, 38103}, // a log-off of a register no login holds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::cashreg::RegisterRefusal(c.state, c.bound, c.mode, c.ignoreSaved, c.allEnable, c.isLogOff), c.refusal)
            << c.state << " " << c.mode;
        EXPECT_EQ(qv::cashreg::RegisterEnabled(c.state, c.bound, c.mode, c.ignoreSaved, c.allEnable, c.isLogOff), c.refusal == 0);
    }
}

} // namespace
