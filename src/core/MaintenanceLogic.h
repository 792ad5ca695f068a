#pragma once
// The record cycle of every set-up screen made of a list and the fields of one record (code
// tables, discounts, modifiers, tables, stock items): the rows of one select with their
// stored keys, the current row, the new-record flag, the required name, the case-blind
// duplicate test, the save with its dependants in one transaction and the typed-YES delete.
// It asks and tells the user through qv::ui(), so a test drives it without a screen.
#include "core/Db.h"
#include "core/modDBRtn.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv {

class MaintenanceLogic {
public:
    struct Definition {
        QString table;                            // a name the program chooses
        QString keyColumn = QStringLiteral("id"); // whole-number key drawn by GetPk
        QString nameColumn;                       // the record's name; empty: no name and no duplicate test
        bool uniqueName = true;                   // the name is unique within `duplicateScope`
        QString duplicateScope;                   // condition of the duplicate test ("" the whole table)
        QString select;                           // the list: key first, in the list's order
        QString moduleName;                       // for the error reports
        int recordLimit = 0;                      // most records the table may hold; 0 no limit
        Params selectParams;                      // values bound to the list's "?" marks
    };

    // The messages of a screen, resolved in the current language.
    struct Messages {
        QString nameLabel;     // the name's label: the blank-name warning names it
        QString duplicateNew;  // a new record's name is taken
        QString duplicateEdit; // an existing record renamed to a taken name ("" as duplicateNew)
        QString limit;         // the table holds its limit of records (with the limit filled in)
    };

    // What a save writes besides the name: further columns, and the rows that belong to the
    // record (written inside the same transaction; false rolls the whole save back).
    struct Write {
        modDBRtn::Columns columns;
        std::function<bool(long key, bool isNew)> dependants;
    };

    enum class SaveOutcome {
        Saved,
        BlankName, // the required name is blank: nothing written
        Duplicate, // the name is taken: nothing written, the new-record flag kept
        NoRecord,  // an edit without a data row to write to
        Gone,      // the record was changed or deleted at another workstation since the list was
                   // read: nothing written, said so, the list read again
        Invalid,   // refused by the screen's own check (the screen said why)
        Failed,    // refused or failed write, already reported: nothing written
        Limit,     // the table holds its limit of records already: nothing written
    };
    enum class DeleteOutcome { Deleted, NoRecord, Cancelled, Refused, Failed };

    explicit MaintenanceLogic(Definition definition);
    const Definition& Def() const { return def_; }
    // New values for the list's "?" marks (a filter the screen changes), used from the next Reload.
    void SetSelectParams(Params values) { def_.selectParams = std::move(values); }
    Messages& Msgs() { return msgs_; }
    const Messages& Msgs() const { return msgs_; }

    // ---- rows ----
    // Reads the list again, and what the table stores for each record as of that read, which an
    // edit's save compares against. The row of `reselectKey` becomes current when it is listed;
    // otherwise the current row keeps its place (the last row when the list is shorter).
    // False when the read failed: the list is then empty and LoadFailed() true.
    bool Reload(long reselectKey = 0);
    bool LoadFailed() const { return loadFailed_; }
    const QStringList& ColumnNames() const { return columns_; }
    const std::vector<std::vector<Value>>& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool HasRows() const { return !rows_.empty(); }
    long KeyAt(int row) const;
    // Row of the key; -1 when it is not listed.
    int RowOfKey(long key) const;
    // -1 when no row is current.
    int CurrentRow() const { return current_; }
    // A row change: clears the new-record flag, since the fields now show a stored record.
    void SetCurrentRow(int row);
    // The key of the current data row; 0 when there is none.
    long CurrentKey() const { return KeyAt(current_); }
    // A value of the current row by column name; Empty without a current row.
    Value CurrentValue(const QString& column) const;
    // The key in a grid's key cell: its leading whole number; 0 or less (a header, a blank
    // row) stands for no record.
    static long KeyOfCell(const QString& cell);

    // ---- number fields ----
    // What a number field holds: the number its text starts with, 0 when none ("12.50" 12.5,
    // "1,000" 1, "abc" 0). The value is bound as a number, never the field's text.
    static double FieldNumber(const QString& text);
    // The text a number field is rewritten to when left: the number in its shortest decimal
    // form ("12.50" gives "12.5", "1,000" "1", "abc" "0").
    static QString PlainNumber(const QString& text);

    // ---- the new-record flag ----
    void StartNew() { isNew_ = true; }
    // New under the record limit: counts the table's rows in the database (not the list, which
    // another workstation may have outgrown) and says the limit message when it is reached.
    // True when a record may be added; without a limit always true.
    bool MayAddRecord() const;
    bool IsNew() const { return isNew_; }

    // ---- writes ----
    // True when another record (not `ownKey`) already has this name, whatever its letter case.
    bool IsDuplicate(const QString& name, long ownKey) const;
    // Stores the record: the name (required, unique) and `write`. The new record takes the
    // next key, after the record limit is tested again inside the transaction; an edit writes
    // the current row, and only while the columns it writes still hold what they held when the
    // list was read: a record changed or deleted elsewhere since then is left as it is (Gone).
    // After a save the saved record is current: a list of the whole table in key order shows
    // the row as stored, any other list is read again. A refusal leaves the flag and the list
    // as they were.
    SaveOutcome Save(const QString& name, const Write& write);
    // The key of the last record saved.
    long SavedKey() const { return savedKey_; }
    // The typed-YES confirmation, then the current record and the rows `dependants` removes
    // or releases, in one transaction; the list is read again.
    DeleteOutcome Delete(const std::function<bool(long key)>& dependants = {});
    // The steps of a delete that the screen's records need, each run inside its transaction.
    struct DeleteSteps {
        // What refuses the delete now (live data that came to need the record since the screen
        // looked); said once the transaction has rolled back. Empty: nothing.
        std::function<QString(long key)> refusal;
        // The rows that go with the record; false rolls the delete back.
        std::function<bool(long key)> dependants;
        // A record that history still names (old payments, closed sessions) is kept for it, out
        // of every list: `retire` marks it so and answers true, or false to let it be deleted.
        // `failed` set: the mark could not be written, the delete rolls back.
        std::function<bool(long key, bool& failed)> retire;
    };
    DeleteOutcome Delete(const DeleteSteps& steps);

private:
    bool DuplicateOf(const QString& name, long ownKey, bool& failed) const;
    // Rows of the table; -1 when they cannot be counted.
    long RecordCount() const;
    void TellLimit() const;
    void TellDuplicate(bool isNew) const;
    void ReadStamps();
    // The condition that the written columns still hold what was read: " AND col IS ?" for each
    // column of `written` the stored record has, with the read values appended to `params`.
    QString UnchangedCondition(long key, const QStringList& written, Params& params) const;
    bool Exists(long key, bool& failed) const;

    Definition def_;
    Messages msgs_;
    QStringList columns_;
    std::vector<std::vector<Value>> rows_;
    // The stored records as of the last list read, by key.
    QStringList stampColumns_;
    QHash<long, std::vector<Value>> stamps_;
    int current_ = -1;
    bool isNew_ = false;
    bool loadFailed_ = false;
    long savedKey_ = 0;
};

// " AND col IS ? COLLATE BINARY" for each column of `written` that `columns` holds, the value
// read for it appended to `params`: a save then writes only while the row still holds it.
QString UnchangedCondition(const QStringList& columns, const std::vector<Value>& values, const QStringList& written,
                           Params& params);

} // namespace qv
