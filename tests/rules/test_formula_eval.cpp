/*
 * Checks the formula evaluator through its two entry points: EvalFormula, which gives a number or
 * an error message, and IsValidFormula, which has to agree with it. Tables of expressions run
 * through ExpectValue or ExpectInvalid and pin down precedence, rounding, logic and what is
 * refused. Later tests push length and nesting to their limits, then feed in random bytes, random
 * tokens and generated formulas. Those have no expected numbers, so they are held to general
 * rules, such as a finite value coming without a message. Their generators use fixed seeds, so a
 * failing input comes up again on the next run.
 */
#include "rules/FormulaEval.h"
#include "support/FormulaGenerators.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using qv::rules::EvalFormula;
using qv::rules::IsValidFormula;

namespace {

struct ValueCase {
    const char* expr;
    double expected;
};

void ExpectValue(const ValueCase& c)
{
    QString error;
    const auto v = EvalFormula(QString::fromUtf8(c.expr), &error);
    // A failed ASSERT leaves only this helper, so the value is not read when there is none, and
    // the caller's loop still goes on to the next case.
    ASSERT_TRUE(v.has_value()) << c.expr << ": " << error.toStdString();
    // Compares with a tolerance of a few units in the last place, since fractions such as 0.15
    // have no exact binary form.
    EXPECT_DOUBLE_EQ(*v, c.expected) << c.expr;
    EXPECT_TRUE(error.isEmpty()) << c.expr;
    EXPECT_TRUE(IsValidFormula(QString::fromUtf8(c.expr))) << c.expr;
}

// A refusal has three parts that must agree: no value, a message, and false from IsValidFormula.
// Only the first 60 characters are printed, because the limit tests pass in formulas thousands of
// characters long.
void ExpectInvalid(const QString& expr)
{
    QString error;
    const auto v = EvalFormula(expr, &error);
    EXPECT_FALSE(v.has_value()) << expr.left(60).toStdString() << " gave " << v.value_or(0);
    EXPECT_FALSE(error.isEmpty()) << expr.left(60).toStdString();
    EXPECT_FALSE(IsValidFormula(expr)) << expr.left(60).toStdString();
}

} // namespace

TEST(FormulaEval, FormulasAsWrittenByUsersAfterTagReplacement)
{
    // The guest conditions are tried at their edge: 4>4 is false and gives 0, while 8>=8 is true
    // and gives 300*0.1 = 30.
    const ValueCase cases[] = {
        {"15", 15},
        {"250*0.1", 25},               // <TOTAL_PRICE>*0.1
        {"iif(5>4, 200*0.15, 0)", 30}, // iif(<NO_OF_GUEST>>4, <TOTAL>*0.15, 0)
        {"iif(4>4, 200*0.15, 0)", 0},
        {"round(123.4*0.1,1)", 12.3}, // round(<TOTAL_FOOD_PRICE>*0.1,1)
        {"-250*10/100", -25},         // -<TOTAL>*10/100
        {"4*5", 20},                  // <NO_OF_GUEST>*5
        {"iif(8>=8, 300*0.1, 0)", 30},
    };
    for (const auto& c : cases) ExpectValue(c);
}

TEST(FormulaEval, ArithmeticAndPrecedence)
{
    const ValueCase cases[] = {
        {"1+2*3", 7},      {"(1+2)*3", 9},   {"10-4-3", 3}, {"12/4/3", 1}, {"7/2", 3.5},   {"2^3^2", 64}, // ^ is left-associative
        {"2^-1", 0.5},                                                                                    // signed exponent
        {"2^3*2", 16},     {"-2^2", -4}, // unary minus binds looser than ^
        {"(-2)^2", 4},     {"-3*-2", 6},     {"--3", 3},    {"+3", 3},     {"- + - 3", 3}, {"5--3", 8},
        {"7\\2", 3},       {"-7\\2", -3},    // truncates toward zero
        {"7.5\\2", 4},                       // operands rounded half to even first: 8\2
        {"6.5\\2", 3},                       // 6\2
        {"2*7\\2", 7},                       // * before \  : (2*7)\2
        {"7\\2*2", 1},                       // 7\(2*2)
        {"7 mod 3", 1},    {"-7 mod 3", -1}, // sign of the dividend
        {"7 MOD -3", 1},   {"5.5 mod 2", 0}, // 6 mod 2
        {"9 mod 6\\2", 0},                   // \ before mod: 9 mod 3
        {"7 mod 3*2", 1},                    // 7 mod 6
        {"1+7 mod 3", 2},                    // mod before +
        {"1.5e2", 150},    {"1E-2", 0.01},   {".5", 0.5},   {"1.", 1},     {"007", 7},     {" \t1 +\n 2 \r", 3},
    };
    for (const auto& c : cases) ExpectValue(c);
}

