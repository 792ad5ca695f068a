// The function bar of the order screen: pages and enable rules, the dispatcher with its
// rights, the moves between checks, the check discount, surcharge, void and guests, the print
// decisions and the quick-service payment.
#include "OrdersFixture.h"

#include "orders/DineInCheck.h"
#include "orders/FunctionButtons.h"
#include "orders/FunctionHooks.h"
#include "orders/OrderFunctions.h"
#include "payment/PaymentHooks.h"
#include "printing/PrintRoutines.h"
#include "printing/PrintingHooks.h"
#include "printing/RecordingOutput.h"
#include "rules/Settlement.h"
#include "rules/Totals.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace orderstest;
using namespace qv::orders;

namespace {

// Marks a position without a function in the expected tables, so that every row can list ten
// entries and keep each number under its button index.
constexpr int _ = kNoFunction;
using Page = std::array<int, kFunctionButtons>;

// PageFunctions is called directly, without a screen or a database. The whole array is compared,
// because a button is pressed by its index: a function that moves by one place is as wrong as a
// missing one.
TEST(FunctionPages, EachModeAndPagePlacesItsFunctions)
{
    // The flags are filled by position: whether the code pad is shown, how many checks the table
    // has, and whether surcharges are shown. The case names say which of them a row is about.
    struct Case {
        const char* name;
        long mode;
        int page;
        PageFlags flags;
        Page expected;
    };
    // Rows come in pairs that differ in one flag, so the change it makes can be read off. With
    // three checks instead of one, index 7 goes from blank to 12. With surcharges shown, index 1
    // of quick-service page 1 goes from blank to 13. With the pad shown, index 6 from billing goes
    // from 8 to 20, and there page 2 gives the same bar as page 0.
    const std::vector<Case> cases = {
        {"from billing", 1, 0, {}, {1, 2, 13, 7, 6, 10, 8, 26, 3, 5}},
        {"from billing, any page, code pad shown", 1, 2, {true, 0, false}, {1, 2, 13, 7, 6, 10, 20, 26, 3, 5}},
        {"table, one check: no next-check button", 2, 0, {false, 1, false}, {11, 2, 13, 14, 15, 10, 8, _, 3, 0}},
        {"table, three checks", 2, 0, {false, 3, false}, {11, 2, 13, 14, 15, 10, 8, 12, 3, 0}},
        {"table page 1", 2, 1, {}, {32, 1, 7, 6, 17, 19, 29, 5, 22, 0}},
        {"table page 2", 2, 2, {}, {32, 21, 33, 23, 24, _, _, _, _, _}},
        {"table page 3 does not exist", 2, 3, {}, {_, _, _, _, _, _, _, _, _, _}},
        {"quick service page 0, pad shown", 3, 0, {true, 0, false}, {2, 7, 34, 20, 1, 27, 18, 5, 16, 0}},
        {"quick service page 1, surcharges hidden", 3, 1, {}, {32, _, 10, 6, 22, 19, 28, 33, 26, 0}},
        {"quick service page 1, surcharges shown", 3, 1, {false, 0, true}, {32, 13, 10, 6, 22, 19, 28, 33, 26, 0}},
        {"quick service page 2", 3, 2, {}, {32, 23, 24, _, _, _, _, _, _, _}},
        {"design places nothing", 0, 0, {}, {_, _, _, _, _, _, _, _, _, _}},
    };
    // The trace carries the case name, since a failed array comparison alone would not tell which
    // mode and page it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageFunctions(c.mode, c.page, c.flags), c.expected);
    }
    // Functions 4, 9, 25 and 31 are in the catalogue but on no page.
    for (int fn : {4, 9, 25, 31})
        for (long mode : {1L, 2L, 3L})
            for (int page : {0, 1, 2})
                for (int placed : PageFunctions(mode, page, {true, 5, true})) EXPECT_NE(placed, fn);
    // Spot checks of the catalogue. 35 is one above the highest number in the tables above, and
    // looking it up gives an entry whose caption id is 0.
    EXPECT_STREQ(FunctionCatalogue(kFnVoid).icon, "VOIDCHECK");
    EXPECT_STREQ(FunctionCatalogue(kFnSettle).right, "ACCEPTPAY");
    EXPECT_EQ(FunctionCatalogue(35).captionId, 0);
    // The position goes on a second line of the caption, split by a carriage return and a line
    // feed. The navigation test further down cuts the caption at that line feed to read the
    // position.
    EXPECT_EQ(NextCheckCaption(QStringLiteral("Next"), 2, 3), QStringLiteral("Next\r\n2/3"));
}

// The rule takes a page that is already filled and decides which buttons stay on, whether the
// function at index 8 is exchanged, and whether the fixed exit works. It too is tested without a
// screen.
TEST(FunctionPages, TheEnableRuleFollowsTheKindOfCheck)
{
    // The quick-service page 0 without the code pad, so index 3 holds 8 instead of the 20 in the
    // table above. Index 8 holds 16, the function the rule may exchange.
    const Page qs = {2, 7, 34, 8, 1, 27, 18, 5, 16, 0};
    std::array<bool, kFunctionButtons> allOn;
    allOn.fill(true);
    struct Case {
        const char* name;
        EnableInput in;
        // enabled per index, then the function at index 8 and the exit button
        std::array<bool, kFunctionButtons> enabled;
        int at8;
        bool exit;
    };
    // The closed and the void row differ in the third input alone, and that turns off index 6,
    // function 18. In the first three rows 16 at index 8 becomes 30; in the last it stays 16. An
    // open check that is browsed loses index 2 alone.
    const std::vector<Case> cases = {
        {"closed quick-service check", {false, true, true, true}, {0, 0, 0, 0, 0, 1, 1, 0, 1, 0}, 30, false},
        {"void quick-service check", {false, true, false, true}, {0, 0, 0, 0, 0, 1, 0, 0, 1, 0}, 30, false},
        {"open check while browsing", {true, true, true, true}, {1, 1, 0, 1, 1, 1, 1, 1, 1, 1}, 30, true},
        {"closed check, not browsing", {false, false, false, false}, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything goes in switched on, so each button found off afterwards was switched off by
        // the rule and not by the input.
        const EnableResult r = ApplyEnableRule(qs, allOn, true, c.in);
        EXPECT_EQ(r.enabled, c.enabled);
        EXPECT_EQ(r.functions[8], c.at8);
        EXPECT_EQ(r.fixExitEnabled, c.exit);
    }
}

// Builds on the order fixture and adds what the function bar reaches: hooks for the dialogs, a
// printer that records its jobs, a cash register and its session. Tests open a Screen, press
// functions by number and then read the database, the scripted user's record and the printer
// journal.
class OrderFunctionsTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The hook sets are emptied before anything is installed below. Emptying them later would
        // also drop the handlers this set-up installs, and a handler left by an earlier test would
        // answer in this one.
        functionHooks() = FunctionHooks();
        qv::payment::hooks() = qv::payment::PaymentHooks();
        qv::printing::hooks() = qv::printing::PrintingHooks();
        PrintRoutines::ResetPrintJob();
        // One queue, TICKET, which is also the default and the ticket printer set below. Print
        // jobs land in its journal, so a test can prove that something was or was not printed
        // without a real device.
        devices = std::make_shared<qv::printing::RecordingDevices>(QStringList{"TICKET"}, QStringLiteral("TICKET"));
        PrintRoutines::SetPrintDevices(devices);
        auto& s = qv::g();
        s.gTicketPrinter = QStringLiteral("TICKET");
        // AddCheck and SignIn write register 2 as well. The number has to agree in these places,
        // or the session lookup below would not find the row that SignIn inserts.
        s.gCashRegisterId = 2;
        // The open-table dialog is answered by the scripted user, so a test queues the answer in
        // tableInfoAnswers and reads from tableInfoAsked whether and for which meal period it was
        // opened.
        qv::rules::hooks().AskOpenTableInfo.Install(
            [this](long period, int& covers, int& duration) { return user.AskOpenTableInfo(period, covers, duration); });
        // Looks for the register's session that has not been signed out. Tests that need another
        // answer install their own handler over this one, as the one for a session lost before the
        // payment does.
        qv::orders::hooks().GetCashRegHistId.Install([](long reg) {
            return static_cast<long>(bas_common::GetSingleValue(QStringLiteral("SELECT id FROM P_CashRegHistory WHERE "
                                                                               "CashRegisterId=? AND CashOutDate IS NULL"),
                                                                {reg}, QString(), QString())
                                         .toInt());
        });
        // The payment window is not shown but kept in displays, where tests check the change. The
        // handler holds the fixture's address, so TearDown must drop it before the fixture is
        // gone.
        qv::payment::hooks().DisplayPayment.Install([this](const qv::payment::PaymentDisplay& d) { displays.push_back(d); });
    }
    // Hooks, devices and settings outlive a single test, so what was switched on here is switched
    // off again for the next one. The two preview flags set by the print decision test are not
    // among them; that test resets them itself.
    void TearDown() override
    {
        PrintRoutines::SetPrintDevices(nullptr);
        PrintRoutines::ResetPrintJob();
        functionHooks() = FunctionHooks();
        qv::payment::hooks() = qv::payment::PaymentHooks();
        qv::printing::hooks() = qv::printing::PrintingHooks();
        auto& s = qv::g();
        s.gCashRegisterId = 0;
        s.gBlindSettleCashTender = false;
        s.gDineDisablePrintOrderList = s.gDineDisablePrintKitchenTicket = s.gDinePrintPreviewKitchenTicket = false;
        s.gQsDisablePrintReceipt = s.gDineDisablePrintReceipt = false;
        OrdersTest::TearDown();
    }

    // The screen's logic together with the bar built on it. The bar is declared last and is
    // therefore destroyed first, while the logic it works on still exists. Both live behind
    // pointers, so returning a Screen by value does not move the logic away from under the bar.
    struct Screen {
        std::unique_ptr<OrderItemsLogic> l;
        std::unique_ptr<OrderFunctions> f;
        OrderItemsLogic* operator->() { return l.get(); }
        // Searches the bar as it stands now, so the index is valid until the page or the check
        // changes. A function on another page gives -1; tests turn pages until it appears.
        int IndexOf(int fn) const
        {
            for (int i = 0; i < kFunctionButtons; ++i)
                if (f->Buttons()[static_cast<size_t>(i)].functionNo == fn) return i;
            return -1;
        }
        // Presses the button that carries fn; false when no button carries it.
        bool Press(int fn)
        {
            // True means that a button with this function was on the page and was clicked. It does
            // not say that the function ran: a disabled button or a refused right also gives true.
            // Tests that care about the outcome call Click themselves.
            const int i = IndexOf(fn);
            if (i < 0) return false;
            f->Click(i);
            return true;
        }
    };
    // Without arguments this opens the table screen on check 500 at the fixture's table. With mode
    // 3 and check 0 the screen starts a new quick-service check, whose id comes after those a test
    // has already inserted.
    Screen OpenScreen(long mode = 2, long checkId = kCheck, long tableId = kTable)
    {
        // The order is fixed: the bar needs a loaded logic object, and Start must have run before
        // the buttons are read or clicked.
        Screen s;
        s.l = Open(mode, checkId, tableId);
        s.f = std::make_unique<OrderFunctions>(*s.l);
        s.f->Start();
        return s;
    }
    // Puts a check straight into the database, with meal period 2, two guests and register 2. Pass
    // table 0 for a quick-service check, which then gets no table row; a booking of 0 is stored as
    // null.
    void AddCheck(long id, const char* serial, long table, const char* status = "O", const char* type = "D", long booking = 0)
    {
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,service_item_id,NumberOfGuest,CashRegisterId)"
             " VALUES (?,?,?,?,2,2,2)",
             {id, serial, type, status});
        if (table > 0)
            Exec("INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId) VALUES ((SELECT MAX(id)+1 FROM "
                 "P_ResTableCheck),?,?,?)",
                 {booking > 0 ? qv::Value(booking) : qv::Value::null(), table, id});
    }
    // Inserts a line without going through the screen. The statement leaves the totals stored on
    // the check as they were, so tests that need them call RecalcCheck or WriteCheckTotals
    // afterwards. Item 0 becomes null, as discount and surcharge lines have no item.
    void AddLine(long id, long check, long item, const char* type, double qty, double price, bool printed = false)
    {
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Printed) VALUES (?,?,?,?,?,?,?,?)",
             {id, check, item > 0 ? qv::Value(item) : qv::Value::null(), QStringLiteral("Line %1").arg(id), type, qty, price,
              qv::Value(printed)});
    }
    // Opens session 40 on register 2 for the given cashier. The id is fixed, so it can be called
    // once per test, and the payment test expects that 40 on the payment. Whose session it is
    // matters: another cashier's is refused.
    void SignIn(long cashier)
    {
        Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus) VALUES"
             " (40,2,?,'2026-03-04 08:00:00','C')",
             {cashier});
    }
    // Reads the status from the database and not from the screen, so it shows what was really
    // stored: O open, C closed, V void.
    QString Status(long check) { return Col("SELECT CheckStatus FROM P_Check WHERE id=?", {check}).toString(); }

    std::shared_ptr<qv::printing::RecordingDevices> devices;
    std::vector<qv::payment::PaymentDisplay> displays;
};

