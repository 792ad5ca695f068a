#pragma once
// Screen texts by number from the language database, in the current interface language.
#include <QString>

namespace bas_common {

// "?" when no text has the number, "??" when its text in this language is Null.
QString GetLangText(long n);
// The text with its marks expanded: "\n" and "<br>" to a line break, "<p>" to two, "<tab>" to a tab.
QString ExpandTextMarks(long n);
QString ExpandMarks(QString text);

} // namespace bas_common
