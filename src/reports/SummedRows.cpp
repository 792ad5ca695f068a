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
    if (last_ > 0 && spelling == lastText_) return last_;
    int number = bySpelling_.value(spelling, -1);
    if (number < 0) {
        // Folded as CompareNames folds: A-Z only, so the group is what COLLATE NOCASE calls equal.
        QByteArray key = spelling.toUtf8();
        if (noCase_)
            for (char& c : key)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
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
    chars_.push_back(static_cast<char16_t>(size >> 16));
    chars_.push_back(static_cast<char16_t>(size & 0xffff));
    const auto* begin = reinterpret_cast<const char16_t*>(text.constData());
    chars_.insert(chars_.end(), begin, begin + text.size());
}

QString KeptTexts::Next(size_t& at) const
{
    const qsizetype size = qsizetype(chars_[at]) << 16 | chars_[at + 1];
    QString text(reinterpret_cast<const QChar*>(chars_.data() + at + 2), size);
    at += 2 + static_cast<size_t>(size);
    return text;
}

} // namespace qv::reports
