// Price formulas: each tag on a fixture check, validation, extras, and that a formula is
// never handed to the database.
#include "RulesFixture.h"
#include "rules/Formulas.h"

using namespace qv::rules;
using qv::Currency;

namespace {

Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class Formulas : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddItem(10, 12, "F", 5);
        AddItem(11, 13, "B", 3);
        AddItem(12, 14, "C", 20);
        AddCheck(1, 4);
        // Food: 2 x (5 + 1) = 12, a modifier of 0.5 under it, an item discount of -1.25 under it.
        food = AddLine(1, 10, "F", 2, 5, 1);
        AddLine(1, 0, "P", 1, 0, 0.5, food);
        AddLine(1, 0, "D", 1, -1.25, 0, food);
        AddLine(1, 10, "F", 1, 5.55, 0);      // second line of item 12: 5.55 -> 5.6
        AddLine(1, 10, "F", 3, 5, 0, 0, "V"); // void: never counts
        // Beverage 3 x 3.33 = 9.99 -> 10.0.
        AddLine(1, 11, "B", 3, 3.33);
        // A set at 20 with adjustment 2 (set amount ignores it) and a part under it.
        const long set = AddLine(1, 12, "C", 1, 20, 2);
        AddLine(1, 10, "F", 1, 0, 1.5, set);
        AddLine(1, 0, "S", 1, 4);
        AddLine(1, 0, "Z", 1, -3);
        AddLine(1, 0, "X", 0, 7);
    }
    long food = 0;
};

TEST_F(Formulas, EachTagPricesFromTheCheck)
{
    struct Case {
        const char* formula;
        const char* price;
    };
    const Case cases[] = {
        {"15", "15"},
        {"<NO_OF_GUEST>*5", "20"},
        // 12 + 0.5 - 1.2 (round(-1.25, 1), half to even) + 5.6 = 16.9
        {"<TOTAL_FOOD_PRICE>", "16.9"},
        {"<TOTAL_BEVERAGE_PRICE>", "10"},
        // set 1 x 20 + its part 1 x 1.5
        {"<TOTAL_SET_PRICE>", "21.5"},
        // 12 + 0.5 - 1.2 + 5.6 + 10 + 22 + 1.5 (no S, Z, X)
        {"<ORDER_SUBTOTAL>", "50.4"},
        // the same plus S 4 and Z -3
        {"<TOTAL_PRICE>", "51.4"},
        // first live line of code 12: 5 + 1; quantity of its live lines 2 + 1 + 1
        {"<PRICE:12>", "6"},
        {"<QUANTITY:12>", "4"},
        {"<PRICE:12>*<QUANTITY:12>", "24"},
        {"<PRICE:12> + <PRICE:12>", "12"},
        {"iif(<NO_OF_GUEST> > 3, round(<TOTAL_FOOD_PRICE>*0.1, 1), 0)", "1.7"},
        {"<PRICE:12>*<PRICE:13>", "0"}, // a second item tag is left: not a formula
        {"<PRICE:99>", "0"},            // no such item on the check
        {"<QUANTITY:14> * 2", "2"},
        {"10/4", "2.5"},
        {"<TOTAL_FOOD_PRICE> - 20", "-3.1"},
        {"-<TOTAL_FOOD_PRICE> * -1", "16.9"},
    };
    for (const Case& c : cases) EXPECT_EQ(getPriceFromFormula(QString::fromLatin1(c.formula), 1), C(c.price)) << c.formula;
}

TEST_F(Formulas, ValidationOfTagsAndExpressions)
{
    struct Case {
        const char* formula;
        bool valid;
        bool warned;
    };
    const Case cases[] = {
        {"<TOTAL_PRICE>*0.1", true, false},
        {"<PRICE:12>*<QUANTITY:13>", true, false},
        {"iif(<NO_OF_GUEST> >= 6, <TOTAL_PRICE>*0.15, 0)", true, false},
        {"<PRICE:12>*<PRICE:13>", false, false},
        {"<PRICE:77>*2", false, true},
        {"<QUANTITY:>", false, false},
        {"<PRICE:abc>", false, false},
        {"<TOTAL>*2", false, false},
        {"", false, false},
        {"1 +", false, false},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        EXPECT_EQ(ValidFormula(QString::fromLatin1(c.formula)), c.valid) << c.formula;
        EXPECT_EQ(WasShown(3691), c.warned) << c.formula;
    }
    ASSERT_FALSE(ValidFormula(QStringLiteral("<PRICE:77>")));
    EXPECT_TRUE(user.shown.back().message.contains(QStringLiteral("77")));
}

TEST_F(Formulas, GetIDFromTagReadsTheFirstTagOfItsKind)
{
    QString tagText;
    EXPECT_EQ(getIDFromTag(QStringLiteral("2*<PRICE:12>+<PRICE:13>"), QStringLiteral("<PRICE:>"), false, tagText), 12);
    EXPECT_EQ(tagText, QStringLiteral("<PRICE:12>"));
    EXPECT_EQ(getIDFromTag(QStringLiteral("2*3"), QStringLiteral("<PRICE:>"), false, tagText), 0);
    EXPECT_TRUE(tagText.isEmpty());
    EXPECT_EQ(getIDFromTag(QStringLiteral("<PRICE:12"), QStringLiteral("<PRICE:>"), false, tagText), -1);
    EXPECT_EQ(getIDFromTag(QStringLiteral("<QUANTITY:99>"), QStringLiteral("<QUANTITY:>"), true, tagText), -2);
}

