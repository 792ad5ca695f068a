#include "core/KeyboardLogic.h"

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

QString KeyboardLogic::Limit(const QString& before, const QString& after)
{
    if (after.size() <= kMaxLength || after.size() <= before.size()) return after;
    return before.size() > kMaxLength ? before : after.left(kMaxLength);
}

} // namespace qv
