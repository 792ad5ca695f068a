/*
 * Counts characters from the front, stepping two units over a complete surrogate pair, then cuts
 * there.
 */
#include "core/LeftChars.h"

namespace qv {

QString LeftChars(const QString& text, qsizetype n)
{
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < n && units < text.size(); ++taken)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate() ? 2 : 1;
    return text.left(units);
}

} // namespace qv
