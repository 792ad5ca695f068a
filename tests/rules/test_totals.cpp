// Check totals, the money roundings, and the lines priced from other lines.
#include "RulesFixture.h"
#include "core/VbFunctions.h"
#include "rules/Money.h"
#include "rules/Totals.h"

using namespace qv::rules;
using qv::Currency;

namespace {

Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

TEST(Money, RoundingsOfCheckAmounts)
{
    struct Case {
        const char* in;
        const char* halfEven1;
        const char* amount;
    };
    const Case cases[] = {
        {"1.25", "1.2", "1.3"},   {"1.35", "1.4", "1.4"}, {"-1.25", "-1.2", "-1.3"},
        {"9.99", "10", "10"},     {"0.05", "0", "0.1"},   {"0.0501", "0.1", "0.1"},
        {"2.4999", "2.5", "2.5"}, {"-0.05", "0", "-0.1"}, {"123456.75", "123456.8", "123456.8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(C(c.in), 1), C(c.halfEven1)) << c.in;
        EXPECT_EQ(RoundAmount(C(c.in)), C(c.amount)) << c.in;
    }
    EXPECT_EQ(LineAmount(3, C("3.33")), C("10"));
    EXPECT_EQ(LineAmount(0.5, C("2.5")), C("1.2"));
    EXPECT_EQ(LineAmount(2, C("5.05")), C("10.1"));
    // Rounded once from the exact product, never via four decimals first.
    EXPECT_EQ(LineAmount(0.33, C("0.4545")), C("0.1")); // 0.149985
    EXPECT_EQ(LineAmount(-0.33, C("0.4545")), C("-0.1"));
    EXPECT_EQ(LineAmount(0.33, C("0.1515")), C("0")); // 0.049995
    EXPECT_EQ(LineAmount(1.5, C("0.1")), C("0.2"));   // 0.15, a true tie, to even
    EXPECT_EQ(FormulaNumber(C("-9")), QStringLiteral("(-9)"));
    EXPECT_EQ(FormulaNumber(C("12.5")), QStringLiteral("12.5"));
}

class Totals : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddCheck(1, 2);
    }
};

TEST_F(Totals, EmptyCheckIsAllZero)
{
    CheckTotals t;
    t.Total = Currency::fromUnits(5);
    ASSERT_TRUE(getTotals(t, 1));
    for (Currency c :
         {t.SubTotal, t.ItemDiscountTotal, t.CheckDiscountTotal, t.DiscountTotal, t.ExtraTotal, t.SurchargeTotal, t.Total})
        EXPECT_EQ(c, Currency());
}

TEST_F(Totals, EveryLineTypeAndSign)
{
    const long food = AddLine(1, 0, "F", 3, 3.33); // 10.0 after its own rounding
    AddLine(1, 0, "B", 2, 5, 1);                   // 12
    AddLine(1, 0, "P", 1, 0, 0.5, food);           // 0.5
    AddLine(1, 0, "C", 1, 20, 2);                  // 22
    AddLine(1, 0, "D", 3, -1.5, 0, food);          // -1.5 whatever its quantity
    AddLine(1, 0, "Z", 1, -4);
    AddLine(1, 0, "S", 2, 3.25); // 3.25
    AddLine(1, 0, "X", 0, 2);
    AddLine(1, 0, "A", 1, -0.3);
    AddLine(1, 0, "I", 0, 99);             // counts nothing
    AddLine(1, 0, "F", 1, 100, 0, 0, "V"); // void: outside
    CheckTotals t;
    ASSERT_TRUE(getTotals(t, 1));
    EXPECT_EQ(t.SubTotal, C("44.5"));
    EXPECT_EQ(t.ItemDiscountTotal, C("-1.5"));
    EXPECT_EQ(t.CheckDiscountTotal, C("-4"));
    EXPECT_EQ(t.DiscountTotal, C("-5.5"));
    EXPECT_EQ(t.SurchargeTotal, C("3.3")); // the amount format's one decimal
    EXPECT_EQ(t.ExtraTotal, C("1.7"));
    EXPECT_EQ(t.Total, C("44")); // 44.5 + 3.3 - 5.5 + 1.7
}

