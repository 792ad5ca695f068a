// The kitchen list: which lines it shows, in what order, with what text and icon, and the
// prepared and ready marks.
#include "KitchenFixture.h"
#include "core/Value.h"
#include "core/VbFunctions.h"
#include "kitchen/KitchenListLogic.h"
#include "kitchen/KitchenTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::kitchen;
using qv::ReadWallTime;
using qv::WallTime;
using Result = KitchenListLogic::Result;

// gtest builds a fresh fixture for each test, so `list` begins without a kitchen or a selection.
// Within one test it keeps both between calls, which the tests on reloading and on kitchen 2
// depend on.
class KitchenList : public kitchentest::KitchenTest {
protected:
    // Picks kitchen 1 on every call, then reloads against the fixture's `now` and gives the ids in
    // display order. Tests also call it just for the reload, and it undoes an earlier switch to
    // another kitchen.
    std::vector<long> Ids()
    {
        list.SetKitchen(1);
        std::vector<long> ids;
        for (const auto& r : list.Refresh(now)) ids.push_back(r.checkDtlId);
        return ids;
    }
    // Searches the rows of the last refresh and reloads nothing, so a database change is invisible
    // here until Refresh or Ids() has run. Don't hold the returned reference across a refresh.
    const KitchenRow& Row(long id)
    {
        for (const auto& r : list.Rows())
            if (r.checkDtlId == id) return r;
        // Static, so the reference stays valid after the return. ADD_FAILURE records the failure
        // without leaving the test, and the caller goes on with this blank row.
        static KitchenRow none;
        ADD_FAILURE() << "line " << id << " not listed";
        return none;
    }
    KitchenListLogic list;
};

TEST_F(KitchenList, ListsTheKitchensOutstandingLinesInWorkingOrder)
{
    AddCheck(1);
    AddCheck(2);
    AddCheck(3, 2, QStringLiteral("C"));
    const long a = Line(1, 101, "B", 1, "11:00");
    const long rush = Line(1, 101, "B", 1, "11:40", "OrderItemStatus='R'");
    const long remind = Line(2, 101, "B", 1, "11:45", "OrderItemStatus='M',RemindOrderCount=2");
    const long remindOnce = Line(2, 101, "B", 1, "11:45", "OrderItemStatus='M',RemindOrderCount=1");
    const long heldPast = Line(2, 101, "B", 1, "11:00", "OrderItemStatus='H',HoldUntilTime='2026-03-04 11:50:00'");
    const long heldFuture = Line(2, 101, "B", 1, "11:20", "OrderItemStatus='H',HoldUntilTime='2026-03-04 12:10:00'");
    const long prepared = Line(2, 101, "B", 1, "11:00", "IsPrepared=-1,PreparedTime='2026-03-04 11:30:00'");
    const long preparedEarlier = Line(2, 101, "B", 1, "11:00", "IsPrepared=-1,PreparedTime='2026-03-04 11:10:00'");
    const long g = Line(2, 101, "B", 1, "11:05");
    const long starter = Line(1, 102, "B", 1, "10:00");
    const long later = Line(1, 101, "B", 1, "11:10");
    // Not listed: void, served, fully ready, another kitchen, a closed check, an instruction.
    Line(1, 101, "B", 1, "11:00", "OrderItemStatus='V'");
    Line(1, 101, "B", 1, "11:00", "OrderItemStatus='S'");
    Line(1, 101, "B", 2, "11:00", "TotalReadyQuantity=2");
    Line(1, 103, "B", 1, "11:00");
    Line(3, 101, "B", 1, "11:00");
    Line(1, 101, "I", 1, "11:00");

    // Reminders come first, the higher count ahead, then the rush, then the hold that ran out at
    // 11:50, then prepared lines by prepared time. The rest follow with check 1 before check 2:
    // 102 ahead of both 101 lines, and 11:10 ahead of 11:00. A hold until 12:10 still ranks among
    // these ordinary lines, at 11:20 before 11:05.
    EXPECT_EQ(Ids(), (std::vector<long>{remind, remindOnce, rush, heldPast, preparedEarlier, prepared, starter, later, a,
                                        heldFuture, g}));
    // The clock stands at noon, so only the hold until 11:50 has run out and gets the bell; the
    // one until 12:10 shows no icon yet.
    EXPECT_EQ(Row(heldPast).icon, "BELL");
    EXPECT_EQ(Row(heldPast).showSeq, 1);
    EXPECT_EQ(Row(heldFuture).icon, "");
    EXPECT_EQ(Row(rush).icon, "RUSHORDER");
    EXPECT_EQ(Row(remind).icon, "REMINDORDER");
    EXPECT_EQ(Row(prepared).preparedText, "11:30 AM");
    EXPECT_EQ(Row(a).orderedText, "11:00 AM");
    EXPECT_EQ(Row(a).minutesText, "60");
}

