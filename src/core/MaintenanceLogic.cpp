#include "core/MaintenanceLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"

#include <cmath>

namespace qv {

namespace {
// "This record was changed or deleted at another workstation. The list is read again."
constexpr long kTextGone = 39001;
constexpr long kTextChanged = 41500;
// "Choose a record in the list first."
constexpr long kTextNoRecord = 39002;
constexpr long kTextNoRows = 3260;
constexpr long kTextDeleteFailed = 3261;
constexpr long kTextConfirm = 302;

// The stored records of a read of the whole table, by key; none when the key is not among the columns.
void TakeStamps(const QString& keyColumn, const QStringList& columns, const std::vector<std::vector<Value>>& rows,
                QStringList& stampColumns, QHash<long, std::vector<Value>>& stamps)
{
    stamps.clear();
    stampColumns = columns;
    int keyIndex = -1;
    for (int i = 0; i < stampColumns.size(); ++i)
        if (stampColumns[i].compare(keyColumn, Qt::CaseInsensitive) == 0) keyIndex = i;
    if (keyIndex < 0) {
        stampColumns.clear();
        return;
    }
    for (const auto& row : rows) {
        const long key = static_cast<long>(row[static_cast<size_t>(keyIndex)].toInt());
        if (key > 0) stamps.insert(key, row);
    }
}

// True when the list reads every column of every row of the table, so it serves as the stored
// records the saves compare against; `keyOrder`: and in key order, so a written row's place in
// it follows from its key alone.
bool ListIsWholeTable(const MaintenanceLogic::Definition& d, bool* keyOrder = nullptr)
{
    const QString wholeTable = QStringLiteral("SELECT * FROM ") + d.table;
    const QString byKey = wholeTable + QStringLiteral(" ORDER BY ") + d.keyColumn;
    if (keyOrder) *keyOrder = d.selectParams.empty() && d.select.compare(byKey, Qt::CaseInsensitive) == 0;
    return d.selectParams.empty() && (d.select == wholeTable || d.select.startsWith(wholeTable + QStringLiteral(" ORDER BY ")));
}

// What a save must know under the write lock, asked in one statement: whether another record
// holds the name and, for a new record under a limit, how many records the table holds.
struct Admission {
    bool read = false;
    bool duplicate = false;
    long count = 0;
};

Admission Admit(const MaintenanceLogic::Definition& d, const QString& name, long ownKey, bool countRows, const QString& procName)
{
    Admission a;
    const bool testName = !d.nameColumn.isEmpty() && d.uniqueName;
    if (!testName && !countRows) {
        a.read = true;
        return a;
    }
    QStringList parts;
    Params params;
    if (testName) {
        // The name columns compare without regard to case, so "Bar" and "BAR" are one name.
        QString exists = QStringLiteral("EXISTS(SELECT 1 FROM ") + d.table + QStringLiteral(" WHERE ") + d.nameColumn +
                         QStringLiteral("=? AND ") + d.keyColumn + QStringLiteral("<>?");
        if (!d.duplicateScope.isEmpty()) exists += QStringLiteral(" AND (") + d.duplicateScope + u')';
        parts << exists + QStringLiteral(") AS Taken");
        params = {name, static_cast<long long>(ownKey)};
    }
    if (countRows) parts << QStringLiteral("(SELECT COUNT(*) FROM ") + d.table + QStringLiteral(") AS Held");
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT ") + parts.join(u','), params, d.moduleName, procName);
    if (!rs.IsOpen() || rs.eof()) return a;
    a.read = true;
    int i = 0;
    if (testName) a.duplicate = rs[i++].toInt() != 0;
    if (countRows) a.count = static_cast<long>(rs[i].toInt());
    return a;
}

} // namespace

MaintenanceLogic::MaintenanceLogic(Definition definition) : def_(std::move(definition)) {}

bool MaintenanceLogic::Reload(long reselectKey)
{
    const int previous = current_;
    // A list of every column of every row is what the stamps hold: one read serves both.
    const bool listIsTable = ListIsWholeTable(def_);
    // Otherwise read before the list: a record changed in between then looks changed at its
    // save, and is refused rather than overwritten.
    if (!listIsTable) ReadStamps();
    Recordset rs = bas_common::OpenRecordset(def_.select, def_.selectParams, def_.moduleName, QStringLiteral("Reload"));
    loadFailed_ = !rs.IsOpen();
    columns_ = rs.FieldNames();
    rows_ = loadFailed_ ? std::vector<std::vector<Value>>{} : rs.Rows();
    if (listIsTable) TakeStamps(def_.keyColumn, columns_, rows_, stampColumns_, stamps_);
    int row = reselectKey > 0 ? RowOfKey(reselectKey) : -1;
    if (row < 0) row = std::min(std::max(previous, 0), RowCount() - 1);
    current_ = rows_.empty() ? -1 : row;
    return !loadFailed_;
}

void MaintenanceLogic::ReadStamps()
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM ") + def_.table, {}, def_.moduleName,
                                             QStringLiteral("ReadStamps"));
    // A failed read leaves no stamps: the save then writes by key alone, as a list without stamps must.
    TakeStamps(def_.keyColumn, rs.FieldNames(), rs.IsOpen() ? rs.Rows() : std::vector<std::vector<Value>>{}, stampColumns_,
               stamps_);
}

