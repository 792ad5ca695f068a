#pragma once
#include <QString>

namespace qv {

// The first `n` characters of a text, for a field of that many: a character outside the basic
// plane (two UTF-16 units, as some rarer Chinese characters of names are) counts once and is
// never cut in half, since half of it prints as a box or spoils the line's encoding.
QString LeftChars(const QString& text, qsizetype n);

} // namespace qv
