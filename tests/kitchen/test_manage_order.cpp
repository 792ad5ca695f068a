// Order tracking: the list of a table's lines, the buttons a line allows, the eleven actions
// and the print pass.
#include "KitchenFixture.h"
#include "kitchen/KitchenTexts.h"
#include "kitchen/ManageOrderLogic.h"
#include "printing/PrintRoutines.h"
#include "printing/RecordingOutput.h"
#include "rules/Stock.h"
#include "rules/Totals.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace qv::kitchen;
using Result = ManageOrderLogic::Result;

// Fixture for a table with two open checks and a closed one, with an employee, a void reason and a
// kitchen comment to choose from. `logic` only gets its table here; the list is read when a test
// calls Fresh, Listed or RefreshList.
class ManageOrder : public kitchentest::KitchenTest {
protected:
    void SetUp() override
    {
        KitchenTest::SetUp();
        AddCheck(1);
        AddCheck(2);
        AddCheck(3, 2, QStringLiteral("C"));
        // Table 1 has checks 1, 2 and 3, table 2 has check 3 alone. As check 3 is closed, table 2
        // has no line to show, which the list test uses for its blank row.
        Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,1,1),(2,1,2),(3,1,3),(4,2,3)");
        Exec("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName) VALUES (7,'E7','Ann')");
        // The ids matter: the tests answer the reason picker with 5 and the comment picker with 1,
        // and these rows are what those answers refer to.
        Exec("INSERT INTO p_VoidReason (id,VoidReason,rec_status) VALUES (5,'Too slow','A')");
        Exec("INSERT INTO P_OrderComments (id,Comments,CommentType,rec_status) VALUES (1,'No onion',0,'A')");
        logic.SetTableId(1);
    }
    // Looks through the rows of the last refresh without reloading. The reference belongs to the
    // list, so copy the row, as Fresh does, if it has to outlast another refresh.
    const TrackRow& Row(long id)
    {
        for (const auto& r : logic.Rows())
            if (r.LineId() == id) return r;
        static TrackRow none;
        ADD_FAILURE() << "line " << id << " not listed";
        return none;
    }
    // Reloads and returns a copy. A test can keep that copy while it changes the database, and
    // then pass it on as the row an out-of-date screen would still show; the tests for
    // Result::Stale rest on this.
    TrackRow Fresh(long id)
    {
        logic.RefreshList(now);
        return Row(id);
    }
    // Reloads and gives the line ids in display order, so a test can compare the whole list at
    // once.
    std::vector<long> Listed()
    {
        std::vector<long> ids;
        for (const auto& r : logic.RefreshList(now)) ids.push_back(r.LineId());
        return ids;
    }
    // The actions that change what a line costs, each answering its own question; with a kitchen
    // comment as well where `comment` (it writes a line of its own).
    struct LineAction {
        const char* name;
        std::function<Result(const TrackRow&)> act;
    };
    std::vector<LineAction> CostActions(bool comment)
    {
        // Each action sets its answer just before the call and by assignment, so an answer left
        // over from a refused call cannot feed the next one. The lambdas hold `this` and must not
        // outlive the test.
        std::vector<LineAction> actions = {
            {"cancel the item",
             [this](const TrackRow& r) {
                 user.pickAnswers = {5};
                 return logic.CancelOrderItem(r);
             }},
            {"cancel the order",
             [this](const TrackRow& r) {
                 user.pickAnswers = {5};
                 return logic.CancelWholeOrder(r);
             }},
            {"change the quantity",
             [this](const TrackRow& r) {
                 user.numPadAnswers = {QStringLiteral("3")};
                 return logic.ChangeQuantity(r);
             }},
        };
        if (comment)
            actions.push_back({"add a comment", [this](const TrackRow& r) {
                                   user.pickAnswers = {1};
                                   return logic.ChooseKitchenComment(r);
                               }});
        return actions;
    }
    ManageOrderLogic logic;
};

TEST_F(ManageOrder, ListsEveryLineOfTheTablesOpenChecksInBlocks)
{
    // Two portions, both readied and one served, so one waits at the pass. These figures differ on
    // purpose, to tell apart which column each cell is taken from.
    const long a = Line(1, 101, "B", 2, "11:30", "EmployeeId=7,TotalReadyQuantity=2,TotalServedQuantity=1,ToServeQuantity=1");
    const long mod = Line(1, 0, "P", 1, "11:30", "ParentId=?,itemLevel=1,ItemName='Rare'", {a});
    const long b = Line(1, 102, "B", 1, "11:40", "IsPrepared=-1,PreparedTime='2026-03-04 11:45:00'");
    const long note = Line(1, 0, "I", 0, "11:30", "ParentId=?,SubParentId=?", {a, a});
    const long served = Line(2, 101, "B", 1, "11:00", "OrderItemStatus='S'");
    const long cancelled = Line(2, 101, "B", 1, "11:00", "OrderItemStatus='V',VoidReasonId=4");
    Line(2, 101, "B", 1, "11:00", "OrderItemStatus='V',VoidReasonId=4,CancelPrinted=-1"); // gone for good
    Line(3, 101, "B", 1);                                                                 // closed check
    Line(1, 0, "X", 1);                                                                   // extras are not listed
    EXPECT_EQ(Listed(), (std::vector<long>{a, note, mod, b, served, cancelled}));         // a note right after its line
    const auto& ra = Row(a).cells;
    EXPECT_EQ(ra[TrackCol::Marker], "-->>");
    // The cell shows the one portion waiting to be served, not the total of 2 made ready.
    EXPECT_EQ(ra[TrackCol::ReadyQty], "1");
    EXPECT_EQ(ra[TrackCol::ServedQty], "1");
    EXPECT_EQ(ra[TrackCol::Quantity], "2");
    // Ordered at 11:30 with the clock at noon. Modifiers and served lines leave this cell empty,
    // as checked further down.
    EXPECT_EQ(ra[TrackCol::Minutes], "30");
    EXPECT_EQ(ra[TrackCol::Server], "Ann");
    EXPECT_EQ(ra[TrackCol::ReadyMark], "Y");
    // The cell holds "N" where the line has no void reason, and the reason's id otherwise; the
    // buttons test builds its rows with the same values.
    EXPECT_EQ(ra[TrackCol::VoidReason], "N");
    EXPECT_EQ(Row(a).colour, RowColour::Ready);
    EXPECT_TRUE(Row(a).bold);
    EXPECT_EQ(Row(mod).cells[TrackCol::ItemText], "    *Rare");
    EXPECT_EQ(Row(mod).cells[TrackCol::Quantity], "");
    EXPECT_EQ(Row(mod).cells[TrackCol::Minutes], "");
    EXPECT_FALSE(Row(mod).bold);
    EXPECT_EQ(Row(b).colour, RowColour::Preparing);
    EXPECT_EQ(Row(served).colour, RowColour::Served);
    EXPECT_EQ(Row(served).cells[TrackCol::ServedMark], "Y");
    EXPECT_EQ(Row(served).cells[TrackCol::Minutes], "");
    EXPECT_TRUE(Row(cancelled).struck);
    // A cancelled line is marked by being struck through and takes no colour of its own.
    EXPECT_EQ(Row(cancelled).colour, RowColour::None);
    EXPECT_EQ(Row(cancelled).cells[TrackCol::VoidReason], "4");

    // A reload keeps the selected line, wherever it moved to.
    logic.Select(3);
    // Select counts from zero: a, note, mod, then b at index 3. The line added next pushes b one
    // row down, so a selection kept by index would end up on the wrong line.
    ASSERT_EQ(logic.Current().LineId(), b);
    Line(1, 101, "B", 1, "11:50", "ParentId=?", {a}); // lands above b
    logic.RefreshList(now);
    EXPECT_EQ(logic.Current().LineId(), b);
    EXPECT_EQ(logic.Current().cells[TrackCol::Marker], "-->>");

    logic.SetTableId(2);
    logic.RefreshList(now);
    // With no lines to show the list still holds one blank row, so Current() has a row to return
    // and Blank() tells it apart from a real line.
    ASSERT_EQ(logic.Rows().size(), 1u); // one blank row
    EXPECT_TRUE(logic.Current().Blank());
}