QString MaintenanceLogic::UnchangedCondition(long key, const QStringList& written, Params& params) const
{
    const auto it = stamps_.constFind(key);
    return it == stamps_.constEnd() ? QString() : qv::UnchangedCondition(stampColumns_, it.value(), written, params);
}

QString UnchangedCondition(const QStringList& columns, const std::vector<Value>& values, const QStringList& written,
                           Params& params)
{
    QString sql;
    for (const QString& name : written) {
        for (int i = 0; i < columns.size() && i < static_cast<int>(values.size()); ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) != 0) continue;
            // IS matches NULL to NULL; BINARY, so a change of letter case elsewhere counts too.
            sql += QStringLiteral(" AND ") + columns[i] + QStringLiteral(" IS ? COLLATE BINARY");
            params.push_back(values[static_cast<size_t>(i)]);
            break;
        }
    }
    return sql;
}

bool MaintenanceLogic::Exists(long key, bool& failed) const
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM ") + def_.table + QStringLiteral(" WHERE ") +
                                                 def_.keyColumn + QStringLiteral("=?"),
                                             {static_cast<long long>(key)}, def_.moduleName, QStringLiteral("Exists"));
    failed = !rs.IsOpen();
    return !failed && !rs.eof();
}

long MaintenanceLogic::KeyAt(int row) const
{
    if (row < 0 || row >= RowCount() || rows_[static_cast<size_t>(row)].empty()) return 0;
    const long key = static_cast<long>(rows_[static_cast<size_t>(row)][0].toInt());
    return key > 0 ? key : 0;
}

int MaintenanceLogic::RowOfKey(long key) const
{
    if (key <= 0) return -1;
    for (int r = 0; r < RowCount(); ++r)
        if (KeyAt(r) == key) return r;
    return -1;
}

void MaintenanceLogic::SetCurrentRow(int row)
{
    current_ = row >= 0 && row < RowCount() ? row : -1;
    isNew_ = false;
}

Value MaintenanceLogic::CurrentValue(const QString& column) const
{
    const int c = columns_.indexOf(column, 0);
    int index = c;
    if (index < 0)
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) index = i;
    if (current_ < 0 || index < 0) return Value();
    const auto& row = rows_[static_cast<size_t>(current_)];
    return index < static_cast<int>(row.size()) ? row[static_cast<size_t>(index)] : Value();
}

long MaintenanceLogic::KeyOfCell(const QString& cell)
{
    const QString t = cell.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128) ++n;
    if (n == 0 || n > 9) return 0;
    return t.left(n).toLong();
}

double MaintenanceLogic::FieldNumber(const QString& text)
{
    const double v = vb::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

QString MaintenanceLogic::PlainNumber(const QString& text)
{
    const double v = FieldNumber(text);
    if (v == 0) return QStringLiteral("0"); // never "-0"
    QString t = QString::number(v, 'f', 10);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

bool MaintenanceLogic::DuplicateOf(const QString& name, long ownKey, bool& failed) const
{
    const Admission a = Admit(def_, name, ownKey, false, QStringLiteral("IsDuplicate"));
    // A test that cannot be made is no licence to write: the save stops.
    failed = !a.read;
    return a.duplicate;
}

bool MaintenanceLogic::IsDuplicate(const QString& name, long ownKey) const
{
    bool failed = false;
    return DuplicateOf(name, ownKey, failed) || failed;
}

long MaintenanceLogic::RecordCount() const
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + def_.table, {}, def_.moduleName,
                                             QStringLiteral("RecordCount"));
    return rs.IsOpen() && !rs.eof() ? static_cast<long>(rs[0].toInt()) : -1;
}

