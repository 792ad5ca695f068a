/*
 * Holds the rows of a select on one table, moves a cursor through them and writes changes back by
 * key. Open checks the select, reads the rows and the table's columns, and settles the key field
 * the other methods rely on. Insert, Update and Delete act on the table, not on the rows held, so
 * after a successful write they read the rows again and place the cursor anew. BeginEdit notes
 * LastUpdated where the select does not show it, and Update tests it, so a row saved elsewhere
 * meanwhile is not overwritten. Wrong use throws DbError; a failed open or save gives -1.
 */
#include "core/RecordSource.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

#include <QRegularExpression>
#include <algorithm>

namespace qv {

namespace {

const QString kModule = QStringLiteral("recObject");

// Open turns auditing on only when the table has all of these, and CheckedColumns then drops them
// from what a form sends.
const QStringList& AuditColumns()
{
    static const QStringList cols{QStringLiteral("LastUpdated"), QStringLiteral("LastUpdatedBy"), QStringLiteral("Posted"),
                                  QStringLiteral("ChangePosted"), QStringLiteral("SourceSiteId")};
    return cols;
}

// The database's NOCASE folds ASCII letters only; compare the same way so a find here and
// a query there agree.
QString FoldAscii(QString s)
{
    for (QChar& c : s) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    }
    return s;
}

// Tests the shape only, date and time both to the second; a date without a time is plain text
// here.
bool IsStoredDateTime(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    return re.match(s).hasMatch();
}

// Text that is wholly a number counts, with blanks around it allowed: " 12 " gives 12, "12a" gives
// nothing.
std::optional<double> AsNumber(const Value& v)
{
    if (v.isNumber()) return v.toDouble();
    if (v.type() != Value::Type::Text) return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// One comparison of the criteria. The value stays text, without its outer quotes, until Matches
// knows the type of the field.
struct Clause {
    QString field;
    QString op;
    QString value;
};

[[noreturn]] void BadCriteria(const QString& criteria)
{
    throw DbError(3001, QStringLiteral("The find criteria cannot be read: %1").arg(criteria));
}

// `Field op value [AND Field op value ...]`; quoted values may hold anything, '' for a quote;
// a bare value is one word.
std::vector<Clause> ParseCriteria(const QString& text)
{
    // The two-character operators stand first in the pattern; otherwise "<=" would be read as "<"
    // with "=" left over for the value.
    static const QRegularExpression name(QStringLiteral("\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*(<=|>=|<>|=|<|>)\\s*"));
    static const QRegularExpression andWord(QStringLiteral("\\s+AND\\s+"), QRegularExpression::CaseInsensitiveOption);
    std::vector<Clause> out;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (true) {
        // The match must begin exactly at i, so stray text between clauses is an error and is not
        // skipped.
        const auto m = name.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) BadCriteria(text);
        Clause c{m.captured(1), m.captured(2), QString()};
        i = static_cast<int>(m.capturedEnd(0));
        if (i < n && (text[i] == u'\'' || text[i] == u'"')) {
            const QChar q = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == q) {
                    // A doubled quote is one quote of the value, and a single one ends it:
                    // 'O''Brien' gives O'Brien. An empty quoted value is allowed, an empty bare
                    // one is not.
                    if (i + 1 < n && text[i + 1] == q) {
                        c.value += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                c.value += text[i++];
            }
            if (!closed) BadCriteria(text);
        } else {
            // A bare value is one word: "Name=a OR 1=1" does not read as a value.
            const int start = i;
            while (i < n && !text[i].isSpace()) ++i;
            c.value = text.mid(start, i - start);
            if (c.value.isEmpty()) BadCriteria(text);
        }
        out.push_back(c);
        if (text.mid(i).trimmed().isEmpty()) break;
        const auto a = andWord.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!a.hasMatch()) BadCriteria(text);
        i = static_cast<int>(a.capturedEnd(0));
    }
    return out;
}

} // namespace

