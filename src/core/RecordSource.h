#pragma once
// The data side of a record-bound maintenance form: the rows of one select on one table,
// a current row, finding rows by criteria evaluated here (never spliced into SQL), and the
// row's insert, update and delete through the audited writes, so a bound form's write
// carries the audit columns, obeys the replication group and writes the change log.
#include "core/Db.h"
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qv {

class RecordSource {
public:
    // Status of an update that found the row changed or deleted by another workstation.
    static constexpr int kConflict = -2;
    // Language text of that message.
    static constexpr int kTextConflict = 9121;

    using FieldValues = std::vector<std::pair<QString, Value>>;

    // Opens the select and positions on its first row. The statement must read one table
    // (an optional WHERE and ORDER BY may follow); anything else throws DbError. keyColumn
    // names the key (empty: "id" when the query has it, else its first field); one the query
    // lacks throws DbError. A statement that fails to run is reported by the data layer and
    // gives -1; 0 when open.
    int Open(const QString& sql, const QString& keyColumn = QString());
    // Runs the select again and stays on the row with the same key; a row no longer listed
    // leaves the row now in its place current (the last row when it was the last).
    // 0, or -1 when the statement failed (reported); the old rows are then kept.
    int Requery();
    void Close();
    bool IsOpen() const { return rs_.IsOpen(); }

    const QString& Sql() const { return sql_; }
    const QString& Table() const { return table_; }
    const QString& KeyColumn() const { return key_; }
    // Real columns of the table (read once per Open) and whether it carries the audit columns.
    const QStringList& TableColumns() const { return tableColumns_; }
    bool HasAuditColumns() const { return audit_; }

    const Recordset& Rows() const { return rs_; }
    int Count() const { return rs_.IsOpen() ? rs_.RecordCount() : 0; }
    bool eof() const { return rs_.eof(); }
    bool bof() const { return rs_.bof() || rs_.AbsolutePosition() < 0; }
    // On a row (not before the first nor after the last).
    bool OnRow() const { return rs_.IsOpen() && !rs_.eof() && rs_.AbsolutePosition() >= 0; }
    int AbsolutePosition() const { return rs_.AbsolutePosition(); }
    void MoveFirst() { rs_.MoveFirst(); }
    void MoveLast() { rs_.MoveLast(); }
    void MoveNext() { rs_.MoveNext(); }
    void MovePrevious() { rs_.MovePrevious(); }
    void Move(int position) { rs_.Move(position); }

    bool HasField(const QString& name) const { return rs_.FieldIndex(name) >= 0; }
    // The current row's field; throws DbError without a current row or such a field.
    const Value& Field(const QString& name) const { return rs_[name]; }

    // A bookmark is the key value of the current row; Empty when not on a row.
    Value Bookmark() const;
    // Moves to the row with that key; false (position unchanged) when no row has it.
    bool GotoBookmark(const Value& key);

    // Finds the first row, from the current row (or from the first row) forward, that meets
    // criteria of the form `Field op value [AND Field op value ...]`, op one of = <> < > <= >=,
    // value a number, a 'quoted' text ('' for a quote) or one bare word. Text compares without
    // regard to case, as the database compares. Not found: the position is after the last
    // row. Throws DbError when the criteria do not parse or name a field the query lacks.
    bool Find(const QString& criteria, bool fromFirst);
    // The same with one field compared for equality with a typed value.
    bool FindEqual(const QString& field, const QString& typed, bool fromFirst);
    // One comparison as Find makes it. A Null field meets no comparison.
    static bool Matches(const Value& field, const QString& op, const QString& typed);

    // A new row is being written: keys are written only then.
    void BeginAdd() { adding_ = true; }
    void CancelAdd() { adding_ = false; }
    bool IsAdding() const { return adding_; }
    // Takes the optimistic-check stamp of the current row when the query does not show it,
    // and then reads the rows again, so the row to be edited is as stored now.
    void BeginEdit();

    // Writes. Each column is checked against the table's real columns (DbError otherwise);
    // audit columns are left to the audited write's markers. 0 when written, then the
    // rows are read again and the written row is current, found by its key. -1 when the
    // write was refused or failed (already shown), kConflict when another workstation
    // changed or deleted the row since it was read (shown).
    // An insert without a key value draws the next key when the key is a whole number.
    int Insert(FieldValues values);
    int Update(FieldValues values);
    // Deletes the current row through the guarded delete (replication group, change log).
    // Afterwards the position is just before the row that followed the deleted one.
    int Delete();

private:
    FieldValues CheckedColumns(FieldValues values) const;
    QString TableColumn(const QString& name) const;
    bool KeysEqual(const Value& a, const Value& b) const;
    int Reload();
    void MoveNear(int pos, bool wasOnRow);

    Recordset rs_;
    QString sql_;
    QString table_;
    QString key_;
    QStringList tableColumns_;
    bool audit_ = false;
    bool stamped_ = false; // the table has LastUpdated
    bool adding_ = false;
    Value editStamp_;
    Value editStampKey_;
};

} // namespace qv
