#include "core/KeyboardLogic.h"

#include <algorithm>

namespace qv {

const QStringList& KeyboardLogic::Captions()
{
    static const QStringList captions = (QStringLiteral("1|2|3|4|5|6|7|8|9|0|(|)|") + QStringLiteral("<-") +
                                         QStringLiteral("|Q|W|E|R|T|Y|U|I|O|P|-|+|\\|A|S|D|F|G|H|J|K|L|;|:|'|") +
                                         QStringLiteral("LF") + QStringLiteral("|Z|X|C|V|B|N|M|,|.|<|>|?|%"))
                                            .split(u'|');
    return captions;
}

QString KeyboardLogic::Press(const QString& text, int key)
{
    const QString caption = Caption(key);
    if (caption.isEmpty()) return text;
    if (caption == QStringLiteral("<-")) return text.isEmpty() ? text : text.left(text.size() - 1);
    const QString add = caption == QStringLiteral("LF") ? QStringLiteral("\n") : caption;
    if (text.size() + add.size() > kMaxLength) return text;
    return text + add;
}

QString KeyboardLogic::Space(const QString& text)
{
    if (text.size() >= kMaxLength) return text;
    return text + u' ';
}

KeyboardLogic::Kept KeyboardLogic::LimitEdit(const QString& before, const QString& after)
{
    if (after.size() <= kMaxLength || after.size() <= before.size()) return {after, -1};
    // The edit is what lies between the part both texts begin with and the part both end with.
    // A letter typed or a text pasted in the middle of a full note is what does not fit: cutting
    // the whole text at 200 would drop the note's own end instead, unseen.
    const qsizetype most = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < most && before[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    if (before.size() > kMaxLength) return {before, static_cast<int>(head)};
    // The edit put in at least what is too much, since the text before it fitted.
    const qsizetype put = after.size() - head - tail;
    qsizetype kept = put - (after.size() - kMaxLength);
    // A character outside the basic plane is two code units: never keep half of one.
    if (kept > 0 && after[head + kept - 1].isHighSurrogate()) --kept;
    return {after.left(head + kept) + after.right(tail), static_cast<int>(head + kept)};
}

} // namespace qv
