// The split of a check: moves whole, in part and back, the checks a move empties, the even
// split and the price adjustments, each keeping what the guests pay and writing all or nothing.
#include "checkops/CheckOps.h"
#include "checkops/CheckOpsFixture.h"
#include "checkops/SplitCheckLogic.h"
#include "rules/CheckLines.h"
#include "rules/Formulas.h"
#include "rules/Stock.h"
#include "rules/TableStatus.h"
#include "tables/TableMoves.h"

#include <functional>

using namespace checkopstest;
using qv::Currency;
using qv::checkops::SplitCheckLogic;
using Move = SplitCheckLogic::Move;

namespace {

class SplitCheck : public CheckOpsTest {
protected:
    SplitCheckLogic Open(long check = 31)
    {
        SplitCheckLogic l;
        l.CheckId = check;
        EXPECT_TRUE(l.Load());
        return l;
    }
    SplitCheckLogic::Row Row(long line)
    {
        return {line, One("SELECT ItemType FROM P_CheckDtls WHERE id=?", {line}).toString(),
                One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {line}).toDouble()};
    }
};

TEST_F(SplitCheck, LoadsTheCheckAndListsPricedLinesInGroups)
{
    SplitCheckLogic l = Open();
    EXPECT_EQ(l.TableName(), "2");
    EXPECT_EQ(l.BookingId(), 101);
    EXPECT_EQ(l.TableId(), 3);
    std::vector<long> ids;
    for (const auto& line : qv::checkops::SplitLines(31)) ids.push_back(line.id);
    // The item's group (modifier, then its discount), the set meal (its unpriced component is
    // not listed), the extra item, the adjustment, then check discount and surcharge.
    EXPECT_EQ(ids, (std::vector<long>{item, modifier, itemDiscount, setMeal, extraItem, adjustment, checkDiscount, surcharge}));
}

TEST_F(SplitCheck, AGoneOrClosedCheckIsSaidAndNotSplit)
{
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=32");
    for (long check : {32L, 99L}) {
        SplitCheckLogic l;
        l.CheckId = check;
        EXPECT_FALSE(l.Load());
    }
    EXPECT_TRUE(Shown(qv::checkops::kTextNotOpen));
    EXPECT_TRUE(Shown(qv::checkops::kTextCheckGone));
}

// Every kind of move keeps what the two checks together charge, and takes the lines under a
// moved line with it.
TEST_F(SplitCheck, MovesKeepTheSummedTotal)
{
    struct Case {
        const char* name;
        Move kind;
        long SplitCheck::*line;
        QString pad; // the quantity typed for a part move
        std::vector<long SplitCheck::*> movedWith;
    };
    const Case cases[] = {
        {"whole item with its modifier, instruction and discount",
         Move::Whole,
         &SplitCheck::item,
         {},
         {&SplitCheck::modifier, &SplitCheck::instruction, &SplitCheck::itemDiscount}},
        {"set meal with its component", Move::Whole, &SplitCheck::setMeal, {}, {&SplitCheck::component}},
        {"surcharge", Move::Whole, &SplitCheck::surcharge, {}, {}},
        {"check discount", Move::Whole, &SplitCheck::checkDiscount, {}, {}},
        {"adjustment", Move::Whole, &SplitCheck::adjustment, {}, {}},
        {"part of an extra item", Move::Part, &SplitCheck::extraItem, QStringLiteral("1.5"), {}},
        {"all of an item by the pad",
         Move::Part,
         &SplitCheck::item,
         QStringLiteral("2"),
         {&SplitCheck::modifier, &SplitCheck::itemDiscount}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SplitCheckLogic l = Open();
        ASSERT_TRUE(l.NextCheck(false));
        const long to = l.ToCheckId();
        EXPECT_EQ(One("SELECT SplitFromCheckID FROM P_Check WHERE id=?", {to}).toInt(), 31);
        const Currency before = Total(31);
        if (!c.pad.isNull()) user.numPadAnswers.push_back(c.pad);
        const SplitCheckLogic::Row row = Row(this->*c.line);
        ASSERT_TRUE(l.MoveLine(c.kind, row));
        EXPECT_EQ(Total(31) + Total(to), before);
        for (auto m : c.movedWith) EXPECT_EQ(CheckOf(this->*m), to);
        if (c.kind == Move::Part && c.pad != QLatin1String("2")) {
            EXPECT_EQ(CheckOf(this->*c.line), 31);
            EXPECT_DOUBLE_EQ(One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {this->*c.line}).toDouble(), 1.5);
            EXPECT_EQ(Rows("P_CheckDtls", "CheckId=? AND Quantity=1.5 AND Printed<>0", {to}), 1);
        } else {
            EXPECT_EQ(CheckOf(this->*c.line), to);
        }
        // Back again: everything returns and the emptied to-check goes with its link.
        if (c.kind == Move::Whole) {
            ASSERT_TRUE(l.MoveLine(Move::Back, Row(this->*c.line)));
            EXPECT_EQ(Total(31), before);
            EXPECT_EQ(l.ToCheckId(), 0);
            EXPECT_EQ(Rows("P_Check", "id=?", {to}), 0);
        }
        ExpectNoOrphans();
    }
}

