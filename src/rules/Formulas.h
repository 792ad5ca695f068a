#pragma once
// Price formulas: tags replaced by the check's amounts, the rest evaluated by our own
// expression evaluator (FormulaEval), and the formula extras of a meal period.
#include "core/Currency.h"
#include "rules/RulesTypes.h"

#include <QString>

namespace qv::rules {

// The item code of the first tag of this kind ("<PRICE:>" or "<QUANTITY:>") in the formula:
// 0 when there is none (tagText empty), -1 when the tag cannot be read, -2 when `validate`
// is on and no food item has the code (text 3691 is shown).
long getIDFromTag(const QString& formula, const QString& tag, bool validate, QString& tagText);
// True when the formula, with its tags standing for numbers, can be evaluated.
bool ValidFormula(const QString& formula);
// The formula's price for the check; 0 when it cannot be evaluated.
Currency getPriceFromFormula(const QString& formula, long checkId);
// Evaluates an expression free of tags; false when it is not a valid formula.
bool EvalFormulaExpr(const QString& expression, double& value);

// The formula set of a meal period; an empty record when it has none.
void GetFormula(long mealPeriodId, FormulaRecord& record);
void GetFormulaSlot(const FormulaRecord& record, QString& itemName, QString& formula, bool& suppressZero, int slot);
// Adds one extra line per named slot to a check that has no live extra line yet.
bool SetExtraPrice(long mealPeriodId, long checkId);
// Re-prices the extra lines (only while SHOW_EXTRA is on).
bool RefreshExtra(long mealPeriodId, long checkId);

} // namespace qv::rules
