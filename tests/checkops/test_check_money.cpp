// A check's money on every path of the check operations: the stored totals follow the lines,
// the surcharge is counted once by every list, and a split never changes what is paid.
#include "checkops/CheckOps.h"
#include "checkops/CheckOpsFixture.h"
#include "checkops/CombineCheckLogic.h"
#include "checkops/ManageCheckLogic.h"
#include "checkops/SplitCheckLogic.h"
#include "checkops/TransferCheckLogic.h"
#include "rules/Money.h"

#include <functional>
#include <tuple>

using namespace checkopstest;
using qv::Currency;
using qv::checkops::SplitCheckLogic;
using Move = SplitCheckLogic::Move;

namespace {

// The parse result is dereferenced without a check, so the text has to be a valid amount; the
// tests pass literals only.
Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// The tests share one order of work. Lines are changed by SQL, WriteCheckTotals brings the stored
// totals up to date, Total is noted, the operation runs, and ExpectEveryReaderSays compares the
// readers with the expected amount. A total noted before WriteCheckTotals would still be that of
// the old lines.
class CheckMoney : public CheckOpsTest {
protected:
    // A failed load is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the test then goes on with the logic as it is.
    SplitCheckLogic Open(long check = 31)
    {
        SplitCheckLogic l;
        l.CheckId = check;
        EXPECT_TRUE(l.Load());
        return l;
    }
    // Builds the row from the database instead of from the logic's lists. Call it right before
    // each move: after a part has moved, the quantity read earlier no longer fits the line.
    SplitCheckLogic::Row Row(long line)
    {
        return {line, One("SELECT ItemType FROM P_CheckDtls WHERE id=?", {line}).toString(),
                One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {line}).toDouble()};
    }
    // What billing, check management, transfer and the table dialogs show for the check, each
    // equal to what its live lines make.
    void ExpectEveryReaderSays(long check, Currency due)
    {
        SCOPED_TRACE(check);
        EXPECT_EQ(Total(check), due);
        Currency stored;
        ASSERT_TRUE(qv::rules::ReadAmountDue(check, stored));
        EXPECT_EQ(stored, due);
        // SurchargeTotal is not added, because these three columns must already make the whole
        // amount due. On check 31 they come to 52 with the 1.5 surcharge inside. Discounts are
        // stored negative, so plain addition is enough.
        EXPECT_EQ(One("SELECT ItemSubTotal+DiscountTotal+ExtraTotal FROM P_Check WHERE id=?", {check}).toCurrency(), due);
        EXPECT_EQ(One("SELECT TotalPrice FROM qryTableCheckStatus WHERE id=?", {check}).toCurrency(), due);
        qv::checkops::ManageCheckLogic manage;
        manage.Load();
        // Widened before RefreshList, so that the check is found whichever server it belongs to.
        manage.criteria.allServers = true;
        ASSERT_TRUE(manage.RefreshList());
        // The comparison sits inside a loop, so a check missing from the list would compare
        // nothing and pass. The flag turns that into a failure, here and for the transfer list
        // below.
        bool listed = false;
        for (const auto& r : manage.Rows())
            if (r.id == check) {
                listed = true;
                EXPECT_EQ(r.total, due);
            }
        EXPECT_TRUE(listed);
        listed = false;
        for (const auto& r : qv::checkops::TransferCheckLogic::List(true))
            if (r.id == check) {
                listed = true;
                // The transfer list carries its amount as text, so the expected amount goes
                // through the same formatter.
                EXPECT_EQ(r.totalText, qv::FormatAmount(due));
            }
        EXPECT_TRUE(listed);
    }
};

