#pragma once
// What a report needs to sum a list's rows itself instead of asking the database to GROUP BY
// them, and to write the values a long list repeats once. The database groups by sorting every
// row of the range, which on a year of day rows or tickets costs a report more than reading
// them; summing the rows as they come and ordering the few lines that result is cheap. The
// helpers keep the database's rules, so the printed lines are the ones the grouped statement
// gave.
//
// Not for ordering a list whose every row is printed (a year of sold lines): holding hundreds of
// thousands of rows in memory to sort them costs more than the database's sort, which spills to
// a file, unless the report lays out each line while the rows are read and keeps only that (the
// payments by pay type, the card slips, the daily checks).
#include "reports/ReportRun.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv::reports {

// A quantity summed exactly; Null while no row had one, as the database's sum.
struct SummedQuantity {
    Currency sum;
    bool any = false;
    void Add(const Value& v)
    {
        if (v.isNothing()) return;
        sum += v.toCurrency();
        any = true;
    }
    void Add(const SummedQuantity& other)
    {
        sum += other.sum;
        any = any || other.any;
    }
    Value AsValue() const { return any ? Value(sum.toDouble()) : Value::null(); }
};

// The stored form (PagedReport::AsStored) of the numbers of a pass, each written once: a year
// of lines repeats a handful of quantities, and writing a fraction's text costs more than
// printing it. Any other value is written as it comes.
class StoredTexts {
public:
    QString Of(const Value& value);

private:
    std::unordered_map<uint64_t, QString> reals_; // by the number's bits
};

// The texts of one column of a list, each spelling numbered once in the order first read, with
// their places in the column's order: a report keys its sums by the numbers instead of the
// texts, and orders its lines by the places.
//   - A NOCASE column (a name) tells its spellings apart as the database does:
//     the letters A-Z alike in either case, anything else byte by byte (CompareNames). Spellings
//     that differ in case alone are one group and share a place; each keeps its own text.
//   - A plain column compares byte by byte.
// Null (no text) is spelling 0 and comes first, as the database orders Null.
class TextKeys {
public:
    explicit TextKeys(bool noCase) : noCase_(noCase) {}
    // The number of the value's spelling.
    int Of(const Value& text);
    // The spelling's value as first read (Null for 0).
    const Value& Spelling(int spelling) const { return spellings_[static_cast<size_t>(spelling)]; }
    // The spelling's group: the spellings the column holds equal (0 for Null).
    int GroupOf(int spelling) const { return groupOf_[static_cast<size_t>(spelling)]; }
    // Each group's place in the column's order, by group number.
    std::vector<int> GroupPlaces() const;
    // Each spelling's place in the column's order, by spelling number: equal for one group.
    std::vector<int> Places() const;

private:
    bool noCase_;
    std::vector<Value> spellings_{Value::null()};
    std::vector<int> groupOf_{0};
    std::vector<QByteArray> groupKeys_{QByteArray()}; // as compared: UTF-8, folded when NOCASE
    QHash<QString, int> bySpelling_;
    QHash<QByteArray, int> byGroupKey_;
    // The rows of one day follow one another: the last spelling is asked again first.
    int last_ = -1;
    QString lastText_;
};

// Order keys: a value as a number that orders as the database orders such values, for a list of
// a year of rows sorted in C++ on numbers side by side; kOddKey for a value that has none, to be
// compared as itself (CompareStored). The key's text (...OfKey) compares with any other value as
// the value it was made of.
constexpr uint64_t kOddKey = ~uint64_t(0);
// A date-time in the stored form "YYYY-MM-DD HH:MM:SS": the number YYYYMMDDHHMMSS.
uint64_t StoredTimeKey(const Value& value);
QString StoredTimeOfKey(uint64_t key);
// A text of at most eight ASCII characters as a COLLATE NOCASE column orders it: its characters
// from the first, A-Z folded to a-z, padded with zeros.
uint64_t NoCaseTextKey(const Value& value);
QString NoCaseTextOfKey(uint64_t key); // folded

// The places 0..n-1 of a list's rows in its order by's order. When every row has a key (`keyed`),
// rows are sorted on keyOf(i), a tuple of numbers that orders as the row does, side by side;
// otherwise by `before`. Rows alike keep the order they were read in.
template <typename KeyOf, typename Before>
std::vector<uint32_t> ListOrder(size_t n, bool keyed, KeyOf keyOf, Before before)
{
    std::vector<uint32_t> order(n);
    if (keyed) {
        std::vector<std::pair<decltype(keyOf(uint32_t(0))), uint32_t>> keys(n);
        for (uint32_t i = 0; i < n; ++i) keys[i] = {keyOf(i), i};
        std::sort(keys.begin(), keys.end());
        for (uint32_t i = 0; i < n; ++i) order[i] = keys[i].second;
    } else {
        for (uint32_t i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), before);
    }
    return order;
}

// The texts of a list's lines kept in one buffer, one after the other (each text's length, then
// its characters): a report that lays out a year of lines ahead keeps their texts for a line that
// must be printed value by value after all (the printer's pass), not in a string each.
class KeptTexts {
public:
    // Where the next text kept goes.
    size_t End() const { return chars_.size(); }
    void Keep(const QString& text);
    // The text kept at `at`; `at` moves to the text after it.
    QString Next(size_t& at) const;
    // Empty, its room given back.
    void Clear() { std::vector<char16_t>().swap(chars_); }
    // The room the texts take.
    size_t Bytes() const { return chars_.capacity() * sizeof(char16_t); }
    // What the texts themselves take of it.
    size_t HeldBytes() const { return chars_.size() * sizeof(char16_t); }

private:
    std::vector<char16_t> chars_;
};

} // namespace qv::reports