// Ordered and prepared times as the screens show them; a line of another day carries the day and
// month of the settings' date format.
TEST_F(KitchenList, TimesFollowTheLanguageAndTheDateFormat)
{
    AddCheck(1);
    const long today = Line(1, 101, "B", 1, "11:00", "IsPrepared=-1,PreparedTime='2026-03-04 11:30:00'");
    const long earlier = Line(1, 101, "B", 1, "11:00", "OrderedTime='2026-03-02 18:30:00'");
    auto& s = qv::g();
    // 2 March is used because day and month both read as valid either way round: month first gives
    // 03/02, day first 02/03. The separator follows the format too, as in 02.03, and the year is
    // left out.
    const struct {
        long lang;
        const char* dateFormat;
        const char* ordered;
        const char* prepared;
        const char* orderedEarlier;
    } cases[] = {
        {0, "mm/dd/yy", "11:00 AM", "11:30 AM", "03/02 06:30 PM"},
        {0, "dd/mm/yyyy", "11:00 AM", "11:30 AM", "02/03 06:30 PM"},
        {1, "yyyy/mm/dd", "上午 11:00", "上午 11:30", "03/02 下午 06:30"},
        {2, "dd.mm.yyyy", "上午 11:00", "上午 11:30", "02.03 下午 06:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateFormat);
        s.gLangIndex = c.lang;
        s.gDateFormat = QString::fromLatin1(c.dateFormat);
        // The row texts are built during a refresh, so the new language and date format show only
        // after this reload. The ids it returns are not needed.
        Ids();
        // The expected texts hold Chinese characters, so they must be decoded as UTF-8; Latin-1 is
        // enough for the plain date formats above.
        EXPECT_EQ(Row(today).orderedText, QString::fromUtf8(c.ordered));
        EXPECT_EQ(Row(today).preparedText, QString::fromUtf8(c.prepared));
        EXPECT_EQ(Row(earlier).orderedText, QString::fromUtf8(c.orderedEarlier));
    }
}

TEST_F(KitchenList, ShowsTheKitchenTextWithModifiersInstructionsAndTheSetMeal)
{
    AddCheck(1);
    const long steak = Line(1, 101, "B", 3, "11:00", "TotalReadyQuantity=1");
    const long mod = Line(1, 0, "P", 2, "11:00", "ParentId=?,ItemName='Rare'", {steak});
    Line(1, 0, "I", 0, "11:00", "SubParentId=?,ParentId=?,ItemName=' <<Ready to cook>>',OrderItemStatus='R'", {steak, steak});
    Line(1, 0, "I", 0, "11:00", "SubParentId=?,ItemName=''", {steak}); // adds nothing
    Line(1, 0, "P", 1, "11:00", "ParentId=?,ItemName='Gone',OrderItemStatus='V'", {steak});
    // The set itself is type C and its item type F. The item's row carries the set's name in
    // brackets and, after it, the note attached to the set, while the item's own modifier comes
    // before both.
    const long set = Line(1, 104, "C", 1, "11:00", "ItemName='Lunch set'");
    const long part = Line(1, 101, "F", 1, "11:00", "ParentId=?,IsSet=-1", {set});
    Line(1, 0, "P", 1, "11:00", "ParentId=?,SubParentId=?,ItemName='No salt'", {set, part});
    Line(1, 0, "I", 0, "11:00", "ParentId=?,SubParentId=?,ItemName='Fast',OrderItemStatus='M'", {set, set});
    (void)mod;
    Ids();
    // The modifier and the named note make two added lines; the empty note and the void modifier
    // add none. The rush icon comes from the note's status R, as the steak line has no such
    // status, and 3 ordered less 1 ready leaves 2 to make.
    EXPECT_EQ(Row(steak).itemText, "K-Steak\r\n * 2Rare\r\n <<Ready to cook>>");
    EXPECT_EQ(Row(steak).addedLines, 2);
    EXPECT_EQ(Row(steak).icon, "RUSHORDER");
    EXPECT_DOUBLE_EQ(Row(steak).toMake, 2);
    EXPECT_EQ(Row(part).itemText, "K-Steak - " + T(kTextSetSuffix) + "\r\n * 1No salt\r\n(Lunch set)\r\nFast");
    EXPECT_EQ(Row(part).addedLines, 3);
    EXPECT_EQ(Row(part).icon, "REMINDORDER"); // the set meal's own note
    list.SetKitchen(2);                       // the other kitchen reads the second description, empty here
    // Refreshed directly, because Ids() would switch the list back to kitchen 1.
    list.Refresh(now);
    EXPECT_TRUE(list.Rows().empty());
}

TEST_F(KitchenList, NoKitchenShowsNothingAndAReloadKeepsTheSelectedLine)
{
    AddCheck(1);
    const long first = Line(1, 101, "B", 1, "11:00");
    const long second = Line(1, 101, "B", 1, "10:00");
    EXPECT_TRUE(list.Refresh(now).empty());
    EXPECT_EQ(list.SelectedRow(), nullptr);
    Ids();
    list.Select(1);
    // Select counts from zero and the newer line stands first: 11:00 at index 0, 10:00 at index 1.
    ASSERT_EQ(list.SelectedRow()->checkDtlId, second);
    Line(1, 101, "B", 1, "11:30", "OrderItemStatus='R'"); // moves the others down
    list.Refresh(now);
    // The new rush line goes to the top and pushes the selected line from index 1 to 2. The
    // selection must follow the line's id, or the next action would hit another dish.
    EXPECT_EQ(list.SelectedRow()->checkDtlId, second);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='S' WHERE id=?", {second});
    list.Refresh(now);
    // Once the selected line is served it leaves the list, and the selection falls back to the
    // first row.
    EXPECT_EQ(list.Selected(), 0);
    (void)first;
}

TEST_F(KitchenList, PrepareMarksALineStillOnTheList)
{
    AddCheck(1);
    const long id = Line(1, 101, "B", 1);
    // No kitchen was set and no list read: Prepare works from the id and the line's state in the
    // database, so it can find out that a line has changed since it was shown.
    EXPECT_EQ(list.Prepare(id), Result::Done);
    EXPECT_TRUE(Col(id, "IsPrepared").toBool());
    EXPECT_EQ(Col(id, "PreparedTime").toString(), "2026-03-04 12:00:00");
    // The time is cleared together with the change of status, so that a stale call which wrote
    // anything would show up as a PreparedTime that is no longer null.
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='S',PreparedTime=NULL WHERE id=?", {id});
    EXPECT_EQ(list.Prepare(id), Result::Stale);
    EXPECT_TRUE(WasShown(kTextLineChanged));
    EXPECT_TRUE(Col(id, "PreparedTime").isNothing());
    EXPECT_EQ(list.Prepare(0), Result::Nothing);
}

// One marking on a new line: `quantity` and `readyBefore` are what the line starts with. For
// results other than Done the expected ready quantity is `readyBefore`, so `readyAfter` counts for
// Done alone.
struct ReadyCase {
    double quantity;
    double readyBefore;
    const char* typed; // nullptr: no pad expected; "" cancels
    Result result;
    double readyAfter;
    double toServeAfter;
};

TEST_F(KitchenList, ReadyMarksTheQuantityMadeAndPrintsTheFoodServeTicket)
{
    const ReadyCase cases[] = {
        {1, 0, nullptr, Result::Done, 1, 1},       // one portion: no pad
        {1.5, 1, nullptr, Result::Done, 1.5, 1.5}, // half a portion left: the whole rest
        {3, 0, "3", Result::Done, 3, 3},           {3, 0, "1.5", Result::Done, 1.5, 1.5},
        {5, 2, "2", Result::Done, 4, 2}, // ready accumulates, to-serve is this portion
        {3, 0, "4", Result::Refused, 0, 0},        {3, 0, "", Result::Cancelled, 0, 0},
        {4, 2.2, "1.8", Result::Done, 4, 1.8}, // the rest as shown, though 4 - 2.2 is a hair below 1.8
    };
    AddCheck(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "none");
        const long id = Line(1, 101, "B", c.quantity, "11:00", "TotalReadyQuantity=?", {c.readyBefore});
        user.numPadAsked.clear();
        user.shown.clear();
        printed.clear();
        // A null QString stands for the cancelled pad, so the empty text in the table is turned
        // into one. Nothing is queued where no pad is expected, and the count below checks that
        // none was opened.
        if (c.typed) user.numPadAnswers.push_back(*c.typed ? QString::fromLatin1(c.typed) : QString());
        // The second argument is the rest as the list showed it. For the last case the subtraction
        // gives 1.7999999999999998, and typing 1.8 must not be refused as too much.
        EXPECT_EQ(list.Ready(id, c.quantity - c.readyBefore), c.result);
        EXPECT_EQ(user.numPadAsked.size(), c.typed ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Col(id, "TotalReadyQuantity").toDouble(), c.result == Result::Done ? c.readyAfter : c.readyBefore);
        EXPECT_DOUBLE_EQ(Col(id, "ToServeQuantity").toDouble(), c.toServeAfter);
        EXPECT_EQ(WasShown(kTextTooMuchReady), c.result == Result::Refused);
        ASSERT_EQ(printed.size(), c.result == Result::Done ? 1u : 0u);
        if (!printed.empty()) {
            EXPECT_EQ(printed[0].printName, PrintRoutines::kFoodServeTicket);
            EXPECT_EQ(printed[0].checkDtlId, id);
        }
    }
}