// ---- the bar and the dispatcher ----

TEST_F(OrderFunctionsTest, PagingForwardAndBackAndEveryOtherFunctionReturnsToPageZero)
{
    auto s = OpenScreen();
    EXPECT_EQ(s.f->Buttons()[0].caption, bas_common::GetLangText(3119));
    EXPECT_EQ(s.f->Buttons()[7].functionNo, kNoFunction); // one check on the table
    s.f->Click(7);                                        // a blank button does nothing
    EXPECT_EQ(s.f->FuncPage(), 0);
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnNextPage));
    EXPECT_EQ(s.f->FuncPage(), 2);
    // Index 4 of table page 2 is function 24 in the page table above, so this also shows that the
    // bar takes its functions from that table.
    EXPECT_EQ(s.f->Buttons()[4].functionNo, kFnItemLang);
    ASSERT_TRUE(s.Press(kFnPrevPage));
    EXPECT_EQ(s.f->FuncPage(), 1);
    // The item-name language switch ends normally: back to page 0.
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnItemLang));
    EXPECT_EQ(s->ItemNameLang(), 1);
    EXPECT_EQ(s.f->FuncPage(), 0);
    // The code pad and the item buttons swap on their button.
    ASSERT_TRUE(s.Press(kFnCodePad));
    // The bar has to be rebuilt after the switch, because the same position now offers the way
    // back to the item buttons.
    EXPECT_TRUE(s->CodePadShown());
    EXPECT_EQ(s.f->Buttons()[6].functionNo, kFnItemButtons);
}

// Covers both ends of the rights check: a cancelled login stops the function before its number pad
// opens and leaves the page alone, while another employee's login lets this one action through
// without changing who is logged in.
TEST_F(OrderFunctionsTest, ARefusedRightDoesNothingAndKeepsThePage)
{
    auto s = OpenScreen();
    s->PressItem(bSoup);
    ASSERT_TRUE(s.Press(kFnNextPage));
    // The server lacks CHGGUESTNO; the offered login is cancelled.
    user.ScriptLoginCancel();
    // The press itself succeeds, because the button is there and enabled. The refusal shows in
    // what follows: no number pad, the same page and message 3554.
    ASSERT_TRUE(s.Press(kFnGuests));
    EXPECT_TRUE(user.numPadAsked.empty());
    EXPECT_EQ(s.f->FuncPage(), 1);
    EXPECT_TRUE(WasShown(3554));
    // A manager's login authorises the one action; the server stays logged in.
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    // The answer for the pad is queued together with the login, since one press runs through both.
    user.numPadAnswers = {QStringLiteral("4")};
    // The right goes to the managers and not to the server's group, so the server is refused as
    // before and the login is really needed.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) VALUES (900,?,"
         "(SELECT id FROM P_FunctionCode WHERE FunctionCode='CHGGUESTNO'),0)",
         {qvtest::gManagers});
    ASSERT_TRUE(s.Press(kFnGuests));
    EXPECT_EQ(Col("SELECT NumberOfGuest FROM P_Check WHERE id=500").toInt(), 4);
    EXPECT_EQ(s->Header().NumOfCovers, QStringLiteral("4"));
    EXPECT_EQ(qv::g().gLoginEmployeeId, qvtest::kServer);
    EXPECT_EQ(s.f->FuncPage(), 0);
}

// The check management runs outside the bar and may change the check. When it returns, the bar has
// to take the status from the database again, or items could still be put on a check that has been
// paid.
TEST_F(OrderFunctionsTest, ACheckPaidInTheCheckManagementTakesNoMoreEntry)
{
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) VALUES (903,?,"
         "(SELECT id FROM P_FunctionCode WHERE FunctionCode='MGTCHECK'),0)",
         {qvtest::gServers});
    // The line is already printed, so nothing waits for the kitchen and the send button goes off
    // with the rest. A settled check with an unsent order keeps its send, as a later test shows.
    AddLine(1, kCheck, kSoup, "F", 1, 10, true);
    auto s = OpenScreen();
    functionHooks().ManageCheck.Install(
        [this](const ManageCheckRequest&) { Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {kCheck}); });
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnManageCheck));
    EXPECT_TRUE(s->CheckClosed());
    EXPECT_FALSE(s->EntryEnabled());
    for (const auto& b : s.f->Buttons()) EXPECT_FALSE(b.enabled);
    // The fixed exit is apart from the ten buttons and has to stay on, or nobody could leave the
    // screen.
    EXPECT_TRUE(s.f->FixExitEnabled());
}

// Four answers are used up in order: three refused, then 12 accepted. The count in the database
// stays at 3 until the fourth.
TEST_F(OrderFunctionsTest, TheGuestPadRefusesZeroEmptyAndLongNumbers)
{
    auto s = OpenScreen();
    user.numPadAnswers = {QStringLiteral("0"), QString(""), QStringLiteral("123"), QStringLiteral("12")};
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.f->ChangeGuestNo());
    EXPECT_EQ(Col("SELECT NumberOfGuest FROM P_Check WHERE id=500").toInt(), 3);
    EXPECT_TRUE(s.f->ChangeGuestNo());
    EXPECT_EQ(Col("SELECT NumberOfGuest FROM P_Check WHERE id=500").toInt(), 12);
    ASSERT_FALSE(user.numPadAsked.empty());
    // The pad is given the limits, yet the scripted one returns 0 and 123 regardless.
    // ChangeGuestNo therefore has to test the result itself and may not rely on the pad.
    EXPECT_EQ(user.numPadAsked[0].maxLength, 2);
    EXPECT_FALSE(user.numPadAsked[0].allowZero);
}

// Leaving a check whose lines the kitchen has not received would let them be forgotten. The
// functions that switch to another check therefore refuse while Unsent is true.
TEST_F(OrderFunctionsTest, NewAndNextCheckAreRefusedWhileLinesAreUnsent)
{
    // With a single check on the table the next-check button would be blank and there would be
    // nothing to press.
    AddCheck(501, "0501", kTable);
    auto s = OpenScreen();
    s->PressItem(bSoup);
    ASSERT_TRUE(s->Unsent());
    ASSERT_TRUE(s.Press(kFnNextCheck));
    EXPECT_TRUE(WasShown(3140));
    EXPECT_EQ(s->CheckId(), kCheck);
    user.Answer(qv::vbYes);
    ASSERT_TRUE(s.Press(kFnNewCheck));
    // No dialog was asked for, so the refusal comes before the open-table dialog and not after the
    // guests have been entered.
    EXPECT_TRUE(user.tableInfoAsked.empty());
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnListDineChecks));
    // A refused function keeps its page, here page 1, so the server can act on the message and
    // press the same button again.
    EXPECT_EQ(s.f->FuncPage(), 1);
}

// ---- navigation ----

TEST_F(OrderFunctionsTest, NextCheckRunsOverTheTablesOpenChecksAndWraps)
{
    // One check below 500 and one above it put the opened check in the middle. Its position is
    // then 2 of 3, and the walk has to pass the end of the list to come back.
    AddCheck(499, "0499", kTable);
    AddCheck(501, "0501", kTable);
    AddCheck(502, "0502", kTable, "C"); // closed: not among them
    AddCheck(503, "0503", 2);           // another table
    auto s = OpenScreen();
    EXPECT_EQ(s->TableCheckCount(), 3);
    EXPECT_EQ(s.f->Buttons()[7].caption, bas_common::GetLangText(3120) + QStringLiteral("\r\n2/3"));
    // From 500 the walk goes to 501 at 3/3, wraps to 499 at 1/3 and is back on 500 at 2/3. The
    // closed 502 and the other table's 503 never turn up.
    const std::vector<std::pair<long, QString>> steps = {{501, "3/3"}, {499, "1/3"}, {500, "2/3"}};
    for (const auto& [check, position] : steps) {
        ASSERT_TRUE(s.Press(kFnNextCheck));
        EXPECT_EQ(s->CheckId(), check);
        // Takes the part after the line feed, so a caption ending in a line with 3/3 gives 3/3
        // whatever language the first line is in.
        EXPECT_EQ(s.f->Buttons()[7].caption.section(u'\n', 1), position);
    }
    EXPECT_EQ(s->HomeCheckId(), kCheck);
    EXPECT_EQ(s->Header().CheckSerial, QStringLiteral("0500"));
}

// Two things must not be carried over when the screen turns to another check: an item still
// waiting for its modifiers, and the meal period whose prices apply.
TEST_F(OrderFunctionsTest, TheNextCheckTakesNoItemChosenBeforeAndIsOrderedAtItsMealPeriodsPrices)
{
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (2,1,?,4)", {kSoup}); // soup at lunch
    AddCheck(501, "0501", kTable);
    Exec("UPDATE P_Check SET service_item_id=1 WHERE id=501"); // a lunch check still open at dinner
    auto s = OpenScreen();                                     // the dinner screen
    // A steak chosen for the dinner check, waiting for its modifiers, stays with that check.
    s->PressItem(bSteak);
    // Level 2 proves that the steak is pending. Without this the checks after the switch would
    // pass even if nothing were ever cleared.
    ASSERT_EQ(s->CurMenuLevel(), 2);
    ASSERT_TRUE(s.Press(kFnNextCheck));
    ASSERT_EQ(s->CheckId(), 501);
    EXPECT_EQ(s->CurMenuLevel(), 1);
    EXPECT_EQ(s->LevelPath()[1].ItemId, 0);
    s->PressItem(bSoup);
    // If the steak were still pending, the next touch would write it on check 501, where nobody
    // ordered it.
    EXPECT_EQ(Count("ItemId=?", {kSteak}), 0);
    // The lunch price level gives 4. The price has to follow the period stored on check 501 and
    // not the dinner period the screen was opened in.
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE CheckId=501 AND ItemId=?", {kSoup}).toCurrency(), C("4"));
}