TEST_F(CheckMoney, ASurchargedCheckIsDueTheSameAfterEveryOperation)
{
    // Check 31: 53.0 of items, -2 item discount, -1 check discount, a 1.5 surcharge, 0.5 adjusted.
    ExpectEveryReaderSays(31, C("52"));
    struct Case {
        const char* name;
        // An ASSERT inside one of these functions leaves only that function. The loop below still
        // goes on to compare the readers, so one broken step may report several failures.
        std::function<void(SplitCheckLogic&)> op;
        const char* due;
    };
    const Case cases[] = {
        {"a guest more", [](SplitCheckLogic& l) { ASSERT_TRUE(l.ChangeGuests(false, l.Guests(31), 1)); }, "52"},
        {"an adjustment added",
         [](SplitCheckLogic& l) {
             // Answers for the amount pad: it writes -2 and returns true as an accepted entry. The
             // due amount falls from 52 to 50.
             qv::checkops::hooks().AmountPad.Install([](Currency& amount, bool) {
                 amount = Currency::fromUnits(-2);
                 return true;
             });
             ASSERT_TRUE(l.AddAdjustment(false, QStringLiteral("B")));
         },
         "50"},
        {"the set meal moved away and back",
         [this](SplitCheckLogic& l) {
             // A second check has to exist before a line can move to it. The line then returns
             // with Move::Back, so check 31 must end at 52 again.
             ASSERT_TRUE(l.NextCheck(false));
             ASSERT_TRUE(l.MoveLine(Move::Whole, Row(setMeal)));
             ASSERT_TRUE(l.MoveLine(Move::Back, Row(setMeal)));
         },
         "52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the data by hand between cases. Without it the -2 adjustment of the second case
        // would still be on check 31 in the third, which expects 52. The framework's own SetUp and
        // TearDown stand around the whole test, so the calls stay paired.
        TearDown();
        SetUp();
        SplitCheckLogic l = Open();
        c.op(l);
        ExpectEveryReaderSays(31, C(c.due));
    }
}

TEST_F(CheckMoney, ACombinedCheckKeepsTheSurchargeOfItsChecks)
{
    long created = 0;
    ASSERT_EQ(qv::checkops::CombineCheckLogic().Combine({31, 32}, kLunch, created), qv::checkops::CombineCheckLogic::Result::Combined);
    // The 52 of check 31 and the 8 of check 32. The surcharge is part of the 52 and must not be
    // added to the 60 again.
    ExpectEveryReaderSays(created, C("60"));
    EXPECT_EQ(One("SELECT SurchargeTotal FROM P_Check WHERE id=?", {created}).toCurrency(), C("1.5"));
}

TEST_F(CheckMoney, CombinedChecksOfOneSurchargeAreChargedItOnce)
{
    // 10 % on each check: 5.1 on 31's 51.0 of items, 0.8 on 32's 8.0; 5.9 on the combined 59.0.
    const long s32 = Line(32, "S", 0, 0);
    for (long s : {surcharge, s32})
        Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES "
             "((SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtlFormula),?,'<TOTAL> * 10/100','S')",
             {s});
    // The formula rows were inserted by SQL, which leaves the stored totals as they were. Both
    // checks are recalculated before their sum is noted.
    ASSERT_TRUE(qv::rules::WriteCheckTotals(31));
    ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
    const Currency before = Total(31) + Total(32);
    long created = 0;
    ASSERT_EQ(qv::checkops::CombineCheckLogic().Combine({31, 32}, kLunch, created), qv::checkops::CombineCheckLogic::Result::Combined);
    ExpectEveryReaderSays(created, before);
    // Both surcharge lines applied to the combined 59.0 would make 11.8, so this amount shows that
    // just one of them counts.
    EXPECT_EQ(One("SELECT SurchargeTotal FROM P_Check WHERE id=?", {created}).toCurrency(), C("5.9"));
    // Formula rows refer to their line by CheckDtlId, so a line dropped in the merge has to take
    // its formula row with it.
    EXPECT_EQ(Rows("P_CheckDtlFormula", "CheckDtlId NOT IN (SELECT id FROM P_CheckDtls)"), 0);
}

