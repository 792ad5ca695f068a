#pragma once
// Generators of formula texts for the tests that feed the formula evaluator and the formula
// editor's check many inputs.
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace qvtest {

// Builds a random formula that is well-formed by construction, so only its
// values (division by zero, overflow, huge operands) can make it fail.
inline std::string RandomFormula(std::mt19937& rng, int depth)
{
    static const char* const kNumbers[] = {"0", "1", "2", "0.5", "2.675", "3.5", "10", "1e3", "1e300", ".25"};
    static const char* const kBinary[] = {"+",  "-", "*", "/",  "\\", "^",     " MOD ", "=",
                                          "<>", "<", ">", "<=", ">=", " And ", " or ",  " XOR "};
    static const char* const kUnaryFn[] = {"int", "FIX", "abs", "sgn", "round"};
    std::uniform_int_distribution<int> choice(0, depth <= 0 ? 0 : 6);
    auto any = [&rng](auto& table) {
        return std::string(table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(rng)]);
    };
    switch (choice(rng)) {
    case 0: return any(kNumbers);
    case 1: return "-" + RandomFormula(rng, depth - 1);
    case 2: return "(not " + RandomFormula(rng, depth - 1) + ")";
    case 3: return "(" + RandomFormula(rng, depth - 1) + ")";
    case 4: return any(kUnaryFn) + "( " + RandomFormula(rng, depth - 1) + " )";
    case 5:
        return "iif(" + RandomFormula(rng, depth - 1) + ", " + RandomFormula(rng, depth - 1) + ", " +
               RandomFormula(rng, depth - 1) + ")";
    default: return "(" + RandomFormula(rng, depth - 1) + any(kBinary) + RandomFormula(rng, depth - 1) + ")";
    }
}

// A text of up to `maxTokens` tokens drawn from `vocabulary`, in any order.
inline std::string RandomTokenText(std::mt19937& rng, const std::vector<std::string>& vocabulary, int maxTokens)
{
    std::uniform_int_distribution<int> length(0, maxTokens);
    std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
    std::string s;
    for (int n = length(rng); n > 0; --n) s += vocabulary[pick(rng)];
    return s;
}

} // namespace qvtest