// A further check is opened in one of two ways. A table without a booking asks for covers and
// duration in the open-table dialog; a table with one takes the booking and asks nothing more.
TEST_F(OrderFunctionsTest, NewTableCheckAsksTheOpenTableDialogOrUsesTheBooking)
{
    auto s = OpenScreen();
    // Cancelled: nothing changes.
    user.Answer(qv::vbYes);
    ASSERT_TRUE(s.Press(kFnNewCheck));
    EXPECT_EQ(user.tableInfoAsked, std::vector<long>{kDinner});
    EXPECT_EQ(s->CheckId(), kCheck);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check").toInt(), 1);
    // Answered: the new check is shown at the last position and becomes the home check.
    user.tableInfoAnswers.push_back({true, 2, 60});
    user.Answer(qv::vbYes);
    ASSERT_TRUE(s.Press(kFnNewCheck));
    EXPECT_NE(s->CheckId(), kCheck);
    EXPECT_EQ(s->HomeCheckId(), s->CheckId());
    EXPECT_EQ(s->TableCheckCount(), 2);
    EXPECT_EQ(s->TableCheckPos(), 2);
    EXPECT_EQ(Col("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?", {s->CheckId()}).toInt(), kTable);

    // On a table whose check has a booking the new check is the booking's.
    Exec("INSERT INTO P_Reservation (booking_id,ReservedCovers) VALUES (77,4)");
    AddCheck(600, "0600", 2, "O", "D", 77);
    auto b = OpenScreen(2, 600, 2);
    ASSERT_EQ(b->BookingId(), 77);
    user.Answer(qv::vbYes);
    ASSERT_TRUE(b.Press(kFnNewCheck));
    EXPECT_NE(b->CheckId(), 600);
    EXPECT_EQ(Col("SELECT booking_id FROM P_ResTableCheck WHERE CheckId=?", {b->CheckId()}).toInt(), 77);
    // Still the two requests from the first table, one cancelled and one answered, so the
    // booking's check was opened without the dialog.
    EXPECT_EQ(user.tableInfoAsked.size(), 2u);
}

TEST_F(OrderFunctionsTest, AFurtherCheckThatCouldNotBeOpenedIsSaid)
{
    Exec("INSERT INTO P_Reservation (booking_id,ReservedCovers) VALUES (77,4)");
    AddCheck(600, "0600", 2, "O", "D", 77);
    // The trigger makes the database refuse any new check, and so stands in for a failed write. It
    // is created after the test's own checks are in, as it would refuse those too.
    Exec("CREATE TEMP TRIGGER fail_check BEFORE INSERT ON P_Check BEGIN SELECT RAISE(ABORT,'injected'); END");
    // Both ways of opening a check are tried, since each writes the check by its own route and
    // each has to report the failure.
    for (const bool booking : {false, true}) {
        SCOPED_TRACE(booking ? "for the booking" : "for the table");
        user.shown.clear();
        auto s = booking ? OpenScreen(2, 600, 2) : OpenScreen();
        const long shown = s->CheckId();
        // The dialog is answered for the table alone. The booking does not ask, and an unused
        // answer would stay queued for the cancelled dialog at the end of the test.
        if (!booking) user.tableInfoAnswers.push_back({true, 2, 60});
        user.Answer(qv::vbYes);
        ASSERT_TRUE(s.Press(kFnNewCheck));
        // The user is told, and goes on knowing the items go on the check still shown.
        EXPECT_TRUE(WasShown(95004));
        EXPECT_EQ(s->CheckId(), shown);
        // The opened check 500 and the booking's 600, and nothing half written besides them.
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check").toInt(), 2);
    }
    Exec("DROP TRIGGER fail_check");
    // Cancelling the open-table dialog is no failure.
    user.shown.clear();
    auto s = OpenScreen();
    user.Answer(qv::vbYes);
    ASSERT_TRUE(s.Press(kFnNewCheck));
    EXPECT_FALSE(WasShown(95004));
}

// Picking from a list replaces the check under the item buttons, in table and in quick service
// alike. Whatever was half chosen belongs to the check that was left and must be dropped.
TEST_F(OrderFunctionsTest, ACheckPickedFromAListTakesNoItemChosenForTheCheckShownBefore)
{
    SignIn(qvtest::kServer);
    AddCheck(700, "0700", 2);
    AddCheck(800, "Q800", 0, "O", "S");
    struct Case {
        long mode;
        long picked;
        int listFunction;
    };
    for (const Case& c : {Case{2, 700, kFnListDineChecks}, Case{3, 800, kFnListQSChecks}}) {
        SCOPED_TRACE(c.mode);
        // The handler reads the current case by reference, so it is valid for this pass of the
        // loop and is installed anew in the next.
        functionHooks().ListCheck.Install([&c](const menu::ListCheckRequest&, long, long& id) {
            id = c.picked;
            return true;
        });
        auto s = c.mode == 3 ? OpenScreen(3, 0, 0) : OpenScreen();
        // A steak waits for its modifiers on the check first shown.
        s->PressItem(bSteak);
        ASSERT_EQ(s->CurMenuLevel(), 2);
        // A modifier is chosen as well, so that both the level path and the modifier picks hold
        // something that has to be cleared.
        s->PressItem(ButtonOf(*s.l, "Mod 32"));
        ASSERT_TRUE(s.Press(kFnNextPage));
        ASSERT_TRUE(s.Press(c.listFunction));
        ASSERT_EQ(s->CheckId(), c.picked);
        EXPECT_EQ(s->CurMenuLevel(), 1);
        EXPECT_EQ(s->LevelPath()[1].ItemId, 0);
        EXPECT_EQ(s->ModifierPicks()[0].ItemId, 0);
        s->PressItem(bSoup);
        EXPECT_EQ(Count("CheckId=? AND ItemId=?", {c.picked, kSoup}), 1);
        // Counted over every check: the steak and its modifier may be neither on the picked check
        // nor on the one left behind.
        EXPECT_EQ(Count("ItemId IN (?,?)", {kSteak, kSauce}), 0);
    }
}

// The same rule on the way home: browsing to an earlier check, choosing there and returning must
// not bring the choice along.
TEST_F(OrderFunctionsTest, TheHomeCheckTakesNoItemChosenForTheCheckBrowsed)
{
    SignIn(qvtest::kServer);
    AddCheck(800, "Q800", 0, "O", "S");
    auto s = OpenScreen(3, 0, 0);
    const long home = s->CheckId();
    ASSERT_TRUE(s.Press(kFnLastCheck));
    ASSERT_EQ(s->CheckId(), 800);
    // A steak waits for its modifiers on the earlier check, then the home check is shown.
    s->PressItem(bSteak);
    ASSERT_EQ(s->CurMenuLevel(), 2);
    s->PressItem(ButtonOf(*s.l, "Mod 32"));
    ASSERT_TRUE(s.Press(kFnCurrentCheck));
    ASSERT_EQ(s->CheckId(), home);
    EXPECT_EQ(s->CurMenuLevel(), 1);
    EXPECT_EQ(s->ModifierPicks()[0].ItemId, 0);
    // Finishing the modifiers now must write nothing, because no item is pending any more. A pick
    // left over would be written to the home check at this touch.
    s->PressItem(DoneButton(*s.l));
    s->PressItem(bSoup);
    EXPECT_EQ(Count("CheckId=? AND ItemId=?", {home, kSoup}), 1);
    EXPECT_EQ(Count("ItemId IN (?,?)", {kSteak, kSauce}), 0);
}

// A check from the list can belong to another table. The screen must take over its table, booking
// and position together, since the next-check button and further checks work with them.
TEST_F(OrderFunctionsTest, AListedDineInCheckBringsItsTableBookingAndPosition)
{
    Exec("INSERT INTO P_Reservation (booking_id,ReservedCovers) VALUES (88,4)");
    AddCheck(700, "0700", 2, "O", "D", 88);
    AddCheck(701, "0701", 2, "O", "D", 88);
    functionHooks().ListCheck.Install([](const menu::ListCheckRequest& r, long reg, long& id) {
        EXPECT_EQ(r.CheckType, QStringLiteral("D"));
        // The dine-in list is asked for with register 0, although the workstation has register 2.
        EXPECT_EQ(reg, 0);
        id = 701;
        return true;
    });
    auto s = OpenScreen();
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnListDineChecks));
    EXPECT_EQ(s->CheckId(), 701);
    EXPECT_EQ(s->TableId(), 2);
    EXPECT_EQ(s->BookingId(), 88);
    EXPECT_EQ(s->TableCheckCount(), 2);
    // 701 comes second after 700 among the two open checks of table 2.
    EXPECT_EQ(s->TableCheckPos(), 2);
    EXPECT_EQ(s->Header().TableName, QStringLiteral("T2"));
    // The next check is now the other check of that table.
    ASSERT_TRUE(s.Press(kFnNextCheck));
    // Wraps from 701 to 700 and not to 500, which shows that the walk has moved to the listed
    // check's table.
    EXPECT_EQ(s->CheckId(), 700);
}

// Ordering an item works out the check's extra charges again. This must use the formula of the
// check's own meal period, although the screen runs in another.
TEST_F(OrderFunctionsTest, AListedCheckOfAnotherMealPeriodKeepsTheChargesOfItsOwn)
{
    qv::g().gShowExtra = true;
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (1,'Lunch','Service','10'),(2,'Dinner','Service','50')");
    // Gives each period the formula with its own number: lunch, 1, charges 10 and dinner, 2,
    // charges 50.
    Exec("UPDATE P_MealPeriodItem SET formula_id=Service_Item_Id");
    AddCheck(700, "0700", 2);
    Exec("UPDATE P_Check SET service_item_id=1 WHERE id=700"); // a lunch check still open at dinner
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price,ExtraId) VALUES (1,700,'Service','X',0,10,1)");
    functionHooks().ListCheck.Install([](const menu::ListCheckRequest&, long, long& id) {
        id = 700;
        return true;
    });
    auto s = OpenScreen(); // the dinner screen
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnListDineChecks));
    ASSERT_EQ(s->CheckId(), 700);
    s->PressItem(bSoup);
    ASSERT_EQ(Count("CheckId=700 AND ItemId=?", {kSoup}), 1);
    // With the screen's dinner formula the line would now read 50. It stays at 10, and the stored
    // extra total agrees with it.
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=1").toCurrency(), C("10"));
    EXPECT_EQ(Col("SELECT ExtraTotal FROM P_Check WHERE id=700").toCurrency(), C("10"));
}