TEST_F(ManageOrder, TheButtonsALineAllows)
{
    // The first five fields are the cells the button rules are tested on. `off` lists the indexes
    // of the disabled functions in ascending order, and `caption` is the text id for the cancel
    // button, 0 where it has none.
    struct Case {
        const char* type;
        const char* status;
        const char* instruction;
        const char* voidReason;
        const char* cancelPrinted;
        std::vector<int> off;
        long caption;
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // An ordinary line lacks two functions, and a cancelled one lacks the same two but offers
    // restore instead of cancel. Once its cancel ticket has been printed, everything is off, as
    // for a served line or a modifier. A note of type K keeps function 7 alone, the removal of a
    // comment, and a set loses seven functions.
    const Case cases[] = {
        {"B", "N", "", "N", "N", {7, 11}, kTextCancelItem},
        {"B", "V", "", "4", "N", {7, 11}, kTextRestoreItem},
        {"B", "S", "", "N", "N", all, 0},
        {"B", "V", "", "4", "Y", all, 0},
        {"P", "N", "", "N", "N", all, 0},
        {"I", "N", "H", "N", "N", all, 0},
        {"I", "N", "K", "N", "N", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, 0},
        {"C", "N", "", "N", "N", {3, 4, 5, 7, 8, 10, 11}, 0},
    };
    for (const auto& c : cases) {
        // The row is filled by hand without a database or a list: the buttons follow from the
        // cells alone.
        TrackRow r;
        r.cells[TrackCol::LineId] = "9";
        r.cells[TrackCol::CheckSerial] = "1";
        r.cells[TrackCol::ItemType] = c.type;
        r.cells[TrackCol::Status] = c.status;
        r.cells[TrackCol::InstructionType] = c.instruction;
        r.cells[TrackCol::VoidReason] = c.voidReason;
        r.cells[TrackCol::CancelPrinted] = c.cancelPrinted;
        const FunctionButtons b = SetFunctionButtons(r);
        std::vector<int> off;
        for (int i = 0; i < kFunctionCount; ++i)
            if (!b.enabled[static_cast<size_t>(i)]) off.push_back(i);
        EXPECT_EQ(off, c.off) << c.type << c.status << c.instruction;
        EXPECT_EQ(b.cancelCaption, c.caption) << c.type << c.status;
    }
    // A row with no cells filled is the blank row of an empty list, and no function may act on it.
    const FunctionButtons blank = SetFunctionButtons(TrackRow());
    for (bool on : blank.enabled) EXPECT_FALSE(on);
}

TEST_F(ManageOrder, TheKitchenStatusTellsPreparedBeforeReadyBeforeServed)
{
    TrackRow r;
    r.cells[TrackCol::CheckSerial] = "1";
    // The cells carry text, so the flag is the word True or False. Both marks are set at first to
    // show that the prepared time is reported before the ready time.
    r.cells[TrackCol::Prepared] = "True";
    r.cells[TrackCol::PreparedTime] = "2026-03-04 11:05:00";
    r.cells[TrackCol::ReadyMark] = "Y";
    r.cells[TrackCol::ReadyTime] = "2026-03-04 13:10:00";
    EXPECT_EQ(KitchenStatusText(r), T(kTextStatusPrepared) + " 11:05 AM");
    r.cells[TrackCol::Prepared] = "False";
    EXPECT_EQ(KitchenStatusText(r), T(kTextStatusReady) + " 01:10 PM");
    // The ready time is still in the row, but without the mark it must not be shown.
    r.cells[TrackCol::ReadyMark].clear();
    EXPECT_EQ(KitchenStatusText(r), "");
}

TEST_F(ManageOrder, CancelItemVoidsTheLineAndRestoreBringsItBack)
{
    // The item has 3 sold of 10, and the line holds 2 of them. Cancelling gives them back, leaving
    // 1, and restoring counts them again, back to 3.
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=3 WHERE id=101");
    const long a = Line(1, 101, "B", 2, "11:00", "Printed=-1");
    const long mod = Line(1, 0, "P", 1, "11:00", "ParentId=?,Printed=-1", {a});
    // A modifier voided earlier with a reason and user of its own. Cancelling the parent must pass
    // over it, or the record of who voided it and why would be lost.
    const long oldVoid =
        Line(1, 0, "P", 1, "11:00", "ParentId=?,OrderItemStatus='V',VoidReasonId=4,VoidBy=3,VoidDate='2026-03-01 10:00:00'", {a});
    // -1 stands for a picker closed without a choice: the action ends as Cancelled and the line
    // stays as it was.
    user.pickAnswers = {-1};
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Cancelled);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");

    user.pickAnswers = {5};
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Done);
    for (long id : {a, mod}) {
        EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "V");
        EXPECT_EQ(Col(id, "VoidReasonId").toInt(), 5);
        EXPECT_EQ(Col(id, "RequestAction").toInt(), 1);
        EXPECT_TRUE(Col(id, "StatusChanged").toBool());
        // The line had been sent, and the cancel clears Printed and sets StatusChanged: together
        // they mark a change the kitchen has yet to be told of.
        EXPECT_FALSE(Col(id, "Printed").toBool());
    }
    EXPECT_EQ(Col(oldVoid, "VoidReasonId").toInt(), 4); // its own void stays
    EXPECT_EQ(Col(oldVoid, "VoidBy").toInt(), 3);
    EXPECT_DOUBLE_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(), 1);

    // The same call works both ways: on a line that is already cancelled it restores. The kitchen
    // has not been told of the cancel, so the waiting change is taken back instead of a second one
    // being added.
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Done); // restore
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
    EXPECT_TRUE(Col(a, "Printed").toBool()); // the kitchen has it: no second kitchen ticket
    EXPECT_TRUE(Col(mod, "Printed").toBool());
    EXPECT_TRUE(Col(a, "VoidReasonId").isNothing());
    EXPECT_TRUE(Col(a, "RequestAction").isNothing());
    EXPECT_FALSE(Col(a, "StatusChanged").toBool());
    // Restoring clears the reason and the request but leaves the void date in place.
    EXPECT_FALSE(Col(a, "VoidDate").isNothing());
    EXPECT_DOUBLE_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(), 3);

    // Food waiting on the modifier alone is enough to refuse the cancel of the line above it, so
    // the test has to cover the children and not just the chosen row.
    Exec("UPDATE P_CheckDtls SET ToServeQuantity=1 WHERE id=?", {mod});
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Refused);
    EXPECT_TRUE(WasShown(kTextLineHasFood));
}

TEST_F(ManageOrder, CancellingASetGivesBackEachItemItVoidsAndRestoreCountsEachAgain)
{
    AddFood(105, 1, 2, "Dessert");
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=5");
    const long set = Line(1, 104, "C", 1, "11:00", "Printed=-1");
    Line(1, 101, "F", 1, "11:00", "ParentId=?,Printed=-1", {set});
    Line(1, 102, "F", 2, "11:00", "ParentId=?,Printed=-1", {set});
    // Cancelled on their own before, so already given back: one the kitchen was told of, which
    // stays cancelled, and one it was not, which the restore brings back with the set.
    Line(1, 103, "F", 1, "11:00", "ParentId=?,OrderItemStatus='V',VoidReasonId=4,CancelPrinted=-1", {set});
    Line(1, 105, "F", 1, "11:00", "ParentId=?,OrderItemStatus='V',VoidReasonId=4", {set});
    // Reads the sold counts in a fixed order, the set first and then its four items, which is the
    // order of the expected lists below.
    const auto sold = [] {
        std::vector<double> v;
        for (long item : {104, 101, 102, 103, 105})
            v.push_back(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {item}).toDouble());
        return v;
    };
    user.pickAnswers = {5};
    ASSERT_EQ(logic.CancelOrderItem(Fresh(set)), Result::Done);
    // All counts start at 5. The set and 101 give back one each and 102 gives back its two; 103
    // and 105 stay at 5, since their portions were returned when they were cancelled.
    EXPECT_EQ(sold(), (std::vector<double>{4, 4, 3, 5, 5}));
    ASSERT_EQ(logic.CancelOrderItem(Fresh(set)), Result::Done); // restore
    // The set, 101 and 102 are back at 5. 105 comes back with the set and is counted anew, so it
    // rises to 6, while 103 stays cancelled and unchanged.
    EXPECT_EQ(sold(), (std::vector<double>{5, 5, 5, 5, 6}));
    EXPECT_EQ(Count("P_CheckDtls", "OrderItemStatus='V'"), 1);
}

