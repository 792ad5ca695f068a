#pragma once

#include <QString>

#include <optional>

namespace qv::rules {

// Evaluates a price formula whose tags have already been replaced by numbers.
// Formulas are never handed to the database: this evaluator is the only
// place that gives them a meaning.
//
// Language (keywords and function names are case-insensitive, whitespace is
// free between tokens):
//   numbers      123  1.5  .5  1.  2e3  1.5E-2   ("." is always the decimal
//                separator, whatever the locale)
//   operators    from tightest to loosest binding:
//                ^ (power, left-associative) ; unary - and + ; * / ;
//                \ (integer division) ; mod ; + - ;
//                = <> < > <= >= (true is -1, false is 0) ;
//                NOT ; AND ; OR ; XOR
//   functions    iif(cond, a, b)  round(x[, n])  int(x)  fix(x)  abs(x)  sgn(x)
//
// Returns nullopt for anything that is not a valid formula or whose value is
// not a finite number (division by zero, overflow, ...); *error then holds a
// short English message meant for developers and logs, not for users.
std::optional<double> EvalFormula(const QString& expr, QString* error = nullptr);

// True when EvalFormula gives a value for expr.
bool IsValidFormula(const QString& expr);

} // namespace qv::rules