TEST_F(Totals, CheckDiscountOfTenPercentOnTheBase)
{
    const long food = AddLine(1, 0, "F", 1, 100);
    const long disc = AddLine(1, 0, "D", 1, -10, 0, food);
    AddFormulaRow(disc, "10", "D");
    const long z = AddLine(1, 0, "Z", 1, 0);
    AddFormulaRow(z, "<TOTAL> * 10/100", "C");
    ASSERT_TRUE(WriteCheckTotals(1, 2));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {z}).toCurrency(), C("-9"));
    EXPECT_EQ(One("SELECT ItemSubTotal FROM P_Check WHERE id=1").toCurrency(), C("100"));
    EXPECT_EQ(One("SELECT DiscountTotal FROM P_Check WHERE id=1").toCurrency(), C("-19"));
    CheckTotals t;
    ASSERT_TRUE(getTotals(t, 1));
    EXPECT_EQ(t.Total, C("81"));
    // The price-changing statement carries the audit marker.
    EXPECT_EQ(One("SELECT LastUpdatedBy FROM P_Check WHERE id=1").toInt(), 7);
    EXPECT_EQ(One("SELECT LastUpdated FROM P_Check WHERE id=1").toString(), QStringLiteral("2026-03-04 12:00:00"));
    // A fixed price above the total would charge: the check discount stays at 0.
    Exec("UPDATE P_CheckDtlFormula SET DtlItemFormula='<TOTAL> - 200' WHERE CheckDtlId=?", {z});
    ASSERT_TRUE(WriteCheckTotals(1, 2));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {z}).toCurrency(), C("0"));
}

// A mistyped formula must not take the bill round to a negative amount.
TEST_F(Totals, AFormulaResultNoChargeComesNearPricesAsZero)
{
    AddLine(1, 0, "F", 1, 100);
    const long surcharge = AddLine(1, 0, "S", 1, 0);
    const struct {
        const char* formula;
        const char* price;
    } cases[] = {
        {"1e300", "0"},
        {"-1e300", "0"},
        {"<TOTAL> * 1e12", "0"},
        {"123456789.5", "123456789.5"},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM P_CheckDtlFormula");
        AddFormulaRow(surcharge, QString::fromLatin1(c.formula), "S");
        ASSERT_TRUE(WriteCheckTotals(1, 2)) << c.formula;
        EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {surcharge}).toCurrency(), C(c.price)) << c.formula;
        Currency due;
        ASSERT_TRUE(ReadAmountDue(1, due));
        EXPECT_EQ(due, C("100") + C(c.price)) << c.formula;
    }
}

TEST_F(Totals, EachSurchargeLineIsPricedByItsOwnFormula)
{
    AddLine(1, 0, "F", 2, 50);
    const long service = AddLine(1, 0, "S", 1, 0);
    AddFormulaRow(service, "<TOTAL> * 10/100", "S");
    const long fixed = AddLine(1, 0, "S", 1, 0);
    AddFormulaRow(fixed, "2.5", "S");
    const long noFormula = AddLine(1, 0, "S", 1, 1.75);
    ASSERT_TRUE(WriteCheckTotals(1, 2));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {service}).toCurrency(), C("10"));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {fixed}).toCurrency(), C("2.5"));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {noFormula}).toCurrency(), C("1.75"));
}