TEST_F(ManageOrder, ASetsDiscountFollowsItsItems)
{
    // A set of 10 with an item of 10 more, 10% off the two.
    const long set = Line(1, 104, "C", 1, "11:00", "Printed=-1");
    const long part = Line(1, 101, "F", 1, "11:00", "ParentId=?,Printed=-1", {set});
    // The stored -2 is the discount as it stands at the start. The formula row attached to it lets
    // the amount be worked out again whenever the lines it applies to change.
    const long disc = AddLine(1, 0, "D", 1, -2, 0, set);
    AddFormulaRow(disc, QStringLiteral("<TOTAL> * 10/100"), QStringLiteral("D"));
    struct Case {
        const char* step;
        std::function<Result()> act;
        double discount, due;
    };
    // The steps build on each other and have to run in this order. With the item cancelled 10
    // remains, so -1 and 9 due; restored, 20 gives -2 and 18; with three of the item, 10 + 30
    // gives -4 and 36.
    const Case cases[] = {
        {"cancel the item",
         [&] {
             user.pickAnswers = {5};
             return logic.CancelOrderItem(Fresh(part));
         },
         -1, 9},
        {"restore it", [&] { return logic.CancelOrderItem(Fresh(part)); }, -2, 18},
        {"three of it",
         [&] {
             user.numPadAnswers = {QStringLiteral("3")};
             return logic.ChangeQuantity(Fresh(part));
         },
         -4, 36},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.act(), Result::Done) << c.step;
        EXPECT_DOUBLE_EQ(Col(disc, "Price").toDouble(), c.discount) << c.step;
        EXPECT_DOUBLE_EQ(One("SELECT ItemSubTotal+DiscountTotal FROM P_Check WHERE id=1").toDouble(), c.due) << c.step;
    }
}

// A picker in front of which another workstation changes something while the choice is open.
struct ChangedWhileChoosing : qvtest::ScriptedInteraction {
    // Runs while the picker is open, that is after the row was read and before the action writes.
    // It has to be set before the picker is used, as calling an empty std::function throws.
    std::function<void()> meanwhile;
    bool PickSelection(const QString& q, const QString& title, long& id) override
    {
        meanwhile();
        return ScriptedInteraction::PickSelection(q, title, id);
    }
};

TEST_F(ManageOrder, ASetWhoseItemIsReadiedWhileTheReasonIsChosenIsNotCancelled)
{
    const long set = Line(1, 104, "C", 1, "11:00", "Printed=-1");
    const long part = Line(1, 101, "F", 1, "11:00", "ParentId=?,Printed=-1", {set});
    // The kitchen marks the item ready while the reason list is open.
    ChangedWhileChoosing picker;
    picker.meanwhile = [&] { Exec("UPDATE P_CheckDtls SET TotalReadyQuantity=1,ToServeQuantity=1 WHERE id=?", {part}); };
    picker.pickAnswers = {5};
    // The picker is installed for this one call. It is a local object, so `user` must be put back
    // before the test ends, and this is done before an ASSERT can leave early.
    qv::SetUserInteraction(&picker);
    const Result result = logic.CancelOrderItem(Fresh(set));
    qv::SetUserInteraction(&user);
    // Nothing was ready when the row was read, so this refusal can only come from looking at the
    // set's items again after the reason was chosen. A test made before the picker alone would
    // cancel food that is already cooked.
    EXPECT_EQ(result, Result::Refused);
    ASSERT_EQ(picker.shown.size(), 1u);
    EXPECT_EQ(picker.shown[0].message, T(kTextLineHasFood));
    for (long id : {set, part}) EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "N");
}

TEST_F(ManageOrder, AnOrderWhoseLineIsReadiedWhileTheReasonIsChosenIsNotCancelledAndSaysWhy)
{
    const long a = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    const long b = Line(1, 102, "B", 1, "11:00", "Printed=-1");
    ChangedWhileChoosing picker;
    // The kitchen readies b, while the order is cancelled from the row of a. The whole order has
    // to be checked again, not just the line the user pointed at, and the message is the one for
    // orders.
    picker.meanwhile = [&] { Exec("UPDATE P_CheckDtls SET TotalReadyQuantity=1,ToServeQuantity=1 WHERE id=?", {b}); };
    picker.pickAnswers = {5};
    qv::SetUserInteraction(&picker);
    const Result result = logic.CancelWholeOrder(Fresh(a));
    qv::SetUserInteraction(&user);
    EXPECT_EQ(result, Result::Refused);
    ASSERT_EQ(picker.shown.size(), 1u);
    EXPECT_EQ(picker.shown[0].message, T(kTextOrderHasFood));
    for (long id : {a, b}) EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "N");
}

// Part of the line was served and nothing waits at the pass (ToServeQuantity back to 0): the
// portions eaten stay on the bill, so neither the line nor its order can be cancelled.
TEST_F(ManageOrder, ALinePartlyServedIsNotCancelled)
{
    for (bool kitchenSystem : {false, true}) {
        SCOPED_TRACE(kitchenSystem);
        qv::g().gEnableKitchenSystem = kitchenSystem;
        Exec("DELETE FROM P_CheckDtls");
        // Two of three portions are served, with the ready total matching only where the kitchen
        // system is on. Nothing is waiting to be served, so a rule that looked at ToServeQuantity
        // alone would let the line be cancelled.
        const long a = Line(1, 101, "B", 3, "11:00", "Printed=-1,TotalReadyQuantity=?,TotalServedQuantity=2,ToServeQuantity=0",
                            {kitchenSystem ? 2.0 : 0.0});
        const long b = Line(1, 102, "B", 1, "11:00", "Printed=-1");
        user.shown.clear();
        user.pickAnswers = {5, 5};
        EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Refused);
        EXPECT_TRUE(WasShown(kTextLineHasFood));
        // Line b has no food of its own. The order is refused because of a, which is on the same
        // check.
        EXPECT_EQ(logic.CancelWholeOrder(Fresh(b)), Result::Refused);
        EXPECT_TRUE(WasShown(kTextOrderHasFood));
        for (long id : {a, b}) EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "N");
        // A line nothing of which was served still can be.
        user.pickAnswers = {5};
        EXPECT_EQ(logic.CancelOrderItem(Fresh(b)), Result::Done);
        EXPECT_EQ(Col(b, "OrderItemStatus").toString(), "V");
    }
}

TEST_F(ManageOrder, ACancelledLineTakesNoStatusQuantityOrServe)
{
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=0 WHERE id=101"); // given back at the cancel
    const long a = Line(1, 101, "B", 2, "11:00", "Printed=-1,OrderItemStatus='V',VoidReasonId=5,StatusChanged=-1");
    // Answers the question for the hold time with 15 minutes, so that the hold below could go
    // ahead if the cancelled line did not stop it.
    qv::kitchen::hooks().AskHoldTime.Install([] { return 15.0; });
    const std::pair<const char*, std::function<Result(const TrackRow&)>> actions[] = {
        {"rush", [&](const TrackRow& r) { return logic.SetOrdStatus(1, r, 0); }},
        {"hold", [&](const TrackRow& r) { return logic.HoldItem(r); }},
        {"remind", [&](const TrackRow& r) { return logic.RemindOrder(r); }},
        {"quantity",
         [&](const TrackRow& r) {
             user.numPadAnswers = {QStringLiteral("5")};
             return logic.ChangeQuantity(r);
         }},
        {"serve",
         [&](const TrackRow& r) {
             user.numPadAnswers = {QStringLiteral("2")};
             return logic.SetServe(r);
         }},
    };
    // Each action gets a freshly read row, so the answer is Nothing and not Stale: the row is up
    // to date but cancelled. Changing the quantity to 5 would otherwise move the sold count, and a
    // rush, hold or reminder would leave a note.
    for (const auto& [name, act] : actions) {
        EXPECT_EQ(act(Fresh(a)), Result::Nothing) << name;
        EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "V") << name;
        EXPECT_DOUBLE_EQ(Col(a, "Quantity").toDouble(), 2) << name;
        EXPECT_DOUBLE_EQ(Col(a, "TotalServedQuantity").toDouble(), 0) << name;
        EXPECT_DOUBLE_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(), 0) << name;
        EXPECT_EQ(Count("P_CheckDtls", "ItemType='I'"), 0) << name;
    }
    // It can still be restored.
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Done);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
}

TEST_F(ManageOrder, CancelAndRestoreOfALineNeedTheRight)
{
    const long a = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    qv::g().gIsSuperUser = false;
    // The user lacks the right, and the login that could grant it is cancelled, so the action must
    // end before it writes.
    user.ScriptLoginCancel();
    user.pickAnswers = {5};
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Refused);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
    qv::g().gIsSuperUser = true;
    ASSERT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Done);
    // The right is taken away again once the line is cancelled, because the restore goes through
    // the same call and has to ask for it as well.
    qv::g().gIsSuperUser = false;
    user.ScriptLoginCancel();
    EXPECT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Refused);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "V");
}