TEST_F(SplitCheck, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        Move kind;
        long SplitCheck::*line;
        QString pad;
        long text;
    };
    const Case cases[] = {
        {"a modifier alone", Move::Whole, &SplitCheck::modifier, {}, 3551},
        {"an item discount alone", Move::Whole, &SplitCheck::itemDiscount, {}, 3551},
        {"part of a surcharge", Move::Part, &SplitCheck::surcharge, {}, 3551},
        {"part of an adjustment", Move::Part, &SplitCheck::adjustment, {}, 3551},
        {"pad cancelled", Move::Part, &SplitCheck::item, QString(), 3553},
        {"zero typed", Move::Part, &SplitCheck::item, QStringLiteral("0"), 3880},
        {"more than the line", Move::Part, &SplitCheck::item, QStringLiteral("3"), 3552},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.shown.clear();
        SplitCheckLogic l = Open();
        ASSERT_TRUE(l.NextCheck(false));
        const QString before = Snapshot();
        if (c.kind == Move::Part && c.text != 3551) user.numPadAnswers.push_back(c.pad);
        EXPECT_FALSE(l.MoveLine(c.kind, Row(this->*c.line)));
        EXPECT_TRUE(Shown(c.text));
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(SplitCheck, TheLastItemStaysWhetherMovedWholeOrByThePad)
{
    SplitCheckLogic l = Open(32);
    ASSERT_TRUE(l.NextCheck(false));
    const QString before = Snapshot();
    EXPECT_FALSE(l.MoveLine(Move::Whole, Row(other)));
    user.numPadAnswers.push_back(QStringLiteral("1"));
    EXPECT_FALSE(l.MoveLine(Move::Part, Row(other)));
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(Shown(3909));
    EXPECT_EQ(Snapshot(), before);
}

// The check split keeps a live item however its other items went: voided, or moved to another
// check at another workstation after the screen asked.
TEST_F(SplitCheck, TheLastLiveItemStaysWhateverElseTheCheckHeld)
{
    struct Case {
        const char* name;
        const char* otherItem; // what becomes of check 32's second item
        bool askedBefore;      // the screen asked before the other item went
    };
    const Case cases[] = {
        {"the other item is void", "UPDATE P_CheckDtls SET OrderItemStatus='V', VoidReasonId=2 WHERE id=?", false},
        {"the other item moved away meanwhile", "UPDATE P_CheckDtls SET CheckId=31 WHERE id=?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const long second = Line(32, "B", 1, 3);
        ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
        SplitCheckLogic l = Open(32);
        ASSERT_TRUE(l.NextCheck(false));
        const SplitCheckLogic::Row row = Row(other);
        if (!c.askedBefore) Exec(c.otherItem, {second});
        const QString before = Snapshot();
        if (c.askedBefore) {
            Exec(c.otherItem, {second});
            const QString changed = Snapshot();
            EXPECT_EQ(l.WriteMove(32, l.ToCheckId(), row, row.quantity), 3909);
            EXPECT_EQ(Snapshot(), changed);
        } else {
            EXPECT_FALSE(l.MoveLine(Move::Whole, row));
            EXPECT_TRUE(Shown(3909));
            EXPECT_EQ(Snapshot(), before);
        }
        EXPECT_FALSE(l.FromCheckGone());
        EXPECT_EQ(Rows("P_Check", "id=32"), 1);
        EXPECT_EQ(CheckOf(other), 32);
    }
}

// A check that a move leaves with only void lines is not deleted as empty: its void records
// would go with it. Whether a void line is moved alone onto the new check, or the to-check's
// last live item is moved back while it holds a void line, the move is refused and writes nothing.
TEST_F(SplitCheck, AMoveNeverDeletesACheckWithItsVoidLines)
{
    struct Case {
        const char* name;
        bool back; // move the to-check's live item back; else the void line onto the new check
        int refusal;
    };
    const Case cases[] = {{"void line alone onto the new check", false, 3551},
                          {"last live item moved back from beside a void line", true, 3909}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SplitCheckLogic l = Open();
        ASSERT_TRUE(l.NextCheck(false));
        const long to = l.ToCheckId();
        const long voidLine = Line(c.back ? to : 31, "B", 1, 6);
        Exec("UPDATE P_CheckDtls SET OrderItemStatus='V', VoidReasonId=2 WHERE id=?", {voidLine});
        const long live = c.back ? Line(to, "B", 1, 7) : 0;
        for (long check : {31L, to}) ASSERT_TRUE(qv::rules::WriteCheckTotals(check));
        const QString before = Snapshot();
        EXPECT_FALSE(l.MoveLine(c.back ? Move::Back : Move::Whole, Row(c.back ? live : voidLine)));
        EXPECT_TRUE(Shown(c.refusal));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Rows("P_CheckDtls", "id=? AND OrderItemStatus='V' AND VoidReasonId=2", {voidLine}), 1);
        EXPECT_EQ(l.ToCheckId(), to);
        ExpectNoOrphans();
    }
}

// A part of an even split moved by the pad goes whole when the pad cannot type what would be left;
// a part the pad can type stays.
TEST_F(SplitCheck, APartMoveTypedAsTheShownQuantityLeavesNoCrumb)
{
    struct Case {
        QString typed;
        double left; // on the check split, of the third moved
    };
    const Case cases[] = {{QStringLiteral("0.33"), 0}, {QStringLiteral("0.3"), 1.0 / 3 - 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TearDown();
        SetUp();
        SplitCheckLogic l = Open(32);
        ASSERT_EQ(l.WriteEvenSplit({other}, 3), 0);
        ASSERT_TRUE(l.NextCheck(false));
        const Currency before = Total(32);
        user.numPadAnswers.push_back(c.typed);
        ASSERT_TRUE(l.MoveLine(Move::Part, Row(other)));
        EXPECT_EQ(Total(32) + Total(l.ToCheckId()), before);
        EXPECT_EQ(CheckOf(other), c.left > 0 ? 32 : l.ToCheckId());
        EXPECT_NEAR(One("SELECT SUM(Quantity) FROM P_CheckDtls WHERE CheckId=32").toDouble(), 2.0 / 3 + c.left, 1e-9);
    }
}

TEST_F(SplitCheck, WithoutAToCheckTheMoveAsksForANewOne)
{
    SplitCheckLogic l = Open();
    user.Answer(qv::vbNo);
    const QString before = Snapshot();
    EXPECT_FALSE(l.MoveLine(Move::Whole, Row(extraItem)));
    EXPECT_TRUE(Shown(4214));
    EXPECT_EQ(Snapshot(), before);
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l.MoveLine(Move::Whole, Row(extraItem)));
    EXPECT_GT(l.ToCheckId(), 0);
    EXPECT_EQ(CheckOf(extraItem), l.ToCheckId());
    // The new check sits at the same table for the same booking.
    EXPECT_EQ(One("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?", {l.ToCheckId()}).toInt(), 3);
}

// Moved to another table while the split screen was open, the check's new part sits where the
// party now is, and the table it left stays free.
TEST_F(SplitCheck, TheNewCheckGoesToTheTableTheCheckIsAtNow)
{
    struct Case {
        long check, fromTable, toTable;
        const char* name;
    };
    const Case cases[] = {{31, 3, 7, "a booking's check"}, {32, 1, 8, "a walk-in check"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitCheckLogic l = Open(c.check);
        ASSERT_TRUE(qv::rules::MoveCheckProc(c.check, c.toTable, c.fromTable));
        ASSERT_TRUE(qv::tables::FreeTableWithoutOpenCheck(c.fromTable, c.check));
        ASSERT_TRUE(l.NextCheck(false));
        EXPECT_EQ(One("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?", {l.ToCheckId()}).toInt(), c.toTable);
        EXPECT_EQ(l.TableId(), c.toTable);
        EXPECT_EQ(l.TableName(), One("SELECT TableName FROM P_Tables WHERE id=?", {c.toTable}).toString());
        EXPECT_EQ(Status(c.fromTable), "");
        EXPECT_EQ(Status(c.toTable), "ORDERED");
    }
}

// The empty to-check stays the to-check, unless it went at another workstation meanwhile: then
// the next check is a new one.
TEST_F(SplitCheck, AToCheckGoneElsewhereGivesWayToANewOne)
{
    struct Case {
        const char* name;
        const char* gone;
    };
    const Case cases[] = {{"still open", nullptr},
                          {"deleted", "DELETE FROM P_Check WHERE id=?"},
                          {"voided", "UPDATE P_Check SET CheckStatus='V' WHERE id=?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitCheckLogic l = Open();
        ASSERT_TRUE(l.NextCheck(false));
        const long first = l.ToCheckId();
        if (c.gone) Exec(c.gone, {first});
        EXPECT_EQ(l.NextCheck(false), c.gone != nullptr);
        EXPECT_EQ(l.ToCheckId() != first, c.gone != nullptr);
        EXPECT_EQ(qv::checkops::StoredStatus(l.ToCheckId()), "O");
    }
}

TEST_F(SplitCheck, AnEmptiedCheckGoesWithItsLinesAndLinksAndItsTableIsFreed)
{
    // Check 32 alone at table "1" takes a line, then gives its only item: it is emptied.
    SplitCheckLogic l = Open();
    long picked = 0;
    qv::checkops::hooks().PickOpenCheck.Install([&](const QString& type, long exclude, long& id) {
        EXPECT_EQ(type, "D");
        EXPECT_EQ(exclude, 31);
        id = picked = 32;
        return true;
    });
    ASSERT_TRUE(l.ChooseExistingCheck());
    EXPECT_EQ(l.ToCheckId(), 32);
    ASSERT_TRUE(l.MoveLine(Move::Back, Row(other)));
    EXPECT_EQ(CheckOf(other), 31);
    EXPECT_EQ(Rows("P_Check", "id=32"), 0);
    EXPECT_EQ(Rows("P_ResTableCheck", "CheckId=32"), 0);
    EXPECT_EQ(l.ToCheckId(), 0);
    EXPECT_NE(Status(1), "ORDERED");
    ExpectNoOrphans();
}

TEST_F(SplitCheck, MovingBackFromASideWithoutALineIsSaid)
{
    SplitCheckLogic l = Open();
    const QString before = Snapshot();
    // No check on the other side yet, then one whose grid shows no line.
    EXPECT_FALSE(l.MoveLine(Move::Back, SplitCheckLogic::Row(), true));
    EXPECT_TRUE(Shown(3550));
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(l.NextCheck(false));
    user.shown.clear();
    EXPECT_FALSE(l.MoveLine(Move::Back, SplitCheckLogic::Row(), false));
    EXPECT_TRUE(Shown(3550));
}

TEST_F(SplitCheck, ACheckWithPaymentsIsNeverEmptied)
{
    SplitCheckLogic l = Open();
    qv::checkops::hooks().PickOpenCheck.Install([](const QString&, long, long& id) {
        id = 33;
        return true;
    });
    ASSERT_TRUE(l.ChooseExistingCheck());
    const QString before = Snapshot();
    EXPECT_FALSE(l.MoveLine(Move::Back, Row(paidItem)));
    EXPECT_TRUE(Shown(qv::checkops::kTextHasPayments));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SplitCheck, AFailedLastWriteLeavesEverythingAsItWas)
{
    SplitCheckLogic l = Open();
    ASSERT_TRUE(l.NextCheck(false));
    const long to = l.ToCheckId();
    const QString before = Snapshot();
    // The totals of the target are the move's last write.
    FailWrites("P_Check", QStringLiteral("NEW.id=%1").arg(to).toUtf8().constData());
    EXPECT_FALSE(l.MoveLine(Move::Whole, Row(item)));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CheckOf(modifier), 31);
}

TEST_F(SplitCheck, ALineChangedElsewhereSinceShownIsNotMoved)
{
    SplitCheckLogic l = Open();
    ASSERT_TRUE(l.NextCheck(false));
    const SplitCheckLogic::Row shown = Row(extraItem);
    // Another workstation sells one more of the line after the screen showed it.
    Exec("UPDATE P_CheckDtls SET Quantity=4 WHERE id=?", {extraItem});
    const QString before = Snapshot();
    EXPECT_EQ(l.WriteMove(31, l.ToCheckId(), shown, 3), qv::checkops::kTextChangedElsewhere);
    EXPECT_EQ(Snapshot(), before);
    // Paid at another workstation: the check is no longer open.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=31");
    EXPECT_EQ(l.WriteMove(31, l.ToCheckId(), Row(extraItem), 4), qv::checkops::kTextNotOpen);
}

TEST_F(SplitCheck, EvenSplitCutsQuantitiesAndDiscountsIntoPartsThatAddUp)
{
    Exec("UPDATE P_CheckDtls SET Price=-10 WHERE id=?", {itemDiscount});
    qv::rules::WriteCheckTotals(31);
    SplitCheckLogic l = Open();
    const Currency before = Total(31);
    user.numPadAnswers.push_back(QStringLiteral("3"));
    ASSERT_TRUE(l.EvenSplitSelected(Row(item)));
    EXPECT_EQ(Total(31), before);
    EXPECT_EQ(Rows("P_CheckDtls", "ItemType='B' AND ParentId IS NULL AND abs(Quantity-2.0/3)<1e-9"), 3);
    // The discount by price: 3.40, 3.30, 3.30, each under one part of the item.
    EXPECT_EQ(
        One("SELECT group_concat(Price,',') FROM (SELECT Price FROM P_CheckDtls WHERE ItemType='D' ORDER BY id)").toString(),
        "-3.4,-3.3,-3.3");
    EXPECT_EQ(Rows("P_CheckDtls", "ItemType='D' AND ParentId IN (SELECT id FROM P_CheckDtls WHERE ItemType='B' AND "
                                  "ParentId IS NULL AND CheckId=31)"),
              3);
    // Each part of the item has its part of the modifier and of the discount.
    EXPECT_EQ(Rows("P_CheckDtls b", "b.ItemType='B' AND b.ParentId IS NULL AND b.CheckId=31 AND (SELECT COUNT(*) FROM "
                                    "P_CheckDtls c WHERE c.ParentId=b.id AND c.ItemType IN ('D','F'))<>2"),
              0);
    // The instruction is no direct child: it stays with the line it belongs to.
    EXPECT_EQ(Rows("P_CheckDtls", "ItemType='I'"), 1);
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=31").toCurrency(), before);
}

// A modifier charged as an adjustment (no price) cut in three: each part is listed at what it
// is charged, the part that takes the leftover of the roundings included.
TEST_F(SplitCheck, EvenSplitListsAModifiersPartsAtTheirCharge)
{
    const long charged = Line(31, "P", 1, 0, 1, item);
    qv::rules::WriteCheckTotals(31);
    SplitCheckLogic l = Open();
    const Currency before = Total(31);
    ASSERT_EQ(l.WriteEvenSplit({item}, 3), 0);
    EXPECT_EQ(Total(31), before);
    int parts = 0;
    for (const auto& line : qv::checkops::SplitLines(31)) {
        if (line.type != QLatin1String("P") || line.parentId == 0) continue; // not the extra item
        ++parts;
        SCOPED_TRACE(line.id);
        const Currency unit = One("SELECT Price+Adjustment FROM P_CheckDtls WHERE id=?", {line.id}).toCurrency();
        // The part's amount, as the check charges it.
        EXPECT_EQ(line.amount, qv::rules::LineCharge(line.type, line.quantity, unit));
        EXPECT_GE(unit, Currency::fromUnits(1));
    }
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {charged}).toCurrency(), Currency());
}