// The way back through earlier quick-service checks takes them whatever their status, and the
// status decides what may be done there. The bar is read at every stop.
TEST_F(OrderFunctionsTest, ThePreviousQuickCheckIsShownWhateverItsStatusAndLimitsEntry)
{
    SignIn(qvtest::kServer);
    AddCheck(800, "Q800", 0, "V", "S");
    AddCheck(801, "Q801", 0, "C", "S");
    AddCheck(802, "Q802", 0, "O", "S");
    auto s = OpenScreen(3, 0, 0);
    const long home = s->CheckId();
    // The home check is the newest, so the walk back goes 802, 801, 800 and meets an open, a
    // closed and a void check in that order.
    ASSERT_GT(home, 802);
    ASSERT_TRUE(s.Press(kFnLastCheck));
    EXPECT_EQ(s->CheckId(), 802);
    EXPECT_TRUE(s->Browsing());
    ASSERT_TRUE(s.Press(kFnLastCheck));
    EXPECT_EQ(s->CheckId(), 801);
    EXPECT_TRUE(s->CheckClosed());
    // Closed: entry off, printing and the way home on.
    EXPECT_TRUE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(kFnPrintAndSend))].enabled);
    EXPECT_FALSE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(kFnDiscount))].enabled);
    EXPECT_FALSE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(kFnHoldEntry))].enabled);
    EXPECT_TRUE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(kFnCurrentCheck))].enabled);
    // While a closed check is browsed the fixed exit is off. The way out is first back to the home
    // check and from there to the exit.
    EXPECT_FALSE(s.f->FixExitEnabled());
    ASSERT_TRUE(s.Press(kFnLastCheck));
    EXPECT_EQ(s->CheckId(), 800);
    EXPECT_TRUE(s->CheckVoided());
    // A void check may not be printed either, which is where it differs from the closed one before
    // it.
    EXPECT_FALSE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(kFnPrintAndSend))].enabled);
    // The first check of the register: nothing changes.
    ASSERT_TRUE(s.Press(kFnLastCheck));
    EXPECT_EQ(s->CheckId(), 800);
    ASSERT_TRUE(s.Press(kFnCurrentCheck));
    EXPECT_EQ(s->CheckId(), home);
    EXPECT_FALSE(s->Browsing());
    // Index 8 carries the way home while browsing and turns into the exit again once the home
    // check is shown.
    EXPECT_EQ(s.f->Buttons()[8].functionNo, kFnExit);
    EXPECT_TRUE(s.f->Buttons()[0].enabled);
}

// ---- discount, surcharge ----

TEST_F(OrderFunctionsTest, CheckDiscountsFromTheTotalAfterItemDiscounts)
{
    // The soup at 100 less the item discount of 5 leaves 95, which is what <TOTAL> stands for in
    // every case below.
    AddLine(1, kCheck, kSoup, "F", 1, 100);
    AddLine(2, kCheck, 0, "D", 0, -5);
    struct Case {
        const char* name;
        long method;
        double value;
        const char* formula;
        const char* price;
    };
    // Worked from 95: ten percent is 9.5, a fixed price of 80 takes off 15, an adjustment takes
    // off its 12 as it is. A fixed price of 120 would give a discount of minus 25 and so a dearer
    // check; it is held at 0.
    const std::vector<Case> cases = {
        {"percent", 0, 10, "<TOTAL> * 10/100", "-9.5"},
        {"fixed price", 1, 80, "<TOTAL> - 80", "-15"},
        {"adjustment", 2, 12, "12", "-12"},
        {"fixed price above the total takes nothing off", 1, 120, "<TOTAL> - 120", "0"},
    };
    // The same screen runs through all cases, so each discount replaces the one before. The count
    // of one line in the loop depends on that.
    auto s = OpenScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qv::orders::hooks().MenuDiscount.Install([&](long type, const QString&, DiscountEntry& e) {
            EXPECT_EQ(type, 0);
            e.DiscName = QString::fromLatin1(c.name);
            e.DiscMethod = c.method;
            e.DiscValue = c.value;
            return true;
        });
        ASSERT_TRUE(s.Press(kFnDiscount));
        EXPECT_EQ(Count("CheckId=500 AND ItemType='Z'"), 1);
        EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='Z'").toCurrency(), C(c.price));
        EXPECT_EQ(Col("SELECT DtlItemFormula FROM qryCheckDtls WHERE ItemType='Z'").toString(), QString::fromLatin1(c.formula));
        // The formula is stored beside the line, marked C for a check discount, so that the price
        // can be worked out again when the check changes.
        EXPECT_EQ(Col("SELECT DtlItemType FROM P_CheckDtlFormula f JOIN P_CheckDtls d ON d.id=f.CheckDtlId WHERE d.ItemType='Z'")
                      .toString(),
                  QStringLiteral("C"));
        EXPECT_EQ(Col("SELECT ItemName FROM P_CheckDtls WHERE ItemType='Z'").toString(), QString::fromLatin1(c.name));
    }
    EXPECT_TRUE(s->Unsent());
    // An empty name keeps the line's name; a cancelled pad changes nothing.
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, DiscountEntry& e) {
        e.DiscMethod = 0;
        e.DiscValue = 20;
        return true;
    });
    ASSERT_TRUE(s.Press(kFnDiscount));
    EXPECT_EQ(Col("SELECT ItemName FROM P_CheckDtls WHERE ItemType='Z'").toString(), QString::fromLatin1(cases.back().name));
    // Twenty percent of 95 is 19. The earlier discount is not part of the base, and 95 less 19
    // gives the 76 expected at the end.
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='Z'").toCurrency(), C("-19"));
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, DiscountEntry&) { return false; });
    ASSERT_TRUE(s.Press(kFnDiscount));
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='Z'").toCurrency(), C("-19"));
    // The stored net follows the line.
    EXPECT_EQ(s->Grid().Totals().Total, C("76"));
}

// Two checks combined bring a check discount each; the discount chosen next is the check's
// discount, not one more on top of the one left standing.
TEST_F(OrderFunctionsTest, ACheckDiscountReplacesEveryDiscountTheCheckHad)
{
    AddLine(1, kCheck, kSoup, "F", 1, 100);
    AddLine(2, kCheck, 0, "Z", 0, -10);
    AddLine(3, kCheck, 0, "Z", 0, -20);
    Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES (1,2,'<TOTAL> * 10/100','C'),"
         "(2,3,'<TOTAL> * 20/100','C')");
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, DiscountEntry& e) {
        e.DiscName = QStringLiteral("Staff");
        e.DiscMethod = 0;
        e.DiscValue = 5;
        return true;
    });
    auto s = OpenScreen();
    ASSERT_TRUE(s.Press(kFnDiscount));
    EXPECT_EQ(Count("CheckId=500 AND ItemType='Z'"), 1);
    // No formula may stay behind without its line, so the replaced discounts must go with their
    // formulas.
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtlFormula WHERE CheckDtlId NOT IN (SELECT id FROM P_CheckDtls)").toInt(), 0);
    // Five percent of 100 leaves 95. With one of the old discounts still standing the total would
    // be lower.
    EXPECT_EQ(s->Grid().Totals().Total, C("95"));
}

// So does a surcharge: the one chosen is the check's surcharge, not one more on top of the
// other combined check's.
TEST_F(OrderFunctionsTest, ACheckSurchargeReplacesEverySurchargeTheCheckHad)
{
    AddLine(1, kCheck, kSoup, "F", 1, 100);
    AddLine(2, kCheck, 0, "S", 0, 10);
    AddLine(3, kCheck, 0, "S", 0, 20);
    Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES (1,2,'<TOTAL> * 10/100','S'),"
         "(2,3,'<TOTAL> * 20/100','S')");
    functionHooks().MenuSurcharge.Install([](const QString&, SurchargeEntry& e) {
        e.SurchName = QStringLiteral("Service");
        e.SurchMethod = 0;
        e.SurchValue = 5;
        return true;
    });
    auto s = OpenScreen();
    // Called directly and not through its button, so the right to enter a surcharge plays no part
    // here; a test below covers it.
    ASSERT_TRUE(s.f->CheckSurcharge());
    EXPECT_EQ(Count("CheckId=500 AND ItemType='S'"), 1);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtlFormula WHERE CheckDtlId NOT IN (SELECT id FROM P_CheckDtls)").toInt(), 0);
    EXPECT_EQ(s->Grid().Totals().Total, C("105"));
    // The surcharge is also kept in the check's extra total, which must hold the new 5 and nothing
    // of the earlier 10 and 20.
    EXPECT_EQ(Col("SELECT ExtraTotal FROM P_Check WHERE id=500").toCurrency(), C("5"));
}

// The line and its formula form one unit. If the formula is refused, the line must go too, or the
// check would carry a discount that cannot be worked out again.
TEST_F(OrderFunctionsTest, TheDiscountLineAndItsFormulaAreWrittenTogether)
{
    AddLine(1, kCheck, kSoup, "F", 1, 100);
    Exec("CREATE TEMP TRIGGER fail_formula BEFORE INSERT ON P_CheckDtlFormula BEGIN SELECT RAISE(ABORT,'refused'); END");
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, DiscountEntry& e) {
        e.DiscName = QStringLiteral("Staff");
        e.DiscMethod = 0;
        e.DiscValue = 10;
        return true;
    });
    auto s = OpenScreen();
    EXPECT_FALSE(s.f->CheckDiscount());
    EXPECT_EQ(Count("ItemType='Z'"), 0);
    // A discount that was written marks the check as unsent; one that failed must leave the mark
    // alone, or the screen would ask for an order to be sent that does not exist.
    EXPECT_FALSE(s->Unsent());
    Exec("DROP TRIGGER fail_formula");
}

// The first press ends at the cancelled login and writes nothing. Once the server's group has the
// right, the second needs no login and prices the surcharge: two soups at 25 make 50, and ten
// percent of that is 5.
TEST_F(OrderFunctionsTest, ASurchargeNeedsItsRightAndPricesFromItsFormula)
{
    AddLine(1, kCheck, kSoup, "F", 2, 25);
    functionHooks().MenuSurcharge.Install([](const QString& caption, SurchargeEntry& e) {
        EXPECT_EQ(caption, bas_common::GetLangText(3121));
        e.SurchName = QStringLiteral("Service");
        e.SurchMethod = 0;
        e.SurchValue = 10;
        return true;
    });
    auto s = OpenScreen();
    user.ScriptLoginCancel();
    ASSERT_TRUE(s.Press(kFnSurcharge));
    EXPECT_EQ(Count("ItemType='S'"), 0);
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) VALUES (901,?,"
         "(SELECT id FROM P_FunctionCode WHERE FunctionCode='ENTERSURCH'),0)",
         {qvtest::gServers});
    ASSERT_TRUE(s.Press(kFnSurcharge));
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemType='S'").toCurrency(), C("5"));
    EXPECT_EQ(Col("SELECT DtlItemFormula FROM qryCheckDtls WHERE ItemType='S'").toString(), QStringLiteral("<TOTAL> * 10/100"));
    // Unlike a discount, a surcharge does not mark the check as unsent. The soup does not either:
    // it was put into the database and not ordered on this screen.
    EXPECT_FALSE(s->Unsent());
}

// ---- void ----

