#pragma once
// Screen texts by number from the language database, in the current interface language,
// the names of functions, groups, roles and menus, the caption cache and the field labels.
#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>

namespace bas_common {

// "?" when no text has the number, "??" when its text in this language is Null. A failing
// lookup (no language connection, a broken query) is shown to the user and gives "".
QString GetLangText(long n);
// Several texts in one read, each as GetLangText gives it; a failing read is shown once and
// gives "" for every number.
QHash<long, QString> GetLangTexts(const QList<long>& numbers);
// A report text, its "\n" marks turned into line breaks.
QString GetRptText(long n);
QString GetFunctionGroupName(const QString& code);
// The function's name, else the menu's description; "??" when both codes are blank.
QString GetFunctionName(const QString& menuCode, const QString& functionCode);
QString GetRoleName(const QString& code);
QString GetMenuDescription(const QString& code);
// The caption of a reservation status; a code no row carries comes back unchanged.
QString GetResvStatusText(const QString& code);
void LoadLangCaptions();
void LoadUdfLabels();

// The text with its marks expanded: "\n" and "<br>" to a line break, "<p>" to two, "<tab>" to a tab.
QString ExpandTextMarks(long n);
QString ExpandMarks(QString text);

// Placeholders of numbered texts. Each replaces every occurrence, case-sensitively.
// "%s1".."%s5" by position.
QString FillPercentMarks(QString text, std::initializer_list<QString> values);
// "&s1", "&s2", ... by position. Higher numbers go first so "&s1" never eats the start of "&s10".
QString FillAmpMarks(QString text, std::initializer_list<QString> values);
// The bare "&s" (after the numbered forms are filled).
QString FillAmpMark(QString text, const QString& value);
// The two characters backslash and n to a line break (CR LF).
QString ExpandLineMarks(QString text);

} // namespace bas_common