TEST_F(ManageOrder, ALineTheKitchenNeverHadCarriesNoChangeForIt)
{
    // Line() leaves Printed unset unless told otherwise, so this line still has to go out as a new
    // order. A change ticket for it would tell the kitchen about a dish it has never seen.
    const long unsent = Line(1, 101, "B", 1);
    const long sent = Line(1, 102, "B", 1, "11:00", "Printed=-1");
    qv::kitchen::hooks().AskHoldTime.Install([] { return 15.0; });
    for (long id : {unsent, sent}) ASSERT_EQ(logic.HoldItem(Fresh(id)), Result::Done);
    EXPECT_FALSE(Col(unsent, "StatusChanged").toBool());
    EXPECT_TRUE(Col(sent, "StatusChanged").toBool());
    // Released before the kitchen saw the hold: each is as it was.
    for (long id : {unsent, sent}) ASSERT_EQ(logic.ReleaseHold(Fresh(id)), Result::Done);
    // Releasing puts back what was there before the hold: the line not yet sent remains to be
    // sent, and the sent one counts as printed again, so it doesn't go out twice.
    EXPECT_FALSE(Col(unsent, "Printed").toBool()); // still to go as a new order
    EXPECT_TRUE(Col(sent, "Printed").toBool());
    for (long id : {unsent, sent}) EXPECT_FALSE(Col(id, "StatusChanged").toBool());
}

TEST_F(ManageOrder, AnActionOnALineChangedElsewhereWritesNothing)
{
    const long a = Line(1, 101, "B", 2);
    // Kept as a copy from before the other workstation's update. The action compares it with the
    // line as it now stands and refuses, because one portion has been served in the meantime.
    const TrackRow shown = Fresh(a);
    Exec("UPDATE P_CheckDtls SET TotalServedQuantity=1 WHERE id=?", {a}); // another workstation served one
    EXPECT_EQ(logic.SetOrdStatus(1, shown, 0), Result::Stale);
    EXPECT_TRUE(WasShown(kTextLineChanged));
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
    // The refusal must come before the rush note is added, or a note would be left on a line whose
    // status never changed.
    EXPECT_EQ(Count("P_CheckDtls", "ItemType='I'"), 0);
    // With a newly read row the same call succeeds: the line gets status R, and request 2 tells
    // the kitchen of it.
    EXPECT_EQ(logic.SetOrdStatus(1, Fresh(a), 0), Result::Done);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "R");
    EXPECT_EQ(Col(a, "RequestAction").toInt(), 2);
}

// A line cancelled here whose check another workstation voids or closes while the list is on
// screen stays cancelled: brought back, it would be live on a void check, and a later reversal
// of that void would leave the check's totals short of its lines.
TEST_F(ManageOrder, ACancelledLineOfACheckVoidedOrClosedElsewhereIsNotRestored)
{
    for (const char* status : {"V", "C"}) {
        SCOPED_TRACE(status);
        Exec("DELETE FROM P_CheckDtls");
        Exec("UPDATE P_Check SET CheckStatus='O',LastCheckStatus=NULL WHERE id=1");
        Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=3 WHERE id=101");
        // A second line keeps the check's subtotal above zero, so that the comparison at the end
        // has a real amount to protect.
        Line(1, 102, "B", 1);
        const long a = Line(1, 101, "B", 2, "11:00", "Printed=-1");
        user.pickAnswers = {5};
        ASSERT_EQ(logic.CancelOrderItem(Fresh(a)), Result::Done);
        // This copy shows the line as cancelled, which makes the call further down a restore.
        const TrackRow shown = Fresh(a);
        const auto subtotal = [] { return One("SELECT ItemSubTotal FROM P_Check WHERE id=1").toDouble(); };
        const double before = subtotal();
        // The right-hand sides of an UPDATE read the old row, so LastCheckStatus receives the O
        // from before and not the new status.
        Exec("UPDATE P_Check SET LastCheckStatus=CheckStatus,CheckStatus=? WHERE id=1", {QString::fromLatin1(status)});
        user.shown.clear();
        EXPECT_EQ(logic.CancelOrderItem(shown), Result::Stale);
        EXPECT_TRUE(WasShown(kTextLineChanged));
        EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "V");
        EXPECT_EQ(Col(a, "VoidReasonId").toInt(), 5);
        // The cancel had returned two of the three sold, leaving 1. A restore that got through
        // would have counted them again and shown 3.
        EXPECT_DOUBLE_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(), 1);
        EXPECT_DOUBLE_EQ(subtotal(), before);
    }
}

// An action that changes what a check costs leaves a check settled or voided elsewhere since the
// list was read as it is: its totals must keep matching what was paid or voided.
TEST_F(ManageOrder, ALineOfACheckClosedOrVoidedElsewhereIsNotCancelledNorChanged)
{
    // The comment is left out here because it doesn't change what the check costs; the next test
    // covers it along with the other notes. Every pass deletes the lines and resets the check and
    // the sold count, so that the cases don't affect each other.
    for (const LineAction& c : CostActions(false))
        for (const char* status : {"C", "V"}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << status);
            Exec("DELETE FROM P_CheckDtls");
            Exec("UPDATE P_Check SET CheckStatus='O',LastCheckStatus=NULL WHERE id=1");
            Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=3 WHERE id=101");
            Line(1, 102, "B", 1);
            const long a = Line(1, 101, "B", 2, "11:00", "Printed=-1");
            const TrackRow shown = Fresh(a);
            const auto subtotal = [] { return One("SELECT ItemSubTotal FROM P_Check WHERE id=1").toDouble(); };
            const double before = subtotal();
            Exec("UPDATE P_Check SET LastCheckStatus=CheckStatus,CheckStatus=? WHERE id=1", {QString::fromLatin1(status)});
            user.shown.clear();
            EXPECT_EQ(c.act(shown), Result::Stale);
            EXPECT_TRUE(WasShown(kTextLineChanged));
            EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
            EXPECT_DOUBLE_EQ(Col(a, "Quantity").toDouble(), 2);
            // Any write would show here: either cancel gives two portions back and leaves 1, while
            // going from 2 to 3 would count one more and leave 4.
            EXPECT_DOUBLE_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(), 3);
            EXPECT_DOUBLE_EQ(subtotal(), before);
        }
}

