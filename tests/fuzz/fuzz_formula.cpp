// The extra-charge formulas: the checker the formula record and editor use (tags standing for
// numbers, item codes looked up) and the evaluator that prices a check's extras from its lines.
// A formula is typed by the manager, or comes with a database: whatever it holds, the checker
// answers, the evaluator never crashes, and a price it gives stays within what a check can sum.
//
// Input: a few check lines (type, parent, price, quantity, void, item code), the guests, then
// the formula's text.
#include "FuzzSupport.h"

#include "rules/FormulaEval.h"
#include "rules/Formulas.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases();
    // Items whose codes the tags <PRICE:n> and <QUANTITY:n> may name.
    for (int code = 1; code <= 5; ++code)
        qvfuzz::Exec(QStringLiteral("INSERT INTO P_FoodItem (id, FoodCode, descriptionLang1) VALUES (?, ?, 'Item')"),
                     {code, code * 10});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Input in(data, size);
    qv::rules::FormulaSource source;
    source.checkId = 1;
    const int lines = in.Byte() % 7;
    static const char kTypes[] = "FBCDPMXSZ";
    for (int i = 0; i < lines; ++i) {
        qv::rules::FormulaLine l;
        l.id = i + 1;
        l.type = QString(QLatin1Char(kTypes[in.Byte() % 9]));
        const int parent = in.Byte() % 4;
        l.parentId = parent <= i ? parent : 0;
        // Prices and quantities a real check holds: up to 6,553.5 a line, 255 of an item.
        l.price = qv::Currency::fromRaw(static_cast<int64_t>(in.Number(0)) * 1000 - 3276800);
        l.adjustment = qv::Currency::fromRaw(static_cast<int64_t>(in.Byte()) * 1000);
        l.quantity = in.Byte();
        l.isVoid = in.Flag();
        l.foodCode = qv::Value(static_cast<int>(in.Byte() % 6) * 10);
        source.lines.push_back(l);
    }
    source.guests = in.Byte();
    const QString formula = QString::fromUtf8(in.Rest());

    // The evaluator and its test agree.
    QString error;
    const std::optional<double> value = qv::rules::EvalFormula(formula, &error);
    qvfuzz::Require(value.has_value() == qv::rules::IsValidFormula(formula), "EvalFormula and IsValidFormula disagree");
    if (value)
        qvfuzz::Require(std::isfinite(*value), "a formula's value is not finite");
    else
        qvfuzz::Require(!error.isEmpty(), "a refused formula says nothing");

    // The checker, with the item codes looked up.
    const bool valid = qv::rules::ValidFormula(formula);
    // The price over the lines: a formula that cannot be evaluated prices 0.
    const qv::Currency price = qv::rules::PriceFromFormula(formula, source);
    qvfuzz::Require(std::fabs(price.toDouble()) < 1e11, "a price beyond any a check can sum");
    if (!valid && formula.indexOf(u'<') < 0) qvfuzz::Require(price == qv::Currency(), "a refused formula was priced");
    return 0;
}
