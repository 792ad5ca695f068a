#pragma once
// Price formulas: tags replaced by the check's amounts, the rest evaluated by our own
// expression evaluator (FormulaEval), and the formula extras of a meal period.
#include "core/Currency.h"
#include "core/Value.h"
#include "rules/RulesTypes.h"

#include <QString>
#include <vector>

namespace qv::rules {

// The item code of the first tag of this kind ("<PRICE:>" or "<QUANTITY:>") in the formula:
// 0 when there is none (tagText empty), -1 when the tag cannot be read, -2 when `validate`
// is on and no food item has the code (text 3691 is shown).
long getIDFromTag(const QString& formula, const QString& tag, bool validate, QString& tagText);
// True when the formula, with its tags standing for numbers, can be evaluated.
bool ValidFormula(const QString& formula);
// The formula's price for the check; 0 when it cannot be evaluated.
Currency getPriceFromFormula(const QString& formula, long checkId);

// A line of the check as the formula tags read it.
struct FormulaLine {
    long id = 0;
    QString type; // upper case
    long parentId = 0; // 0: none
    Currency price;
    Currency adjustment;
    double quantity = 0;
    bool isVoid = false;
    Value foodCode;
    double extraId = 0;   // X lines: the formula slot that prices them
    Value chargeFormula; // S and Z lines: the formula they are priced by; nothing when none
};
// What the tags of a check's formulas read, read once for the several formulas of one refresh
// (every line, void ones included, and the guests). A caller that changes a price writes it
// here too, so the next formula sees it as it would after a fresh read.
struct FormulaSource {
    long checkId = 0;
    std::vector<FormulaLine> lines;
    double guests = 0;
};
// False when the lines could not be read.
bool ReadFormulaSource(long checkId, FormulaSource& source);
bool ReadFormulaLines(long checkId, std::vector<FormulaLine>& lines);
// The formula's price over the source: the same as getPriceFromFormula over the check it was read from.
Currency PriceFromFormula(const QString& formula, const FormulaSource& source);
// Evaluates an expression free of tags; false when it is not a valid formula.
bool EvalFormulaExpr(const QString& expression, double& value);

// The formula set of a meal period; an empty record when it has none.
void GetFormula(long mealPeriodId, FormulaRecord& record);
void GetFormulaSlot(const FormulaRecord& record, QString& itemName, QString& formula, bool& suppressZero, int slot);
// Adds one extra line per named slot to a check that has no live extra line yet.
bool SetExtraPrice(long mealPeriodId, long checkId);
// Re-prices the extra lines (only while SHOW_EXTRA is on).
bool RefreshExtra(long mealPeriodId, long checkId);
// The same over lines already read: only an extra whose price moved is written, and the source
// follows what was written. The source must hold the check's lines with their extra slots.
// `whateverTheSetting`: re-priced with SHOW_EXTRA off too, as a change of the guests needs (the
// setting keeps an extra at the price the check was opened with, covers and all).
bool RefreshExtra(long mealPeriodId, FormulaSource& source, bool whateverTheSetting = false);

} // namespace qv::rules