// A note for the kitchen on a check settled elsewhere since the list was read would never reach
// it (the print pass and the kitchen list take open checks only), yet the screen would close as
// if it had been sent; it is refused as a line changed elsewhere and nothing is written.
TEST_F(ManageOrder, ANoteForTheKitchenOnACheckClosedElsewhereIsNotWritten)
{
    qv::kitchen::hooks().AskHoldTime.Install([] { return 15.0; });
    struct Case {
        const char* name;
        const char* set; // how the line stood when the list was read
        std::function<Result(const TrackRow&)> act;
    };
    const Case cases[] = {
        {"rush", "", [&](const TrackRow& r) { return logic.SetOrdStatus(1, r, 0); }},
        {"hold", "", [&](const TrackRow& r) { return logic.HoldItem(r); }},
        {"hold the order", "", [&](const TrackRow& r) { return logic.HoldAllItems(r); }},
        {"remind", "", [&](const TrackRow& r) { return logic.RemindOrder(r); }},
        {"release", ",OrderItemStatus='H'", [&](const TrackRow& r) { return logic.ReleaseHold(r); }},
        {"add a comment", "",
         [&](const TrackRow& r) {
             user.pickAnswers = {1};
             return logic.ChooseKitchenComment(r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        Exec("UPDATE P_Check SET CheckStatus='O' WHERE id=1");
        // The extra columns are joined to the flag for a sent line. The release needs a line on
        // hold, since releasing one that isn't held answers Nothing before the check comes into
        // it.
        const long a = Line(1, 101, "B", 2, "11:00", QStringLiteral("Printed=-1") + QString::fromLatin1(c.set));
        // Read back instead of fixed, as the line starts as H in the release case and as N in the
        // others, and must end as it began.
        const QString status = Col(a, "OrderItemStatus").toString();
        const TrackRow shown = Fresh(a);
        Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=1");
        user.shown.clear();
        EXPECT_EQ(c.act(shown), Result::Stale);
        EXPECT_TRUE(WasShown(kTextLineChanged));
        EXPECT_EQ(Col(a, "OrderItemStatus").toString(), status);
        EXPECT_FALSE(Col(a, "StatusChanged").toBool());
        EXPECT_EQ(Count("P_CheckDtls", "ItemType='I'"), 0);
    }
}

// A line the register moved to another check since the list was read (a check split, or
// checks combined into a new one) is no longer the line of the check shown: a cancel or a new
// quantity would price the check it left and leave the one it is on charging the old line, and
// a comment would land on the check it left. Nothing is written and the user is told.
TEST_F(ManageOrder, ALineMovedToAnotherCheckSinceTheListWasReadIsNotActedOn)
{
    // COALESCE turns a subtotal that is still null into 0, so a check whose total was never
    // written can be compared too.
    const auto subtotal = [](long check) {
        return One("SELECT COALESCE(ItemSubTotal,0) FROM P_Check WHERE id=?", {check}).toDouble();
    };
    for (const LineAction& c : CostActions(true)) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        // Stays behind on check 1. Cancelling the order from the outdated row would strike this
        // line if the moved one were not noticed first.
        const long kept = Line(1, 102, "B", 1);
        const long a = Line(1, 101, "B", 2, "11:00", "Printed=-1");
        const TrackRow shown = Fresh(a);
        // Split at the register: the line goes to the table's other check, whose total counts it.
        Exec("UPDATE P_CheckDtls SET CheckId=2 WHERE id=?", {a});
        // Both totals are written after the move, as the register does, so that the later
        // comparison shows only what the refused action might have changed.
        ASSERT_TRUE(qv::rules::WriteCheckTotals(1, 0));
        ASSERT_TRUE(qv::rules::WriteCheckTotals(2, 0));
        const double first = subtotal(1), second = subtotal(2);
        user.shown.clear();
        EXPECT_EQ(c.act(shown), Result::Stale);
        EXPECT_TRUE(WasShown(kTextLineChanged));
        // Neither the moved line nor the one left behind may change, whichever check the action
        // would have worked on.
        for (long id : {a, kept}) {
            EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "N");
            EXPECT_FALSE(Col(id, "StatusChanged").toBool());
        }
        EXPECT_DOUBLE_EQ(Col(a, "Quantity").toDouble(), 2);
        EXPECT_EQ(Count("P_CheckDtls", "ItemType='I'"), 0);
        EXPECT_DOUBLE_EQ(subtotal(1), first);
        EXPECT_DOUBLE_EQ(subtotal(2), second);
    }
}

TEST_F(ManageOrder, CancelOrderNeedsTheRightAndVoidsEveryLiveLine)
{
    const long a = Line(1, 101, "B", 1);
    const long b = Line(1, 102, "B", 1);
    const long extra = Line(1, 0, "X", 1);
    qv::g().gIsSuperUser = false;
    user.ScriptLoginCancel();
    user.pickAnswers = {5};
    EXPECT_EQ(logic.CancelWholeOrder(Fresh(a)), Result::Refused);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
    qv::g().gIsSuperUser = true;
    user.pickAnswers = {5};
    EXPECT_EQ(logic.CancelWholeOrder(Fresh(a)), Result::Done);
    for (long id : {a, b}) {
        EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "V");
        // These lines were never sent, so no request for the kitchen is left on them; cancelling a
        // sent line wrote 1 in the earlier test.
        EXPECT_EQ(Col(id, "RequestAction").toInt(), 0);
    }
    // Lines of type X are not listed and are not voided with the order.
    EXPECT_EQ(Col(extra, "OrderItemStatus").toString(), "N");
    // On check 2, so the cancelled order above plays no part. A served line cannot be taken back,
    // and the whole order is refused even with a reason given.
    const long c = Line(2, 101, "B", 1, "11:00", "OrderItemStatus='S'");
    user.pickAnswers = {5};
    EXPECT_EQ(logic.CancelWholeOrder(Fresh(c)), Result::Refused);
    EXPECT_TRUE(WasShown(kTextOrderHasFood));
}

TEST_F(ManageOrder, RemindRaisesTheCountOfRowsWithoutAChangeWaiting)
{
    const long a = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    // This modifier already has a change waiting, with request 4. The reminder passes it over, so
    // its count stays 0, while the line itself goes to 1.
    const long mod = Line(1, 0, "P", 1, "11:00", "ParentId=?,StatusChanged=-1,RequestAction=4", {a});
    EXPECT_EQ(logic.RemindOrder(Fresh(a)), Result::Done);
    EXPECT_EQ(Col(a, "RemindOrderCount").toInt(), 1);
    EXPECT_EQ(Col(mod, "RemindOrderCount").toInt(), 0);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "M");
    EXPECT_EQ(Col(a, "RequestAction").toInt(), 3);
    // The note carries the count in its text, so the kitchen can tell a first reminder from a
    // later one.
    EXPECT_TRUE(
        One("SELECT ItemName FROM P_CheckDtls WHERE SubParentId=? AND InstructionType='M'", {a}).toString().contains("(1)"));
}

TEST_F(ManageOrder, HoldAndReleaseGoThroughTheHoldTime)
{
    const long a = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    const long served = Line(1, 102, "B", 1, "11:00", "OrderItemStatus='S'");
    const long gone = Line(1, 102, "B", 1, "11:00", "OrderItemStatus='V'");
    // One answer for each hold in this test, used in order: 0 calls the hold off, 15 holds until
    // 12:15, and -1 is accepted as a hold for the whole order. Another hold would need another
    // entry, as front() on an empty deque is undefined.
    std::deque<double> answers{0, 15, -1};
    qv::kitchen::hooks().AskHoldTime.Install([&] {
        const double m = answers.front();
        answers.pop_front();
        return m;
    });
    EXPECT_EQ(logic.HoldItem(Fresh(a)), Result::Cancelled);
    EXPECT_EQ(Count("P_CheckDtls", "ItemType='I'"), 0);
    EXPECT_EQ(logic.HoldItem(Fresh(a)), Result::Done);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "H");
    EXPECT_EQ(Col(a, "HoldUntilTime").toString(), "2026-03-04 12:15:00");

    // The hold never reached the kitchen: it goes, and the line is back to normal.
    EXPECT_EQ(logic.ReleaseHold(Fresh(a)), Result::Done);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N");
    EXPECT_EQ(Count("P_CheckDtls", "InstructionType='H'"), 0);
    EXPECT_EQ(logic.ReleaseHold(Fresh(a)), Result::Nothing); // not held

    // Hold the order: served and void lines are past holding.
    EXPECT_EQ(logic.HoldAllItems(Fresh(a)), Result::Done);
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "H");
    EXPECT_EQ(Col(served, "OrderItemStatus").toString(), "S");
    EXPECT_EQ(Col(gone, "OrderItemStatus").toString(), "V");
    // Only the one line that could still be held gets a note; the served and the void line get
    // neither status nor note.
    EXPECT_EQ(Count("P_CheckDtls", "InstructionType='H'"), 1);

    // Once the kitchen has seen the hold, the release is a status change with its note.
    Exec("UPDATE P_CheckDtls SET Printed=-1,StatusChanged=0");
    EXPECT_EQ(logic.ReleaseHold(Fresh(a)), Result::Done);
    // The line does not return to N as before but goes to P, with request 2 and a note of its own,
    // because the kitchen has to be told to start.
    EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "P");
    EXPECT_EQ(Col(a, "RequestAction").toInt(), 2);
    EXPECT_EQ(Count("P_CheckDtls", "InstructionType='P'"), 1);
}

TEST_F(ManageOrder, AHoldOrReminderWhoseNoteCannotBeWrittenWritesNothing)
{
    const long a = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    qv::kitchen::hooks().AskHoldTime.Install([] { return 15.0; });
    // The trigger makes the database refuse any note. In SQLite, ABORT undoes the failing
    // statement but keeps what the transaction wrote before it, so the action has to roll back its
    // other changes itself.
    Exec("CREATE TEMP TRIGGER refuse_note BEFORE INSERT ON P_CheckDtls WHEN NEW.ItemType='I' BEGIN "
         "SELECT RAISE(ABORT,'refused'); END");
    const std::pair<const char*, std::function<Result()>> actions[] = {
        {"hold", [&] { return logic.HoldItem(Fresh(a)); }},
        {"hold order", [&] { return logic.HoldAllItems(Fresh(a)); }},
        {"remind", [&] { return logic.RemindOrder(Fresh(a)); }},
    };
    // The status, the change flag, the print mark and the reminder count are all compared with the
    // start. A half-made change would send the kitchen a ticket for a hold without its note.
    for (const auto& [name, act] : actions) {
        EXPECT_EQ(act(), Result::Failed) << name;
        EXPECT_EQ(Col(a, "OrderItemStatus").toString(), "N") << name;
        EXPECT_FALSE(Col(a, "StatusChanged").toBool()) << name; // no ticket for a change not made
        EXPECT_TRUE(Col(a, "Printed").toBool()) << name;
        EXPECT_EQ(Col(a, "RemindOrderCount").toInt(), 0) << name;
    }
    Exec("DROP TRIGGER refuse_note");
}