TEST_F(CheckMoney, AChargeMovedOntoACheckWithItsOwnIsChargedOnce)
{
    // Check 32 carries its own charge of the formula that check 31's line carries: the target
    // pays it once after the move, as before it, and the source no longer pays it.
    struct Case {
        const char* type;
        const char* formula;
        // Not the same letter as the line's type in both cases: a Z line goes with a formula row
        // of type C, an S line with S.
        const char* formulaType;
    };
    for (const Case& c : {Case{"S", "<TOTAL> * 10/100", "S"}, Case{"Z", "<TOTAL> * 5/100", "C"}}) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        // Picks the line of check 31 that has the case's type. Anything other than S falls to the
        // check discount, so a third type would need its own line here.
        const long moved = QLatin1String(c.type) == QLatin1String("S") ? surcharge : checkDiscount;
        const long own = Line(32, c.type, 0, 0);
        for (long l : {moved, own})
            Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES "
                 "((SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtlFormula),?,?,?)",
                 {l, QString::fromLatin1(c.formula), QString::fromLatin1(c.formulaType)});
        ASSERT_TRUE(qv::rules::WriteCheckTotals(31));
        ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
        // Noted after check 32 has its own charge, so the amount must be the same after the move.
        // With the surcharge that is 10 % of 8.0, or 0.8, both times.
        const Currency target = Total(32);
        SplitCheckLogic l = Open();
        // Answers for the check picker with check 32. It has to be installed before
        // ChooseExistingCheck, which gets its target from it.
        qv::checkops::hooks().PickOpenCheck.Install([](const QString&, long, long& id) {
            id = 32;
            return true;
        });
        ASSERT_TRUE(l.ChooseExistingCheck());
        ASSERT_TRUE(l.MoveLine(Move::Whole, Row(moved)));
        // Check 32 had one such line and received another, yet one may remain. The count for check
        // 31 shows that the moved line did not stay behind either.
        EXPECT_EQ(Rows("P_CheckDtls", "CheckId=32 AND ItemType=?", {QString::fromLatin1(c.type)}), 1);
        EXPECT_EQ(Rows("P_CheckDtls", "CheckId=31 AND ItemType=?", {QString::fromLatin1(c.type)}), 0);
        EXPECT_EQ(Rows("P_CheckDtlFormula", "CheckDtlId NOT IN (SELECT id FROM P_CheckDtls)"), 0);
        ExpectEveryReaderSays(32, target);
    }
}