TEST_F(OrderFunctionsTest, VoidingAnUnsentCheckDeletesItWithEverythingOfIt)
{
    // The server gets the right himself, so that the login asked for below is the void's own
    // demand and not a missing right.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) VALUES (902,?,"
         "(SELECT id FROM P_FunctionCode WHERE FunctionCode='VOIDCHECK'),0)",
         {qvtest::gServers});
    Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=1");
    auto s = OpenScreen();
    s->PressItem(bCake); // a restricted item: one more sold
    ASSERT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 2);
    // The discount brings a formula row, so the deletion has something to clear in that table too.
    qv::orders::hooks().MenuDiscount.Install([](long, const QString&, DiscountEntry& e) {
        e.DiscMethod = 2;
        e.DiscValue = 1;
        return true;
    });
    ASSERT_TRUE(s.f->CheckDiscount());
    ASSERT_TRUE(s.Press(kFnNextPage));
    // The server gives his own number again. A void wants a fresh login even from an employee who
    // has the right.
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
    ASSERT_TRUE(s.Press(kFnVoid));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE id=500").toInt(), 0);
    EXPECT_EQ(Count("CheckId=500"), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtlFormula").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ResTableCheck WHERE CheckId=500").toInt(), 0);
    // The counter went from 1 to 2 when the cake was ordered and has to come back to 1, or the
    // restricted quantity would run out for cakes nobody got.
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 1);
    EXPECT_TRUE(Col("SELECT TableStatus FROM P_Tables WHERE id=1").isNothing()); // free, not billed
    EXPECT_TRUE(s->NoItem());
}

// A check paid and opened again by voiding its payment, its lines never sent to the kitchen: the
// void keeps it, with the voided payment that the payment-void report lists, instead of
// deleting it and leaving the payment on a check that no longer exists.
TEST_F(OrderFunctionsTest, VoidingAnUnsentCheckWithPaymentsKeepsItVoidWithThem)
{
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) VALUES (902,?,"
         "(SELECT id FROM P_FunctionCode WHERE FunctionCode='VOIDCHECK'),0)",
         {qvtest::gServers});
    // The line is not printed, so by itself the check counts as unsent and would be deleted. The
    // payment row is what makes the difference.
    AddLine(1, kCheck, kSoup, "F", 1, 10);
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,PaymentStatus) VALUES (1,?,10,'V')", {kCheck});
    Exec("INSERT OR IGNORE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (94,'Wrong table','A')");
    auto s = OpenScreen();
    ASSERT_TRUE(s.Press(kFnNextPage));
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
    // A check that is kept runs through the whole void: login, reason, question and the offer of
    // void tickets, so all of these are answered in advance.
    user.pickAnswers = {94};
    user.Answer(qv::vbYes);
    user.Answer(qv::vbNo); // no void tickets
    s.f->Click(s.IndexOf(kFnVoid));
    EXPECT_EQ(Status(kCheck), QStringLiteral("V"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment WHERE CheckID NOT IN (SELECT id FROM P_Check)").toInt(), 0);
}

// Goes through the stages of a void in order, each stopping one step later: no login, a login
// without the right, the question answered No, and at last Yes. Until the last one the check must
// stay open.
TEST_F(OrderFunctionsTest, VoidingASentCheckAsksAndNeedsAFreshLoginAndTheRight)
{
    AddLine(1, kCheck, kSoup, "F", 1, 10, true);
    auto s = OpenScreen();
    ASSERT_TRUE(s.Press(kFnNextPage));
    // No valid login: refused.
    user.ScriptLoginCancel();
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnVoid)), OrderFunctions::Outcome::Stay);
    EXPECT_TRUE(WasShown(3554));
    EXPECT_EQ(s.f->FuncPage(), 1);
    // The server gives his own login, which lacks VOIDCHECK: refused after that one login,
    // though the manager's stands ready next.
    user.shown.clear();
    // The count before the press, to prove that one press asks for one login. Going on to the next
    // login after a refusal would use the manager's, which is queued second.
    const int asked = user.loginsAsked;
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnVoid)), OrderFunctions::Outcome::Stay);
    EXPECT_EQ(user.loginsAsked, asked + 1);
    EXPECT_TRUE(WasShown(3554));
    EXPECT_EQ(Status(kCheck), QStringLiteral("O"));
    EXPECT_EQ(s->CheckId(), kCheck);
    // The manager's login (scripted above) is the one; the question answered No keeps all.
    user.Answer(qv::vbNo);
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnVoid)), OrderFunctions::Outcome::Stay);
    EXPECT_EQ(user.loginsAsked, asked + 2);
    EXPECT_EQ(Status(kCheck), QStringLiteral("O"));
    // The manager's login covers the void alone; the server is still the one logged in afterwards.
    EXPECT_EQ(qv::g().gLoginEmployeeId, qvtest::kServer);
    // Among the messages shown, the one naming serial 0500 is the question. It must name the
    // check, so that the manager sees what he is about to void.
    QString question;
    for (const auto& m : user.shown)
        if (m.message.contains(QStringLiteral("0500"))) question = m.message;
    EXPECT_FALSE(question.isEmpty());
    // Yes: voided by the manager, and the screen closes.
    Exec("INSERT OR IGNORE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (94,'Wrong table','A')");
    user.pickAnswers = {94};
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    user.Answer(qv::vbYes);
    user.Answer(qv::vbNo); // no void tickets
    // In table mode a void ends the work on the check, so the screen is told to close. The refused
    // attempts before gave Stay.
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnVoid)), OrderFunctions::Outcome::Close);
    EXPECT_EQ(Status(kCheck), QStringLiteral("V"));
    EXPECT_EQ(qv::g().gLoginEmployeeId, qvtest::kServer);
}

// Rush and hold write a new status to the line. On a line the kitchen has cancelled that would
// overwrite the V and put the dish back on the bill.
TEST_F(OrderFunctionsTest, HoldAndRushLeaveALineCancelledInTheKitchenCancelled)
{
    AddLine(1, kCheck, kSoup, "F", 1, 10, true);
    AddLine(2, kCheck, kCake, "F", 1, 6);
    // Cancelled in the kitchen: void, and unprinted until its cancel ticket is out.
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V',StatusChanged=-1 WHERE id=2");
    auto s = OpenScreen();
    ASSERT_TRUE(s->RecalcCheck());
    // Looks the row up by line id, so the test does not depend on the order in which the grid
    // shows the lines.
    int row = -1;
    for (int i = 0; i < static_cast<int>(s->Grid().Rows().size()); ++i)
        if (s->Grid().Rows()[static_cast<size_t>(i)].LineId() == 2) row = i;
    ASSERT_GE(row, 0);
    qv::orders::functionHooks().SelectHoldTime.Install([] { return 10.0; });
    for (int fn : {kFnRush, kFnHold}) {
        SCOPED_TRACE(fn);
        s->SelectRow(row);
        ASSERT_TRUE(s.Press(fn));
        EXPECT_EQ(One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=2").toString(), QStringLiteral("V"));
        EXPECT_EQ(Count("ItemType='I'"), 0);
        // The soup alone is charged. Had the cake come back, its 6 would make this 16.
        EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("10"));
    }
    // Sent and cancelled in the kitchen while the hold time is being picked: the hold is
    // refused and the line stays off the bill.
    AddLine(3, kCheck, kTea, "B", 1, 4);
    ASSERT_TRUE(s->RecalcCheck());
    int teaRow = -1;
    for (int i = 0; i < static_cast<int>(s->Grid().Rows().size()); ++i)
        if (s->Grid().Rows()[static_cast<size_t>(i)].LineId() == 3) teaRow = i;
    ASSERT_GE(teaRow, 0);
    // The change is made while the hold time is being picked, after the row was selected and seen
    // as good. The status therefore has to be tested again when the hold is written.
    qv::orders::functionHooks().SelectHoldTime.Install([this] {
        Exec("UPDATE P_CheckDtls SET OrderItemStatus='V',StatusChanged=-1 WHERE id=3");
        return 10.0;
    });
    s->SelectRow(teaRow);
    ASSERT_TRUE(s.Press(kFnHold));
    EXPECT_EQ(One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=3").toString(), QStringLiteral("V"));
    EXPECT_EQ(Count("ItemType='I'"), 0);
    EXPECT_TRUE(WasShown(95002));
    ASSERT_TRUE(s->RecalcCheck());
    // The tea at 4 and the cake at 6 are both left out, so the subtotal is still the soup's 10.
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("10"));
}

// The second press finds the line at R already. It must neither add a second instruction for the
// kitchen nor take the unchanged row for a failed write, which message 95004 would report.
TEST_F(OrderFunctionsTest, RushingALineRushedAlreadyChangesNothingAndSaysNoFailure)
{
    AddLine(1, kCheck, kSoup, "F", 1, 10);
    auto s = OpenScreen();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        s->SelectRow(0);
        ASSERT_TRUE(s.Press(kFnRush));
        EXPECT_EQ(One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=1").toString(), QStringLiteral("R"));
        EXPECT_EQ(Count("ItemType='I' AND InstructionType='R'"), 1);
        EXPECT_FALSE(WasShown(95004));
    }
}

// Another workstation changes the line while the kitchen comment is being picked.
class ChangedWhilePicking : public qvtest::ScriptedInteraction {
public:
    // What the other workstation does, run once just before the pick is answered. Left empty,
    // nothing is changed.
    std::function<void()> meanwhile;
    bool PickSelection(const QString& queryString, const QString& caption, long& idSelected) override
    {
        // The function is taken out before it is called, so a second pick in the same test finds
        // it empty and does not make the change again.
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return ScriptedInteraction::PickSelection(queryString, caption, idSelected);
    }
};

// The line was good when the picker opened, and it has to be good still when the comment is
// written. Three changes in between must each stop the comment; the fourth case shows that it is
// written when nothing happened.
TEST_F(OrderFunctionsTest, AKitchenCommentIsNotHungOnALineSentOrCancelledWhileItWasPicked)
{
    Exec("INSERT INTO P_OrderComments (id,Comments,CommentType,rec_status) VALUES (1,'No ice',0,'A')");
    // A second check on another table, for the case in which the line is moved away.
    AddCheck(700, "0700", 2);
    const struct {
        const char* name;
        const char* elsewhere; // what the other workstation does to line 1; empty: nothing
    } cases[] = {
        {"sent to the kitchen", "UPDATE P_CheckDtls SET Printed=-1 WHERE id=1"},
        {"cancelled in the kitchen", "UPDATE P_CheckDtls SET Printed=-1,OrderItemStatus='V' WHERE id=1"},
        {"moved to another check", "UPDATE P_CheckDtls SET CheckId=700 WHERE id=1"},
        {"left as it was", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        AddLine(1, kCheck, kSoup, "F", 1, 10);
        auto s = OpenScreen();
        ASSERT_TRUE(s->Grid().Current() && s->Grid().Current()->LineId() == 1);
        ChangedWhilePicking other;
        if (*c.elsewhere) other.meanwhile = [&] { Exec(QString::fromLatin1(c.elsewhere)); };
        other.pickAnswers = {1};
        // The scripted user is exchanged for this one call and put back at once, because the other
        // one is local to the loop and ends with it.
        qv::SetUserInteraction(&other);
        s.f->KitchenComment();
        qv::SetUserInteraction(&user);
        // Proves that the picker was opened and the change therefore fell in between. A refusal
        // before the picker would give the same result for another reason.
        ASSERT_EQ(other.pickAsked.size(), 1u);
        bool told = false;
        for (const auto& m : other.shown) told = told || m.message == bas_common::GetLangText(95002);
        // A comment on a line the kitchen already has never reaches the cook.
        EXPECT_EQ(Count("ItemType='I'"), *c.elsewhere ? 0 : 1);
        EXPECT_EQ(told, *c.elsewhere != 0);
    }
}

// Another workstation settles the check while the void's question is open.
class PaidDuringTheQuestion : public qvtest::ScriptedInteraction {
public:
    std::function<void()> pay;
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        // Messages without a yes/no choice pass through unchanged, so the payment falls in the
        // void's question and not in an earlier notice. It is taken out first and so made once.
        if (pay && (style & qv::vbYesNo) != 0) std::exchange(pay, nullptr)();
        return ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
    }
};