void MaintenanceLogic::TellLimit() const { ui().ShowMsg(msgs_.limit, vbExclamation, QString(), 0); }

bool MaintenanceLogic::MayAddRecord() const
{
    if (def_.recordLimit <= 0) return true;
    const long n = RecordCount();
    if (n >= 0 && n < def_.recordLimit) return true;
    if (n >= 0) TellLimit();
    return false;
}

void MaintenanceLogic::TellDuplicate(bool isNew) const
{
    const QString text = !isNew && !msgs_.duplicateEdit.isEmpty() ? msgs_.duplicateEdit : msgs_.duplicateNew;
    ui().ShowMsg(text, vbExclamation, QString(), 0);
}

MaintenanceLogic::SaveOutcome MaintenanceLogic::Save(const QString& name, const Write& write)
{
    if (!def_.nameColumn.isEmpty() && !bas_common::CheckRequired(msgs_.nameLabel, name)) return SaveOutcome::BlankName;
    const bool isNew = isNew_;
    const long editKey = isNew ? 0 : CurrentKey();
    if (!isNew && editKey <= 0) {
        ui().ShowMsg(bas_common::GetLangText(kTextNoRecord), vbExclamation, QString(), 0);
        return SaveOutcome::NoRecord;
    }
    // A list of the whole table in key order takes the written row from the save itself: the
    // rest of the list is as it was, and its place follows from its key.
    bool keyOrder = false;
    const bool refreshRow = ListIsWholeTable(def_, &keyOrder) && keyOrder && !loadFailed_;
    Recordset written;

    // Every refusal is found under the write lock and told after the rollback, so no message
    // waits while the lock is held.
    enum class Stop { None, Duplicate, Gone, Changed, Limit, Failed } stop = Stop::None;
    long key = editKey;
    const QString proc = QStringLiteral("Save");
    const bool ok = bas_common::RunInTransaction(def_.moduleName, proc, [&] {
        // The name and the limit are tested under the lock: another workstation may have taken
        // the name, or added the last record, since this screen began. Two workstations that
        // both passed New at one record below the limit cannot both add theirs.
        const bool countRows = isNew && def_.recordLimit > 0;
        const Admission admitted = Admit(def_, name, editKey, countRows, proc);
        if (!admitted.read) {
            stop = Stop::Failed;
            return false;
        }
        if (admitted.duplicate) {
            stop = Stop::Duplicate;
            return false;
        }
        if (countRows && admitted.count >= def_.recordLimit) {
            stop = Stop::Limit;
            return false;
        }
        modDBRtn::Columns cols = write.columns;
        if (!def_.nameColumn.isEmpty()) {
            cols.names.prepend(def_.nameColumn);
            cols.marks.prepend(QStringLiteral("?"));
            cols.values.insert(cols.values.begin(), Value(name));
        }
        modDBRtn::SaveResult r;
        if (isNew) {
            key = modDBRtn::GetPk(def_.table, def_.keyColumn);
            if (key <= 0) return false;
            cols.names.prepend(def_.keyColumn);
            cols.marks.prepend(QStringLiteral("?"));
            cols.values.insert(cols.values.begin(), Value(static_cast<long long>(key)));
            r = modDBRtn::SaveRecord(cols.insertSql(def_.table), cols.values, def_.moduleName, proc);
        } else {
            Params p = cols.values;
            p.emplace_back(static_cast<long long>(key));
            // Another workstation may have saved this record since the list was read: its
            // change must not be overwritten unseen by the values this screen showed.
            const QString unchanged = UnchangedCondition(key, cols.names, p);
            r = modDBRtn::SaveRecord(cols.updateSql(def_.table, def_.keyColumn + QStringLiteral("=?") + unchanged), p,
                                     def_.moduleName, proc);
            if (r.ok() && r.rows == 0) {
                bool existsFailed = false;
                stop = Exists(key, existsFailed) ? Stop::Changed : Stop::Gone;
                if (existsFailed) stop = Stop::Failed;
                return false;
            }
        }
        if (!r.ok()) return false;
        if (write.dependants && !write.dependants(key, isNew)) return false;
        // The row as stored (defaults and audit columns too), read while the lock is still held,
        // rather than the whole list after the commit.
        if (refreshRow)
            written = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM ") + def_.table + QStringLiteral(" WHERE ") +
                                                    def_.keyColumn + QStringLiteral("=?"),
                                                {static_cast<long long>(key)}, def_.moduleName, QStringLiteral("Reload"));
        return true;
    });
    if (!ok) {
        switch (stop) {
        case Stop::Duplicate: TellDuplicate(isNew); return SaveOutcome::Duplicate;
        case Stop::Limit: TellLimit(); return SaveOutcome::Limit;
        case Stop::Gone:
        case Stop::Changed:
            ui().ShowMsg(bas_common::GetLangText(stop == Stop::Changed ? kTextChanged : kTextGone), vbExclamation,
                         QString(), 0);
            Reload(key);
            return SaveOutcome::Gone;
        default: return SaveOutcome::Failed;
        }
    }
    isNew_ = false;
    savedKey_ = key;
    if (!refreshRow || !written.IsOpen() || written.eof() || written.FieldNames() != columns_) {
        Reload(key);
        return SaveOutcome::Saved;
    }
    // In key order: a new key, the table's largest, goes last; an edited row keeps its place.
    std::vector<Value> row = written.Rows().front();
    int at = RowOfKey(key);
    if (at >= 0) {
        rows_[static_cast<size_t>(at)] = row;
    } else {
        at = 0;
        while (at < RowCount() && KeyAt(at) < key) ++at;
        rows_.insert(rows_.begin() + at, row);
    }
    // The list is what the stamps hold, so the stored record is the next save's comparison.
    if (stampColumns_ == columns_) stamps_.insert(key, std::move(row));
    current_ = at;
    return SaveOutcome::Saved;
}