TEST_F(CheckMoney, AFixedAmountChargeOfEachCheckIsKeptWhenTheyMeet)
{
    // A discount of 1 off and a surcharge of 1.5 keyed as amounts on both checks: each is the
    // charge of its own check, not a rate of the total, so the check they meet on (combined, or
    // given the other's line) is charged both, as the two checks were.
    struct Case {
        const char* name;
        std::function<long()> meet; // the check the charges end on
    };
    const Case cases[] = {
        {"combined",
         [] {
             // Stays 0 if the combine fails. Since this function returns a value it can only
             // EXPECT, and the ASSERT_GT on its result stops the test then.
             long created = 0;
             EXPECT_EQ(qv::checkops::CombineCheckLogic().Combine({31, 32}, kLunch, created),
                       qv::checkops::CombineCheckLogic::Result::Combined);
             return created;
         }},
        {"the surcharge and the discount moved to the other check",
         [this] {
             SplitCheckLogic l = Open();
             qv::checkops::hooks().PickOpenCheck.Install([](const QString&, long, long& id) {
                 id = 32;
                 return true;
             });
             EXPECT_TRUE(l.ChooseExistingCheck());
             EXPECT_TRUE(l.MoveLine(Move::Whole, Row(surcharge)));
             EXPECT_TRUE(l.MoveLine(Move::Whole, Row(checkDiscount)));
             return 32L;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const long s32 = Line(32, "S", 0, 1.5), z32 = Line(32, "Z", 0, -1);
        // These formulas are plain numbers without <TOTAL>, which is what sets them apart from the
        // rates in the tests above. The discount's formula is a positive 1 although its line is
        // priced -1.
        for (const auto& [line, formula, type] : {std::tuple<long, const char*, const char*>{surcharge, "1.5", "S"},
                                                  {s32, "1.5", "S"},
                                                  {checkDiscount, "1", "C"},
                                                  {z32, "1", "C"}})
            Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES "
                 "((SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtlFormula),?,?,?)",
                 {line, QString::fromLatin1(formula), QString::fromLatin1(type)});
        ASSERT_TRUE(qv::rules::WriteCheckTotals(31));
        ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
        const Currency before = Total(31) + Total(32);
        const long check = c.meet();
        ASSERT_GT(check, 0);
        // Combining removes check 31, so nothing is left there and the new check owes the whole
        // sum. After the moves check 31 remains: it goes from 52 to 51.5, and check 32 from 8.5 to
        // 9, with 60.5 in all both times.
        const Currency left = Rows("P_Check", "id=31") ? Total(31) : Currency();
        ExpectEveryReaderSays(check, before - left);
        EXPECT_EQ(One("SELECT SurchargeTotal FROM P_Check WHERE id=?", {check}).toCurrency(), C("3"));
    }
}

TEST_F(CheckMoney, AnEvenSplitNeverChangesWhatTheCheckComesTo)
{
    struct Case {
        const char* name;
        double qty;
        double price;
        int parts;
        bool withModifierAndDiscount;
    };
    // The amounts are chosen so that parts rounded one by one miss the total. 7 x 0.35 is 2.45,
    // which rounds to 2.4 with halves to even, while seven parts of 0.35 round to 0.4 each and
    // would make 2.8.
    const Case cases[] = {
        {"10.0 in three", 1, 10, 3, false},
        {"2 x 1.15 in three", 2, 1.15, 3, false},
        {"an item with its modifier and discount in three", 1, 10, 3, true},
        {"7 x 0.35 in seven", 7, 0.35, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Exec("UPDATE P_CheckDtls SET Quantity=?, Price=? WHERE id=?", {c.qty, c.price, other});
        if (c.withModifierAndDiscount) {
            // The last argument hangs the modifier, and the discount after it, under the item, so
            // the split has to divide them along with it.
            Line(32, "F", c.qty, 1.05, 0, other);
            Line(32, "D", 1, -1, 0, other);
            // A void modifier's parts stay void: none comes back onto the bill.
            Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=?", {Line(32, "F", c.qty, 2, 0, other)});
        }
        ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
        const Currency before = Total(32);
        SplitCheckLogic l = Open(32);
        EXPECT_EQ(l.WriteEvenSplit({other}, c.parts), 0);
        // The item is the check's one B line before the split, so this count also shows that no
        // undivided original is left beside the parts.
        EXPECT_EQ(Rows("P_CheckDtls", "CheckId=32 AND ItemType='B'"), c.parts);
        ExpectEveryReaderSays(32, before);
    }
    // The remainder goes to one part: 3.4 + 3.3 + 3.3.
    TearDown();
    SetUp();
    Exec("UPDATE P_CheckDtls SET Price=10 WHERE id=?", {other});
    EXPECT_EQ(Open(32).WriteEvenSplit({other}, 3), 0);
    // Reads the parts in id order, each rounded to one decimal as billed. Three equal parts of 3.3
    // would make 9.9; the missing 0.1 has to be on the part with the lowest id.
    EXPECT_EQ(One("SELECT group_concat(a,',') FROM (SELECT ROUND(Quantity*(Price+Adjustment),1) AS a FROM P_CheckDtls "
                  "WHERE CheckId=32 AND ItemType='B' ORDER BY id)")
                  .toString(),
              "3.4,3.3,3.3");
}

TEST_F(CheckMoney, APartMovedTakesItsShareOfTheItemsDiscount)
{
    // Check 31's item: 2 x 10 with a modifier of 1 under it. One of the two moves to check 32;
    // the discount goes with the part as that part's share of the 21 it is taken from.
    struct Case {
        const char* name;
        const char* discount;
        // The discount times 10/21, because the moved part is 10 of the 21. From -21 that is -10,
        // and from -2.1 it is -1; -11 and -1.1 stay on check 31.
        const char* moved;
    };
    for (const Case& c : {Case{"comped", "-21", "-10"}, Case{"ten percent", "-2.1", "-1"}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Exec("UPDATE P_CheckDtls SET Price=? WHERE id=?", {C(c.discount), itemDiscount});
        ASSERT_TRUE(qv::rules::WriteCheckTotals(31));
        const Currency before = Total(31) + Total(32);
        const Currency dueOf32 = Total(32);
        SplitCheckLogic l = Open();
        qv::checkops::hooks().PickOpenCheck.Install([](const QString&, long, long& id) {
            id = 32;
            return true;
        });
        ASSERT_TRUE(l.ChooseExistingCheck());
        ASSERT_EQ(l.WriteMove(31, 32, Row(item), 1), 0);
        // The part gets a new id, so it is looked up as the newest B line on check 32, leaving out
        // the item that was there before.
        const long part = static_cast<long>(
            One("SELECT id FROM P_CheckDtls WHERE CheckId=32 AND ItemType='B' AND id<>? ORDER BY id DESC", {other}).toInt());
        EXPECT_EQ(One("SELECT SUM(Price) FROM P_CheckDtls WHERE CheckId=32 AND ItemType='D' AND ParentId=?", {part}).toCurrency(),
                  C(c.moved));
        EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {itemDiscount}).toCurrency(), C(c.discount) - C(c.moved));
        // Check 32 gains the part's 10 less its share: nothing for the comped item, 9 for the ten
        // percent.
        ExpectEveryReaderSays(32, dueOf32 + C("10") + C(c.moved));
        EXPECT_EQ(Total(31) + Total(32), before);
    }
}

TEST_F(CheckMoney, PartMovesKeepTheLinesRoundedTotal)
{
    // 3 x 1.15 makes 3.4 (3.45 to even); moved 2, then 1, the two checks still make 3.4.
    Exec("UPDATE P_CheckDtls SET Quantity=3, Price=1.15 WHERE id=?", {other});
    // Keeps an item on check 32 after all three pieces have left it, so that the check still
    // exists for the comparisons.
    Line(32, "B", 1, 5);
    ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
    const Currency before = Total(32);
    SplitCheckLogic l = Open(32);
    ASSERT_TRUE(l.NextCheck(false));
    const long to = l.ToCheckId();
    // Rounded alone, the moves would come to 2.3 and 1.2, or 3.5, so one part's price has to take
    // up the 0.1. The typed quantity is queued before the move because the move asks for it.
    for (const char* typed : {"2", "1"}) {
        SCOPED_TRACE(typed);
        user.numPadAnswers.push_back(QString::fromLatin1(typed));
        ASSERT_TRUE(l.MoveLine(Move::Part, Row(other)));
        EXPECT_EQ(Total(32) + Total(to), before);
        ExpectEveryReaderSays(32, Total(32));
        ExpectEveryReaderSays(to, Total(to));
    }
    EXPECT_EQ(Total(to), C("3.4"));
}

// A part moved by the split keeps its line's status: a held part keeps its hold time, and a
// void line (still listed with its price) stays void on the other check, so neither check
// charges for it.
TEST_F(CheckMoney, APartMoveKeepsTheLinesStatus)
{
    const long held = Line(32, "B", 2, 6);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='H', HoldUntilTime='2026-01-02 19:30:00' WHERE id=?", {held});
    const long voided = Line(32, "B", 4, 3);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V', VoidReasonId=2, VoidBy=7 WHERE id=?", {voided});
    ASSERT_TRUE(qv::rules::WriteCheckTotals(32));
    const Currency before = Total(32);
    SplitCheckLogic l = Open(32);
    ASSERT_TRUE(l.NextCheck(false));
    const long to = l.ToCheckId();

    user.numPadAnswers.push_back(QStringLiteral("1"));
    ASSERT_TRUE(l.MoveLine(Move::Part, Row(held)));
    EXPECT_EQ(Rows("P_CheckDtls", "CheckId=? AND OrderItemStatus='H' AND HoldUntilTime='2026-01-02 19:30:00'", {to}), 1);

    user.numPadAnswers.push_back(QStringLiteral("1.5"));
    ASSERT_TRUE(l.MoveLine(Move::Part, Row(voided)));
    EXPECT_EQ(Total(32) + Total(to), before);
    // One held piece at 6. The 1.5 void pieces at 3 are on the same check but add nothing.
    ExpectEveryReaderSays(to, C("6"));
    EXPECT_EQ(Rows("P_CheckDtls", "CheckId=? AND Quantity=1.5 AND OrderItemStatus='V' AND VoidReasonId=2 AND VoidBy=7", {to}), 1);
}

TEST_F(CheckMoney, AMoveLeavesACheckWithUnpricedLinesButNotOneWithOnlyExtras)
{
    SplitCheckLogic l = Open();
    qv::checkops::hooks().PickOpenCheck.Install([](const QString&, long, long& id) {
        id = 32;
        return true;
    });
    ASSERT_TRUE(l.ChooseExistingCheck());
    // A free item still is the guest's order: check 32 stays with it.
    const long freeItem = Line(32, "B", 1, 0);
    const long extra = Line(32, "X", 0, 2);
    // Move::Back takes the line from check 32 to check 31. That leaves the free item and the
    // extra, and the free item is enough to keep the check.
    ASSERT_TRUE(l.MoveLine(Move::Back, Row(other)));
    EXPECT_EQ(Rows("P_Check", "id=32"), 1);
    EXPECT_EQ(CheckOf(freeItem), 32);
    // Without it, the formula extra alone does not keep the check.
    Exec("DELETE FROM P_CheckDtls WHERE id=?", {freeItem});
    const long another = Line(32, "B", 1, 3);
    // This item is the last one on check 32. Once it has gone, the check is removed along with its
    // extra line.
    ASSERT_TRUE(l.MoveLine(Move::Back, Row(another)));
    EXPECT_EQ(Rows("P_Check", "id=32"), 0);
    EXPECT_EQ(Rows("P_CheckDtls", "id=?", {extra}), 0);
    ExpectNoOrphans();
}

TEST(PartUnitPrices, PartsAddUpToTheWholeLine)
{
    // The parts have to add up to qty, since the test compares the sum of their amounts with that
    // of the whole line.
    struct Case {
        double qty;
        const char* unit;
        std::vector<double> parts;
    };
    const Case cases[] = {
        {1, "10", {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {3, "1.15", {1, 2}},
        {3, "1.15", {2, 1}},
        {2.5, "0.4545", {0.5, 1, 1}},
        {1, "-10", {0.5, 0.5}},
        {20, "3.33", std::vector<double>(20, 1)},
    };
    for (const Case& c : cases) {
        const Currency unit = C(c.unit);
        const auto prices = qv::rules::PartUnitPrices(c.qty, unit, c.parts);
        ASSERT_EQ(prices.size(), c.parts.size());
        Currency sum;
        for (size_t k = 0; k < prices.size(); ++k) {
            sum += qv::rules::LineAmount(c.parts[k], prices[k]);
            // Only the first part may differ from the unit price; it takes up the rounding. For 20
            // x 3.33 the line is 66.6 and nineteen parts make 19 x 3.3 = 62.7, which leaves 3.9
            // for the first.
            if (k > 0) {
                EXPECT_EQ(prices[k], unit);
            }
        }
        EXPECT_EQ(sum, qv::rules::LineAmount(c.qty, unit)) << c.qty << " x " << c.unit;
    }
}

} // namespace
