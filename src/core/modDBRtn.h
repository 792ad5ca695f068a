#pragma once
// Audited writes, guarded deletes and keys. Inserts and updates carry the markers "&s1"
// and "&s2" where the audit columns and their values go; the markers are expanded in the
// statement text before any value is bound, so a value can never carry them.
#include "core/Db.h"

#include <QString>
#include <QStringList>

namespace modDBRtn {

using qv::Params;

struct SaveResult {
    float status = -1; // 0 when the statement ran, -1 when it was refused or failed
    int64_t rows = 0;  // rows the statement changed
    bool ok() const { return status == 0; }
};
// Runs an INSERT or UPDATE carrying the audit markers, refused in a replication group that may
// not write the table. The caller's text is left as it is.
SaveResult SaveRecord(const QString& sql, const Params& params, const QString& moduleName, const QString& procName);
// Deletes the rows of `table` matching `where` (the text after WHERE, with "?" placeholders
// for `params`; empty deletes every row). Change-log rows and the delete run in one
// transaction. 0 on success, -1 when refused, otherwise the error number of the failed delete.
float DeleteRecord(const QString& table, const QString& where = QString(), const Params& params = {});
bool DeleteOK(const QString& table, const QString& where, const Params& params, float& repGroup, bool& forceDelete);
bool CheckTableRepGroup(const QString& table);
float GetTableRepGroup(const QString& table, bool& forceDelete);
// The next key of the table, from the key sequence: never handed out twice, never reused
// after a delete. 0 when the key could not be drawn (already reported); no key is 0.
long GetPk(const QString& table, const QString& keyColumn = QStringLiteral("id"), qv::IConnection* conn = nullptr);
// Reserves `count` consecutive keys at once and returns the first (0 on failure): a save that
// writes many rows of one table asks the sequence once, not once a row.
long GetPkBlock(const QString& table, long count, const QString& keyColumn = QStringLiteral("id"),
                qv::IConnection* conn = nullptr);

QString ExpandAuditMarks(QString& sql);
QString ExpandInsertMarks(QString& sql);
QString ExpandUpdateMarks(QString& sql);

// True for a plain table or column name the program may splice into SQL text.
bool IsPlainName(const QString& name);

// Columns with their values (bound) or program-made SQL expressions, turned into an INSERT or
// UPDATE that carries the audit markers when the table has the audit columns.
struct Columns {
    QStringList names;
    QStringList marks; // "?" for a bound value, else an expression the program made
    Params values;

    void add(const QString& name, const qv::Value& v);
    void add(const char* name, const qv::Value& v) { add(QString::fromLatin1(name), v); }
    void addExpr(const char* name, const QString& expr);
    QString insertSql(const QString& table, bool audited = true) const;
    // The caller appends the WHERE values after `values`.
    QString updateSql(const QString& table, const QString& where, bool audited = true) const;
};

} // namespace modDBRtn