TEST_F(ManageOrder, CommentsAreAddedWithTheRightAndTheirRemovalFlagsTheLine)
{
    const long a = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    user.pickAnswers = {-1};
    EXPECT_EQ(logic.ChooseKitchenComment(Fresh(a)), Result::Cancelled);
    user.pickAnswers = {1};
    EXPECT_EQ(logic.ChooseKitchenComment(Fresh(a)), Result::Done);
    // The id is needed because the comment is a line of its own, which is listed, selected and
    // removed through its own row.
    const long comment = static_cast<long>(One("SELECT id FROM P_CheckDtls WHERE InstructionType='K'").toInt());
    ASSERT_NE(comment, 0);
    EXPECT_EQ(Col(comment, "ItemName").toString(), " ** No onion");
    EXPECT_EQ(Col(comment, "SubParentId").toInt(), a);
    EXPECT_EQ(Col(a, "RequestAction").toInt(), 4);
    EXPECT_EQ(SetFunctionButtons(Fresh(comment)).enabled[kRemoveComment], true);

    // Acts as if the comment had been printed. With the flags cleared, the request and the change
    // checked below can only come from the removal.
    Exec("UPDATE P_CheckDtls SET Printed=-1,StatusChanged=0,RequestAction=0");
    EXPECT_EQ(logic.RemoveKitchenComment(Fresh(comment)), Result::Done);
    EXPECT_EQ(Count("P_CheckDtls", "InstructionType='K'"), 0);
    // The comment's row is gone, so the line it belonged to carries the news: removal leaves the
    // same request 4 as adding did.
    EXPECT_EQ(Col(a, "RequestAction").toInt(), 4); // the kitchen learns of it
    EXPECT_TRUE(Col(a, "StatusChanged").toBool());
}