// The payment comes from elsewhere at two moments: before the void is pressed, while the screen
// still believes the check is open, and after the manager has been asked. In both the void has to
// look at the stored status and give way.
TEST_F(OrderFunctionsTest, ACheckPaidElsewhereIsNotVoidedWithItsPayment)
{
    AddLine(1, kCheck, kSoup, "F", 1, 10, true);
    Exec("INSERT OR IGNORE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (94,'Wrong table','A')");
    auto s = OpenScreen();
    ASSERT_TRUE(s.Press(kFnNextPage));
    const auto paidElsewhere = [&] {
        Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {kCheck});
        Exec("INSERT INTO P_Payment (id,CheckID,Amount,PaymentStatus) VALUES (77,?,10,'C')", {kCheck});
    };
    for (bool duringQuestion : {false, true}) {
        SCOPED_TRACE(duringQuestion);
        // Puts the check back to open and removes the payment, so the second pass starts like the
        // first and payment 77 can be inserted again.
        Exec("UPDATE P_Check SET CheckStatus='O' WHERE id=?", {kCheck});
        Exec("DELETE FROM P_Payment");
        PaidDuringTheQuestion manager;
        if (duringQuestion)
            manager.pay = paidElsewhere;
        else
            paidElsewhere();
        // The same answers are ready in both passes. If the void did go through, nothing would be
        // lacking to stop it, so the refusal is due to the payment alone.
        manager.pickAnswers = {94};
        manager.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
        manager.Answer(qv::vbYes);
        manager.Answer(qv::vbNo); // no void tickets
        qv::SetUserInteraction(&manager);
        const auto outcome = s.f->Click(s.IndexOf(kFnVoid));
        qv::SetUserInteraction(&user);
        EXPECT_EQ(outcome, OrderFunctions::Outcome::Stay);
        EXPECT_EQ(Status(kCheck), QStringLiteral("C"));
        // A payment turned to V would mean that money taken elsewhere vanished from the books.
        EXPECT_EQ(One("SELECT PaymentStatus FROM P_Payment WHERE id=77").toString(), QStringLiteral("C"));
        bool told = false;
        for (const auto& m : manager.shown) told = told || m.message == bas_common::GetLangText(95001);
        EXPECT_TRUE(told);
    }
}

// After a void, quick service goes on with another check. A void refused for lack of the right
// must not do so: the same check stays on screen as the home check, and no second one is opened.
TEST_F(OrderFunctionsTest, ARefusedVoidKeepsTheQuickServiceCheckOnScreen)
{
    SignIn(qvtest::kServer);
    auto s = OpenScreen(3, 0, 0);
    const long check = s->CheckId();
    s->PressItem(bSoup);
    ASSERT_TRUE(s.Press(kFnNextPage));
    user.ScriptLogin(QStringLiteral("21"), QStringLiteral("2121"));
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnVoid)), OrderFunctions::Outcome::Stay);
    EXPECT_EQ(s->CheckId(), check);
    EXPECT_EQ(s->HomeCheckId(), check);
    EXPECT_EQ(Status(check), QStringLiteral("O"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE CheckType='S'").toInt(), 1);
}

// A check opened from the list can be closed or void from the start. The bar must then offer no
// way to change it, and a click on a button that is off must do nothing.
TEST_F(OrderFunctionsTest, AClosedCheckFromTheListTakesNoVoidNoFurtherCheckAndNoSend)
{
    for (const char* status : {"C", "V"}) {
        SCOPED_TRACE(status);
        Exec("UPDATE P_Check SET CheckStatus=? WHERE id=?", {status, kCheck});
        AddLine(1, kCheck, kSoup, "F", 1, 10, true);
        // Put together by hand and not with OpenScreen, because the screen is to be opened with
        // the request the check list uses.
        Screen s;
        s.l = std::make_unique<OrderItemsLogic>();
        s.l->SetRequest(DineInCheckRequest(kCheck));
        s.l->Load();
        s.f = std::make_unique<OrderFunctions>(*s.l);
        s.f->Start();
        for (int fn : {kFnNewCheck, kFnSend}) {
            ASSERT_GE(s.IndexOf(fn), 0);
            EXPECT_FALSE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(fn))].enabled) << fn;
            EXPECT_EQ(s.f->Click(s.IndexOf(fn)), OrderFunctions::Outcome::Stay);
        }
        EXPECT_TRUE(s.f->FixExitEnabled());
        // The void sits on the next page, which a closed check's bar does not turn to.
        EXPECT_EQ(s.IndexOf(kFnVoid), -1);
        // Whether the button is there is left open; what counts is that the page does not turn.
        s.Press(kFnNextPage);
        EXPECT_EQ(s.f->FuncPage(), 0);
        EXPECT_EQ(Status(kCheck), QString::fromLatin1(status));
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check").toInt(), 1);
        // Nothing reached the printer, so the click on the send that is off sent no order.
        EXPECT_TRUE(devices->journal->records.empty());
        Exec("DELETE FROM P_CheckDtls");
    }
}

TEST_F(OrderFunctionsTest, SendingOrLeavingAnEmptyCheckDeletesItAndFreesTheTable)
{
    for (const char* how : {"send", "exit"}) {
        SCOPED_TRACE(how);
        // The first pass deletes the check, so the second needs it back. In the first pass it is
        // still there and the insert is ignored.
        Exec("INSERT OR IGNORE INTO P_Check (id,CheckSerial,CheckType,CheckStatus,service_item_id,NumberOfGuest) VALUES"
             " (?,'0500','D','O',2,3)",
             {kCheck});
        Exec("INSERT OR IGNORE INTO P_ResTableCheck (id,booking_id,table_id,CheckId) VALUES (1,NULL,?,?)", {kTable, kCheck});
        Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=?", {kTable});
        auto s = OpenScreen();
        // Two ways out of the table screen: the send function on the bar and the fixed button 1.
        // In quick service the same fixed button takes the cash, as a later test shows.
        const auto outcome =
            QLatin1String(how) == QLatin1String("send") ? s.f->Click(s.IndexOf(kFnSend)) : s.f->FixButtonClick(1);
        EXPECT_EQ(outcome, OrderFunctions::Outcome::Close);
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE id=?", {kCheck}).toInt(), 0);
        EXPECT_TRUE(s->NoItem());
        EXPECT_TRUE(One("SELECT TableStatus FROM P_Tables WHERE id=?", {kTable}).isNothing()); // free, not billed
    }
}

// ---- printing and sending ----

TEST_F(OrderFunctionsTest, PrintDecisionsFollowTheModesSettings)
{
    auto& s = qv::g();
    s.gDineDisablePrintOrderList = true;
    s.gQsPrintPreviewKitchenTicket = true;
    s.gDinePrintPreviewReceipt = true;
    // Modes 1 and 2 follow the dine-in settings and mode 3 the quick-service ones. Each setting is
    // switched on for one side, and the other side is asked as well to see that it does not
    // follow.
    EXPECT_TRUE(DecidePrint(2, PrintRoutines::kOrderList).switchedOff);
    EXPECT_TRUE(DecidePrint(1, PrintRoutines::kOrderList).switchedOff);
    EXPECT_FALSE(DecidePrint(3, PrintRoutines::kOrderList).switchedOff);
    EXPECT_TRUE(DecidePrint(3, PrintRoutines::kAllKitchenTickets).preview);
    EXPECT_FALSE(DecidePrint(2, PrintRoutines::kAllKitchenTickets).preview);
    EXPECT_TRUE(DecidePrint(2, PrintRoutines::kInvoice).preview);
    EXPECT_FALSE(DecidePrint(3, PrintRoutines::kInvoice).preview);
    // Put back here, because TearDown does not reset these two.
    s.gQsPrintPreviewKitchenTicket = s.gDinePrintPreviewReceipt = false;
}

// Unsent may be cleared when both the order list and the kitchen tickets are done. The test lets
// one part fail after another and then lets both through.
TEST_F(OrderFunctionsTest, SendingClearsUnsentOnlyWhenTheOrderReachedThePrinter)
{
    auto& g = qv::g();
    auto s = OpenScreen();
    s->PressItem(bSoup);
    // The kitchen tickets in the preview, closed without printing: the lines stay unsent.
    g.gDinePrintPreviewKitchenTicket = true;
    std::vector<int> previewed;
    qv::printing::hooks().ShowPreview.Install([&](const PrintRoutines::PreviewRequest& r) {
        previewed.push_back(r.printName);
        EXPECT_TRUE(r.showPrint);
        // An empty result means that the preview was closed without printing, so the tickets did
        // not reach the kitchen.
        return PrintRoutines::PrintResult();
    });
    // The order list on its own does print, and the journal shows it. That is not enough for the
    // mark, as the kitchen tickets are still to come.
    EXPECT_EQ(s.f->SendOrderList(), PrintOutcome::Printed);
    EXPECT_FALSE(devices->journal->records.empty());
    s.f->SendOrder();
    EXPECT_EQ(previewed, std::vector<int>{PrintRoutines::kAllKitchenTickets});
    EXPECT_TRUE(s->Unsent());
    // A printer that refuses the job: told, still unsent.
    g.gDinePrintPreviewKitchenTicket = false;
    // The device now refuses to start a job, which is a different failure from the closed preview
    // but must have the same effect on the mark.
    devices->refuseBegin.insert(QStringLiteral("TICKET"));
    s.f->SendOrder();
    EXPECT_TRUE(s->Unsent());
    // The invoice never counts as sending.
    devices->refuseBegin.clear();
    EXPECT_EQ(s.f->PrintOrderInvoice(), PrintOutcome::Printed);
    EXPECT_TRUE(s->Unsent());
    // Both reach the printer.
    s.f->SendOrder();
    EXPECT_FALSE(s->Unsent());
    // Switched off for the mode counts as done; nothing for the kitchen is refused with 3322.
    s->PressItem(bSoup);
    g.gDineDisablePrintOrderList = g.gDineDisablePrintKitchenTicket = true;
    // The journal must not grow during the next send: the mark is cleared because both print-outs
    // are switched off, not because something was printed.
    const size_t before = devices->journal->records.size();
    s.f->SendOrder();
    EXPECT_FALSE(s->Unsent());
    EXPECT_EQ(devices->journal->records.size(), before);
    g.gDineDisablePrintOrderList = g.gDineDisablePrintKitchenTicket = false;
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V'");
    EXPECT_EQ(s.f->SendKitchenTickets(), PrintOutcome::NothingToSend);
    EXPECT_TRUE(WasShown(3322));
}