// Parts that add up to the line, as the cook types them, take it off the list: their sum in
// binary falls a hair short of 4 and left the line listed with "0" to make.
TEST_F(KitchenList, ReadyingTheRestInPartsTakesTheLineOffTheList)
{
    AddCheck(1);
    const long id = Line(1, 101, "B", 4);
    const long child = Line(1, 101, "B", 4, "11:00", "ParentId=?", {id});
    for (const char* part : {"0.7", "1.4", "1.9"}) {
        SCOPED_TRACE(part);
        ASSERT_EQ(Ids(), (std::vector<long>{id, child}));
        user.numPadAnswers = {QString::fromLatin1(part)};
        // The rest is taken from the reloaded row each time, since Ready refuses a rest that is
        // out of date: 4 at first, then 3.3, then 1.9.
        EXPECT_EQ(list.Ready(id, Row(id).toMake), Result::Done);
    }
    // Compared exactly on purpose. 0.7 + 1.4 + 1.9 gives 3.9999999999999996, which
    // EXPECT_DOUBLE_EQ would accept as 4 although the line would still count as unfinished.
    EXPECT_EQ(Col(id, "TotalReadyQuantity").toDouble(), 4.0);
    EXPECT_EQ(Col(child, "TotalReadyQuantity").toDouble(), 4.0);
    // To-serve holds the last portion marked, 1.9, and not the sum of the three.
    EXPECT_DOUBLE_EQ(Col(id, "ToServeQuantity").toDouble(), 1.9);
    EXPECT_TRUE(Ids().empty());
}