TEST_F(ManageOrder, ChangeQuantityKeepsTheOldQuantity)
{
    const long set = Line(1, 104, "C", 1);
    const long part = Line(1, 101, "F", 1, "11:00", "ParentId=?", {set});
    // A null text is the cancelled pad, and the quantity stays as it is.
    user.numPadAnswers = {QString()};
    EXPECT_EQ(logic.ChangeQuantity(Fresh(set)), Result::Cancelled);
    user.numPadAnswers = {QStringLiteral("2")};
    // For a set the user is asked whether its contents should follow. No changes the set line
    // alone, Yes gives the contents the typed quantity as well.
    user.Answer(qv::vbNo);
    EXPECT_EQ(logic.ChangeQuantity(Fresh(set)), Result::Done);
    EXPECT_DOUBLE_EQ(Col(set, "Quantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(Col(set, "OldQuantity").toDouble(), 1);
    EXPECT_EQ(Col(set, "RequestAction").toInt(), 5);
    EXPECT_DOUBLE_EQ(Col(part, "Quantity").toDouble(), 1); // No: the set line alone
    user.numPadAnswers = {QStringLiteral("3")};
    user.Answer(qv::vbYes);
    EXPECT_EQ(logic.ChangeQuantity(Fresh(set)), Result::Done);
    EXPECT_DOUBLE_EQ(Col(part, "Quantity").toDouble(), 3);
}

TEST_F(ManageOrder, ChangeQuantityCountsEachItemItChanges)
{
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=5");
    const long set = Line(1, 104, "C", 1);
    Line(1, 101, "F", 1, "11:00", "ParentId=?", {set});
    Line(1, 102, "F", 2, "11:00", "ParentId=?", {set});
    Line(1, 103, "F", 1, "11:00", "ParentId=?,OrderItemStatus='V',VoidReasonId=4", {set}); // not changed
    const auto sold = [] {
        std::vector<double> v;
        for (long item : {104, 101, 102, 103})
            v.push_back(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {item}).toDouble());
        return v;
    };
    struct Case {
        int answer;
        const char* quantity;
        std::vector<double> sold;
    };
    // The cases continue from one another on the same lines. After No the set goes from 1 to 2 and
    // sells one more; then Yes with 3 adds one for the set, two for 101 (1 to 3) and one for 102
    // (2 to 3). Going down to 1 returns two of each, so 102 ends at 4, below where it began.
    const Case cases[] = {
        {qv::vbNo, "2", {6, 5, 5, 5}},  // the set line alone
        {qv::vbYes, "3", {7, 7, 6, 5}}, // with its contents, each from its own quantity
        {qv::vbYes, "1", {5, 5, 4, 5}},
    };
    for (const auto& c : cases) {
        user.numPadAnswers = {QString::fromLatin1(c.quantity)};
        user.Answer(c.answer);
        ASSERT_EQ(logic.ChangeQuantity(Fresh(set)), Result::Done) << c.quantity;
        EXPECT_EQ(sold(), c.sold) << c.quantity;
    }
}

// A part of an even split holds a third, shown as 0.3333: the sold count moves by what the line
// really held, or each change would leave it a little off.
TEST_F(ManageOrder, ChangeQuantityCountsFromTheQuantityHeldNotTheOneShown)
{
    struct Case {
        const char* type;
        const char* typed;
    };
    const Case cases[] = {{"B", "1"}, {"B", "0.25"}, {"C", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " to " + c.typed);
        Exec("DELETE FROM P_CheckDtls");
        Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=5 WHERE id=101");
        const long line = Line(1, 101, QString::fromLatin1(c.type), 1.0 / 3);
        ASSERT_EQ(Fresh(line).cells[TrackCol::Quantity], "0.3333");
        user.numPadAnswers = {QString::fromLatin1(c.typed)};
        user.Answer(qv::vbNo);
        ASSERT_EQ(logic.ChangeQuantity(Fresh(line)), Result::Done);
        // From a third to 1 must add 0.666..., not the 0.6667 that the shown 0.3333 would give.
        // The two differ by about 0.00003, far more than the tolerance allowed here.
        EXPECT_NEAR(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(),
                    5 + QString::fromLatin1(c.typed).toDouble() - 1.0 / 3, 1e-9);
    }
}

TEST_F(ManageOrder, ChangeQuantityNeverGoesBelowWhatTheKitchenReadiedOrServed)
{
    struct Case {
        const char* name;
        double ready, served;
        const char* typed;
        Result result;
        double quantityAfter;
    };
    // The lower limit is whichever is greater, ready or served: 2 is refused with 3 on either
    // side, and 3 is accepted. 0.1 + 0.2 is stored as 0.30000000000000004, so an exact comparison
    // would wrongly refuse the typed 0.3.
    const Case cases[] = {
        {"below the readied", 3, 0, "2", Result::Refused, 4},
        {"below the served", 0, 3, "2", Result::Refused, 4},
        {"at the readied", 3, 1, "3", Result::Done, 3},
        {"at the readied in two marks", 0.1 + 0.2, 0, "0.3", Result::Done, 0.3}, // stored a hair above 0.3
        {"nothing readied", 0, 0, "1", Result::Done, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        user.shown.clear();
        const long line = Line(1, 101, "F", 4, "11:00", "TotalReadyQuantity=?,TotalServedQuantity=?", {c.ready, c.served});
        user.numPadAnswers = {QString::fromLatin1(c.typed)};
        EXPECT_EQ(logic.ChangeQuantity(Fresh(line)), c.result);
        EXPECT_DOUBLE_EQ(Col(line, "Quantity").toDouble(), c.quantityAfter);
        // The message must appear when the change is refused and stay away when it is accepted,
        // which is why the shown messages are cleared for every case.
        EXPECT_EQ(WasShown(kTextBelowKitchenQty), c.result == Result::Refused);
    }
}

// A line split many ways holds more decimals than the list shows (1/32 shows as 0.0313): it is
// still the line as shown, and can be cancelled and restored.
TEST_F(ManageOrder, ALineWithMoreDecimalsThanShownCanBeActedOn)
{
    const long line = Line(1, 101, "B", 0.03125);
    ASSERT_EQ(Fresh(line).cells[TrackCol::Quantity], "0.0313");
    user.pickAnswers = {5};
    // The row holds 0.0313 and the database 0.03125. Compared as plain numbers they differ, and
    // the line would look changed elsewhere, so the check has to be made in the form shown.
    EXPECT_EQ(logic.CancelOrderItem(Fresh(line)), Result::Done);
    EXPECT_EQ(logic.CancelOrderItem(Fresh(line)), Result::Done); // restore
    EXPECT_EQ(Col(line, "OrderItemStatus").toString(), "N");
    EXPECT_FALSE(WasShown(kTextLineChanged));
}

// More of a restricted item than is left is refused with the one message that says so, whether
// the test before the write refuses it or, another workstation having sold the last ones since,
// the write itself does; nothing is written either way.
TEST_F(ManageOrder, ChangeQuantityAboveTheRestrictedStockShowsOneMessage)
{
    for (bool soldMeanwhile : {false, true}) {
        SCOPED_TRACE(soldMeanwhile ? "sold at another workstation meanwhile" : "too few left");
        Exec("DELETE FROM P_CheckDtls");
        // Going from 1 to 3 needs two more. With 9 of 10 sold that is refused at once; with 7 sold
        // the first test passes, and it is the write that has to refuse.
        Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10,RestrictedQtySold=? WHERE id=101", {soldMeanwhile ? 7 : 9});
        const long line = Line(1, 101, "B", 1);
        // The trigger plays the other workstation: it raises the sold count to the limit just
        // before the new quantity is stored, which is after the first test has passed.
        if (soldMeanwhile)
            Exec("CREATE TEMP TRIGGER qv_sold BEFORE UPDATE OF Quantity ON P_CheckDtls BEGIN "
                 "UPDATE P_FoodItem SET RestrictedQtySold=10 WHERE id=101; END");
        user.shown.clear();
        user.numPadAnswers = {QStringLiteral("3")};
        const Result r = logic.ChangeQuantity(Fresh(line));
        Exec("DROP TRIGGER IF EXISTS qv_sold");
        EXPECT_TRUE(r == Result::Refused || r == Result::Failed);
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_TRUE(WasShown(4243));
        EXPECT_DOUBLE_EQ(Col(line, "Quantity").toDouble(), 1);
        // In the second case the count is back at 7 and not at the 10 set by the trigger, so the
        // failed write was rolled back as a whole.
        EXPECT_DOUBLE_EQ(One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=101").toDouble(), soldMeanwhile ? 7 : 9);
    }
}

// One serving: the figures the line starts with, what is typed, and what must be stored. `message`
// is the text expected on a refusal, 0 where none is checked.
struct ServeCase {
    bool kitchenSystem;
    double quantity, ready, served;
    const char* typed; // nullptr: no pad
    Result result;
    double servedAfter, toServeAfter;
    const char* statusAfter;
    long message;
};

TEST_F(ManageOrder, ServeInFullOrInPart)
{
    // With the kitchen system off, a single portion is served without a pad and larger lines ask:
    // 4 served plus 2 exceeds 5, while 3 plus 2 completes the line and sets S. With it on,
    // whatever is ready goes out without asking: 3 ready less 1 served takes 2, and the line stays
    // open at 3 of 5.
    const ServeCase cases[] = {
        {false, 1, 0, 0, nullptr, Result::Done, 1, 0, "S", 0},
        {false, 5, 0, 0, "2", Result::Done, 2, 0, "N", 0},
        {false, 5, 0, 4, "2", Result::Refused, 4, 0, "N", kTextTooMuchServed},
        {false, 5, 0, 3, "2", Result::Done, 5, 0, "S", 0},
        {false, 5, 0, 0, "", Result::Cancelled, 0, 0, "N", 0},
        {true, 5, 3, 1, nullptr, Result::Done, 3, 0, "N", 0},
        {true, 1, 0, 0, nullptr, Result::Refused, 0, 0, "N", kTextNothingReady},
        {true, 2, 2, 0, nullptr, Result::Done, 2, 0, "S", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kitchenSystem << " " << c.quantity << " " << (c.typed ? c.typed : "-"));
        qv::g().gEnableKitchenSystem = c.kitchenSystem;
        user.shown.clear();
        user.numPadAsked.clear();
        const long id = Line(1, 101, "B", c.quantity, "11:00", "TotalReadyQuantity=?,TotalServedQuantity=?,ToServeQuantity=?",
                             {c.ready, c.served, c.ready - c.served});
        if (c.typed) user.numPadAnswers.push_back(*c.typed ? QString::fromLatin1(c.typed) : QString());
        EXPECT_EQ(logic.SetServe(Fresh(id)), c.result);
        EXPECT_EQ(user.numPadAsked.size(), c.typed ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Col(id, "TotalServedQuantity").toDouble(), c.servedAfter);
        // To-serve is compared for Done alone. It is seeded as ready less served, which is -4 in
        // the refused case with 4 served, and a refusal leaves it untouched.
        if (c.result == Result::Done) {
            EXPECT_DOUBLE_EQ(Col(id, "ToServeQuantity").toDouble(), c.toServeAfter);
        }
        EXPECT_EQ(Col(id, "OrderItemStatus").toString(), c.statusAfter);
        if (c.message) {
            EXPECT_TRUE(WasShown(c.message));
        }
    }
}

// A line of a check split evenly among guests holds a quarter or a third of a portion; the rest
// as the list shows it can be typed in full and serves the line.
TEST_F(ManageOrder, ASplitPortionCanBeServedInFull)
{
    qv::g().gEnableKitchenSystem = false;
    kitchentest::PadTyping pad(user);
    const std::pair<double, const char*> cases[] = {{0.25, "0.25"}, {1.0 / 3, "0.3333"}, {2.125, "2.125"}};
    for (const auto& [quantity, typed] : cases) {
        SCOPED_TRACE(typed);
        const long id = Line(1, 101, "B", quantity);
        const TrackRow row = Fresh(id);
        ASSERT_EQ(row.cells[TrackCol::Quantity], QString::fromLatin1(typed));
        pad.numPadAnswers = {QString::fromLatin1(typed)};
        EXPECT_EQ(logic.SetServe(row), Result::Done);
        EXPECT_EQ(Col(id, "OrderItemStatus").toString(), "S");
        // A third is typed as 0.3333, but the full quantity must be stored as served; otherwise a
        // sliver would remain and the line could not reach S.
        EXPECT_DOUBLE_EQ(Col(id, "TotalServedQuantity").toDouble(), quantity);
    }
}

// With stock taken both at serving and at close: a check closed with a line partly served, then
// opened again by voiding its payments, took the rest of that line at its close. Serving the rest
// afterwards takes nothing more, and closing again neither.
TEST_F(ManageOrder, ServingAfterACloseTakesNoStockTheCloseTook)
{
    qv::g().gAutoDepleteInventory = true;
    qv::g().gDepleteInvWhenServe = true;
    qv::g().gDepleteInvWhenCloseCheck = true;
    qv::g().gEnableKitchenSystem = false;
    // Packs of 10 units, 2 units a portion: one portion is 0.2 packs.
    Exec("INSERT INTO P_InventoryItem (id,InventoryItemName,RecipeUnitPerPack,PackSizeQtyOnHand,rec_status)"
         " VALUES (1,'Flour',10,50,'A')");
    Exec("INSERT INTO P_FoodItemInventory (id,InventoryItemId,FoodItemId,UnitUse) VALUES (1,1,101,2)");
    const auto onHand = [] { return One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(); };
    const long id = Line(1, 101, "F", 3);
    user.numPadAnswers.push_back(QStringLiteral("1"));
    ASSERT_EQ(logic.SetServe(Fresh(id)), Result::Done);
    EXPECT_NEAR(onHand(), 49.8, 1e-9);
    // This is the rule run for the whole check at its close, not the serving of one line. One
    // portion has already taken its 0.2, so the two left take 0.4 and the stock falls from 49.8 to
    // 49.4.
    ASSERT_TRUE(qv::rules::SetServe(1));
    EXPECT_NEAR(onHand(), 49.4, 1e-9);
    user.numPadAnswers.push_back(QStringLiteral("2"));
    // The last two portions are served now, but the close has taken their stock, so the figure
    // stays at 49.4, and the second close finds nothing to take either.
    ASSERT_EQ(logic.SetServe(Fresh(id)), Result::Done);
    EXPECT_NEAR(onHand(), 49.4, 1e-9);
    ASSERT_TRUE(qv::rules::SetServe(1));
    EXPECT_NEAR(onHand(), 49.4, 1e-9);

    // Served in part after the close: a later close takes nothing for the portions it had taken.
    const long other = Line(1, 101, "F", 3);
    // Nothing of this line was served beforehand, so the close takes all three portions, 0.6 in
    // total, from 49.4 down to 48.8.
    ASSERT_TRUE(qv::rules::SetServe(1));
    EXPECT_NEAR(onHand(), 48.8, 1e-9);
    user.numPadAnswers.push_back(QStringLiteral("1"));
    ASSERT_EQ(logic.SetServe(Fresh(other)), Result::Done);
    ASSERT_TRUE(qv::rules::SetServe(1));
    EXPECT_NEAR(onHand(), 48.8, 1e-9);
}

TEST_F(ManageOrder, ServingTheLastComponentServesTheSet)
{
    const long set = Line(1, 104, "C", 1);
    const long p1 = Line(1, 101, "F", 1, "11:00", "ParentId=?", {set});
    const long p2 = Line(1, 102, "F", 1, "11:00", "ParentId=?", {set});
    EXPECT_EQ(logic.SetServe(Fresh(p1)), Result::Done);
    // One of the two items is still to serve, so the set stays open; serving the second closes the
    // set line without a call of its own.
    EXPECT_EQ(Col(set, "OrderItemStatus").toString(), "N");
    EXPECT_EQ(logic.SetServe(Fresh(p2)), Result::Done);
    EXPECT_EQ(Col(set, "OrderItemStatus").toString(), "S");
    // Serving and removing a comment start no print pass, while a rush does.
    EXPECT_FALSE(PrintPassAfter(kServe));
    EXPECT_FALSE(PrintPassAfter(kRemoveComment));
    EXPECT_TRUE(PrintPassAfter(kRush));
}

TEST_F(ManageOrder, ThePrintPassMarksOnlyWhatReachedThePrinter)
{
    // The first three fields are what the printer reports, and `marked` says whether the lines may
    // then count as sent. Having nothing to print counts as success, or such changes would wait
    // for ever.
    struct Case {
        bool reached, failed, nothing;
        bool marked;
    };
    const Case cases[] = {
        {true, false, false, true},   // printed
        {false, false, true, true},   // nothing to print
        {false, false, false, false}, // preview left unprinted
        {false, true, false, false},  // the job failed
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM P_CheckDtls");
        const long changed = Line(1, 101, "B", 1, "11:00", "StatusChanged=-1,RequestAction=2");
        const long cancelled = Line(1, 101, "B", 1, "11:00", "OrderItemStatus='V',StatusChanged=-1");
        const long otherCheck = Line(2, 101, "B", 1, "11:00", "StatusChanged=-1");
        // Cleared first, so that no flag of the previous case is carried into this one.
        printResult = {};
        printResult.reachedPrinter = c.reached;
        printResult.failed = c.failed;
        printResult.nothingToPrint = c.nothing;
        printed.clear();
        EXPECT_EQ(logic.SendPrint(1), c.marked);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].printName, PrintRoutines::kOrderStatusTickets);
        EXPECT_EQ(printed[0].checkId, 1);
        // Where the job did not reach the printer the flags stay as they were, and a later pass
        // can pick the change up again. The line on check 2 keeps its flag in every case, because
        // the pass was for check 1.
        EXPECT_EQ(Col(changed, "StatusChanged").toBool(), !c.marked);
        EXPECT_EQ(Col(changed, "Printed").toBool(), c.marked);
        EXPECT_EQ(Col(cancelled, "CancelPrinted").toBool(), c.marked);
        EXPECT_TRUE(Col(otherCheck, "StatusChanged").toBool());
    }
}

TEST_F(ManageOrder, AfterFailedPassesEachLineReachesTheKitchenOnceAndChangesAsChanges)
{
    auto devices = std::make_shared<qv::printing::RecordingDevices>(QStringList{"TICKET"}, QStringLiteral("TICKET"));
    PrintRoutines::SetPrintDevices(devices);
    // Takes the recording devices out again when the test ends, also when an ASSERT leaves it
    // early. They are set for the whole program, and later tests would otherwise print into this
    // journal.
    struct Reset {
        ~Reset() { PrintRoutines::SetPrintDevices(nullptr); }
    } reset;
    auto& s = qv::g();
    s.gTicketPrinter = QStringLiteral("TICKET");
    // Without the preview the tickets go straight to the recording printer, where they can be
    // counted.
    s.gDinePrintPreviewKitchenTicket = false;
    AddFood(105, 1, 1, "Fish");
    AddFood(106, 1, 1, "Pie");
    AddFood(107, 1, 1, "Cake");
    const long rushed = Line(1, 101, "B", 1, "11:00", "Printed=-1");
    const long commented = Line(1, 102, "B", 1, "11:00", "Printed=-1");
    const long comment =
        Line(1, 0, "I", 0, "11:00", "ParentId=?,SubParentId=?,InstructionType='K',Printed=-1", {commented, commented});
    const long restored = Line(1, 106, "B", 2, "11:00", "Printed=-1");
    const long released = Line(2, 107, "B", 1, "11:00", "Printed=-1"); // the table's other check
    const long fresh = Line(1, 105, "B", 1);                           // never sent
    qv::kitchen::hooks().AskHoldTime.Install([] { return 15.0; });

    // Every status pass fails: the queue refuses the job.
    devices->refuseBegin.insert(QStringLiteral("TICKET"));
    // Two changes stand at the end, the rush and the removed comment. The other two undo
    // themselves, cancel with restore and hold with release, so they must leave nothing for the
    // kitchen.
    ASSERT_EQ(logic.SetOrdStatus(1, Fresh(rushed), 0), Result::Done);
    ASSERT_EQ(logic.RemoveKitchenComment(Fresh(comment)), Result::Done);
    user.pickAnswers = {5};
    ASSERT_EQ(logic.CancelOrderItem(Fresh(restored)), Result::Done);
    ASSERT_EQ(logic.CancelOrderItem(Fresh(restored)), Result::Done);
    ASSERT_EQ(logic.HoldItem(Fresh(released)), Result::Done);
    ASSERT_EQ(logic.ReleaseHold(Fresh(released)), Result::Done);
    EXPECT_FALSE(logic.SendPrintTable());
    devices->refuseBegin.clear();

    // The order screen sends each check: only the line never sent is a new order.
    PrintRoutines::PreviewRequest send;
    send.printName = PrintRoutines::kAllKitchenTickets;
    send.checkId = 1;
    // The other lines went out before, and their failed status tickets must not turn them back
    // into new orders, so the order ticket draws the Fish line alone.
    EXPECT_EQ(PrintRoutines::PrintOrPreview(send, false).linesDrawn, std::vector<long>{fresh});
    send.checkId = 2;
    EXPECT_TRUE(PrintRoutines::PrintOrPreview(send, false).linesDrawn.empty());

    // The table's status pass prints the two changes, once each; the rest was taken back.
    devices->journal->Clear();
    EXPECT_TRUE(logic.SendPrintTable());
    const QStringList lines = devices->journal->Lines(QStringLiteral("TICKET"));
    EXPECT_EQ(lines.filter(QStringLiteral("K-Steak")).size(), 1) << qPrintable(lines.join(u'\n'));
    EXPECT_EQ(lines.filter(QStringLiteral("K-Soup")).size(), 1);
    for (const char* gone : {"K-Pie", "K-Cake", "K-Fish"}) EXPECT_TRUE(lines.filter(QLatin1String(gone)).isEmpty()) << gone;
    // Every dish line, on both checks, is now sent and has no change waiting, including the two
    // whose change was taken back.
    EXPECT_EQ(Count("P_CheckDtls", "ItemType IN ('B','F') AND (StatusChanged<>0 OR Printed=0)"), 0);

    // Nothing is left for the next send.
    devices->journal->Clear();
    send.checkId = 1;
    EXPECT_TRUE(PrintRoutines::PrintOrPreview(send, false).linesDrawn.empty());
}

TEST_F(ManageOrder, ExitWaitsForChangesToBeSent)
{
    const long a = Line(1, 101, "B", 1);
    logic.RefreshList(now);
    EXPECT_TRUE(logic.CanClose());
    Exec("UPDATE P_CheckDtls SET StatusChanged=-1 WHERE id=?", {a});
    // CanClose goes by the list as last read, so the change written above is seen only after this
    // reload. Leaving is refused with a message while a line still has news for the kitchen.
    logic.RefreshList(now);
    EXPECT_FALSE(logic.CanClose());
    EXPECT_TRUE(WasShown(kTextChangesWaiting));
}

} // namespace
