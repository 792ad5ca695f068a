/*
 * Joins each formula tag with its explanation in the current language to make the picker's lines,
 * and answers by code with a tag or its note.
 */
#include "reffiles/PickTagLogic.h"

#include "core/LangText.h"

namespace reffiles {

namespace {
struct TagDef {
    const char* tag;
    const char* joint; // two lines join without a blank after the dash, as they always have
    long text;
};
// A line's code is its position here, so a reordering would change what TagOf returns for a code
// and which tags NarrativeOf's 6 and 7 stand for.
const TagDef kTags[] = {
    {"<TOTAL_FOOD_PRICE>", " - ", 3750}, {"<TOTAL_BEVERAGE_PRICE>", " - ", 3751}, {"<TOTAL_SET_PRICE>", " - ", 3752},
    {"<ORDER_SUBTOTAL>", " -", 3753},    {"<TOTAL_PRICE>", " -", 3755},           {"<PRICE:>", " - ", 3756},
    {"<QUANTITY:>", " - ", 3757},        {"<NO_OF_GUEST>", " - ", 3543},
};
constexpr int kTagCount = static_cast<int>(sizeof(kTags) / sizeof(kTags[0]));
} // namespace

std::vector<TagLine> PickTagLogic::Lines()
{
    // The numbers are gathered first so that one call fetches all the texts.
    QList<long> numbers;
    for (const TagDef& d : kTags) numbers << d.text;
    const auto texts = bas_common::GetLangTexts(numbers);
    std::vector<TagLine> lines;
    for (int code = 0; code < kTagCount; ++code) {
        const TagDef& d = kTags[code];
        lines.push_back(
            {code, QString::fromLatin1(d.tag) + QString::fromLatin1(d.joint) + texts.value(d.text), QString::fromLatin1(d.tag)});
    }
    return lines;
}

QString PickTagLogic::TagOf(int code) { return code >= 0 && code < kTagCount ? QString::fromLatin1(kTags[code].tag) : QString(); }

QString PickTagLogic::NarrativeOf(int code)
{
    if (code == 6) return bas_common::GetLangText(3759);
    if (code == 7) return bas_common::GetLangText(3760);
    return QString();
}

} // namespace reffiles