TEST_F(SplitCheck, EachPartsDiscountFollowsALaterChangeOfThatPart)
{
    // A discount of 10 % of the item with its modifier: 2 x 10 + 1 gives 2.1 off.
    Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES (1,?,'<TOTAL> * 10/100','D')",
         {itemDiscount});
    ASSERT_TRUE(qv::rules::RefreshItemDiscount(item));
    ASSERT_TRUE(qv::rules::WriteCheckTotals(31));
    SplitCheckLogic l = Open();
    ASSERT_EQ(l.WriteEvenSplit({item}, 2), 0);
    std::vector<long> parts;
    qv::Recordset rs = qv::g().gConn->Query(
        QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=31 AND ItemType='B' AND ParentId IS NULL ORDER BY id"));
    for (; !rs.eof(); rs.MoveNext()) parts.push_back(static_cast<long>(rs[0].toInt()));
    ASSERT_EQ(parts.size(), 2u);
    // Each part (one of the item and half the modifier, 10.5) is ordered once more: 20.5 then
    // takes 2.1 off, whichever part it is.
    for (long part : parts) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(qv::rules::UpdateCheckQty(part, 0, 1));
        ASSERT_TRUE(qv::rules::RefreshItemDiscount(part));
        EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE ItemType='D' AND ParentId=?", {part}).toCurrency(),
                  Currency::fromDouble(-2.1));
    }
}