TEST(FormulaEval, ComparisonsAndLogic)
{
    // True is -1, which has all bits set, so the same bitwise operators serve for logic and for
    // numbers: 6 and 3 is 110 with 011, giving 010 = 2. The grouping rows are picked to tell: -1
    // or -1 and 0 is -1 with AND first, but would be 0 with OR first.
    const ValueCase cases[] = {
        {"1+2=3", -1},
        {"1+2<>3", 0},
        {"3>2", -1},
        {"2>=2", -1},
        {"1<=0", 0},
        {"1<2", -1},
        {"1<2<3", -1}, // (1<2) is -1, and -1<3
        {"not 0", -1},
        {"NOT -1", 0},
        {"not 1", -2},      // bitwise, as the original engine
        {"not 1=2", -1},    // NOT binds looser than =
        {"not 0 and 0", 0}, // (NOT 0) AND 0
        {"1=1 and 2=2", -1},
        {"1=1 AND 2=3", 0},
        {"1=2 or 2=2", -1},
        {"-1 or -1 and 0", -1}, // AND before OR
        {"-1 or 0 xor -1", 0},  // OR before XOR
        {"-1 xor -1", 0},
        {"-1 xor 0", -1},
        {"6 and 3", 2},
        {"6 or 3", 7},
        {"6 xor 3", 5},
        {"iif(1=1, 2, 3)", 2},
        {"IIF(1=2, 2, 3)", 3},
        {"iif(2, 2, 3)", 2},   // any non-zero is true
        {"iif(1, 5, 1/0)", 5}, // the branch not taken may not be computable
        {"iif(0, 1/0, 7)", 7},
        {"iif(0, iif(1, 1/0, 2), 9)", 9},
        {"iif(1>0, iif(2>3, 1, 2), 3)*10", 20},
        {"iif(3 > 2 and 2 > 1, 100, 0)", 100},
    };
    for (const auto& c : cases) ExpectValue(c);
}

TEST(FormulaEval, FunctionsRoundHalfToEvenOnDecimalValue)
{
    // Ties are judged on the decimal digits, not on the binary value. 2.675 lies midway between
    // 2.67 and 2.68 and goes to the even 8, and 99.95 goes from 99.9 up to 100. INT and FIX differ
    // only below zero, as -2.5 shows with -3 and -2. The last row is 3*2 + -1 = 5.
    const ValueCase cases[] = {
        {"round(2.5)", 2},
        {"round(3.5)", 4},
        {"round(-2.5)", -2},
        {"round(0.5)", 0},
        {"round(1.5)", 2},
        {"round(2.51)", 3},
        {"round(2.4)", 2},
        {"round(0.125,2)", 0.12},
        {"round(0.135,2)", 0.14},
        {"round(-0.125,2)", -0.12},
        {"round(2.675,2)", 2.68}, // binary 2.67499999..., decimally a tie
        {"round(1.005,2)", 1.0},  // tie, even 0 stays
        {"round(0.15,1)", 0.2},
        {"round(0.25,1)", 0.2},
        {"round(0.05,1)", 0},
        {"round(0.06,1)", 0.1},
        {"round(0.04,1)", 0},
        {"round(99.95,1)", 100}, // carry into a new digit
        {"round(123.456,1)", 123.5},
        {"round(1234.5678, 2.5)", 1234.57}, // decimals rounded half to even too
        {"round(15,0)", 15},
        {"round(1e20,2)", 1e20},
        {"round(0.000001,2)", 0},
        {"round(1.23456789,30)", 1.23456789},
        {"Round ( 2.5 )", 2},
        {"int(2.7)", 2},
        {"int(-2.5)", -3}, // floor
        {"int(-2)", -2},
        {"fix(2.7)", 2},
        {"fix(-2.5)", -2}, // toward zero
        {"abs(-3)", 3},
        {"ABS(3)", 3},
        {"sgn(-0.5)", -1},
        {"sgn(0)", 0},
        {"sgn(7)", 1},
        {"int(7/2)*2+fix(-1.9)", 5},
    };
    for (const auto& c : cases) ExpectValue(c);
}