MaintenanceLogic::DeleteOutcome MaintenanceLogic::Delete(const std::function<bool(long key)>& dependants)
{
    DeleteSteps steps;
    steps.dependants = dependants;
    return Delete(steps);
}

MaintenanceLogic::DeleteOutcome MaintenanceLogic::Delete(const DeleteSteps& steps)
{
    const long key = CurrentKey();
    if (key <= 0) {
        ui().ShowMsg(bas_common::GetLangText(kTextNoRows), vbExclamation, QString(), 0);
        return DeleteOutcome::NoRecord;
    }
    if (!ui().SafeConfirm(bas_common::GetLangText(kTextConfirm))) return DeleteOutcome::Cancelled;
    const QString where = def_.keyColumn + QStringLiteral("=?");
    const Params params{static_cast<long long>(key)};
    // The replication guard speaks before the transaction, so its message holds no lock.
    float group = -1;
    bool force = false;
    if (!modDBRtn::DeleteOK(def_.table, where, params, group, force)) return DeleteOutcome::Refused;
    float rc = 0;
    QString refusal;
    const bool ok = bas_common::RunInTransaction(def_.moduleName, QStringLiteral("Delete"), [&] {
        if (steps.refusal) {
            refusal = steps.refusal(key);
            if (!refusal.isEmpty()) return false;
        }
        if (steps.dependants && !steps.dependants(key)) {
            rc = 1;
            return false;
        }
        if (steps.retire) {
            bool failed = false;
            const bool kept = steps.retire(key, failed);
            if (failed) {
                rc = 1;
                return false;
            }
            if (kept) return true;
        }
        rc = modDBRtn::DeleteRecord(def_.table, where, params);
        return rc == 0;
    });
    if (!ok) {
        Reload();
        if (!refusal.isEmpty()) {
            ui().ShowMsg(refusal, vbExclamation, QString(), 0);
            return DeleteOutcome::Refused;
        }
        if (rc == -1) return DeleteOutcome::Refused;
        ui().ShowMsg(bas_common::GetLangText(kTextDeleteFailed), vbExclamation, QString(), 0);
        return DeleteOutcome::Failed;
    }
    Reload();
    return DeleteOutcome::Deleted;
}

} // namespace qv