TEST_F(Totals, ItemDiscountCoversTheLineWithWhatHangsUnderIt)
{
    const long line = AddLine(1, 0, "F", 2, 5, 1); // 12
    AddLine(1, 0, "P", 2, 0, 1.5, line);           // 3
    AddLine(1, 0, "P", 1, 0, 9, line, "V");        // void: outside
    const long disc = AddLine(1, 0, "D", 0, 0, 0, line);
    AddFormulaRow(disc, "<TOTAL> * 50/100", "D");
    EXPECT_EQ(ItemDiscountBase(line), C("15"));
    ASSERT_TRUE(RefreshItemDiscount(line));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {disc}).toCurrency(), C("-7.5"));
    // A formula that comes out negative would charge: the discount stays at 0.
    Exec("UPDATE P_CheckDtlFormula SET DtlItemFormula='<TOTAL> - 100' WHERE CheckDtlId=?", {disc});
    ASSERT_TRUE(RefreshItemDiscount(line));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {disc}).toCurrency(), C("0"));
    // A line without a discount has nothing to re-price; a line that is gone is an error.
    EXPECT_TRUE(RefreshItemDiscount(AddLine(1, 0, "F", 1, 3)));
    EXPECT_FALSE(RefreshItemDiscount(9999));
}

// Each line is discounted once: an item of a set with its own discount takes its modifier
// with it, and the set's discount covers the rest.
TEST_F(Totals, ItemDiscountLeavesALineWithItsOwnDiscountToIt)
{
    const long set = AddLine(1, 0, "C", 1, 30);
    const long part = AddLine(1, 0, "F", 1, 4, 0, set);
    const long modifier = AddLine(1, 0, "P", 1, 0, 1, set);
    Exec("UPDATE P_CheckDtls SET SubParentId=? WHERE id=?", {part, modifier});
    AddLine(1, 0, "F", 1, 2, 0, set); // another item of the set
    EXPECT_EQ(ItemDiscountBase(set), C("37"));
    const long partDisc = AddLine(1, 0, "D", 0, -5, 0, part);
    EXPECT_EQ(ItemDiscountBase(part), C("5"));
    EXPECT_EQ(ItemDiscountBase(set), C("32"));
    // A discount cancelled with its line no longer takes it.
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=?", {partDisc});
    EXPECT_EQ(ItemDiscountBase(set), C("37"));
}

TEST_F(Totals, ItemDiscountsArePricedAsLinesSoChecksAddUp)
{
    // 15% of 2.30 is 0.345: two of them summed unpriced make 0.69 and round to 0.7 on one
    // check, but 0.3 each on two checks, so moving an item would lose 0.10.
    AddCheck(2, 2);
    const long a = AddLine(1, 0, "F", 1, 2.3);
    const long b = AddLine(1, 0, "F", 1, 2.3);
    for (long line : {a, b}) {
        const long disc = AddLine(1, 0, "D", 0, 0, 0, line);
        AddFormulaRow(disc, "<TOTAL> * 15/100", "D");
        ASSERT_TRUE(RefreshItemDiscount(line));
    }
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE ItemType='D' AND ParentId=?", {a}).toCurrency(), C("-0.3"));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE ItemType='D' AND ParentId=?", {b}).toCurrency(), C("-0.3"));
    CheckTotals one;
    ASSERT_TRUE(getTotals(one, 1));
    Exec("UPDATE P_CheckDtls SET CheckId=2 WHERE id=? OR ParentId=?", {b, b});
    CheckTotals first, second;
    ASSERT_TRUE(getTotals(first, 1));
    ASSERT_TRUE(getTotals(second, 2));
    EXPECT_EQ(one.ItemDiscountTotal, C("-0.6"));
    EXPECT_EQ(first.ItemDiscountTotal + second.ItemDiscountTotal, one.ItemDiscountTotal);
    EXPECT_EQ(first.Total + second.Total, one.Total);
}