// The type of the field decides how the typed text is compared: as a number, as a moment or as
// text without regard to ASCII case. A field without a value matches no operator, not even <>, and
// neither does a number field against text that is not a number.
bool RecordSource::Matches(const Value& field, const QString& op, const QString& typed)
{
    if (field.isNothing()) return false;
    int cmp = 0;
    if (field.isNumber()) {
        const auto d = AsNumber(Value(typed));
        if (!d) return false;
        const double x = field.toDouble();
        cmp = x < *d ? -1 : (x > *d ? 1 : 0);
    } else if (field.type() == Value::Type::Text) {
        const QString s = field.toString();
        // Both sides must be dates for a comparison by time; if the typed text does not parse as
        // one, the stored date is compared as text.
        const auto typedDate = IsStoredDateTime(s) ? vb::ParseDate(typed.trimmed()) : std::nullopt;
        if (typedDate) {
            const QDateTime a = FromDbDateTime(s);
            const QDateTime b(typedDate->date(), typedDate->time());
            cmp = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            cmp = QString::compare(FoldAscii(s), FoldAscii(typed));
        }
    } else {
        return false;
    }
    if (op == u'=') return cmp == 0;
    if (op == QLatin1String("<>")) return cmp != 0;
    if (op == u'<') return cmp < 0;
    if (op == u'>') return cmp > 0;
    if (op == QLatin1String("<=")) return cmp <= 0;
    if (op == QLatin1String(">=")) return cmp >= 0;
    return false;
}