TEST(FormulaEval, NegativeZeroComesBackAsZero)
{
    const auto v = EvalFormula(QStringLiteral("0*-1"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, 0.0);
    // In floating point 0 times -1 is minus zero, which compares equal to 0.0, so the check above
    // cannot tell them apart; only the sign bit does.
    EXPECT_FALSE(std::signbit(*v));
}

TEST(FormulaEval, DecimalPointDoesNotFollowTheLocale)
{
    // A default-constructed QLocale is the current default, kept here so that it can be put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto dot = EvalFormula(QStringLiteral("1.5+1"));
    const auto comma = EvalFormula(QStringLiteral("1,5+1"));
    // Put back before the first ASSERT, because a failed ASSERT leaves the test at once and the
    // German default would carry over into later tests.
    QLocale::setDefault(saved);
    ASSERT_TRUE(dot.has_value());
    EXPECT_DOUBLE_EQ(*dot, 2.5);
    // A comma only separates function arguments, so it is refused here even though German writes
    // one and a half as 1,5.
    EXPECT_FALSE(comma.has_value());
}

TEST(FormulaEval, InvalidFormulasAreRefused)
{
    // Refusals come from the grammar as well as from the values. 1e308*10 has two finite operands
    // but no finite product, and 0^-1 would divide by zero. Words that a database would
    // understand, such as select, are no better here than any unknown name.
    const char* cases[] = {
        "",
        "   ",
        "foo(1)",
        "max(1,2)",
        "min(1,2)",
        "x",
        "true",
        "<PRICE:12>*2", // a second item tag that was not replaced
        "10+<QUANTITY:13>",
        "<total_price>*0.1", // lower-case tag is not recognised
        "1/0",
        "1/(2-2)",
        "5\\0",
        "5\\0.4", // 0.4 rounds to 0
        "5 mod 0",
        "(1+2",
        "1+2)",
        "()",
        "1 2",
        "1.2.3",
        "1,2",
        "1+",
        "*1",
        "mod 3",
        "1 mod",
        "select 1",
        "1;drop table x",
        "'abc'",
        "\"abc\"",
        "1 -- comment",
        "1 = not 0", // NOT is looser than =, so it cannot be an operand there
        "iif(1,2)",
        "iif(1,2,3,4)",
        "iif(1, 2, 3",
        "iif(0, foo, 1)", // the branch not taken must still be a formula
        "iif(1, 1, (2)",
        "round()",
        "round(1,2,3)",
        "round(2.5,-1)",
        "abs 3",
        "abs(3",
        "int",
        "1e999",
        "1e",
        "10^400",     // overflow
        "(-8)^(1/3)", // not a real number
        "0^-1",
        "1e308*10",
        "1e30 and 1",     // too large for the whole-number operators
        "\xEF\xBC\x91+1", // full-width digit one
        "1 & 2",
        "#1#",
        "[x]",
    };
    // Read as UTF-8 because one row holds the bytes of a full-width digit, which must not pass for
    // an ordinary 1.
    for (const char* c : cases) ExpectInvalid(QString::fromUtf8(c));
}

TEST(FormulaEval, LimitsOnLengthAndNesting)
{
    // Long but flat formulas are fine up to the length limit.
    QString flat = QStringLiteral("1");
    while (flat.size() + 2 <= 10000) flat += QStringLiteral("+1");
    const auto sum = EvalFormula(flat);
    ASSERT_TRUE(sum.has_value());
    // The loop stops at 9999 characters, which are 5000 ones and 4999 plus signs, so the sum is
    // (9999 + 1) / 2 = 5000.
    EXPECT_DOUBLE_EQ(*sum, double((flat.size() + 1) / 2));
    // Two more characters make 10001, just over the limit.
    ExpectInvalid(flat + QStringLiteral("+1"));
    // Blanks count towards the length too: without them this would be the valid formula 1.
    ExpectInvalid(QString(10001, QLatin1Char(' ')) + QStringLiteral("1"));

    auto nested = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QStringLiteral("1") + QString(depth, QLatin1Char(')'));
    };
    // 150 levels must work and 300 must not. The exact limit in between is left open, so it can
    // move within that range without breaking the test.
    const auto ok = EvalFormula(nested(150));
    ASSERT_TRUE(ok.has_value());
    EXPECT_DOUBLE_EQ(*ok, 1);
    ExpectInvalid(nested(300));
    ExpectInvalid(nested(5000));
    ExpectInvalid(QString(5000, QLatin1Char('(')));
    // Signs need no brackets, yet a long run of them must be refused as well, although a short one
    // such as --3 is valid. This formula and the four after it stay below 10000 characters, the
    // longest having 8001, so it is not their length that refuses them.
    ExpectInvalid(QString(3000, QLatin1Char('-')) + QStringLiteral("1"));
    ExpectInvalid(QStringLiteral("2^") + QString(3000, QLatin1Char('-')) + QStringLiteral("1"));
    ExpectInvalid(QStringLiteral("not ").repeated(2000) + QStringLiteral("0"));
    ExpectInvalid(QStringLiteral("abs(").repeated(1000) + QStringLiteral("1") + QString(1000, QLatin1Char(')')));
    ExpectInvalid(QStringLiteral("iif(1,").repeated(1000) + QStringLiteral("1"));
}