TEST_F(Totals, StoredColumnsCountTheSurchargeOnceInTheAmountDue)
{
    // 50 of food, a 1.5 surcharge, 0.5 of extras: 52.0 due, whoever reads it.
    const long food = AddLine(1, 0, "F", 1, 50);
    AddLine(1, 0, "D", 1, -1, 0, food);
    const long s = AddLine(1, 0, "S", 1, 0);
    AddFormulaRow(s, "1.5", "S");
    AddLine(1, 0, "X", 0, 0.5);
    AddLine(1, 0, "A", 1, 1);
    ASSERT_TRUE(WriteCheckTotals(1));
    EXPECT_EQ(One("SELECT ItemSubTotal FROM P_Check WHERE id=1").toCurrency(), C("50"));
    EXPECT_EQ(One("SELECT DiscountTotal FROM P_Check WHERE id=1").toCurrency(), C("-1"));
    EXPECT_EQ(One("SELECT SurchargeTotal FROM P_Check WHERE id=1").toCurrency(), C("1.5"));
    EXPECT_EQ(One("SELECT ExtraTotal FROM P_Check WHERE id=1").toCurrency(), C("3"));
    Currency due;
    ASSERT_TRUE(ReadAmountDue(1, due));
    EXPECT_EQ(due, C("52"));
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("52"));
    CheckTotals t;
    ASSERT_TRUE(getTotals(t, 1));
    EXPECT_EQ(AmountDue(ToStored(t)), t.Total);
    EXPECT_FALSE(WriteCheckTotals(404));
    EXPECT_FALSE(ReadAmountDue(404, due));
}

TEST_F(Totals, ClosedCheckKeepsItsPricesAndVoidCheckItsTotals)
{
    AddLine(1, 0, "F", 1, 100);
    const long s = AddLine(1, 0, "S", 1, 4);
    AddFormulaRow(s, "<TOTAL> * 10/100", "S");
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=1");
    ASSERT_TRUE(WriteCheckTotals(1));
    // What the guest paid stays: the closed check's surcharge is not priced again.
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {s}).toCurrency(), C("4"));
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("104"));
    Exec("UPDATE P_Check SET CheckStatus='V' WHERE id=1");
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE CheckId=1");
    ASSERT_TRUE(WriteCheckTotals(1));
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("104"));
}

TEST_F(Totals, RefreshRepricesExtrasLastFromTheNewLines)
{
    qv::g().gShowExtra = true;
    Exec("UPDATE P_Formula SET Formula1='<TOTAL_PRICE>*10/100' WHERE id=1");
    AddLine(1, 0, "F", 1, 100);
    const long s = AddLine(1, 0, "S", 1, 0);
    AddFormulaRow(s, "5", "S");
    const long x = AddLine(1, 0, "X", 0, 0);
    Exec("UPDATE P_CheckDtls SET ExtraId=1 WHERE id=?", {x});
    ASSERT_TRUE(WriteCheckTotals(1, 1));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {x}).toCurrency(), C("10.5"));
}

// A press on a long check must not rewrite every priced line: a surcharge or extra whose price
// stands is left alone, one that moved is written.
TEST_F(Totals, RefreshWritesOnlyThePricesThatMoved)
{
    qv::g().gShowExtra = true;
    Exec("UPDATE P_Formula SET Formula1='<NO_OF_GUEST> * 2' WHERE id=1");
    Exec("UPDATE P_Check SET NumberOfGuest=3 WHERE id=1");
    AddLine(1, 0, "F", 1, 100);
    const long s = AddLine(1, 0, "S", 1, 0);
    AddFormulaRow(s, "5", "S");
    const long x = AddLine(1, 0, "X", 0, 0);
    Exec("UPDATE P_CheckDtls SET ExtraId=1 WHERE id=?", {x});
    ASSERT_TRUE(WriteCheckTotals(1, 1));
    Exec("CREATE TEMP TRIGGER no_reprice BEFORE UPDATE OF Price ON P_CheckDtls WHEN NEW.ItemType IN ('S','X')"
         " BEGIN SELECT RAISE(ABORT, 'repriced'); END");
    AddLine(1, 0, "F", 2, 10);
    ASSERT_TRUE(WriteCheckTotals(1, 1));
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("131"));
    Exec("DROP TRIGGER no_reprice");
    Exec("UPDATE P_Check SET NumberOfGuest=4 WHERE id=1");
    ASSERT_TRUE(WriteCheckTotals(1, 1));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE id=?", {x}).toCurrency(), C("8"));
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("133"));
}

