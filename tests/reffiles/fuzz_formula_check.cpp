// The formula editor's check fed many generated texts: tag fragments, operators, deep
// parentheses, texts past the formula box's limit. Each must end with an answer, valid or
// not, without a crash (the sanitizers watch) or a hang (CTest's time limit watches).
#include "core/bas_common.h"
#include "reffiles/MntFormulaLogic.h"
#include "support/FormulaGenerators.h"
#include "support/TestSupport.h"

#include <random>

using reffiles::MntFormulaLogic;

namespace {

class FormulaCheckFuzz : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gConn->Execute("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType) VALUES (1,12,'Soup','F')");
    }
    // The editor's check of one formula in slot 1 (named, so only the formula decides).
    bool Check(const QString& formula)
    {
        MntFormulaLogic e;
        e.set.name = QStringLiteral("Fuzz");
        e.set.slots[0].item = QStringLiteral("Line");
        e.set.slots[0].formula = formula;
        const bool valid = e.ValidFormula();
        user.shown.clear();
        return valid;
    }
};

TEST_F(FormulaCheckFuzz, TagFragmentsAndOperatorsAlwaysGetAnAnswer)
{
    const std::vector<std::string> vocabulary = {
        "<PRICE:",
        "<QUANTITY:",
        "<PRICE:12>",
        "<QUANTITY:12>",
        "<PRICE:>",
        "<",
        ">",
        ":",
        "12",
        "99",
        "123456789012345678901234567890",
        "<price:12>",
        "<TOTAL_PRICE>",
        "<total_price>",
        "<NO_OF_GUEST>",
        "<ORDER_SUBTOTAL>",
        "<TOTAL_FOOD_PRICE>",
        "+",
        "-",
        "*",
        "/",
        "(",
        ")",
        "iif(",
        ",",
        "=",
        "<>",
        " ",
        "0.1",
        "1e308",
    };
    std::mt19937 rng(40040u);
    for (int i = 0; i < 3000; ++i) {
        const QString text = QString::fromStdString(qvtest::RandomTokenText(rng, vocabulary, 30));
        Check(text); // either answer will do: it must come back
    }
}

TEST_F(FormulaCheckFuzz, WellFormedFormulasWithTagsStayValid)
{
    std::mt19937 rng(4004u);
    for (int i = 0; i < 1500; ++i) {
        // A valid formula with a tag in front stays valid unless its value is not a number.
        const QString body = QString::fromStdString(qvtest::RandomFormula(rng, 4));
        const QString text = QStringLiteral("<PRICE:12>*0+<QUANTITY:12>*0+") + body;
        const bool valid = Check(text);
        EXPECT_EQ(valid, Check(body)) << text.toStdString();
    }
}

TEST_F(FormulaCheckFuzz, DeepNestingAndLongTextsAreBounded)
{
    for (int depth : {10, 100, 1000, 100000}) {
        const QString text = QString(depth, u'(') + QStringLiteral("<TOTAL_PRICE>") + QString(depth, u')');
        Check(text);
        Check(QString(depth, u'(')); // unbalanced
        Check(QStringLiteral("<PRICE:") + QString(depth, u'9') + u'>');
        Check(QString(depth, u'<'));
        Check(QString(depth, u'-') + u'1');
    }
    // A formula past the box's 100 characters is still checked the same way.
    QString sum = QStringLiteral("1");
    while (sum.size() < 300) sum += QStringLiteral("+<NO_OF_GUEST>");
    EXPECT_TRUE(Check(sum));
}

} // namespace