TEST_F(Formulas, ATagCodeReadsAsANumberTakenToTheNearestWholeNumber)
{
    struct Case {
        const char* formula;
        long code;
        const char* tag;
    };
    const Case cases[] = {
        {"<PRICE:12.0>*2", 12, "<PRICE:12.0>"},
        {"<PRICE: 12 >", 12, "<PRICE: 12 >"},
        {"<PRICE:11.6>", 12, "<PRICE:11.6>"},
        {"<PRICE:1.2e1>", 12, "<PRICE:1.2e1>"},
        {"<PRICE:9876543210>", 9876543210L, "<PRICE:9876543210>"}, // ten digits, as the code box keeps them
        {"<PRICE:0>", -1, ""},
        {"<PRICE:0.4>", -1, ""}, // the nearest whole number is 0: no item
        {"<PRICE:-12>", -1, ""},
        {"<PRICE:12a>", -1, ""},
        {"<PRICE:>", -1, ""},
        {"<PRICE:99999999999>", 99999999999L, "<PRICE:99999999999>"}, // read whole, though no item has it
    };
    for (const Case& c : cases) {
        QString tagText;
        EXPECT_EQ(getIDFromTag(QString::fromLatin1(c.formula), QStringLiteral("<PRICE:>"), false, tagText), c.code) << c.formula;
        EXPECT_EQ(tagText, QString::fromLatin1(c.tag)) << c.formula;
    }
    // Priced as the tag of the whole code, and valid as it.
    EXPECT_EQ(getPriceFromFormula(QStringLiteral("<PRICE:12.0>"), 1), getPriceFromFormula(QStringLiteral("<PRICE:12>"), 1));
    EXPECT_EQ(getPriceFromFormula(QStringLiteral("<QUANTITY:12.0>"), 1), C("4"));
    EXPECT_TRUE(ValidFormula(QStringLiteral("<PRICE:12.0>*<QUANTITY:13.0>")));
}

TEST_F(Formulas, AFormulaThatCannotBeWorkedOutIsToldAtTheWorkstationAndLogged)
{
    // Per guest: a check without guests divides by 0.
    Exec("UPDATE P_Formula SET Formula1='<TOTAL_PRICE>/<NO_OF_GUEST>' WHERE id=1");
    AddCheck(2, 0);
    ASSERT_TRUE(SetExtraPrice(1, 2));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE CheckId=2 AND ItemType='X'").toCurrency(), Currency());
    ASSERT_TRUE(WasShown(41060));
    EXPECT_TRUE(user.shown.back().message.contains(QStringLiteral("<TOTAL_PRICE>/<NO_OF_GUEST>")));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("<TOTAL_PRICE>/<NO_OF_GUEST>")));
    // Told once for the check, not on every touch of it.
    const size_t told = user.shown.size();
    ASSERT_TRUE(RefreshExtra(1, 2));
    EXPECT_EQ(user.shown.size(), told);
    // A check it can price says nothing.
    AddCheck(3, 4);
    ASSERT_TRUE(SetExtraPrice(1, 3));
    EXPECT_EQ(user.shown.size(), told);
}

TEST_F(Formulas, AFormulaNeverReachesTheDatabase)
{
    const char* hostile[] = {
        "(SELECT 5)",
        "1; DROP TABLE P_Check",
        "1 FROM xdummy; DELETE FROM P_Check; SELECT 1",
        "sqlite_version()",
        "qv_now()",
        "'a'||'b'",
        "<NO_OF_GUEST>) FROM P_Check --",
    };
    for (const char* f : hostile) {
        EXPECT_FALSE(ValidFormula(QString::fromLatin1(f))) << f;
        EXPECT_EQ(getPriceFromFormula(QString::fromLatin1(f), 1), Currency()) << f;
    }
    EXPECT_EQ(Count("P_Check"), 1);
}

TEST_F(Formulas, ExtrasAreAddedOnceAndRepricedOnlyWithShowExtra)
{
    AddCheck(2, 4);
    ASSERT_TRUE(SetExtraPrice(1, 2));
    ASSERT_TRUE(SetExtraPrice(1, 2));
    EXPECT_EQ(Count("P_CheckDtls", "CheckId=2 AND ItemType='X'"), 1);
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE CheckId=2 AND ItemType='X'").toCurrency(), Currency::fromUnits(20));

    Exec("UPDATE P_Check SET NumberOfGuest=6 WHERE id=2");
    qv::g().gShowExtra = false;
    ASSERT_TRUE(RefreshExtra(1, 2));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE CheckId=2 AND ItemType='X'").toCurrency(), Currency::fromUnits(20));
    qv::g().gShowExtra = true;
    ASSERT_TRUE(RefreshExtra(1, 2));
    EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE CheckId=2 AND ItemType='X'").toCurrency(), Currency::fromUnits(30));

    AddCheck(3, 4);
    ASSERT_TRUE(SetExtraPrice(2, 3)); // dinner has no formula set
    EXPECT_EQ(Count("P_CheckDtls", "CheckId=3"), 0);
}

TEST_F(Formulas, SlotsOfAFormulaSet)
{
    Exec("UPDATE P_Formula SET Item3='Service',Formula3='<TOTAL_PRICE>*0.1',SuppressZero3=0 WHERE id=1");
    FormulaRecord rec;
    GetFormula(1, rec);
    EXPECT_EQ(rec.FormulaName, QStringLiteral("Lunch"));
    QString name, formula;
    bool suppress = true;
    GetFormulaSlot(rec, name, formula, suppress, 3);
    EXPECT_EQ(name, QStringLiteral("Service"));
    EXPECT_EQ(formula, QStringLiteral("<TOTAL_PRICE>*0.1"));
    EXPECT_FALSE(suppress);
    GetFormulaSlot(rec, name, formula, suppress, 2);
    EXPECT_TRUE(name.isEmpty());
    GetFormula(404, rec);
    EXPECT_TRUE(rec.FormulaName.isEmpty());
    EXPECT_TRUE(rec.Item[0].isEmpty());
}

} // namespace
