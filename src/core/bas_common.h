#pragma once
// The data-access routines every screen reads and writes through. A database error never
// reaches the caller: it is reported (question box and error log) and a default comes back.
#include "core/AppState.h"
#include "core/Db.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace bas_common {

using qv::IConnection;
using qv::Params;
using qv::Recordset;
using qv::Value;

// Lock types the callers name; recordsets are client-side copies whatever they ask.
enum LockType { adLockReadOnly = 1, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

// A connection argument of nullptr stands for the main connection gConn.
// Values bind to the "?" placeholders of the statement, in order.

// First column of the first row; Empty when there is no row, the statement is empty or it failed.
Value GetSingleValue(const QString& sql, const Params& params, const QString& moduleName, const QString& procName,
                     bool noActivity = false, IConnection* conn = nullptr);
// All rows of the statement; not open (IsOpen() false) when the statement failed.
Recordset OpenRecordset(const QString& sql, const Params& params, const QString& moduleName, const QString& procName,
                        int lockType = adLockReadOnly, IConnection* conn = nullptr, bool noActivity = false);
bool RecFound(const QString& sql, const Params& params, const QString& moduleName, const QString& procName,
              bool noActivity = false, IConnection* conn = nullptr);
// 0 when the statement ran, otherwise the (non-zero) error number. rowsAffected, when
// given, receives the number of rows the statement changed (0 after a failure).
long ExecuteSQL(const QString& sql, const Params& params, const QString& moduleName, const QString& procName,
                bool noActivity = false, IConnection* conn = nullptr, int64_t* rowsAffected = nullptr);

// Tells the user of a failed database call and writes it to the error log. The log line is
// written at once. The box comes at once outside a transaction of the main connection; inside
// one it comes after the transaction has ended (rolled back or committed), and only for the
// first failure of that transaction. A file that cannot be written is said plainly, once for
// that file until a write succeeds again; a duplicate refused by a unique index is said plainly; any
// other failure shows the technical report, which offers to end the program.
void ReportDbError(const QString& moduleName, const QString& procName, long errNo, const QString& description,
                   const QString& sql);
void ReportDbError(const QString& moduleName, const QString& procName, const qv::DbError& error, const QString& sql);

// Runs work inside one transaction on the main connection gConn: committed when work returns
// true, rolled back when it returns false or throws a DbError. A DbError (no open connection,
// a busy BEGIN or COMMIT, a statement inside work) is reported under the caller's names after
// the rollback; the result is then false. Other exceptions pass through, rolled back.
bool RunInTransaction(const QString& moduleName, const QString& procName, const std::function<bool()>& work);

// The default when the value is Null, Empty or blank after trimming; otherwise the value as it is.
Value NVL(const Value& value, const Value& def);
QString QuoteSQL(const QString& text);
QString ToSQLStr(const Value& value);
bool CheckRequired(const QString& fieldLabel, const Value& value);
// The database clock; the day zero (1899-12-30 00:00) when it cannot be read.
QDateTime GetCurrentTime();

// Appends one block to "resterr.log" in the program folder; failures are silent.
void ErrLog(long errNo, const QString& description, const QString& moduleName, const QString& procName, const QString& statement);
QString ErrLogPath();

// Program folder + name.
QString GetAppFilePath(const QString& name);

} // namespace bas_common