namespace {

// Whatever the input, the answer is either a finite value without a message
// or nothing with a message, and the convenience check agrees.
void ExpectWellBehaved(const QString& s)
{
    QString error;
    const auto v = EvalFormula(s, &error);
    if (v) {
        // Infinity and NaN must come back as errors, never as values.
        EXPECT_TRUE(std::isfinite(*v)) << s.toStdString();
        EXPECT_TRUE(error.isEmpty()) << s.toStdString();
    } else {
        EXPECT_FALSE(error.isEmpty()) << s.toStdString();
    }
    EXPECT_EQ(IsValidFormula(s), v.has_value()) << s.toStdString();
}

} // namespace

TEST(FormulaEval, RandomBytesNeverCrash)
{
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> len(0, 60);
    // Drawn as int and cast later, since the standard does not allow uniform_int_distribution over
    // a character type.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 4000; ++i) {
        QByteArray bytes;
        const int n = len(rng);
        for (int k = 0; k < n; ++k) bytes.append(static_cast<char>(byte(rng)));
        // Alternates two readings of the bytes. Latin-1 turns each byte into one character,
        // control characters included, while UTF-8 decoding also brings in replacement characters
        // for broken sequences.
        ExpectWellBehaved(i % 2 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes));
    }
}

TEST(FormulaEval, RandomTokenSequencesNeverCrash)
{
    // Whole tokens get deeper into the evaluator than random bytes do. The numbers sit at the
    // edges: 1e308 is close to the largest double, 1e-320 is below the normal range, and
    // 9223372036854775807 is the largest signed 64-bit integer, which as a double rounds up to one
    // more than that type can hold.
    const std::vector<std::string> vocabulary = {
        "0",     "1",    "2.5",        ".5",    "1e3",  "1e308",  "1e-320", "9223372036854775807",
        "+",     "-",    "*",          "/",     "\\",   "^",      "(",      ")",
        ",",     "=",    "<>",         "<",     ">",    "<=",     ">=",     " mod ",
        " and ", " or ", " not ",      " xor ", "iif(", "round(", "int(",   "fix(",
        "abs(",  "sgn(", "<PRICE:12>", " ",     "e",    ".",
    };
    std::mt19937 rng(977u);
    std::uniform_int_distribution<int> len(0, 40);
    // Both ends of the range are included, hence size() - 1.
    std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
    for (int i = 0; i < 6000; ++i) {
        std::string s;
        const int n = len(rng);
        for (int k = 0; k < n; ++k) s += vocabulary[pick(rng)];
        ExpectWellBehaved(QString::fromStdString(s));
    }
}


TEST(FormulaEval, RandomWellFormedFormulasFailOnlyOnTheirValues)
{
    std::mt19937 rng(4242u);
    int evaluated = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString expr = QString::fromStdString(qvtest::RandomFormula(rng, 6));
        QString error;
        const auto v = EvalFormula(expr, &error);
        if (v) {
            EXPECT_TRUE(std::isfinite(*v)) << expr.toStdString();
            ++evaluated;
            continue;
        }
        // The generated formulas are meant to be well formed, so only errors about values are
        // accepted, and a syntax message fails the test. The match is on the wording, so a change
        // to these messages in the evaluator has to be made here too.
        const bool valueError = error.contains(QLatin1String("division by zero")) ||
                                error.contains(QLatin1String("not a finite number")) ||
                                error.contains(QLatin1String("too large"));
        EXPECT_TRUE(valueError) << expr.toStdString() << ": " << error.toStdString();
    }
    // Most generated formulas have a value; if none had, the test would prove nothing.
    EXPECT_GT(evaluated, 1000);
}