TEST_F(OrderFunctionsTest, FunctionThreeSendsAndClosesTheTableScreen)
{
    auto s = OpenScreen();
    s->PressItem(bSoup);
    // A send that went through also gives the table back, so the outcome is Close. That it
    // succeeded shows in the mark cleared below.
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnSend)), OrderFunctions::Outcome::Close);
    EXPECT_FALSE(s->Unsent());
}

TEST_F(OrderFunctionsTest, ACheckWithNothingLeftForTheKitchenIsLeftAfterSending)
{
    // Its only line was sent and cancelled in the kitchen; one more was ordered and deleted.
    AddLine(1, kCheck, kSoup, "F", 1, 10);
    // The line is void, so it gives the kitchen nothing to do.
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V',StatusChanged=-1 WHERE id=1");
    auto s = OpenScreen();
    s->PressItem(bSoup);
    // The newest line is the current one, so the deletion that follows takes the soup just ordered
    // and not the cancelled one.
    ASSERT_EQ(s->Grid().Current()->LineId(), One("SELECT MAX(id) FROM P_CheckDtls").toInt());
    s->DeleteOrderLine();
    ASSERT_EQ(Count("1=1"), 1);
    // Deleting the line does not take back the mark, so there is now an unsent check without
    // anything to send. If sending did not clear it, the screen could not be left.
    ASSERT_TRUE(s->Unsent());
    EXPECT_EQ(s.f->Click(s.IndexOf(kFnSend)), OrderFunctions::Outcome::Close);
    EXPECT_TRUE(WasShown(3322));
    EXPECT_FALSE(s->Unsent());
}

// A workstation without a print queue: one press says so once, however many print-outs it
// makes (the order list and the kitchen tickets; the receipt, the invoice and the order). The
// receipt and the invoice offer the screen instead, asked once per press.
TEST_F(OrderFunctionsTest, WithoutAPrinterOnePressSaysSoOnce)
{
    // A set of devices without a single queue, in place of the TICKET queue from the set-up.
    PrintRoutines::SetPrintDevices(std::make_shared<qv::printing::RecordingDevices>(QStringList{}));
    PrintRoutines::InstallRulesPrinting();
    std::vector<PrintRoutines::PreviewRequest> previews;
    qv::printing::hooks().ShowPreview.Install([&](const PrintRoutines::PreviewRequest& r) {
        previews.push_back(r);
        return PrintRoutines::PrintResult();
    });
    SignIn(qvtest::kServer);
    functionHooks().Cashier.Install([this](long checkId, qv::Currency) {
        Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {checkId});
        qv::rules::PrintReceipt(checkId); // as the cashier screen does once paid
        return true;
    });
    const QString noPrinter = bas_common::GetLangText(96001);
    const QString offer = bas_common::GetLangText(60500);
    // Each case names the one message expected and what appears in the preview. Settling makes
    // several print-outs, and the answer given to the first offer has to serve for the rest of
    // that press.
    struct Case {
        const char* name;
        int fn;
        int answer; // to the offer of the screen; 0 none asked
        QString said;
        std::vector<int> previewed;
    };
    const Case cases[] = {
        {"send", kFnSend, 0, noPrinter, {}},
        {"settle, declined", kFnSettle, qv::vbNo, offer, {}},
        {"settle, on the screen", kFnSettle, qv::vbYes, offer, {PrintRoutines::kReceipt, PrintRoutines::kInvoice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        // Settling closes the check, so it is opened again for the next case; the lines are
        // removed for the same reason.
        Exec("UPDATE P_Check SET CheckStatus='O' WHERE id=?", {kCheck});
        user.shown.clear();
        previews.clear();
        // An answer is queued only where a question is expected. One left over would answer the
        // next case's question.
        if (c.answer) user.Answer(c.answer);
        auto s = OpenScreen();
        s->PressItem(bSoup);
        // The function may be on a later page, so the bar is turned until it appears, three times
        // at most.
        for (int page = 0; page < 3 && s.IndexOf(c.fn) < 0; ++page) ASSERT_TRUE(s.Press(kFnNextPage));
        ASSERT_TRUE(s.Press(c.fn));
        int told = 0;
        // Both messages are counted together, so saying one and then offering the other in the
        // same press would also fail.
        for (const auto& m : user.shown) told += m.message == noPrinter || m.message == offer;
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(std::any_of(user.shown.begin(), user.shown.end(), [&](const auto& m) { return m.message == c.said; }));
        std::vector<int> previewed;
        for (const auto& r : previews) {
            previewed.push_back(r.printName);
            EXPECT_FALSE(r.showPrint); // nothing to print on
        }
        EXPECT_EQ(previewed, c.previewed);
        EXPECT_TRUE(s->Unsent()); // the kitchen got nothing
    }
}

// ---- quick-service payment ----

TEST_F(OrderFunctionsTest, QuickCashPaysClosesAndStartsTheNextCheck)
{
    // Quick cash needs an open session of the logged-in cashier. This is session 40, which the
    // payment must carry below.
    SignIn(qvtest::kServer);
    auto s = OpenScreen(3, 0, 0);
    const long first = s->CheckId();
    s->PressItem(bSoup);
    s->PressItem(bSoup);
    std::vector<Currency> presets;
    qv::orders::hooks().AmtPad.Install([&](Currency& amount) {
        presets.push_back(amount);
        amount = C("20");
        return true;
    });
    EXPECT_TRUE(s.f->FixButtonClick(1) == OrderFunctions::Outcome::Stay);
    // Two soups at 4.50 make 9. The pad opens with the amount due already filled in.
    ASSERT_EQ(presets, std::vector<Currency>{C("9")});
    EXPECT_EQ(Status(first), QStringLiteral("C"));
    EXPECT_EQ(Col("SELECT Amount FROM P_Payment WHERE CheckID=?", {first}).toCurrency(), C("9"));
    // The payment is 9, the amount due, while the 20 handed over is kept as tendered. The
    // difference is the change of 11 in the payment window.
    EXPECT_EQ(Col("SELECT TenderedAmount FROM P_Payment WHERE CheckID=?", {first}).toCurrency(), C("20"));
    EXPECT_EQ(Col("SELECT CashRegHistId FROM P_Payment WHERE CheckID=?", {first}).toInt(), 40);
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].change, C("11"));
    // Paying the home check opens the next one at once, and that one becomes the home check.
    EXPECT_NE(s->CheckId(), first);
    EXPECT_EQ(s->HomeCheckId(), s->CheckId());
    EXPECT_TRUE(s->Grid().Rows().empty() || s->Grid().Totals().Total == Currency());
}

// The amount was right when the pad opened but not when it was confirmed. The amount due has to be
// read again before the payment is written, or the check would be closed with 10 left unpaid.
TEST_F(OrderFunctionsTest, QuickCashAtAnAmountChangedWhileThePadWasOpenWritesNothing)
{
    SignIn(qvtest::kServer);
    auto s = OpenScreen(3, 0, 0);
    const long check = s->CheckId();
    s->PressItem(bSoup);
    qv::orders::hooks().AmtPad.Install([&](Currency& amount) {
        // Another workstation adds to the check while the pad is open.
        Exec("UPDATE P_Check SET ItemSubTotal=ItemSubTotal+10 WHERE id=?", {check});
        amount = C("20");
        return true;
    });
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_TRUE(WasShown(35500));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
    EXPECT_EQ(Status(check), QStringLiteral("O"));
    EXPECT_TRUE(displays.empty());
}

// With a blind tender the cashier collects the amount on the screen: an item added at another
// workstation since then must be shown before any cash is taken for it.
TEST_F(OrderFunctionsTest, QuickCashTakesNoAmountOtherThanTheOneShown)
{
    SignIn(qvtest::kServer);
    // With a blind tender no amount is typed, so there is no pad in which a changed amount could
    // be noticed.
    qv::g().gBlindSettleCashTender = true;
    auto s = OpenScreen(3, 0, 0);
    const long check = s->CheckId();
    s->PressItem(bSoup);
    const Currency shown = s->Grid().Totals().Total;
    AddLine(900, check, kSoup, "F", 1, 10);
    // The added line alone does not change the stored totals. Writing them makes the amount due
    // differ from the one on the screen, which the assertion below confirms.
    ASSERT_TRUE(qv::rules::WriteCheckTotals(check));
    Currency due;
    ASSERT_TRUE(qv::rules::ReadAmountDue(check, due));
    ASSERT_NE(due, shown);
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_TRUE(WasShown(35500));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
    EXPECT_EQ(Status(check), QStringLiteral("O"));
    EXPECT_TRUE(displays.empty());
    // The screen now shows the new amount, and the next touch takes it.
    EXPECT_EQ(s->Grid().Totals().Total, due);
    EXPECT_TRUE(s.f->QuickCashPayment());
    EXPECT_EQ(Col("SELECT Amount FROM P_Payment WHERE CheckID=?", {check}).toCurrency(), due);
    EXPECT_EQ(Status(check), QStringLiteral("C"));
}

TEST_F(OrderFunctionsTest, WhenNoNewQuickCheckOpensTheUserIsToldAndEntryIsOff)
{
    SignIn(qvtest::kServer);
    auto s = OpenScreen(3, 0, 0);
    const long first = s->CheckId();
    s->PressItem(bSoup);
    // Holding the check puts it aside and opens a new one. The trigger makes that second step
    // fail.
    Exec("CREATE TEMP TRIGGER refuse_check BEFORE INSERT ON P_Check BEGIN SELECT RAISE(ABORT,'refused'); END");
    ASSERT_TRUE(s.Press(kFnHoldEntry));
    Exec("DROP TRIGGER refuse_check");
    EXPECT_TRUE(WasShown(37000));
    // The held check is still the one shown, since there is no other. Entry has to be off, or the
    // next guest's items would land on it.
    EXPECT_EQ(s->CheckId(), first);
    EXPECT_FALSE(s->EntryEnabled());
    s->PressItem(bSoup);
    EXPECT_EQ(Count("CheckId=? AND ItemId=?", {first, kSoup}), 1);
    // Touching the same item again could also raise the quantity of the existing line instead of
    // adding one, so both the line and its quantity are checked.
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE CheckId=? AND ItemId=?", {first, kSoup}).toDouble(), 1);
    for (const auto& b : s.f->Buttons())
        if (b.functionNo != kNoFunction) {
            // Of the buttons that carry a function, the exit alone stays on.
            EXPECT_EQ(b.enabled, b.functionNo == kFnExit) << b.functionNo;
        }
}

// A check that holds nothing but a fixed charge has an amount due, yet nobody has ordered. Paying
// it would sell an empty check, so quick cash does nothing and says nothing.
TEST_F(OrderFunctionsTest, QuickCashLeavesACheckWithNothingButItsExtraCharges)
{
    SignIn(qvtest::kServer);
    qv::g().gBlindSettleCashTender = true;
    auto s = OpenScreen(3, 0, 0);
    const long check = s->CheckId();
    // A fixed charge of the meal period, as every new check gets it.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price,ExtraId) VALUES (990,?,'Bag','X',0,2,1)", {check});
    ASSERT_TRUE(s->RecalcCheck());
    Currency due;
    ASSERT_TRUE(qv::rules::ReadAmountDue(check, due));
    ASSERT_EQ(due, C("2"));
    const size_t shownBefore = user.shown.size();
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_EQ(user.shown.size(), shownBefore);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
    EXPECT_EQ(Status(check), QStringLiteral("O"));
    EXPECT_TRUE(displays.empty());
    // With an item on it, the check is paid with its charge.
    s->PressItem(bSoup);
    EXPECT_TRUE(s.f->QuickCashPayment());
    // The soup at 4.50 and the charge of 2 make 6.50, so the charge is paid once there is an item
    // with it.
    EXPECT_EQ(Col("SELECT Amount FROM P_Payment WHERE CheckID=?", {check}).toCurrency(), C("6.5"));
    EXPECT_EQ(Status(check), QStringLiteral("C"));
}