TEST_F(SplitCheck, EvenSplitCountsAndLines)
{
    struct Case {
        QString typed;
        long text;
        bool split;
    };
    const Case cases[] = {
        {QStringLiteral("1"), 3548, false}, {QStringLiteral("21"), 3549, false}, {QStringLiteral("20"), 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        user.shown.clear();
        SplitCheckLogic l = Open(32);
        user.numPadAnswers.push_back(c.typed);
        EXPECT_EQ(l.EvenSplitSelected(Row(other)), c.split);
        if (c.text) {
            EXPECT_TRUE(Shown(c.text));
        }
    }
    EXPECT_EQ(Rows("P_CheckDtls", "CheckId=32 AND ItemType='B'"), 20);
    // Lines the all-lines split does not take are refused by the selected-line split too.
    SplitCheckLogic l = Open();
    EXPECT_FALSE(l.EvenSplitSelected(Row(modifier)));
    EXPECT_TRUE(Shown(3546));
    EXPECT_EQ(SplitCheckLogic::EvenSplitCandidates(qv::checkops::SplitLines(31)), (std::vector<long>{item, setMeal}));
}

// The screen showed the line before another workstation split it or ordered more of it: the
// even split refuses rather than cut the line again into parts nobody asked for.
TEST_F(SplitCheck, AnEvenSplitOfALineChangedElsewhereWritesNothing)
{
    struct Case {
        const char* name;
        bool all;
        std::function<void()> elsewhere;
    };
    const Case cases[] = {
        {"the line split in two at another workstation, one line split", false,
         [this] {
             SplitCheckLogic other = Open();
             ASSERT_EQ(other.WriteEvenSplit({item}, 2), 0);
         }},
        {"one more ordered, all lines split", true, [this] { Exec("UPDATE P_CheckDtls SET Quantity=3 WHERE id=?", {item}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SplitCheckLogic l = Open();
        const SplitCheckLogic::Row row = Row(item);
        const auto shown = qv::checkops::SplitLines(31);
        c.elsewhere();
        const QString before = Snapshot();
        user.shown.clear();
        user.numPadAnswers.push_back(QStringLiteral("2"));
        EXPECT_FALSE(c.all ? l.EvenSplitAll(shown, true) : l.EvenSplitSelected(row));
        EXPECT_TRUE(Shown(qv::checkops::kTextChangedElsewhere));
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(SplitCheck, EvenSplitFailingAtTheTotalsWritesNothing)
{
    SplitCheckLogic l = Open();
    const QString before = Snapshot();
    FailWrites("P_Check");
    EXPECT_NE(l.WriteEvenSplit({item, setMeal}, 2), 0);
    EXPECT_EQ(Snapshot(), before);
}

// Every part of an even split is its line: a held line's parts are released at its time, and a
// void line's parts keep who voided it, when and why.
TEST_F(SplitCheck, EvenSplitPartsKeepTheHoldTimeAndTheVoidData)
{
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='H', HoldUntilTime='2026-01-02 19:30:00' WHERE id=?", {other});
    const long voided = Line(32, "B", 2, 3);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V', VoidReasonId=2, VoidBy=7, VoidDate='2026-01-02 18:00:00' WHERE id=?",
         {voided});
    SplitCheckLogic l = Open(32);
    user.numPadAnswers.push_back(QStringLiteral("2"));
    ASSERT_TRUE(l.EvenSplitAll(qv::checkops::SplitLines(32), true));
    EXPECT_EQ(Rows("P_CheckDtls", "CheckId=32 AND OrderItemStatus='H' AND HoldUntilTime='2026-01-02 19:30:00'"), 2);
    EXPECT_EQ(Rows("P_CheckDtls", "CheckId=32 AND OrderItemStatus='V' AND VoidReasonId=2 AND VoidBy=7 AND "
                                  "VoidDate='2026-01-02 18:00:00'"),
              2);
}

// The parts of an even split stand where the line stood with the kitchen: none of a dish made
// ready comes back to be made, and none of a line waiting for its change ticket goes as new.
TEST_F(SplitCheck, EvenSplitPartsKeepWhereTheKitchenIs)
{
    struct Case {
        const char* name;
        const char* kitchen;   // the line as the kitchen left it
        const char* misplaced; // a part out of place
    };
    const Case cases[] = {
        {"made ready", "IsPrepared=1, ReadyTime='2026-01-02 19:00:00', TotalReadyQuantity=Quantity, ToServeQuantity=Quantity",
         "ItemType='B' AND (TotalReadyQuantity<Quantity-1e-9 OR ToServeQuantity<Quantity-1e-9 OR IsPrepared=0 OR ReadyTime IS "
         "NULL)"},
        {"waiting for its change ticket", "Printed=0, StatusChanged=1, RequestAction=5, OldQuantity=2",
         "ItemType='B' AND (StatusChanged=0 OR RequestAction<>5 OR abs(OldQuantity-2*Quantity)>1e-9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Exec((QStringLiteral("UPDATE P_CheckDtls SET ") + QString::fromLatin1(c.kitchen) + QStringLiteral(" WHERE id=?"))
                 .toUtf8()
                 .constData(),
             {other});
        SplitCheckLogic l = Open(32);
        ASSERT_EQ(l.WriteEvenSplit({other}, 2), 0);
        EXPECT_EQ(Rows("P_CheckDtls", "CheckId=32 AND ItemType='B'"), 2);
        EXPECT_EQ(
            Rows("P_CheckDtls", (QStringLiteral("CheckId=32 AND ") + QString::fromLatin1(c.misplaced)).toUtf8().constData()), 0);
    }
}

// A part moved by the quantity pad stands where its line stood with the kitchen: a made dish
// does not come back to be made, and a change waiting for its ticket stays one.
TEST_F(SplitCheck, APartMovedKeepsWhereTheKitchenIs)
{
    struct Case {
        const char* name;
        const char* kitchen;
        const char* misplaced;
    };
    const Case cases[] = {
        {"made ready", "IsPrepared=1, ReadyTime='2026-01-02 19:00:00', TotalReadyQuantity=Quantity, ToServeQuantity=Quantity",
         "ItemType='B' AND (TotalReadyQuantity<Quantity OR ToServeQuantity<Quantity OR IsPrepared=0 OR ReadyTime IS NULL)"},
        {"half made", "TotalReadyQuantity=0.5", "ItemType='B' AND abs(TotalReadyQuantity-Quantity/2)>1e-9"},
        {"waiting for its change ticket", "Printed=0, StatusChanged=1, RequestAction=5, OldQuantity=2",
         "ItemType='B' AND (StatusChanged=0 OR RequestAction<>5 OR abs(OldQuantity-2*Quantity)>1e-9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Exec((QStringLiteral("UPDATE P_CheckDtls SET ") + QString::fromLatin1(c.kitchen) + QStringLiteral(" WHERE id=?"))
                 .toUtf8()
                 .constData(),
             {other});
        SplitCheckLogic l = Open(32);
        ASSERT_TRUE(l.NextCheck(false));
        const long part = l.ToCheckId();
        ASSERT_EQ(l.WriteMove(32, part, Row(other), 0.25), 0);
        EXPECT_EQ(Rows("P_CheckDtls", "CheckId IN (32,?) AND ItemType='B'", {part}), 2);
        EXPECT_EQ(Rows("P_CheckDtls",
                       (QStringLiteral("CheckId IN (32,?) AND ") + QString::fromLatin1(c.misplaced)).toUtf8().constData(),
                       {part}),
                  0);
    }
}

// A check closed, opened again by voiding its payments, then split: what its close took from
// stock goes with the parts, so closing them takes nothing a second time.
TEST_F(SplitCheck, ThePartsOfAReopenedCheckAreNotTakenFromStockAgain)
{
    struct Case {
        const char* name;
        bool even;
    };
    for (const Case& c : {Case{"an even split", true}, Case{"a part moved", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Exec("UPDATE P_CheckDtls SET Quantity=2 WHERE id=?", {other});
        ASSERT_TRUE(qv::rules::SetServe(32)); // the first close
        const double before = One("SELECT SUM(Quantity) FROM P_CheckStockUse").toDouble();
        ASSERT_DOUBLE_EQ(before, 2);
        SplitCheckLogic l = Open(32);
        if (c.even) {
            ASSERT_EQ(l.WriteEvenSplit({other}, 3), 0);
        } else {
            ASSERT_TRUE(l.NextCheck(false));
            ASSERT_EQ(l.WriteMove(32, l.ToCheckId(), Row(other), 0.5), 0);
            ASSERT_TRUE(qv::rules::SetServe(l.ToCheckId()));
        }
        ASSERT_TRUE(qv::rules::SetServe(32));
        EXPECT_NEAR(One("SELECT SUM(Quantity) FROM P_CheckStockUse").toDouble(), before, 1e-9);
    }
}

TEST_F(SplitCheck, AdjustmentsNeedTheSplitRightToAddAndToDelete)
{
    SplitCheckLogic l = Open();
    Currency typed = Currency::fromUnits(-5);
    qv::checkops::hooks().AmountPad.Install([&](Currency& amount, bool negative) {
        EXPECT_TRUE(negative);
        amount = typed;
        return true;
    });
    const Currency before = Total(31);
    ASSERT_TRUE(l.AddAdjustment(false, QStringLiteral("B")));
    EXPECT_EQ(Total(31), before - Currency::fromUnits(5));
    const long added = static_cast<long>(One("SELECT MAX(id) FROM P_CheckDtls WHERE ItemType='A'").toInt());
    EXPECT_EQ(One("SELECT ItemName FROM P_CheckDtls WHERE id=?", {added}).toString(), "Split check adjustment");
    // No to-check: nothing to add to.
    EXPECT_FALSE(l.AddAdjustment(true, QStringLiteral("B")));
    // A server without the right may neither add nor take one away.
    qv::g().gIsSuperUser = false;
    qv::g().gLoginGroupId = qvtest::gServers;
    user.ScriptLoginCancel();
    user.ScriptLoginCancel();
    EXPECT_FALSE(l.DeleteAdjustment(false, Row(added)));
    EXPECT_EQ(Rows("P_CheckDtls", "id=?", {added}), 1);
    Grant(qvtest::gServers, "SPLITCHK");
    EXPECT_FALSE(l.DeleteAdjustment(false, Row(item))); // not an adjustment
    EXPECT_TRUE(l.DeleteAdjustment(false, Row(added)));
    EXPECT_EQ(Total(31), before);
}

// An adjustment of nothing, the pad left at 0, writes no line: unlisted, it kept the part the
// split had emptied open at the table, a check without anything on it.
TEST_F(SplitCheck, AnAdjustmentOfNothingWritesNoLine)
{
    SplitCheckLogic l = Open();
    qv::checkops::hooks().AmountPad.Install([](Currency& amount, bool) {
        amount = Currency();
        return true;
    });
    user.Answer(qv::vbYes);
    ASSERT_TRUE(l.MoveLine(Move::Whole, Row(extraItem)));
    const long part = l.ToCheckId();
    ASSERT_GT(part, 0);
    const QString before = Snapshot();
    EXPECT_FALSE(l.AddAdjustment(true, QStringLiteral("P")));
    EXPECT_EQ(Snapshot(), before);
    ASSERT_TRUE(l.MoveLine(Move::Back, Row(extraItem)));
    EXPECT_EQ(Rows("P_Check", "id=?", {part}), 0);
    EXPECT_EQ(l.ToCheckId(), 0);
    ExpectNoOrphans();
}

TEST_F(SplitCheck, GuestsNeverGoBelowZeroAndFollowTheShownCount)
{
    SplitCheckLogic l = Open(32);
    Exec("UPDATE P_Check SET NumberOfGuest=0 WHERE id=32");
    EXPECT_FALSE(l.ChangeGuests(false, 0, -1));
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=32").toDouble(), 0);
    EXPECT_TRUE(l.ChangeGuests(false, 0, 1));
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=32").toDouble(), 1);
    // Shown as 3 while another workstation stored 1: not overwritten.
    EXPECT_FALSE(l.ChangeGuests(false, 3, 1));
    EXPECT_TRUE(Shown(qv::checkops::kTextChangedElsewhere));
}

// A split never bills more covers than the party had: the new check's guest comes out of the
// check split, and each check's tea and condiments per guest follow its own count, whether the
// settings show the extras or not. Opened with a guest of its own (a walk-in) or with the
// booking's covers, the new check made the party of four pay for five or for eight.
TEST_F(SplitCheck, ANewCheckTakesItsGuestOutOfTheParty)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1,Item2,Formula2) VALUES "
         "(2,'Dinner','Tea','<NO_OF_GUEST> * 2','Condiments','<NO_OF_GUEST> * 1')");
    Exec("UPDATE P_MealPeriodItem SET formula_id=2 WHERE Service_Item_Id=?", {kDinner});
    Exec("UPDATE P_Reservation SET ReservedCovers=4, service_item_id=? WHERE booking_id=101", {kDinner});
    struct Case {
        long check;
        double guests;
        bool shown;
        double fromAfter, newAfter;
    };
    const Case cases[] = {{31, 4, false, 3, 1}, {32, 4, true, 3, 1}, {32, 1, false, 1, 0}, {31, 2, true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("check %1 of %2 guests").arg(c.check).arg(c.guests).toStdString());
        qv::g().gShowExtra = c.shown;
        Exec("UPDATE P_Check SET service_item_id=?, NumberOfGuest=? WHERE id=?", {kDinner, c.guests, c.check});
        Exec("DELETE FROM P_CheckDtls WHERE CheckId=? AND ItemType='X'", {c.check});
        ASSERT_TRUE(qv::rules::SetExtraPrice(kDinner, c.check));
        ASSERT_TRUE(qv::rules::WriteCheckTotals(c.check));
        const Currency party = Total(c.check);
        SplitCheckLogic l = Open(c.check);
        ASSERT_TRUE(l.NextCheck(false));
        const long made = l.ToCheckId();
        EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=?", {c.check}).toDouble(), c.fromAfter);
        EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=?", {made}).toDouble(), c.newAfter);
        for (const auto& [check, guests] : {std::pair{c.check, c.fromAfter}, std::pair{made, c.newAfter}})
            EXPECT_EQ(One("SELECT COALESCE(SUM(Price),0) FROM P_CheckDtls WHERE CheckId=? AND ItemType='X'", {check}).toCurrency(),
                      Currency::fromDouble(3 * guests));
        EXPECT_EQ(Total(c.check) + Total(made), party);
        Exec("DELETE FROM P_CheckDtls WHERE CheckId=?", {made});
        Exec("DELETE FROM P_ResTableCheck WHERE CheckId=?", {made});
        Exec("DELETE FROM P_Check WHERE id=?", {made});
    }
}

// A move that empties a check takes its guests to the check that took its lines: gone with the
// emptied check, they were no longer charged their share per guest.
TEST_F(SplitCheck, TheGuestsOfAnEmptiedCheckStayWithTheParty)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (2,'Dinner','Tea','<NO_OF_GUEST> * 2')");
    Exec("UPDATE P_MealPeriodItem SET formula_id=2 WHERE Service_Item_Id=?", {kDinner});
    Exec("UPDATE P_Check SET service_item_id=?, NumberOfGuest=4 WHERE id=31", {kDinner});
    ASSERT_TRUE(qv::rules::SetExtraPrice(kDinner, 31));
    ASSERT_TRUE(qv::rules::WriteCheckTotals(31));
    const Currency party = Total(31);
    const auto tea = [this](long check) {
        return One("SELECT Price FROM P_CheckDtls WHERE CheckId=? AND ItemType='X'", {check}).toCurrency();
    };
    SplitCheckLogic l = Open(31);
    ASSERT_TRUE(l.NextCheck(false));
    const long made = l.ToCheckId();
    ASSERT_TRUE(l.MoveLine(Move::Whole, Row(extraItem)));
    EXPECT_EQ(tea(31), Currency::fromUnits(6));
    EXPECT_EQ(tea(made), Currency::fromUnits(2));
    ASSERT_TRUE(l.MoveLine(Move::Back, Row(extraItem)));
    EXPECT_EQ(Rows("P_Check", "id=?", {made}), 0);
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=31").toDouble(), 4);
    EXPECT_EQ(tea(31), Currency::fromUnits(8));
    EXPECT_EQ(Total(31), party);
}

TEST_F(SplitCheck, AnExistingToCheckOfAnotherMealPeriodKeepsItsOwnExtras)
{
    // Lunch charges a service of 10 % of the items, dinner a cover of 0.75 a guest.
    qv::g().gShowExtra = true;
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (1,'Lunch','Service','<ORDER_SUBTOTAL> * 10/100'),"
         "(2,'Dinner','Cover','<NO_OF_GUEST> * 0.75')");
    Exec("UPDATE P_MealPeriodItem SET formula_id=Service_Item_Id WHERE Service_Item_Id IN (?,?)", {kLunch, kDinner});
    Exec("UPDATE P_Check SET service_item_id=?, NumberOfGuest=2 WHERE id=32", {kDinner});
    for (const auto& [check, period] : {std::pair{31L, kLunch}, std::pair{32L, kDinner}}) {
        ASSERT_TRUE(qv::rules::SetExtraPrice(period, check));
        ASSERT_TRUE(qv::rules::WriteCheckTotals(check));
    }
    const auto cover = [this] { return One("SELECT Price FROM P_CheckDtls WHERE CheckId=32 AND ItemType='X'").toCurrency(); };
    ASSERT_EQ(cover(), Currency::fromDouble(1.5));

    SplitCheckLogic l = Open(31);
    qv::checkops::hooks().PickOpenCheck.Install([](const QString&, long, long& id) {
        id = 32;
        return true;
    });
    ASSERT_TRUE(l.ChooseExistingCheck());
    qv::checkops::hooks().AmountPad.Install([](Currency& amount, bool) {
        amount = Currency::fromUnits(4);
        return true;
    });
    struct Step {
        const char* name;
        std::function<bool()> run;
        double cover;
    };
    const Step steps[] = {
        {"a guest more on the to side", [&] { return l.ChangeGuests(true, l.Guests(32), 1); }, 2.25},
        {"an adjustment on the to side", [&] { return l.AddAdjustment(true, QStringLiteral("B")); }, 2.25},
        {"a line moved to it", [&] { return l.MoveLine(Move::Whole, Row(extraItem)); }, 2.25},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.run());
        EXPECT_EQ(cover(), Currency::fromDouble(s.cover));
        qv::rules::CheckTotals t;
        ASSERT_TRUE(qv::rules::getTotals(t, 32));
        EXPECT_EQ(One("SELECT ExtraTotal FROM P_Check WHERE id=32").toCurrency(), qv::rules::ToStored(t).ExtraTotal);
    }
}

TEST(SplitAmount, PartsAddUpToTheAmount)
{
    struct Case {
        double amount;
        int n;
        std::vector<double> parts;
    };
    const Case cases[] = {
        {10, 3, {3.4, 3.3, 3.3}}, {-10, 3, {-3.4, -3.3, -3.3}}, {9, 3, {3, 3, 3}}, {1, 4, {0.4, 0.2, 0.2, 0.2}}};
    for (const Case& c : cases) {
        std::vector<double> got;
        for (Currency p : qv::checkops::SplitAmount(Currency::fromDouble(c.amount), c.n)) got.push_back(p.toDouble());
        EXPECT_EQ(got, c.parts) << c.amount << "/" << c.n;
    }
}

} // namespace
