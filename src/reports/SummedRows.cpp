/*
 * Turns a list's values into numbers and compact buffers, so that a report can sum and order rows
 * in memory. Texts are numbered as they are first read, and their places are worked out from the
 * groups seen so far, so places are asked for after the last row. Date-times and short texts
 * become integers whose order is that of the values, and can be turned back into text.
 */
#include "reports/SummedRows.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace qv::reports {

QString StoredTexts::Of(const Value& value)
{
    if (value.type() != Value::Type::Real) return value.toString();
    // Bounded: a pass of ever new fractions writes them again rather than growing.
    constexpr size_t kMostNumbers = 1 << 16;
    const uint64_t bits = std::bit_cast<uint64_t>(value.toDouble());
    if (const auto known = reals_.find(bits); known != reals_.end()) return known->second;
    if (reals_.size() >= kMostNumbers) reals_.clear();
    return reals_.emplace(bits, value.toString()).first->second;
}

int TextKeys::Of(const Value& text)
{
    if (text.isNothing()) return 0;
    const QString spelling = text.toString();
    // Until a text has been read, lastText_ is empty and would match an empty text; the test on
    // last_ keeps that from returning -1.
    if (last_ > 0 && spelling == lastText_) return last_;
    int number = bySpelling_.value(spelling, -1);
    if (number < 0) {
        // Folded as CompareNames folds: A-Z only, so the group is what COLLATE NOCASE calls equal.
        QByteArray key = spelling.toUtf8();
        if (noCase_)
            for (char& c : key)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // With noCase_, "Ann" and then "ANN" as the first texts get spellings 1 and 2 but share
        // group 1.
        int group = byGroupKey_.value(key, -1);
        if (group < 0) {
            group = static_cast<int>(groupKeys_.size());
            groupKeys_.push_back(key);
            byGroupKey_.insert(key, group);
        }
        number = static_cast<int>(spellings_.size());
        spellings_.push_back(text);
        groupOf_.push_back(group);
        bySpelling_.insert(spelling, number);
    }
    last_ = number;
    lastText_ = spelling;
    return number;
}

std::vector<int> TextKeys::GroupPlaces() const
{
    // Null's group (0) stays first by its number: an empty text has an empty key as well.
    std::vector<int> groups(groupKeys_.size());
    std::iota(groups.begin(), groups.end(), 0);
    std::sort(groups.begin() + 1, groups.end(),
              [this](int a, int b) { return groupKeys_[static_cast<size_t>(a)] < groupKeys_[static_cast<size_t>(b)]; });
    // Turns the sorted list round, from group by place to place by group: groups 1 "pear", 2
    // "apple", 3 "fig" sort to 0, 2, 3, 1, which gives the places 0, 3, 1, 2.
    std::vector<int> places(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) places[static_cast<size_t>(groups[i])] = static_cast<int>(i);
    return places;
}

std::vector<int> TextKeys::Places() const
{
    const std::vector<int> groupPlace = GroupPlaces();
    std::vector<int> places(spellings_.size());
    for (size_t s = 0; s < spellings_.size(); ++s) places[s] = groupPlace[static_cast<size_t>(groupOf_[s])];
    return places;
}

void KeptTexts::Keep(const QString& text)
{
    const auto size = static_cast<uint32_t>(text.size());
    // The length takes two units, high half first: a text of 5 characters is stored as 0, 5 and
    // its characters.
    chars_.push_back(static_cast<char16_t>(size >> 16));
    chars_.push_back(static_cast<char16_t>(size & 0xffff));
    const auto* begin = reinterpret_cast<const char16_t*>(text.constData());
    chars_.insert(chars_.end(), begin, begin + text.size());
}

QString KeptTexts::Next(size_t& at) const
{
    // `at` must be an End() taken before a Keep, or the position a previous Next left; anything
    // else reads characters as a length.
    const qsizetype size = qsizetype(chars_[at]) << 16 | chars_[at + 1];
    QString text(reinterpret_cast<const QChar*>(chars_.data() + at + 2), size);
    at += 2 + static_cast<size_t>(size);
    return text;
}

namespace {

// The stored form's marks between its fields, by place; 0 for a digit.
char16_t TimeMark(qsizetype i) { return i == 4 || i == 7 ? u'-' : i == 10 ? u' ' : i == 13 || i == 16 ? u':' : 0; }

} // namespace

// Only the shape is checked, not the calendar. "2024-03-05 07:08:09" gives 20240305070809;
// fourteen digits stay far below kOddKey.
uint64_t StoredTimeKey(const Value& value)
{
    const QString* text = value.text();
    if (!text || text->size() != 19) return kOddKey;
    uint64_t key = 0;
    for (qsizetype i = 0; i < 19; ++i) {
        const char16_t c = (*text)[i].unicode();
        if (const char16_t mark = TimeMark(i)) {
            if (c != mark) return kOddKey;
        } else if (c >= u'0' && c <= u'9') {
            key = key * 10 + (c - u'0');
        } else {
            return kOddKey;
        }
    }
    return key;
}

QString StoredTimeOfKey(uint64_t key)
{
    QString text(19, QChar(u'0'));
    // Filled from the right, because the key's last decimal digit is the last digit of the
    // seconds.
    for (qsizetype i = 18; i >= 0; --i) {
        if (const char16_t mark = TimeMark(i)) {
            text[i] = QChar(mark);
        } else {
            text[i] = QChar(static_cast<char16_t>(u'0' + key % 10));
            key /= 10;
        }
    }
    return text;
}

uint64_t NoCaseTextKey(const Value& value)
{
    const QString* text = value.text();
    if (!text || text->size() > 8) return kOddKey;
    uint64_t key = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t c = i < text->size() ? (*text)[i].unicode() : 0;
        // Zero is the padding, so a NUL inside the text would be lost; a character from 0x80 up is
        // not ASCII and is refused too.
        if (i < text->size() && (c == 0 || c >= 0x80)) return kOddKey;
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        // The first character ends in the highest byte, so "Ab" gives 0x6162000000000000 and sorts
        // before "abc".
        key = key << 8 | c;
    }
    return key;
}

QString NoCaseTextOfKey(uint64_t key)
{
    QString text;
    for (int shift = 56; shift >= 0; shift -= 8)
        if (const auto c = static_cast<char16_t>((key >> shift) & 0xff)) text += QChar(c);
    return text;
}

} // namespace qv::reports