// A line of a check split among guests holds a third or an eighth of its portions: the rest as
// the list shows it can be typed in full and makes the line ready.
TEST_F(KitchenList, TheRestOfASplitLineCanBeReadiedAtOnce)
{
    kitchentest::PadTyping pad(user);
    AddCheck(1);
    for (double quantity : {4.0 / 3, 2.125}) {
        SCOPED_TRACE(quantity);
        const long id = Line(1, 101, "B", quantity);
        ASSERT_EQ(Ids(), (std::vector<long>{id}));
        const QString shown = FormatQty(Row(id).toMake);
        pad.numPadAnswers = {shown};
        EXPECT_EQ(list.Ready(id, Row(id).toMake), Result::Done);
        // 4/3 is shown as 1.3333, so the typed number is a little less than the line holds. The
        // stored total must still become the full 4/3; 2.125 has few enough decimals to be typed
        // exactly.
        EXPECT_DOUBLE_EQ(Col(id, "TotalReadyQuantity").toDouble(), quantity);
        EXPECT_TRUE(Ids().empty()) << qPrintable(shown);
    }
}

// Two screens both show 5 to make and both mark 2. The first mark leaves 3, so the second no
// longer matches and must be refused, or the line would stand at 4. A live child takes the
// parent's mark, a void one does not.
TEST_F(KitchenList, TwoStaleReadyMarksNeverAddUp)
{
    AddCheck(1);
    const long id = Line(1, 101, "B", 5);
    const long child = Line(1, 101, "B", 5, "11:00", "ParentId=?", {id});
    const long voidChild = Line(1, 101, "B", 5, "11:00", "ParentId=?,OrderItemStatus='V'", {id});
    user.numPadAnswers = {QStringLiteral("2"), QStringLiteral("2")};
    EXPECT_EQ(list.Ready(id, 5), Result::Done);
    EXPECT_DOUBLE_EQ(Col(child, "TotalReadyQuantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(Col(voidChild, "TotalReadyQuantity").toDouble(), 0);
    printed.clear();
    EXPECT_EQ(list.Ready(id, 5), Result::Stale); // the second list still showed 5 to make
    EXPECT_TRUE(WasShown(kTextLineChanged));
    EXPECT_DOUBLE_EQ(Col(id, "TotalReadyQuantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(Col(child, "TotalReadyQuantity").toDouble(), 2);
    EXPECT_TRUE(printed.empty());
}

TEST_F(KitchenList, TheLastReadyLineTakesAQuickServiceOrderOffTheDisplay)
{
    // Inserted by hand because the test needs a check of type S. The void line added below must
    // not keep the order on the display.
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus) VALUES (5,'5','S','O')");
    const long a = Line(5, 101, "B", 1);
    const long b = Line(5, 101, "B", 1);
    Line(5, 101, "B", 1, "11:00", "OrderItemStatus='V'");
    qv::g().gDineDisablePrintOrderServeTicket = true;
    EXPECT_EQ(list.Ready(a, 1), Result::Done);
    // One of the two live lines is still to make, so the order's status stays null until the
    // second is ready.
    EXPECT_TRUE(One("SELECT OrderProcStatus FROM P_Check WHERE id=5").isNothing());
    EXPECT_EQ(list.Ready(b, 1), Result::Done);
    EXPECT_EQ(One("SELECT OrderProcStatus FROM P_Check WHERE id=5").toString(), "R");
    EXPECT_TRUE(printed.empty()); // the ticket is switched off on this workstation
}

TEST_F(KitchenList, ReprintAndOrderListPrintTheSelectedCheck)
{
    list.SetKitchen(1);
    list.PrintKitchenTicket(7);
    list.PrintOrderList(7);
    list.PrintOrderList(0);
    // Three calls but two jobs: check id 0 means no check, and nothing is printed for it.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].printName, PrintRoutines::kKitchenTicket);
    EXPECT_TRUE(printed[0].printAll);
    EXPECT_EQ(printed[0].kitchenId, 1);
    EXPECT_EQ(printed[0].checkId, 7);
    EXPECT_EQ(printed[1].printName, PrintRoutines::kOrderList);
}

TEST(KitchenFormat, QuantitiesMinutesAndTheClock)
{
    // Quantities show up to four decimals without trailing zeros. 10 and 100 make sure that the
    // zeros of a whole number are kept, and 2.00004 rounds to plain 2.
    EXPECT_EQ(FormatQty(2), "2");
    EXPECT_EQ(FormatQty(1.5), "1.5");
    EXPECT_EQ(FormatQty(10), "10");
    EXPECT_EQ(FormatQty(0), "0");
    EXPECT_EQ(FormatQty(100), "100");
    EXPECT_EQ(FormatQty(0.25), "0.25");
    EXPECT_EQ(FormatQty(-1.5), "-1.5");
    EXPECT_EQ(FormatQty(2.00004), "2");
    const QDateTime t(QDate(2026, 3, 4), QTime(11, 59, 59));
    EXPECT_EQ(MinutesBetween(t, t.addSecs(1)), 1); // a minute boundary passed
    // From 11:59:01 to 11:59:59 is 58 seconds, but no minute boundary lies between them, so the
    // answer is 0, while the single second before counts as 1.
    EXPECT_EQ(MinutesBetween(t.addSecs(-58), t), 0);
}

// The list reads its times and counts its minutes without the general reader; they must come
// out as that one would.
TEST(KitchenFormat, TheListsTimesAndMinutesAreThoseOfTheGeneralReader)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0, 30));
    // The clock is set to 30 seconds past the minute, so 12:00:00 and 12:00:31 fall in the same
    // minute on either side of it. The other texts cover later times, earlier days, month and year
    // ends, and a time without seconds.
    MinuteCounter minutes(now);
    const char* const stored[] = {"2026-03-04 00:00:00", "2026-03-04 00:59:59", "2026-03-04 11:59:59", "2026-03-04 12:00:00",
                                  "2026-03-04 12:00:31", "2026-03-04 13:05:09", "2026-03-04 23:59:00", "2026-03-03 23:59:59",
                                  "2026-02-28 07:08:00", "2025-12-31 18:30:45", "2026-03-04 11:30"};
    for (const char* text : stored) {
        const qv::Value value{QString::fromLatin1(text)};
        const WallTime t = ReadWallTime(value);
        const QDateTime general = value.toDateTime();
        ASSERT_TRUE(t.IsValid()) << text;
        EXPECT_EQ(t.date, general.date()) << text;
        EXPECT_EQ(t.time, general.time()) << text;
        EXPECT_EQ(minutes.From(t), MinutesBetween(general, now)) << text;
    }
    EXPECT_FALSE(ReadWallTime(qv::Value()).IsValid());
    // Well formed but not a day of the calendar, so checking the shape of the text alone would not
    // be enough.
    EXPECT_FALSE(ReadWallTime(qv::Value{QStringLiteral("2026-02-30 10:00:00")}).IsValid());
    EXPECT_FALSE(ReadWallTime(qv::Value{QStringLiteral("not a time")}).IsValid());
}

} // namespace