// Takes the conditions of a quick payment one after another, each time with the others met as far
// as the case needs, and checks that no payment is written.
TEST_F(OrderFunctionsTest, QuickCashIsRefusedWithoutSessionRightOrAPositiveDue)
{
    qv::orders::hooks().AmtPad.Install([](Currency&) { return true; });
    auto s = OpenScreen(3, 0, 0);
    const long check = s->CheckId();
    // Nothing due: nothing happens.
    const size_t shownBefore = user.shown.size();
    // Nothing due on an empty check is not worth a message; the count of messages stays the same.
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_EQ(user.shown.size(), shownBefore);
    s->PressItem(bSoup);
    // No register signed in.
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_TRUE(WasShown(3141));
    // Signed in, then signed out before the payment: the session is read again, nothing written.
    SignIn(qvtest::kServer);
    Exec("UPDATE P_CashRegHistory SET CashOutDate='2026-03-04 11:00:00' WHERE id=40");
    Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus,CashOutDate) VALUES"
         " (41,2,?,'2026-03-04 08:00:00','C',NULL)",
         {qvtest::kServer});
    // Session 41 is open in the table, but the lookup answers that there is none. The payment must
    // go by the lookup and not by an earlier reading.
    qv::orders::hooks().GetCashRegHistId.Install([](long) { return 0L; });
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
    EXPECT_EQ(Status(check), QStringLiteral("O"));
    // A negative amount due is never paid out.
    qv::orders::hooks().GetCashRegHistId.Install([](long) { return 41L; });
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price) VALUES (990,?,'Refund','Z',0,-50)", {check});
    // The stored total is changed together with the line, so the two agree. The soup's 4.50 less
    // 50 leaves 45.50 below zero.
    Exec("UPDATE P_Check SET DiscountTotal=DiscountTotal-50 WHERE id=?", {check});
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_TRUE(WasShown(95008));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
    // Without ACCEPTPAY (refused, no other login).
    Exec("DELETE FROM P_CheckDtls WHERE id=990");
    Exec("UPDATE P_Check SET DiscountTotal=DiscountTotal+50 WHERE id=?", {check});
    Exec("DELETE FROM P_LoginGroupDtl WHERE FunctionID=(SELECT id FROM P_FunctionCode WHERE FunctionCode='ACCEPTPAY')");
    user.ScriptLoginCancel();
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
}

// Cash goes only into a drawer the employee signed in himself: a register another cashier
// signed in is refused on the order screen as on the cashier's list, with the register chooser,
// whose exit gives up the payment.
TEST_F(OrderFunctionsTest, ARegisterSignedInByAnotherCashierIsRefusedWithTheChooser)
{
    SignIn(qvtest::kManager);
    AddLine(1, kCheck, kSoup, "F", 1, 10, true);
    // The line was inserted directly, so its total has to be written first. With nothing due, the
    // payment would end before the register is looked at.
    ASSERT_TRUE(qv::rules::WriteCheckTotals(kCheck)); // something to pay
    qv::g().gBlindSettleCashTender = true;
    bool cashierOpened = false;
    // Records that the cashier screen was opened and returns true. It must not be reached, since
    // the refusal comes before it.
    functionHooks().Cashier.Install([&](long, qv::Currency) { return cashierOpened = true; });
    int chooserShown = 0;
    qv::rules::hooks().ChangeCashRegister.Install([&] {
        ++chooserShown;
        return false; // its exit
    });
    auto s = OpenScreen();
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_EQ(chooserShown, 1);
    EXPECT_TRUE(WasShown(3648));
    for (int page = 0; page < 3 && s.IndexOf(kFnSettle) < 0; ++page) ASSERT_TRUE(s.Press(kFnNextPage));
    s.Press(kFnSettle);
    // Quick cash and the settle function each show the chooser once, which shows that both ways to
    // a payment test whose register it is.
    EXPECT_EQ(chooserShown, 2);
    EXPECT_FALSE(cashierOpened);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment").toInt(), 0);
    EXPECT_EQ(Status(kCheck), QStringLiteral("O"));
}

// A dine-in check settled from the bar leaves the screen its Exit: dine-in has no home check
// for the bar to go back to.
TEST_F(OrderFunctionsTest, ADineInCheckSettledFromTheBarKeepsTheExit)
{
    SignIn(qvtest::kServer);
    // Already printed, so no order is waiting and the test looks at the exit alone.
    AddLine(1, kCheck, kSoup, "F", 1, 10, true);
    functionHooks().Cashier.Install([this](long checkId, qv::Currency) {
        Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {checkId});
        return true;
    });
    auto s = OpenScreen();
    for (int page = 0; page < 3 && s.IndexOf(kFnSettle) < 0; ++page) ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnSettle));
    EXPECT_EQ(Status(kCheck), QStringLiteral("C"));
    EXPECT_TRUE(s.f->FixExitEnabled());
}

// Settling and sending are separate: the check can be paid while its tickets never came out. The
// order must still be able to reach the kitchen, though the check takes no other change.
TEST_F(OrderFunctionsTest, ADineInCheckSettledBeforeItsOrderWentOutCanStillBeSent)
{
    SignIn(qvtest::kServer);
    functionHooks().Cashier.Install([this](long checkId, qv::Currency) {
        Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {checkId});
        return true;
    });
    // The kitchen tickets of the settlement are shown in the preview and closed unprinted.
    auto& g = qv::g();
    g.gDinePrintPreviewKitchenTicket = true;
    qv::printing::hooks().ShowPreview.Install([](const PrintRoutines::PreviewRequest&) { return PrintRoutines::PrintResult(); });
    auto s = OpenScreen();
    s->PressItem(bSoup);
    for (int page = 0; page < 3 && s.IndexOf(kFnSettle) < 0; ++page) ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnSettle));
    ASSERT_EQ(Status(kCheck), QStringLiteral("C"));
    ASSERT_TRUE(s->Unsent());
    // The screen keeps the server until the order is out; the send is there to do it.
    EXPECT_FALSE(s->ExitOrderScreen());
    // With the preview off the tickets go to the recording printer, so this time the send can
    // succeed.
    g.gDinePrintPreviewKitchenTicket = false;
    const int send = s.IndexOf(kFnSend);
    ASSERT_GE(send, 0);
    EXPECT_TRUE(s.f->Buttons()[static_cast<size_t>(send)].enabled);
    EXPECT_FALSE(s.f->Buttons()[static_cast<size_t>(s.IndexOf(kFnDiscount))].enabled);
    EXPECT_TRUE(s.f->FixExitEnabled());
    // The order is out and the check is paid, so there is nothing left to do on this screen and it
    // closes.
    EXPECT_EQ(s.f->Click(send), OrderFunctions::Outcome::Close);
    EXPECT_FALSE(s->Unsent());
}

TEST_F(OrderFunctionsTest, AQuickCheckPaidElsewhereIsNotAskedForAgainOnLeaving)
{
    SignIn(qvtest::kServer);
    auto s = OpenScreen(3, 0, 0);
    s->PressItem(bSoup);
    // Sent beforehand, so that an unsent order is no reason to be held back and the payment is the
    // one thing tested on leaving.
    s.f->SendOrder();
    ASSERT_FALSE(s->Unsent());
    // Another workstation takes the payment and closes the check.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {s->CheckId()});
    // Refused because the stored check is closed. The attempt also has to bring the screen up to
    // date, so that leaving does not ask for a payment already taken.
    EXPECT_FALSE(s.f->QuickCashPayment());
    EXPECT_TRUE(s->ExitOrderScreen());
    EXPECT_FALSE(WasShown(3142));
}

// Where the screen goes after a payment depends on which check was paid. A browsed check leads
// back to the home check, which keeps its order; no new check is opened.
TEST_F(OrderFunctionsTest, PayingABrowsedCheckReturnsToTheHomeCheck)
{
    SignIn(qvtest::kServer);
    qv::g().gBlindSettleCashTender = true;
    AddCheck(800, "Q800", 0, "O", "S");
    AddLine(1, 800, kSoup, "F", 1, 4.5);
    // The total is written by hand, as the line was inserted directly; it must match the soup's
    // 4.50 for the payment to be taken.
    Exec("UPDATE P_Check SET ItemSubTotal=4.5 WHERE id=800");
    auto s = OpenScreen(3, 0, 0);
    const long home = s->CheckId();
    s->PressItem(bSoup);
    ASSERT_TRUE(s.Press(kFnLastCheck));
    ASSERT_EQ(s->CheckId(), 800);
    EXPECT_TRUE(s.f->QuickCashPayment());
    EXPECT_EQ(Status(800), QStringLiteral("C"));
    EXPECT_EQ(Col("SELECT Amount FROM P_Payment WHERE CheckID=800").toCurrency(), C("4.5"));
    ASSERT_EQ(displays.size(), 1u);
    // With a blind tender no amount was typed, so there is no change to show.
    EXPECT_FALSE(displays[0].showChange);
    EXPECT_EQ(s->CheckId(), home);
    EXPECT_FALSE(s->Browsing());
    // The one soup ordered before browsing is still there, neither lost nor joined by a line of
    // the paid check.
    EXPECT_EQ(Count("CheckId=?", {home}), 1);
}

// The home check can also be reached through the list. It must then count as the home check again
// and not as one being browsed, because that decides what follows the payment.
TEST_F(OrderFunctionsTest, PayingTheHomeCheckPickedBackFromTheListStartsTheNextCheck)
{
    SignIn(qvtest::kServer);
    qv::g().gBlindSettleCashTender = true;
    AddCheck(800, "Q800", 0, "O", "S");
    auto s = OpenScreen(3, 0, 0);
    const long home = s->CheckId();
    s->PressItem(bSoup);
    ASSERT_TRUE(s.Press(kFnLastCheck));
    ASSERT_EQ(s->CheckId(), 800);
    functionHooks().ListCheck.Install([home](const menu::ListCheckRequest&, long, long& id) {
        id = home;
        return true;
    });
    ASSERT_TRUE(s.Press(kFnNextPage));
    ASSERT_TRUE(s.Press(kFnListQSChecks));
    ASSERT_EQ(s->CheckId(), home);
    // If the screen still took itself to be browsing, the payment would lead back to the home
    // check, which is the very check just paid.
    EXPECT_FALSE(s->Browsing());
    EXPECT_TRUE(s.f->QuickCashPayment());
    EXPECT_EQ(Status(home), QStringLiteral("C"));
    // Not left on the check just paid: the next one is open for the next guest.
    EXPECT_NE(s->CheckId(), home);
    EXPECT_EQ(s->HomeCheckId(), s->CheckId());
    EXPECT_FALSE(s->CheckClosed());
    EXPECT_TRUE(s->EntryEnabled());
}

} // namespace