int RecordSource::Open(const QString& sql, const QString& keyColumn)
{
    // One table, so the written row is the row shown; joins, aliases and groups are refused.
    static const QRegularExpression oneTable(
        QStringLiteral("^\\s*SELECT\\s+.+?\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(?:WHERE|ORDER\\s+BY)\\b.*)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Closing comes before the check, so a refused select leaves nothing of the earlier source
    // open.
    Close();
    const auto m = oneTable.match(sql);
    if (!m.hasMatch() || !modDBRtn::IsPlainName(m.captured(1)))
        throw DbError(3251, QStringLiteral("The record source must be a select on one table: %1").arg(sql));
    sql_ = sql;
    table_ = m.captured(1);
    if (Reload() != 0) return -1;
    // The select may show only some columns, but writes need the names of all the table has. The
    // condition is never true, so no rows are fetched for this.
    Recordset cols = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM ") + table_ + QStringLiteral(" WHERE 1=0"), {},
                                               kModule, QStringLiteral("RSOpen"));
    if (!cols.IsOpen()) {
        rs_.Close();
        return -1;
    }
    tableColumns_ = cols.FieldNames();
    audit_ = std::all_of(AuditColumns().begin(), AuditColumns().end(),
                         [this](const QString& c) { return tableColumns_.contains(c, Qt::CaseInsensitive); });
    // The check for a save from elsewhere needs only this one column, so it also works on tables
    // without the full audit set.
    stamped_ = tableColumns_.contains(QStringLiteral("LastUpdated"), Qt::CaseInsensitive);

    const QString wanted = keyColumn.trimmed();
    // The key is the field asked for, else "id", else the first field of the select. Its values
    // should be unique, as rows are found, updated and deleted by it.
    if (!wanted.isEmpty()) {
        const int i = rs_.FieldIndex(wanted);
        if (i < 0) throw DbError(3265, QStringLiteral("The key field %1 is not in the record source.").arg(wanted));
        key_ = rs_.FieldName(i);
    } else if (rs_.FieldIndex(QStringLiteral("id")) >= 0) {
        key_ = rs_.FieldName(rs_.FieldIndex(QStringLiteral("id")));
    } else {
        key_ = rs_.FieldName(0);
    }
    return 0;
}

// The old rows are replaced only once the new ones are open, so a failure leaves them in place.
// The cursor goes with the old set, and callers must find their row again.
int RecordSource::Reload()
{
    Recordset rs = bas_common::OpenRecordset(sql_, {}, kModule, QStringLiteral("RSOpen"), bas_common::adLockOptimistic);
    if (!rs.IsOpen()) return -1;
    rs_ = std::move(rs);
    return 0;
}

int RecordSource::Requery()
{
    // Key and position are taken before Reload replaces the rows they come from.
    const Value key = Bookmark();
    const int pos = AbsolutePosition();
    const bool wasOnRow = OnRow();
    if (Reload() != 0) return -1;
    if (!GotoBookmark(key)) MoveNear(pos, wasOnRow);
    return 0;
}

// With the cursor on row 4, the last of five, and four rows left, min(4, 3) puts it on row 3. A
// cursor that was on no row may stay before the first (-1) or after the last (Count).
void RecordSource::MoveNear(int pos, bool wasOnRow)
{
    // A row no longer listed (deleted at another workstation, or saved out of the query's
    // WHERE) gives its place to the row now there, or to the last row when it was the last:
    // after the end there is no row to show, edit or delete.
    if (wasOnRow && Count() > 0)
        Move(std::min(pos, Count() - 1));
    else
        Move(std::clamp(pos, -1, Count()));
}

void RecordSource::Close()
{
    rs_.Close();
    sql_.clear();
    table_.clear();
    key_.clear();
    tableColumns_.clear();
    audit_ = stamped_ = adding_ = false;
    // A stamp left over from the earlier table could otherwise be taken for one of the next, if
    // the keys happened to be equal.
    editStamp_ = editStampKey_ = Value();
}

// The value of the key, not a row number, so it still finds the row after a reload has shifted the
// positions. Off a row it is an empty Value, which GotoBookmark refuses.
Value RecordSource::Bookmark() const
{
    if (!OnRow() || key_.isEmpty()) return Value();
    return rs_[key_];
}

// If either side is a number, both must read as numbers, so 7 equals a typed "7". Two missing keys
// are not equal.
bool RecordSource::KeysEqual(const Value& a, const Value& b) const
{
    if (a.isNothing() || b.isNothing()) return false;
    if (a.isNumber() || b.isNumber()) {
        const auto x = AsNumber(a);
        const auto y = AsNumber(b);
        return x && y && *x == *y;
    }
    return FoldAscii(a.toString()) == FoldAscii(b.toString());
}

// Goes to the first row with this key; when there is none, the cursor stays where it is.
bool RecordSource::GotoBookmark(const Value& key)
{
    const int k = rs_.FieldIndex(key_);
    if (key.isNothing() || k < 0) return false;
    const auto& rows = rs_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (KeysEqual(rows[i][static_cast<size_t>(k)], key)) {
            Move(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// The row must meet every clause. The criteria and field names are checked before the search, so
// an error leaves the cursor alone, while a search without a hit puts it after the last row.
bool RecordSource::Find(const QString& criteria, bool fromFirst)
{
    if (!rs_.IsOpen()) throw DbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    const std::vector<Clause> clauses = ParseCriteria(criteria);
    std::vector<int> fields;
    for (const Clause& c : clauses) {
        const int f = rs_.FieldIndex(c.field);
        if (f < 0) throw DbError(3265, QStringLiteral("Item cannot be found in the collection (field %1).").arg(c.field));
        fields.push_back(f);
    }
    const auto& rows = rs_.Rows();
    // The current row is searched too: from row 3 the search starts at row 3, so a caller wanting
    // the next hit must move on first.
    const int start = fromFirst ? 0 : std::max(AbsolutePosition(), 0);
    for (int i = start; i < static_cast<int>(rows.size()); ++i) {
        bool all = true;
        for (size_t c = 0; c < clauses.size() && all; ++c)
            all = Matches(rows[static_cast<size_t>(i)][static_cast<size_t>(fields[c])], clauses[c].op, clauses[c].value);
        if (all) {
            Move(i);
            return true;
        }
    }
    Move(Count());
    return false;
}

// Does the work of Find for one field, but the typed text is never parsed as criteria: quotes or
// the word AND in it are simply part of the value.
bool RecordSource::FindEqual(const QString& field, const QString& typed, bool fromFirst)
{
    if (!rs_.IsOpen()) throw DbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    const int f = rs_.FieldIndex(field);
    if (f < 0) throw DbError(3265, QStringLiteral("Item cannot be found in the collection (field %1).").arg(field));
    const auto& rows = rs_.Rows();
    const int start = fromFirst ? 0 : std::max(AbsolutePosition(), 0);
    for (int i = start; i < static_cast<int>(rows.size()); ++i) {
        if (Matches(rows[static_cast<size_t>(i)][static_cast<size_t>(f)], QStringLiteral("="), typed)) {
            Move(i);
            return true;
        }
    }
    Move(Count());
    return false;
}

// Column names become part of the SQL text, where they cannot be passed as parameters. So only
// names the table really has get through, in the table's own spelling.
QString RecordSource::TableColumn(const QString& name) const
{
    const QString n = name.trimmed();
    for (const QString& c : tableColumns_) {
        if (c.compare(n, Qt::CaseInsensitive) == 0 && modDBRtn::IsPlainName(c)) return c;
    }
    throw DbError(3265, QStringLiteral("%1 is not a column of table %2.").arg(n, table_));
}

RecordSource::FieldValues RecordSource::CheckedColumns(FieldValues values) const
{
    FieldValues out;
    for (auto& [name, value] : values) {
        const QString col = TableColumn(name);
        // The audited write stamps these itself; a bound control may only show them.
        if (audit_ && AuditColumns().contains(col, Qt::CaseInsensitive)) continue;
        // Names were brought to the table's spelling above, so "name" and "Name" meet here as one
        // column; listing it twice would put it twice into the statement.
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == col; });
        if (same != out.end())
            same->second = value; // two controls on one field: the later one wins
        else
            out.emplace_back(col, value);
    }
    return out;
}

void RecordSource::BeginEdit()
{
    // Cleared before the early return, so a row that gets no stamp is not left with that of the
    // row edited before. When the select shows LastUpdated itself, Update uses the shown value and
    // none is read here.
    editStamp_ = editStampKey_ = Value();
    if (!stamped_ || !OnRow() || HasField(QStringLiteral("LastUpdated"))) return;
    editStampKey_ = Bookmark();
    editStamp_ = bas_common::GetSingleValue(QStringLiteral("SELECT LastUpdated FROM ") + table_ + QStringLiteral(" WHERE ") +
                                                TableColumn(key_) + QStringLiteral("=?"),
                                            {editStampKey_}, kModule, QStringLiteral("RSEdit"));
    // The rows were read before this stamp: a change saved at another workstation in between
    // would be shown stale, pass the check against the newer stamp and be written back over.
    // Read again after the stamp, so the row edited is no older than what its save is checked
    // against. A row gone meanwhile stays as it was shown; its save then finds nothing.
    const Recordset shown = rs_;
    if (Reload() == 0 && !GotoBookmark(editStampKey_)) rs_ = shown;
}

int RecordSource::Insert(FieldValues values)
{
    if (!rs_.IsOpen()) throw DbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    FieldValues cols = CheckedColumns(std::move(values));
    // Stays empty when the select's key field is not a column of the table; then no key is filled
    // in, and the cursor goes to the last row after the save.
    QString keyCol;
    for (const QString& c : tableColumns_) {
        if (c.compare(key_, Qt::CaseInsensitive) == 0) keyCol = c;
    }
    Value key;
    if (!keyCol.isEmpty()) {
        auto it = std::find_if(cols.begin(), cols.end(), [&](const auto& p) { return p.first == keyCol; });
        if (it != cols.end() && !it->second.isNothing() && !it->second.toString().trimmed().isEmpty()) {
            key = it->second;
        } else {
            // A form that leaves its key empty gets the next key of the table, when keys are numbers.
            const int k = rs_.FieldIndex(key_);
            // Judged by the rows held, and true when there are none. One key that is not a whole
            // number stops the numbering, and the row is then sent as the form gave it.
            const bool wholeKeys = std::all_of(rs_.Rows().begin(), rs_.Rows().end(), [k](const auto& row) {
                return row[static_cast<size_t>(k)].type() == Value::Type::Integer;
            });
            if (wholeKeys) {
                const long next = modDBRtn::GetPk(table_, keyCol);
                if (next == 0) return -1;
                key = Value(next);
                if (it != cols.end())
                    it->second = key;
                else
                    cols.emplace_back(keyCol, key);
            }
        }
    }
    modDBRtn::Columns c;
    for (const auto& [col, value] : cols) c.add(col, value);
    QString sql = c.insertSql(table_, audit_);
    if (!modDBRtn::SaveRecord(sql, c.values, kModule, QStringLiteral("RSSave")).ok()) return -1;
    // Reached only after a successful save, so a failed one does not end the adding.
    adding_ = false;
    if (Reload() == 0 && !GotoBookmark(key)) MoveLast();
    return 0;
}

int RecordSource::Update(FieldValues values)
{
    if (!OnRow()) throw DbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    const QString keyCol = TableColumn(key_);
    // The WHERE needs the key the row has now, the search afterwards the one it gets: changing 5
    // to 8 updates where the key is 5, then looks for 8.
    const Value key = Bookmark();
    const FieldValues cols = CheckedColumns(std::move(values));
    modDBRtn::Columns c;
    Value newKey = key;
    for (const auto& [col, value] : cols) {
        c.add(col, value);
        if (col == keyCol) newKey = value;
    }
    // With nothing to write the update counts as done; an audited table still gets its statement.
    if (c.names.isEmpty() && !audit_) return 0;
    QString sql = c.updateSql(table_, keyCol + QStringLiteral("=?"), audit_);
    Params params = c.values;
    // Parameters are bound by position: first the new values, then the key, then the stamp twice
    // for its two marks.
    params.push_back(key);
    // Another workstation's save in the meantime moved LastUpdated on: then nothing matches.
    if (stamped_) {
        // Three cases: the LastUpdated shown in the row, the one BeginEdit read for this same key,
        // or none, and then the WHERE tests the key alone.
        std::optional<Value> stamp;
        if (HasField(QStringLiteral("LastUpdated")))
            stamp = rs_[QStringLiteral("LastUpdated")];
        else if (KeysEqual(editStampKey_, key))
            stamp = editStamp_;
        if (stamp) {
            const Value v = stamp->isNothing() ? Value::null() : *stamp;
            // In SQL, NULL equals nothing, so a row never stamped needs the second test to match
            // its own empty stamp.
            sql += QStringLiteral(" AND (LastUpdated=? OR (LastUpdated IS NULL AND ? IS NULL))");
            params.push_back(v);
            params.push_back(v);
        }
    }
    const auto saved = modDBRtn::SaveRecord(sql, params, kModule, QStringLiteral("RSSave"));
    if (!saved.ok()) return -1;
    // No row matched: its stamp has moved on or the row is gone. The user is told, and the rows
    // and stamps here stay as they were.
    if (saved.rows == 0) {
        ui().ShowMsg(bas_common::GetLangText(kTextConflict), vbExclamation, QStringLiteral("RSSave"), 0);
        return kConflict;
    }
    editStamp_ = editStampKey_ = Value();
    const int pos = AbsolutePosition();
    // The write stands even if reading again fails, so the result is still 0. A row that no longer
    // fits the select gives its place to a neighbour.
    if (Reload() == 0 && !GotoBookmark(newKey)) MoveNear(pos, true);
    return 0;
}

// Deletes by key alone, without the LastUpdated test of Update. A failure returns the helper's
// code and leaves rows and cursor unchanged.
int RecordSource::Delete()
{
    if (!OnRow()) throw DbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    const QString keyCol = TableColumn(key_);
    const Value key = Bookmark();
    const float rc = modDBRtn::DeleteRecord(table_, keyCol + QStringLiteral("=?"), {key});
    if (rc != 0) return rc == -1 ? -1 : static_cast<int>(rc);
    const int pos = AbsolutePosition();
    // Ends one row before the deleted one: deleting row 2 of five leaves four, and min(2, 4) - 1
    // is row 1. Deleting row 0 gives -1, before the first row.
    if (Reload() == 0) Move(std::min(pos, Count()) - 1);
    return 0;
}

} // namespace qv