// A change of the guests re-prices the charges per guest with the count, in its own write,
// whether or not the settings show the extras (the demo's tea per guest stayed at 8.0 for 4
// after the party became 3), and only while the count shown is still the stored one.
TEST_F(Totals, AChangeOfGuestsRepricesTheChargesPerGuest)
{
    Exec("UPDATE P_Formula SET Formula1='<NO_OF_GUEST> * 2',Item2='Condiments',Formula2='<NO_OF_GUEST> * 1' WHERE id=1");
    Exec("UPDATE P_Check SET NumberOfGuest=4 WHERE id=1");
    AddLine(1, 0, "F", 1, 100);
    for (int slot : {1, 2}) {
        const long x = AddLine(1, 0, "X", 0, 0);
        Exec("UPDATE P_CheckDtls SET ExtraId=? WHERE id=?", {slot, x});
    }
    for (bool shown : {false, true}) {
        qv::g().gShowExtra = shown;
        ASSERT_EQ(WriteCheckGuests(1, 4, 1), GuestsWrite::Done) << shown;
        ASSERT_EQ(WriteCheckGuests(1, 3, 1), GuestsWrite::Done) << shown;
        EXPECT_EQ(One("SELECT SUM(Price) FROM P_CheckDtls WHERE CheckId=1 AND ItemType='X'").toCurrency(), C("9")) << shown;
        EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("109")) << shown;
    }
    // Another workstation's count since the screen showed 2: nothing is written.
    EXPECT_EQ(WriteCheckGuests(1, 5, 1, 2.0), GuestsWrite::ChangedElsewhere);
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=1").toInt(), 3);
    EXPECT_EQ(WriteCheckGuests(1, 5, 1, 3.0), GuestsWrite::Done);
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("115"));
    // A closed check's guests and charges are what was paid.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=1");
    EXPECT_EQ(WriteCheckGuests(1, 2, 1), GuestsWrite::NotOpen);
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("115"));
    // A write that fails leaves the count and the charges as they were.
    Exec("UPDATE P_Check SET CheckStatus='O' WHERE id=1");
    Exec("CREATE TEMP TRIGGER no_reprice BEFORE UPDATE OF Price ON P_CheckDtls WHEN NEW.ItemType='X'"
         " BEGIN SELECT RAISE(ABORT, 'repriced'); END");
    EXPECT_EQ(WriteCheckGuests(1, 2, 1), GuestsWrite::Failed);
    Exec("DROP TRIGGER no_reprice");
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=1").toInt(), 5);
}

TEST(Money, WhatALineAddsToItsCheck)
{
    struct Case {
        const char* type;
        double quantity;
        const char* unit;
        const char* charge;
    };
    const Case cases[] = {{"F", 2, "4", "8"},       {"b", 3, "3.33", "10"}, {"C", 1, "20.04", "20"}, {"P", 0.5, "2.5", "1.2"},
                          {"D", 2, "-1.55", "-1.55"}, {"Z", 0, "-4.25", "-4.3"}, {"S", 1, "1.55", "1.6"}, {"X", 0, "8", "8"},
                          {"A", 1, "-0.35", "-0.4"}, {"I", 1, "99", "0"}};
    for (const Case& c : cases) EXPECT_EQ(LineCharge(QString::fromLatin1(c.type), c.quantity, C(c.unit)), C(c.charge)) << c.type;
}

} // namespace

