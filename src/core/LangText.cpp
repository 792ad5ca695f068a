/*
 * Turns numbers and codes into texts of the interface language. Single lookups pass through
 * Lookup, which picks the column by the language index in qv::g() and reads over the shared
 * language connection; GetLangTexts does the same for many numbers in one query. A missing row and
 * a Null text come back as different question-mark strings, and GetFunctionName relies on that
 * difference to fall back to the menu. The two loaders fill caches in qv::g(), and
 * GetResvStatusText reads the one LoadLangCaptions filled. The expand and fill functions work on
 * the text alone.
 */
#include "core/LangText.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <QSet>
#include <vector>

namespace bas_common {

namespace {

// GetFunctionName compares against this to tell a missing row from a name, so it must differ from
// each Null marker passed to Lookup.
const QString kNoRow = QStringLiteral("?");

// Column of the interface language among three; nullopt outside 0..2.
std::optional<int> LangColumn()
{
    const long idx = qv::g().gLangIndex;
    if (idx >= 0 && idx <= 2) return static_cast<int>(idx);
    return std::nullopt;
}

// For a closed language connection the user reads "3704 - The language database is not open."
void ShowLookupError(const qv::DbError& e)
{
    qv::ui().ShowMsg(QString::number(e.code()) + QStringLiteral(" - ") + e.message(), qv::vbExclamation, qv::g().gExeName, 0);
}

// Throws instead of returning null, so callers can use the reference at once and a closed
// connection takes the same path as a failing query.
qv::IConnection& LangConn()
{
    auto& conn = qv::g().gLangConn;
    if (!conn || !conn->IsOpen()) throw qv::DbError(3704, QStringLiteral("The language database is not open."));
    return *conn;
}

// One text from a language table: the first value, nullMarker when it is Null, "?" without a row.
QString Lookup(const QString& table, const QString& column, const QString& keyColumn, const qv::Value& key,
               const QString& nullMarker)
{
    // Only the key is bound. Table and column names are put into the SQL as they stand, so they
    // must stay fixed names from the code and never come from input.
    const QString sql = QStringLiteral("SELECT %1 IS NULL, %1 FROM %2 WHERE %3=?").arg(column, table, keyColumn);
    qv::Recordset rs = LangConn().Query(sql, {key});
    if (rs.eof()) return kNoRow;
    // The first column is the IS NULL flag, so a stored empty text comes back empty and only a
    // real Null gives the marker.
    if (rs[0].toInt() != 0) return nullMarker;
    return rs[1].toString();
}

// The text column of the interface language; an index outside 0..2 reads the first.
QString TextColumn()
{
    static const char* const columns[] = {"Lang1", "Lang2", "Lang3"};
    return QString::fromLatin1(columns[LangColumn().value_or(0)]);
}

QString NumberedText(const QString& table, long n)
{
    const QString col = TextColumn();
    try {
        return Lookup(table, col, QStringLiteral("id"), qv::Value(static_cast<long long>(n)), QStringLiteral("??"));
    } catch (const qv::DbError& e) {
        ShowLookupError(e);
        return QString();
    }
}

// Name tables have no column for a language index outside 0..2: such an index reads the first.
QString NameColumn(const char* first, const char* second, const char* third)
{
    const int c = LangColumn().value_or(0);
    return QString::fromLatin1(c == 1 ? second : c == 2 ? third : first);
}

// With `trap` a database error is shown and gives an empty name; without it the DbError passes to
// the caller, who must catch it.
QString NameText(const QString& table, const QString& column, const QString& keyColumn, const QString& code,
                 const QString& nullMarker, bool trap)
{
    if (!trap) return Lookup(table, column, keyColumn, code, nullMarker);
    try {
        return Lookup(table, column, keyColumn, code, nullMarker);
    } catch (const qv::DbError& e) {
        ShowLookupError(e);
        return QString();
    }
}

} // namespace

QString GetLangText(long n) { return NumberedText(QStringLiteral("SysLang"), n); }

QHash<long, QString> GetLangTexts(const QList<long>& numbers)
{
    const QString col = TextColumn();
    QHash<long, QString> texts;
    texts.reserve(numbers.size());
    // Every number starts as "?", so one without a row keeps that answer and the caller finds an
    // entry for each number asked.
    for (const long n : numbers) texts.insert(n, kNoRow);
    // Without this return an empty list would build "IN ()" and send a pointless query.
    if (numbers.isEmpty()) return texts;
    QString marks;
    std::vector<qv::Value> keys;
    keys.reserve(static_cast<size_t>(numbers.size()));
    for (const long n : numbers) {
        // One mark per key, in step with `keys`: three numbers give "?,?,?". A number listed twice
        // is bound twice but has one entry in the result.
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        keys.emplace_back(static_cast<long long>(n));
    }
    try {
        qv::Recordset rs = LangConn().Query(
            QStringLiteral("SELECT id, %1 IS NULL, %1 FROM SysLang WHERE id IN (%2)").arg(col, marks), keys);
        QSet<long> seen;
        for (; !rs.eof(); rs.MoveNext()) {
            // Rows may come in any order, so each is matched by its id and not by its place in
            // `numbers`.
            const long n = static_cast<long>(rs[0].toInt());
            // The first row of a number counts, as for one text.
            if (seen.contains(n)) continue;
            seen.insert(n);
            texts[n] = rs[1].toInt() != 0 ? QStringLiteral("??") : rs[2].toString();
        }
    } catch (const qv::DbError& e) {
        ShowLookupError(e);
        // Texts already read are cleared too, so a read that breaks halfway gives the same empty
        // answer for all numbers.
        for (auto it = texts.begin(); it != texts.end(); ++it) it.value().clear();
    }
    return texts;
}

QString GetRptText(long n)
{
    const QString text = NumberedText(QStringLiteral("RptLang"), n);
    if (text == QLatin1String("?") || text == QLatin1String("??")) return text;
    return ExpandLineMarks(text);
}

QString GetFunctionGroupName(const QString& code)
{
    return NameText(QStringLiteral("SystemFunctionGroup"),
                    NameColumn("FunctionGroupName", "FunctionGroupName2", "FunctionGroupName3"),
                    QStringLiteral("FunctionGroupCode"), code, QStringLiteral("??"), true);
}

QString GetRoleName(const QString& code)
{
    // Errors reach the caller here, as the other name lookups do not let them.
    return NameText(QStringLiteral("SysRole"), NameColumn("RoleNameLang1", "RoleNameLang2", "RoleNameLang3"),
                    QStringLiteral("RoleCode"), code, QStringLiteral("??"), false);
}

QString GetMenuDescription(const QString& code)
{
    return NameText(QStringLiteral("SysMenu"), NameColumn("MenuDescription", "MenuDescription2", "MenuDescription3"),
                    QStringLiteral("MenuCode"), code, QStringLiteral("??"), true);
}

QString GetFunctionName(const QString& menuCode, const QString& functionCode)
{
    // Blanks are trimmed for the tests only; the lookups below get the codes as they were passed.
    if (menuCode.trimmed().isEmpty() && functionCode.trimmed().isEmpty()) return QStringLiteral("??");
    const bool byFunction = !functionCode.trimmed().isEmpty();
    const QString name = NameText(QStringLiteral("SystemFunction"), NameColumn("FunctionName", "FunctionName2", "FunctionName3"),
                                  byFunction ? QStringLiteral("FunctionCode") : QStringLiteral("SysMenuCode"),
                                  byFunction ? functionCode : menuCode, QStringLiteral("???"), true);
    // No such function: with a menu code the menu's description stands in, without one the answer
    // stays "?". An empty name after a shown error matches neither test and is returned, so the
    // user isn't shown a second message for the menu.
    if (name == kNoRow) return menuCode.trimmed().isEmpty() ? kNoRow : GetMenuDescription(menuCode);
    if (name == QLatin1String("???")) return GetMenuDescription(menuCode);
    return name;
}

QString GetResvStatusText(const QString& code)
{
    const auto& s = qv::g();
    // Each row holds the caption at 0 and the code at 1, as LoadLangCaptions writes them. The code
    // must match exactly, letter case included.
    for (const auto& row : s.gResvStatus)
        if (row[1] == code) return row[0];
    return code;
}

// Run it again after the interface language changes, since the cached captions keep the language
// they were read in.
void LoadLangCaptions()
{
    auto& s = qv::g();
    static const struct {
        const char* code;
        long text;
    } kStatus[11] = {{"SET", 3872},      {"ARRIVED", 4402}, {"KEEP", 3346},   {"CANCEL", 3827},
                     {"PAST", 3351},     {"ORDERED", 3040}, {"BILLED", 3042}, {"NOSHOW", 3347},
                     {"REQCHECK", 3041}, {"DEPART", 3344},  {"SEATED", 4610}};
    // Every caption in one read: the start-up shows its first window sooner.
    QList<long> numbers{3034, 265, 636, 669};
#define QV_CAPTION_NUMBER(n) numbers.append(n);
    // The same list macro is expanded here to collect the numbers and below to store the texts, so
    // a caption added to it is both read and stored.
    QV_LANG_CAPTIONS(QV_CAPTION_NUMBER)
#undef QV_CAPTION_NUMBER
    for (const auto& st : kStatus) numbers.append(st.text);
    const QHash<long, QString> t = GetLangTexts(numbers);

// The number is pasted into the field name: entry 265 would store to gLangCap265. Each entry must
// therefore be a plain number with a field of that name.
#define QV_LOAD_CAPTION(n) s.gLangCap##n = t.value(n);
    QV_LANG_CAPTIONS(QV_LOAD_CAPTION)
#undef QV_LOAD_CAPTION
    s.gLangCap3034b = t.value(3034);
    const QString t265 = t.value(265);
    // One text serves two captions: "X" gives "X1" and "X2".
    s.gLangCap265a = t265 + u'1';
    s.gLangCap265b = t265 + u'2';
    s.gLangCap636_669 = t.value(636) + QStringLiteral("\r\n") + t.value(669);

    for (int i = 0; i < 11; ++i) {
        s.gResvStatus[i][0] = t.value(kStatus[i].text);
        s.gResvStatus[i][1] = QString::fromLatin1(kStatus[i].code);
    }
}

// Throws when the main database is closed and lets query errors through, unlike the trapped text
// lookups. A label without a row in sysinfo keeps the value it had.
void LoadUdfLabels()
{
    auto& s = qv::g();
    QString* const targets[] = {&s.gUdfCust1, &s.gUdfCust2, &s.gUdfCust3, &s.gUdfCust4, &s.gUdfCust5, &s.gUdfCust6,
                                &s.gUdfCust7, &s.gUdfCust8, &s.gUdfSvri1, &s.gUdfSvri2, &s.gUdfResv1, &s.gUdfResv2};
    // Paired with `targets` by position: a name found at index 8 fills gUdfSvri1. Both arrays and
    // the loop's limit of 12 must change together.
    static const char* const names[] = {"CUST_UDF1", "CUST_UDF2", "CUST_UDF3", "CUST_UDF4", "CUST_UDF5", "CUST_UDF6",
                                        "CUST_UDF7", "CUST_UDF8", "SVRI_UDF1", "SVRI_UDF2", "RESV_UDF1", "RESV_UDF2"};
    if (!s.gConn || !s.gConn->IsOpen()) throw qv::DbError(3704, QStringLiteral("The main database is not open."));
    qv::Recordset rs = s.gConn->Query(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='UDF'"));
    for (; !rs.eof(); rs.MoveNext()) {
        const QString name = rs[0].toString();
        // A Null label is stored as an empty text.
        const QString label = NVL(rs[1], qv::Value(QString())).toString();
        for (int i = 0; i < 12; ++i) {
            if (name == QLatin1String(names[i])) {
                *targets[i] = label;
                break;
            }
        }
    }
}

// The marks are matched in lower case only. "A<br>B<p>C" becomes A, one line break, B, two line
// breaks, C.
QString ExpandMarks(QString text)
{
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("<p>"), QStringLiteral("\r\n\r\n"));
    text.replace(QStringLiteral("<tab>"), QStringLiteral("\t"));
    return text;
}

QString ExpandTextMarks(long n) { return ExpandMarks(GetLangText(n)); }

// The first value fills "%s1": "%s1 of %s2" with "3" and "10" gives "3 of 10". A mark without a
// value stays in the text.
QString FillPercentMarks(QString text, std::initializer_list<QString> values)
{
    int i = 0;
    for (const QString& v : values) {
        ++i;
        text.replace(QStringLiteral("%s") + QString::number(i), v, Qt::CaseSensitive);
    }
    return text;
}

QString FillAmpMarks(QString text, std::initializer_list<QString> values)
{
    std::vector<QString> v(values);
    // With ten values, "A" first and "J" tenth, "&s10 &s1" gives "J A"; counting upwards would
    // give "A0 A".
    for (int i = static_cast<int>(v.size()); i >= 1; --i)
        text.replace(QStringLiteral("&s") + QString::number(i), v[static_cast<size_t>(i - 1)], Qt::CaseSensitive);
    return text;
}

// Run before FillAmpMarks, it would turn "&s1" into the value followed by "1".
QString FillAmpMark(QString text, const QString& value)
{
    text.replace(QStringLiteral("&s"), value, Qt::CaseSensitive);
    return text;
}

QString ExpandLineMarks(QString text)
{
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return text;
}

} // namespace bas_common