// Extras, surcharges and check discounts keep their formula's result and are printed line by
// line in the amount format: the stored totals must be the sum of those printed amounts, or the
// bill's lines do not add up to what it charges.
TEST_F(Totals, FormulaPricedLinesAddUpToTheStoredTotals)
{
    qv::g().gShowExtra = true;
    Exec("UPDATE P_Formula SET Formula1='<NO_OF_GUEST>*0.75',Item2='Tax',Formula2='<NO_OF_GUEST>*0.25' WHERE id=1");
    Exec("UPDATE P_Check SET NumberOfGuest=3 WHERE id=1");
    AddLine(1, 0, "F", 1, 12.4);
    std::vector<long> charges;
    for (const char* formula : {"<TOTAL> * 12.5/100", "<TOTAL> * 12.5/100"}) { // 1.55 each
        charges.push_back(AddLine(1, 0, "S", 1, 0));
        AddFormulaRow(charges.back(), QString::fromLatin1(formula), "S");
    }
    charges.push_back(AddLine(1, 0, "Z", 1, 0)); // 0.93 off
    AddFormulaRow(charges.back(), "<TOTAL> * 7.5/100", "C");
    for (int slot : {1, 2}) { // 2.25 and 0.75
        charges.push_back(AddLine(1, 0, "X", 0, 0));
        Exec("UPDATE P_CheckDtls SET ExtraId=? WHERE id=?", {slot, charges.back()});
    }
    ASSERT_TRUE(WriteCheckTotals(1, 1));
    const auto printed = [](Currency c) {
        return *Currency::parse(qv::vb::FormatNumber(c.toDouble(), qv::g().gAmountFormat).remove(u','));
    };
    Currency surcharges, extras, discounts;
    for (long id : charges) {
        const Currency shown = printed(One("SELECT Price FROM P_CheckDtls WHERE id=?", {id}).toCurrency());
        const QString type = One("SELECT ItemType FROM P_CheckDtls WHERE id=?", {id}).toString();
        (type == QLatin1String("S") ? surcharges : type == QLatin1String("X") ? extras : discounts) += shown;
    }
    EXPECT_EQ(surcharges, C("3.2"));
    EXPECT_EQ(One("SELECT SurchargeTotal FROM P_Check WHERE id=1").toCurrency(), surcharges);
    EXPECT_EQ(One("SELECT ExtraTotal FROM P_Check WHERE id=1").toCurrency(), surcharges + extras);
    EXPECT_EQ(One("SELECT DiscountTotal FROM P_Check WHERE id=1").toCurrency(), discounts);
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(),
              C("12.4") + surcharges + extras + discounts);
    CheckTotals t;
    ASSERT_TRUE(getTotals(t, 1));
    EXPECT_EQ(t.DiscountTotal, t.ItemDiscountTotal + t.CheckDiscountTotal);
    EXPECT_EQ(t.Total, t.SubTotal + t.SurchargeTotal + t.DiscountTotal + t.ExtraTotal);
}

// A split's price adjustment is keyed on the amount pad, which takes more than one decimal; it
// is printed at one decimal like every charge, so the totals count it so.
TEST_F(Totals, KeyedAdjustmentsAddUpToTheStoredTotalsAsPrinted)
{
    AddLine(1, 0, "F", 1, 10);
    const std::vector<long> adjustments{AddLine(1, 0, "A", 1, 0.25), AddLine(1, 0, "A", 1, 0.25)};
    ASSERT_TRUE(WriteCheckTotals(1, 1));
    Currency printedSum;
    for (long id : adjustments) {
        const Currency price = One("SELECT Price FROM P_CheckDtls WHERE id=?", {id}).toCurrency();
        printedSum += *Currency::parse(qv::vb::FormatNumber(price.toDouble(), qv::g().gAmountFormat).remove(u','));
    }
    EXPECT_EQ(printedSum, C("0.6"));
    EXPECT_EQ(One("SELECT ExtraTotal FROM P_Check WHERE id=1").toCurrency(), printedSum);
    EXPECT_EQ(One("SELECT AmountDue FROM qryCheckAmountDue WHERE CheckId=1").toCurrency(), C("10") + printedSum);
}
